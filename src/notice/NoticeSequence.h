#pragma once

#include "notice/NoticeProposal.h"

#include <QList>
#include <QString>

#include <array>

// One pasted notice as the window offers it to the indexer: the persons it names, one at
// a time, each as a proposed record whose values the indexer sees, changes and posts.
//
// - read() takes the clipboard's text with the issue's date and the places and names of
//   the indexer's history. Without an issue, and for a text that is empty, far too long
//   for a notice, or names no person, it is refused with its outcome and leaves the
//   sequence as it was, so that a failed paste never disturbs a notice being keyed.
// - current() is the person being keyed; advance(), once the indexer has posted that
//   person's record, makes the next one current, until none remains. Nothing here posts:
//   the record goes through the window's post and its checks like a typed one.
// - Per field it keeps whether the editor still shows the proposal the indexer has not
//   yet looked at (marked), the proposal once the indexer has been in its editor (seen),
//   or a value the indexer changed. Only a field the reader proposed can be marked.
// - span() gives the words of the notice a field was read from, for the highlight.
class TNoticeSequence
{
public:
    enum class TOutcome {
        Read,     // at least one person: the first is current
        NoIssue,  // no issue date to count the notice's dates from: no issue is open
        NoText,   // the text is empty or blank
        TooLong,  // far longer than any notice: more likely a page or a file than a notice
        NoPerson, // a text in which the reader finds no deceased person
    };

    enum class TFieldState {
        NotProposed, // the reader gave nothing for it: the new-row value
        Marked,      // the proposal, not yet looked at
        Seen,        // the proposal, and the indexer has been in its editor
        Changed,     // the indexer made it something other than the proposal
    };

    // The longest text read as one notice. The longest obituaries run to a few thousand
    // characters; a whole page of text would hold the window for seconds.
    static constexpr int MaxNoticeLength = 20000;

    TOutcome read(const QString &text, const QDate &issueDate, const TKnownWords &known = {});
    // What the window tells the indexer for an outcome other than Read.
    static QString message(TOutcome outcome);

    // Whether a person waits to be keyed: the notice was read and not every person of it
    // has been posted.
    bool isActive() const { return FCurrent >= 0 && FCurrent < FPersons.size(); }
    // The notice's text as read; the spans count in it.
    const QString &text() const { return FText; }
    int personCount() const { return int(FPersons.size()); }
    // The position of the current person in the notice's order, from 0; -1 when none.
    int personIndex() const { return isActive() ? FCurrent : -1; }
    // The persons after the current one.
    int remaining() const { return isActive() ? int(FPersons.size()) - FCurrent - 1 : 0; }
    // The current person's proposed record; only while isActive().
    const TProposedRecord &current() const { return FPersons.at(FCurrent); }

    // The indexer has posted the current person's record: the next person becomes current
    // with every proposed field marked. False when none remains; the sequence is then
    // finished and holds no person.
    bool advance();
    // The notice is dropped (the indexer cancelled it or opened another issue).
    void clear();

    TFieldState state(Layout3::Field field) const;
    bool isMarked(Layout3::Field field) const { return state(field) == TFieldState::Marked; }
    // The fields marked now, in the record's order.
    QList<Layout3::Field> markedFields() const;
    // The indexer has been in the field's editor: a marked proposal is seen.
    void entered(Layout3::Field field);
    // The field's editor now holds `value` (in the record's text form). Another value than
    // the proposal is the indexer's change; the proposal typed back after a change is seen.
    // The proposal itself leaves a marked field marked: showing it is no change.
    void edited(Layout3::Field field, const QString &value);
    // The words the current person's field was read from; an empty span when none did or
    // no person is current.
    TTextSpan span(Layout3::Field field) const;

private:
    void markProposedFields();

    QString FText;
    QList<TProposedRecord> FPersons;
    int FCurrent = -1;
    std::array<TFieldState, Layout3::FieldCount> FStates{};
};

/*
 * Holds one pasted notice between paste and post. read() checks the issue date, blankness and
 * length before running the reader, and replaces the text and persons only when at least one
 * person comes back, so a refused paste leaves the current sequence as it was. Each time a person
 * becomes current, markProposedFields() sets every field's state afresh from that person's record.
 * entered() and edited() then move those states between Marked, Seen and Changed. advance() steps
 * through the persons in order and clears the sequence after the last one.
 */
#include "notice/NoticeSequence.h"

#include "notice/NoticeReader.h"

namespace {

// The value a new row starts with, in the record's text form; what a field the reader
// left alone holds.
QString newRowValue(int field)
{
    const TNoticeField &layoutField = NoticeRecord::layout3().Fields.at(field);
    // A boolean field and a field with no new-row value both compare against empty text.
    if (layoutField.Type == TNoticeFieldType::Boolean || layoutField.NewRowValue.isNull())
        return {};
    return QString::fromLatin1(layoutField.NewRowValue.toByteArray());
}

// Whether the reader proposed the field: it read a value from words of the notice, or it
// gave a value other than the new row's (the issue date of a notice without a date).
bool isProposed(const TProposedRecord &record, int field)
{
    const TProposedValue &proposed = record.Fields[size_t(field)];
    // A value read from words of the notice counts even when it equals the new-row value.
    if (!proposed.Span.isEmpty() && !proposed.Value.isEmpty())
        return true;
    // For a boolean, only the value "true" makes the field proposed.
    if (NoticeRecord::layout3().Fields.at(field).Type == TNoticeFieldType::Boolean)
        return proposed.Value == QLatin1String("true");
    // Any other difference counts, so an empty value against a non-empty new-row value is proposed
    // too.
    return proposed.Value != newRowValue(field);
}

bool isBlank(const QString &text)
{
    for (const QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

} // namespace

TNoticeSequence::TOutcome TNoticeSequence::read(const QString &text, const QDate &issueDate, const TKnownWords &known)
{
    // The checks run in this order, so a missing issue is reported even for a blank or overlong
    // text.
    if (!issueDate.isValid())
        return TOutcome::NoIssue;
    if (isBlank(text))
        return TOutcome::NoText;
    // A text of exactly MaxNoticeLength characters is still read.
    if (text.size() > MaxNoticeLength)
        return TOutcome::TooLong;
    QList<TProposedRecord> persons = NoticeReader::read({text, issueDate}, known);
    if (persons.isEmpty())
        return TOutcome::NoPerson;
    // State changes only from here on; every earlier return leaves FText, FPersons and FStates
    // untouched.
    FText = text;
    FPersons = std::move(persons);
    FCurrent = 0;
    markProposedFields();
    return TOutcome::Read;
}

QString TNoticeSequence::message(TOutcome outcome)
{
    switch (outcome) {
    case TOutcome::Read:
        break;
    case TOutcome::NoIssue:
        return QStringLiteral("Open an issue first: a notice's dates are read from its issue's date. "
                              "Nothing was changed.");
    case TOutcome::NoText:
        return QStringLiteral("The clipboard holds no text. Copy the text of a notice, then press Ctrl+Shift+V. "
                              "Nothing was changed.");
    case TOutcome::TooLong:
        return QStringLiteral("The clipboard holds more than %1 characters, too long for one notice. "
                              "Copy one notice at a time. Nothing was changed.")
            .arg(MaxNoticeLength);
    case TOutcome::NoPerson:
        return QStringLiteral("No deceased person was found in the text on the clipboard. Nothing was changed.");
    }
    return {};
}

bool TNoticeSequence::advance()
{
    if (!isActive())
        return false;
    // With three persons, FCurrent 2 becomes 3, isActive() fails, and the sequence is cleared.
    ++FCurrent;
    if (!isActive()) {
        clear();
        return false;
    }
    markProposedFields();
    return true;
}

void TNoticeSequence::clear()
{
    FText.clear();
    FPersons.clear();
    FCurrent = -1;
    // After this no field of the dropped notice stays marked.
    FStates.fill(TFieldState::NotProposed);
}

TNoticeSequence::TFieldState TNoticeSequence::state(Layout3::Field field) const
{
    // An out-of-range field reads as NotProposed instead of indexing past the array.
    if (field < 0 || field >= Layout3::FieldCount)
        return TFieldState::NotProposed;
    return FStates[size_t(field)];
}

QList<Layout3::Field> TNoticeSequence::markedFields() const
{
    QList<Layout3::Field> marked;
    for (int field = 0; field < Layout3::FieldCount; ++field)
        if (FStates[size_t(field)] == TFieldState::Marked)
            marked.append(Layout3::Field(field));
    return marked;
}

void TNoticeSequence::entered(Layout3::Field field)
{
    // Only a marked field becomes seen; a changed field stays changed when the indexer enters it
    // again.
    if (state(field) == TFieldState::Marked)
        FStates[size_t(field)] = TFieldState::Seen;
}

void TNoticeSequence::edited(Layout3::Field field, const QString &value)
{
    const TFieldState now = state(field);
    // With no active notice every state is NotProposed, so this return keeps current() from being
    // reached.
    if (now == TFieldState::NotProposed)
        return;
    if (value != current().value(field))
        FStates[size_t(field)] = TFieldState::Changed;
    else if (now == TFieldState::Changed)
        FStates[size_t(field)] = TFieldState::Seen;
}

TTextSpan TNoticeSequence::span(Layout3::Field field) const
{
    if (!isActive() || field < 0 || field >= Layout3::FieldCount)
        return {};
    return current()[field].Span;
}

void TNoticeSequence::markProposedFields()
{
    for (int field = 0; field < Layout3::FieldCount; ++field)
        FStates[size_t(field)] = isProposed(current(), field) ? TFieldState::Marked : TFieldState::NotProposed;
}

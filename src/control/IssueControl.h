#pragma once

#include "control/IssueView.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class IAsker;
class TIssueSession;
class TMainData;
class TNoticeTable;

// The issue's work, without a widget: changing the issue the editors name, finishing it
// ("Create Text file", Ctrl+S, closing), moving between its records, the records deleted
// since it was opened (Ctrl+Z), and the post path: every post of the open issue's table
// runs the record checks on what the record editors show, and a refusal gives the focus
// to the editor of the field at fault.
//
// The window builds one on its data module, hands it the asker, its view and, once the
// editors are built, its record view, and calls it from its controls and keys. Refusals
// (EAbort) and file errors (EStoreError) pass on to the caller, as the session's do:
// the window's handler guard tells them.
class TIssueControl
{
public:
    enum class TMove { First, Prior, Next, Last };

    TIssueControl(TMainData &data, IAsker &asker, IIssueView &view);
    ~TIssueControl();

    TIssueSession &session() { return *FIssue; }
    void setRecordView(IRecordView *recordView) { FRecordView = recordView; }

    // The window is built: the table's events reach this controller from now on.
    void attachTable();

    // --- The issue change ------------------------------------------------------------
    // An issue editor announced a change of its content: the issue changes unless the
    // editors still show what the last issue change left them showing.
    void issueEdited(const TIssueShown &shown);
    // An issue editor was left (or its content changed): finish the open issue and open
    // the one the editors name. A refused finish leaves the old issue open and the
    // editors naming it again.
    void changeIssue(const TIssueShown &shown);

    // --- Finishing -------------------------------------------------------------------
    // "Create Text file" (Ctrl+S): the issue is saved and its index file written; the
    // status bar says what was written where, and the unsent folder is shown.
    void send();
    // Whether the last send went through and wrote the index file.
    bool lastSendWritten() const { return FLastSendWritten; }
    // The window is closing: the issue is finished and closed. False when the indexer
    // chose to keep the window open because the working file could not be saved.
    bool finishForClose();

    // --- Records ---------------------------------------------------------------------
    // A new record at the end (the navigator's Insert, Ctrl+N).
    void appendRecord();
    // Moves to another record (the paging keys); true when another record became the
    // current one.
    bool moveRecord(TMove move);
    // The indexer confirmed the delete of the current record, which goes next: it is
    // remembered for Ctrl+Z unless it is a new record not yet posted.
    void rememberDelete();
    bool canUndoDelete() const { return !FDeleted.isEmpty(); }
    // The record deleted last comes back where it was.
    void undoDelete();

    // --- Keeping what is typed ---------------------------------------------------------
    // The indexer left a field of the record: the record being typed goes to the journal.
    void keepDraft();
    // The crash dialog is about to show: the record being typed is kept; what the dialog
    // says was kept.
    QString keepForCrash();

private:
    TNoticeTable &table() const;
    // The table's BeforePost (the design's DataSetBeforePost): the record checks on
    // what the editors show; throws the silent abort when the record is refused, after
    // the editor of the field at fault has the focus.
    void beforePost();
    // The table's AfterInsert (the design's DataSetAfterInsert): a new record's event
    // date starts as the issue's date.
    void afterInsert();
    void tellNotices();
    void showOpenIssue();

    TMainData &FData;
    IAsker &FAsker;
    IIssueView &FView;
    IRecordView *FRecordView = nullptr;
    std::unique_ptr<TIssueSession> FIssue;

    // An issue change is running: a leave of an issue editor that its refusal causes
    // must not finish the issue a second time.
    int FIssueChangeDepth = 0;
    // A table event is running: the focus moves it makes are not the indexer leaving an
    // issue editor.
    int FTableEventDepth = 0;
    // What the issue editors showed at the last issue change: the same content
    // announced again is not a second change.
    QString FLastIssueChangeKey;
    // How often another record became the current one: tells a paging key whether it
    // moved, so that a key that did not is passed on to the focused control.
    int FScrollCount = 0;

    // The records deleted since the issue was opened or last finished, last deleted
    // last; Ctrl+Z brings them back one at a time.
    struct TDeletedRecord
    {
        int Row;
        QList<QVariant> Values;
        QString Name;
    };
    QList<TDeletedRecord> FDeleted;
    bool FLastSendWritten = false;
};

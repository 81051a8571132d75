#pragma once

#include "store/issue/NoticeTable.h"
#include "store/files/StoreError.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TMainData;
class TIssuePreload;
class TJournalKeeper;

// The working file could not be saved: the earlier file is as it was and the changes
// still count as unsaved. The message says so in the indexer's words.
class EIssueNotSaved : public EStoreError
{
public:
    using EStoreError::EStoreError;
};

// The working file is saved but the index file could not be written; it stays owed.
class EIndexNotWritten : public EStoreError
{
public:
    using EStoreError::EStoreError;
};

// Opening and finishing the issue the main window names, naming its files and
// converting an older working file (IssueFiles.cpp), and switching the table's
// handlers off around a conversion. The issue controller (control/IssueControl.h) owns
// one, hands it its four table handlers, and calls it with the code text and the issue
// date the window's editors show:
//
//   issue change:        FinishIssue(false); closeIssue(); OpenIssue(code, date);
//   "Create Text file":  FinishIssue(true); then the unsent folder is shown;
//   closing the window:  FinishIssue(true); closeIssue();
//   window created:      attachHandlers(handlers);
//   window being built:  preloadStoredIssue(); (the first OpenIssue of that issue then
//                        takes the rows read meanwhile)
//
// A refused post (EAbort) and file errors (EStoreError) pass on to the caller, whose
// remaining steps must then not run.
//
// Names: OpenIssue, FinishIssue, HookDataSetEvents, UnhookDataSetEvents,
// ImportNewspaperFile1/2, DataFileName1/2/3 and UnsentFileName keep the design's names;
// every other method is camelCase.
class TIssueSession
{
public:
    struct THandlers
    {
        TDataSetNotifyEvent AfterInsert;
        TDataSetNotifyEvent AfterScroll;
        TDataSetNotifyEvent BeforeInsert;
        TDataSetNotifyEvent BeforePost;
    };

    explicit TIssueSession(TMainData &data);
    ~TIssueSession();

    // The one way to give the table's events to the session's owner: these handlers
    // are attached from now on (and again after every conversion), and detached when
    // the session goes.
    void attachHandlers(THandlers handlers);
    // Lets the window handle its pending messages once before the index file is
    // written. It must not handle user input: a key typed ahead would put a row back in
    // edit or start another issue change midway. The default handles pending events
    // other than user input.
    void setProcessMessages(std::function<void()> processMessages) { FProcessMessages = std::move(processMessages); }

    // Whether a text may name an issue: exactly two characters, none of them one that a
    // file name cannot hold (\ / : * ? " < > | or a control character).
    static bool isValidNewspaperCode(const QString &code);
    // Why a text cannot name an issue, in a line for the status bar; empty when it can.
    // Besides the characters above, a code may not begin with "." (a hidden file, or
    // the folder above).
    static QString whyNotNewspaperCode(const QString &code);
    // What the last opening found that the indexer must be told of (a working file not
    // as this program writes it, settings that could not be written), each once.
    QStringList takeNotices();
    // The status line the last opening leaves (how many records a journal gave back
    // after the program stopped without finishing the issue); empty when none, once.
    QString takeStatusLine();
    // Told at once when a change could not be kept on disk, and when it is safe again.
    void setSafetyNotice(std::function<void(const QString &message)> notice);
    // Keeps the record being edited in the journal, so that it comes back in editing
    // after a crash (the indexer left a field; the crash dialog is about to show).
    void keepDraft();
    // What a crash would leave of the open issue, in a paragraph for the crash dialog;
    // empty when no issue is open.
    QString whatIsKept() const;

    // Stores the code and date as the settings "NewspaperCode" and "IssueDate", then
    // loads the issue's working file, or starts an empty table and converts an older
    // working file into it. The issue's journal is then put back over it: the changes
    // of a session that ended without finishing count as unsaved again. A code that cannot name an issue, or an invalid date, opens
    // nothing. A working file that cannot be read, or a folder in its place, leaves the
    // table closed and throws. A working file read with warnings (more records than
    // its header counts) is copied beside itself before it opens, and a notice says so.
    // Settings that cannot be written do not stop the opening: a notice says so once.
    void OpenIssue(const QString &codeText, const QDate &issueDate);
    // Posts a pending row (a refusal throws EAbort and nothing is saved); when the
    // issue has changes saves the working file and then counts them as saved; writes
    // the index file when there were changes or ForceExport, or when the last attempt
    // to write it failed (remembered in the issue's journal, so also after a crash or a
    // restart). Returns whether there were changes. A closed table: false,
    // nothing done. A working file that cannot be written throws EIssueNotSaved, an
    // index file that cannot be written EIndexNotWritten, each with a message for the
    // indexer.
    bool FinishIssue(bool ForceExport);
    // What the last FinishIssue wrote, for the status bar: "XY210305: 13 records saved,
    // index file XY210305.txt written"; empty when it wrote nothing.
    const QString &lastFinishReport() const { return FLastFinishReport; }
    // Every post and delete reaches the issue's journal before the table's operation
    // returns; a finish that has saved and exported everything removes the journal.
    // Closes the open issue's table; call it only after FinishIssue.
    void closeIssue();
    // Starts reading the working file of the issue the settings name on a worker
    // thread, while the window is being built. The first OpenIssue that opens a file
    // takes the rows read when it opens that same file, unchanged since; otherwise they
    // are dropped and the file is read as always. Nothing starts while an issue is open.
    void preloadStoredIssue();

    // The handlers off while rows go in without events (a conversion, a journal put
    // back), the controls held back meanwhile; and on again. Each is done once however
    // often it is called.
    void HookDataSetEvents();
    void UnhookDataSetEvents();

    // --- The open issue's files (IssueFiles.cpp) --------------------------------------
    // The issue key an issue was opened with. Once an issue is opened the file names
    // below use it and the data folder of that moment, not the settings file, so that
    // another copy of the program or a hand edit changing the shared settings while an
    // issue is open never makes this copy write over another issue's files. Before an
    // opening, and after one that opened nothing, they use the stored settings.
    QString openedNewspaperCode() const;
    QDate openedIssueDate() const;
    // The issue's key, code and date as "yymmdd": XY and 5 March 2021 give "XY210305";
    // its files are named after it.
    QString issueKey() const;
    // The working files in the data folder: ".cds3" (current), ".cds2" and ".cds" (older).
    QString DataFileName3() const;
    QString DataFileName2() const;
    QString DataFileName1() const;
    // The index text file in the unsent folder the settings name.
    QString UnsentFileName() const;
    // Append the rows of the issue's older working file to the open DataSet3, one post
    // each. The older table is closed again whatever happens; errors pass on.
    void ImportNewspaperFile2();
    void ImportNewspaperFile1();

private:
    struct TIssueKey
    {
        QString Code;
        QDate Date;
        QString DataDir;
    };

    void openWorkingFile(const QString &codeText, const QDate &issueDate);
    void recoverKept();
    void convert(void (TIssueSession::*import)());
    void keepDamagedOriginal(const QString &fileName);
    void rememberIssue(const QString &code, const QDate &date, const QString &dataDir);
    void forgetIssue();
    void importOlder(TNoticeTable &older, const QString &fileName);
    // Writes the index file of the open issue; a row in edit writes nothing.
    void exportIndexFile();

    TMainData &FData;
    std::optional<TIssueKey> FOpened;
    std::unique_ptr<TIssuePreload> FPreload;
    std::unique_ptr<TJournalKeeper> FKeeper;
    QString FStatusLine;
    THandlers FHandlers;
    std::function<void()> FProcessMessages;
    bool FHooked = false;
    bool FControlsDetached = false;
    bool FExportOwed = false;
    bool FSettingsFaultTold = false;
    QString FLastFinishReport;
    QStringList FNotices;
};

#pragma once

#include "store/NoticeTable.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class TDataModule1;
class TIssuePreload;

// Opening and finishing the issue the main window names, and switching the window's
// table handlers around a conversion. The window owns one, hands it its four table
// handlers, and calls it with the code text and the issue date its editors show:
//
//   issue change:        FinishIssue(false); CloseIssue(); OpenIssue(code, date);
//   "Create Text file":  FinishIssue(true); then the unsent folder is shown;
//   closing the window:  FinishIssue(true); CloseIssue();
//   window created:      HookDataSetEvents();
//   window being built:  PreloadStoredIssue(); (the first OpenIssue of that issue then
//                        takes the rows read meanwhile)
//
// A refused post (EAbort) and file errors (EStoreError) pass on to the caller, whose
// remaining steps must then not run.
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

    explicit TIssueSession(TDataModule1 &data);
    ~TIssueSession();

    // The handlers HookDataSetEvents attaches; attached at once while they are hooked.
    void SetHandlers(THandlers handlers);
    // Lets the window handle its pending messages once before the index file is
    // written. It must not handle user input: a key typed ahead would put a row back in
    // edit or start another issue change midway. The default handles pending events
    // other than user input.
    void SetProcessMessages(std::function<void()> processMessages) { FProcessMessages = std::move(processMessages); }

    // Whether a text may name an issue: exactly two characters, none of them one that a
    // file name cannot hold (\ / : * ? " < > | or a control character).
    static bool IsValidNewspaperCode(const QString &code);

    // Stores the code and date as the settings "NewspaperCode" and "IssueDate", then
    // loads the issue's working file, or starts an empty table and converts an older
    // working file into it. A code that cannot name an issue, or an invalid date, opens
    // nothing. A working file that cannot be read leaves the table closed and throws.
    void OpenIssue(const QString &codeText, const QDate &issueDate);
    // Posts a pending row (a refusal throws EAbort and nothing is saved); when the
    // issue has changes saves the working file and then counts them as saved; writes
    // the index file when there were changes or ForceExport, or when the last attempt
    // to write it failed. Returns whether there were changes. A closed table: false,
    // nothing done.
    bool FinishIssue(bool ForceExport);
    // Closes the open issue's table; call it only after FinishIssue.
    void CloseIssue();
    // Starts reading the working file of the issue the settings name on a worker
    // thread, while the window is being built. The first OpenIssue that opens a file
    // takes the rows read when it opens that same file, unchanged since; otherwise they
    // are dropped and the file is read as always. Nothing starts while an issue is open.
    void PreloadStoredIssue();

    void HookDataSetEvents();
    void UnhookDataSetEvents();

private:
    void convert(void (TDataModule1::*import)());

    TDataModule1 &FData;
    std::unique_ptr<TIssuePreload> FPreload;
    THandlers FHandlers;
    std::function<void()> FProcessMessages;
    bool FHooked = false;
    bool FControlsDetached = false;
    bool FExportOwed = false;
};

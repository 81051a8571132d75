#include "store/IssueSession.h"

#include "store/IssuePreload.h"
#include "store/MainData.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

TIssueSession::TIssueSession(TDataModule1 &data)
    : FData(data),
      FProcessMessages([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); })
{
}

TIssueSession::~TIssueSession() = default;

void TIssueSession::SetHandlers(THandlers handlers)
{
    FHandlers = std::move(handlers);
    if (FHooked)
        HookDataSetEvents();
}

bool TIssueSession::IsValidNewspaperCode(const QString &code)
{
    if (code.size() != 2)
        return false;
    for (const QChar c : code) {
        if (c.unicode() < 32 || c.category() == QChar::Other_Control
            || QStringView(u"\\/:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

void TIssueSession::OpenIssue(const QString &codeText, const QDate &issueDate)
{
    TNoticeTable &table = FData.DataSet3();
    // The callers finish and close the issue before they open the next; an issue still
    // open here is never dropped unsaved.
    if (table.Active())
        return;
    if (!IsValidNewspaperCode(codeText) || !issueDate.isValid()) {
        FData.ForgetIssue();
        return;
    }
    // Whichever issue this opens, a file read ahead is used now or never.
    const std::unique_ptr<TIssuePreload> preload = std::move(FPreload);
    FExportOwed = false;
    FData.SetNewspaperCode(codeText);
    FData.SetIssueDate(issueDate);
    FData.RememberIssue(codeText, issueDate, FData.DataDir());

    const QString current = FData.DataFileName3();
    if (QFileInfo(current).isFile()) {
        if (!preload || !preload->LoadInto(table, current))
            table.LoadFromFile(current);
        return;
    }
    table.CreateDataSet();
    if (QFileInfo(FData.DataFileName2()).isFile())
        convert(&TDataModule1::ImportNewspaperFile2);
    else if (QFileInfo(FData.DataFileName1()).isFile())
        convert(&TDataModule1::ImportNewspaperFile1);
}

void TIssueSession::convert(void (TDataModule1::*import)())
{
    UnhookDataSetEvents();
    try {
        (FData.*import)();
    } catch (...) {
        // A half-converted issue must never be saved as the new working file.
        FData.DataSet3().Close();
        HookDataSetEvents();
        throw;
    }
    HookDataSetEvents();
    // The window shows the converted issue from its first row, as it shows a loaded one.
    FData.DataSet3().First();
}

bool TIssueSession::FinishIssue(bool ForceExport)
{
    TNoticeTable &table = FData.DataSet3();
    if (!table.Active())
        return false;
    if (table.IsEditing())
        table.Post(); // a refusal ends the finish here, nothing saved
    const bool changed = table.ChangeCount() > 0;
    if (changed) {
        const QString fileName = FData.DataFileName3();
        const QString dir = QFileInfo(fileName).absolutePath();
        if (!QDir().mkpath(dir))
            throw EStoreError(QStringLiteral("Unable to create the folder %1").arg(QDir::toNativeSeparators(dir)));
        table.SaveToFile(fileName);
        // Only a save that succeeded makes the changes count as saved; after a failure
        // the next finish saves them all again.
        table.MergeChangeLog();
    }
    // An index file that could not be written last time is still owed: the working
    // file already holds those changes, so they no longer count, but the index file
    // in the unsent folder would otherwise stay behind them.
    if (changed || ForceExport || FExportOwed) {
        FExportOwed = true;
        if (FProcessMessages)
            FProcessMessages();
        FData.ExportNewspaperFile();
        FExportOwed = false;
    }
    return changed;
}

void TIssueSession::CloseIssue()
{
    FData.DataSet3().Close();
}

void TIssueSession::PreloadStoredIssue()
{
    if (FPreload || FData.DataSet3().Active())
        return;
    if (!IsValidNewspaperCode(FData.NewspaperCode()) || !FData.IssueDate().isValid())
        return;
    // The file the first OpenIssue of the stored issue opens; should it name another,
    // the read ahead is simply not used.
    const QString fileName = FData.DataFileName3();
    if (QFileInfo(fileName).isFile())
        FPreload = std::make_unique<TIssuePreload>(fileName, FData.DataSet3().Layout());
}

void TIssueSession::HookDataSetEvents()
{
    TNoticeTable &table = FData.DataSet3();
    table.AfterInsert = FHandlers.AfterInsert;
    table.AfterScroll = FHandlers.AfterScroll;
    table.BeforeInsert = FHandlers.BeforeInsert;
    table.BeforePost = FHandlers.BeforePost;
    FHooked = true;
    if (FControlsDetached) {
        FControlsDetached = false;
        table.EnableControls();
    }
}

void TIssueSession::UnhookDataSetEvents()
{
    TNoticeTable &table = FData.DataSet3();
    table.AfterInsert = nullptr;
    table.AfterScroll = nullptr;
    table.BeforeInsert = nullptr;
    table.BeforePost = nullptr;
    FHooked = false;
    if (!FControlsDetached) {
        FControlsDetached = true;
        table.DisableControls();
    }
}

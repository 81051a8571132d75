#include "store/issue/IssueSession.h"

#include "platform/AnsiCodec.h"
#include "store/files/AtomicFile.h"
#include "store/files/FilePaths.h"
#include "store/index/IndexFile.h"
#include "store/issue/IssuePreload.h"
#include "store/journal/JournalKeeper.h"
#include "store/MainData.h"
#include "store/files/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

TIssueSession::TIssueSession(TMainData &data)
    : FData(data),
      FKeeper(std::make_unique<TJournalKeeper>(data.DataSet3())),
      FProcessMessages([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); })
{
}

TIssueSession::~TIssueSession()
{
    // The table outlives the session; the handlers it was given do not.
    TNoticeTable &table = FData.DataSet3();
    table.AfterInsert = nullptr;
    table.AfterScroll = nullptr;
    table.BeforeInsert = nullptr;
    table.BeforePost = nullptr;
}

void TIssueSession::attachHandlers(THandlers handlers)
{
    FHandlers = std::move(handlers);
    HookDataSetEvents();
}

bool TIssueSession::isValidNewspaperCode(const QString &code)
{
    return whyNotNewspaperCode(code).isEmpty();
}

QString TIssueSession::whyNotNewspaperCode(const QString &code)
{
    if (code.size() != 2)
        return QStringLiteral("Type the two-letter newspaper code");
    // A name beginning with "." is hidden on Linux, and ".." names the folder above.
    if (code.startsWith(QLatin1Char('.')))
        return QStringLiteral("A newspaper code cannot begin with \".\"");
    for (const QChar c : code) {
        if (c.unicode() < 32 || c.category() == QChar::Other_Control)
            return QStringLiteral("A newspaper code cannot hold a control character");
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            return QStringLiteral("A newspaper code cannot hold \"%1\": file names cannot hold it").arg(c);
        // The code heads every line of the index file, written in the ANSI code page.
        if (c.isSurrogate() || !AnsiCodec::canEncode(c.unicode()))
            return QStringLiteral("A newspaper code cannot hold \"%1\": the index file cannot hold it").arg(c);
    }
    return QString();
}

QStringList TIssueSession::takeNotices()
{
    return std::exchange(FNotices, {});
}

QString TIssueSession::takeStatusLine()
{
    return std::exchange(FStatusLine, {});
}

void TIssueSession::setSafetyNotice(std::function<void(const QString &message)> notice)
{
    FKeeper->setSafetyNotice(std::move(notice));
}

void TIssueSession::keepDraft()
{
    if (!FData.DataSet3().Active())
        return;
    // A date typed and not yet accepted belongs to the record being typed.
    FData.DataSet3().takeTypedValues();
    FKeeper->keepDraft();
}

QString TIssueSession::whatIsKept() const
{
    if (!FData.DataSet3().Active())
        return QString();
    if (FKeeper->isBehind())
        return QStringLiteral("Some of your changes could not be written to the disk (the status bar says why), so "
                              "Close or Restart would lose them: choose Continue, then press Ctrl+S to save the issue.");
    return QStringLiteral("Every record you posted is kept on the disk, and so is the record you were typing. Close "
                          "or Restart loses none of them: they come back when the issue %1 is opened again.")
        .arg(issueKey());
}

void TIssueSession::OpenIssue(const QString &codeText, const QDate &issueDate)
{
    // The callers finish and close the issue before they open the next; an issue still
    // open here is never dropped unsaved.
    if (FData.DataSet3().Active())
        return;
    FStatusLine.clear();
    openWorkingFile(codeText, issueDate);
    if (FData.DataSet3().Active())
        recoverKept();
}

void TIssueSession::recoverKept()
{
    FKeeper->Begin(DataFileName3(), openedNewspaperCode(), openedIssueDate());
    if (!FKeeper->hasJournal())
        return;
    TNoticeTable &table = FData.DataSet3();
    TJournalKeeper::TRecovery recovery;
    // The journal's rows go in as they were posted: no check, no event, no focus move;
    // the window shows the table once they are all in.
    UnhookDataSetEvents();
    try {
        recovery = FKeeper->Recover();
    } catch (...) {
        table.Close();
        FKeeper->Close();
        forgetIssue();
        HookDataSetEvents();
        throw;
    }
    HookDataSetEvents();
    if (table.RecordCount() > 0 && FHandlers.AfterScroll)
        FHandlers.AfterScroll(table);
    FNotices << recovery.Notices;
    FExportOwed = FExportOwed || recovery.ExportOwed;

    QStringList kept;
    if (recovery.Posted > 0)
        kept << (recovery.Posted == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(recovery.Posted));
    if (recovery.Deleted > 0)
        kept << (recovery.Deleted == 1 ? QStringLiteral("1 deletion")
                                       : QStringLiteral("%1 deletions").arg(recovery.Deleted));
    if (!kept.isEmpty())
        FStatusLine = QStringLiteral("%1 recovered; Ctrl+S saves them with the issue")
                          .arg(kept.join(QStringLiteral(" and ")));
    if (recovery.Draft)
        FStatusLine += (FStatusLine.isEmpty() ? QString() : QStringLiteral(". "))
                       + QStringLiteral("The record you were typing is back in the editors, not yet posted");
}

void TIssueSession::openWorkingFile(const QString &codeText, const QDate &issueDate)
{
    TNoticeTable &table = FData.DataSet3();
    if (!isValidNewspaperCode(codeText) || !issueDate.isValid()) {
        forgetIssue();
        return;
    }
    // Whichever issue this opens, a file read ahead is used now or never.
    const std::unique_ptr<TIssuePreload> preload = std::move(FPreload);
    FExportOwed = false;
    // Settings that cannot be written do not stop the indexer from working: the issue
    // opens all the same, and the indexer is told once that it will not be the one
    // opened at the next start.
    try {
        FData.setNewspaperCode(codeText);
        FData.setIssueDate(issueDate);
    } catch (const EStoreError &error) {
        if (!FSettingsFaultTold) {
            FSettingsFaultTold = true;
            // The settings file's path is in the reason ("Unable to write to ..."), so
            // the fault names no file of its own.
            FNotices << wordFileFault({QStringLiteral("The settings file could not be written"), QString(),
                                       error.told(),
                                       QStringLiteral("Your records are not affected, but the program will not "
                                                      "remember this issue at its next start"),
                                       QString()},
                                      TFaultShape::Paragraph);
        }
    }
    rememberIssue(codeText, issueDate, FData.DataDir());

    const QString current = DataFileName3();
    const QFileInfo currentInfo(current);
    if (currentInfo.exists() && !currentInfo.isFile()) {
        forgetIssue();
        throw EStoreError(QStringLiteral("%1 is a folder, not a working file, so the issue %2 cannot be opened.\n\n"
                                         "Rename or move that folder, then choose the issue again.")
                              .arg(QDir::toNativeSeparators(current), issueKey()));
    }
    if (currentInfo.isFile()) {
        if (!preload || !preload->loadInto(table, current))
            table.loadFromFile(current);
        if (!table.loadWarnings().isEmpty())
            keepDamagedOriginal(current);
        return;
    }
    table.createDataSet();
    if (QFileInfo(DataFileName2()).isFile())
        convert(&TIssueSession::ImportNewspaperFile2);
    else if (QFileInfo(DataFileName1()).isFile())
        convert(&TIssueSession::ImportNewspaperFile1);
}

void TIssueSession::keepDamagedOriginal(const QString &fileName)
{
    // The next save writes only what could be read; the file as it was is kept beside
    // it first, under a name no save ever writes, so that nothing in it is lost.
    QString backup = fileName + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(backup); ++n)
        backup = fileName + QStringLiteral(".bak%1").arg(n);
    const bool kept = QFile::copy(fileName, backup);
    QString notice = QStringLiteral("%1 is not as this program writes it:\n%2\n\n")
                         .arg(QDir::toNativeSeparators(fileName), FData.DataSet3().loadWarnings().join(QLatin1Char('\n')));
    if (kept) {
        notice += QStringLiteral("The issue was opened with what could be read. The file as it was is kept as %1.")
                      .arg(QDir::toNativeSeparators(backup));
    } else {
        // Without a copy the next save would drop what was not read: nothing is opened.
        FData.DataSet3().Close();
        forgetIssue();
        throw EStoreError(notice + QStringLiteral("A copy of it could not be made as %1, so the issue was not "
                                                  "opened; nothing was changed.")
                                       .arg(QDir::toNativeSeparators(backup)));
    }
    FNotices << notice;
}

void TIssueSession::convert(void (TIssueSession::*import)())
{
    UnhookDataSetEvents();
    try {
        (this->*import)();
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
    FLastFinishReport.clear();
    if (!table.Active())
        return false;
    // A value still being typed joins the row in edit, which is posted: a refusal ends
    // the finish here, nothing saved.
    table.Post();
    const bool changed = table.ChangeCount() > 0;
    if (changed) {
        const QString fileName = DataFileName3();
        const QString dir = QFileInfo(fileName).absolutePath();
        try {
            FilePaths::makeFolder(dir);
        } catch (const AtomicFile::EWriteError &error) {
            throw EIssueNotSaved({QStringLiteral("Could not save"), issueKey(),
                                  QStringLiteral("the folder %1 cannot be made: %2")
                                      .arg(QDir::toNativeSeparators(dir), error.reason()),
                                  QStringLiteral("Your records are kept"),
                                  QStringLiteral("check the data folder and press Ctrl+S")},
                                 TFaultShape::Dash);
        }
        // Should the program stop while the file is saved, the journal tells the next
        // opening whether the save went through, and that the index file is owed.
        FKeeper->markSaving();
        QByteArray saved;
        try {
            saved = table.saveToFile(fileName);
        } catch (const AtomicFile::EWriteError &error) {
            // Only a save that succeeded makes the changes count as saved; after a
            // failure the earlier file is as it was and the next finish saves every
            // change again.
            throw EIssueNotSaved({QStringLiteral("Could not save"), issueKey(), error.reason(),
                                  QStringLiteral("Your records are kept"),
                                  error.remedy() + QStringLiteral(" and press Ctrl+S")},
                                 TFaultShape::Dash);
        }
        table.mergeChangeLog();
        const int records = table.RecordCount();
        FLastFinishReport = QStringLiteral("%1: %2 saved").arg(issueKey(),
            records == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(records));
        FKeeper->Saved(saved);
    }
    // An index file that could not be written last time is still owed: the working
    // file already holds those changes, so they no longer count, but the index file
    // in the unsent folder would otherwise stay behind them.
    if (changed || ForceExport || FExportOwed) {
        FExportOwed = true;
        if (FProcessMessages)
            FProcessMessages();
        try {
            exportIndexFile();
        } catch (const AtomicFile::EWriteError &error) {
            FKeeper->markExportOwed();
            throw EIndexNotWritten({QStringLiteral("Could not write the index file"),
                                    QDir::toNativeSeparators(UnsentFileName()), error.reason(),
                                    QStringLiteral("Your records are saved in the working file"),
                                    error.remedy() + QStringLiteral(" and press Ctrl+S to write the index file")},
                                   TFaultShape::Dash);
        } catch (const EStoreError &error) {
            FKeeper->markExportOwed();
            throw EIndexNotWritten({QStringLiteral("Could not write the index file"),
                                    QDir::toNativeSeparators(UnsentFileName()), error.message(),
                                    QStringLiteral("Your records are saved in the working file"),
                                    QStringLiteral("press Ctrl+S to try again")},
                                   TFaultShape::Paragraph);
        }
        FExportOwed = false;
        const QString written = QStringLiteral("index file %1.txt written").arg(issueKey());
        FLastFinishReport = FLastFinishReport.isEmpty() ? issueKey() + QStringLiteral(": ") + written
                                                        : FLastFinishReport + QStringLiteral(", ") + written;
    }
    // The working file and the index file hold everything: the journal has done its work.
    FKeeper->Finished();
    return changed;
}

void TIssueSession::exportIndexFile()
{
    // The header names the issue as it was opened and the indexer by the stored name
    // alone: no login name stands in for one never typed.
    const QString header = IndexFile::HeaderLine(openedNewspaperCode(), openedIssueDate(), FData.RawUserName());
    const TSystemServices &services = FData.Services();
    IndexFile::ExportNewspaperFile(FData.DataSet3(), UnsentFileName(), header, services.Regional,
                                   services.Today().year());
}

void TIssueSession::closeIssue()
{
    FKeeper->Close();
    FData.DataSet3().Close();
}

void TIssueSession::preloadStoredIssue()
{
    if (FPreload || FData.DataSet3().Active())
        return;
    if (!isValidNewspaperCode(FData.NewspaperCode()) || !FData.IssueDate().isValid())
        return;
    // The file the first OpenIssue of the stored issue opens; should it name another,
    // the read ahead is simply not used.
    const QString fileName = DataFileName3();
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
        table.enableControls();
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
        table.disableControls();
    }
}

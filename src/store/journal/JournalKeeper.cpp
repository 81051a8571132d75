#include "store/journal/JournalKeeper.h"

#include "store/files/AtomicFile.h"
#include "store/issue/NoticeTable.h"
#include "store/files/StoreError.h"
#include "store/files/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>

using TKind = TIssueJournal::TKind;
using TEntry = TIssueJournal::TEntry;

TJournalKeeper::TJournalKeeper(TNoticeTable &table)
    : FTable(table)
{
    connect(&table, &TNoticeTable::rowPosted, this, &TJournalKeeper::rowPosted);
    connect(&table, &TNoticeTable::rowDeleted, this, &TJournalKeeper::rowDeleted);
    connect(&table, &TNoticeTable::editCancelled, this, &TJournalKeeper::editCancelled);
}

TJournalKeeper::~TJournalKeeper() = default;

void TJournalKeeper::Begin(const QString &workingFile, const QString &code, const QDate &date)
{
    Close();
    FWorkingFile = workingFile;
    FPath = TIssueJournal::pathFor(workingFile);
    FCode = code;
    FDate = date;
    FJournal = std::make_unique<TIssueJournal>(FPath);
    FLastDraft.reset();
    FBehind = false;
    FOwed = false;
}

bool TJournalKeeper::hasJournal() const
{
    return !FPath.isEmpty() && QFileInfo::exists(FPath);
}

TIssueJournal::THeader TJournalKeeper::header() const
{
    // The working file as it is now: the changes that follow apply to it.
    return header(TIssueJournal::TIdentity::of(FWorkingFile));
}

TIssueJournal::THeader TJournalKeeper::header(const TIssueJournal::TIdentity &workingFile) const
{
    return {FCode, FDate, workingFile};
}

QString TJournalKeeper::setAside(const QString &why)
{
    QString kept = FPath + QStringLiteral(".kept");
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = FPath + QStringLiteral(".kept%1").arg(n);
    if (!QFile::rename(FPath, kept)) {
        // Left in place it would be found again, and a new journal would replace it:
        // the issue is not opened, so that nothing in it is lost.
        throw EStoreError(QStringLiteral("%1\n\nIt could not be renamed to %2, so the issue was not opened; nothing "
                                         "was changed. Move the journal out of the data folder, then choose the "
                                         "issue again.")
                              .arg(why, QDir::toNativeSeparators(kept)));
    }
    return QStringLiteral("%1\n\nThe issue was opened from its working file as it was last saved. The journal is "
                          "kept as %2.")
        .arg(why, QDir::toNativeSeparators(kept));
}

TJournalKeeper::TRecovery TJournalKeeper::Recover()
{
    TRecovery recovery;
    if (!FJournal)
        return recovery;
    const TIssueJournal::TContent content = TIssueJournal::read(FPath);
    using TStatus = TIssueJournal::TContent::TStatus;
    const QString journal = QDir::toNativeSeparators(FPath);
    const QString issue = QFileInfo(FWorkingFile).completeBaseName();
    if (content.Status == TStatus::Missing)
        return recovery;
    if (content.Status == TStatus::Unreadable) {
        recovery.Notices << setAside(QStringLiteral("The journal %1 of the issue %2 could not be read: %3. Records "
                                                    "posted since the issue was last saved may be missing.")
                                         .arg(journal, issue, content.Problem));
        return recovery;
    }
    if (content.Header.Code != FCode || content.Header.Date != FDate) {
        recovery.Notices << setAside(QStringLiteral("The journal %1 belongs to the issue %2 of %3, not to the issue %4, "
                                                    "so none of its records were applied.")
                                         .arg(journal, content.Header.Code,
                                              content.Header.Date.toString(QStringLiteral("d MMMM yyyy")), issue));
        return recovery;
    }

    // The changes apply to the working file the header names. A journal whose changes
    // were being saved when the program stopped finds the file already saved with them:
    // only what follows the last save is put back, and the index file is owed.
    int start = 0;
    const TIssueJournal::TIdentity current = TIssueJournal::TIdentity::of(FWorkingFile);
    if (!(content.Header.Base == current)) {
        int lastSaving = -1;
        for (int i = 0; i < content.Entries.size(); ++i)
            if (content.Entries[i].Kind == TKind::Saving)
                lastSaving = i;
        if (lastSaving < 0) {
            recovery.Notices << setAside(QStringLiteral("The journal %1 was kept for another version of the working "
                                                        "file of the issue %2, so none of its records were applied.")
                                             .arg(journal, issue));
            return recovery;
        }
        start = lastSaving + 1;
        recovery.ExportOwed = true;
    }

    const QScopedValueRollback replaying(FReplaying, true);
    std::optional<TEntry> draft;
    bool fits = true;
    for (int i = 0; i < content.Entries.size() && fits; ++i) {
        const TEntry &entry = content.Entries[i];
        if (entry.Kind == TKind::ExportOwed || entry.Kind == TKind::Saving)
            recovery.ExportOwed = recovery.ExportOwed || entry.Kind == TKind::ExportOwed || i >= start;
        if (i < start)
            continue;
        switch (entry.Kind) {
        case TKind::Posted:
            fits = entry.Row >= 0 && entry.Row <= FTable.RecordCount() - (entry.Inserted ? 0 : 1);
            if (fits) {
                FTable.putPostedRow(entry.Row, entry.Values, entry.Inserted);
                ++recovery.Posted;
            }
            draft.reset();
            break;
        case TKind::Deleted:
            fits = entry.Row >= 0 && entry.Row < FTable.RecordCount();
            if (fits) {
                FTable.removePostedRow(entry.Row);
                ++recovery.Deleted;
            }
            draft.reset();
            break;
        case TKind::Snapshot:
            FTable.LoadRows(entry.Rows);
            FTable.countChanges(entry.ChangeCount);
            recovery.Posted += entry.ChangeCount;
            recovery.Deleted = 0;
            draft.reset();
            break;
        case TKind::Draft:
            draft = entry;
            break;
        case TKind::DraftGone:
            draft.reset();
            break;
        case TKind::Saving:
        case TKind::ExportOwed:
            break;
        }
    }
    FTable.First();
    FOwed = recovery.ExportOwed;

    if (!fits) {
        // Entries that do not fit the working file: what fitted is in the table and
        // counts as unsaved, the journal is kept for support, and a new one is written
        // whole from the table at once.
        recovery.Notices << setAside(QStringLiteral("Part of the journal %1 did not fit the working file of the issue "
                                                    "%2; the records before that part were recovered.")
                                         .arg(journal, issue));
        catchUp();
        return recovery;
    }

    // A draft comes back in editing, where it is posted only through the checks.
    if (draft && draft->Row >= 0 && draft->Row <= FTable.RecordCount() - (draft->Inserted ? 0 : 1)) {
        FTable.setRecNo(draft->Row + 1);
        if (draft->Inserted) {
            if (draft->Row >= FTable.RecordCount())
                FTable.Append();
            else
                FTable.Insert();
        }
        for (int field = 0; field < FTable.FieldCount() && field < draft->Values.size(); ++field)
            FTable.setValue(field, draft->Values[field]);
        recovery.Draft = FTable.isEditing();
        if (recovery.Draft)
            FLastDraft = draft;
    }

    try {
        if (start > 0) {
            // The changes now apply to the working file as saved: the journal starts
            // again from it, with what followed the save and the index file owed. Left
            // as it was, a later save marker would hide what comes before it.
            QList<TEntry> carried = content.Entries.mid(start);
            TEntry owed;
            owed.Kind = TKind::ExportOwed;
            carried << owed;
            FJournal->create(header(), carried);
        } else {
            // Whatever a crash tore off the end goes; the next change follows the last
            // whole one.
            FJournal->openAt(content.WholeSize);
        }
    } catch (const AtomicFile::EWriteError &error) {
        FBehind = true;
        fault(error);
    }
    return recovery;
}

TNoticeRow TJournalKeeper::rowValues(int row) const
{
    TNoticeRow values;
    values.reserve(FTable.FieldCount());
    for (int field = 0; field < FTable.FieldCount(); ++field)
        values.append(FTable.rowValue(row, field));
    return values;
}

void TJournalKeeper::rowPosted(int row, const TNoticeRow &before)
{
    if (FReplaying || !FJournal)
        return;
    FLastDraft.reset();
    TEntry entry;
    entry.Kind = TKind::Posted;
    entry.Row = row;
    entry.Inserted = before.isEmpty(); // new to the table, not posted over an earlier row
    entry.Values = rowValues(row);
    keep(std::move(entry));
}

void TJournalKeeper::rowDeleted(int row)
{
    if (FReplaying || !FJournal)
        return;
    FLastDraft.reset();
    TEntry entry;
    entry.Kind = TKind::Deleted;
    entry.Row = row;
    keep(std::move(entry));
}

void TJournalKeeper::editCancelled()
{
    if (FReplaying || !FJournal || !FLastDraft)
        return;
    FLastDraft.reset();
    TEntry entry;
    entry.Kind = TKind::DraftGone;
    keep(std::move(entry));
}

void TJournalKeeper::keepDraft()
{
    if (!FJournal || !FTable.isEditing() || !FTable.Modified() || FTable.CurrentRow() < 0)
        return;
    TEntry entry;
    entry.Kind = TKind::Draft;
    entry.Row = FTable.CurrentRow();
    entry.Inserted = FTable.State() == TNoticeTable::TState::Insert;
    entry.Values = rowValues(entry.Row);
    if (FLastDraft && FLastDraft->Row == entry.Row && FLastDraft->Inserted == entry.Inserted
        && FLastDraft->Values == entry.Values)
        return;
    // While the journal is behind, the posted rows come first; the draft waits for them.
    if (FBehind)
        return;
    FLastDraft = entry;
    keep(std::move(entry));
}

void TJournalKeeper::markSaving()
{
    // Without a journal there is nothing the save could be mistaken for; Saved writes
    // the journal that owes the index file.
    if (!FJournal || (!FJournal->isOpen() && !FBehind && !hasJournal()))
        return;
    FOwed = true;
    TEntry entry;
    entry.Kind = TKind::Saving;
    keep(std::move(entry));
}

void TJournalKeeper::Saved(const QByteArray &saved)
{
    if (!FJournal)
        return;
    // The working file now holds every change: the journal starts again from it, owing
    // the index file until Finished.
    FOwed = true;
    FLastDraft.reset();
    TEntry owed;
    owed.Kind = TKind::ExportOwed;
    try {
        // The bytes just written name the working file: nothing is read back.
        FJournal->create(header(TIssueJournal::TIdentity::ofBytes(saved)), {owed});
        FBehind = false;
    } catch (const AtomicFile::EWriteError &error) {
        FBehind = true;
        fault(error);
    }
}

void TJournalKeeper::markExportOwed()
{
    if (!FJournal)
        return;
    FOwed = true;
    TEntry entry;
    entry.Kind = TKind::ExportOwed;
    keep(std::move(entry));
}

void TJournalKeeper::keep(TEntry entry)
{
    if (FBehind) {
        // The entry is in the table already: writing the journal whole from the table
        // keeps it together with everything that could not be written before.
        if (entry.Kind != TKind::Draft)
            catchUp();
        return;
    }
    try {
        if (FJournal->isOpen()) {
            FJournal->append(entry);
        } else {
            // The first change of a new issue may come before its data folder exists.
            FilePaths::makeFolder(QFileInfo(FPath).absolutePath());
            FJournal->create(header(), {entry});
        }
    } catch (const AtomicFile::EWriteError &error) {
        FBehind = true;
        fault(error);
    }
}

void TJournalKeeper::catchUp()
{
    if (!FJournal || FTable.isEditing())
        return;
    TEntry snapshot;
    snapshot.Kind = TKind::Snapshot;
    snapshot.Rows = FTable.Rows();
    snapshot.ChangeCount = FTable.ChangeCount();
    QList<TEntry> entries{snapshot};
    if (FOwed) {
        TEntry owed;
        owed.Kind = TKind::ExportOwed;
        entries << owed;
    }
    try {
        FilePaths::makeFolder(QFileInfo(FPath).absolutePath());
        FJournal->create(header(), entries);
    } catch (const AtomicFile::EWriteError &error) {
        FBehind = true;
        fault(error);
        return;
    }
    const bool wasBehind = FBehind;
    FBehind = false;
    if (wasBehind && FSafetyNotice)
        FSafetyNotice(QStringLiteral("Every record you posted is safe on disk again."));
}

void TJournalKeeper::fault(const AtomicFile::EWriteError &error)
{
    if (!FSafetyNotice)
        return;
    FSafetyNotice(wordFileFault({QStringLiteral("The journal"), QDir::toNativeSeparators(FPath), error.reason(),
                                 QStringLiteral("your last change is kept in memory and written with your next "
                                                "change, and Ctrl+S saves the whole issue"),
                                 error.remedy()},
                                TFaultShape::Status));
}

void TJournalKeeper::Finished()
{
    if (!FJournal)
        return;
    FJournal->remove();
    FLastDraft.reset();
    FBehind = false;
    FOwed = false;
}

void TJournalKeeper::Close()
{
    if (FJournal)
        FJournal->close();
    FJournal.reset();
    FLastDraft.reset();
    FBehind = false;
    FOwed = false;
}

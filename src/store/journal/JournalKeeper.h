#pragma once

#include "store/files/AtomicFile.h"
#include "store/journal/IssueJournal.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TNoticeTable;

// Keeps every change of the open issue in its journal the moment it happens, and puts
// the journal's changes back when the issue is opened after a crash.
//
// It follows the table: each post and delete is appended to the journal (created with
// the first one) and synced before the table's operation returns to the window. The
// record in editing is kept as a draft when the window asks (the indexer left a field,
// the crash dialog is about to show). A write that fails (a full disk, a folder that
// cannot be written) leaves the change in memory and is told through the safety
// notice; the next change that can be written writes the journal again whole, so
// nothing is dropped.
//
// The session calls it in this order: Begin when an issue has opened, Recover at once,
// then markSaving before the working file is saved and Saved after, markExportOwed when
// the index file could not be written, Finished once the working file and the index file are written,
// Close when the issue closes.
class TJournalKeeper : public QObject
{
    Q_OBJECT

public:
    struct TRecovery
    {
        int Posted = 0;      // posts and rows put back whole
        int Deleted = 0;
        bool Draft = false;  // a record in editing came back
        bool ExportOwed = false;
        QStringList Notices; // a journal set aside, told to the indexer in a box
    };

    explicit TJournalKeeper(TNoticeTable &table);
    ~TJournalKeeper() override;

    // Told whenever a change could not be kept on disk (the message says what is not
    // safe and what to do), and once more when the journal has caught up again (the
    // message says so).
    void setSafetyNotice(std::function<void(const QString &message)> notice) { FSafetyNotice = std::move(notice); }

    // The issue now open and its working file (which may not exist yet).
    void Begin(const QString &workingFile, const QString &code, const QDate &date);
    // Whether a journal of the open issue is on the disk.
    bool hasJournal() const;
    // Reads the journal of the open issue and puts its changes back into the table,
    // which must be browsing with its handlers detached. The changes count as unsaved.
    // A journal that cannot be read, or that belongs to another issue or another
    // version of the working file, is applied to nothing: it is renamed aside and a
    // notice says so. Throws EStoreError when it can be neither read nor set aside.
    TRecovery Recover();
    // Keeps the record in editing as a draft, when it differs from the last one kept.
    void keepDraft();
    void markSaving();
    // The working file has been saved with every change; `saved` holds its bytes.
    void Saved(const QByteArray &saved);
    void markExportOwed();
    // Everything is in the working file and the index file: the journal goes.
    void Finished();
    void Close();

    // Whether the last change could not be written: the journal is behind the table.
    bool isBehind() const { return FBehind; }
    const QString &journalPath() const { return FPath; }

private:
    void rowPosted(int row, const TNoticeRow &before);
    void rowDeleted(int row);
    void editCancelled();
    void keep(TIssueJournal::TEntry entry);
    void catchUp();
    void fault(const AtomicFile::EWriteError &error);
    TNoticeRow rowValues(int row) const;
    QString setAside(const QString &why);
    TIssueJournal::THeader header() const;
    TIssueJournal::THeader header(const TIssueJournal::TIdentity &workingFile) const;

    TNoticeTable &FTable;
    std::unique_ptr<TIssueJournal> FJournal;
    QString FWorkingFile;
    QString FPath;
    QString FCode;
    QDate FDate;
    std::function<void(const QString &)> FSafetyNotice;
    std::optional<TIssueJournal::TEntry> FLastDraft;
    bool FReplaying = false;
    bool FBehind = false;
    bool FOwed = false;
};

#pragma once

#include "store/issue/NoticeTable.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QList>
#include <QString>

// The journal of an open issue: a file beside the working file to which every post and
// every delete is appended, and synced to the disk, the moment it happens. The working
// file is written only when the issue is finished; until then the journal is what a
// crash or a power cut leaves of the records keyed since.
//
// The file: a header naming the issue (code and date) and the working file the changes
// apply to (its size and checksum, or that there was none), then entries, each with its
// length and a CRC-32 of its bytes. A crash in the middle of an append leaves a last
// entry that is short or fails its checksum: reading stops there and the entry is
// dropped, never read as a record. Each entry stands for one thing that happened:
//
//   Posted     a posted row at its index (a new row, or one changed in place)
//   Deleted    the row at an index was deleted
//   Draft      the record in editing, not yet posted, as the editors hold it
//   DraftGone  that record was cancelled or posted
//   Saving     the working file is about to be saved with every change so far; the
//              index file will be owed until it has been written
//   ExportOwed the index file could not be written and is owed
//   Snapshot   every posted row at once (written whole after appends had failed)
class TIssueJournal
{
public:
    enum class TKind : quint8 { Posted = 1, Deleted, Draft, DraftGone, Saving, ExportOwed, Snapshot };

    // Which working file a journal applies to: its size and checksum, or none.
    struct TIdentity
    {
        bool Exists = false;
        qint64 Size = 0;
        quint32 Crc = 0;
        bool operator==(const TIdentity &) const = default;
        // The file as it is on the disk now; a file that cannot be read counts as none.
        static TIdentity of(const QString &path);
        // A file holding exactly these bytes (one just written: no need to read it back).
        static TIdentity ofBytes(const QByteArray &bytes);
    };

    struct TEntry
    {
        TKind Kind = TKind::Posted;
        int Row = 0;
        bool Inserted = false;     // Posted and Draft: a new row at Row
        TNoticeRow Values;         // Posted and Draft
        QList<TNoticeRow> Rows;    // Snapshot
        int ChangeCount = 0;       // Snapshot: the changes the rows stand for
    };

    struct THeader
    {
        QString Code;
        QDate Date;
        TIdentity Base;
    };

    // What reading a journal found.
    struct TContent
    {
        enum class TStatus { Missing, Unreadable, Read };
        TStatus Status = TStatus::Missing;
        QString Problem;          // why it is unreadable, in plain words
        THeader Header;
        QList<TEntry> Entries;
        qint64 WholeSize = 0;     // bytes up to the end of the last whole entry
        bool Torn = false;        // bytes other than the zeros kept as room follow it
    };

    static TContent read(const QString &path);
    // The journal beside a working file.
    static QString pathFor(const QString &workingFile);

    // The bytes of a header and of an entry as they stand in the file.
    static QByteArray headerBytes(const THeader &header);
    static QByteArray entryBytes(const TEntry &entry);
    static quint32 crc32(const char *data, qsizetype size, quint32 crc = 0);

    explicit TIssueJournal(const QString &path);
    ~TIssueJournal();
    TIssueJournal(const TIssueJournal &) = delete;
    TIssueJournal &operator=(const TIssueJournal &) = delete;

    const QString &path() const { return FPath; }
    bool isOpen() const { return FFile.isOpen(); }
    // Writes a new journal whole (header and entries) in place of any earlier one, then
    // keeps it open for appending. Throws AtomicFile::EWriteError.
    void create(const THeader &header, const QList<TEntry> &entries = {});
    // Opens an existing journal for appending after its last whole entry; a torn entry
    // after it is cut off. Throws AtomicFile::EWriteError.
    void openAt(qint64 wholeSize);
    // Appends one entry and syncs it to the disk before returning. On a failure the file
    // is cut back to its last whole entry where the system allows, and
    // AtomicFile::EWriteError is thrown.
    void append(const TEntry &entry);
    void close();
    // Closes and deletes the file; false when it is still there.
    bool remove();

private:
    void makeRoom(qint64 needed);
    bool onlyZerosAfter(qint64 offset);

    QString FPath;
    QFile FFile;
    qint64 FSize = 0; // up to the end of the last whole entry; zeros follow
};

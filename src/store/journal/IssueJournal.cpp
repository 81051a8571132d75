/*
 * Writes and reads the journal file: a magic tag, then a framed header, then framed entries. Each
 * frame is a big-endian length, a CRC-32 over the length and the body, and a QDataStream body.
 * read walks the frames until one fails its length, its checksum or its parse, then records
 * whether the bytes after it are all zeros or a torn entry. A TIssueJournal keeps FSize at the end
 * of the last whole entry. create writes the file whole and opens it there. append writes at FSize
 * into zeroed room, which grows in kRoom steps, syncs, and on failure cuts the file back to FSize.
 */
#include "store/journal/IssueJournal.h"

#include "store/files/AtomicFile.h"

#include "platform/DiskSync.h"
#include "platform/SystemError.h"

#include <QDataStream>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cerrno>


namespace {

constexpr char kMagic[8] = {'B', 'R', 'N', 'L', 'W', 'J', 'N', 'L'};
constexpr quint16 kVersion = 1;
// No entry of a real journal comes near this; a length above it is a torn one.
constexpr quint32 kLargestEntry = 256u * 1024 * 1024;
// The file is kept this much longer than its entries, in zeros synced to the disk: an
// entry then lands in room the file already has, and the sync after it carries the
// entry's bytes alone, not a new file size as well. Zeros read as no entry.
constexpr qint64 kRoom = 64 * 1024;

// The result is always past size, so at least one zero byte of room follows. For example, 100
// bytes gives 65536 and 65536 gives 131072.
qint64 roomedSize(qint64 size)
{
    return (size / kRoom + 1) * kRoom;
}

// How a value of a row is tagged in the file.
enum class TTag : quint8 { Null = 0, Bytes, Date, Bool, Int, Text };

void writeValue(QDataStream &out, const QVariant &value)
{
    // A null QByteArray is still tagged Bytes, so it reads back as a byte array and not as an
    // untyped QVariant.
    if (value.isNull() && value.typeId() != QMetaType::QByteArray) {
        out << quint8(TTag::Null);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QByteArray: out << quint8(TTag::Bytes) << value.toByteArray(); break;
    case QMetaType::QDate: out << quint8(TTag::Date) << qint64(value.toDate().toJulianDay()); break;
    case QMetaType::Bool: out << quint8(TTag::Bool) << quint8(value.toBool()); break;
    case QMetaType::Int: out << quint8(TTag::Int) << qint32(value.toInt()); break;
    // Every type not listed above, QString included, is stored as its toString text.
    default: out << quint8(TTag::Text) << value.toString(); break;
    }
}

bool readValue(QDataStream &in, QVariant &value)
{
    quint8 tag = 0;
    in >> tag;
    switch (TTag(tag)) {
    case TTag::Null: value = QVariant(); break;
    case TTag::Bytes: { QByteArray bytes; in >> bytes; value = bytes; break; }
    case TTag::Date: { qint64 day = 0; in >> day; value = QDate::fromJulianDay(day); break; }
    case TTag::Bool: { quint8 flag = 0; in >> flag; value = bool(flag); break; }
    case TTag::Int: { qint32 number = 0; in >> number; value = int(number); break; }
    case TTag::Text: { QString text; in >> text; value = text; break; }
    // An unknown tag means damaged bytes, so the entry is rejected.
    default: return false;
    }
    return in.status() == QDataStream::Ok;
}

void writeRow(QDataStream &out, const TNoticeRow &row)
{
    // The value count comes first; readRow reads that many values back.
    out << quint16(row.size());
    for (const QVariant &value : row)
        writeValue(out, value);
}

bool readRow(QDataStream &in, TNoticeRow &row)
{
    quint16 count = 0;
    in >> count;
    row.clear();
    row.reserve(count);
    for (int i = 0; i < count; ++i) {
        QVariant value;
        if (!readValue(in, value))
            return false;
        row.append(std::move(value));
    }
    return in.status() == QDataStream::Ok;
}

bool readEntry(const QByteArray &body, TIssueJournal::TEntry &entry)
{
    QDataStream in(body);
    quint8 kind = 0;
    in >> kind;
    entry = {};
    // The kind byte is cast unchecked, and the switch's default rejects any value that is not a
    // TKind. A body of zeros (kind 0) therefore never reads as an entry.
    entry.Kind = TIssueJournal::TKind(kind);
    using K = TIssueJournal::TKind;
    switch (entry.Kind) {
    case K::Posted:
    case K::Draft: {
        qint32 row = 0;
        quint8 inserted = 0;
        in >> row >> inserted;
        entry.Row = row;
        entry.Inserted = inserted != 0;
        if (!readRow(in, entry.Values))
            return false;
        break;
    }
    case K::Deleted: {
        qint32 row = 0;
        in >> row;
        entry.Row = row;
        break;
    }
    case K::Snapshot: {
        qint32 changes = 0;
        quint32 count = 0;
        in >> changes >> count;
        entry.ChangeCount = changes;
        // The loop also ends as soon as the stream fails, so a damaged count cannot drive a long
        // loop.
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            TNoticeRow row;
            if (!readRow(in, row))
                return false;
            entry.Rows.append(std::move(row));
        }
        break;
    }
    case K::DraftGone:
    case K::Saving:
    case K::ExportOwed:
        break;
    default:
        return false;
    }
    // The body must be used up exactly. Trailing bytes mean the entry was not written this way,
    // and it is rejected.
    return in.status() == QDataStream::Ok && in.atEnd();
}

quint32 readU32(const char *p)
{
    // Reads four bytes as a big-endian value, the order appendU32 writes.
    return quint32(quint8(p[0])) << 24 | quint32(quint8(p[1])) << 16 | quint32(quint8(p[2])) << 8 | quint8(p[3]);
}

void appendU32(QByteArray &bytes, quint32 value)
{
    bytes.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
}

// Length, checksum, body: the checksum covers the length too, so a length torn into
// another entry's bytes is caught.
QByteArray framed(const QByteArray &body)
{
    QByteArray bytes;
    appendU32(bytes, quint32(body.size()));
    // The body's CRC continues from the CRC of the four length bytes. The result is the CRC of the
    // length and body together, and the frame in read is checked the same way.
    const quint32 crc = TIssueJournal::crc32(body.constData(), body.size(), TIssueJournal::crc32(bytes.constData(), 4));
    appendU32(bytes, crc);
    return bytes + body;
}

} // namespace

quint32 TIssueJournal::crc32(const char *data, qsizetype size, quint32 crc)
{
    // The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320).
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting before and after lets a caller pass an earlier result as crc and continue it over
    // more bytes. This gives the same value as one pass over all the bytes.
    crc = ~crc;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

TIssueJournal::TIdentity TIssueJournal::TIdentity::of(const QString &path)
{
    TIdentity identity;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return identity;
    identity.Exists = true;
    quint32 crc = 0;
    // The file is read in 256 KiB blocks, so a large working file is never held whole. A read of
    // zero or fewer bytes ends the loop.
    QByteArray block(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(block.data(), block.size());
        if (got <= 0)
            break;
        crc = crc32(block.constData(), got, crc);
        identity.Size += got;
    }
    identity.Crc = crc;
    return identity;
}

TIssueJournal::TIdentity TIssueJournal::TIdentity::ofBytes(const QByteArray &bytes)
{
    // Because of the chaining above, this matches what of() computes for a file holding exactly
    // these bytes.
    return {true, bytes.size(), crc32(bytes.constData(), bytes.size())};
}

QString TIssueJournal::pathFor(const QString &workingFile)
{
    return workingFile + QStringLiteral(".journal");
}

QByteArray TIssueJournal::headerBytes(const THeader &header)
{
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        // The order of these fields must match the order read parses them in.
        out << kVersion << header.Code << qint64(header.Date.toJulianDay()) << quint8(header.Base.Exists)
            << qint64(header.Base.Size) << quint32(header.Base.Crc);
    }
    // The magic tag stands outside the frame and is not checksummed; read checks it with
    // startsWith.
    return QByteArray(kMagic, sizeof kMagic) + framed(body);
}

QByteArray TIssueJournal::entryBytes(const TEntry &entry)
{
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out << quint8(entry.Kind);
        switch (entry.Kind) {
        case TKind::Posted:
        case TKind::Draft:
            out << qint32(entry.Row) << quint8(entry.Inserted);
            writeRow(out, entry.Values);
            break;
        case TKind::Deleted:
            out << qint32(entry.Row);
            break;
        case TKind::Snapshot:
            out << qint32(entry.ChangeCount) << quint32(entry.Rows.size());
            for (const TNoticeRow &row : entry.Rows)
                writeRow(out, row);
            break;
        case TKind::DraftGone:
        case TKind::Saving:
        case TKind::ExportOwed:
            break;
        }
    }
    return framed(body);
}

TIssueJournal::TContent TIssueJournal::read(const QString &path)
{
    TContent content;
    QFile file(path);
    if (!file.exists())
        return content;
    // Only a file that is not there stays Missing. From here on every early return reports
    // Unreadable.
    content.Status = TContent::TStatus::Unreadable;
    if (!file.open(QIODevice::ReadOnly)) {
        content.Problem = file.errorString();
        return content;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        content.Problem = file.errorString();
        return content;
    }

    // The header: a journal without a whole one cannot say which issue it belongs to.
    qsizetype at = sizeof kMagic;
    // The file must hold the tag and at least the eight bytes of the header frame's length and
    // CRC.
    if (bytes.size() < at + 8 || !bytes.startsWith(QByteArray(kMagic, sizeof kMagic))) {
        content.Problem = QStringLiteral("it is not a journal of this program, or its beginning is damaged");
        return content;
    }
    // Checks that the frame at from is whole: its eight frame bytes, a length no larger than
    // kLargestEntry with that many body bytes present, and a matching CRC. Only then is the body
    // copied out.
    auto whole = [&bytes](qsizetype from, QByteArray &body) {
        if (bytes.size() - from < 8)
            return false;
        const quint32 length = readU32(bytes.constData() + from);
        if (length > kLargestEntry || bytes.size() - from - 8 < qsizetype(length))
            return false;
        const quint32 crc = readU32(bytes.constData() + from + 4);
        if (crc32(bytes.constData() + from + 8, length, crc32(bytes.constData() + from, 4)) != crc)
            return false;
        body = bytes.mid(from + 8, length);
        return true;
    };
    QByteArray body;
    if (!whole(at, body)) {
        content.Problem = QStringLiteral("its beginning is damaged");
        return content;
    }
    {
        QDataStream in(body);
        quint16 version = 0;
        QString code;
        qint64 day = 0;
        quint8 exists = 0;
        qint64 size = 0;
        quint32 crc = 0;
        in >> version >> code >> day >> exists >> size >> crc;
        if (in.status() != QDataStream::Ok || version != kVersion) {
            content.Problem = QStringLiteral("it was written by another version of the program");
            return content;
        }
        content.Header = {code, QDate::fromJulianDay(day), {exists != 0, size, crc}};
    }
    // The eight frame bytes and the body are skipped to reach the first entry.
    at += 8 + body.size();
    content.Status = TContent::TStatus::Read;

    while (at < bytes.size()) {
        TEntry entry;
        if (!whole(at, body) || !readEntry(body, entry)) {
            // The room kept after the last entry reads as zeros; anything else is the
            // torn end of an entry.
            for (qsizetype i = at; i < bytes.size() && !content.Torn; ++i)
                content.Torn = bytes[i] != 0;
            break;
        }
        content.Entries.append(std::move(entry));
        at += 8 + body.size();
    }
    // WholeSize is the offset openAt resumes at, so the next append overwrites anything from there
    // on.
    content.WholeSize = at;
    return content;
}

// Nothing is opened here. create or openAt opens the file, and append reopens it at FSize if it
// was closed.
TIssueJournal::TIssueJournal(const QString &path)
    : FPath(path), FFile(path)
{
}

TIssueJournal::~TIssueJournal()
{
    close();
}

void TIssueJournal::create(const THeader &header, const QList<TEntry> &entries)
{
    close();
    QByteArray bytes = headerBytes(header);
    for (const TEntry &entry : entries)
        bytes += entryBytes(entry);
    const qint64 size = bytes.size();
    // For example, a header and entries of 300 bytes are written as a file of 65536 bytes, and
    // FSize becomes 300.
    bytes.append(QByteArray(roomedSize(size) - size, '\0'));
    AtomicFile::write(FPath, bytes);
    openAt(size);
}

void TIssueJournal::makeRoom(qint64 needed)
{
    // Zeros up to the next step past what is needed, synced with the new size.
    const qint64 target = roomedSize(needed);
    // Zeros are written from the file's present end up to the next roomed size.
    const QByteArray zeros(target - FFile.size(), '\0');
    SystemError::clear();
    if (!FFile.seek(FFile.size()) || FFile.write(zeros) != zeros.size() || !FFile.flush()
        || !DiskSync::syncFile(FFile.handle(), FFile.fileName())) {
        const int error = SystemError::lastOr(ENOSPC);
        const QString text = FFile.errorString();
        // The file is cut back to the last whole entry and closed; the next append reopens it
        // through openAt.
        FFile.resize(FSize);
        FFile.close();
        throw AtomicFile::EWriteError(FPath, AtomicFile::faultOf(error), text);
    }
}

void TIssueJournal::openAt(qint64 wholeSize)
{
    close();
    SystemError::clear();
    // Unbuffered: each entry reaches the system in the write that is checked.
    if (!FFile.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw AtomicFile::EWriteError(FPath, AtomicFile::faultOf(SystemError::last()), FFile.errorString());
    // What follows the last whole entry must read as nothing: the torn end of an entry
    // is cut off, and the room after it is zeros again.
    if (FFile.size() < wholeSize || !onlyZerosAfter(wholeSize)) {
        SystemError::clear();
        // Cutting to wholeSize also drops the room. The first append afterwards finds the file too
        // short and calls makeRoom.
        if (!FFile.resize(wholeSize) || !DiskSync::syncFileData(FFile.handle(), FFile.fileName())) {
            const int error = SystemError::last();
            const QString text = FFile.errorString();
            FFile.close();
            throw AtomicFile::EWriteError(FPath, AtomicFile::faultOf(error), text);
        }
    }
    FSize = wholeSize;
    FFile.seek(FSize);
}

bool TIssueJournal::onlyZerosAfter(qint64 offset)
{
    if (!FFile.seek(offset))
        return false;
    const QByteArray rest = FFile.readAll();
    // An empty rest counts as only zeros.
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c == 0; });
}

void TIssueJournal::append(const TEntry &entry)
{
    if (!FFile.isOpen()) {
        // Closed after a failed append: the file is found again at its last whole entry.
        if (FSize <= 0)
            throw AtomicFile::EWriteError(FPath, AtomicFile::TFault::Other, QStringLiteral("the journal is not open"));
        openAt(FSize);
    }
    const QByteArray bytes = entryBytes(entry);
    // For example, with FSize at 65000, a 1000-byte entry and a 65536-byte file, makeRoom(66000)
    // grows the file to 131072 bytes.
    if (FSize + bytes.size() > FFile.size())
        makeRoom(FSize + bytes.size());
    if (!FFile.seek(FSize))
        throw AtomicFile::EWriteError(FPath, AtomicFile::TFault::DiskError, FFile.errorString());
    qint64 done = 0;
    int error = 0;
    QString text;
    // A write may take fewer bytes than offered, so the loop writes until all are done or a write
    // fails.
    while (done < bytes.size()) {
        SystemError::clear();
        const qint64 written = FFile.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            error = SystemError::lastOr(ENOSPC);
            text = FFile.errorString();
            break;
        }
        done += written;
    }
    if (done == bytes.size()) {
        SystemError::clear();
        if (DiskSync::syncFileData(FFile.handle(), FFile.fileName())) {
            // FSize moves on only once the entry is synced. An entry that fails the sync is
            // therefore overwritten or cut off.
            FSize += bytes.size();
            return;
        }
        error = SystemError::last();
        text = QStringLiteral("the journal could not be synced to the disk: %1").arg(SystemError::text(error));
    }
    // Half an entry would only be dropped when read, but the next entry must not follow
    // it: the file goes back to its last whole entry (its room too), or is closed so
    // that the next append finds the end again.
    if (!FFile.resize(FSize) || !FFile.seek(FSize) || !DiskSync::syncFileData(FFile.handle(), FFile.fileName()))
        FFile.close();
    throw AtomicFile::EWriteError(FPath, AtomicFile::faultOf(error), text);
}

void TIssueJournal::close()
{
    if (FFile.isOpen())
        FFile.close();
}

bool TIssueJournal::remove()
{
    close();
    // Returns true when the file was already absent or has been deleted.
    return !QFileInfo::exists(FPath) || QFile::remove(FPath);
}

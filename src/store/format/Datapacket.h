#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <memory>

class QIODevice;

// The packed file form of a client table ("datapacket"): field definitions and rows.
// Working files (.cds3) and the older layouts (.cds2, .cds) all use it, in its binary
// form or its XML form.

// What a cell of a field holds in memory.
enum class TFieldKind {
    Text,     // 8-bit string, QByteArray in the ANSI code page
    WideText, // QString
    Int,      // qint64
    UInt,     // quint64
    Bool,     // bool
    Float,    // double
    Date,     // QDate
    Time,     // QTime
    DateTime, // QDateTime (wall-clock time, kept as UTC so no hour is skipped or doubled)
    Bytes,    // QByteArray
    Memo,     // QByteArray, 8-bit text
    WideMemo  // QString
};

struct TPacketField
{
    QString Name;
    TFieldKind Kind = TFieldKind::Text;
    // Text: the declared width in bytes; WideText: the width in characters;
    // Int/UInt/Float: the byte size of the stored value (1, 2, 4 or 8; 0 means 4 for
    // integers and 8 for floats); unused for the other kinds.
    int Size = 0;

    friend bool operator==(const TPacketField &, const TPacketField &) = default;
};

using TPacketRow = QList<QVariant>; // one cell per field, in field order; an invalid QVariant is an empty value

struct TPacket
{
    QList<TPacketField> Fields;
    // The current rows, change log applied, in the order the table shows them.
    QList<TPacketRow> Rows;
    // Things the reader put right that are worth telling support about (a value
    // longer than its field's width, bytes after the last record). Never written.
    QStringList Warnings;
};

// The current records of a binary datapacket, each decoded the first time it is asked
// for. Opening reads the field definitions and checks every record as a full read does
// (a damaged file is refused at once, with the same message), but keeps the file's bytes
// instead of a row per record: an issue of thousands of records opens without decoding
// those nobody looks at.
class TPacketRecords
{
public:
    struct TData;
    explicit TPacketRecords(std::unique_ptr<TData> data);
    ~TPacketRecords();
    TPacketRecords(const TPacketRecords &) = delete;
    TPacketRecords &operator=(const TPacketRecords &) = delete;

    const QList<TPacketField> &Fields() const;
    qsizetype Count() const;
    // As a full read gives them.
    const QStringList &Warnings() const;
    // The cells of current record `index` (from 0), exactly as a full read gives them.
    TPacketRow Row(qsizetype index);

private:
    std::unique_ptr<TData> d;
};

namespace Datapacket {

// Reads a datapacket in binary or XML form, told apart by its content. `fileName`
// only names the file in error messages. Throws EStoreError on anything it cannot read.
TPacket read(QIODevice &device, const QString &fileName);
// Reads the file at `path`; throws EStoreError if it cannot be opened or read.
TPacket readFile(const QString &path);

// The same in two steps: the file's bytes (`path` is named in messages in its native
// form), then the packet they hold. Throw EStoreError as readFile does.
QByteArray readFileBytes(const QString &path);
TPacket fromBytes(const QByteArray &data, const QString &fileName);
// The records of a binary packet, each decoded when asked for; null when the packet
// needs a full read (the XML form, a change log, kinds of field a working file never
// holds). Throws EStoreError on a damaged packet, as fromBytes would.
std::unique_ptr<TPacketRecords> recordsOf(const QByteArray &data, const QString &fileName);

// The binary form with every change merged (no change log). Throws EStoreError when a
// value does not suit its field.
QByteArray toBytes(const TPacket &packet);
// Writes that form to a device; throws EStoreError also when the device refuses bytes.
void write(QIODevice &device, const TPacket &packet);
// Writes `path` atomically (AtomicFile::write): on any failure the earlier file stays
// whole and AtomicFile::EWriteError says why. Returns the bytes written.
QByteArray writeFile(const QString &path, const TPacket &packet);

// The index of the field called `name` (case-insensitive, as the platform matches
// field names), or -1.
int fieldIndex(const TPacket &packet, const QString &name);

// A short name of the kind and size, as cdsdump prints it: "string(100)", "int32",
// "date", "boolean", ...
QString typeName(const TPacketField &field);

} // namespace Datapacket

#pragma once

#include <functional>

#include "store/format/DatapacketInternal.h"

#include <QByteArrayView>

#include <cstring>

// The pieces of the binary reader that reading a whole packet and reading its records
// one at a time share. Not for use outside the datapacket files.
namespace DatapacketDetail {

// The base type of a field, bits 16 to 21 of its type word.
enum BaseType : quint32 {
    TypeInt = 1, TypeUInt, TypeBool, TypeFloat, TypeBcd, TypeDate, TypeTime, TypeTimestamp,
    TypeZString, TypeUnicode, TypeBytes, TypeAdt, TypeArray, TypeNested, TypeRef,
    TypeBigDecimal, TypeSqlTimestamp, TypeFmtBcd, TypeSingle
};

// Each field's entry in a record's map: 0 a value follows, 1 empty, 2 not changed
// (no value stored either), 3 unused.
inline int mapCode(const uchar *map, int field)
{
    const auto f = unsigned(field);
    return (map[f >> 2] >> ((f & 3) * 2)) & 3;
}

// A field as the binary form stores it.
struct TBinField
{
    quint32 Base = 0;
    int Size = 0;     // fixed: bytes of the value; varying: bytes of the length prefix
    bool Varying = false;
    qint64 Width = -1; // the WIDTH property, -1 when absent
};

// Sequential reader over the file's bytes. `Place` says where in the file the next
// read happens, for the message of a fault.
class TCursor
{
public:
    TCursor(const QByteArray &data, const QString &fileName) : FData(data), FFileName(fileName) {}

    // Where the next read happens: a part of the file, or a record and its field
    // (kept apart and put into words only for a message, as records are many).
    QString Place;
    qint64 Record = 0;
    const QString *Field = nullptr;

    QString where() const
    {
        if (Record == 0)
            return Place;
        return Field ? QStringLiteral("record %1, field %2").arg(Record).arg(*Field)
                     : QStringLiteral("record %1").arg(Record);
    }

    qsizetype size() const { return FData.size(); }
    const uchar *bytes() const { return reinterpret_cast<const uchar *>(FData.constData()); }
    qsizetype pos() const { return FPos; }
    qsizetype left() const { return FData.size() - FPos; }
    void seek(qsizetype pos) { FPos = pos; }

    [[noreturn]] void fault(const QString &what) const
    {
        const QString place = where();
        fail(FFileName, place.isEmpty() ? what : place + QStringLiteral(": ") + what);
    }

    void need(qint64 count, const char *what = "value") const
    {
        if (count < 0 || count > left())
            fault(QStringLiteral("%1 runs past the end of the file").arg(QLatin1String(what)));
    }

    const uchar *take(qint64 count, const char *what = "value")
    {
        need(count, what);
        const auto *p = reinterpret_cast<const uchar *>(FData.constData()) + FPos;
        FPos += count;
        return p;
    }

    quint8 u8(const char *what = "value") { return *take(1, what); }
    quint16 u16(const char *what = "value") { return qFromLittleEndian<quint16>(take(2, what)); }
    quint32 u32(const char *what = "value") { return qFromLittleEndian<quint32>(take(4, what)); }

    // An unsigned number of 1, 2, 4 or 8 bytes.
    quint64 unsignedOf(int size, const char *what = "value")
    {
        const uchar *p = take(size, what);
        switch (size) {
        case 1: return *p;
        case 2: return qFromLittleEndian<quint16>(p);
        case 4: return qFromLittleEndian<quint32>(p);
        default: return qFromLittleEndian<quint64>(p);
        }
    }

    QByteArray bytes(qint64 count, const char *what = "value")
    {
        const uchar *p = take(count, what);
        return QByteArray(reinterpret_cast<const char *>(p), count);
    }

    // The same bytes seen in place, for a value that is copied once it is cut to size.
    QByteArrayView view(qint64 count)
    {
        const uchar *p = take(count);
        return QByteArrayView(p, count);
    }

    // A varying value: a length prefix of `prefix` bytes, then that many bytes.
    QByteArray varying(int prefix)
    {
        return varyingView(prefix).toByteArray();
    }

    QByteArrayView varyingView(int prefix)
    {
        const quint64 length = unsignedOf(prefix);
        if (prefix == 4 && (length & 0x80000000u))
            fault(QStringLiteral("value refers to data outside the file"));
        if (length > quint64(left()))
            fault(QStringLiteral("value runs past the end of the file"));
        return view(qint64(length));
    }

private:
    const QByteArray &FData;
    QString FFileName;
    qsizetype FPos = 0;
};

// The texts of a file are laid one after another, each ending in a NUL as every
// QByteArray does, in a few large blocks rather than a block of memory each: a working
// file holds a few texts in each of thousands of records, and allocating and freeing a
// block per text was most of the cost of opening and closing an issue. Each text is a
// QByteArray sharing its block, which lives while any of its texts does. Changing a text
// copies it out first, as for any shared QByteArray; only the last text left of a block
// is changed in place, over bytes no other text holds any more.
class TTextBlocks
{
public:
    QByteArray text(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return QByteArray(bytes.data(), 0); // an empty text, not a null one
        const qsizetype needed = bytes.size() + 1;
        if (needed > BlockSize / 16)
            return QByteArray(bytes.data(), bytes.size()); // a long text keeps its own
        if (FBlock.isNull() || FUsed + needed > BlockSize) {
            FBlock = QByteArray(BlockSize, Qt::Uninitialized);
            FBase = FBlock.data(); // taken before the block is shared, so never copied
            FUsed = 0;
        }
        char *at = FBase + FUsed;
        std::memcpy(at, bytes.data(), size_t(bytes.size()));
        at[bytes.size()] = '\0';
        FUsed += needed;
        QTypedArrayData<char> *block = FBlock.data_ptr().d_ptr();
        block->ref(); // held by the new text
        return QByteArray(QArrayDataPointer<char>(block, at, bytes.size()));
    }

private:
    static constexpr qsizetype BlockSize = 64 * 1024;
    QByteArray FBlock;
    char *FBase = nullptr;
    qsizetype FUsed = 0;
};

// What the header, the field descriptors and the packet properties say, and where the
// records start.
struct TBinaryLayout
{
    QList<TPacketField> Fields;
    QList<TBinField> Bins;
    quint32 RecordCount = 0;
    bool HasChangeLog = false;
    QList<quint32> ChangeLog;
};

// Reads everything before the records; `in` is left at the first record.
TBinaryLayout readLayout(TCursor &in);
// Reads record `number` (from 1) at the cursor into `record`.
void readRecord(TCursor &in, const TBinaryLayout &layout, quint32 number, TRawRecord &record,
                QStringList &warnings, TTextBlocks &texts);
// After the records the header counts: whole records that follow (a count written
// before the last records, by a save cut short or another tool) are read, each handed
// to `take` with where it starts; the first that does not read whole, exactly as this
// program writes a record, ends them. Returns how many were taken, and says so in
// `warnings`. A file with a change log has its records named there: none are taken.
quint32 recoverRecordsPastCount(TCursor &in, const TBinaryLayout &layout, QStringList &warnings,
                                const std::function<void(qsizetype start, TRawRecord &record)> &take);
// After the last record: bytes left over are worth a warning, not a refusal.
void warnOfBytesLeft(const TCursor &in, QStringList &warnings);

} // namespace DatapacketDetail

#pragma once

#include "store/format/Datapacket.h"

#include <QByteArray>
#include <QtEndian>

// Shared by the binary reader, the XML reader and the change-log step. Not for use
// outside the datapacket files.
namespace DatapacketDetail {

// One stored record image: a current row, or an older version of one in a file saved
// with a change log.
struct TRawRecord
{
    quint8 Status = 0;
    TPacketRow Cells;
    // Fields marked "not changed" (no value stored). In a modified version they take
    // the value of the version it replaces; anywhere else they are empty.
    QList<int> Unchanged;
};

struct TRawPacket
{
    QList<TPacketField> Fields;
    QList<TRawRecord> Records;
    bool HasChangeLog = false;
    QList<quint32> ChangeLog; // triples: record, record it replaces, action
    QStringList Warnings;
};

// Status bits of a stored record.
constexpr quint8 StatusSuperseded = 0x01;
constexpr quint8 StatusDeleted = 0x02;
constexpr quint8 StatusUnused = 0x20;
inline bool isCurrent(quint8 status)
{
    return (status & (StatusSuperseded | StatusDeleted | StatusUnused)) == 0;
}

// Change-log actions.
constexpr quint32 ActionDelete = 2;
constexpr quint32 ActionInsert = 4;
constexpr quint32 ActionModify = 8;

// Day number 1 is 1 January of the year 1 (proleptic Gregorian); the last valid day
// is 31 December 9999.
constexpr qint64 JulianDayOfDayZero = 1721425;
constexpr qint64 LastDayNumber = 3652059;
constexpr qint64 MsecsPerDay = 86400000;

// Wide text as the binary form stores it.
inline QByteArray utf16Le(const QString &text)
{
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), out.data() + 2 * i);
    return out;
}

bool looksBinary(const QByteArray &data);
TRawPacket readBinary(const QByteArray &data, const QString &fileName);
TRawPacket readXml(const QByteArray &data, const QString &fileName);

// The current rows of `raw` in the order the table shows them.
TPacket currentRows(TRawPacket &&raw, const QString &fileName);

[[noreturn]] void fail(const QString &fileName, const QString &what);

} // namespace DatapacketDetail

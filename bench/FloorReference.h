#pragma once

#include "store/issue/NoticeTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The floor: the least work that the same bytes need, written as one tight loop each
// with no table, no observers and no general-purpose layers. A measure is judged by how
// far above its floor it stands.
namespace FloorReference {

// Reads a working file (binary form) and checks every record as opening an issue does
// (each value inside the file, each date a real day, each text within its width),
// keeping where each record starts; nothing is decoded. Throws std::runtime_error on a
// file it cannot read or a record that fails.
QList<qsizetype> checkRecords(const QString &path);

// Reads a working file (binary form) and decodes every field of every record once into
// rows (8-bit text as bytes, dates, flags, integers), as the table keeps them. The
// texts are packed into shared blocks, one allocation for many, as the program packs
// them. Throws std::runtime_error on a file it cannot read.
QList<TNoticeRow> readRows(const QString &path);

// Encodes the rows in the binary form of the working file in one loop and writes the
// file atomically.
void writeRows(const QString &path, const TNoticeLayout &layout, const QList<TNoticeRow> &rows);

// The index text of the rows, built in one loop straight from their stored bytes into
// one reserved buffer (record line, a cross-reference line per previous name, blank
// line after each), with no text of its own per field. It covers what the benchmark's
// rows hold: 8-bit texts that the index keeps byte for byte, birth dates written as
// "d/m/yyyy" or "yyyy", English month names.
QByteArray indexBytes(const QByteArray &headerLine, const QList<TNoticeRow> &rows);
// The same, written atomically.
void writeIndex(const QString &path, const QByteArray &headerLine, const QList<TNoticeRow> &rows);

// The bytes a working file of these rows holds (for sizing memory and files).
QByteArray encodeRows(const TNoticeLayout &layout, const QList<TNoticeRow> &rows);

} // namespace FloorReference

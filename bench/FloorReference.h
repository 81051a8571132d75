#pragma once

#include "store/NoticeTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The floor: the least work that the same bytes need, written as one tight loop each
// with no table, no observers and no general-purpose layers. A measure is judged by how
// far above its floor it stands.
namespace FloorReference {

// Reads a working file (binary form) and decodes every field of every record once into
// rows (8-bit text as bytes, dates, flags, integers), as the table keeps them. Throws
// std::runtime_error on a file it cannot read.
QList<TNoticeRow> readRows(const QString &path);

// Encodes the rows in the binary form of the working file in one loop and writes the
// file atomically.
void writeRows(const QString &path, const TNoticeLayout &layout, const QList<TNoticeRow> &rows);

// Builds the index text of the rows in one loop straight from their bytes (record line,
// a cross-reference line per previous name, blank line after each) and writes it
// atomically.
void writeIndex(const QString &path, const QList<TNoticeRow> &rows);

// The bytes a working file of these rows holds (for sizing memory and files).
QByteArray encodeRows(const TNoticeLayout &layout, const QList<TNoticeRow> &rows);

} // namespace FloorReference

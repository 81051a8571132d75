#pragma once

#include "store/issue/NoticeTable.h"

#include <QDate>
#include <QList>

// Rows of an issue as an indexer keys them: names of 15 to 40 characters, a place of
// death for about half, a residence for most, earlier residences, birth dates and
// places for some, maiden names for about a third of the women, now and then a second
// or third previous name. The same count and seed always give the same rows.
namespace NoticeGenerator {

// Rows in layout 3, every event date within the weeks before `issueDate`.
QList<TNoticeRow> layout3Rows(int count, const QDate &issueDate, quint32 seed = 1);
// The same rows in `layout` (fields matched by name, missing fields dropped).
QList<TNoticeRow> project(const QList<TNoticeRow> &rows, const TNoticeLayout &layout);

} // namespace NoticeGenerator

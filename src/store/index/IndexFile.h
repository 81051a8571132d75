#pragma once

#include "platform/RegionalSettings.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class TNoticeTable;

// The index text file: what the indexer passes on to the collectors of the index. A
// header line, then for each record a line of six ";"-separated columns (no quoting)
// and a cross-reference line for each previous name. Every line ends in CR LF and is
// followed by one more CR LF, so that a blank line separates records; an issue without
// records gets the line "No listings" after the header.
//
// The column builders read one row of the open issue's table, given by its index from
// 0, without making it the current row.
namespace IndexFile {

// The index form of a name: surname part, ", ", given-names part (the name split at
// its first comma, blanks around the parts dropped); empty for a blank name. Nothing
// is upper-cased.
QString ExportName(const QString &name);
QString ExportFullName(const TNoticeTable &table, int row);
QString ExportPrevName1(const TNoticeTable &table, int row);
QString ExportPrevName2(const TNoticeTable &table, int row);
QString ExportPrevName3(const TNoticeTable &table, int row);
// An obituary's year range, else the event date as "02MAR2021" followed by the kind
// of date unless it is a death; an empty event date is written as 30 December 1899.
QString ExportDate(const TNoticeTable &table, int row, const TRegionalSettings &regional);
// "(c90)", "(6m)", "(inf)"; empty for a plain age in years without a number.
QString ExportAge(const TNoticeTable &table, int row);
QString ExportNoticeType(const TNoticeTable &table, int row);
// "at ..., late of ..., formerly of ... (born 12 Jul 1935 Millbrook), to be checked".
QString ExportDescription(const TNoticeTable &table, int row, const TRegionalSettings &regional, int currentYear);
QString ExportNewNotice(const TNoticeTable &table, int row);

// "!QVv7.0 XY 2021-03-05 Sample Indexer"
QString HeaderLine(const QString &newspaperCode, const QDate &issueDate, const QString &userName);

// The whole file in the ANSI code page: the header line, then every row in table order.
// The table is only read: its current row stays and none of its events run.
QByteArray Bytes(const TNoticeTable &table, const QString &headerLine, const TRegionalSettings &regional,
                 int currentYear);

// Writes the index file of the open table to `fileName`, replacing any earlier file,
// and makes its folder when missing. A closed table, or one with a row in edit or
// insert (not part of the issue yet), writes nothing and the earlier file stays. A
// folder that cannot be made throws EStoreError, a file that cannot be written
// AtomicFile::EWriteError; either way the earlier file is as it was.
void ExportNewspaperFile(const TNoticeTable &table, const QString &fileName, const QString &headerLine,
                         const TRegionalSettings &regional, int currentYear);

} // namespace IndexFile

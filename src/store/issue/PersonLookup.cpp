/*
 * Finds the latest record of a person among the working files of a data folder.
 * WorkingFilesNewestFirst lists the folder's .cds3 files other than the open one and orders them
 * by the issue date read from each name, then by write time. LatestRecord walks that list in
 * order, scans each file's records for the name, and stops at the first file that holds a match.
 */
#include "store/issue/PersonLookup.h"

#include "platform/AnsiCodec.h"
#include "store/issue/IssuePeople.h"
#include "store/files/StoreError.h"
#include "store/issue/WorkingFileScan.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace PersonLookup {

namespace {

// The issue date a working file's name carries: two letters, then yymmdd.
QDate issueDateOf(const QString &baseName, const QDate &today)
{
    if (baseName.size() != 8)
        return {};
    bool ok = false;
    const int yymmdd = baseName.mid(2).toInt(&ok);
    if (!ok)
        return {};
    // The year is placed in the hundred years that end a year after today. For example, with today
    // in 2024, latest is 2025; "210304" gives 2000 + 21 = 2021. "990101" gives 2099, which is past
    // 2025, so it becomes 1999.
    const int latest = today.year() + 1;
    int year = latest / 100 * 100 + yymmdd / 10000;
    if (year > latest)
        year -= 100;
    // A month or day out of range gives an invalid QDate, which sorts like a name with no date.
    return QDate(year, yymmdd / 100 % 100, yymmdd % 100);
}

} // namespace

QStringList WorkingFilesNewestFirst(const QString &dataDir, const QString &openFile, const QDate &today)
{
    struct TFile
    {
        QString Path;
        QDate Issue;
        QDateTime Written;
    };
    QList<TFile> files;
    const QFileInfo open(openFile);
    for (const QFileInfo &file : QDir(dataDir).entryInfoList({QStringLiteral("*.cds3")}, QDir::Files)) {
        if (!openFile.isEmpty() && file == open)
            continue;
        files.append({file.filePath(), issueDateOf(file.completeBaseName(), today), file.lastModified()});
    }
    std::stable_sort(files.begin(), files.end(), [](const TFile &a, const TFile &b) {
        if (a.Issue != b.Issue)
            return a.Issue.isValid() && (!b.Issue.isValid() || a.Issue > b.Issue);
        return a.Written > b.Written;
    });
    QStringList paths;
    for (const TFile &file : std::as_const(files))
        paths << file.Path;
    return paths;
}

std::optional<TFound> LatestRecord(const QStringList &files, const QString &name)
{
    const QString key = TIssuePeople::Key(name);
    if (key.isEmpty())
        return std::nullopt;
    const QList<int> fields{Layout3::FullName,  Layout3::NoticeType, Layout3::AtLocn,    Layout3::LateOfLocn,
                            Layout3::FormerlyOfLocn, Layout3::BirthDate, Layout3::BirthLocn, Layout3::Age,
                            Layout3::AgeType,   Layout3::PrevName1,  Layout3::PrevName2, Layout3::PrevName3};
    for (const QString &file : files) {
        std::optional<TFound> found;
        try {
            WorkingFileScan::Records(file, fields, [&](const TNoticeRow &row) {
                // Names are compared by their keys, and each match overwrites found. The last
                // matching record in the file's order therefore wins.
                if (TIssuePeople::Key(AnsiCodec::decode(row.value(Layout3::FullName).toByteArray())) == key)
                    found = TFound{row, QFileInfo(file).completeBaseName()};
            });
        } catch (const EStoreError &) {
            // An unreadable file is skipped, and the search goes on with the next older one.
            continue;
        }
        if (found)
            return found;
    }
    return std::nullopt;
}

} // namespace PersonLookup

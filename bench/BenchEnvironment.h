#pragma once

#include "platform/SystemServices.h"
#include "store/issue/NoticeTable.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class TMainData;

// The issues of one row count, written once per run into the data folder: two working
// files of the same rows under two issue dates (so that switching always opens the other
// one), an older ".cds2" file of the same rows to convert, and an SQLite database of them.
struct TIssueFiles
{
    int RowCount = 0;
    QList<TNoticeRow> Rows;       // layout 3
    QList<TNoticeRow> OlderRows;  // the same rows in layout 2
    QDate IssueA;
    QDate IssueB;
    QDate OlderIssue;             // has only the ".cds2" file
    QString FileA;                // ".cds3" of IssueA
    QString FileB;
    QString OlderFile;            // ".cds2" of OlderIssue
    QString Database;             // SQLite file holding Rows
    QString ScratchDir;           // for the references' own writes
    qint64 FileBytes = 0;         // size of FileA
};

// Everything a benchmark run works in: a temporary folder standing for the machine's
// application-data, home and unsent folders, system services rooted in it with a fixed
// date and English settings, the data module, and the issue files of each row count.
// Nothing outside the temporary folder is touched, but for the data folders of years,
// which are only read.
//
// The environment of `years` years (1, 10, 20) has a data folder of its own holding the
// generated working files of that many years (linked, not copied) beside the issue files
// of each row count. Those carry a newspaper code of their own, so that they never take
// the place of a generated issue of the same date; 0 is the data folder of the issues
// alone.
class TBenchEnvironment
{
public:
    static TBenchEnvironment &instance(int years = 0);

    const TSystemServices &services() const { return FServices; }
    TMainData &dataModule() { return *FDataModule; }
    QString rootPath() const { return FRoot.path(); }
    QString dataDir() const;
    QString unsentDir() const;
    QString pathOf(const QDate &issueDate, const QString &extension) const;
    QString newspaperCode() const { return FYears > 0 ? QStringLiteral("ZB") : QStringLiteral("XY"); }
    int years() const { return FYears; }

    // The files of `rowCount` rows, written at the first request.
    const TIssueFiles &issue(int rowCount);
    // Writes both working files of `rowCount` rows again as they were generated: the
    // measures that save change them, and the references are checked against them.
    void restoreWorkingFiles(int rowCount);

    ~TBenchEnvironment();

private:
    explicit TBenchEnvironment(int years);

    const int FYears;
    QTemporaryDir FRoot;
    TSystemServices FServices;
    std::unique_ptr<TMainData> FDataModule;
    QList<std::shared_ptr<TIssueFiles>> FIssues;
};

struct TPacket;
// The packet a save of `rows` in `layout` writes.
TPacket workingPacket(const TNoticeLayout &layout, const QList<TNoticeRow> &rows);

// The generated data folder of `years` years of a daily (365 working files a year, code
// "XY", the last dated 31 December 2025), built at the first request and kept below the
// benchmark program for later runs.
QString yearsFolder(int years);

// Links every working file of the data folder of `years` years into `dataDir`.
void linkYears(int years, const QString &dataDir);

// Fills `services` so that every folder lies below `root`: what the benchmark's own
// child processes use too.
TSystemServices benchServices(const QString &root);

/*
 * Builds the sandbox that every benchmark works in: system services rooted in a temporary folder,
 * a data module on top of them, and the issue files of each row count written into the data
 * module's data folder. `instance` keeps one environment per count of years and creates it at the
 * first request. `issue` generates rows once per row count and writes them as two working files,
 * an older layout-2 file and an SQLite copy. `restoreWorkingFiles` later rewrites the two working
 * files from the rows kept in memory, after measures that save have changed them.
 */
#include "BenchEnvironment.h"

#include "NoticeGenerator.h"
#include "SqliteReference.h"
#include "store/format/Datapacket.h"
#include "store/MainData.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

// Any value outside the four listed types falls through the switch to Text.
TFieldKind kindOf(TNoticeFieldType type)
{
    switch (type) {
    case TNoticeFieldType::Text: return TFieldKind::Text;
    case TNoticeFieldType::Date: return TFieldKind::Date;
    case TNoticeFieldType::Boolean: return TFieldKind::Bool;
    case TNoticeFieldType::Integer: return TFieldKind::Int;
    }
    return TFieldKind::Text;
}

} // namespace

// Fields follow the layout's order, so cell f of each row belongs to layout field f; a row must
// not hold more cells than the layout has fields. Non-null Integer cells become qint64, and null
// cells of every type pass through unchanged.
TPacket workingPacket(const TNoticeLayout &layout, const QList<TNoticeRow> &rows)
{
    TPacket packet;
    for (const TNoticeField &field : layout.Fields)
        packet.Fields.append({field.Name, kindOf(field.Type), field.Size});
    for (const TNoticeRow &row : rows) {
        TPacketRow cells;
        for (int f = 0; f < row.size(); ++f)
            cells.append(layout.Fields[f].Type == TNoticeFieldType::Integer && !row[f].isNull()
                             ? QVariant(qint64(row[f].toInt())) : row[f]);
        packet.Rows.append(cells);
    }
    return packet;
}

namespace {

// Writes the rows with the program's own datapacket writer, as a save leaves them.
void writeWorkingFile(const QString &path, const TNoticeLayout &layout, const QList<TNoticeRow> &rows)
{
    Datapacket::writeFile(path, workingPacket(layout, rows));
}

// Each row count has issue dates of its own, so that all issues share one data folder.
int slotOf(int rowCount)
{
    // The slot fixes the first of three issue dates, 3 days apart per slot: 100 rows give 1–3
    // March 2021 and 10000 give 7–9 March. Any other count takes slot 4 + count % 5, so 250 gives
    // 13–15 March. Two such counts with equal remainders get the same dates. The latest possible
    // date, 27 March, still lies before the services' fixed today.
    switch (rowCount) {
    case 100: return 0;
    case 1000: return 1;
    case 10000: return 2;
    case 100000: return 3;
    default: return 4 + rowCount % 5;
    }
}

} // namespace

void linkYears(int years, const QString &dataDir)
{
    // Linked rather than copied: the generated folder stays whole for the history's own
    // measures, which count its files, and twenty years are not copied for each home.
    const QString folder = yearsFolder(years);
    QDir().mkpath(dataDir);
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.cds3")}, QDir::Files);
    for (const QFileInfo &file : files) {
        const QString link = dataDir + QLatin1Char('/') + file.fileName();
        // A link already in place is left alone, so linking the same years into the same folder
        // again does not fail. Any other failure to link throws.
        if (!QFileInfo(link).isSymLink() && !QFile::link(file.absoluteFilePath(), link))
            throw std::runtime_error("cannot link " + link.toStdString());
    }
}

// Only the appdata and home folders are created. Today is fixed at 31 March 2021 so that every
// generated issue date is in the past. ShellOpen reports success without opening anything.
TSystemServices benchServices(const QString &root)
{
    TSystemServices services;
    QDir(root).mkpath(QStringLiteral("appdata"));
    QDir(root).mkpath(QStringLiteral("home"));
    services.CommonAppDataDir = root + QStringLiteral("/appdata");
    services.UnsentParentDir = root + QStringLiteral("/home");
    services.LoginName = QStringLiteral("indexer");
    services.ExecutablePath = root + QStringLiteral("/bin/Brenlow");
    services.Regional = TRegionalSettings();
    services.Today = [] { return QDate(2021, 3, 31); };
    services.ShellOpen = [](const QString &) { return true; };
    return services;
}

TBenchEnvironment &TBenchEnvironment::instance(int years)
{
    // One environment per value of `years`, created at its first request and kept until the
    // program exits; later calls return the same object.
    static std::map<int, std::unique_ptr<TBenchEnvironment>> environments;
    std::unique_ptr<TBenchEnvironment> &environment = environments[years];
    if (!environment)
        environment.reset(new TBenchEnvironment(years));
    return *environment;
}

TBenchEnvironment::TBenchEnvironment(int years) : FYears(years)
{
    // BRENLOW_BENCH_KEEP keeps the generated folders for profiling a child by hand.
    FRoot.setAutoRemove(!qEnvironmentVariableIsSet("BRENLOW_BENCH_KEEP"));
    if (!FRoot.autoRemove())
        std::fprintf(stderr, "Benchmark folders kept in %s\n", qPrintable(FRoot.path()));
    // The services must exist before the data module that takes them. The data module must be
    // created before the user name and unsent folder are set, and before `dataDir()` is asked for
    // the folder that the years are linked into.
    FServices = benchServices(FRoot.path());
    FDataModule = std::make_unique<TMainData>(FServices, [] { return QStringLiteral("Brenlow Indexer"); });
    FDataModule->DataModuleCreate();
    FDataModule->setUserName(QStringLiteral("Sample Indexer"));
    FDataModule->setUnsentDir(FRoot.filePath(QStringLiteral("unsent")));
    if (years > 0)
        linkYears(years, dataDir());
}

TBenchEnvironment::~TBenchEnvironment() = default;

QString TBenchEnvironment::dataDir() const
{
    return FDataModule->DataDir();
}

QString TBenchEnvironment::unsentDir() const
{
    return FDataModule->UnsentDir();
}

// For example, with no years, 5 March 2021 and ".cds3" give dataDir + "/XY210305.cds3".
QString TBenchEnvironment::pathOf(const QDate &issueDate, const QString &extension) const
{
    return dataDir() + QLatin1Char('/') + newspaperCode() + issueDate.toString(QStringLiteral("yyMMdd")) + extension;
}

void TBenchEnvironment::restoreWorkingFiles(int rowCount)
{
    // Goes through `issue`, so the rows are generated and all four files written first if this row
    // count has not been requested yet.
    const TIssueFiles &files = issue(rowCount);
    writeWorkingFile(files.FileA, NoticeRecord::layout3(), files.Rows);
    writeWorkingFile(files.FileB, NoticeRecord::layout3(), files.Rows);
}

const TIssueFiles &TBenchEnvironment::issue(int rowCount)
{
    // The entries are held through shared pointers, so a reference returned here stays valid when
    // later appends grow FIssues.
    for (const auto &files : FIssues)
        if (files->RowCount == rowCount)
            return *files;

    auto files = std::make_shared<TIssueFiles>();
    files->RowCount = rowCount;
    const QDate first = QDate(2021, 3, 1).addDays(3 * slotOf(rowCount));
    files->IssueA = first;
    files->IssueB = first.addDays(1);
    files->OlderIssue = first.addDays(2);
    files->Rows = NoticeGenerator::layout3Rows(rowCount, files->IssueA);
    files->OlderRows = NoticeGenerator::project(files->Rows, NoticeRecord::layout2());
    files->FileA = pathOf(files->IssueA, QStringLiteral(".cds3"));
    files->FileB = pathOf(files->IssueB, QStringLiteral(".cds3"));
    files->OlderFile = pathOf(files->OlderIssue, QStringLiteral(".cds2"));
    files->ScratchDir = FRoot.filePath(QStringLiteral("scratch/%1").arg(rowCount));
    files->Database = files->ScratchDir + QStringLiteral("/issue.sqlite");
    // With no years, nothing else has created the data folder before these writes.
    QDir().mkpath(dataDir());
    QDir().mkpath(files->ScratchDir);
    writeWorkingFile(files->FileA, NoticeRecord::layout3(), files->Rows);
    writeWorkingFile(files->FileB, NoticeRecord::layout3(), files->Rows);
    writeWorkingFile(files->OlderFile, NoticeRecord::layout2(), files->OlderRows);
    SqliteReference::save(files->Database, NoticeRecord::layout3(), files->Rows);
    // Measured after the write, so it is the size of FileA exactly as generated.
    files->FileBytes = QFileInfo(files->FileA).size();
    FIssues.append(files);
    return *files;
}

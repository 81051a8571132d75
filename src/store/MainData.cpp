#include "store/MainData.h"

#include "store/FileMoves.h"
#include "store/FilePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kUser = QStringLiteral("User");
const QString kOptions = QStringLiteral("Options");
const QString kName = QStringLiteral("Name");
const QString kUnsentDir = QStringLiteral("UnsentDir");
const QString kDataDir = QStringLiteral("DataDir");
const QString kNewspaperCode = QStringLiteral("NewspaperCode");
const QString kIssueDate = QStringLiteral("IssueDate");
const QString kCompletion = QStringLiteral("Completion");
const QString kCopyDetails = QStringLiteral("CopyDetails");

} // namespace

TDataModule1::TDataModule1(const TSystemServices &services, TTitleSource titleSource)
    : FServices(services), FTitleSource(std::move(titleSource))
{
    if (!FTitleSource)
        FTitleSource = [] { return QCoreApplication::applicationName(); };
}

TDataModule1::~TDataModule1()
{
    DataModuleDestroy();
}

void TDataModule1::DataModuleCreate()
{
    QDir().mkpath(AppDataDir()); // a failure shows at the first settings write
    if (FTakeoverHook)
        FTakeoverHook(*this);
    FIniFile = std::make_unique<TIniFile>(IniFileName());
}

void TDataModule1::DataModuleDestroy()
{
    if (!FIniFile)
        return;
    FIniFile->UpdateFile();
    FIniFile.reset();
}

QString TDataModule1::AppDataDir() const
{
    // The title is asked for until one is had, then kept for the run.
    if (FTitle.isEmpty())
        FTitle = FTitleSource();
    return FilePaths::join(FServices.CommonAppDataDir, FTitle);
}

QString TDataModule1::IniFileName() const
{
    QString name = QFileInfo(FServices.ExecutablePath).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return FilePaths::join(AppDataDir(), name + QStringLiteral(".ini"));
}

QString TDataModule1::DefaultUnsentDir() const
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Brenlow Files");
#else
    // A drive letter means nothing here; the folder goes in the home folder instead.
    return FServices.HomeDir + QStringLiteral("/Brenlow Files");
#endif
}

QString TDataModule1::RawUserName() const
{
    return FIniFile->ReadString(kUser, kName, QString());
}

QString TDataModule1::RawUnsentDir() const
{
    return FIniFile->ReadString(kUser, kUnsentDir, QString());
}

QString TDataModule1::RawDataDir() const
{
    return FIniFile->ReadString(kUser, kDataDir, QString());
}

QString TDataModule1::UserName() const
{
    const QString name = RawUserName();
    return name.isEmpty() ? FServices.LoginName : name;
}

void TDataModule1::SetUserName(const QString &value)
{
    // An empty name never clears the stored one; the comparison is exact, so a change of
    // letter case is stored.
    if (value.isEmpty() || value == RawUserName())
        return;
    FIniFile->WriteString(kUser, kName, value);
}

QString TDataModule1::UnsentDir() const
{
    const QString dir = RawUnsentDir();
    return dir.isEmpty() ? DefaultUnsentDir() : dir;
}

FileMoves::TMoveResult TDataModule1::SetUnsentDir(const QString &value)
{
    if (value.isEmpty())
        return {};
    QDir().mkpath(value); // also when unchanged, so the folder in effect exists
    if (value == RawUnsentDir())
        return {};
    // The new folder is stored before anything moves, so that a settings file that
    // cannot be written leaves every file where the stored setting says it is.
    // Another spelling of the same folder moves nothing: the moves skip a file that
    // would land on itself.
    //
    // The new folder stays stored even when some files could not be moved. Keeping the
    // old one instead would leave the files that did move in a folder no setting names;
    // moving them back could fail in turn. So the indexer's choice holds, new index
    // files go into the new folder, and the caller tells the indexer exactly which files
    // are still in the old folder (the result names each, with its folder and why).
    const QString previous = UnsentDir();
    FIniFile->WriteString(kUser, kUnsentDir, value);
    return MoveDataDirectory(previous, value);
}

QString TDataModule1::DataDir() const
{
    const QString dir = RawDataDir();
    return dir.isEmpty() ? AppDataDir() : dir;
}

QString TDataModule1::DataDirOnDisk() const
{
    const QString dir = TIniFile(IniFileName()).ReadString(kUser, kDataDir, QString());
    return dir.isEmpty() ? AppDataDir() : dir;
}

QString TDataModule1::NewspaperCode() const
{
    return FIniFile->ReadString(kOptions, kNewspaperCode, QString());
}

void TDataModule1::SetNewspaperCode(const QString &value)
{
    FIniFile->WriteString(kOptions, kNewspaperCode, value);
}

QDate TDataModule1::IssueDate() const
{
    return FIniFile->ReadDate(kOptions, kIssueDate, FServices.Today(), FServices.Regional);
}

void TDataModule1::SetIssueDate(const QDate &value)
{
    FIniFile->WriteDate(kOptions, kIssueDate, value, FServices.Regional);
}

bool TDataModule1::Completion() const
{
    return FIniFile->ReadBool(kOptions, kCompletion, true);
}

void TDataModule1::SetCompletion(bool on)
{
    if (on != Completion())
        FIniFile->WriteBool(kOptions, kCompletion, on);
}

bool TDataModule1::CopyDetails() const
{
    return FIniFile->ReadBool(kOptions, kCopyDetails, true);
}

void TDataModule1::SetCopyDetails(bool on)
{
    if (on != CopyDetails())
        FIniFile->WriteBool(kOptions, kCopyDetails, on);
}

FileMoves::TMoveResult TDataModule1::MoveDataDirectory(const QString &fromDir, const QString &toDir)
{
    // Working files of the current layout (".cds3") stay with the data folder.
    FileMoves::TMoveResult result;
    for (const char *mask : {"*.txt", "*.zip", "*.cds", "*.cds2"})
        result += FileMoves::MoveAllFiles(fromDir, toDir, QString::fromLatin1(mask));
    return result;
}

FileMoves::TMoveResult TDataModule1::MoveAllFiles(const QString &fromDir, const QString &toDir, const QString &mask)
{
    return FileMoves::MoveAllFiles(fromDir, toDir, mask);
}

bool TDataModule1::IsDirEmpty(const QString &dir)
{
    return FileMoves::IsDirEmpty(dir);
}

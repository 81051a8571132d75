#include "store/MainData.h"

#include "store/files/FileMoves.h"
#include "store/files/FilePaths.h"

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

TMainData::TMainData(const TSystemServices &services, TTitleSource titleSource)
    : FServices(services), FTitleSource(std::move(titleSource))
{
    if (!FTitleSource)
        FTitleSource = [] { return QCoreApplication::applicationName(); };
}

TMainData::~TMainData()
{
    DataModuleDestroy();
}

void TMainData::DataModuleCreate()
{
    FilePaths::tryMakeFolder(AppDataDir()); // a failure shows at the first settings write
    if (FTakeoverHook)
        FTakeoverHook(*this);
    FIniFile = std::make_unique<TIniFile>(IniFileName());
}

void TMainData::DataModuleDestroy()
{
    if (!FIniFile)
        return;
    FIniFile->updateFile();
    FIniFile.reset();
}

QString TMainData::AppDataDir() const
{
    // The title is asked for until one is had, then kept for the run.
    if (FTitle.isEmpty())
        FTitle = FTitleSource();
    return FilePaths::join(FServices.CommonAppDataDir, FTitle);
}

QString TMainData::IniFileName() const
{
    QString name = QFileInfo(FServices.ExecutablePath).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return FilePaths::join(AppDataDir(), name + QStringLiteral(".ini"));
}

QString TMainData::DefaultUnsentDir() const
{
    return FilePaths::join(FServices.UnsentParentDir, QStringLiteral("Brenlow Files"));
}

QString TMainData::RawUserName() const
{
    return FIniFile->readString(kUser, kName, QString());
}

QString TMainData::RawUnsentDir() const
{
    return FIniFile->readString(kUser, kUnsentDir, QString());
}

QString TMainData::RawDataDir() const
{
    return FIniFile->readString(kUser, kDataDir, QString());
}

QString TMainData::UserName() const
{
    const QString name = RawUserName();
    return name.isEmpty() ? FServices.LoginName : name;
}

void TMainData::setUserName(const QString &value)
{
    // An empty name never clears the stored one; the comparison is exact, so a change of
    // letter case is stored.
    if (value.isEmpty() || value == RawUserName())
        return;
    FIniFile->writeString(kUser, kName, value);
}

QString TMainData::UnsentDir() const
{
    const QString dir = RawUnsentDir();
    return dir.isEmpty() ? DefaultUnsentDir() : dir;
}

FileMoves::TMoveResult TMainData::setUnsentDir(const QString &value)
{
    if (value.isEmpty())
        return {};
    FilePaths::tryMakeFolder(value); // also when unchanged, so the folder in effect exists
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
    FIniFile->writeString(kUser, kUnsentDir, value);
    return MoveDataDirectory(previous, value);
}

QString TMainData::DataDir() const
{
    const QString dir = RawDataDir();
    return dir.isEmpty() ? AppDataDir() : dir;
}

QString TMainData::dataDirOnDisk() const
{
    const QString dir = TIniFile(IniFileName()).readString(kUser, kDataDir, QString());
    return dir.isEmpty() ? AppDataDir() : dir;
}

QString TMainData::NewspaperCode() const
{
    return FIniFile->readString(kOptions, kNewspaperCode, QString());
}

void TMainData::setNewspaperCode(const QString &value)
{
    FIniFile->writeString(kOptions, kNewspaperCode, value);
}

QDate TMainData::IssueDate() const
{
    return FIniFile->readDate(kOptions, kIssueDate, FServices.Today(), FServices.Regional);
}

void TMainData::setIssueDate(const QDate &value)
{
    FIniFile->writeDate(kOptions, kIssueDate, value, FServices.Regional);
}

bool TMainData::Completion() const
{
    return FIniFile->readBool(kOptions, kCompletion, true);
}

void TMainData::setCompletion(bool on)
{
    if (on != Completion())
        FIniFile->writeBool(kOptions, kCompletion, on);
}

bool TMainData::CopyDetails() const
{
    return FIniFile->readBool(kOptions, kCopyDetails, true);
}

void TMainData::setCopyDetails(bool on)
{
    if (on != CopyDetails())
        FIniFile->writeBool(kOptions, kCopyDetails, on);
}

FileMoves::TMoveResult TMainData::MoveDataDirectory(const QString &fromDir, const QString &toDir)
{
    // Working files of the current layout (".cds3") stay with the data folder.
    FileMoves::TMoveResult result;
    for (const char *mask : {"*.txt", "*.zip", "*.cds", "*.cds2"})
        result += FileMoves::MoveAllFiles(fromDir, toDir, QString::fromLatin1(mask));
    return result;
}

FileMoves::TMoveResult TMainData::MoveAllFiles(const QString &fromDir, const QString &toDir, const QString &mask)
{
    return FileMoves::MoveAllFiles(fromDir, toDir, mask);
}

bool TMainData::IsDirEmpty(const QString &dir)
{
    return FileMoves::IsDirEmpty(dir);
}

#include "upgrade/Upgrade.h"

#include "store/files/FileMoves.h"
#include "store/files/FilePaths.h"
#include "store/MainData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString kOldFolderName = QStringLiteral("KVX Vesperlog");
const QString kOldSettingsName = QStringLiteral("Vesperlog.ini");
const QString kOldUnsentName = QStringLiteral("Unsent");
const QString kUninstallerName = QStringLiteral("unins000.exe");
const QStringList kShortcutNames{QStringLiteral("KVX.url"), QStringLiteral("Brenlow.url")};

} // namespace

QString OldVersionDir(const TSystemServices &services)
{
    return FilePaths::join(services.CommonAppDataDir, kOldFolderName);
}

bool UpgradeFromOldVersion(TMainData &data)
{
    const QString oldDir = OldVersionDir(data.Services());
    if (oldDir == data.AppDataDir() || !QFileInfo(oldDir).isDir())
        return false;

    const QString oldSettings = FilePaths::join(oldDir, kOldSettingsName);
    if (QFileInfo(oldSettings).isFile())
        FileMoves::moveOneFile(oldSettings, data.IniFileName());

    // Index files go to the default unsent folder, whatever folder the settings name.
    // The move makes that folder, with its parents, before the first file goes in, so
    // no earlier index file can be lost for want of it.
    TMainData::MoveAllFiles(FilePaths::join(oldDir, kOldUnsentName), data.DefaultUnsentDir(), QStringLiteral("*.*"));
    // What is left is data: it goes to the application folder, the default data folder.
    TMainData::MoveAllFiles(oldDir, data.AppDataDir(), QStringLiteral("*.*"));
    // The moves remove a folder only when they moved something out of it. An earlier
    // folder that held just its settings file and its unsent folder is empty by now
    // without having had a file to move; left in place it would repeat the takeover,
    // and start the uninstaller, at every start for good.
    if (TMainData::IsDirEmpty(oldDir))
        QDir().rmdir(oldDir);

    // Without a program-files folder (systems without a registry) there is no earlier
    // uninstaller to look for.
    const QString programFiles = data.Services().ProgramFilesDir;
    if (!programFiles.isEmpty())
        UninstallIfExists(data.Services(), FilePaths::join(FilePaths::join(programFiles, kOldFolderName), kUninstallerName));
    return true;
}

bool UninstallIfExists(const TSystemServices &services, const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // The uninstaller runs beside this program; whether it started is of no consequence.
    if (services.ShellOpen)
        services.ShellOpen(path);
    const QString folder = QFileInfo(path).path();
    for (const QString &shortcut : kShortcutNames)
        QFile::remove(QDir(folder).filePath(shortcut));
    QDir().rmdir(folder); // only when nothing is left in it
    return true;
}

void installUpgrade(TMainData &data)
{
    data.setTakeoverHook([](TMainData &module) { UpgradeFromOldVersion(module); });
}

#include "store/FileMoves.h"
#include "store/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path toPath(const QString &path)
{
#ifdef Q_OS_WIN
    return fs::path(path.toStdWString());
#else
    return fs::path(QFile::encodeName(path).toStdString());
#endif
}

// The system's own words for a failure ("No space left on device").
QString reasonOf(const std::error_code &error)
{
    return QString::fromLocal8Bit(error.message().c_str());
}

// Copies `source` over `target` without ever leaving a half-copied target: the copy is
// made beside the target and then renamed into its place. Empty when it worked, else why
// it did not.
QString copyInPlaceOf(const QString &source, const QString &target)
{
    QTemporaryFile temp(QFileInfo(target).absolutePath() + QStringLiteral("/.brenlow-move-XXXXXX"));
    if (!temp.open())
        return temp.errorString();
    temp.close();
    std::error_code error;
    fs::copy_file(toPath(source), toPath(temp.fileName()), fs::copy_options::overwrite_existing, error);
    if (error)
        return reasonOf(error);
    fs::rename(toPath(temp.fileName()), toPath(target), error);
    if (error)
        return reasonOf(error);
    temp.setAutoRemove(false); // it is the target now
    return {};
}

} // namespace

namespace FileMoves {

bool sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    std::error_code error;
    const bool same = fs::equivalent(toPath(a), toPath(b), error);
    return !error && same;
}

bool moveOneFile(const QString &source, const QString &target, QString *whyNot)
{
    const auto fail = [whyNot](const QString &reason) {
        if (whyNot)
            *whyNot = reason;
        return false;
    };
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        return fail(QStringLiteral("the file is no longer there"));
    if (target.isEmpty())
        return fail(QStringLiteral("no folder was named to move it to"));
    const QString destination =
        QFileInfo(target).isDir() ? QDir(target).filePath(sourceInfo.fileName()) : target;
    // Renaming a file onto itself and then deleting "the source" would lose it.
    if (sameFile(source, destination))
        return fail(QStringLiteral("it is already there"));
    if (QFileInfo(destination).isDir()) // never replace a folder
        return fail(QStringLiteral("a folder of the same name is in the way"));

    std::error_code error;
    fs::rename(toPath(source), toPath(destination), error);
    if (!error)
        return true;
    // Another volume: copy, then delete the source only once the copy is in place.
    const QString copyFailure = copyInPlaceOf(source, destination);
    if (!copyFailure.isEmpty())
        return fail(copyFailure);
    QFile::remove(source);
    return true;
}

TMoveResult MoveAllFiles(const QString &fromDir, const QString &toDir, const QString &mask)
{
    if (fromDir.isEmpty() || toDir.isEmpty())
        return {}; // an empty path would mean the current folder
    const QDir from(fromDir);
    // "*.*" is every file to Windows, also one without an extension.
    const QString pattern = mask == QLatin1String("*.*") ? QStringLiteral("*") : mask;
    // Without QDir::Hidden and QDir::System, hidden files (and sockets, pipes and broken
    // links) are left out, as are folders.
#ifdef Q_OS_WIN
    // Qt counts shortcut (.lnk) files as system entries on Windows and ignores the system
    // attribute; list them all and leave out what carries the attribute.
    QFileInfoList files;
    for (const QFileInfo &file :
         from.entryInfoList({pattern}, QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t *>(
            QDir::toNativeSeparators(file.filePath()).utf16()));
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_SYSTEM))
            files << file;
    }
#else
    const QFileInfoList files = from.entryInfoList({pattern}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
#endif
    TMoveResult result;
    if (files.isEmpty())
        return result;
    if (!FilePaths::tryMakeFolder(toDir) || !QFileInfo(toDir).isDir()) {
        // Nowhere to put them: everything stays.
        const QString reason = QFileInfo(toDir).exists() ? QStringLiteral("a file is in the place of the new folder")
                                                         : QStringLiteral("the new folder could not be made");
        for (const QFileInfo &file : files)
            result.Unmoved.append({file.filePath(), reason});
        return result;
    }
    const QDir to(toDir);
    for (const QFileInfo &file : files) {
        const QString target = to.filePath(file.fileName());
        if (sameFile(file.filePath(), target))
            continue; // the two folders are one: the file is where it is to be
        QString whyNot;
        if (!moveOneFile(file.filePath(), target, &whyNot))
            result.Unmoved.append({file.filePath(), whyNot});
    }
    if (IsDirEmpty(fromDir))
        QDir().rmdir(fromDir);
    return result;
}

bool IsDirEmpty(const QString &dir)
{
    if (dir.isEmpty())
        return true;
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace FileMoves

#include "store/files/FileMoves.h"
#include "store/files/FilePaths.h"

#include "platform/DiskSync.h"
#include "platform/SystemError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <cerrno>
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

// Gives `from` the name `to`, replacing a file there; false, with the system's words in
// `whyNot`, when the system refuses (another volume, among other reasons). On Windows the
// rename is written through: it has reached the disk when the call returns, which is what
// a folder sync does elsewhere.
bool renameOver(const QString &from, const QString &to, QString *whyNot)
{
    std::error_code error;
#ifdef Q_OS_WIN
    const QString fromNative = QDir::toNativeSeparators(from);
    const QString toNative = QDir::toNativeSeparators(to);
    if (MoveFileExW(reinterpret_cast<const wchar_t *>(fromNative.utf16()),
                    reinterpret_cast<const wchar_t *>(toNative.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    error = std::error_code(int(GetLastError()), std::system_category());
#else
    fs::rename(toPath(from), toPath(to), error);
    if (!error)
        return true;
#endif
    *whyNot = reasonOf(error);
    return false;
}

// Copies `source` over `destination` so that the destination is never half a file and
// never a file that is not on the disk: the copy is made beside the destination, every
// byte checked as it is written, synced, read back and compared with what was read from
// the source, and only then renamed into place, after which the folder that now holds it
// is synced. A stick that fills up or fails part way leaves no copy behind and the
// destination as it was. Empty when it worked, else why it did not, in plain words.
QString copyInPlaceOf(const QString &source, const QString &destination)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return from.errorString();
    // The temporary file gives the copy a name of its own and removes it again, unless
    // it becomes the destination. The copy is written unbuffered, so that the write that
    // meets a full disk is the one that says so, in the system's words.
    QTemporaryFile temp(QFileInfo(destination).absolutePath() + QStringLiteral("/.brenlow-move-XXXXXX"));
    if (!temp.open())
        return temp.errorString();
    temp.close();
    QFile copy(temp.fileName());
    if (!copy.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return copy.errorString();

    constexpr qint64 ChunkSize = 64 * 1024;
    QCryptographicHash sourceHash(QCryptographicHash::Sha256);
    qint64 copied = 0;
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(ChunkSize);
        if (chunk.isEmpty()) {
            if (from.error() != QFileDevice::NoError)
                return from.errorString();
            break;
        }
        sourceHash.addData(chunk);
        // A short write is followed by another, which tells why the disk took no more.
        for (qint64 done = 0; done < chunk.size();) {
            SystemError::clear();
            const qint64 written = copy.write(chunk.constData() + done, chunk.size() - done);
            if (written <= 0) {
                const int error = SystemError::lastOr(ENOSPC);
                return copy.error() != QFileDevice::NoError ? copy.errorString() : SystemError::text(error);
            }
            done += written;
        }
        copied += chunk.size();
    }
    if (copied != QFileInfo(source).size() || copy.size() != copied)
        return QStringLiteral("the copy is not as long as the file");
    if (!DiskSync::syncFile(copy.handle(), copy.fileName())) {
        const int error = SystemError::last();
        return QStringLiteral("the copy could not be synced to the disk (%1)").arg(SystemError::text(error));
    }

    // What the disk holds now is what was read from the source, or the copy goes.
    QCryptographicHash copyHash(QCryptographicHash::Sha256);
    if (!copy.seek(0) || copy.size() != copied)
        return QStringLiteral("the copy is not as long as the file");
    while (!copy.atEnd()) {
        const QByteArray chunk = copy.read(ChunkSize);
        if (chunk.isEmpty())
            break;
        copyHash.addData(chunk);
    }
    if (copy.error() != QFileDevice::NoError)
        return copy.errorString();
    if (copyHash.result() != sourceHash.result())
        return QStringLiteral("the copy differs from the file");
    copy.close();

    QString whyNot;
    if (!renameOver(copy.fileName(), destination, &whyNot))
        return whyNot; // the copy is removed with `temp`
    temp.setAutoRemove(false); // it is the destination now
    // Until its folder is on the disk the new name may not be: the source must stay, and
    // a copy that may vanish with the next power cut is taken away again.
    if (!DiskSync::syncParentFolder(destination)) {
        const int error = SystemError::last();
        const QString reason =
            QStringLiteral("the new folder could not be synced to the disk (%1)").arg(SystemError::text(error));
        QFile::remove(destination);
        return reason;
    }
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

    QString renameFailure;
    if (renameOver(source, destination, &renameFailure)) {
        // The file system renames in one step, so after a power cut the file is whole
        // under one of its two names whatever reached the disk; the syncs make the new
        // name the one that did, and a sync that fails changes nothing for the file.
        DiskSync::syncParentFolder(destination);
        if (QFileInfo(source).absolutePath() != QFileInfo(destination).absolutePath())
            DiskSync::syncParentFolder(source);
        return true;
    }
    // Another volume: the source is deleted only once the copy is whole on the disk
    // under its new name, so that the file is always whole in at least one place.
    const QString copyFailure = copyInPlaceOf(source, destination);
    if (!copyFailure.isEmpty())
        return fail(copyFailure);
    if (!QFile::remove(source))
        return fail(QStringLiteral("it was copied to the new folder but could not be removed from the old one"));
    // A failure here leaves at worst the file in both folders after a power cut.
    DiskSync::syncParentFolder(source);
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

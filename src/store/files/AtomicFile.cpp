#include "store/files/AtomicFile.h"

#include "platform/DiskSync.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace AtomicFile {

namespace {

[[noreturn]] void fail(const QString &path, int systemError, const QString &systemText, qint64 needed = 0)
{
    TFault fault = faultOf(systemError);
    // Where the system gave no number (a rename refused, say), a folder without room
    // for the bytes still tells what happened.
    if (fault == TFault::Other && needed > 0) {
        const QStorageInfo storage(QFileInfo(path).absolutePath());
        if (storage.isValid() && storage.bytesAvailable() < needed)
            fault = TFault::DiskFull;
    }
    throw EWriteError(path, fault, systemText);
}

std::optional<TInjectedFault> &injected()
{
    static std::optional<TInjectedFault> current;
    return current;
}

// The fault a test put at `step` of a write to `path`, if any.
const TInjectedFault *faultAt(TStep step, const QString &path)
{
    const std::optional<TInjectedFault> &fault = injected();
    if (!fault || fault->Step != step)
        return nullptr;
    if (!fault->Folder.isEmpty()) {
        const QString folder = QDir::cleanPath(QFileInfo(fault->Folder).absoluteFilePath());
        const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        if (!file.startsWith(folder + QLatin1Char('/')))
            return nullptr;
    }
    return &*fault;
}

// Writes up to `length` bytes of the temporary file, as the system would; a test's
// fault may refuse them or lose them.
qint64 writeSome(QFile &file, const QString &path, const char *data, qint64 length, qint64 done)
{
    if (const TInjectedFault *fault = faultAt(TStep::Write, path)) {
        if (done >= fault->After) {
            errno = fault->SystemError;
            return -1;
        }
        length = qMin(length, fault->After - done);
    } else if (const TInjectedFault *lost = faultAt(TStep::Short, path)) {
        if (done >= lost->After)
            return length; // answered as written, never reaching the file
        length = qMin(length, lost->After - done);
    }
    return file.write(data, length);
}

// Puts `temporary` in place of `target`. Windows refuses to replace a file that another
// program holds open, and a virus scanner, the search indexer or this program's own
// read-ahead may hold it for a moment: the replace is tried again for about a second
// before the refusal stands.
void renameOver(const QString &temporary, const QString &target, std::error_code &renamed)
{
    const std::filesystem::path from(temporary.toStdU16String()), to(target.toStdU16String());
    std::filesystem::rename(from, to, renamed);
#ifdef Q_OS_WIN
    for (int attempt = 0; renamed && attempt < 20; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        renamed.clear();
        std::filesystem::rename(from, to, renamed);
    }
#endif
}

} // namespace

TScopedFault::TScopedFault(TInjectedFault fault) : FEarlier(injected())
{
    injected() = std::move(fault);
}

TScopedFault::~TScopedFault()
{
    injected() = FEarlier;
}

namespace {

QString reasonOf(TFault fault, const QString &systemText)
{
    switch (fault) {
    case TFault::DiskFull: return QStringLiteral("the disk is full");
    case TFault::NoPermission: return QStringLiteral("the folder cannot be written to (no permission)");
    case TFault::ReadOnlyDisk: return QStringLiteral("the disk can only be read, not written");
    case TFault::FolderInTheWay: return QStringLiteral("a folder of the same name is in the way");
    case TFault::NoFolder: return QStringLiteral("its folder does not exist");
    case TFault::DiskError: return QStringLiteral("the disk reported an error");
    case TFault::Other: break;
    }
    return QStringLiteral("the system refused it (%1)").arg(systemText);
}

QString remedyOf(TFault fault)
{
    switch (fault) {
    case TFault::DiskFull: return QStringLiteral("free some space");
    case TFault::NoPermission:
    case TFault::ReadOnlyDisk: return QStringLiteral("make the folder writable");
    case TFault::FolderInTheWay: return QStringLiteral("move the folder out of the way");
    case TFault::NoFolder: return QStringLiteral("check that the folder is there");
    case TFault::DiskError:
    case TFault::Other: break;
    }
    return QStringLiteral("check the disk");
}

// What the indexer is told of a file that could not be written: the file, why, and
// what to do, as a sentence of its own ("Free some space.").
TFileFault toldFault(const QString &path, TFault fault, const QString &systemText)
{
    TFileFault told = writeFault(path, reasonOf(fault, systemText));
    told.ToDo = remedyOf(fault);
    told.ToDo[0] = told.ToDo[0].toUpper();
    return told;
}

} // namespace

EWriteError::EWriteError(const QString &path, TFault fault, const QString &systemText)
    : EStoreError(wordFileFault(writeFault(path, systemText), TFaultShape::Paragraph),
                  toldFault(path, fault, systemText), TFaultShape::Dash),
      FPath(path), FFault(fault), FSystemText(systemText)
{
}

EWriteError::EWriteError(const EWriteError &cause, const TFileFault &told, TFaultShape shape)
    : EWriteError(cause, wordFileFault(told, shape), told, shape)
{
}

EWriteError::EWriteError(const EWriteError &cause, const QString &message, const TFileFault &told,
                         TFaultShape shape)
    : EStoreError(message, told, shape), FPath(cause.FPath), FFault(cause.FFault), FSystemText(cause.FSystemText)
{
}

EWriteError EWriteError::withoutSystemText() const
{
    return EWriteError(*this, wordFileFault(writeFault(FPath), TFaultShape::Paragraph), *fileFault(), faultShape());
}

QString EWriteError::reason() const
{
    return reasonOf(FFault, FSystemText);
}

QString EWriteError::remedy() const
{
    return remedyOf(FFault);
}

TFault faultOf(int systemError)
{
    switch (systemError) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return TFault::DiskFull;
    case EACCES:
    case EPERM:
        return TFault::NoPermission;
#ifdef EROFS
    case EROFS:
        return TFault::ReadOnlyDisk;
#endif
    case EISDIR:
        return TFault::FolderInTheWay;
    case ENOENT:
    case ENOTDIR:
        return TFault::NoFolder;
    case EIO:
        return TFault::DiskError;
    default:
        return TFault::Other;
    }
}

void write(const QString &path, const QByteArray &bytes)
{
    const QFileInfo given(path);
    if (given.isDir())
        throw EWriteError(path, TFault::FolderInTheWay, QStringLiteral("a folder of that name is in the way"));
    // Through a link the file it names is replaced, and the link stays a link.
    const QString target = given.isSymLink() ? given.symLinkTarget() : path;

    // The new content goes beside the file it replaces, on the same disk, so that the
    // rename that puts it in place moves no bytes. One left by a write cut short (the
    // program killed, the power gone) is only ever a part-written copy: it goes.
    const QString temporary = target + QStringLiteral(".saving");
    QFile::remove(temporary);
    QFile file(temporary);
    if (const TInjectedFault *refused = faultAt(TStep::Open, path))
        fail(path, refused->SystemError, SystemError::text(refused->SystemError));
    SystemError::clear();
    // Unbuffered, so that every write reaches the system at once and a full disk is
    // reported by the write that meets it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        fail(path, SystemError::last(), file.errorString());
    // Whatever fails from here leaves the earlier file as it was and no copy beside it.
    auto abandon = [&file] {
        file.close();
        file.remove();
    };
    // The file replaced was readable by whom it was readable by.
    if (QFileInfo::exists(target))
        file.setPermissions(QFile::permissions(target));

    qint64 done = 0;
    while (done < bytes.size()) {
        SystemError::clear();
        const qint64 written = writeSome(file, path, bytes.constData() + done, bytes.size() - done, done);
        if (written <= 0) {
            const int error = SystemError::last();
            // QFile has words of its own only for a failure it saw itself.
            const QString text = file.error() != QFileDevice::NoError ? file.errorString() : SystemError::text(error);
            abandon();
            fail(path, error ? error : ENOSPC, text, bytes.size());
        }
        done += written;
    }
    // Nothing may be left in a buffer, and the file on the disk must be as long as what
    // was meant for it, before it may replace the earlier one.
    SystemError::clear();
    if (!file.flush() || file.size() != bytes.size()) {
        const int error = SystemError::last();
        const QString text = file.error() != QFileDevice::NoError ? file.errorString()
                                                                  : QStringLiteral("the file was not written whole");
        abandon();
        fail(path, error, text, bytes.size());
    }
    // The first of the two syncs a durable replace needs: the new file's bytes (and its
    // size, which reading them back needs) are on the disk before its name can stand for
    // the file. Its times and other details need no sync of their own.
    SystemError::clear();
    if (!DiskSync::syncFileData(file.handle(), path)) {
        const int error = SystemError::last();
        abandon();
        fail(path, error, QStringLiteral("the file could not be synced to the disk: %1").arg(SystemError::text(error)),
             bytes.size());
    }
    file.close();
    // The rename replaces the earlier file in one step: whoever reads the name finds the
    // old file or the new one, never a part of either.
    std::error_code renamed;
    if (const TInjectedFault *refused = faultAt(TStep::Rename, path))
        renamed = std::error_code(refused->SystemError, std::generic_category());
    else
        renameOver(temporary, target, renamed);
    if (renamed) {
        // As an errno number: on Windows the system's own error is given, in numbers of
        // its own.
        const std::error_condition condition = renamed.default_error_condition();
        const int error = condition.category() == std::generic_category() ? condition.value() : 0;
        abandon();
        fail(path, error, QString::fromLocal8Bit(renamed.message()), bytes.size());
    }
    // The second sync: the folder, so that the new name survives a loss of power. Where
    // this fails the file is in place all the same, so nothing is reported.
    DiskSync::syncParentFolder(target);
    // The file now in place is the one written.
    if (QFileInfo(path).size() != bytes.size())
        fail(path, 0, QStringLiteral("the file on the disk is not as long as the one written"), bytes.size());
}

} // namespace AtomicFile

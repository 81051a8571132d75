/*
 * Mounts a small tmpfs over a temporary folder, so that writes there meet the system's own
 * out-of-space error. fill() grows a ballast file until only `left` bytes remain, and freeSpace()
 * deletes that file to give the space back.
 */
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

TFullDisk::TFullDisk(qint64 size)
{
#ifdef Q_OS_LINUX
    // Without root or a temporary folder nothing is mounted, and `FMounted` stays false.
    if (!FRoot.isValid() || ::geteuid() != 0)
        return;
    const QByteArray options = "size=" + QByteArray::number(size);
    // The `size=` option caps the tmpfs at `size` bytes, 512 KiB by default.
    FMounted = ::mount("tmpfs", QFile::encodeName(FRoot.path()).constData(), "tmpfs", 0, options.constData()) == 0;
#else
    Q_UNUSED(size);
#endif
}

TFullDisk::~TFullDisk()
{
#ifdef Q_OS_LINUX
    if (FMounted)
        ::umount2(QFile::encodeName(FRoot.path()).constData(), MNT_DETACH);
#endif
}

QString TFullDisk::path() const
{
    return FMounted ? FRoot.path() : QString();
}

QString TFullDisk::filePath(const QString &relative) const
{
    return QDir(path()).filePath(relative);
}

qint64 TFullDisk::bytesAvailable() const
{
    return QStorageInfo(path()).bytesAvailable();
}

void TFullDisk::fill(qint64 left)
{
    QFile ballast(filePath(QStringLiteral(".ballast")));
    if (!ballast.open(QIODevice::Append | QIODevice::Unbuffered))
        return;
    // Whole blocks first, then single bytes, until the disk refuses or `left` remains.
    const QByteArray block(4096, 'x');
    // With `left` at 0 and 10000 bytes free, this writes two 4096-byte blocks, and the byte loop
    // below takes the rest.
    while (bytesAvailable() - left >= block.size() && ballast.write(block) == block.size()) {
    }
    const QByteArray one(1, 'x');
    while (bytesAvailable() > left && ballast.write(one) == 1) {
    }
}

void TFullDisk::freeSpace()
{
    QFile::remove(filePath(QStringLiteral(".ballast")));
}

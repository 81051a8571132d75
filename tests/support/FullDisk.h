#pragma once

#include <QString>
#include <QTemporaryDir>

// A small disk that can be filled up: a tmpfs mounted in a temporary folder, so that a
// test meets a real "No space left on device" from the system, not an imitation of one.
// Mounting needs root (CI and the developers' machines run tests as root) and Linux;
// elsewhere isValid() is false and the test skips.
class TFullDisk
{
public:
    explicit TFullDisk(qint64 size = 512 * 1024);
    ~TFullDisk();
    TFullDisk(const TFullDisk &) = delete;
    TFullDisk &operator=(const TFullDisk &) = delete;

    bool isValid() const { return FMounted; }
    // The mounted folder, empty while it is not mounted.
    QString path() const;
    QString filePath(const QString &relative) const;
    // Takes every free byte but `left` with a ballast file.
    void fill(qint64 left = 0);
    // Removes the ballast: the space is back.
    void freeSpace();
    qint64 bytesAvailable() const;

private:
    QTemporaryDir FRoot;
    bool FMounted = false;
};

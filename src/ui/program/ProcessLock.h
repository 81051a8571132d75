#pragma once

#include <QString>

#include <memory>

class QLockFile;

// An exclusive claim on a lock file that lasts as long as this process holds it.
//
// Where the system locks an open file for its holder (flock), the claim is that lock: it
// goes with the process however the process ends, so no claim is ever left behind by a
// copy that died, and taking it writes nothing to the disk. Elsewhere the claim is a
// QLockFile, whose stale-lock check takes over a claim left by a dead process.
class TProcessLock
{
public:
    enum class TResult { Taken, Held, Failed };

    explicit TProcessLock(QString path);
    ~TProcessLock();

    TProcessLock(const TProcessLock &) = delete;
    TProcessLock &operator=(const TProcessLock &) = delete;

    // Taken: the claim is this process's now. Held: another holder has it. Failed: the
    // lock file cannot be made or locked at all.
    TResult tryTake();
    void release();

private:
    QString FPath;
#ifdef Q_OS_UNIX
    int FHandle = -1;
#else
    std::unique_ptr<QLockFile> FLock;
#endif
};

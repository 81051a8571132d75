#pragma once

#include <QString>

// An exclusive claim on a lock file that lasts as long as this process holds it.
//
// The claim is a lock the system keeps on the open file for its holder (flock on Unix,
// the file opened unshared on Windows): it goes with the process however the process
// ends, so no claim is ever left behind by a copy that died, whatever that copy left in
// the file, and taking it writes nothing to the disk.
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
    void *FHandle = nullptr; // the open file's HANDLE
#endif
};

#pragma once

#include <QString>

#include <functional>

// Making what was written reach the disk: an open file's bytes, or a folder's entries
// after a file was made, renamed or removed in it. Every sync of the program goes
// through here, so that a test can watch them in order and make any of them fail.
namespace DiskSync {

enum class TWhat {
    FileAll,  // an open file's bytes and its size and times (fsync, FlushFileBuffers)
    FileData, // an open file's bytes, its size only where it changed (fdatasync)
    Folder,   // a folder's entries: names made, renamed or removed in it
};

// Syncs an open file; `path` names it for a watcher and is not opened. False with
// errno set when the system refuses.
bool syncFile(int handle, const QString &path);
bool syncFileData(int handle, const QString &path);
// Syncs the folder `folder`. Where the system has no such thing (Windows: a folder
// cannot be opened for a flush, and its entries are written through) it only checks
// that the folder is there. False with errno set when the system refuses or the folder
// is missing.
bool syncFolder(const QString &folder);
// Syncs the folder that holds `path`.
bool syncParentFolder(const QString &path);

// For tests: sees every sync before it is made, with its kind and its path. Answering
// false makes that sync fail as the disk would (errno EIO) without making it.
using TWatcher = std::function<bool(TWhat what, const QString &path)>;

// Installs a watcher while it lives, and puts back the one before when it goes. Tests
// only, from the thread that syncs; the program itself never installs one.
class TScopedWatcher
{
public:
    explicit TScopedWatcher(TWatcher watcher);
    ~TScopedWatcher();
    TScopedWatcher(const TScopedWatcher &) = delete;
    TScopedWatcher &operator=(const TScopedWatcher &) = delete;

private:
    TWatcher FEarlier;
};

} // namespace DiskSync

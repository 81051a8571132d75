#pragma once

#include "store/files/StoreError.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Writing a file of the indexer's whole or not at all.
//
// The new content goes to a temporary file beside the target ("XY210305.cds3.saving");
// the target is replaced by a rename only once every byte has been written, the size on
// disk checked and the file's data synced to the disk; the folder is synced after the
// rename. Those two syncs are all a durable replace needs, and each goes through
// DiskSync. A failure on the way (a full disk, a folder that cannot be written) leaves
// the earlier file exactly as it was, removes the temporary file and throws EWriteError.
//
// The file is written unbuffered, so that the write that meets a full disk says so: a
// buffered write whose bytes all sat in the buffer would learn of it only at a final
// flush. QSaveFile is not used: its commit() makes a sync of its own, unchecked and out
// of the watcher's sight, on top of the one made here.
namespace AtomicFile {

// What went wrong, in the words the indexer reads.
enum class TFault { DiskFull, NoPermission, ReadOnlyDisk, FolderInTheWay, NoFolder, DiskError, Other };

// A write that failed. Its message keeps the system's own words ("Unable to write to
// <path>: No space left on device"); the indexer is told its fault, why and what to do:
// "Unable to write to <path> — the disk is full. Free some space."
class EWriteError : public EStoreError
{
public:
    EWriteError(const QString &path, TFault fault, const QString &systemText);
    // The same failure told as another fault (a folder that could not be made).
    EWriteError(const EWriteError &cause, const TFileFault &told, TFaultShape shape);

    // The same failure, its message naming the file alone ("Unable to write to
    // <path>"), as the settings file's does.
    EWriteError withoutSystemText() const;

    const QString &path() const { return FPath; }
    TFault fault() const { return FFault; }
    // "the disk is full", "the folder cannot be written to", ...
    QString reason() const;
    // What the indexer can do about it before trying again: "free some space", ...
    QString remedy() const;

private:
    EWriteError(const EWriteError &cause, const QString &message, const TFileFault &told, TFaultShape shape);

    QString FPath;
    TFault FFault;
    QString FSystemText;
};

// Replaces (or creates) `path` with exactly `bytes`; throws EWriteError on any failure,
// the earlier file untouched.
void write(const QString &path, const QByteArray &bytes);

// The fault that a system error number stands for.
TFault faultOf(int systemError);

// For tests: a fault the system gives at one step of a write, made without root and
// without filling a disk, so that every way a write can fail is seen to leave the
// earlier file whole and to reach the indexer in words. Tests only, from the thread that
// writes; the program itself never installs one.
enum class TStep {
    Open,   // the temporary file cannot be made
    Write,  // a write of its bytes fails once `After` bytes have gone through
    Short,  // the writes answer that every byte went, but only `After` bytes reach the file
    Rename, // the finished file cannot take the earlier one's place
};
struct TInjectedFault
{
    TStep Step = TStep::Write;
    int SystemError = 0; // the error number the system would give (ENOSPC, EACCES, ...)
    qint64 After = 0;
    // Only writes to files in this folder or below meet the fault; every write when empty.
    QString Folder;
};

// Makes the fault while it lives, and puts back the one before when it goes.
class TScopedFault
{
public:
    explicit TScopedFault(TInjectedFault fault);
    ~TScopedFault();
    TScopedFault(const TScopedFault &) = delete;
    TScopedFault &operator=(const TScopedFault &) = delete;

private:
    std::optional<TInjectedFault> FEarlier;
};

} // namespace AtomicFile

#pragma once

#include "store/files/AtomicFile.h"

#include <QTemporaryDir>

#include <cerrno>
#include <memory>

// A temporary folder whose disk is full as far as the indexer's files go: once fill() is
// called, every write of a file into it through AtomicFile fails with "No space left on
// device" after `after` bytes, until freeSpace(). Needs no root, unlike TFullDisk (a real
// tmpfs); the journal's appends and the copies of FileMoves do not meet it.
class TFullFolder
{
public:
    explicit TFullFolder(qint64 after = 0) : FAfter(after) {}

    bool isValid() const { return FRoot.isValid(); }
    QString path() const { return FRoot.path(); }
    QString filePath(const QString &relative) const { return FRoot.filePath(relative); }
    void fill()
    {
        FFault = std::make_unique<AtomicFile::TScopedFault>(
            AtomicFile::TInjectedFault{AtomicFile::TStep::Write, ENOSPC, FAfter, FRoot.path()});
    }
    void freeSpace() { FFault.reset(); }

private:
    QTemporaryDir FRoot;
    qint64 FAfter;
    std::unique_ptr<AtomicFile::TScopedFault> FFault;
};

#pragma once

#include <QList>
#include <QString>

// Moving the indexer's files between folders: the unsent folder when it changes, and the
// earlier installation's folders at start-up. A file that cannot be moved stays where it
// was, and a folder that cannot be made or removed stays as it is; the moves say which
// files stayed and why, and each caller decides whether the indexer needs to hear it.
// No file is ever lost, not even when source and target turn out to be the same file
// under two spellings of its path.
namespace FileMoves {

// A file that was to move and stayed where it was.
struct TUnmovedFile
{
    QString Path;   // where the file still is
    QString Reason; // why it stayed, in plain words ("No space left on device")
};

// What a move of several files could not do: empty when every file that was to move
// moved (or was in its place already).
struct TMoveResult
{
    QList<TUnmovedFile> Unmoved;

    bool complete() const { return Unmoved.isEmpty(); }
    TMoveResult &operator+=(const TMoveResult &other)
    {
        Unmoved += other.Unmoved;
        return *this;
    }
};

// Moves one file, replacing a file of the same name at the target. When `target` is an
// existing folder the file goes into it under its own name. The file is whole in at
// least one place at every instant, a power cut or a pulled stick included. Within one
// volume this is a rename, after which both folders are synced. Otherwise the file is
// copied next to the target, the copy's bytes synced and compared with the source, put
// in its place and its folder synced; only then is the source deleted and its folder
// synced. Returns false, with the source in place and no partial copy left, when the
// file could not be moved or when source and target are one file already, and also when
// a whole copy is in place but the source cannot be deleted; `whyNot`, when given, then
// says why in plain words.
// (Not named MoveFile: windows.h makes that name a macro.)
bool moveOneFile(const QString &source, const QString &target, QString *whyNot = nullptr);

// Moves every plain file of `fromDir` whose name matches `mask` ("*.txt"; "*.*" means
// every file, with or without an extension) into `toDir`. Folders, hidden files (on
// Linux, names beginning with ".") and system files stay. A missing `toDir` is made
// first, with its parents. When at least one file matched and `fromDir` is empty
// afterwards, `fromDir` is removed. A `fromDir` that holds no matching file is left
// exactly as it is, even when it is empty. Returns the files that stayed in `fromDir`
// and why; a file that is in `toDir` already (the two name one folder) did not fail.
TMoveResult MoveAllFiles(const QString &fromDir, const QString &toDir, const QString &mask);

// True when the folder holds no entry at all (hidden files and folders count), and also
// when it cannot be listed.
bool IsDirEmpty(const QString &dir);

// The same file under two spellings of its path ("A/x.txt" and "A//x.txt", or another
// letter case on Windows); false when either does not exist.
bool sameFile(const QString &a, const QString &b);

} // namespace FileMoves

#pragma once

#include <QChar>
#include <QString>

// The few path operations every file of the store builds on: one way to put a file
// name after a folder, and one way to make a folder that a write needs.
namespace FilePaths {

// "\" on Windows, "/" elsewhere.
QChar separator();

// The folder, a separator unless the folder already ends in one ("\" or "/"), then the
// name, in the system's own separators throughout: "C:\Data", "C:\Data\" and "C:/Data" all
// give "C:\Data\XY210305.cds3".
QString join(const QString &dir, const QString &name);

// Makes the folder with any missing folders above it, each synced into its parent
// before the next is made in it, so that a power cut soon after cannot take the folder,
// and what is then written into it, away. Every folder of the indexer's is made here.
// Throws AtomicFile::EWriteError naming the folder and why when it cannot be made (a
// file in its place, no permission, a full disk).
void makeFolder(const QString &dir);
// The same for housekeeping that goes on without the folder (a later write tells why):
// false when it could not be made.
bool tryMakeFolder(const QString &dir);

} // namespace FilePaths

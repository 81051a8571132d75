#pragma once

#include <QChar>
#include <QString>

// The few path operations every file of the store builds on: one way to put a file
// name after a folder, and one way to make a folder that a write needs.
namespace FilePaths {

// "\" on Windows, "/" elsewhere.
QChar separator();

// The folder, a separator unless the folder already ends in one ("\" or "/"), then the
// name: "C:\Data" and "C:\Data\" both give "C:\Data\XY210305.cds3".
QString join(const QString &dir, const QString &name);

// Makes the folder with any missing folders above it; throws EStoreError naming the
// folder when it cannot be made (a file in its place, no permission).
void makeFolder(const QString &dir);

} // namespace FilePaths

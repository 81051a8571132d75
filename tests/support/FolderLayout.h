#pragma once

#include <QString>
#include <QStringList>

// Folder trees for file-move tests, written as short lists of entries relative to a root:
//   "A/x.txt"       a file whose text is its own path, so a listing shows where it came from
//   "B/x.txt=old"   a file with the text "old"
//   "A/sub/"        a folder
namespace FolderLayout {

void make(const QString &root, const QStringList &entries);

// Every entry below root, hidden ones included, sorted: files as "path=text", folders as
// "path/". A file that was moved from A to B lists as "B/x.txt=A/x.txt".
QStringList list(const QString &root);

} // namespace FolderLayout

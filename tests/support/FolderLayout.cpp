/*
 * Builds a folder tree from a list of short entries and reads a tree back into the same form, so a
 * test can state a layout, act on it and compare the result. An entry ending in '/' is a folder;
 * any other entry is a file, written as "path=text" or as a bare path.
 */
#include "support/FolderLayout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace FolderLayout {

void make(const QString &root, const QStringList &entries)
{
    const QDir dir(root);
    for (const QString &entry : entries) {
        if (entry.endsWith(QLatin1Char('/'))) {
            dir.mkpath(entry);
            continue;
        }
        // The first '=' splits the entry: "B/x.txt=old" gives path "B/x.txt" and text "old", while
        // a bare "A/x.txt" is used as both path and text.
        const int equals = entry.indexOf(QLatin1Char('='));
        const QString path = equals < 0 ? entry : entry.left(equals);
        const QString text = equals < 0 ? entry : entry.mid(equals + 1);
        // The file's parent folders are made first, relative to the root.
        dir.mkpath(QFileInfo(path).path());
        QFile file(dir.filePath(path));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }
}

QStringList list(const QString &root)
{
    QStringList entries;
    const QDir dir(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = dir.relativeFilePath(info.filePath());
        if (info.isDir()) {
            entries << relative + QLatin1Char('/');
        } else {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            entries << relative + QLatin1Char('=') + QString::fromUtf8(file.readAll());
        }
    }
    // Sorting gives a fixed order, so two listings of the same tree compare equal.
    entries.sort();
    return entries;
}

} // namespace FolderLayout

/*
 * Finds the help page for a program file: a page named after it beside the program, or else one in
 * a share folder next to the program's folder; find returns the first that exists, or an empty
 * string.
 */
#include "ui/dialogs/HelpPage.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

QStringList candidates(const QString &programPath)
{
    const QFileInfo program(programPath);
    const QString name = program.fileName();
    // The extension, when there is one, gives way to ".html".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name such as ".tool" keeps its leading dot and becomes ".tool.html".
    const QString page = (dot > 0 ? name.left(dot) : name) + QStringLiteral(".html");
    const QDir folder = program.dir();
    return {folder.filePath(page),
            QDir::cleanPath(folder.filePath(QStringLiteral("../share/brenlow-indexer/") + page))};
}

} // namespace

QString HelpPage::find(const QString &programPath)
{
    for (const QString &page : candidates(programPath))
        if (QFileInfo(page).isFile())
            return page;
    return QString();
}

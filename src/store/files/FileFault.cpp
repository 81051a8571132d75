/*
 * Turns a TFileFault into one of three message shapes, built from two shared pieces: the head
 * ("What File") and the tail (what is safe, then what to do); writeFault fills in the head and why
 * for a file that could not be written.
 */
#include "store/files/FileFault.h"

#include <QDir>

namespace {

// "What File", or "What" alone when What names the file already.
QString whatAndFile(const TFileFault &fault)
{
    // An empty File gives What alone, with no trailing space.
    return fault.File.isEmpty() ? fault.What : fault.What + QLatin1Char(' ') + fault.File;
}

// "Safe; ToDo.", "Safe." or "ToDo.": what is kept, then what to do.
QString safeAndToDo(const TFileFault &fault)
{
    QString told = fault.Safe;
    if (!fault.ToDo.isEmpty())
        told += (told.isEmpty() ? QString() : QStringLiteral("; ")) + fault.ToDo;
    // "Your records are kept" and "free some space" give "Your records are kept; free some
    // space."; with both empty the result stays empty, so no lone period appears.
    return told.isEmpty() ? told : told + QLatin1Char('.');
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString wordFileFault(const TFileFault &fault, TFaultShape shape)
{
    const QString rest = safeAndToDo(fault);
    switch (shape) {
    case TFaultShape::Dash:
        return whatAndFile(fault) + QStringLiteral(" — ") + fault.Why + QLatin1Char('.')
               + (rest.isEmpty() ? QString() : QLatin1Char(' ') + rest);
    case TFaultShape::Paragraph:
        return whatAndFile(fault) + (fault.Why.isEmpty() ? QString() : QStringLiteral(": ") + fault.Why)
               + (rest.isEmpty() ? QString() : QStringLiteral("\n\n") + rest);
    case TFaultShape::Status:
        return QStringLiteral("Not yet safe on disk: %1. %2: %3. (%4 could not be written.)")
            .arg(fault.Why, capitalised(fault.ToDo), fault.Safe, whatAndFile(fault));
    }
    // Reached only for a value outside the three named shapes.
    return whatAndFile(fault);
}

TFileFault writeFault(const QString &path, const QString &why)
{
    return {QStringLiteral("Unable to write to"), QDir::toNativeSeparators(path), why, QString(), QString()};
}

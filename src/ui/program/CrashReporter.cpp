#include "ui/program/CrashReporter.h"

#include "store/files/Abort.h"
#include "store/files/AtomicFile.h"
#include "store/files/StoreError.h"
#include "ui/dialogs/CrashDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QWidget>

#include <cstdlib>

TCrashReporter &TCrashReporter::instance()
{
    static TCrashReporter reporter;
    return reporter;
}

TCrashReporter::TCrashReporter()
{
    setSeams({});
}

void TCrashReporter::setSeams(TSeams seams)
{
    if (!seams.Ask)
        seams.Ask = [](const QString &message, const QString &details) {
            TCrashDialog dialog(message, details, QApplication::activeWindow());
            return dialog.choose();
        };
    if (!seams.Restart)
        seams.Restart = [] {
            QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
        };
    if (!seams.Close)
        // The working files are written whole or not at all, every post and delete is in
        // the journal already, and the record being typed was kept as a draft
        // before the dialog showed: ending here loses nothing keyed. Going through the
        // normal close would run the failing code again.
        seams.Close = [](int exitCode) { std::_Exit(exitCode); };
    FSeams = std::move(seams);
}

QString TCrashReporter::describe(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const EStoreError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
    return QString();
}

void TCrashReporter::report(std::exception_ptr error, const QString &activity)
{
    // An error raised while the dialog of an earlier one is open is only recorded: a
    // second dialog over the first would leave the indexer with nothing sensible to choose.
    const QString message = describe(error);
    const QString file = writeReport(message, activity);
    if (FReporting)
        return;
    FReporting = true;
    QString details = message;
    if (!activity.isEmpty())
        details += QStringLiteral("\n\nWhile: ") + activity;
    if (!file.isEmpty())
        details += QStringLiteral("\n\nA bug report was saved in:\n") + QDir::toNativeSeparators(file);
    QString shown = QStringLiteral("An error occurred in the application.");
    if (FKeepWork) {
        // Keeping the work must not itself end in a second report.
        QString kept;
        try {
            kept = FKeepWork();
        } catch (...) {
            kept = QStringLiteral("The record you were typing could not be kept; every record you posted is.");
        }
        if (!kept.isEmpty())
            shown += QStringLiteral("\n\n") + kept;
    }
    const TCrashChoice choice = FSeams.Ask(shown, details);
    FReporting = false;
    switch (choice) {
    case TCrashChoice::Continue:
        return;
    case TCrashChoice::Restart:
        if (FBeforeRestart)
            FBeforeRestart();
        FSeams.Restart();
        FSeams.Close(0);
        return;
    case TCrashChoice::Close:
        FSeams.Close(1);
        return;
    }
}

QString TCrashReporter::writeReport(const QString &message, const QString &activity)
{
    const QString dir = FReportDir.isEmpty() ? QDir::tempPath() : FReportDir;
    QDir().mkpath(dir);
    const QDateTime now = QDateTime::currentDateTime();
    QString name = QStringLiteral("Brenlow bug report %1.txt").arg(now.toString(QStringLiteral("yyyy-MM-dd HHmmss")));
    // Two errors in the same second keep both reports.
    for (int n = 2; QFileInfo::exists(QDir(dir).filePath(name)); ++n)
        name = QStringLiteral("Brenlow bug report %1 (%2).txt")
                   .arg(now.toString(QStringLiteral("yyyy-MM-dd HHmmss")))
                   .arg(n);
    const QString path = QDir(dir).filePath(name);

    QString focus;
    if (QWidget *w = QApplication::focusWidget())
        focus = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    QString window;
    if (QWidget *w = QApplication::activeWindow())
        window = w->windowTitle();

    QString text;
    text += QStringLiteral("Brenlow Indexer bug report\r\n");
    text += QStringLiteral("Time: %1\r\n").arg(now.toString(Qt::ISODate));
    text += QStringLiteral("Version: %1\r\n").arg(QCoreApplication::applicationVersion());
    text += QStringLiteral("System: %1, Qt %2\r\n").arg(QSysInfo::prettyProductName(), QString::fromLatin1(qVersion()));
    text += QStringLiteral("Error: %1\r\n").arg(QString(message).replace(QLatin1Char('\n'), QStringLiteral("\r\n       ")));
    text += QStringLiteral("While: %1\r\n").arg(activity);
    text += QStringLiteral("Window: %1\r\n").arg(window);
    text += QStringLiteral("Focus: %1\r\n").arg(focus);

    try {
        AtomicFile::write(path, text.toUtf8());
    } catch (const EStoreError &) {
        return QString(); // the dialog still shows the error; it only names no report file
    }
    FLastReportFile = path;
    return path;
}

bool TCrashReporter::guard(const QString &activity, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (...) {
        instance().report(std::current_exception(), activity);
        return false;
    }
}

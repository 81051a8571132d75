#pragma once

#include <QString>

#include <exception>
#include <functional>

// What happens to the program after an error the indexer has been told about.
enum class TCrashChoice { Continue, Restart, Close };

// The one place where errors that no handler catches end up: a settings file that cannot
// be written, a working file that cannot be read or saved, a fault in the program. It
// saves a bug report file in the application folder, shows "An error occurred in the
// application." with the error's text on request, and lets the indexer continue, restart
// the program or close it.
//
// Every event handler of the windows runs through guard(): the silent abort of a refused
// record ends a handler quietly; anything else is reported here. The application's
// notify() does the same for whatever slips past a handler.
class TCrashReporter
{
public:
    struct TSeams
    {
        // Shows the dialog and returns the indexer's choice; the default is TCrashDialog.
        std::function<TCrashChoice(const QString &message, const QString &details)> Ask;
        // Starts a new copy of the program; the default starts the running program file.
        std::function<void()> Restart;
        // Ends the program at once with the given exit code.
        std::function<void(int exitCode)> Close;
    };

    // The reporter in use; there is always one, with the default dialog and actions.
    static TCrashReporter &instance();

    // The folder that receives bug report files; until it is set, reports go to the
    // system's temporary folder.
    void setReportDir(const QString &dir) { FReportDir = dir; }
    const QString &reportDir() const { return FReportDir; }
    void setSeams(TSeams seams);
    // Run before the dialog shows: keeps what can be kept of the indexer's work and
    // says what was kept, in a paragraph the dialog shows under its message.
    void setKeepWork(std::function<QString()> keepWork) { FKeepWork = std::move(keepWork); }
    // Run just before a restart starts the new copy (the single-instance guard lets go).
    void setBeforeRestart(std::function<void()> hook) { FBeforeRestart = std::move(hook); }

    // Reports the exception in flight; `activity` says what the indexer was doing.
    void report(std::exception_ptr error, const QString &activity);
    // The path of the last bug report written, empty when none was.
    const QString &lastReportFile() const { return FLastReportFile; }

    // Runs `handler`; the silent abort ends it quietly, other errors are reported.
    // Returns false when the handler did not finish.
    static bool guard(const QString &activity, const std::function<void()> &handler);

    static QString describe(std::exception_ptr error);

private:
    TCrashReporter();
    QString writeReport(const QString &message, const QString &activity);

    QString FReportDir;
    TSeams FSeams;
    std::function<void()> FBeforeRestart;
    std::function<QString()> FKeepWork;
    QString FLastReportFile;
    bool FReporting = false;
};

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// One run of a command-line tool of the program: what it wrote and how it ended. An exit
// code of -1 stands for a tool that crashed or did not end within a minute.
struct TToolRun
{
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

inline TToolRun runTool(const QString &program, const QStringList &args, const QByteArray &input = {})
{
    QProcess process;
    process.start(program, args);
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    TToolRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

#include "store/record/NoticeRecord.h"
#include "store/issue/NoticeTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

// The real program in a real X session (Xvfb with the openbox window manager), driven
// by xdotool as an indexer's keyboard drives it. What offscreen tests cannot show shows
// here: focus moving through the window manager, and keys after a message box closes.
namespace {

// A display of its own, its window manager, and the program started on it.
class TDesktop
{
public:
    ~TDesktop()
    {
        // Ended politely, so that the server removes its lock and socket.
        for (QProcess *process : {&FProgram, &FWindowManager, &FServer}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(3000)) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }

    static bool toolsPresent()
    {
        for (const char *tool : {"Xvfb", "openbox", "xdotool", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return false;
        return true;
    }

    bool start()
    {
        // The server picks a free display itself and writes its number once it accepts
        // connections: no clash with another run, and no client started too early.
        FServer.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!FServer.waitForStarted(5000))
            return false;
        QByteArray number;
        if (!waitFor([&] {
                number += FServer.readAllStandardOutput();
                return number.endsWith('\n');
            }, 15000))
            return false;
        FDisplay = QStringLiteral(":%1").arg(QString::fromLatin1(number.trimmed()));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", FDisplay);
        FWindowManager.setProcessEnvironment(env);
        // The manager runs its start-up command once it manages the screen; a window
        // shown before then may stay unmapped.
        const QString ready = FReadyDir.filePath(QStringLiteral("ready"));
        FWindowManager.start(QStringLiteral("openbox"), {"--startup", QStringLiteral("touch '%1'").arg(ready)});
        if (!FWindowManager.waitForStarted(5000))
            return false;
        if (waitFor([&ready] { return QFile::exists(ready); }, 15000))
            return true;
        qWarning("display %s: the window manager did not start (%s; %s)", qPrintable(FDisplay),
                 FWindowManager.state() == QProcess::Running ? "running" : "ended",
                 FWindowManager.readAllStandardError().constData());
        return false;
    }

    void startProgram(const QString &program, const QString &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", FDisplay);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("HOME", home);
        env.insert("XDG_DATA_HOME", home + "/.local/share");
        env.insert("LC_ALL", "en_GB.UTF-8");
        env.insert("LANG", "en_GB.UTF-8");
        FProgram.setProcessEnvironment(env);
        FProgram.setProcessChannelMode(QProcess::ForwardedChannels);
        FProgram.start(program, {});
    }

    QProcess &program() { return FProgram; }

    // A tool's output on this display, trimmed; empty when it failed.
    QString run(const QString &program, const QStringList &args) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", FDisplay);
        tool.setProcessEnvironment(env);
        tool.start(program, args);
        tool.waitForFinished(10000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }
    QString xdotool(const QStringList &args) const { return run(QStringLiteral("xdotool"), args); }

    // The visible windows of the program, by title.
    QStringList windows(const QString &title) const
    {
        const QString ids = xdotool({"search", "--onlyvisible", "--name", title});
        return ids.isEmpty() ? QStringList() : ids.split(QLatin1Char('\n'));
    }

    static bool waitFor(const std::function<bool()> &condition, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > ms)
                return false;
            QTest::qWait(50);
        }
        return true;
    }

private:
    QString FDisplay;
    QTemporaryDir FReadyDir;
    QProcess FServer;
    QProcess FWindowManager;
    QProcess FProgram;
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

class TestRealDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Ctrl+Y on a three-record issue, the question confirmed once: two records are
    // left and no second question comes.
    void ctrlYDeletesOneRecord()
    {
        if (!TDesktop::toolsPresent())
            QSKIP("Xvfb, openbox, xdotool and xprop are installed by scripts/install-deps");
        QTemporaryDir root;
        const QString home = root.filePath("home");
        const QString appData = home + "/.local/share/Brenlow Indexer";
        const QString data = root.filePath("data");
        writeFile(appData + "/Brenlow.ini",
                  "[User]\r\nName=Sample Indexer\r\nUnsentDir=" + root.filePath("unsent").toUtf8() + "\r\nDataDir="
                      + data.toUtf8() + "\r\n[Options]\r\nNewspaperCode=CD\r\nIssueDate=01/02/2019\r\n");
        TNoticeTable table(NoticeRecord::layout3());
        table.createDataSet();
        for (const char *name : {"ADAMS, Ann", "BROWN, Bob", "CLARK, Cy"}) {
            table.Append();
            table.setAsString(Layout3::FullName, QString::fromLatin1(name));
            table.setAsDate(Layout3::EventDate, QDate(2019, 1, 30));
            table.Post();
        }
        QDir().mkpath(data);
        table.saveToFile(data + "/CD190201.cds3");

        TDesktop desktop;
        QVERIFY(desktop.start());
        desktop.startProgram(QStringLiteral(BRENLOW_PROGRAM), home);
        QVERIFY2(TDesktop::waitFor([&] { return desktop.windows("Brenlow Indexer").size() == 1; }, 20000),
                 qPrintable(QStringLiteral("program %1, exit code %2, windows: %3")
                                .arg(desktop.program().state() == QProcess::Running ? "running" : "not running")
                                .arg(desktop.program().exitCode())
                                .arg(desktop.windows("Brenlow").join(' '))));
        const QString window = desktop.windows("Brenlow Indexer").first();
        desktop.xdotool({"windowactivate", "--sync", window});
        const auto active = [&desktop] { return desktop.xdotool({"getactivewindow"}); };
        QVERIFY(TDesktop::waitFor([&] { return active() == window; }, 10000));

        desktop.xdotool({"key", "--clearmodifiers", "ctrl+y"});
        QVERIFY2(TDesktop::waitFor([&] { return desktop.windows("Brenlow Indexer").size() == 2; }, 10000),
                 "no question came");
        // The keys go to the question once it holds the keyboard; the program then takes
        // them in the order they were pressed.
        QVERIFY(TDesktop::waitFor([&] { return !active().isEmpty() && active() != window; }, 10000));
        // Cancel holds the focus: Tab moves it to OK, and Space presses it.
        desktop.xdotool({"key", "--clearmodifiers", "Tab"});
        desktop.xdotool({"key", "--clearmodifiers", "space"});
        QVERIFY(TDesktop::waitFor([&] { return desktop.windows("Brenlow Indexer").size() == 1; }, 10000));

        // Ctrl+S saves the issue; the working file holds what the window shows. A second
        // question, had one come after the first, would hold the keyboard and take the
        // Ctrl+S: the file would not come.
        desktop.xdotool({"key", "--clearmodifiers", "ctrl+s"});
        QVERIFY2(TDesktop::waitFor([&] { return QFile::exists(root.filePath("unsent/CD190201.txt")); }, 10000),
                 qPrintable(QStringLiteral("no index file; %1 windows open").arg(desktop.windows("Brenlow Indexer").size())));
        TNoticeTable saved(NoticeRecord::layout3());
        saved.loadFromFile(data + "/CD190201.cds3");
        QStringList names;
        for (int row = 0; row < saved.RecordCount(); ++row)
            names << saved.rowAsString(row, Layout3::FullName);
        QCOMPARE(names, QStringList({"BROWN, Bob", "CLARK, Cy"}));
        QCOMPARE(desktop.windows("Brenlow Indexer").size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRealDesktop)
#include "TestRealDesktop.moc"

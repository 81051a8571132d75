// The program killed at random moments while it posts, changes and deletes records:
// every restart shows exactly the records whose post or delete had returned, none
// doubled or half-written. The test binary is its own child: started with
// "--journal-child" it keys records until it is killed.

#include "store/issue/IssueSession.h"
#include "store/MainData.h"
#include "store/files/StoreError.h"
#include "support/PostedRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using L = Layout3::Field;

namespace {

const QDate kIssueDate(2021, 3, 5);

// System services with every folder under `root`, the same for the child and the test.
TSystemServices servicesAt(const QString &root)
{
    TSystemServices services;
    QDir(root).mkpath(QStringLiteral("appdata"));
    QDir(root).mkpath(QStringLiteral("home"));
    services.CommonAppDataDir = QDir(root).filePath(QStringLiteral("appdata"));
    services.UnsentParentDir = QDir(root).filePath(QStringLiteral("home"));
    services.LoginName = QStringLiteral("tester");
    services.ExecutablePath = QDir(root).filePath(QStringLiteral("bin/Brenlow"));
    services.Today = [] { return kIssueDate; };
    services.ShellOpen = [](const QString &) { return true; };
    return services;
}

struct TIssue
{
    std::unique_ptr<TMainData> Data;
    std::unique_ptr<TIssueSession> Session;

    explicit TIssue(const QString &root)
    {
        Data = std::make_unique<TMainData>(servicesAt(root), [] { return QStringLiteral("Brenlow Indexer"); });
        Data->DataModuleCreate();
        Session = std::make_unique<TIssueSession>(*Data);
        Session->setProcessMessages({});
        Session->HookDataSetEvents();
    }
    TNoticeTable &table() { return Data->DataSet3(); }
    QStringList names() { return fullNames(table()); }
};

void say(const QByteArray &line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// The child: keys until killed. Before each step it says what it begins ("B ..."), and
// "A" once the step has returned, that is once the journal has it on the disk.
int runChild(const QString &root, quint32 seed)
{
    TIssue issue(root);
    issue.Session->OpenIssue(QStringLiteral("XY"), kIssueDate);
    TNoticeTable &table = issue.table();
    QRandomGenerator random(seed);
    say("ready");
    for (int step = 0;; ++step) {
        const int rows = table.RecordCount();
        const int roll = int(random.bounded(100));
        const QString name = QStringLiteral("N%1_%2").arg(seed).arg(step);
        if (rows > 0 && (roll < 25 || rows > 25)) {
            const int row = int(random.bounded(rows));
            say("B D " + QByteArray::number(row));
            table.setRecNo(row + 1);
            table.Delete();
        } else if (rows > 0 && roll < 45) {
            const int row = int(random.bounded(rows));
            say("B E " + QByteArray::number(row) + ' ' + name.toLatin1());
            table.setRecNo(row + 1);
            table.setAsString(L::FullName, name);
            table.Post();
        } else if (roll < 50) {
            say("B F");
            try {
                issue.Session->FinishIssue(false);
            } catch (const EStoreError &) {
                // told to the indexer in the program; the records stay in the journal
            }
        } else {
            const int row = int(random.bounded(rows + 1));
            say("B I " + QByteArray::number(row) + ' ' + name.toLatin1());
            if (row == rows) {
                table.Append();
            } else {
                table.setRecNo(row + 1);
                table.Insert();
            }
            table.setAsString(L::FullName, name);
            table.setAsDate(L::EventDate, kIssueDate);
            table.Post();
        }
        say("A");
    }
}

// A step the child reported, applied to the names the test expects.
void apply(QStringList &names, const QList<QByteArray> &step)
{
    if (step.value(1) == "D")
        names.removeAt(step.value(2).toInt());
    else if (step.value(1) == "E")
        names[step.value(2).toInt()] = QString::fromLatin1(step.value(3));
    else if (step.value(1) == "I")
        names.insert(step.value(2).toInt(), QString::fromLatin1(step.value(3)));
}

} // namespace

class TestJournalKill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedAtRandomMomentsLosesNothingPosted()
    {
        QTemporaryDir root;
        {
            TIssue setup(root.path());
            QDir().mkpath(root.filePath(QStringLiteral("unsent")));
            setup.Data->setUnsentDir(root.filePath(QStringLiteral("unsent")));
            setup.Data->IniFile()->writeString("User", "DataDir", root.filePath(QStringLiteral("data")));
        }
        QRandomGenerator random(20210305);
        QStringList expected;
        int pendingTaken = 0;
        int steps = 0;
        for (int kill = 0; kill < 200; ++kill) {
            QProcess child;
            child.setProcessChannelMode(QProcess::SeparateChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--journal-child"), root.path(), QString::number(kill + 1)});
            QVERIFY(child.waitForStarted());
            while (!child.canReadLine() && child.state() == QProcess::Running)
                child.waitForReadyRead(5000);
            // The child's lines end as text does on its system (CR LF on Windows).
            QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));
            // The kill comes once the child has said a random number of lines, so at
            // a random point of a step: a post, a delete or a save under way, or just
            // returned.
            const qsizetype lines = qsizetype(random.bounded(1, 9));
            QByteArray said;
            while (said.count('\n') < lines && child.state() == QProcess::Running) {
                child.waitForReadyRead(5000);
                said += child.readAllStandardOutput();
            }
            child.kill(); // SIGKILL: no handler, no flush, no destructor runs
            QVERIFY(child.waitForFinished(5000));
            said += child.readAllStandardOutput();

            // Every step that returned; the last one begun may or may not have reached
            // the disk before the kill, but never half of it.
            QList<QByteArray> begun;
            for (const QByteArray &ended : said.split('\n')) {
                const QByteArray line = ended.trimmed();
                if (line.startsWith("B ")) {
                    begun = line.split(' ');
                } else if (line == "A") {
                    apply(expected, begun);
                    begun.clear();
                    ++steps;
                }
            }
            QStringList withPending = expected;
            if (!begun.isEmpty())
                apply(withPending, begun);

            TIssue restarted(root.path());
            restarted.Session->OpenIssue(QStringLiteral("XY"), kIssueDate);
            const QStringList names = restarted.names();
            if (names != expected && names == withPending) {
                expected = withPending;
                ++pendingTaken;
            }
            QVERIFY2(names == expected, qPrintable(QStringLiteral("after kill %1:\n  got      %2\n  expected %3")
                                                       .arg(kill).arg(names.join(','), expected.join(','))));
            QVERIFY(restarted.Session->takeNotices().isEmpty());
            // Closed without finishing: the next child starts from the journal again.
            restarted.Session->closeIssue();
        }
        qInfo("%d steps returned before the kills; %d begun steps were on the disk at a kill", steps, pendingTaken);
        QVERIFY(steps > 200);
    }
};

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--journal-child") == 0) {
        QCoreApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toUInt());
    }
    QCoreApplication app(argc, argv);
    TestJournalKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestJournalKill.moc"

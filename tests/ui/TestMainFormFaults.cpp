#include "IssueWindow.h"

#include "store/files/AtomicFile.h"
#include "support/FullDisk.h"
#include "ui/program/CrashReporter.h"
#include "support/FileBytes.h"

#include <QLabel>

// What the indexer meets when the files cannot be written or are not what they seem:
// a message in plain words through the window's message boxes, never the crash
// dialog, and nothing lost.
class TestMainFormFaults : public QObject
{
    Q_OBJECT

    QStringList FCrashes; // what reached the crash dialog

        // A plain file where a folder should be: nothing can be written inside it.
    static void blockFolder(const QString &dir)
    {
        QDir(dir).removeRecursively();
        QFile file(dir);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    static void keyRecord(TIssueWindow &w, const QString &name)
    {
        w.click(QStringLiteral("InsertButton"));
        w.type(name);
        w.Asker.DefaultAnswer = true; // yes, the death was on the day of the issue
    }

private Q_SLOTS:
    void init()
    {
        FCrashes.clear();
        TCrashReporter::instance().setSeams({[this](const QString &message, const QString &details) {
                                                 FCrashes << message + details;
                                                 return TCrashChoice::Continue;
                                             },
                                             [] {}, [](int) {}});
    }
    void cleanupTestCase() { TCrashReporter::instance().setSeams({}); }

    void ctrlSOnAFullDiskTellsAndLosesNothing()
    {
        TFullDisk disk;
        if (!disk.isValid())
            QSKIP("a full disk needs a tmpfs, which only root can mount");
        TIssueWindow w;
        w.Fixture.DataModule->IniFile()->writeString("User", "DataDir", disk.filePath("data"));
        w.show();
        keyRecord(w, QStringLiteral("JONES, Mary"));
        disk.fill();
        w.key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(w.Asker.messages().contains(QStringLiteral("Could not save CD190201 — the disk is full. Your records "
                                                             "are kept; free some space and press Ctrl+S.")),
                 qPrintable(w.Asker.messages().join('|')));
        QVERIFY(FCrashes.isEmpty());
        QVERIFY(!QFile::exists(disk.filePath("data/CD190201.cds3")));
        QCOMPARE(w.names(), QStringList{"JONES, Mary"});

        disk.freeSpace();
        w.Asker.clear();
        w.key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(w.Asker.messages().isEmpty());
        QVERIFY(readAll(disk.filePath("data/CD190201.cds3")).contains("JONES, Mary"));
        QVERIFY(readAll(w.unsentFile("CD190201.txt")).contains("JONES, Mary"));
    }

    // The records could not be saved: closing would lose them, so the indexer is asked,
    // and No (what Enter answers) keeps the window open with every record.
    void closingWhenTheWorkingFileCannotBeSavedAsks_data()
    {
        QTest::addColumn<bool>("closeAnyway");
        QTest::newRow("No keeps the window") << false;
        QTest::newRow("Yes closes it") << true;
    }
    void closingWhenTheWorkingFileCannotBeSavedAsks()
    {
        QFETCH(bool, closeAnyway);
        TIssueWindow w;
        TBrenlowMainForm &window = w.show();
        keyRecord(w, QStringLiteral("JONES, Mary"));
        w.key(Qt::Key_PageUp); // posted
        // Nothing can be made in the data folder. (A file in the folder's place would do on
        // Linux; Windows keeps a folder whose journal is open.)
        const AtomicFile::TScopedFault refused({AtomicFile::TStep::Open, EACCES, 0, w.dataDir()});
        w.Asker.clear();
        w.Asker.DefaultAnswer = false;
        w.Asker.answer(closeAnyway);
        const bool closed = window.close();
        QVERIFY2(closed == closeAnyway, qPrintable(w.Asker.messages().join('|')));
        QVERIFY2(w.Asker.Shown.size() == 1, qPrintable(w.Asker.messages().join('|')));
        QVERIFY2(w.Asker.Shown[0].Kind == TScriptedAsker::Question, qPrintable(w.Asker.Shown[0].Message));
        QVERIFY2(w.Asker.Shown[0].Message.startsWith("Could not save CD190201")
                     && w.Asker.Shown[0].Message.endsWith("Close anyway? The changes not saved will be lost."),
                 qPrintable(w.Asker.Shown[0].Message));
        QVERIFY(FCrashes.isEmpty());
        QCOMPARE(w.table().Active(), !closeAnyway);
        if (!closeAnyway)
            QCOMPARE(w.names(), QStringList{"JONES, Mary"});
    }

    // Settings or an unsent folder that cannot be written never stop the window from
    // closing: the indexer is told once, and the records are saved first.
    void closingWithUnwritableFolders_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("kept"); // how the message ends: what is kept, and what is not
        QTest::newRow("settings") << "settings" << "Unable to write to"
                                  << "\n\nYour records are not affected; the window's place, size and font are not "
                                     "kept for the next start.";
        QTest::newRow("unsent folder") << "unsent" << "Could not write the index file"
                                       << ". Your records are saved in the working file; check the disk and press "
                                          "Ctrl+S to write the index file.";
    }
    void closingWithUnwritableFolders()
    {
        QFETCH(QString, blocked);
        QFETCH(QString, told);
        QFETCH(QString, kept);
        TIssueWindow w;
        TBrenlowMainForm &window = w.show();
        keyRecord(w, QStringLiteral("JONES, Mary"));
        w.key(Qt::Key_PageUp);
        w.Asker.clear();
        // The open issue keeps the data folder it was opened with, so the records are
        // saved even when the settings that name it can no longer be read.
        blockFolder(blocked == QLatin1String("settings") ? w.Fixture.DataModule->AppDataDir() : w.unsentDir());
        QVERIFY(window.close());
        QCOMPARE(w.Asker.messages().size(), 1);
        QVERIFY2(w.Asker.messages()[0].contains(told), qPrintable(w.Asker.messages()[0]));
        QVERIFY2(w.Asker.messages()[0].endsWith(kept), qPrintable(w.Asker.messages()[0]));
        QVERIFY(FCrashes.isEmpty());
        QVERIFY(readAll(w.dataFile("CD190201.cds3")).contains("JONES, Mary"));
        QFile::remove(w.Fixture.DataModule->AppDataDir());
    }

    // A working file that holds more records than its header counts opens with every
    // record, a word to the indexer of how many were recovered, and the file as it was
    // kept beside it.
    void damagedWorkingFileIsToldAtStart()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann", "BROWN, Bob"});
        QByteArray bytes = readAll(w.dataFile("CD190201.cds3"));
        bytes[14] = char(1); // the header's record count
        QFile file(w.dataFile("CD190201.cds3"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        w.show();
        QCOMPARE(w.names(), QStringList({"ADAMS, Ann", "BROWN, Bob"}));
        QCOMPARE(w.Asker.messages().size(), 1);
        QVERIFY2(w.Asker.messages()[0].contains("CD190201.cds3.bak")
                     && w.Asker.messages()[0].contains("1 record after the 1 the file's header counts was recovered"),
                 qPrintable(w.Asker.messages()[0]));
        QCOMPARE(readAll(w.dataFile("CD190201.cds3.bak")), bytes);
    }

    // A code that cannot name an issue opens nothing and the status bar says why.
    void codesThatNameNoIssueAreExplained_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("status");
        QTest::newRow("dot dot") << ".." << "A newspaper code cannot begin with \".\"";
        QTest::newRow("one letter") << "C" << "Type the two-letter newspaper code";
        QTest::newRow("slash") << "C/" << "A newspaper code cannot hold \"/\": file names cannot hold it";
    }
    void codesThatNameNoIssueAreExplained()
    {
        QFETCH(QString, code);
        QFETCH(QString, status);
        TIssueWindow w;
        w.show();
        w.focus(w.edit("NewspaperEdit"));
        QTest::keyClick(w.focused(), Qt::Key_A, Qt::ControlModifier);
        w.type(code);
        QVERIFY(!w.table().Active());
        QCOMPARE(w.child<QLabel>("StatusNote")->text(), status);
        QVERIFY(QDir(w.dataDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
};

QTEST_MAIN(TestMainFormFaults)
#include "TestMainFormFaults.moc"

#include "store/files/AtomicFile.h"
#include "store/issue/IssueSession.h"
#include "store/MainData.h"
#include "support/FillingDisk.h"
#include "support/TestServices.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTest>

using L = Layout3::Field;

namespace {

const QDate kIssueDate(2021, 3, 5);

// The three files of the indexer's on a disk that fills up: the settings file (the
// application folder), the working file (the data folder) and the index file (the
// unsent folder), each of which the test can put on the small disk alone.
struct TFixture
{
    TFillingDisk Disk;
    TTestServices Test;
    std::unique_ptr<TMainData> Data;
    std::unique_ptr<TIssueSession> Session;

    // `onDisk`: which folder lies on the small disk: "settings", "data" or "unsent".
    explicit TFixture(const QString &onDisk) : Disk(QTest::currentDataTag(), 10) // the seam lets a part of each file through
    {
        if (!Disk.isValid())
            return;
        if (onDisk == QLatin1String("settings"))
            Test.Services.CommonAppDataDir = Disk.path();
        Data = std::make_unique<TMainData>(Test.Services, [] { return QStringLiteral("Brenlow Indexer"); });
        Data->DataModuleCreate();
        Data->setUnsentDir(onDisk == QLatin1String("unsent") ? Disk.filePath("unsent") : Test.path("unsent"));
        Data->IniFile()->writeString("User", "DataDir", onDisk == QLatin1String("data") ? Disk.filePath("data") : Test.path("data"));
        Session = std::make_unique<TIssueSession>(*Data);
        Session->OpenIssue("XY", kIssueDate);
    }

    TNoticeTable &table() { return Data->DataSet3(); }
    void addRow(const QString &name)
    {
        table().Append();
        table().setAsString(L::FullName, name);
        table().setAsDate(L::EventDate, kIssueDate);
        table().Post();
    }
    QStringList savedNames()
    {
        TNoticeTable saved(NoticeRecord::layout3());
        saved.loadFromFile(Session->DataFileName3());
        QStringList names;
        for (int row = 0; row < saved.RecordCount(); ++row)
            names << saved.rowAsString(row, L::FullName);
        return names;
    }
};

} // namespace

// The disk fills up while the indexer works: whatever file meets it, the earlier file
// stays exactly as it was, the indexer reads what happened in plain words, and once
// space is back the next Ctrl+S saves every record.
class TestWritesOnFullDisk : public QObject
{
    Q_OBJECT

    // Each test runs on both disks; the fixture takes the disk from the row's name.
    static void disks() { TFillingDisk::addRows(); }

private Q_SLOTS:
    void init()
    {
        if (!TFillingDisk::available(QTest::currentDataTag()))
            QSKIP("a full disk needs a tmpfs, which only root can mount");
    }

    void workingFile_data() { disks(); }
    void workingFile()
    {
        TFixture f("data");
        f.addRow("A");
        f.addRow("B");
        QVERIFY(f.Session->FinishIssue(false));
        const QByteArray saved = readAll(f.Session->DataFileName3());
        f.addRow("C");

        f.Disk.fill();
        try {
            f.Session->FinishIssue(true);
            QFAIL("the save on a full disk succeeded");
        } catch (const EIssueNotSaved &error) {
            QCOMPARE(error.message(), QStringLiteral("Could not save XY210305 — the disk is full. Your records are "
                                                     "kept; free some space and press Ctrl+S."));
        }
        QCOMPARE(readAll(f.Session->DataFileName3()), saved);
        QVERIFY(f.table().ChangeCount() > 0);
        // A second try on the still full disk changes nothing either.
        QVERIFY_THROWS_EXCEPTION(EIssueNotSaved, f.Session->FinishIssue(true));
        QCOMPARE(readAll(f.Session->DataFileName3()), saved);

        f.Disk.freeSpace();
        QVERIFY(f.Session->FinishIssue(true));
        QCOMPARE(f.savedNames(), QStringList({"A", "B", "C"}));
        QVERIFY(readAll(f.Session->UnsentFileName()).contains("C, ;"));
    }

    void indexFile_data() { disks(); }
    void indexFile()
    {
        TFixture f("unsent");
        f.addRow("A");
        QVERIFY(f.Session->FinishIssue(false));
        const QByteArray exported = readAll(f.Session->UnsentFileName());
        f.addRow("B");

        f.Disk.fill();
        try {
            f.Session->FinishIssue(false);
            QFAIL("the index file was written on a full disk");
        } catch (const EIndexNotWritten &error) {
            QVERIFY2(error.message().startsWith("Could not write the index file") && error.message().contains("the disk is full")
                         && error.message().contains("saved in the working file"),
                     qPrintable(error.message()));
        }
        QCOMPARE(readAll(f.Session->UnsentFileName()), exported);
        QCOMPARE(f.savedNames(), QStringList({"A", "B"})); // the working file is saved

        // The index file is still owed, though the records no longer count as changes.
        f.Disk.freeSpace();
        QVERIFY(!f.Session->FinishIssue(false));
        QVERIFY(readAll(f.Session->UnsentFileName()).contains("B, ;"));
    }

    void settingsFile_data() { disks(); }
    void settingsFile()
    {
        TFixture f("settings");
        const QString path = f.Data->IniFileName();
        const QByteArray before = readAll(path);
        QVERIFY(before.contains("NewspaperCode=XY"));

        f.Disk.fill();
        try {
            f.Data->setUserName("Another Indexer");
            QFAIL("the settings were written on a full disk");
        } catch (const AtomicFile::EWriteError &error) {
            QCOMPARE(error.message(), QStringLiteral("Unable to write to %1").arg(path));
            QCOMPARE(error.reason(), QStringLiteral("the disk is full"));
        }
        QCOMPARE(readAll(path), before);

        // Opening another issue still works; the indexer is told once that the
        // settings could not be written.
        f.Session->FinishIssue(false);
        f.Session->closeIssue();
        f.Session->OpenIssue("AB", kIssueDate);
        QVERIFY(f.table().Active());
        const QStringList notices = f.Session->takeNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices[0].contains(QStringLiteral("Unable to write to %1 — the disk is full. Free some space.").arg(path)),
                 qPrintable(notices[0]));
        f.Session->closeIssue();
        f.Session->OpenIssue("XY", kIssueDate);
        QVERIFY(f.Session->takeNotices().isEmpty());
        QCOMPARE(readAll(path), before);

        f.Disk.freeSpace();
        f.Data->setUserName("Another Indexer");
        QCOMPARE(f.Data->RawUserName(), QStringLiteral("Another Indexer"));
    }
};

QTEST_GUILESS_MAIN(TestWritesOnFullDisk)
#include "TestWritesOnFullDisk.moc"

/*
 * Checks how TMainData finds its folders and settings file, reads stored values with fallbacks,
 * decides when to write the settings file, and moves files when the unsent folder changes. init()
 * builds fresh test services for each test and points the default unsent folder into the work
 * tree. Most tests then build the module through open(), which may plant a settings file first, so
 * DataModuleCreate reads that file. cleanup() releases the module before the services it was built
 * from.
 */
#include "store/MainData.h"
#include "store/files/StoreError.h"
#include "support/FolderLayout.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// The title callbacks return this, and the application folder is named after it.
const QString kTitle = QStringLiteral("Brenlow Indexer");

// The parent folders are made first, so a settings file can be planted in an application folder
// that does not exist yet. A failed open is ignored without any report.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A missing or unreadable file reads as an empty array, so the comparison fails instead of
// throwing.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMainData : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestServices> FTest;
    std::unique_ptr<TMainData> FData;

    // With no argument this gives the work folder itself; otherwise the relative path is joined
    // with a forward slash, so work("A/x.txt") is the work folder plus /A/x.txt.
    QString work(const QString &relative = QString()) const
    {
        const QString root = FTest->path(QStringLiteral("work"));
        return relative.isEmpty() ? root : root + QLatin1Char('/') + relative;
    }

    // A data module on the test's folders, with its settings file holding `ini` (none
    // when `ini` is null).
    TMainData &open(const QByteArray &ini = QByteArray())
    {
        // Assigning releases any earlier module, so one test may call open() twice, as
        // issueSelectionIsAlwaysWritten does.
        FData = std::make_unique<TMainData>(FTest->Services, [] { return kTitle; });
        // A null array means no settings file at all. An empty but non-null one would write an
        // empty file.
        if (!ini.isNull())
            writeBytes(FData->IniFileName(), ini);
        // The file is written before DataModuleCreate, so the module reads it when it opens its
        // settings.
        FData->DataModuleCreate();
        return *FData;
    }

private Q_SLOTS:
    void init()
    {
        FData.reset();
        FTest = std::make_unique<TTestServices>();
        // The default unsent folder lies in the listed tree, the settings file outside it.
        FTest->Services.UnsentParentDir = work(QStringLiteral("home"));
        // The work folder must exist before FolderLayout builds or lists trees in it.
        QDir().mkpath(work());
    }

    void cleanup()
    {
        // The module is released before the services it was built from.
        FData.reset();
        FTest.reset();
    }

    void paths_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("iniName");
        // The settings file is named after the executable with only its last extension dropped. A
        // dot in a folder name is not an extension.
        QTest::newRow("no extension") << "bin/Brenlow" << "Brenlow.ini";
        QTest::newRow("extension replaced") << "bin/Brenlow.exe" << "Brenlow.ini";
        QTest::newRow("last extension only") << "bin/Brenlow.v7.exe" << "Brenlow.v7.ini";
        QTest::newRow("dot in the folder only") << "bin.d/Brenlow" << "Brenlow.ini";
    }

    void paths()
    {
        QFETCH(QString, executable);
        QFETCH(QString, iniName);
        FTest->Services.ExecutablePath = FTest->path(executable);
        // The module is built without DataModuleCreate, because the path getters need no open
        // settings.
        const TMainData data(FTest->Services, [] { return kTitle; });
        // In the system's own separators throughout, as the indexer is shown them.
        const QString appData = QDir::toNativeSeparators(FTest->path(QStringLiteral("appdata/Brenlow Indexer")));
        QCOMPARE(data.AppDataDir(), appData);
        QCOMPARE(data.IniFileName(), appData + QDir::separator() + iniName);
        // The default unsent folder is a fixed subfolder of UnsentParentDir, which init points
        // into the work tree.
        QCOMPARE(data.DefaultUnsentDir(), QDir::toNativeSeparators(work(QStringLiteral("home/Brenlow Files"))));
    }

    void titleIsKeptOnceFound()
    {
        // The callback answers empty twice, then the title. AppDataDir must ask again while the
        // title is empty and stop asking once it has one, so "Other" is never taken.
        QStringList titles{QString(), QString(), kTitle, QStringLiteral("Other")};
        const TMainData data(FTest->Services, [&titles] { return titles.takeFirst(); });
        const QString common = QDir::toNativeSeparators(FTest->Services.CommonAppDataDir) + QDir::separator();
        // With an empty title, the folder is the common folder followed by a separator and nothing
        // else.
        QCOMPARE(data.AppDataDir(), common);
        QCOMPARE(data.AppDataDir(), common);
        QCOMPARE(data.AppDataDir(), common + kTitle);
        QCOMPARE(data.AppDataDir(), common + kTitle);
        QCOMPARE(titles, QStringList{QStringLiteral("Other")});
    }

    void firstStartGivesDefaults()
    {
        // A common folder that does not exist yet shows that DataModuleCreate makes the
        // application folder itself.
        FTest->Services.CommonAppDataDir = FTest->path(QStringLiteral("not/yet/there"));
        TMainData &data = open();
        QVERIFY(QFileInfo(data.AppDataDir()).isDir());
        // The Raw getters give what is stored, which is nothing here. The plain getters fall back
        // to the login name, the default unsent folder, the application folder and the Today
        // service's date.
        QCOMPARE(data.RawUserName(), QString());
        QCOMPARE(data.RawUnsentDir(), QString());
        QCOMPARE(data.RawDataDir(), QString());
        QCOMPARE(data.UserName(), QStringLiteral("tester"));
        QCOMPARE(data.UnsentDir(), data.DefaultUnsentDir());
        QCOMPARE(data.DataDir(), data.AppDataDir());
        QCOMPARE(data.NewspaperCode(), QString());
        QCOMPARE(data.IssueDate(), QDate(2021, 3, 5));
        QVERIFY(!QFileInfo::exists(data.IniFileName())); // reading writes nothing
    }

    void storedValuesAreRead()
    {
        // Section and key names differ in letter case from the ones the setters write, and the
        // lines end in CR LF. Both must still be read.
        TMainData &data = open("[user]\r\nname=SMITH, Jane\r\nUNSENTDIR=C:\\Brenlow Files\r\nDataDir=D:\\Data\r\n"
                                  "[Options]\r\nNewspaperCode=AB\r\nIssueDate=24/12/2020\r\n");
        QCOMPARE(data.UserName(), QStringLiteral("SMITH, Jane"));
        QCOMPARE(data.UnsentDir(), QStringLiteral("C:\\Brenlow Files"));
        QCOMPARE(data.DataDir(), QStringLiteral("D:\\Data"));
        QCOMPARE(data.NewspaperCode(), QStringLiteral("AB"));
        QCOMPARE(data.IssueDate(), QDate(2020, 12, 24));
    }

    void garbledSettingsGiveDefaults()
    {
        QByteArray garbage;
        // This is 300 bytes from a fixed formula that make no sense as settings text.
        for (int i = 0; i < 300; ++i)
            garbage.append(char((i * 91 + 7) & 0xFF));
        TMainData &data = open(garbage);
        QCOMPARE(data.UserName(), QStringLiteral("tester"));
        QCOMPARE(data.UnsentDir(), data.DefaultUnsentDir());
        QCOMPARE(data.IssueDate(), QDate(2021, 3, 5));
        // A read of an absent key still returns the given default, so the settings object stays
        // usable after unreadable contents.
        QCOMPARE(data.IniFile()->readInteger(QStringLiteral("Options"), QStringLiteral("FontSize"), 8), 8);
    }

    void takeoverRunsBeforeTheSettingsOpen()
    {
        // The module is built by hand, not through open(), so the hook is set before
        // DataModuleCreate runs.
        FData = std::make_unique<TMainData>(FTest->Services, [] { return kTitle; });
        bool ran = false;
        FData->setTakeoverHook([&ran](TMainData &data) {
            ran = true;
            // Inside the hook the application folder already exists but no settings object is open
            // yet, so whatever the hook writes is what the module reads next.
            QVERIFY(QFileInfo(data.AppDataDir()).isDir());
            QVERIFY(data.IniFile() == nullptr);
            writeBytes(data.IniFileName(), "[User]\nName=Taken over\n");
        });
        FData->DataModuleCreate();
        QVERIFY(ran);
        QCOMPARE(FData->UserName(), QStringLiteral("Taken over"));
        // DataModuleDestroy releases the settings object.
        FData->DataModuleDestroy();
        QVERIFY(FData->IniFile() == nullptr);
    }

    // Blanks after the stored name show whether the file was written at all.
    void userNameWrite_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("after");
        const QByteArray stored = "[User]\nName=Jo  \n";
        // An empty name keeps the file unchanged, and so does a name equal to the stored one once
        // its blanks are trimmed. A change in letter case alone is written.
        QTest::newRow("empty keeps the name") << stored << "" << stored;
        QTest::newRow("same name is not written") << stored << "Jo" << stored;
        QTest::newRow("other letter case is stored") << stored << "JO" << QByteArray("[User]\nName=JO\n");
        QTest::newRow("new name") << stored << "SMITH, Ann" << QByteArray("[User]\nName=SMITH, Ann\n");
        // With no User section, one is added after the existing sections, with a blank line
        // between them.
        QTest::newRow("login name when none is stored")
            << QByteArray("[Options]\nA=1\n") << "tester" << QByteArray("[Options]\nA=1\n\n[User]\nName=tester\n");
    }

    void userNameWrite()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, name);
        QFETCH(QByteArray, after);
        TMainData &data = open(before);
        data.setUserName(name);
        // The whole file is compared byte for byte, which checks both what was written and what
        // was left alone.
        QCOMPARE(readBytes(data.IniFileName()), after);
    }

    void issueDateRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDate>("expected");
        // Any stored text that does not parse in the current short format falls back to the Today
        // service's date, which is this one.
        const QDate today(2021, 3, 5);
        QTest::newRow("same format") << "24/12/2020" << "dd/MM/yyyy" << QDate(2020, 12, 24);
        QTest::newRow("another format") << "24/12/2020" << "yyyy-MM-dd" << today;
        // Under MM/dd/yyyy the text would give month 24, which does not exist, so the fallback
        // applies.
        QTest::newRow("day and month swapped") << "24/12/2020" << "MM/dd/yyyy" << today;
        QTest::newRow("word") << "soon" << "dd/MM/yyyy" << today;
    }

    void issueDateRead()
    {
        QFETCH(QString, stored);
        QFETCH(QString, format);
        QFETCH(QDate, expected);
        // The stored text is parsed with the services' regional short date format.
        FTest->Services.Regional.ShortDateFormat = format;
        QCOMPARE(open("[Options]\nIssueDate=" + stored.toUtf8() + "\n").IssueDate(), expected);
    }

    void issueSelectionIsAlwaysWritten()
    {
        // Unlike the user name, equal values are written again, which drops the trailing blanks.
        TMainData &data = open("[Options]\nNewspaperCode=AB  \nIssueDate=24/12/2020  \n");
        data.setNewspaperCode(QStringLiteral("AB"));
        data.setIssueDate(QDate(2020, 12, 24));
        QCOMPARE(readBytes(data.IniFileName()), QByteArray("[Options]\nNewspaperCode=AB\nIssueDate=24/12/2020\n"));
        // The date is written in the current short format, so under yyyy-MM-dd it is stored as
        // 2021-01-02 and read back the same way.
        FTest->Services.Regional.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
        TMainData &isoData = open();
        isoData.setIssueDate(QDate(2021, 1, 2));
        QCOMPARE(isoData.IssueDate(), QDate(2021, 1, 2));
        QVERIFY(readBytes(isoData.IniFileName()).contains("IssueDate=2021-01-02\n"));
    }

    // Writing UnsentDir: the tree below the work folder before and after, and the
    // folder stored afterwards. Paths are relative to the work folder; the default
    // unsent folder is "home/Brenlow Files".
    void unsentDirWrite_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("storedAfter");

        // In the layouts a trailing slash marks a folder. In "B/x.txt=A/x.txt" the part after '='
        // names the file whose contents this file holds, so it shows where a file came from.
        QTest::newRow("empty text does nothing")
            << QStringList{"A/x.txt"} << "A" << "" << QStringList{"A/", "A/x.txt=A/x.txt"} << "A";
        // Writing the folder already in effect makes it and stores it.
        QTest::newRow("folder in effect, not stored: made and stored, nothing moves")
            << QStringList{"home/"} << "" << "home/Brenlow Files"
            << QStringList{"home/", "home/Brenlow Files/"} << "home/Brenlow Files";
        QTest::newRow("default folder with files: nothing moves")
            << QStringList{"home/Brenlow Files/x.txt"} << "" << "home/Brenlow Files"
            << QStringList{"home/", "home/Brenlow Files/", "home/Brenlow Files/x.txt=home/Brenlow Files/x.txt"}
            << "home/Brenlow Files";
        QTest::newRow("stored folder missing: it is made")
            << QStringList{} << "A" << "A" << QStringList{"A/"} << "A";
        QTest::newRow("txt and zip move, then the folder goes")
            << QStringList{"A/x.txt", "A/y.zip", "B/"} << "A" << "B"
            << QStringList{"B/", "B/x.txt=A/x.txt", "B/y.zip=A/y.zip"} << "B";
        // A file ending in .cds3 stays behind, so the old folder still holds it and is kept.
        QTest::newRow("older working files move, cds3 stays")
            << QStringList{"A/a.cds", "A/b.cds2", "A/c.cds3"} << "A" << "B"
            << QStringList{"A/", "A/c.cds3=A/c.cds3", "B/", "B/a.cds=A/a.cds", "B/b.cds2=A/b.cds2"} << "B";
        QTest::newRow("subfolder stays")
            << QStringList{"A/x.txt", "A/sub/"} << "A" << "B"
            << QStringList{"A/", "A/sub/", "B/", "B/x.txt=A/x.txt"} << "B";
        QTest::newRow("hidden file stays")
            << QStringList{"A/.x.txt", "A/y.txt"} << "A" << "B"
            << QStringList{"A/", "A/.x.txt=A/.x.txt", "B/", "B/y.txt=A/y.txt"} << "B";
        // A file already at the target is replaced by the moved one.
        QTest::newRow("file at the target is replaced")
            << QStringList{"A/x.txt", "B/x.txt=old"} << "A" << "B" << QStringList{"B/", "B/x.txt=A/x.txt"} << "B";
        QTest::newRow("from the default folder")
            << QStringList{"home/Brenlow Files/x.txt"} << "" << "B"
            << QStringList{"B/", "B/x.txt=home/Brenlow Files/x.txt", "home/"} << "B";
        QTest::newRow("new folder made with its parents")
            << QStringList{"A/x.txt"} << "A" << "C/D"
            << QStringList{"C/", "C/D/", "C/D/x.txt=A/x.txt"} << "C/D";
        // "A/" names the stored folder with a trailing separator. It counts as the same folder,
        // and the setting is stored as written.
        QTest::newRow("trailing separator: nothing moves")
            << QStringList{"A/x.txt", "A/y.zip"} << "A" << "A/"
            << QStringList{"A/", "A/x.txt=A/x.txt", "A/y.zip=A/y.zip"} << "A/";
        // A target inside the old folder still receives the files, and the old folder stays
        // because it holds the new one.
        QTest::newRow("into a folder inside the old one")
            << QStringList{"A/x.txt"} << "A" << "A/new"
            << QStringList{"A/", "A/new/", "A/new/x.txt=A/x.txt"} << "A/new";
    }

    void unsentDirWrite()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, stored);
        QFETCH(QString, written);
        QFETCH(QStringList, after);
        QFETCH(QString, storedAfter);
        // The tree is built before open(), so the stored setting can point into it.
        FolderLayout::make(work(), before);
        TMainData &data =
            open(stored.isEmpty() ? QByteArray("[User]\n") : "[User]\nUnsentDir=" + work(stored).toUtf8() + "\n");
        // An empty row value is passed as a null string, because work("") would give the work
        // folder itself.
        data.setUnsentDir(written.isEmpty() ? QString() : work(written));
        QCOMPARE(FolderLayout::list(work()), after);
        // The stored setting is compared in full, so an empty expectation means nothing stored.
        QCOMPARE(data.RawUnsentDir(), storedAfter.isEmpty() ? QString() : work(storedAfter));
    }

    // Another name for the stored folder: another letter case (the same folder where the
    // file system ignores case) or a link to it. No file may be lost either way.
    void unsentDirAnotherName_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("other letter case") << false;
#ifndef Q_OS_WIN // QFile::link makes a shortcut file on Windows, not a second name
        QTest::newRow("link to the folder") << true;
#endif
    }

    void unsentDirAnotherName()
    {
        QFETCH(bool, link);
        FolderLayout::make(work(), {"A/x.txt", "A/y.zip"});
        // "a" is the stored folder "A" in lower case. On a file system that ignores case it
        // already exists as the same folder.
        const QString other = work(link ? QStringLiteral("L") : QStringLiteral("a"));
        if (link)
            QVERIFY(QFile::link(work(QStringLiteral("A")), other));
        // When both names reach one folder, listing through "A" must show the same two files
        // afterwards, with none lost by moving them onto themselves.
        const bool sameFolder = link || QFileInfo::exists(work(QStringLiteral("a")));
        TMainData &data = open("[User]\nUnsentDir=" + work(QStringLiteral("A")).toUtf8() + "\n");
        data.setUnsentDir(other);
        QCOMPARE(data.RawUnsentDir(), other);
        QCOMPARE(FolderLayout::list(other), (QStringList{"x.txt=A/x.txt", "y.zip=A/y.zip"}));
        if (sameFolder)
            QCOMPARE(FolderLayout::list(work(QStringLiteral("A"))), (QStringList{"x.txt=A/x.txt", "y.zip=A/y.zip"}));
    }

    // Files that cannot move stay in the old folder and are named in the result, with
    // the old folder; the new folder is stored all the same, so the files that did move
    // are where the setting says, and nothing is left unnamed.
    void unsentDirWriteThatFailsPartWay()
    {
        // A folder "x.txt" holding a folder "x.txt" stops the move of x.txt, also for root.
        FolderLayout::make(work(), {"A/x.txt", "A/y.txt", "A/z.zip", "B/x.txt/x.txt/"});
        TMainData &data = open("[User]\nUnsentDir=" + work(QStringLiteral("A")).toUtf8() + "\n");
        // The result names what could not move: each entry holds the file's old path and a reason
        // that is not empty.
        const FileMoves::TMoveResult result = data.setUnsentDir(work(QStringLiteral("B")));
        QCOMPARE(data.RawUnsentDir(), work(QStringLiteral("B")));
        QCOMPARE(result.Unmoved.size(), 1);
        QCOMPARE(result.Unmoved.first().Path, work(QStringLiteral("A/x.txt")));
        QVERIFY(!result.Unmoved.first().Reason.isEmpty());
        QCOMPARE(FolderLayout::list(work()),
                 (QStringList{"A/", "A/x.txt=A/x.txt", "B/", "B/x.txt/", "B/x.txt/x.txt/", "B/y.txt=A/y.txt",
                              "B/z.zip=A/z.zip"}));
        // A move with nothing left behind says so.
        QVERIFY(data.setUnsentDir(work(QStringLiteral("C"))).complete());
    }

    // The data folder read before the settings are open, as the single-copy guard needs
    // it: the stored folder, else the application folder; nothing is written.
    void dataDirOnDisk_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("expected"); // relative to the work folder; empty: the application folder
        // With no file, the module must fall back to the application folder and must not create
        // the file.
        QTest::newRow("no settings file") << QByteArray() << "";
        QTest::newRow("no key") << QByteArray("[User]\nName=Ann\n") << "";
        QTest::newRow("stored folder") << QByteArray("[User]\nDataDir=@/data\n") << "data";
    }

    void dataDirOnDisk()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, expected);
        TMainData data(FTest->Services, [] { return kTitle; });
        if (!ini.isNull())
            writeBytes(data.IniFileName(), ini.replace("@", work().toUtf8()));
        const QByteArray before = readBytes(data.IniFileName());
        QCOMPARE(data.dataDirOnDisk(), expected.isEmpty() ? data.AppDataDir() : work(expected));
        QCOMPARE(readBytes(data.IniFileName()), before);
        QCOMPARE(QFileInfo::exists(data.IniFileName()), !ini.isNull());
        // The read leaves no settings object open.
        QVERIFY(!data.IniFile());
    }

    // The settings file cannot be written (a folder stands in its place): every write
    // names the file, and the indexer's files stay where the stored setting says.
    void failedWritesLoseNothing()
    {
        FolderLayout::make(work(), {"home/Brenlow Files/x.txt"});
        FData = std::make_unique<TMainData>(FTest->Services, [] { return kTitle; });
        // A folder at the settings file's path makes every write to that file fail.
        QDir().mkpath(FData->IniFileName());
        FData->DataModuleCreate();
        const QString expected = QStringLiteral("Unable to write to %1").arg(FData->IniFileName());

        // Each setter is called in turn. Each must throw EStoreError naming the file, and QFAIL
        // catches a setter that returns.
        const std::function<void()> writes[] = {
            [this] { FData->setUserName(QStringLiteral("Ann")); },
            [this] { FData->setUnsentDir(work(QStringLiteral("B"))); },
            [this] { FData->setNewspaperCode(QStringLiteral("AB")); },
            [this] { FData->setIssueDate(QDate(2021, 1, 2)); },
        };
        for (const auto &write : writes) {
            try {
                write();
                QFAIL("the write did not fail");
            } catch (const EStoreError &error) {
                QCOMPARE(error.message(), expected);
            }
        }
        // The failed unsent-folder write still made B. x.txt stayed in the default folder, and the
        // setting still gives that folder.
        QCOMPARE(FolderLayout::list(work()),
                 (QStringList{"B/", "home/", "home/Brenlow Files/", "home/Brenlow Files/x.txt=home/Brenlow Files/x.txt"}));
        QCOMPARE(FData->UnsentDir(), FData->DefaultUnsentDir());
    }
};

QTEST_GUILESS_MAIN(TestMainData)
#include "TestMainData.moc"

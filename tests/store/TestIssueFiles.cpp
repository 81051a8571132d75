/*
 * Tests TIssueSession on top of TMainData: opening an issue by newspaper code and date, converting
 * working files of the two older layouts, and saving the working file and writing the index file
 * when an issue is finished. TFixture builds one session per test, with its data and unsent
 * folders under the test services' area and four handlers that log each call. Each test can then
 * check both the files on disk and the exact order of handler calls. The usual sequence is open,
 * change rows through table(), FinishIssue, then closeIssue before opening again. FinishIssue
 * returns true when it wrote the working file, and with true as its argument it also writes the
 * index file for an issue with nothing to save.
 */
#include "store/files/Abort.h"
#include "store/issue/IssueSession.h"
#include "store/MainData.h"
#include "store/files/StoreError.h"
#include "support/TestServices.h"
#include "support/FileBytes.h"
#include "support/PostedRows.h"

#include <QDir>
#include <QFile>
#include <QTest>

using L = Layout3::Field;
using TState = TNoticeTable::TState;

namespace {

// Every fixture opens this date. It gives the 210305 in file names such as XY210305 and the
// 2021-03-05 in the index file's header.
const QDate kIssueDate(2021, 3, 5);

QString fixture(const QString &name)
{
    // BRENLOW_FIXTURES_DIR is a string literal pasted in front of the sample file's name.
    return QStringLiteral(BRENLOW_FIXTURES_DIR "/") + name;
}

// The issue session as the window drives it: its four handlers record their calls, the
// after-insert handler writes the issue date, and the before-post one refuses on demand.
struct TFixture
{
    TTestServices Test;
    TMainData Data{Test.Services, [] { return QStringLiteral("Brenlow Indexer"); }};
    // Declared after Data because it is built from Data, and members are initialised in
    // declaration order.
    TIssueSession Session{Data};
    // Each handler call and each process-messages call is appended in order, so tests compare
    // exact sequences.
    QStringList Events;
    // When set, BeforePost throws EAbort, which refuses the pending row.
    bool RefusePost = false;

    TFixture()
    {
        // The data module is created before any setting is written through it. Both folders then
        // point under the test area.
        Data.DataModuleCreate();
        Data.setUnsentDir(Test.path("unsent"));
        Data.IniFile()->writeString("User", "DataDir", Test.path("data"));
        TIssueSession::THandlers handlers;
        // Sets each new row's event date, so a row's date shows whether this handler ran for it.
        handlers.AfterInsert = [this](TNoticeTable &t) {
            Events << "AfterInsert";
            t.setAsDate(L::EventDate, kIssueDate);
        };
        handlers.AfterScroll = [this](TNoticeTable &) { Events << "AfterScroll"; };
        handlers.BeforeInsert = [this](TNoticeTable &) { Events << "BeforeInsert"; };
        handlers.BeforePost = [this](TNoticeTable &) {
            Events << "BeforePost";
            if (RefusePost)
                throw EAbort();
        };
        Session.attachHandlers(handlers);
        // Logging these calls shows where FinishIssue yields between its steps.
        Session.setProcessMessages([this] { Events << "ProcessMessages"; });
    }

    // The session's rows live in the data module's DataSet3.
    TNoticeTable &table() { return Data.DataSet3(); }
    QString data(const QString &name) const { return Test.path("data/" + name); }
    // The index file is named from the code and the yyMMdd date, with a .txt extension, in the
    // unsent folder.
    QString unsent() const { return Test.path("unsent/XY210305.txt"); }
    void open(const QString &code = QStringLiteral("XY")) { Session.OpenIssue(code, kIssueDate); }
    // Finishes without forcing the index file, closes, and opens again, so the table is reloaded
    // from disk.
    void reopen()
    {
        Session.FinishIssue(false);
        Session.closeIssue();
        open();
    }
    // Append, set and Post, so each row passes through the insert and post handlers.
    void addRow(const QString &name)
    {
        table().Append();
        table().setAsString(L::FullName, name);
        table().Post();
    }
    QStringList names() { return fullNames(table()); }
    // The rows of a saved working file, read by a table of its own.
    QList<TNoticeRow> savedRows()
    {
        // Loaded into a separate table of layout 3, so the check does not depend on the session's
        // own table.
        TNoticeTable saved(NoticeRecord::layout3());
        saved.loadFromFile(data("XY210305.cds3"));
        return saved.Rows();
    }
};

} // namespace

class TestIssueFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each layout's file name is the data folder, the issue key and that layout's extension,
    // returned in native separators. Opening also stores the code and date in the data module.
    void fileNames()
    {
        TFixture f;
        f.open();
        QCOMPARE(f.Session.issueKey(), QStringLiteral("XY210305"));
        QCOMPARE(f.Session.DataFileName3(), QDir::toNativeSeparators(f.data("XY210305.cds3")));
        QCOMPARE(f.Session.DataFileName2(), QDir::toNativeSeparators(f.data("XY210305.cds2")));
        QCOMPARE(f.Session.DataFileName1(), QDir::toNativeSeparators(f.data("XY210305.cds")));
        QCOMPARE(f.Session.UnsentFileName(), QDir::toNativeSeparators(f.unsent()));
        QCOMPARE(f.Data.NewspaperCode(), QStringLiteral("XY"));
        QCOMPARE(f.Data.IssueDate(), kIssueDate);
    }

    // A folder named with or without a separator at its end gives the same file names.
    void folderWithOrWithoutSeparator_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::newRow("without separator") << QStringLiteral("out");
        QTest::newRow("with separator") << QStringLiteral("out/");
    }
    void folderWithOrWithoutSeparator()
    {
        QFETCH(QString, dir);
        TFixture f;
        f.Data.IniFile()->writeString("User", "UnsentDir", f.Test.path(dir));
        f.Data.IniFile()->writeString("User", "DataDir", f.Test.path(dir));
        f.open();
        for (const QString &name : {f.Session.UnsentFileName(), f.Session.DataFileName3()}) {
            // A trailing separator on the folder must not produce a doubled separator in the file
            // name.
            QVERIFY2(!name.contains("//"), qPrintable(name));
            QCOMPARE(QFileInfo(name).absolutePath(), f.Test.path("out"));
        }
    }

    // The index file's header names the indexer by the stored name alone (see
    // newIssueWithoutFiles for an indexer who never typed one).
    void indexHeaderNamesTheStoredUser()
    {
        TFixture f;
        // This stored name is the one the header ends with.
        f.Data.setUserName("Sample Indexer");
        f.open();
        f.Session.FinishIssue(true);
        QCOMPARE(readAll(f.unsent()), QByteArray("!QVv7.0 XY 2021-03-05 Sample Indexer\r\n\r\nNo listings\r\n"));
    }

    // Every row but the last has a valid date, so only the code makes it fail. The emoji is a
    // surrogate pair, two UTF-16 units long like a valid code, and is still rejected.
    void codesThatOpenNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QDate>("date");
        QTest::newRow("empty") << QString() << kIssueDate;
        QTest::newRow("one character") << QStringLiteral("X") << kIssueDate;
        QTest::newRow("three characters") << QStringLiteral("XYZ") << kIssueDate;
        QTest::newRow("dot dot") << QStringLiteral("..") << kIssueDate;
        QTest::newRow("hidden") << QStringLiteral(".X") << kIssueDate;
        QTest::newRow("Cyrillic") << QStringLiteral("\u0416\u0416") << kIssueDate;
        QTest::newRow("emoji") << QStringLiteral("\U0001F600") << kIssueDate;
        // Each forbidden character follows an X, giving a two-unit code in which only that
        // character is wrong.
        for (const char *bad : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|", "\t", "\x7f"})
            QTest::newRow(qPrintable(QStringLiteral("X") + QLatin1String(bad))) << QStringLiteral("X") + QLatin1String(bad) << kIssueDate;
        QTest::newRow("no date") << QStringLiteral("XY") << QDate();
    }
    void codesThatOpenNothing()
    {
        QFETCH(QString, code);
        QFETCH(QDate, date);
        TFixture f;
        f.Session.OpenIssue(code, date);
        QVERIFY(!f.table().Active());
        // A code that opens nothing leaves the NewspaperCode setting untouched.
        QVERIFY(f.Data.IniFile()->readString("Options", "NewspaperCode", "none") == QLatin1String("none"));
        // Forcing the index file still writes nothing when no issue is open.
        QVERIFY(!f.Session.FinishIssue(true));
        QVERIFY(!QDir(f.Test.path("unsent")).exists() || QDir(f.Test.path("unsent")).isEmpty());
        QVERIFY(!QDir(f.Test.path("data")).exists());
    }

    // A new issue with no older files opens an active, empty table.
    void newIssueWithoutFiles()
    {
        TFixture f;
        f.open();
        QVERIFY(f.table().Active());
        QVERIFY(f.table().IsEmpty());
        // Nothing changed, so an unforced finish writes neither file.
        QVERIFY(!f.Session.FinishIssue(false));
        QVERIFY(!QFile::exists(f.unsent()));
        QVERIFY(!f.Session.FinishIssue(true));
        // A forced finish writes only the header, here with nothing after the date, and still no
        // working file.
        QCOMPARE(readAll(f.unsent()), QByteArray("!QVv7.0 XY 2021-03-05 \r\n\r\nNo listings\r\n"));
        QVERIFY(!QFile::exists(f.data("XY210305.cds3")));
    }

    void savedIssueOpensAgainAsItWas()
    {
        TFixture f;
        f.open();
        f.addRow(QStringLiteral("SMITH, Zoë"));
        f.addRow("JONES, Al");
        f.table().First();
        // Insert puts the new row before the current first row, and it is left unposted when the
        // issue is finished.
        f.table().Insert();
        f.table().setAsString(L::FullName, "ABLE, Cy");
        f.table().setAsBoolean(L::NewNotice, true);
        f.Events.clear();
        // The pending insert is posted first, which is why BeforePost runs, and then the save
        // makes ProcessMessages run.
        QVERIFY(f.Session.FinishIssue(false));
        // The index file is written from the rows where they stand: no handler runs
        // for it, and the row that was posted stays the current one.
        QCOMPARE(f.Events, QStringList({"BeforePost", "ProcessMessages"}));
        QCOMPARE(f.table().RecNo(), 1);
        // A successful save leaves no changes counted.
        QCOMPARE(f.table().ChangeCount(), 0);
        const QList<TNoticeRow> rows = f.table().Rows();
        QVERIFY(QFile::exists(f.unsent()));
        f.Session.closeIssue();
        f.Events.clear();
        f.open();
        // The rows match field for field, including the new-notice flag and the non-ASCII letter.
        QCOMPARE(f.table().Rows(), rows);
        QCOMPARE(f.names(), QStringList({"ABLE, Cy", QStringLiteral("SMITH, Zoë"), "JONES, Al"}));
        QCOMPARE(f.table().RecNo(), 1);
        // Opening a saved file runs no insert or post handler; only the scroll to the first row is
        // logged.
        QCOMPARE(f.Events, QStringList({"AfterScroll"}));
        QCOMPARE(f.table().ChangeCount(), 0);
        // Nothing changed since opening, so nothing is saved.
        QVERIFY(!f.Session.FinishIssue(false));
    }

    // Layout 2 files keep their stored order, while layout 1 files come out sorted by name. The
    // binary and XML forms of each layout must give the same rows.
    void conversion_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("age");
        const QStringList stored{"WILSON, Jane", "ADAMS, Tom"};
        const QStringList sorted{"ADAMS, Tom", "MILLER, Ann", "WILSON, Jane"};
        QTest::newRow("cds2 binary") << "layout2.cds2" << stored << "C85";
        QTest::newRow("cds2 xml") << "layout2.cds2.xml" << stored << "C85";
        QTest::newRow("cds binary") << "layout1.cds" << sorted << "85";
        QTest::newRow("cds xml") << "layout1.cds.xml" << sorted << "85";
    }
    void conversion()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, names);
        QFETCH(QString, age);
        TFixture f;
        // The second dot-separated part of the sample's name picks the extension.
        // "layout2.cds2.xml" gives cds2, so an XML sample is saved as XY210305.cds2.
        const QString older = f.data("XY210305." + source.section('.', 1, 1));
        writeAll(older, readAll(fixture(source)));
        // Kept for checking later that the older file is untouched, and for feeding the second
        // conversion below.
        const QByteArray olderBytes = readAll(older);
        f.open();

        // Converted without the window's handlers; then the first row is shown.
        QCOMPARE(f.Events, QStringList({"AfterScroll"}));
        QCOMPARE(f.table().State(), TState::Browse);
        QCOMPARE(f.table().RecNo(), 1);
        QVERIFY(!f.table().controlsDisabled());
        QCOMPARE(f.names(), names);
        // Every converted row counts as a change, so finishing will write the .cds3 file.
        QCOMPARE(f.table().ChangeCount(), names.size());
        // The older rows, widened to this layout, hold its fields and no more.
        for (const TNoticeRow &row : f.table().Rows())
            QCOMPARE(row.capacity(), qsizetype(Layout3::FieldCount));

        TNoticeTable &t = f.table();
        // Rows are found by name because layout 1 sorts them into another order.
        t.setRecNo(names.indexOf("WILSON, Jane") + 1);
        QCOMPARE(t.asString(L::DateType), QStringLiteral("F"));
        QCOMPARE(t.asDate(L::EventDate), QDate(2021, 3, 3));
        QCOMPARE(t.asString(L::Age), age);
        QCOMPARE(t.asString(L::NoticeType), QStringLiteral("F"));
        // Compares the raw 8-bit bytes of the field, not its decoded text.
        QCOMPARE(t.asAnsi(L::AtLocn), QByteArray("Caf\xE9 & Co"));
        QCOMPARE(t.asString(L::LateOfLocn), QStringLiteral("Riverton"));
        QCOMPARE(t.asString(L::PrevName1), QStringLiteral("BROWN, Jane"));
        QCOMPARE(t.Value(L::NewNotice), QVariant(true));
        QCOMPARE(t.Value(L::CheckNotice), QVariant(false));
        // Fields the older layouts lack arrive null.
        QVERIFY(t.IsNull(L::BirthDate) && t.IsNull(L::BirthLocn) && t.IsNull(L::ObitRange));

        t.setRecNo(names.indexOf("ADAMS, Tom") + 1);
        QVERIFY(t.IsNull(L::EventDate)); // an empty date stays empty
        QVERIFY(t.IsNull(L::Age));
        QCOMPARE(t.asString(L::AgeType), QStringLiteral("m"));
        QCOMPARE(t.asString(L::NoticeType), QStringLiteral("O"));
        QCOMPARE(t.Value(L::NewNotice), QVariant(false)); // an empty flag arrives as false
        QCOMPARE(t.Value(L::CheckNotice), QVariant(false));

        // The handlers are back: a new row gets the issue date.
        f.Events.clear();
        t.Append();
        QCOMPARE(f.Events, QStringList({"BeforeInsert", "AfterInsert", "AfterScroll"}));
        // Cancel drops the appended row, so it adds no change.
        t.Cancel();

        // Converting with the handlers attached (row by row, each post checked) gives
        // the same rows as the conversion without them.
        {
            // This fixture opens the issue before any older file exists, so the open converts
            // nothing. The older file is written afterwards and imported explicitly while the
            // handlers are attached.
            TFixture attached;
            attached.open();
            writeAll(attached.data(QFileInfo(older).fileName()), olderBytes);
            if (source.startsWith("layout2"))
                attached.Session.ImportNewspaperFile2();
            else
                attached.Session.ImportNewspaperFile1();
            // BeforePost shows the import posted its rows one by one.
            QVERIFY(attached.Events.contains("BeforePost"));
            QCOMPARE(attached.table().Rows(), t.Rows());
            QCOMPARE(attached.table().ChangeCount(), names.size());
        }

        const QList<TNoticeRow> converted = t.Rows();
        QVERIFY(f.Session.FinishIssue(false));
        QCOMPARE(f.savedRows(), converted);
        // Saving writes only the .cds3 file; the older file keeps its bytes.
        QCOMPARE(readAll(older), olderBytes); // the older file stays
        f.Session.closeIssue();
        f.open();
        QCOMPARE(f.table().Rows(), converted);
        // Opening again reads the .cds3 file, so no conversion runs and no change is counted.
        QCOMPARE(f.table().ChangeCount(), 0);
    }

    // An empty older file converts to no rows and no changes, so no .cds3 is written and the older
    // file stays.
    void emptyOlderFileChangesNothing()
    {
        TFixture f;
        writeAll(f.data("XY210305.cds2"), readAll(fixture("layout2-empty.cds2")));
        f.open();
        QVERIFY(f.table().Active());
        QVERIFY(f.table().IsEmpty());
        QCOMPARE(f.table().ChangeCount(), 0);
        QVERIFY(!f.Session.FinishIssue(false));
        QVERIFY(!QFile::exists(f.data("XY210305.cds3")));
        QVERIFY(QFile::exists(f.data("XY210305.cds2")));
    }

    void whichFileIsRead()
    {
        TFixture f;
        writeAll(f.data("XY210305.cds2"), readAll(fixture("layout2.cds2")));
        writeAll(f.data("XY210305.cds"), readAll(fixture("layout1.cds")));
        f.open();
        // When both older files exist, only the .cds2 file is read.
        QCOMPARE(f.names(), QStringList({"WILSON, Jane", "ADAMS, Tom"})); // the .cds2 file only
        f.table().First();
        f.table().Delete();
        f.reopen();
        // After the save, the .cds3 file is read, though the .cds2 file still holds both rows.
        QCOMPARE(f.names(), QStringList({"ADAMS, Tom"})); // the .cds3 file only
    }

    // A folder named like the working file is not a working file: nothing opens (keyed
    // records could never be saved), the indexer is told why, and nothing is touched.
    void folderInPlaceOfTheWorkingFileOpensNothing()
    {
        TFixture f;
        writeAll(f.data("XY210305.cds2"), readAll(fixture("layout2.cds2")));
        // A folder is made at the path where the .cds3 file would go.
        QVERIFY(QDir().mkpath(f.data("XY210305.cds3")));
        try {
            f.open();
            QFAIL("the folder was opened as an issue");
        } catch (const EStoreError &error) {
            QVERIFY2(error.message().contains("is a folder, not a working file"), qPrintable(error.message()));
        }
        QVERIFY(!f.table().Active());
        QVERIFY(!f.Session.FinishIssue(true));
        QVERIFY(QFileInfo(f.data("XY210305.cds3")).isDir());
        QCOMPARE(readAll(f.data("XY210305.cds2")), readAll(fixture("layout2.cds2")));
        QVERIFY(!QFile::exists(f.unsent()));
    }

    // A header that counts fewer records than the file holds: every whole record is read,
    // the indexer is told how many were recovered, and the file as it was is kept beside
    // it before anything could overwrite it. Bytes that are no record are still only
    // bytes left over.
    void workingFileWithMoreRecordsThanItsHeaderCountsIsKept_data()
    {
        // counted replaces the header's record count of 3, and after is appended past the last
        // record.
        QTest::addColumn<int>("counted");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("told");
        QTest::newRow("one past the count") << 2 << QByteArray() << "1 record after the 2 the file's header counts was recovered";
        QTest::newRow("every record past the count")
            << 0 << QByteArray() << "3 records after the 0 the file's header counts were recovered";
        QTest::newRow("bytes after them")
            << 1 << QByteArray("xyz") << "2 records after the 1 the file's header counts were recovered\n3 bytes after the last record ignored";
    }
    void workingFileWithMoreRecordsThanItsHeaderCountsIsKept()
    {
        QFETCH(int, counted);
        QFETCH(QByteArray, after);
        QFETCH(QString, told);
        TFixture f;
        f.open();
        f.addRow("A");
        f.addRow("B");
        f.addRow("C");
        f.Session.FinishIssue(false);
        f.Session.closeIssue();
        // A clean save and close leaves no notices waiting.
        QVERIFY(f.Session.takeNotices().isEmpty());
        QByteArray bytes = readAll(f.data("XY210305.cds3"));
        QCOMPARE(bytes[14], char(3)); // the record count, a 32-bit number at offset 14
        // Only this byte is set, since both counts are below 256.
        bytes[14] = char(counted);
        bytes += after;
        writeAll(f.data("XY210305.cds3"), bytes);

        f.open();
        QCOMPARE(f.names(), QStringList({"A", "B", "C"}));
        const QStringList notices = f.Session.takeNotices();
        QCOMPARE(notices.size(), 1);
        // One notice both says how many records were recovered and names the backup file.
        QVERIFY2(notices[0].contains(told) && notices[0].contains("XY210305.cds3.bak"), qPrintable(notices[0]));
        // The backup holds the file as it was, appended bytes included.
        QCOMPARE(readAll(f.data("XY210305.cds3.bak")), bytes);

        // Saving writes what was read; the copy stays as it was, and a second opening of
        // another such file never writes over it.
        f.addRow("D");
        QVERIFY(f.Session.FinishIssue(false));
        QCOMPARE(f.savedRows().size(), 4);
        QCOMPARE(readAll(f.data("XY210305.cds3.bak")), bytes);
        f.Session.closeIssue();
        writeAll(f.data("XY210305.cds3"), bytes);
        f.open();
        // The first backup already exists, so the second opening keeps it and writes .bak2
        // instead.
        QCOMPARE(readAll(f.data("XY210305.cds3.bak2")), bytes);
    }

    // message is either the file's name or the name of a field the expected layout needs and the
    // file does not provide.
    void unreadableFilesOpenNothing_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("corrupt cds3") << "cds3" << QByteArray("\x96\x19\xE0\xBD\x01\x00", 6) << "XY210305.cds3";
        QTest::newRow("cds3 of layout 2") << "cds3" << readAll(fixture("layout2.cds2")) << "BirthDate";
        QTest::newRow("not a datapacket cds2") << "cds2" << QByteArray("hello") << "XY210305.cds2";
        QTest::newRow("cds of layout 2") << "cds" << readAll(fixture("layout2.cds2")) << "Age";
        QTest::newRow("truncated xml cds") << "cds" << readAll(fixture("layout1.cds.xml")).left(900) << "XY210305.cds";
        QTest::newRow("truncated cds") << "cds" << readAll(fixture("layout1.cds")).left(400) << "XY210305.cds";
    }
    // A file that cannot be read is reported, opens nothing and is never overwritten;
    // the handlers are attached again.
    void unreadableFilesOpenNothing()
    {
        QFETCH(QString, extension);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        TFixture f;
        const QString path = f.data("XY210305." + extension);
        writeAll(path, content);
        try {
            f.open();
            QFAIL("no error");
        } catch (const EStoreError &error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
        // The failed open leaves the table closed and its controls enabled.
        QVERIFY(!f.table().Active());
        QVERIFY(!f.table().controlsDisabled());
        QVERIFY(f.table().BeforePost && f.table().AfterInsert && f.table().AfterScroll && f.table().BeforeInsert);
        QVERIFY(!f.Session.FinishIssue(true));
        QCOMPARE(readAll(path), content);
        // Only the unreadable file is in the data folder: no backup and no converted file was
        // written.
        QCOMPARE(QDir(f.data("")).entryList(QDir::Files), QStringList{"XY210305." + extension});
    }

    void finishSavesOnlyChanges()
    {
        TFixture f;
        f.open();
        f.addRow("A");
        f.addRow("B");
        QVERIFY(f.Session.FinishIssue(false));
        // The index file is removed so the next finish shows whether it writes one again.
        QVERIFY(QFile::remove(f.unsent()));
        const QByteArray saved = readAll(f.data("XY210305.cds3"));

        f.table().First();
        f.table().Next();
        f.table().Edit(); // an edit that changes nothing is no change
        // First, Next, Edit and Prior leave the second row unchanged and make the first row
        // current again.
        f.table().Prior();
        QVERIFY(!f.Session.FinishIssue(false));
        QVERIFY(!QFile::exists(f.unsent()));

        // Deletes row A, the current row, so the save that follows leaves only B.
        f.table().Delete();
        QVERIFY(f.Session.FinishIssue(false));
        QCOMPARE(f.savedRows().size(), 1);
        QVERIFY(readAll(f.data("XY210305.cds3")) != saved);
        // The rewritten index file lists the remaining row B.
        QVERIFY(readAll(f.unsent()).contains("B, ;"));
    }

    void refusedPendingRowSavesNothing()
    {
        TFixture f;
        f.open();
        f.addRow("A");
        QVERIFY(f.Session.FinishIssue(false));
        const QByteArray saved = readAll(f.data("XY210305.cds3"));
        const QByteArray exported = readAll(f.unsent());
        f.table().setAsString(L::FullName, "CHANGED");
        f.RefusePost = true;
        f.Events.clear();
        // The exception from BeforePost stops the finish before any file is written, even with the
        // index file forced.
        QVERIFY_THROWS_EXCEPTION(EAbort, f.Session.FinishIssue(true));
        QCOMPARE(f.Events, QStringList({"BeforePost"}));
        QCOMPARE(f.table().State(), TState::Edit);
        QCOMPARE(f.table().asString(L::FullName), QStringLiteral("CHANGED"));
        // The unposted edit is not counted as a change.
        QCOMPARE(f.table().ChangeCount(), 0);
        QCOMPARE(readAll(f.data("XY210305.cds3")), saved);
        QCOMPARE(readAll(f.unsent()), exported);
    }

    void failedSaveKeepsTheChangesForTheNextFinish()
    {
        TFixture f;
        writeAll(f.Test.path("blocker"), "a file where a folder should be");
        // The data folder would lie under a file, so the save cannot create it.
        f.Data.IniFile()->writeString("User", "DataDir", f.Test.path("blocker/data"));
        f.open();
        f.addRow("A");
        f.addRow("B");
        QVERIFY_THROWS_EXCEPTION(EStoreError, f.Session.FinishIssue(false));
        // The failed save keeps the changes counted, and the index file is not written after it.
        QVERIFY(f.table().ChangeCount() > 0);
        QVERIFY(!QFile::exists(f.unsent()));

        QVERIFY(QFile::remove(f.Test.path("blocker")));
        // With the blocker gone, the same finish saves both rows.
        QVERIFY(f.Session.FinishIssue(false));
        TNoticeTable saved(NoticeRecord::layout3());
        saved.loadFromFile(f.Test.path("blocker/data/XY210305.cds3"));
        QCOMPARE(saved.RecordCount(), 2);
        QVERIFY(QFile::exists(f.unsent()));
    }

    // The working file was saved but the index file could not be written: the next
    // finish writes it, though nothing changed since.
    void failedExportIsWrittenAtTheNextFinish()
    {
        TFixture f;
        writeAll(f.Test.path("blocker"), "a file where a folder should be");
        // Here only the unsent folder is blocked, so the save succeeds and the export after it
        // fails.
        f.Data.IniFile()->writeString("User", "UnsentDir", f.Test.path("blocker/unsent"));
        f.open();
        f.addRow("A");
        QVERIFY_THROWS_EXCEPTION(EStoreError, f.Session.FinishIssue(false));
        QCOMPARE(f.savedRows().size(), 1);
        QVERIFY(QFile::remove(f.Test.path("blocker")));
        // Nothing is left to save, so the result is false, yet the index file owed from the failed
        // export is written.
        QVERIFY(!f.Session.FinishIssue(false));
        QVERIFY(readAll(f.Test.path("blocker/unsent/XY210305.txt")).contains("A, ;"));
        QVERIFY(QFile::remove(f.Test.path("blocker/unsent/XY210305.txt")));
        // Once written, the index file is not owed any more; deleting it and finishing again
        // writes nothing.
        QVERIFY(!f.Session.FinishIssue(false));
        QVERIFY(!QFile::exists(f.Test.path("blocker/unsent/XY210305.txt")));
    }

    // Another copy of the program, or a hand edit, changing the shared settings while
    // an issue is open never redirects this issue's files.
    void settingsChangedWhileOpenChangeOnlyThisIssue()
    {
        TFixture f;
        f.open();
        f.addRow("A");
        // The code, the date and the data folder are changed in the settings after the issue was
        // opened.
        f.Data.IniFile()->writeString("Options", "NewspaperCode", "AB");
        f.Data.IniFile()->writeString("Options", "IssueDate", "01/01/2020");
        f.Data.IniFile()->writeString("User", "DataDir", f.Test.path("elsewhere"));
        QVERIFY(f.Session.FinishIssue(false));
        // Both files still use the code, date and folders the issue was opened with.
        QCOMPARE(QDir(f.data("")).entryList(QDir::Files), QStringList{"XY210305.cds3"});
        QCOMPARE(QDir(f.Test.path("unsent")).entryList(QDir::Files), QStringList{"XY210305.txt"});
        QVERIFY(readAll(f.unsent()).startsWith("!QVv7.0 XY 2021-03-05 "));
        QVERIFY(!QDir(f.Test.path("elsewhere")).exists());
        QCOMPARE(f.Data.NewspaperCode(), QStringLiteral("AB")); // the settings are left as they are
    }

    void messagesAreHandledBetweenSaveAndExport()
    {
        TFixture f;
        f.open();
        f.addRow("A");
        bool savedFirst = false;
        // Replaces the fixture's logger with a check, made at the moment of the call, that the
        // working file exists and the index file does not yet.
        f.Session.setProcessMessages([&] {
            savedFirst = QFile::exists(f.data("XY210305.cds3")) && !QFile::exists(f.unsent());
        });
        QVERIFY(f.Session.FinishIssue(false));
        QVERIFY(savedFirst);
    }

    void hookingNests()
    {
        TFixture f;
        f.open();
        // After two unhooks, the handlers are detached and the table's controls are disabled.
        f.Session.UnhookDataSetEvents();
        f.Session.UnhookDataSetEvents();
        QVERIFY(!f.table().BeforePost && !f.table().AfterScroll);
        QVERIFY(f.table().controlsDisabled());
        // One hook after the two unhooks attaches the handlers again and enables the controls. A
        // second hook leaves them enabled.
        f.Session.HookDataSetEvents();
        QVERIFY(f.table().BeforePost && f.table().AfterScroll);
        QVERIFY(!f.table().controlsDisabled());
        f.Session.HookDataSetEvents();
        QVERIFY(!f.table().controlsDisabled());
        // Handlers handed over while hooked are attached at once.
        bool posted = false;
        // Only the fourth handler is set. Its flag is set during addRow, so a handler handed over
        // while hooked takes effect at once.
        f.Session.attachHandlers({{}, {}, {}, [&](TNoticeTable &) { posted = true; }});
        f.addRow("A");
        QVERIFY(posted);
    }
};

// Runs without a GUI application object; the moc include is needed for the Q_OBJECT class defined
// in this file.
QTEST_GUILESS_MAIN(TestIssueFiles)
#include "TestIssueFiles.moc"

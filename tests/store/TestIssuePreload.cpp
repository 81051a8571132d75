#include "store/issue/IssuePreload.h"
#include "store/issue/IssueSession.h"
#include "store/MainData.h"
#include "store/files/StoreError.h"
#include "support/PostedRows.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using L = Layout3::Field;

namespace {

const QDate kIssueDate(2021, 3, 5);

QStringList names(const TNoticeTable &table)
{
    QStringList out;
    for (int row = 0; row < table.RecordCount(); ++row)
        out << table.rowAsString(row, L::FullName);
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A data module whose settings name the issue XY of 5 March 2021, as the window finds
// them at start.
struct TFixture
{
    TTestServices Test;
    TMainData Data{Test.Services, [] { return QStringLiteral("Brenlow Indexer"); }};
    TIssueSession Session{Data};
    int Scrolls = 0;

    TFixture()
    {
        Data.DataModuleCreate();
        Data.setUnsentDir(Test.path("unsent"));
        Data.IniFile()->writeString("User", "DataDir", Test.path("data"));
        Data.setNewspaperCode(QStringLiteral("XY"));
        Data.setIssueDate(kIssueDate);
        QDir().mkpath(Test.path("data"));
        TIssueSession::THandlers handlers;
        handlers.AfterScroll = [this](TNoticeTable &) { ++Scrolls; };
        Session.attachHandlers(handlers);
    }

    QString file(const QString &name = QStringLiteral("XY210305.cds3")) const { return Test.path("data/" + name); }

    // Writes a working file of these names, as a save of the program leaves it.
    void save(const QStringList &rows, const QString &name = QStringLiteral("XY210305.cds3")) const
    {
        TNoticeTable table(NoticeRecord::layout3());
        fillByPosting(table, rows);
        table.saveToFile(file(name));
    }
};

} // namespace

class TestIssuePreload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The stored issue read ahead opens exactly as a read at the open would open it,
    // and the file is only read.
    void opensTheStoredIssueAsAReadWould()
    {
        TFixture f;
        QStringList many;
        for (int i = 0; i < 500; ++i)
            many << QStringLiteral("SURNAME%1, Given").arg(i);
        f.save(many);
        const QByteArray before = readAll(f.file());
        const QDateTime modified = QFileInfo(f.file()).lastModified();

        f.Session.preloadStoredIssue();
        f.Session.OpenIssue(QStringLiteral("XY"), kIssueDate);

        TNoticeTable direct(NoticeRecord::layout3());
        direct.loadFromFile(f.file());
        QVERIFY(f.Data.DataSet3().Active());
        QCOMPARE(f.Data.DataSet3().Rows(), direct.Rows());
        QCOMPARE(f.Data.DataSet3().CurrentRow(), 0);
        QCOMPARE(f.Data.DataSet3().ChangeCount(), 0);
        QVERIFY(!f.Data.DataSet3().Modified());
        QCOMPARE(f.Scrolls, 1);
        QCOMPARE(readAll(f.file()), before);
        QCOMPARE(QFileInfo(f.file()).lastModified(), modified);
        // The next issue change reads its file as always.
        f.Session.FinishIssue(false);
        f.Session.closeIssue();
        f.save({"ANOTHER, Name"});
        f.Session.OpenIssue(QStringLiteral("XY"), kIssueDate);
        QCOMPARE(names(f.Data.DataSet3()), QStringList{"ANOTHER, Name"});
    }

    // A file written after the read began is read again at the open: the rows shown are
    // the file's rows as it stands then.
    void aFileChangedMeanwhileIsReadAgain()
    {
        TFixture f;
        f.save({"OLD, One", "OLD, Two"});
        f.Session.preloadStoredIssue();
        f.save({"NEW, One", "NEW, Two", "NEW, Three"});
        f.Session.OpenIssue(QStringLiteral("XY"), kIssueDate);
        QCOMPARE(names(f.Data.DataSet3()), (QStringList{"NEW, One", "NEW, Two", "NEW, Three"}));
    }

    // A file that cannot be read fails the open with the message a read at the open
    // gives, and leaves the table closed; mended meanwhile, it opens.
    void aBadFileFailsAsAReadWould()
    {
        TFixture f;
        {
            QFile bad(f.file());
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write("not a working file at all");
        }
        QString expected;
        try {
            TNoticeTable direct(NoticeRecord::layout3());
            direct.loadFromFile(f.file());
        } catch (const EStoreError &error) {
            expected = error.message();
        }
        QVERIFY(!expected.isEmpty());

        f.Session.preloadStoredIssue();
        QString message;
        try {
            f.Session.OpenIssue(QStringLiteral("XY"), kIssueDate);
        } catch (const EStoreError &error) {
            message = error.message();
        }
        QCOMPARE(message, expected);
        QVERIFY(!f.Data.DataSet3().Active());

        f.Session.preloadStoredIssue();
        f.save({"MENDED, File"});
        f.Session.OpenIssue(QStringLiteral("XY"), kIssueDate);
        QCOMPARE(names(f.Data.DataSet3()), QStringList{"MENDED, File"});
    }

    // The first issue opened is another one: the read ahead is dropped, and the stored
    // issue opened later is read from its file as it then stands.
    void anotherIssueFirstDropsTheReadAhead()
    {
        TFixture f;
        f.save({"STORED, Issue"});
        f.save({"OTHER, Issue"}, QStringLiteral("AB210305.cds3"));
        f.Session.preloadStoredIssue();
        // An open that opens nothing keeps it for the open that follows.
        f.Session.OpenIssue(QString(), kIssueDate);
        f.Session.OpenIssue(QStringLiteral("AB"), kIssueDate);
        QCOMPARE(names(f.Data.DataSet3()), QStringList{"OTHER, Issue"});
        f.Session.FinishIssue(false);
        f.Session.closeIssue();
        f.Session.OpenIssue(QStringLiteral("XY"), kIssueDate);
        QCOMPARE(names(f.Data.DataSet3()), QStringList{"STORED, Issue"});
    }

    // The rows of a table that read a file pass to another table as they are; the
    // giving table is left closed.
    void rowsPassFromTableToTable()
    {
        TFixture f;
        f.save({"CARTER, Tom", "DOYLE, Meg", "EVANS, Ruth"});
        TNoticeTable read(NoticeRecord::layout3());
        read.loadFromFile(f.file());
        const QList<TNoticeRow> rows = read.Rows();
        TNoticeTable shown(NoticeRecord::layout3());
        QSignalSpy resets(&shown, &TNoticeTable::rowsReset);
        shown.loadRowsOf(read);
        QCOMPARE(shown.Rows(), rows);
        QCOMPARE(shown.CurrentRow(), 0);
        QCOMPARE(shown.State(), TNoticeTable::TState::Browse);
        QCOMPARE(shown.ChangeCount(), 0);
        QCOMPARE(resets.count(), 1);
        QVERIFY(!read.Active());
        QCOMPARE(read.RecordCount(), 0);
        // A closed table gives no rows: the receiving table opens empty.
        shown.loadRowsOf(read);
        QVERIFY(shown.Active());
        QCOMPARE(shown.RecordCount(), 0);
    }

    // A preload answers only for its own file, and once.
    void answersOnlyForItsFileOnce()
    {
        TFixture f;
        f.save({"WRITTEN, Later"});
        TIssuePreload preload(f.file(), NoticeRecord::layout3());
        TNoticeTable table(NoticeRecord::layout3());
        QVERIFY(!preload.loadInto(table, f.file("AB210305.cds3")));
        QVERIFY(preload.loadInto(table, f.file()));
        QCOMPARE(names(table), QStringList{"WRITTEN, Later"});
        QVERIFY(!preload.loadInto(table, f.file())); // once only
    }
};

QTEST_GUILESS_MAIN(TestIssuePreload)
#include "TestIssuePreload.moc"

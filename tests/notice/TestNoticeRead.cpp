/*
 * Runs the notice-read executable as its own process through runTool and checks what it prints.
 * Notices come either on standard input or from a file named as an argument, and standard output
 * is parsed as JSON. The tests check one output list per notice, character spans with --spans,
 * repair from a --places file, refusal of unreadable input, and a notice without an issue date.
 * The shared input TwoNotices holds three notices: one person, a couple, and none.
 */
#include "support/ToolRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// notice-read, the command-line notice reader: JSON notices in, per notice a JSON list of
// records with the record's field names out; a clear message and exit code 1 for input
// it cannot read.
namespace {

// The tests pass notices as `input` when they name no file, and leave `input` empty when a file
// argument supplies them.
TToolRun noticeRead(const QStringList &args, const QByteArray &input = {})
{
    return runTool(QStringLiteral(NOTICE_READ_PATH), args, input);
}

const QByteArray TwoNotices = R"([
 {"id": "a", "issue_date": "1931-03-05",
  "text": "HALLORAN.\u2014On the 3rd March, 1931, at Ballarat, Patrick Joseph, aged 72 years. Late of Dunnstown."},
 {"issue_date": "2013-12-18",
  "text": "KOWALSKI, Jan and Halina. Tragically taken together on 14 December 2013 at Yarrawonga."},
 {"issue_date": "2020-01-01", "text": "Fresh eggs for sale."}
])";

} // namespace

class TestNoticeRead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One array per input notice, in input order: 1, 2 and 0 records. A record has 17 keys, one
    // per field, and CheckNotice is a JSON boolean, not a string. The couple's second record
    // repeats the shared surname.
    void writesOneListOfRecordsPerNotice()
    {
        const TToolRun run = noticeRead({}, TwoNotices);
        QCOMPARE(run.ExitCode, 0);
        const QJsonArray out = QJsonDocument::fromJson(run.Out).array();
        QCOMPARE(out.size(), 3);
        QCOMPARE(out.at(0).toArray().size(), 1);
        QCOMPARE(out.at(1).toArray().size(), 2);
        QCOMPARE(out.at(2).toArray().size(), 0);
        const QJsonObject first = out.at(0).toArray().at(0).toObject();
        QCOMPARE(first.size(), 17);
        QCOMPARE(first.value(QStringLiteral("FullName")).toString(), QStringLiteral("HALLORAN, Patrick Joseph"));
        QCOMPARE(first.value(QStringLiteral("EventDate")).toString(), QStringLiteral("1931-03-03"));
        QCOMPARE(first.value(QStringLiteral("LateOfLocn")).toString(), QStringLiteral("Dunnstown"));
        QCOMPARE(first.value(QStringLiteral("CheckNotice")), QJsonValue(false));
        QCOMPARE(out.at(1).toArray().at(1).toObject().value(QStringLiteral("FullName")).toString(),
                 QStringLiteral("KOWALSKI, Halina"));
    }

    // Each entry of Spans is a [start, length] pair into the notice's decoded text, so
    // text.mid(start, length) must give back the printed words.
    void spansPointIntoTheNoticeText()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("notices.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TwoNotices);
        file.close();
        const TToolRun run = noticeRead({QStringLiteral("--spans"), file.fileName()});
        QCOMPARE(run.ExitCode, 0);
        const QJsonObject record = QJsonDocument::fromJson(run.Out).array().at(0).toArray().at(0).toObject();
        const QJsonArray span = record.value(QStringLiteral("Spans")).toObject().value(QStringLiteral("LateOfLocn")).toArray();
        const QString text = QJsonDocument::fromJson(TwoNotices).array().at(0).toObject().value(QStringLiteral("text")).toString();
        QCOMPARE(text.mid(span.at(0).toInt(), span.at(1).toInt()), QStringLiteral("Dunnstown"));
    }

    // The places file holds one known place per line; with "Bromley, Kent" in it, the printed
    // "Brornley, Kent" comes out repaired.
    void knownPlacesComeFromAFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile places(dir.filePath(QStringLiteral("places.txt")));
        QVERIFY(places.open(QIODevice::WriteOnly));
        places.write("Bromley, Kent\n");
        places.close();
        const QByteArray notice = R"([{"issue_date": "1927-07-04",
            "text": "ASHBY.\u2014On the 1st July, at Brornley, Kent, Henry George, aged 66 years."}])";
        const TToolRun run = noticeRead({QStringLiteral("--places"), places.fileName()}, notice);
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(QJsonDocument::fromJson(run.Out).array().at(0).toArray().at(0).toObject().value(QStringLiteral("AtLocn")).toString(),
                 QStringLiteral("Bromley, Kent"));
    }

    // Both JSON rows fail the same check: text that does not parse, and an object that is not a
    // list. The places row feeds a valid empty list, so only the missing places file can cause the
    // refusal.
    void unreadableInputGivesAMessageAndExitCode1_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("not JSON") << QStringList() << QByteArray("HALLORAN.--On the 3rd") << QByteArray("not a JSON list of notices");
        QTest::newRow("not a list") << QStringList() << QByteArray("{\"text\": \"x\"}") << QByteArray("not a JSON list of notices");
        QTest::newRow("missing file") << QStringList{QStringLiteral("/nonexistent/notices.json")} << QByteArray()
                                      << QByteArray("cannot read /nonexistent/notices.json");
        QTest::newRow("missing places file") << QStringList{QStringLiteral("--places"), QStringLiteral("/nonexistent/places.txt")}
                                             << QByteArray("[]") << QByteArray("cannot read /nonexistent/places.txt");
    }

    // Besides exit code 1 and the message, standard output must stay empty: no partial JSON is
    // written before the refusal.
    void unreadableInputGivesAMessageAndExitCode1()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, message);
        const TToolRun run = noticeRead(args, input);
        QCOMPARE(run.ExitCode, 1);
        QVERIFY2(run.Err.contains(message), run.Err.constData());
        QVERIFY(run.Out.isEmpty());
    }

    // The run still succeeds. Standard error names the notice by its 1-based position, and that
    // notice's list is empty.
    void noticeWithoutIssueDateIsNamedAndGivesNoRecords()
    {
        const TToolRun run = noticeRead({}, R"([{"text": "HALLORAN.\u2014On the 3rd March, 1931, at Ballarat, Patrick, aged 72."}])");
        QCOMPARE(run.ExitCode, 0);
        QVERIFY(run.Err.contains("notice 1 has no valid issue_date"));
        QCOMPARE(QJsonDocument::fromJson(run.Out).array().at(0).toArray().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNoticeRead)
#include "TestNoticeRead.moc"

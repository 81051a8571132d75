#include "support/ToolRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// scripts/notice-keystrokes, the count of keys to key notices from their texts through the
// window: small corpora with the reader's proposals given, each counted by hand below.
namespace {

const QString Script = QStringLiteral(BRENLOW_FIXTURES_DIR "/../../scripts/notice-keystrokes");

// The keyed record of the HALLORAN notice. Its spreadsheet: 25 for the name, 2 for D, 11
// for the date, 2 for y, 3 for the age, 2 for D, 9 and 10 for the places: 64.
QJsonObject halloran()
{
    return QJsonObject{{"FullName", "HALLORAN, Patrick Joseph"},
                       {"DateType", "D"},
                       {"EventDate", "1931-03-03"},
                       {"ObitRange", ""},
                       {"BirthDate", ""},
                       {"BirthLocn", ""},
                       {"AgeType", "y"},
                       {"Age", "72"},
                       {"NoticeType", "D"},
                       {"AtLocn", "Ballarat"},
                       {"LateOfLocn", "Dunnstown"},
                       {"FormerlyOfLocn", ""},
                       {"PrevName1", ""},
                       {"PrevName2", ""},
                       {"PrevName3", ""},
                       {"NewNotice", false},
                       {"CheckNotice", false}};
}

QJsonObject with(QJsonObject record, const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

int figure(const QByteArray &out, const QString &label)
{
    const QRegularExpression line(QStringLiteral("^%1\\s+(\\d+)").arg(QRegularExpression::escape(label)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(out));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

using TRecords = QList<QJsonObject>;

} // namespace

class TestNoticeKeystrokes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
            QSKIP("python3 is not installed");
        QVERIFY(QFile::exists(Script));
    }

    void keysThroughTheWindow_data()
    {
        QTest::addColumn<TRecords>("keyed");
        QTest::addColumn<TRecords>("proposed");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("spreadsheet");
        const QJsonObject h = halloran();
        // Ctrl+Shift+V, Enter.
        QTest::newRow("every value proposed exactly") << TRecords{h} << TRecords{h} << 2 << 64;
        // Alt+L, "Dunnstown".
        QTest::newRow("a place misread") << TRecords{h} << TRecords{with(h, {{"LateOfLocn", "Dunstown"}})} << 2 + 1 + 9 << 64;
        // Ctrl+A in the name editor where the focus is, the name.
        QTest::newRow("the name misread") << TRecords{h} << TRecords{with(h, {{"FullName", "HALLORAN, Patrick"}})}
                                          << 2 + 1 + 24 << 64;
        // Alt+A, Delete.
        QTest::newRow("a value the corpus leaves empty")
            << TRecords{with(h, {{"AtLocn", ""}})} << TRecords{h} << 2 + 1 + 1 << 64 - 9;
        // Alt+G, "72"; then Tab to the age unit, "W".
        QTest::newRow("an age and its unit")
            << TRecords{with(h, {{"AgeType", "w"}})} << TRecords{with(h, {{"Age", ""}})} << 2 + 1 + 2 + 1 + 1 << 64;
        // Alt+D, the date as dd/mm/yyyy; Tab, "F".
        QTest::newRow("a date and its kind")
            << TRecords{with(h, {{"DateType", "F"}, {"EventDate", "1931-03-05"}})} << TRecords{h} << 2 + 1 + 10 + 1 + 1
            << 64;
        // Alt+T, "O"; the obituary range shows after the selector: Tab, "1859-1931".
        QTest::newRow("an obituary's range")
            << TRecords{with(h, {{"NoticeType", "O"}, {"ObitRange", "1859-1931"}})} << TRecords{h} << 2 + 2 + 1 + 9
            << 64 + 10;
        // The box is the last editor: Alt+3 (prev name 3) and a Tab, Space. The spreadsheet
        // types one character for the flag and one key for its cell.
        QTest::newRow("a flag") << TRecords{with(h, {{"CheckNotice", true}})} << TRecords{h} << 2 + 2 + 1 << 64 + 2;
        const QJsonObject wife = with(h, {{"FullName", "HALLORAN, Bridget"}});
        // Ctrl+Shift+V, Enter, the next person, Enter.
        QTest::newRow("two persons") << TRecords{h, wife} << TRecords{h, wife} << 4 << 64 + 57;
        // The second person typed into a new record: Ctrl+N, the name (17) in the empty name
        // editor, Alt+D and the date (10), Alt+A "Ballarat", Tab "Dunnstown", Alt+G "72", Enter.
        QTest::newRow("a person missed") << TRecords{h, wife} << TRecords{h}
                                         << 2 + 1 + 17 + (1 + 10) + (1 + 8) + (1 + 9) + (1 + 2) + 1 << 64 + 57;
        // The proposal beyond the corpus is dropped with one key.
        QTest::newRow("a person beyond") << TRecords{h} << TRecords{h, wife} << 3 << 64;
    }
    void keysThroughTheWindow()
    {
        QFETCH(TRecords, keyed);
        QFETCH(TRecords, proposed);
        QFETCH(int, keys);
        QFETCH(int, spreadsheet);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QJsonArray keyedRecords;
        for (const QJsonObject &record : keyed)
            keyedRecords.append(record);
        QJsonArray proposedRecords;
        for (const QJsonObject &record : proposed)
            proposedRecords.append(record);
        const QJsonArray corpus{QJsonObject{{"id", "a"}, {"issue_date", "1931-03-05"}, {"text", "HALLORAN.—..."},
                                            {"records", keyedRecords}}};
        QFile corpusFile(dir.filePath(QStringLiteral("notices.json")));
        QVERIFY(corpusFile.open(QIODevice::WriteOnly));
        corpusFile.write(QJsonDocument(corpus).toJson());
        corpusFile.close();
        QFile proposalsFile(dir.filePath(QStringLiteral("proposals.json")));
        QVERIFY(proposalsFile.open(QIODevice::WriteOnly));
        proposalsFile.write(QJsonDocument(QJsonArray{proposedRecords}).toJson());
        proposalsFile.close();

        const TToolRun run = runTool(QStringLiteral("python3"), {Script, QStringLiteral("--proposals"), proposalsFile.fileName(),
                                                                 corpusFile.fileName()});
        QVERIFY2(run.ExitCode == 0, run.Err.constData());
        QCOMPARE(figure(run.Out, QStringLiteral("keys through the window")), keys);
        QCOMPARE(figure(run.Out, QStringLiteral("keys in a spreadsheet")), spreadsheet);
    }

    void proposalsThatDoNotMatchTheCorpusAreRefused()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile corpusFile(dir.filePath(QStringLiteral("notices.json")));
        QVERIFY(corpusFile.open(QIODevice::WriteOnly));
        corpusFile.write(R"([{"issue_date": "1931-03-05", "text": "x", "records": []}])");
        corpusFile.close();
        QFile proposalsFile(dir.filePath(QStringLiteral("proposals.json")));
        QVERIFY(proposalsFile.open(QIODevice::WriteOnly));
        proposalsFile.write("[[], []]");
        proposalsFile.close();
        const TToolRun run = runTool(QStringLiteral("python3"), {Script, QStringLiteral("--proposals"), proposalsFile.fileName(),
                                                                 corpusFile.fileName()});
        QVERIFY(run.ExitCode != 0);
        QVERIFY(run.Err.contains("1 notices in, 2 lists out"));
    }
};

QTEST_GUILESS_MAIN(TestNoticeKeystrokes)
#include "TestNoticeKeystrokes.moc"

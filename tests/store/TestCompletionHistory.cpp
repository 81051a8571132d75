#include "store/typing/CompletionHistory.h"
#include "store/issue/IssuePeople.h"
#include "store/typing/TypingHistory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using L = Layout3::Field;

namespace {

// A record of layout 3 with these texts, every other field empty.
TNoticeRow record(std::initializer_list<std::pair<int, const char *>> texts)
{
    TNoticeRow row(L::FieldCount);
    for (const auto &[field, text] : texts)
        row[field] = QByteArray(text);
    return row;
}

void saveIssue(const QString &fileName, const QList<TNoticeRow> &rows)
{
    TNoticeTable table(NoticeRecord::layout3());
    table.LoadRows(rows);
    table.saveToFile(fileName);
}

} // namespace

// The values typed before, and the best of them for what is being typed.
class TestCompletionHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bestValue_data()
    {
        QTest::addColumn<QStringList>("uses"); // value@stamp, one use each
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("best");
        const QStringList places{"Westbury@1", "Westbury Hospital@2", "Westbury Hospital@3", "Wellington@4",
                                 "Hamilton@5"};
        QTest::newRow("most used wins") << places << "We" << "Westbury Hospital";
        QTest::newRow("only what starts with the text") << places << "Wel" << "Wellington";
        QTest::newRow("letter case ignored") << places << "wESTBURY h" << "Westbury Hospital";
        QTest::newRow("the value itself when it is best") << QStringList{"Westbury@1", "Westbury@2", "Westbury Hospital@3"}
                                                         << "westbury" << "Westbury";
        QTest::newRow("a value typed in full wins over longer, more used ones")
            << QStringList{"Westbury@1", "Westbury General Hospital@2", "Westbury General Hospital@3"} << "WESTBURY"
            << "Westbury";
        QTest::newRow("equally used: the latest") << QStringList{"Ashburton@7", "Ashhurst@3"} << "Ash" << "Ashburton";
        QTest::newRow("a later use of the other") << QStringList{"Ashburton@2", "Ashhurst@3"} << "Ash" << "Ashhurst";
        QTest::newRow("none starts so") << places << "Z" << "";
        QTest::newRow("longer than every value") << places << "Hamilton East" << "";
        QTest::newRow("nothing typed") << places << "" << "";
        QTest::newRow("blanks around a value are no part of it") << QStringList{"  Picton @1"} << "Pic" << "Picton";
        QTest::newRow("two spellings are two values") << QStringList{"TAIHAPE@1", "Taihape@2", "Taihape@3"} << "t"
                                                     << "Taihape";
    }
    void bestValue()
    {
        QFETCH(QStringList, uses);
        QFETCH(QString, typed);
        QFETCH(QString, best);
        TCompletionHistory history;
        for (const QString &use : uses)
            history.Add(use.section(QLatin1Char('@'), 0, 0), use.section(QLatin1Char('@'), 1).toULongLong());
        QCOMPARE(history.Best(typed), best);
    }

    void aLongRunFollowsEveryChange()
    {
        // Thousands of values start with "S": the best of that run is remembered, and
        // must not outlive a use that changes it.
        TCompletionHistory history;
        for (int i = 0; i < 5000; ++i)
            history.Add(QStringLiteral("SMITH, Person %1").arg(i), 2, quint64(i));
        history.Add(QStringLiteral("SMITH, Person 17"), 1, 9000);
        QCOMPARE(history.Best(u"s"), QStringLiteral("SMITH, Person 17"));
        QCOMPARE(history.Best(u"S"), QStringLiteral("SMITH, Person 17"));
        history.Add(QStringLiteral("STEWART, Ann"), 9, 1);
        QCOMPARE(history.Best(u"s"), QStringLiteral("STEWART, Ann"));
        QCOMPARE(history.Best(u"sm"), QStringLiteral("SMITH, Person 17"));
        QCOMPARE(history.Count(), 5001);
    }

    void mergeAddsTheUses()
    {
        TCompletionHistory mine, read;
        mine.Add(QStringLiteral("Opunake"), 100);
        read.Add(QStringLiteral("Opotiki"), 1);
        read.Add(QStringLiteral("Opotiki"), 2);
        read.Add(QStringLiteral("Opunake"), 3);
        read.Add(QStringLiteral("Otaki"), 4);
        mine.Merge(read);
        QCOMPARE(mine.Count(), 3);
        QCOMPARE(mine.Uses(QStringLiteral("Opunake")), 2u);
        QCOMPARE(mine.Uses(QStringLiteral("Opotiki")), 2u);
        // Equally used: the post of this session (stamp 100) is the latest.
        QCOMPARE(mine.Best(u"op"), QStringLiteral("Opunake"));
        QCOMPARE(mine.Best(u"ot"), QStringLiteral("Otaki"));
        QVERIFY(mine.memoryBytes() > 0);
    }

    // The values as the notice reader takes them: each once however often it was used,
    // in its own letters, "Westbury" and "WESTBURY" apart.
    void everyValueListedOnce()
    {
        TCompletionHistory history;
        QCOMPARE(history.Values(), QStringList());
        history.Add(QStringLiteral("Westbury"), 1);
        history.Add(QStringLiteral("  Otaki "), 2);
        history.Add(QStringLiteral("WESTBURY"), 3);
        TCompletionHistory more;
        more.Add(QStringLiteral("Westbury"), 4);
        more.Add(QStringLiteral("Opunake"), 5);
        history.Merge(more);
        QStringList values = history.Values();
        QCOMPARE(values.size(), history.Count());
        values.sort();
        QCOMPARE(values, QStringList({"Opunake", "Otaki", "WESTBURY", "Westbury"}));
    }

    void aRecordPostedAgainCountsOnlyWhatChanged()
    {
        TTypingHistory history;
        const TNoticeRow first = record({{L::FullName, "SMITH, Mary"}, {L::AtLocn, "Westbury"}, {L::LateOfLocn, "Westbury"}});
        history.AddRecord(first, 1);
        QCOMPARE(history.Places.Uses(QStringLiteral("Westbury")), 2u);
        TNoticeRow changed = first;
        changed[L::LateOfLocn] = QByteArray("Picton");
        changed[L::Age] = QByteArray("80");
        history.AddRecord(changed, 2, first);
        QCOMPARE(history.Places.Uses(QStringLiteral("Westbury")), 2u);
        QCOMPARE(history.Places.Uses(QStringLiteral("Picton")), 1u);
        QCOMPARE(history.Names.Uses(QStringLiteral("SMITH, Mary")), 1u);
        // The age is no place and no name.
        QCOMPARE(history.Places.Count() + history.Names.Count(), 3);
    }

    // Many records taken in at once (an older issue converted) leave the histories exactly
    // as posting each in turn would: the same values, uses and stamps, so the same offers.
    void manyRecordsAtOnceAsIfEachWerePosted()
    {
        // Spellings that differ only in letter case or blanks, values used many times,
        // empty values, and a history that already holds some of them.
        const char *places[] = {"Westbury", "WESTBURY", " Westbury ", "Westbury Hospital", "wellington", "", "   ",
                                "Ashburton", "Ashhurst", "\xc9ketahuna"};
        const char *names[] = {"SMITH, Mary", "Smith, Mary", "SMITH, Maria", "BROWN, Ann", "brown, ann ", "", "O'NEIL, Pat"};
        QList<TNoticeRow> rows;
        for (int i = 0; i < 400; ++i) {
            TNoticeRow row = record({{L::FullName, names[(i * 7) % std::size(names)]},
                                     {L::AtLocn, places[(i * 3) % std::size(places)]},
                                     {L::BirthLocn, places[(i * 5 + 1) % std::size(places)]}});
            if (i % 4 == 0)
                row[L::PrevName1] = QByteArray(names[(i / 4) % std::size(names)]) + QByteArray::number(i % 12);
            if (i % 9 == 0)
                row[L::LateOfLocn] = QVariant(); // a null value is no use either
            rows << row;
        }
        TTypingHistory earlier;
        earlier.AddRecord(record({{L::FullName, "SMITH, Mary"}, {L::AtLocn, "Westbury"}, {L::LateOfLocn, "Picton"}}), 5);
        earlier.AddRecord(record({{L::FullName, "ZED, Zoe"}, {L::AtLocn, "ashburton"}}), 6);

        TTypingHistory oneByOne = earlier;
        quint64 stamp = 1000;
        for (const TNoticeRow &row : rows)
            oneByOne.AddRecord(row, ++stamp);
        TTypingHistory atOnce = earlier;
        atOnce.AddRecords(rows, 1001);

        QVERIFY(atOnce.Places == oneByOne.Places);
        QVERIFY(atOnce.Names == oneByOne.Names);
        QCOMPARE(atOnce.Records, oneByOne.Records);
        for (const QString typed : {"w", "We", "WESTBURY", "westbury h", "a", "Ash", "s", "smith, ma", "b", "o'", "z", "\u00e9"}) {
            QCOMPARE(atOnce.Places.Best(typed), oneByOne.Places.Best(typed));
            QCOMPARE(atOnce.Names.Best(typed), oneByOne.Names.Best(typed));
        }
        // A use changes what is offered: two histories that differ are told apart.
        atOnce.Names.Add(QStringLiteral("SMITH, Maria"), 1);
        QVERIFY(!(atOnce.Names == oneByOne.Names));

        // Nothing taken in is no change.
        TTypingHistory none = earlier;
        none.AddRecords({}, 1);
        QVERIFY(none.Places == earlier.Places && none.Names == earlier.Names);
        QCOMPARE(none.Records, earlier.Records);
    }

    void readingTheDataFolder()
    {
        QTemporaryDir dir;
        saveIssue(dir.filePath(QStringLiteral("AB210101.cds3")),
                  {record({{L::FullName, "BROWN, Ann"}, {L::AtLocn, "Westbury Hospital"}, {L::PrevName1, "GREEN, Ann"}}),
                   record({{L::FullName, "BROWN, Ann"}, {L::BirthLocn, "Westbury"}})});
        saveIssue(dir.filePath(QStringLiteral("AB210102.cds3")), {record({{L::FullName, "WHITE, Bo"}})});
        QFile damaged(dir.filePath(QStringLiteral("AB210103.cds3")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a working file");
        damaged.close();
        // An older layout and other files are no part of the history.
        QFile::copy(QStringLiteral(BRENLOW_FIXTURES_DIR "/layout2.cds2"), dir.filePath(QStringLiteral("AB200101.cds2")));

        const TTypingHistory history = TTypingHistory::readFolder(dir.path());
        QCOMPARE(history.Records, 3);
        QCOMPARE(history.Names.Uses(QStringLiteral("BROWN, Ann")), 2u);
        QCOMPARE(history.Names.Uses(QStringLiteral("GREEN, Ann")), 1u);
        // Used once each: the one of the later record.
        QCOMPARE(history.Places.Best(u"west"), QStringLiteral("Westbury"));
        QCOMPARE(history.Places.Count(), 2);
        QCOMPARE(history.Unreadable.size(), 1);
        QVERIFY2(history.Unreadable.first().contains(QStringLiteral("AB210103.cds3")),
                 qPrintable(history.Unreadable.first()));

        std::atomic<bool> stop{true};
        QCOMPARE(TTypingHistory::readFolder(dir.path(), &stop).Records, 0);
        QCOMPARE(TTypingHistory::readFolder(dir.filePath(QStringLiteral("missing"))).Records, 0);
    }

    // Years of working files, read in one pass and sorted once, leave the histories
    // exactly as adding each record one by one, oldest file first: the same values, uses
    // and stamps, so every start of every value completes the same. Handed over in pieces
    // as they are read, the pieces merged are that history again, each piece at least
    // as large as all before it.
    void aFolderOfManyIssuesAsIfEachRecordWereAdded()
    {
        // In memory where the system has such a folder: each of the hundreds of writes
        // syncs, which on a disk costs a trip to it.
        const QString memory = QStringLiteral("/dev/shm");
        QTemporaryDir dir(QFileInfo(memory).isWritable() ? memory + QStringLiteral("/brenlow-history-XXXXXX")
                                                         : QDir::tempPath() + QStringLiteral("/brenlow-history-XXXXXX"));
        QVERIFY(dir.isValid());
        std::mt19937 random(30);
        // Few values, so that most recur across files; spellings that differ in letter
        // case or blanks; ANSI letters beyond ASCII.
        const QList<QByteArray> surnames{"SMITH", "Smith", "BROWN", "O'NEIL", "WHITE ", "M\xfcLLER", "GREEN"};
        const QList<QByteArray> given{"Mary", "Ann", "Bob", "Jane", "\xc9mile"};
        const QList<QByteArray> places{"Westbury", "WESTBURY", "Westbury Hospital", " Picton", "Wellington",
                                       "\xc9ketahuna", "", "Ashburton", "Ashhurst"};
        auto pick = [&random](const QList<QByteArray> &from) { return from.at(int(random() % from.size())); };
        const QDateTime firstDay(QDate(2019, 1, 1), QTime(12, 0), Qt::UTC);
        QList<QList<TNoticeRow>> issues;
        for (int day = 0; day < 300; ++day) {
            QList<TNoticeRow> rows;
            for (int n = int(1 + random() % 6); n > 0; --n) {
                TNoticeRow row = record({{L::FullName, pick(surnames) + ", " + pick(given)}, {L::AtLocn, pick(places)}});
                if (random() % 3 == 0)
                    row[L::LateOfLocn] = pick(places);
                if (random() % 4 == 0)
                    row[L::BirthLocn] = pick(places);
                if (random() % 5 == 0)
                    row[L::PrevName1] = pick(surnames) + ", " + pick(given);
                rows << row;
            }
            const QDateTime written = firstDay.addDays(day);
            const QString fileName = dir.filePath(QStringLiteral("AB%1.cds3").arg(written.toString(QStringLiteral("yyMMdd"))));
            saveIssue(fileName, rows);
            // The order of the files is the order they were last written in, whatever their names.
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
            issues << rows;
        }
        QFile damaged(dir.filePath(QStringLiteral("AB180101.cds3")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a working file");
        damaged.close();

        TTypingHistory expected;
        quint64 stamp = 0;
        for (const QList<TNoticeRow> &rows : std::as_const(issues)) {
            for (const TNoticeRow &row : rows)
                expected.AddRecord(row, ++stamp);
        }

        const TTypingHistory read = TTypingHistory::readFolder(dir.path());
        QVERIFY(read.Places == expected.Places);
        QVERIFY(read.Names == expected.Names);
        QCOMPARE(read.Records, expected.Records);
        QCOMPARE(read.Issues, 300);
        QCOMPARE(read.Unreadable.size(), 1);
        for (const QList<TNoticeRow> &rows : std::as_const(issues)) {
            for (const TNoticeRow &row : rows) {
                for (const int field : TTypingHistory::placeFields() + TTypingHistory::nameFields()) {
                    const TCompletionHistory &history =
                        TTypingHistory::placeFields().contains(field) ? read.Places : read.Names;
                    const TCompletionHistory &wanted =
                        TTypingHistory::placeFields().contains(field) ? expected.Places : expected.Names;
                    const QString value = QString::fromLatin1(row.value(field).toByteArray());
                    for (qsizetype length = 1; length <= value.size(); ++length) {
                        QCOMPARE(history.Best(value.left(length)), wanted.Best(value.left(length)));
                        QCOMPARE(history.Best(value.left(length).toLower()), wanted.Best(value.left(length).toLower()));
                    }
                }
            }
        }

        // Handed over as the read goes: each time the history of the files read so far,
        // exactly as adding their records one by one; the last of them the whole folder.
        QList<TTypingHistory> handedOver;
        const TTypingHistory whole = TTypingHistory::readFolder(
            dir.path(), nullptr, [&handedOver](TTypingHistory &&soFar) { handedOver << std::move(soFar); }, 100);
        QVERIFY2(handedOver.size() >= 3, qPrintable(QString::number(handedOver.size())));
        QVERIFY(whole.Places == expected.Places && whole.Names == expected.Names);
        QCOMPARE(whole.Records, expected.Records);
        qsizetype before = 0;
        for (const TTypingHistory &soFar : std::as_const(handedOver)) {
            QVERIFY(soFar.Records >= std::max<qsizetype>(100, 2 * before));
            before = soFar.Records;
            TTypingHistory oneByOne;
            quint64 added = 0;
            qsizetype files = 0;
            for (const QList<TNoticeRow> &rows : std::as_const(issues)) {
                if (qsizetype(added) == soFar.Records)
                    break;
                for (const TNoticeRow &row : rows)
                    oneByOne.AddRecord(row, ++added);
                ++files;
            }
            QCOMPARE(qsizetype(added), soFar.Records);
            QCOMPARE(soFar.Issues, files);
            QVERIFY(soFar.Places == oneByOne.Places);
            QVERIFY(soFar.Names == oneByOne.Names);
        }
    }

    // A few values merged into a long history (an issue converted into years of them)
    // leave it as adding each would: new values at the start, the end and between, new
    // spellings of known ones, and more uses of known ones.
    void aFewMergedIntoMany()
    {
        TCompletionHistory many, few;
        for (int i = 0; i < 3000; ++i)
            many.Add(QStringLiteral("Place %1").arg(i * 2, 5, 10, QLatin1Char('0')), 1 + quint32(i % 3), quint64(i));
        TCompletionHistory expected = many;
        const QList<std::pair<QString, quint64>> uses{{"AAA first", 9001},      {"place 00004", 9002}, {"Place 00004", 9003},
                                                      {"Place 00005", 9004},    {"Place 00006", 9005}, {"Place 05998", 9006},
                                                      {"Place 05999", 9007},    {"zzz last", 9008},    {"Place 00005", 9009}};
        for (const auto &[value, stamp] : uses) {
            few.Add(value, stamp);
            expected.Add(value, stamp);
        }
        many.Merge(few);
        QVERIFY(many == expected);
        QCOMPARE(many.Count(), 3005);
        QCOMPARE(many.Uses(QStringLiteral("Place 00005")), 2u);
        QCOMPARE(many.Best(u"place 0000"), expected.Best(u"place 0000"));
        QCOMPARE(many.Best(u"z"), QStringLiteral("zzz last"));
    }

    void thePeopleOfAnIssue()
    {
        TIssuePeople people;
        const TNoticeRow death = record({{L::FullName, "SMITH, Mary"}, {L::NoticeType, "D"}, {L::AtLocn, "Westbury"}});
        const TNoticeRow funeral = record({{L::FullName, "Smith, Mary "}, {L::NoticeType, "F"}});
        people.Posted(death);
        people.Posted(funeral);
        QCOMPARE(people.Find(QStringLiteral(" smith, mary")).Count, 2);
        QCOMPARE(people.Find(QStringLiteral("SMITH, Mary")).NoticeType, QByteArray("F"));
        QCOMPARE(people.Find(QStringLiteral("SMITH, Maria")).Count, 0);

        // Posted again with another name: it is no longer a Mary.
        TNoticeRow renamed = funeral;
        renamed[L::FullName] = QByteArray("SMITH, Maria");
        people.Posted(renamed, funeral);
        QCOMPARE(people.Find(QStringLiteral("SMITH, Mary")).Count, 1);
        QCOMPARE(people.Find(QStringLiteral("SMITH, Maria")).Count, 1);
        people.Removed(death);
        QCOMPARE(people.Find(QStringLiteral("SMITH, Mary")).Count, 0);
        QCOMPARE(people.Find(QString()).Count, 0);
    }
};

QTEST_GUILESS_MAIN(TestCompletionHistory)
#include "TestCompletionHistory.moc"

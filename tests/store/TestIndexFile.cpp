/*
 * Tests the export of a notice table to an index file. Rows are built from layout 3's new-row
 * values plus chosen fields, loaded into the fixture's TNoticeTable, and exported to a file under
 * the temporary unsent folder. The bytes read back are compared with a stored fixture file, with
 * hand-written expected lines, or with a reference built from the per-column export functions.
 * Other tests check the name split and the header line, and that typed text keeps its code-page
 * bytes. They also check that the export leaves the table's current row, state, handlers and
 * signals alone, that a later export replaces the whole file, and that a blocked folder fails
 * naming its path.
 */
#include "store/files/Abort.h"
#include "store/index/IndexFile.h"
#include "platform/AnsiCodec.h"
#include "store/issue/NoticeTable.h"
#include "store/files/StoreError.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using L = Layout3::Field;
using TValues = QMap<int, QVariant>;
// Registering the map type lets it serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TValues)

namespace {

// An unreadable or absent file yields the marker text instead of empty bytes, so a comparison with
// an expected empty result still fails and shows why.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A row of layout 3: new-row values, then the given ones (QString texts are stored as
// ANSI bytes).
TNoticeRow makeRow(const TValues &values)
{
    // Every field starts at its new-row value, so fields a test does not name look as they would
    // in a freshly appended row.
    TNoticeRow row(Layout3::FieldCount);
    for (int field = 0; field < Layout3::FieldCount; ++field)
        row[field] = NoticeRecord::layout3().Fields[field].NewRowValue;
    for (auto it = values.begin(); it != values.end(); ++it)
        row[it.key()] = it.value().typeId() == QMetaType::QString ? QVariant(it.value().toString().toLatin1()) : it.value();
    return row;
}

QByteArray lines(const QStringList &list)
{
    QByteArray out;
    for (const QString &line : list)
        out += line.toLatin1() + "\r\n\r\n";
    return out;
}

// The issue XY of 5 March 2021 keyed by Sample Indexer, its index file written into the
// unsent folder of the test's temporary directory.
struct TFixture
{
    TTestServices Test;
    TNoticeTable Table{NoticeRecord::layout3()};
    // The path is a plain member so a test can point the export elsewhere before calling
    // exportFile, as the unwritable-folder test does.
    QString UnsentFile = Test.path("unsent/XY210305.txt");

    void exportFile(const QString &userName = QStringLiteral("Sample Indexer"))
    {
        // The current year comes from the test services' today, and the regional settings come
        // from the same services, so the description text depends on both.
        IndexFile::ExportNewspaperFile(Table, UnsentFile, IndexFile::HeaderLine("XY", QDate(2021, 3, 5), userName),
                                       Test.Services.Regional, Test.Today.year());
    }
    QByteArray exported(const QList<TNoticeRow> &rows)
    {
        // Loading replaces whatever rows the table held before, so each call exports exactly the
        // given rows.
        Table.LoadRows(rows);
        exportFile();
        return readAll(UnsentFile);
    }
};

// The index file as built line by line from the column builders: each line a text of
// its own, encoded as a whole. The file builder writes the same bytes without the
// texts; this keeps it honest.
QByteArray referenceBytes(const TNoticeTable &table, const QString &headerLine, const TRegionalSettings &regional,
                          int currentYear)
{
    using namespace IndexFile;
    QByteArray bytes;
    // Each line is encoded on its own, unlike the file builder, which is what makes this an
    // independent reference.
    const auto addLine = [&bytes](const QString &line) { bytes += AnsiCodec::encode(line) + "\r\n\r\n"; };
    addLine(headerLine);
    for (int row = 0; row < table.RecordCount(); ++row) {
        const QString fullName = ExportFullName(table, row);
        const QString noticeType = ExportNoticeType(table, row);
        // A record line has six fields separated by semicolons: name, date, age, notice type,
        // description and the new-notice flag.
        addLine(fullName + ';' + ExportDate(table, row, regional) + ';' + ExportAge(table, row) + ';' + noticeType + ';'
                + ExportDescription(table, row, regional, currentYear) + ';' + ExportNewNotice(table, row));
        // Previous names are taken in the order 1, 2, 3; each non-empty one adds a cross-reference
        // line with empty date and age, the same notice type, and "see" plus the full name.
        for (const QString &previous :
             {ExportPrevName1(table, row), ExportPrevName2(table, row), ExportPrevName3(table, row)}) {
            if (!previous.isEmpty())
                addLine(previous + ";;;" + noticeType + ";see " + fullName + ';');
        }
    }
    // An empty table gets the marker line with a single CR LF and no blank line after it.
    if (table.RecordCount() == 0)
        bytes += AnsiCodec::encode(QStringLiteral("No listings")) + "\r\n";
    return bytes;
}

// An issue of a few hundred rows that mixes every form a field takes: names with and
// without given names, blanks and accented bytes around them, previous names, ages
// with circa marks and every kind of age, every kind of date and notice, obituary
// ranges, birth dates in each typed form and invalid ones, places with blanks to trim.
QList<TNoticeRow> variedRows()
{
    const QList<QByteArray> names = {"SMITH, John", "  DOYLE ,Margaret  ", "EVANS", "O'NEIL,", ",Ann", "\tCAF\xC9, Ren\xE9 ",
                                     "", "   ", "VAN DER BERG, Jan, Pieter", "M\xDCLLER , J\xFCrgen\x80"};
    const QList<QByteArray> previous = {"", "", "BROWN, Margaret", " GREEN ", "  ", "WHITE,Sue", "\x8A\x9A, \xC0"};
    const QList<QByteArray> ages = {"", "85", "C90", "c7", "C", "inf", " 12 ", "99999", "c 3"};
    const QList<QByteArray> ageTypes = {"y", "m", "w", "d", "", " m", "y "};
    const QList<QByteArray> dateTypes = {"D", "F", "P", "B", "M", "", " F", "D "};
    const QList<QByteArray> noticeTypes = {"D", "O", "F", "B", "", " O", "O "};
    const QList<QByteArray> obitRanges = {"", "1931-2021", " 1900 - 1990 "};
    const QList<QByteArray> birthDates = {"", "12/7/1935", "3/1950", "1950", " 5 / 3 / 1950 ", "31/2/1950",
                                          "1600", "2099", "13/1950", "abc", "29/2/2000"};
    const QList<QByteArray> places = {"", "Springvale", "  General Hospital  ", "\tLake side\r", " ", "S\xE3o Paulo"};
    // The invalid QDate becomes a null event date at the point where the row is filled.
    const QList<QDate> dates = {QDate(2021, 3, 2), QDate(), QDate(1999, 12, 31), QDate(2021, 1, 9), QDate(812, 5, 6),
                                QDate(2021, 10, 15)};

    // A fixed seed gives the same 400 rows on every run, so a failing row can be reproduced.
    quint32 seed = 20210305;
    const auto pick = [&seed](const auto &list) {
        // The multiply-and-add wraps modulo 2^32 in quint32; the index is taken from the bits
        // above 16, reduced modulo the list size. For a list of three, (seed >> 16) % 3 picks
        // index 0, 1 or 2. Each pick advances the seed, so reordering the picks changes every
        // later row.
        seed = seed * 1103515245u + 12345u;
        return list.at(qsizetype((seed >> 16) % quint32(list.size())));
    };
    QList<TNoticeRow> rows;
    for (int i = 0; i < 400; ++i) {
        TNoticeRow row(Layout3::FieldCount);
        for (int field = 0; field < Layout3::FieldCount; ++field)
            row[field] = NoticeRecord::layout3().Fields[field].NewRowValue;
        row[L::FullName] = pick(names);
        row[L::PrevName1] = pick(previous);
        row[L::PrevName2] = pick(previous);
        row[L::PrevName3] = pick(previous);
        row[L::Age] = pick(ages);
        row[L::AgeType] = pick(ageTypes);
        row[L::DateType] = pick(dateTypes);
        row[L::NoticeType] = pick(noticeTypes);
        row[L::ObitRange] = pick(obitRanges);
        const QByteArray birthDate = pick(birthDates);
        // An empty pick is stored as a null value rather than as empty bytes, covering the missing
        // birth date as well as the blank ones.
        row[L::BirthDate] = birthDate.isEmpty() ? QVariant() : QVariant(birthDate);
        row[L::AtLocn] = pick(places);
        row[L::LateOfLocn] = pick(places);
        row[L::FormerlyOfLocn] = pick(places);
        row[L::BirthLocn] = pick(places);
        const QDate date = pick(dates);
        row[L::EventDate] = date.isValid() ? QVariant(date) : QVariant();
        // With i % 3 and i % 4, all four flag combinations occur: i = 0 only check, i = 1 only
        // new, i = 2 neither, i = 9 both.
        row[L::CheckNotice] = (i % 3) == 0;
        row[L::NewNotice] = (i % 4) == 1;
        rows << row;
    }
    return rows;
}

// These are the header bytes that exportFile writes with its default user name, followed by the
// line separator.
const QByteArray kHeader = "!QVv7.0 XY 2021-03-05 Sample Indexer\r\n\r\n";

} // namespace

class TestIndexFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExample()
    {
        TFixture f;
        const QList<TNoticeRow> rows = {
            makeRow({{L::FullName, "CARTER, Thomas Edward"}, {L::EventDate, QDate(2021, 3, 2)}, {L::Age, "85"},
                     {L::AtLocn, "General Hospital"}, {L::LateOfLocn, "Springvale"}, {L::BirthDate, "12/7/1935"},
                     {L::BirthLocn, "Millbrook"}, {L::NewNotice, true}}),
            makeRow({{L::FullName, "DOYLE,Margaret"}, {L::DateType, "F"}, {L::EventDate, QDate(2021, 3, 8)},
                     {L::Age, "C90"}, {L::NoticeType, "F"}, {L::LateOfLocn, "Riverton"},
                     {L::FormerlyOfLocn, "Lakeside"}, {L::PrevName1, "BROWN, Margaret"}, {L::CheckNotice, true}}),
            makeRow({{L::FullName, "EVANS, Ruth"}, {L::DateType, "P"}, {L::EventDate, QDate(2021, 3, 5)},
                     {L::ObitRange, "1931-2021"}, {L::Age, "89"}, {L::NoticeType, "O"}, {L::BirthDate, "1931"}}),
            makeRow({{L::FullName, "GRANT, Lily"}, {L::EventDate, QDate(2021, 3, 1)}, {L::Age, "6"},
                     {L::AgeType, "m"}, {L::BirthLocn, "Hillcrest"}}),
        };
        // The exported bytes must equal the stored fixture file byte for byte.
        QCOMPARE(f.exported(rows), readAll(QStringLiteral(BRENLOW_FIXTURES_DIR "/index-XY210305.txt")));
    }

    void recordLines_data()
    {
        QTest::addColumn<TValues>("values");
        QTest::addColumn<QStringList>("expected");
        const TValues plain{{L::FullName, "SMITH, Ann"}, {L::EventDate, QDate(2021, 3, 1)}};
        // Each case starts from the plain row; QMap::insert of a map overwrites the keys the case
        // names and keeps the rest.
        const auto with = [&plain](const TValues &more) {
            TValues values = plain;
            values.insert(more);
            return values;
        };
        QTest::newRow("plain") << plain << QStringList{"SMITH, Ann;01MAR2021;;D;;"};
        // A name without a comma still gets the comma and blank, as the name-split cases below
        // show.
        QTest::newRow("name without a comma") << with({{L::FullName, "GRANT"}}) << QStringList{"GRANT, ;01MAR2021;;D;;"};
        QTest::newRow("blanks around the comma, case kept")
            << with({{L::FullName, "  smith ,  ann  "}}) << QStringList{"smith, ann;01MAR2021;;D;;"};
        QTest::newRow("empty name") << with({{L::FullName, QVariant()}}) << QStringList{";01MAR2021;;D;;"};
        QTest::newRow("blank previous names give no line")
            << with({{L::PrevName1, "   "}, {L::PrevName3, ""}}) << QStringList{"SMITH, Ann;01MAR2021;;D;;"};
        QTest::newRow("three previous names in order")
            << with({{L::NoticeType, "F"}, {L::PrevName1, "JONES,Ann"}, {L::PrevName2, "BROWN"}, {L::PrevName3, "GREY, Ann Mary"}})
            << QStringList{"SMITH, Ann;01MAR2021;;F;;", "JONES, Ann;;;F;see SMITH, Ann;", "BROWN, ;;;F;see SMITH, Ann;",
                           "GREY, Ann Mary;;;F;see SMITH, Ann;"};
        QTest::newRow("a second name alone") << with({{L::PrevName2, "BROWN, Ann"}})
            << QStringList{"SMITH, Ann;01MAR2021;;D;;", "BROWN, Ann;;;D;see SMITH, Ann;"};
        QTest::newRow("obituary without a range") << with({{L::NoticeType, "O"}}) << QStringList{"SMITH, Ann;01MAR2021;;O;;"};
        // For an obituary, the date column carries the stored range exactly, leading blank
        // included, and the date type adds no suffix.
        QTest::newRow("obituary range as stored") << with({{L::NoticeType, "O"}, {L::ObitRange, " 1931-99"}, {L::DateType, "P"}})
            << QStringList{"SMITH, Ann; 1931-99;;O;;"};
        QTest::newRow("range of a non-obituary unused") << with({{L::ObitRange, "1931-2021"}})
            << QStringList{"SMITH, Ann;01MAR2021;;D;;"};
        QTest::newRow("funeral date") << with({{L::DateType, "F"}}) << QStringList{"SMITH, Ann;01MAR2021F;;D;;"};
        QTest::newRow("publication date") << with({{L::DateType, "P"}}) << QStringList{"SMITH, Ann;01MAR2021P;;D;;"};
        QTest::newRow("empty event date") << with({{L::EventDate, QVariant()}}) << QStringList{"SMITH, Ann;30DEC1899;;D;;"};
        QTest::newRow("age in years") << with({{L::Age, "85"}}) << QStringList{"SMITH, Ann;01MAR2021;(85);D;;"};
        QTest::newRow("circa months") << with({{L::Age, "C3"}, {L::AgeType, "m"}}) << QStringList{"SMITH, Ann;01MAR2021;(c3m);D;;"};
        // An age type with no age still gives a bracketed age.
        QTest::newRow("infant") << with({{L::AgeType, "inf"}}) << QStringList{"SMITH, Ann;01MAR2021;(inf);D;;"};
        QTest::newRow("stillborn") << with({{L::AgeType, "s/b"}}) << QStringList{"SMITH, Ann;01MAR2021;(s/b);D;;"};
        QTest::newRow("places trimmed")
            << with({{L::AtLocn, " Home "}, {L::FormerlyOfLocn, "Lakeside"}, {L::BirthDate, "3/1950"}})
            << QStringList{"SMITH, Ann;01MAR2021;;D;at Home, formerly of Lakeside (born Mar 1950);"};
        QTest::newRow("invalid birth date left out") << with({{L::BirthDate, "31/4/1950"}}) << QStringList{"SMITH, Ann;01MAR2021;;D;;"};
        QTest::newRow("only to be checked, new notice") << with({{L::CheckNotice, true}, {L::NewNotice, true}})
            << QStringList{"SMITH, Ann;01MAR2021;;D;to be checked;Y"};
        QTest::newRow("flags false") << with({{L::CheckNotice, false}, {L::NewNotice, false}})
            << QStringList{"SMITH, Ann;01MAR2021;;D;;"};
    }
    void recordLines()
    {
        QFETCH(TValues, values);
        QFETCH(QStringList, expected);
        TFixture f;
        // A single row is exported, so the expected file is the fixed header followed by the
        // case's lines.
        QCOMPARE(f.exported({makeRow(values)}), kHeader + lines(expected));
    }

    // The index form of a name is the name split at its first comma, blanks (and
    // controls) around each part dropped.
    void exportName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("indexForm");
        QTest::newRow("surname and given names") << "SMITH, Ann" << "SMITH, Ann";
        QTest::newRow("blanks and tabs around the parts") << "\t SMITH ,\t Ann Mary  " << "SMITH, Ann Mary";
        QTest::newRow("only the first comma splits") << "SMITH,Ann, Mary" << "SMITH, Ann, Mary";
        QTest::newRow("comma at the end") << "SMITH ," << "SMITH, ";
        QTest::newRow("comma first") << " ,Ann" << ", Ann";
        QTest::newRow("no comma") << " GRANT " << "GRANT, ";
        QTest::newRow("blank") << " \t " << "";
        QTest::newRow("empty") << "" << "";
    }
    void exportName()
    {
        QFETCH(QString, name);
        QFETCH(QString, indexForm);
        // The name split is called directly, without a table, so these cases cover only the text
        // rule.
        QCOMPARE(IndexFile::ExportName(name), indexForm);
    }

    void headerLine_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("no user name ends in a blank") << QString() << QByteArray("!QVv7.0 XY 2021-03-05 ");
        // A character that has a byte in the code page keeps that byte; one that has none is
        // written as '?'.
        QTest::newRow("outside the code page") << QStringLiteral("Zoë Łukasz") << QByteArray("!QVv7.0 XY 2021-03-05 Zo\xEB ?ukasz");
    }
    void headerLine()
    {
        QFETCH(QString, userName);
        QFETCH(QByteArray, header);
        TFixture f;
        // Loading no rows leaves an open but empty table, so only the header and the no-listings
        // line are written.
        f.Table.LoadRows({});
        f.exportFile(userName);
        QCOMPARE(readAll(f.UnsentFile), header + "\r\n\r\nNo listings\r\n");
    }

    void fieldsKeepTheirBytes()
    {
        TFixture f;
        const QByteArray expected = kHeader + "CAF\xC9, Ren\xE9;01MAR2021;;D;at ?l;\r\n\r\n";
        // The row goes through the editing path (append, set as string, post) instead of LoadRows,
        // so typed QString text must be stored as code-page bytes and written out unchanged.
        f.Table.createDataSet();
        f.Table.Append();
        f.Table.setAsString(L::FullName, QStringLiteral("CAFÉ, René"));
        f.Table.setAsString(L::AtLocn, QStringLiteral("Łl"));
        f.Table.setAsDate(L::EventDate, QDate(2021, 3, 1));
        f.Table.Post();
        f.exportFile();
        QCOMPARE(readAll(f.UnsentFile), expected);
    }

    // The file builder writes exactly the bytes that the column builders give, line for
    // line, over an issue that mixes every form of every field.
    void bytesMatchTheColumnBuilders()
    {
        TFixture f;
        TNoticeTable &table = f.Table;
        table.LoadRows(variedRows());
        const QString header = IndexFile::HeaderLine("XY", QDate(2021, 3, 5), QStringLiteral("Sample Indexer"));
        const TRegionalSettings &regional = f.Test.Services.Regional;
        const QByteArray expected = referenceBytes(table, header, regional, 2021);
        // These checks keep the comparison meaningful: the varied rows must produce many
        // cross-reference lines and at least one birth-date description.
        QVERIFY(expected.count("see ") > 100);
        QVERIFY(expected.contains("(born"));
        const QByteArray actual = IndexFile::Bytes(table, header, regional, 2021);
        // On a mismatch, lines are compared one by one first so the failure points at the first
        // differing line; the full comparison after that still catches a difference in line count.
        if (actual != expected) {
            const QList<QByteArray> actualLines = actual.split('\n');
            const QList<QByteArray> expectedLines = expected.split('\n');
            for (qsizetype i = 0; i < qMin(actualLines.size(), expectedLines.size()); ++i)
                QCOMPARE(actualLines.at(i), expectedLines.at(i));
        }
        QCOMPARE(actual, expected);

        // The empty table is checked too, since it takes the separate no-listings path.
        table.LoadRows({});
        QCOMPARE(IndexFile::Bytes(table, header, regional, 2021), referenceBytes(table, header, regional, 2021));
    }

    void rowInEditLeavesTheFileUntouched()
    {
        TFixture f;
        const QByteArray before = f.exported({makeRow({{L::FullName, "A"}})});
        TNoticeTable &table = f.Table;
        // The current row is changed but not posted; the export must ignore the unposted value and
        // write the same bytes as before.
        table.setAsString(L::FullName, "B");
        f.exportFile();
        QCOMPARE(readAll(f.UnsentFile), before);
        table.Cancel();
        // After the edit is cancelled, an appended, unposted row must not appear in the file
        // either.
        table.Append();
        f.exportFile();
        QCOMPARE(readAll(f.UnsentFile), before);
    }

    void secondExportReplacesTheWholeFile()
    {
        TFixture f;
        f.exported({makeRow({{L::FullName, "A, B"}}), makeRow({{L::FullName, "C, D"}, {L::PrevName1, "E"}})});
        TNoticeTable &table = f.Table;
        // Both rows are deleted, so the second export must leave only the header and the
        // no-listings line, with none of the earlier record or cross-reference bytes behind.
        table.Last();
        table.Delete();
        table.First();
        table.Delete();
        f.exportFile();
        QCOMPARE(readAll(f.UnsentFile), kHeader + "No listings\r\n");
    }

    // The rows are read where they stand: the current row stays, nothing that follows
    // the table hears of the export, and no handler runs, so none can fail it midway.
    void exportLeavesTheCurrentRowAlone()
    {
        TFixture f;
        TNoticeTable &table = f.Table;
        const QDate date(2021, 3, 1);
        table.LoadRows({makeRow({{L::FullName, "A"}, {L::EventDate, date}}),
                        makeRow({{L::FullName, "B"}, {L::EventDate, date}, {L::PrevName1, "D"}}),
                        makeRow({{L::FullName, "C"}, {L::EventDate, date}})});
        // The current row is set before the export and checked again after it.
        table.setRecNo(2);
        QStringList handled;
        // This handler throws, so an export that scrolled the table would fail; every handler also
        // records its name, and none may run.
        table.AfterScroll = [&](TNoticeTable &t) {
            handled << "AfterScroll " + t.asString(L::FullName);
            throw EStoreError("a handler ran");
        };
        table.BeforeInsert = [&](TNoticeTable &) { handled << "BeforeInsert"; };
        table.AfterInsert = [&](TNoticeTable &) { handled << "AfterInsert"; };
        table.BeforePost = [&](TNoticeTable &) { handled << "BeforePost"; };
        // Every table signal is watched, and each spy must still count zero after the export.
        QSignalSpy reset(&table, &TNoticeTable::rowsReset);
        QSignalSpy current(&table, &TNoticeTable::currentRowChanged);
        QSignalSpy state(&table, &TNoticeTable::stateChanged);
        QSignalSpy changed(&table, &TNoticeTable::rowChanged);
        QSignalSpy update(&table, &TNoticeTable::updateRecord);
        f.exportFile();
        QCOMPARE(readAll(f.UnsentFile), kHeader + lines({"A, ;01MAR2021;;D;;", "B, ;01MAR2021;;D;;",
                                                         "D, ;;;D;see B, ;", "C, ;01MAR2021;;D;;"}));
        QCOMPARE(handled, QStringList());
        for (const QSignalSpy *spy : {&reset, &current, &state, &changed, &update})
            QCOMPARE(spy->count(), 0);
        QCOMPARE(table.RecNo(), 2);
        QCOMPARE(table.State(), TNoticeTable::TState::Browse);
        // The export must not leave the table's controls disabled.
        QVERIFY(!table.controlsDisabled());
    }

    void unwritableFolderFailsAndNamesIt()
    {
        TFixture f;
        // A plain file takes the place of the folder, so the unsent folder below it cannot be
        // made.
        QFile blocker(f.Test.path("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.UnsentFile = f.Test.path("blocker/unsent/XY210305.txt");
        // Creating the data set gives an open, empty table, so any error must come from the folder
        // and not from the table.
        f.Table.createDataSet();
        try {
            f.exportFile();
            QFAIL("no error");
        } catch (const EStoreError &error) {
            // The message must contain the native form of the blocking path, which also holds if
            // it names the folder below it.
            QVERIFY2(error.message().contains(QDir::toNativeSeparators(f.Test.path("blocker"))), qPrintable(error.message()));
        }
    }
};

// The tests need no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TestIndexFile)
#include "TestIndexFile.moc"

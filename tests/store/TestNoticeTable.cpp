/*
 * Exercises TNoticeTable, a dataset of notice rows under one of three field layouts. The tests
 * cover the browse, edit and insert states, how leaving a row or refusing a post posts, cancels or
 * keeps the row, and which events and signals each change sends. They also cover storing text as
 * code-page bytes and moving rows to and from files, including rows decoded only on first read.
 * fill() and names() write and read FullName only. move() turns each way of leaving a row into one
 * call, so one data-driven test covers them all.
 */
#include "platform/AnsiCodec.h"
#include "store/files/Abort.h"
#include "store/issue/NoticeTable.h"

#include "store/files/StoreError.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using L = Layout3::Field;
using TState = TNoticeTable::TState;

namespace {

// A layout 3 table holding rows named after the given names, browsing the first.
void fill(TNoticeTable &table, const QStringList &names)
{
    // Each row is sized to layout 3's field count with only FullName set, so every other field
    // stays null.
    QList<TNoticeRow> rows;
    for (const QString &name : names) {
        TNoticeRow row(Layout3::FieldCount);
        row[L::FullName] = name.toLatin1();
        rows.append(row);
    }
    table.LoadRows(rows);
}

QStringList names(const TNoticeTable &table)
{
    // The names are read by row index rather than by moving the cursor.
    QStringList out;
    for (int row = 0; row < table.RecordCount(); ++row)
        out << table.rowAsString(row, L::FullName);
    return out;
}

// These are the ways to act on the current row. RecNo moves to the first row, and Post posts in
// place.
enum class TMove { Next, Prior, First, Last, RecNo, Append, Insert, Post };

void move(TNoticeTable &table, TMove how)
{
    switch (how) {
    case TMove::Next: table.Next(); break;
    case TMove::Prior: table.Prior(); break;
    case TMove::First: table.First(); break;
    case TMove::Last: table.Last(); break;
    case TMove::RecNo: table.setRecNo(1); break;
    case TMove::Append: table.Append(); break;
    case TMove::Insert: table.Insert(); break;
    case TMove::Post: table.Post(); break;
    }
}

} // namespace

class TestNoticeTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layouts_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QVariant>("newRowValue");
        // Type is an int, -1 when the layout lacks the field. Size is in bytes for text and 0 for
        // other types. The last column is the value a new row starts with.
        const auto text = int(TNoticeFieldType::Text);
        QTest::newRow("3 FullName") << 3 << "FullName" << text << 100 << QVariant();
        QTest::newRow("3 DateType") << 3 << "DateType" << text << 1 << QVariant(QByteArray("D"));
        QTest::newRow("3 EventDate") << 3 << "EventDate" << int(TNoticeFieldType::Date) << 0 << QVariant();
        QTest::newRow("3 ObitRange") << 3 << "ObitRange" << text << 9 << QVariant();
        QTest::newRow("3 BirthDate") << 3 << "BirthDate" << text << 10 << QVariant();
        QTest::newRow("3 AgeType") << 3 << "AgeType" << text << 3 << QVariant(QByteArray("y"));
        QTest::newRow("3 Age") << 3 << "Age" << text << 4 << QVariant();
        QTest::newRow("3 NoticeType") << 3 << "NoticeType" << text << 1 << QVariant(QByteArray("D"));
        QTest::newRow("3 PrevName3") << 3 << "PrevName3" << text << 100 << QVariant();
        QTest::newRow("3 CheckNotice") << 3 << "CheckNotice" << int(TNoticeFieldType::Boolean) << 0 << QVariant();
        // Layouts 1 and 2 have 15 fields against layout 3's 17.
        QTest::newRow("2 no BirthLocn") << 2 << "BirthLocn" << -1 << 0 << QVariant();
        QTest::newRow("2 Age") << 2 << "Age" << text << 4 << QVariant();
        // Age changes type across layouts: an integer in layout 1, four-byte text in layouts 2 and
        // 3.
        QTest::newRow("1 Age") << 1 << "Age" << int(TNoticeFieldType::Integer) << 0 << QVariant();
        QTest::newRow("1 no BirthDate") << 1 << "BirthDate" << -1 << 0 << QVariant();
    }
    void layouts()
    {
        QFETCH(int, layout);
        QFETCH(QString, field);
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(QVariant, newRowValue);
        const TNoticeLayout &l = layout == 3 ? NoticeRecord::layout3()
                               : layout == 2 ? NoticeRecord::layout2() : NoticeRecord::layout1();
        QCOMPARE(l.fieldCount(), layout == 3 ? 17 : 15);
        const int index = l.indexOf(field);
        if (type < 0) {
            QCOMPARE(index, -1);
            return;
        }
        QVERIFY(index >= 0);
        QCOMPARE(int(l.Fields[index].Type), type);
        QCOMPARE(l.Fields[index].Size, size);
        QCOMPARE(l.Fields[index].NewRowValue, newRowValue);
        // Every layout ends with CheckNotice.
        QCOMPARE(l.Fields.last().Name, QStringLiteral("CheckNotice"));
    }

    void newRowHoldsTheNewRowValues()
    {
        TNoticeTable table(NoticeRecord::layout3());
        // A table stays Closed until createDataSet makes it active and empty, at Eof and Bof at
        // once.
        QCOMPARE(table.State(), TState::Closed);
        table.createDataSet();
        QVERIFY(table.Active() && table.IsEmpty() && table.Eof() && table.Bof());
        table.Append();
        QCOMPARE(table.State(), TState::Insert);
        // The new-row values fill a fresh row without marking it modified, so leaving it untouched
        // cancels it, as leavingARow checks.
        QVERIFY(!table.Modified());
        for (int field = 0; field < table.FieldCount(); ++field) {
            const QString expected = field == L::DateType || field == L::NoticeType ? QStringLiteral("D")
                                   : field == L::AgeType ? QStringLiteral("y") : QString();
            QCOMPARE(table.asString(field), expected);
            // A field without a new-row value is null, not empty text.
            QCOMPARE(table.IsNull(field), expected.isEmpty());
        }
        QVERIFY(!table.asBoolean(L::NewNotice));
        QVERIFY(!table.asDate(L::EventDate).isValid());
    }

    void appendGoesToTheEndAndInsertInFrontOfTheCurrentRow()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A", "B", "C"});
        table.setRecNo(2);
        table.Append();
        table.setAsString(L::FullName, "NEW");
        // Append puts the new row after the last one, RecNo 4 of 4, whichever row was current.
        QCOMPARE(table.RecNo(), 4);
        table.Post();
        QCOMPARE(names(table), QStringList({"A", "B", "C", "NEW"}));

        table.setRecNo(2);
        table.Insert();
        table.setAsString(L::FullName, "SECOND");
        // Insert takes the current row's place and pushes B to RecNo 3.
        QCOMPARE(table.RecNo(), 2);
        table.setRecNo(4); // leaving the modified row posts it
        QCOMPARE(names(table), QStringList({"A", "SECOND", "B", "C", "NEW"}));
        // setRecNo(4) counts the inserted row as posted, so it lands on C.
        QCOMPARE(table.asString(L::FullName), QStringLiteral("C"));
        // Each post counts as one change: the append and the insert.
        QCOMPARE(table.ChangeCount(), 2);

        TNoticeTable empty(NoticeRecord::layout3());
        empty.createDataSet();
        empty.Insert();
        // Insert into an empty table makes row 1.
        QCOMPARE(empty.RecNo(), 1);
    }

    void leavingARow_data()
    {
        QTest::addColumn<bool>("inserted");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("how");
        // Seven ways of leaving, each crossed with edited or inserted and modified or not, make 28
        // rows.
        for (int how : {int(TMove::Next), int(TMove::Prior), int(TMove::First), int(TMove::Last),
                        int(TMove::RecNo), int(TMove::Append), int(TMove::Insert)}) {
            const QByteArray tag = QByteArray::number(how);
            QTest::newRow("edited, modified, " + tag) << false << true << how;
            QTest::newRow("edited, unmodified, " + tag) << false << false << how;
            QTest::newRow("inserted, modified, " + tag) << true << true << how;
            QTest::newRow("inserted, unmodified, " + tag) << true << false << how;
        }
    }
    // Leaving a modified row posts it, an unmodified one is cancelled (a new row is gone).
    void leavingARow()
    {
        QFETCH(bool, inserted);
        QFETCH(bool, modified);
        QFETCH(int, how);
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A", "B", "C"});
        table.setRecNo(2);
        if (inserted)
            table.Insert();
        else
            table.Edit();
        if (modified)
            table.setAsString(L::AtLocn, "Here");
        int posts = 0;
        table.BeforePost = [&](TNoticeTable &) { ++posts; };
        move(table, TMove(how));
        // Append and Insert leave the row and then open a new one. That new row is cancelled, so
        // every case ends in browse.
        if (how == int(TMove::Append) || how == int(TMove::Insert))
            table.Cancel();
        QCOMPARE(table.State(), TState::Browse);
        QCOMPARE(posts, modified ? 1 : 0);
        QCOMPARE(table.ChangeCount(), modified ? 1 : 0);
        // An inserted row survives only if it was modified. Otherwise leaving drops it, and the
        // count is back to 3.
        QCOMPARE(table.RecordCount(), inserted && modified ? 4 : 3);
        // Row index 1 holds B, or the inserted row in front of B.
        const int changedRow = 1;
        QCOMPARE(table.rowAsString(changedRow, L::AtLocn), modified ? QStringLiteral("Here") : QString());
        // The inserted row only got AtLocn, so its FullName is empty.
        QCOMPARE(table.rowAsString(changedRow, L::FullName), inserted && modified ? QString() : QStringLiteral("B"));
    }

    void refusedPostLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<bool>("inserted");
        QTest::addColumn<int>("how");
        // Post itself is in this list, unlike in leavingARow: a refused post must leave the row
        // alone whether it is called directly or reached by leaving.
        for (int how : {int(TMove::Post), int(TMove::Next), int(TMove::Prior), int(TMove::First),
                        int(TMove::Last), int(TMove::RecNo), int(TMove::Append), int(TMove::Insert)}) {
            QTest::newRow("edit " + QByteArray::number(how)) << false << how;
            QTest::newRow("insert " + QByteArray::number(how)) << true << how;
        }
    }
    void refusedPostLeavesEverythingAsItWas()
    {
        QFETCH(bool, inserted);
        QFETCH(int, how);
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A", "B", "C"});
        table.setRecNo(2);
        if (inserted)
            table.Insert();
        // On a browsed row, setting a field starts an edit, so both cases reach the move with a
        // modified row.
        table.setAsString(L::FullName, "BAD");
        int inserts = 0;
        table.BeforeInsert = [&](TNoticeTable &) { ++inserts; };
        // BeforePost refuses the post by throwing EAbort, and the exception reaches the caller.
        table.BeforePost = [](TNoticeTable &) { throw EAbort(); };
        QSignalSpy current(&table, &TNoticeTable::currentRowChanged);
        QVERIFY_THROWS_EXCEPTION(EAbort, move(table, TMove(how)));
        // Nothing moves: the state, record number and value stay the same, no change is counted,
        // Append and Insert run no BeforeInsert, and no current-row signal is sent.
        QCOMPARE(table.State(), inserted ? TState::Insert : TState::Edit);
        QVERIFY(table.Modified());
        QCOMPARE(table.RecNo(), 2);
        QCOMPARE(table.asString(L::FullName), QStringLiteral("BAD"));
        QCOMPARE(table.RecordCount(), inserted ? 4 : 3);
        QCOMPARE(table.ChangeCount(), 0);
        QCOMPARE(inserts, 0);
        QCOMPARE(current.count(), 0);
        // Cancel still puts the row back as it was.
        table.Cancel();
        // Cancel removes the inserted row or restores B, so the names are as loaded.
        QCOMPARE(names(table), QStringList({"A", "B", "C"}));
        QCOMPARE(table.asString(L::FullName), QStringLiteral("B"));
    }

    void cancelAndDelete()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A", "B", "C"});
        table.Last();
        table.Append();
        table.setAsString(L::FullName, "D");
        table.Delete(); // an unposted new row is only dropped
        QCOMPARE(names(table), QStringList({"A", "B", "C"}));
        QCOMPARE(table.ChangeCount(), 0);
        // Dropping the appended row leaves the cursor on the last row, 3.
        QCOMPARE(table.RecNo(), 3);

        table.setRecNo(2);
        table.setAsString(L::FullName, "CHANGED");
        table.Delete(); // a row in edit goes with its edits
        QCOMPARE(names(table), QStringList({"A", "C"}));
        // After a delete, the next row becomes current.
        QCOMPARE(table.asString(L::FullName), QStringLiteral("C"));
        QCOMPARE(table.State(), TState::Browse);
        // Deleting the new row counted nothing, while deleting a posted row counts one change.
        QCOMPARE(table.ChangeCount(), 1);

        table.Delete();
        table.Delete();
        // Two more deletes empty the table: RecNo becomes 0, and both ends are reached.
        QVERIFY(table.IsEmpty());
        QCOMPARE(table.RecNo(), 0);
        QVERIFY(table.Eof() && table.Bof());
        table.Delete(); // nothing left: nothing happens
        // Three deletes of posted rows make three changes. The delete on the empty table adds
        // none.
        QCOMPARE(table.ChangeCount(), 3);
        table.mergeChangeLog();
        QCOMPARE(table.ChangeCount(), 0);
    }

    // Rows handed over together end as the same rows appended, filled and posted one by
    // one: values fitted (texts cut to size, an empty text an empty field, a value equal
    // to the new-row value kept), each row a change, the last one current.
    void appendPostedMatchesAppendSetPost()
    {
        QList<TNoticeRow> given;
        TNoticeRow full = TNoticeRow(Layout3::FieldCount);
        full[L::FullName] = QByteArray(120, 'N'); // longer than the field
        full[L::DateType] = QByteArray("D");        // the new-row value
        full[L::AgeType] = QByteArray("");          // an empty text
        // A QString is given where bytes are stored. The other table gets the same value through
        // setValue, so both paths must convert it alike.
        full[L::Age] = QStringLiteral("c9\u00e9");   // a text given as text
        full[L::EventDate] = QDate(2021, 3, 5);
        full[L::NewNotice] = true;
        full[L::CheckNotice] = false;
        // The second row is all nulls. The third holds one value and so is shorter than the
        // layout.
        given << full << TNoticeRow(Layout3::FieldCount) << TNoticeRow{QByteArray("SHORT, Row")};

        TNoticeTable oneByOne(NoticeRecord::layout3());
        fill(oneByOne, {"FIRST, Ann"});
        for (const TNoticeRow &row : std::as_const(given)) {
            oneByOne.Append();
            for (int field = 0; field < Layout3::FieldCount; ++field)
                oneByOne.setValue(field, row.value(field)); // a missing value empties the field
            oneByOne.Post();
        }

        TNoticeTable together(NoticeRecord::layout3());
        fill(together, {"FIRST, Ann"});
        // Only the batch table is spied on: it must reset its observers once rather than signal
        // each row.
        QSignalSpy resets(&together, &TNoticeTable::rowsReset);
        together.appendPosted(given);

        // Rows are compared as stored values, so cutting, emptying and converting must match
        // exactly.
        QCOMPARE(together.Rows(), oneByOne.Rows());
        QCOMPARE(together.ChangeCount(), 3);
        QCOMPARE(together.ChangeCount(), oneByOne.ChangeCount());
        QCOMPARE(together.RecNo(), oneByOne.RecNo());
        QCOMPARE(together.State(), TState::Browse);
        QCOMPARE(together.Eof(), oneByOne.Eof());
        QCOMPARE(together.Bof(), oneByOne.Bof());
        QCOMPARE(resets.count(), 1);

        together.appendPosted({}); // nothing to add: nothing changes
        QCOMPARE(together.ChangeCount(), 3);
    }

    void takeRowsClosesTheTable()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"ONE", "TWO"});
        table.setAsString(L::FullName, QStringLiteral("ONE, edited")); // a pending edit is posted
        // The pending edit is posted before the rows are handed out, and the table ends closed
        // with no rows.
        const QList<TNoticeRow> rows = table.takeRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][L::FullName], QVariant(QByteArray("ONE, edited")));
        QVERIFY(!table.Active());
        QCOMPARE(table.RecordCount(), 0);
    }

    void walkingTheRows()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A", "B", "C"});
        QStringList seen;
        int scrolls = 0;
        table.AfterScroll = [&](TNoticeTable &) { ++scrolls; };
        // The loop stops when Next moves past the last row: RecNo stays 3 and Eof is set.
        for (table.First(); !table.Eof(); table.Next())
            seen << table.asString(L::FullName);
        QCOMPARE(seen, QStringList({"A", "B", "C"}));
        QCOMPARE(table.RecNo(), 3);
        QCOMPARE(scrolls, 3); // First, and two moves that moved
        seen.clear();
        for (table.Last(); !table.Bof(); table.Prior())
            seen << table.asString(L::FullName);
        QCOMPARE(seen, QStringList({"C", "B", "A"}));
        // moveBy returns how far it actually moved. From row 1, after the backward walk, a move of
        // 5 gets only 2 rows and sets Eof.
        QCOMPARE(table.moveBy(5), 2);
        QVERIFY(table.Eof());
        QCOMPARE(table.moveBy(-1), -1);
        QVERIFY(!table.Eof() && !table.Bof());
        // A record number past the end is clamped to the last row.
        table.setRecNo(99);
        QCOMPARE(table.RecNo(), 3);

        TNoticeTable empty(NoticeRecord::layout3());
        empty.createDataSet();
        empty.First();
        QVERIFY(empty.Eof() && empty.Bof());
        // On an empty table nothing moves, and fields read as empty.
        QCOMPARE(empty.moveBy(1), 0);
        QCOMPARE(empty.asString(L::FullName), QString());
    }

    void insertEventsRunInOrder()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A"});
        QStringList events;
        table.BeforeInsert = [&](TNoticeTable &t) { events << "before " + QString::number(t.RecordCount()); };
        table.AfterInsert = [&](TNoticeTable &t) {
            events << "after " + QString::number(t.RecordCount());
            t.setAsDate(L::EventDate, QDate(2021, 3, 5));
        };
        table.AfterScroll = [&](TNoticeTable &t) { events << "scroll " + QString::number(t.RecNo()); };
        table.Append();
        // BeforeInsert sees the old count and AfterInsert sees the count with the new row. The
        // scroll to the new row, RecNo 2, comes last.
        QCOMPARE(events, QStringList({"before 1", "after 2", "scroll 2"}));
        QVERIFY(table.Modified()); // the date the window writes makes a new row a change
        QCOMPARE(table.asDate(L::EventDate), QDate(2021, 3, 5));

        // A refused BeforeInsert inserts nothing.
        table.Cancel();
        table.BeforeInsert = [](TNoticeTable &) { throw EAbort(); };
        // A throwing BeforeInsert propagates, and the table stays in browse with one row.
        QVERIFY_THROWS_EXCEPTION(EAbort, table.Insert());
        QCOMPARE(table.RecordCount(), 1);
        QCOMPARE(table.State(), TState::Browse);
    }

    // Text an editor still holds reaches the row before the row is posted or left.
    void editorsWriteBeforeThePost()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A", "B"});
        QString pending = QStringLiteral("TYPED");
        // This slot plays the part of an editor, writing its held text whenever the table emits
        // updateRecord.
        QObject::connect(&table, &TNoticeTable::updateRecord, [&] { table.setAsString(L::AtLocn, pending); });
        QString seenByCheck;
        table.BeforePost = [&](TNoticeTable &t) { seenByCheck = t.asString(L::AtLocn); };
        table.Edit(); // unmodified until the editor writes
        // Leaving the row emits updateRecord first, so the row becomes modified and is posted, and
        // BeforePost already sees the text.
        table.Next();
        QCOMPARE(seenByCheck, QStringLiteral("TYPED"));
        QCOMPARE(table.rowAsString(0, L::AtLocn), QStringLiteral("TYPED"));
        QCOMPARE(table.ChangeCount(), 1);
        pending = QStringLiteral("AGAIN");
        table.Edit();
        table.Post();
        QCOMPARE(table.asString(L::AtLocn), QStringLiteral("AGAIN"));
        table.Next(); // browsing: nothing to write
        // Only the two posts are counted, since the move while browsing wrote nothing.
        QCOMPARE(table.ChangeCount(), 2);
    }

    void handlerMayDetachItself()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A", "B"});
        int calls = 0;
        table.AfterScroll = [&calls](TNoticeTable &t) {
            ++calls;
            // Clearing AfterScroll inside its own call must work, and the second move then calls
            // nothing.
            t.AfterScroll = nullptr;
        };
        table.Next();
        table.Prior();
        QCOMPARE(calls, 1);
    }

    void settingAFieldOfABrowsedRow()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A"});
        table.setAsString(L::FullName, "A"); // the same value changes nothing
        QCOMPARE(table.State(), TState::Browse);
        table.setAsString(L::FullName, "B");
        QCOMPARE(table.State(), TState::Edit);
        QVERIFY(table.Modified());

        // On an empty table the first value makes a new row, as typing into an editor does.
        TNoticeTable empty(NoticeRecord::layout3());
        empty.createDataSet();
        int inserts = 0;
        empty.BeforeInsert = [&](TNoticeTable &) { ++inserts; };
        // An empty value on an empty table makes no row.
        empty.setAsString(L::FullName, "");
        QCOMPARE(empty.RecordCount(), 0);
        empty.setAsString(L::FullName, "SMITH, Ann");
        QCOMPARE(empty.State(), TState::Insert);
        QCOMPARE(empty.RecordCount(), 1);
        QCOMPARE(inserts, 1);

        // A closed table takes nothing.
        TNoticeTable closed(NoticeRecord::layout3());
        // A closed table is left unchanged by both the field write and Append.
        closed.setAsString(L::FullName, "X");
        closed.Append();
        QCOMPARE(closed.State(), TState::Closed);
        QCOMPARE(closed.RecordCount(), 0);
    }

    void textFieldsHoldAnsiBytes_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        // Text is stored as single-byte code-page bytes, cut to the field's size in bytes.
        QTest::newRow("accent is one byte") << int(L::FullName) << QStringLiteral("CAFÉ, René") << QByteArray("CAF\xC9, Ren\xE9");
        QTest::newRow("outside the code page") << int(L::AtLocn) << QStringLiteral("Łódź") << QByteArray("?\xF3""d?");
        QTest::newRow("cut to the size in bytes") << int(L::Age) << QStringLiteral("C1234") << QByteArray("C123");
        QTest::newRow("size 1") << int(L::DateType) << QStringLiteral("FX") << QByteArray("F");
        QTest::newRow("empty is empty") << int(L::ObitRange) << QString() << QByteArray();
        const QString hundred(100, QChar(0xE9));
        // A hundred accented characters fill the 100-byte field exactly, so the extra 'x' is cut.
        QTest::newRow("100 accented fit") << int(L::BirthLocn) << hundred + "x" << QByteArray(100, '\xE9');
    }
    void textFieldsHoldAnsiBytes()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        TNoticeTable table(NoticeRecord::layout3());
        table.createDataSet();
        table.Append();
        // ObitRange gets a value first, so the empty-text row checks that writing empty text makes
        // the field null, not merely that it was never set.
        table.setAsString(L::ObitRange, "1900-1990");
        table.setAsString(field, text);
        QCOMPARE(table.asAnsi(field), stored);
        // A field is null exactly when its stored bytes are empty.
        QCOMPARE(table.Value(field).isNull(), stored.isEmpty());
        QCOMPARE(table.asString(field), AnsiCodec::decode(stored));
    }

    void otherFieldTypes()
    {
        TNoticeTable table(NoticeRecord::layout3());
        table.createDataSet();
        table.Append();
        table.setAsBoolean(L::NewNotice, true);
        table.setAsDate(L::EventDate, QDate(1931, 11, 7));
        QVERIFY(table.asBoolean(L::NewNotice));
        QCOMPARE(table.Value(L::EventDate), QVariant(QDate(1931, 11, 7)));
        // An invalid date clears the field to null.
        table.setAsDate(L::EventDate, QDate());
        QVERIFY(table.IsNull(L::EventDate));
        table.Clear(L::NewNotice);
        QVERIFY(table.IsNull(L::NewNotice));
        // A null boolean reads as false.
        QVERIFY(!table.asBoolean(L::NewNotice));

        TNoticeTable old(NoticeRecord::layout1());
        old.createDataSet();
        old.Append();
        const int age = old.FieldIndex("Age");
        // In layout 1, Age is an integer field, so the text "85" is stored as the integer 85.
        old.setAsString(age, "85");
        QCOMPARE(old.Value(age), QVariant(85));
        QCOMPARE(old.asInteger(age), 85);
        old.Clear(age);
        // A cleared integer reads as empty text, not "0".
        QCOMPARE(old.asString(age), QString());
    }

    void oldestLayoutIsSortedOnFullName()
    {
        TNoticeTable table(NoticeRecord::layout1());
        QList<TNoticeRow> rows;
        // The list has two equal names and an empty one. AtLocn records each row's place in the
        // input so the order can be checked.
        for (const char *name : {"SMITHERS, Ann", "BROWN, Jo", "", "SMITH, Zoe", "BROWN, Jo"}) {
            TNoticeRow row(table.FieldCount());
            if (*name)
                row[0] = QByteArray(name);
            row[table.FieldIndex("AtLocn")] = QByteArray::number(rows.size());
            rows << row;
        }
        table.LoadRows(rows);
        // Layout 1 sorts on loading, and the empty name sorts first.
        QCOMPARE(names(table), QStringList({"", "BROWN, Jo", "BROWN, Jo", "SMITH, Zoe", "SMITHERS, Ann"}));
        // The two "BROWN, Jo" rows keep their input order, 1 then 4.
        QCOMPARE(table.rowAsString(1, table.FieldIndex("AtLocn")), QStringLiteral("1")); // stable
        QCOMPARE(table.rowAsString(2, table.FieldIndex("AtLocn")), QStringLiteral("4"));

        TNoticeTable current(NoticeRecord::layout3());
        fill(current, {"B", "A"});
        // Layout 3 keeps the rows in the order given.
        QCOMPARE(names(current), QStringList({"B", "A"}));
    }

    // Every field of layout 3, filled, empty and null, comes back from its file as it
    // was, in the same row order.
    void fileRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("XY210305.cds3");
        TNoticeTable table(NoticeRecord::layout3());
        QList<TNoticeRow> rows;
        TNoticeRow full(Layout3::FieldCount), empty(Layout3::FieldCount), nulls(Layout3::FieldCount);
        // The three rows have every field filled, every field null, and every field set to empty
        // text or false, so the file must tell null from empty.
        for (int field = 0; field < Layout3::FieldCount; ++field) {
            const TNoticeField &def = NoticeRecord::layout3().Fields[field];
            switch (def.Type) {
            case TNoticeFieldType::Text:
                // Text is cut to each field's size.
                full[field] = QByteArray("\xE9\xC9\x80\xFF;\"<&>\tabcdefghijklmnopqrstuvwxyz").left(def.Size);
                empty[field] = QByteArray("");
                break;
            case TNoticeFieldType::Date:
                full[field] = QDate(1899, 12, 30);
                empty[field] = QDate(2021, 3, 5);
                break;
            default:
                full[field] = true;
                empty[field] = false;
                break;
            }
        }
        rows << full << nulls << empty;
        table.LoadRows(rows);
        // LoadRows keeps the values as given, so they can be compared directly with what the file
        // gives back.
        QCOMPARE(table.Rows(), rows);
        table.saveToFile(path);

        TNoticeTable loaded(NoticeRecord::layout3());
        loaded.loadFromFile(path);
        QCOMPARE(loaded.Rows(), rows);
        // A row read holds its fields and no more: grown cell by cell it would take near
        // twice the memory, in every row of an issue.
        for (const TNoticeRow &row : loaded.Rows())
            QCOMPARE(row.capacity(), qsizetype(Layout3::FieldCount));
        QVERIFY(loaded.asString(L::FullName).startsWith(QStringLiteral("éÉ€ÿ;")));
        // The null row's fields come back null, not empty.
        QCOMPARE(loaded.rowValue(1, L::FullName).isNull(), true);
        // A table loaded from a file starts with no changes.
        QCOMPARE(loaded.ChangeCount(), 0);
    }

    // A file's rows are decoded only when first read. Whatever the table does before it
    // has read them (moves, deletions, insertions, edits, a hand-over to another table),
    // it ends with the rows a table holding them all from the start ends with.
    void rowsReadLaterActLikeRowsReadAtOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("XY210305.cds3");
        TNoticeTable whole(NoticeRecord::layout3());
        fill(whole, {"A", "B", "C", "D", "E", "F", "G"});
        whole.saveToFile(path);
        TNoticeTable lazy(NoticeRecord::layout3());
        lazy.loadFromFile(path);

        // The steps reach rows in different ways: C is deleted unread, a row is inserted before F,
        // and an edit of B is cancelled. The last row is edited and then posted by Append, whose
        // own new row is cancelled.
        const auto act = [](TNoticeTable &t) {
            t.setRecNo(3);
            t.Delete(); // C, never read
            t.setRecNo(5);
            t.Insert(); // in front of F
            t.setAsString(L::FullName, QStringLiteral("NEW"));
            t.Post();
            t.setRecNo(2);
            t.setAsString(L::FullName, QStringLiteral("B, edited"));
            t.Cancel();
            t.Last();
            t.setAsString(L::AtLocn, QStringLiteral("Riverton"));
            t.Append();
            t.Cancel();
            // After C is deleted and a row inserted at 5, the rows are A B D E NEW F G, so index 3
            // is E.
            QCOMPARE(t.rowAsString(3, L::FullName), QStringLiteral("E"));
        };
        act(whole);
        act(lazy);
        QCOMPARE(names(lazy), names(whole));
        QCOMPARE(lazy.ChangeCount(), whole.ChangeCount());

        TNoticeTable taker(NoticeRecord::layout3());
        // loadRowsOf takes over all the rows, including ones not read yet, and leaves the source
        // table closed.
        taker.loadRowsOf(lazy);
        QVERIFY(!lazy.Active());
        QCOMPARE(taker.Rows(), whole.Rows());
        // Saving and reloading the taken rows must also match the table that read everything at
        // once.
        taker.saveToFile(path);
        TNoticeTable again(NoticeRecord::layout3());
        again.loadFromFile(path);
        QCOMPARE(again.takeRows(), whole.Rows());
    }

    // Only posted rows are saved: a row in edit as it was, a new row not at all.
    void savingKeepsToPostedRows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.cds3");
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A", "B"});
        table.setAsString(L::FullName, "EDITED");
        // The edit to EDITED is not posted at this save, so the file still holds A.
        table.saveToFile(path);
        TNoticeTable loaded(NoticeRecord::layout3());
        loaded.loadFromFile(path);
        QCOMPARE(names(loaded), QStringList({"A", "B"}));
        table.Post();
        table.Append();
        table.setAsString(L::FullName, "NEW");
        table.saveToFile(path);
        loaded.loadFromFile(path);
        // After Post the edit is saved. The appended NEW row is not posted yet and is left out.
        QCOMPARE(names(loaded), QStringList({"EDITED", "B"}));
    }

    void unreadableFileLeavesTheTableAsItWas()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.cds3");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A file holding only this fragment must fail to load.
        file.write("<DATAPACKET");
        file.close();
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A", "B"});
        table.Next();
        QVERIFY_THROWS_EXCEPTION(EStoreError, table.loadFromFile(path));
        // A missing file throws the same error type.
        QVERIFY_THROWS_EXCEPTION(EStoreError, table.loadFromFile(dir.filePath("missing.cds3")));
        QCOMPARE(names(table), QStringList({"A", "B"}));
        // The cursor is still on row 2 after both failures.
        QCOMPARE(table.RecNo(), 2);
    }

    void observersHearOneSignalPerChange()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A", "B"});
        QSignalSpy reset(&table, &TNoticeTable::rowsReset);
        QSignalSpy inserted(&table, &TNoticeTable::rowInserted);
        QSignalSpy removed(&table, &TNoticeTable::rowRemoved);
        QSignalSpy changed(&table, &TNoticeTable::rowChanged);
        QSignalSpy current(&table, &TNoticeTable::currentRowChanged);
        QSignalSpy state(&table, &TNoticeTable::stateChanged);
        QSignalSpy field(&table, &TNoticeTable::fieldChanged);

        table.setAsString(L::FullName, "AB");
        // Two writes to one row send one field signal and one row signal each, but only one state
        // change, from browse to edit.
        table.setAsString(L::FullName, "ABC");
        QCOMPARE(field.count(), 2);
        QCOMPARE(field.last().at(0).toInt(), int(L::FullName));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().at(0).toInt(), 0);
        QCOMPARE(state.count(), 1);
        table.Next();
        // Signals carry zero-based row indexes: Next moves from row 0 to row 1.
        QCOMPARE(current.last().at(0).toInt(), 1);
        table.Insert();
        QCOMPARE(inserted.last().at(0).toInt(), 1);
        table.Cancel();
        QCOMPARE(removed.last().at(0).toInt(), 1);
        // Changes to single rows never reset the whole view. Only Close does.
        QCOMPARE(reset.count(), 0);

        table.Close();
        QCOMPARE(reset.count(), 1);
        // The state signal carries the new state.
        QCOMPARE(state.last().at(0).value<TState>(), TState::Closed);
    }

    void disabledControlsHearNothingUntilEnabled()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A", "B", "C"});
        QSignalSpy reset(&table, &TNoticeTable::rowsReset);
        QSignalSpy current(&table, &TNoticeTable::currentRowChanged);
        int scrolls = 0;
        table.AfterScroll = [&](TNoticeTable &) { ++scrolls; };
        table.disableControls();
        // Disabling nests, so two disables need two enables.
        table.disableControls();
        for (table.First(); !table.Eof(); table.Next()) {
        }
        table.setRecNo(2);
        table.enableControls();
        QCOMPARE(reset.count(), 0);
        QCOMPARE(current.count(), 0);
        // Controls hear nothing while disabled, but handlers still run. First, two Nexts that
        // moved and setRecNo(2) make 4 scrolls.
        QCOMPARE(scrolls, 4); // the events still run
        table.enableControls();
        // The final enable sends one reset and one current-row signal for where the cursor ended,
        // row index 1.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(current.count(), 1);
        QCOMPARE(current.last().at(0).toInt(), 1);
        table.enableControls(); // one too many does no harm
        QVERIFY(!table.controlsDisabled());
        table.Next();
        QCOMPARE(current.count(), 2);
    }

    void everyKeptChangeIsSentEvenWithControlsDisabled_data()
    {
        // What the journal hears of each change: "posted row inserted", "deleted row",
        // "cancelled"; and the names afterwards.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QStringList>("after");
        // "true" means the row was new, so the previous row the signal carries is empty. "false"
        // means an existing row was edited.
        QTest::newRow("append and post") << "append" << "posted 3 true" << QStringList({"A", "B", "C", "NEW"});
        QTest::newRow("insert and post") << "insert" << "posted 1 true" << QStringList({"A", "NEW", "B", "C"});
        QTest::newRow("edit and post") << "edit" << "posted 1 false" << QStringList({"A", "NEW", "C"});
        QTest::newRow("delete") << "delete" << "deleted 1" << QStringList({"A", "C"});
        QTest::newRow("cancel an edit") << "cancel" << "cancelled" << QStringList({"A", "B", "C"});
        QTest::newRow("delete a new row") << "delete new" << "cancelled" << QStringList({"A", "B", "C"});
        // putPostedRow inserts the row at index 1 when its flag is true and overwrites that row
        // when it is false. removePostedRow deletes the row, and each is heard as a change.
        QTest::newRow("put a row back") << "put back" << "posted 1 true" << QStringList({"A", "NEW", "B", "C"});
        QTest::newRow("put a row in place") << "put over" << "posted 1 false" << QStringList({"A", "NEW", "C"});
        QTest::newRow("remove a posted row") << "remove" << "deleted 1" << QStringList({"A", "C"});
        // A refused post sends nothing, while the names still show the unposted NEW.
        QTest::newRow("a refused post") << "refused" << "" << QStringList({"A", "NEW", "C"});
    }
    void everyKeptChangeIsSentEvenWithControlsDisabled()
    {
        QFETCH(QString, change);
        QFETCH(QString, heard);
        QFETCH(QStringList, after);
        TNoticeTable table(NoticeRecord::layout3());
        fill(table, {"A", "B", "C"});
        table.setRecNo(2);
        QStringList heardNow;
        connect(&table, &TNoticeTable::rowPosted, this, [&](int row, const TNoticeRow &before) {
            heardNow << QStringLiteral("posted %1 %2").arg(row).arg(before.isEmpty() ? "true" : "false");
        });
        connect(&table, &TNoticeTable::rowDeleted, this,
                [&](int row, const TNoticeRow &) { heardNow << QStringLiteral("deleted %1").arg(row); });
        connect(&table, &TNoticeTable::editCancelled, this, [&] { heardNow << QStringLiteral("cancelled"); });
        // Every change runs with controls disabled, so the journal signals must not depend on
        // controls being enabled.
        table.disableControls();
        TNoticeRow row(Layout3::FieldCount);
        row[L::FullName] = QByteArray("NEW");
        const int before = table.ChangeCount();
        if (change == "append" || change == "insert") {
            change == "append" ? table.Append() : table.Insert();
            table.setAsString(L::FullName, "NEW");
            table.Post();
        } else if (change == "edit" || change == "cancel" || change == "refused") {
            table.setAsString(L::FullName, "NEW");
            if (change == "refused") {
                table.BeforePost = [](TNoticeTable &) { throw EAbort(); };
                QVERIFY_THROWS_EXCEPTION(EAbort, table.Post());
            } else {
                change == "edit" ? table.Post() : table.Cancel();
            }
        } else if (change == "delete") {
            table.Delete();
        } else if (change == "delete new") {
            table.Append();
            table.Delete();
        } else if (change == "put back" || change == "put over") {
            table.putPostedRow(1, row, change == "put back");
        } else if (change == "remove") {
            table.removePostedRow(1);
        }
        QCOMPARE(heardNow.join(QLatin1Char(',')), heard);
        QCOMPARE(names(table), after);
        // Only posts and deletes count as changes. Cancels and refused posts add none.
        QCOMPARE(table.ChangeCount(), before + (heard.startsWith("posted") || heard.startsWith("deleted") ? 1 : 0));
        table.enableControls();
    }
};

QTEST_GUILESS_MAIN(TestNoticeTable)
#include "TestNoticeTable.moc"

/*
 * Tests TDBNavigator, the row of record buttons bound to a TNoticeTable. The tests check the
 * hints, visibility and focus policy of the buttons, whether every mark on them is in their font,
 * and which buttons are enabled in each table state. They also cover insert placement, a click
 * redirected to other code, delete confirmation, and a refused post. Tables are filled through
 * fillByPosting, and names reads back the FullName column row by row to show record order.
 */
#include "ui/window/Navigator.h"

#include "store/files/Abort.h"
#include "store/issue/NoticeTable.h"
#include "support/PostedRows.h"

#include <QFontMetrics>
#include <QTest>
#include <QToolButton>

namespace {

QStringList names(const TNoticeTable &table)
{
    // Reads FullName for each row from 0 up to RecordCount, so an empty table gives an empty list.
    QStringList result;
    for (int row = 0; row < table.RecordCount(); ++row)
        result << table.rowAsString(row, Layout3::FullName);
    return result;
}

using B = TDBNavigator;

} // namespace

class TestNavigator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonsAndHints()
    {
        TDBNavigator navigator;
        navigator.show();
        const QStringList hints = {"First record (Ctrl+PgUp)", "Prior record (PgUp)", "Next record (PgDn)",
                                   "Last record (Ctrl+PgDn)", "Insert record (Ctrl+N)", "Delete record (Ctrl+Y); Ctrl+Z brings it back",
                                   "Edit record", "Post edit", "Cancel edit", "Refresh data"};
        // Every button carries the same text as tooltip and status tip. All of them except Edit
        // are visible, and none of them takes keyboard focus.
        for (int i = 0; i < B::ButtonCount; ++i) {
            QCOMPARE(navigator.button(B::TNavigateBtn(i))->toolTip(), hints[i]);
            QCOMPARE(navigator.button(B::TNavigateBtn(i))->statusTip(), hints[i]);
            QCOMPARE(navigator.button(B::TNavigateBtn(i))->isVisible(), i != B::nbEdit);
            QCOMPARE(navigator.button(B::TNavigateBtn(i))->focusPolicy(), Qt::NoFocus);
        }
    }

    // A mark missing from the font shows as an empty box. The test's navigator has the
    // application's font, which on a stock desktop is a face of the same family as the
    // window's.
    void everyMarkIsInItsFont()
    {
        TDBNavigator navigator;
        for (int i = 0; i < B::ButtonCount; ++i) {
            const QToolButton *button = navigator.button(B::TNavigateBtn(i));
            const QFontMetrics metrics(button->font());
            // Each character of the button's text is checked with inFontUcs4. On failure, the code
            // point is printed as four or more hex digits, as in U+0041, with the button's name
            // after it.
            for (const char32_t c : button->text().toUcs4())
                QVERIFY2(metrics.inFontUcs4(c), qPrintable(QStringLiteral("U+%1 on %2").arg(uint(c), 4, 16, QLatin1Char('0')).arg(button->objectName())));
        }
    }

    // Which buttons are available, as a string of the nine shown buttons in order
    // (First Prior Next Last Insert Delete Post Cancel Refresh): 1 available, 0 not.
    void availability_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("available");
        QTest::newRow("no issue open") << "closed" << "000000000";
        QTest::newRow("empty issue") << "empty" << "000010001";
        QTest::newRow("on the first of three") << "first" << "001111001";
        // On the second of three records, every move, Insert, Delete and Refresh are enabled; Post
        // and Cancel are disabled because nothing is being edited.
        QTest::newRow("on the second of three") << "second" << "111111001";
        QTest::newRow("on the last of three") << "last" << "110011001";
        // Setting a field on the first record puts it in editing, which enables Post and Cancel
        // while First and Prior stay off.
        QTest::newRow("editing the first") << "editing" << "001111111";
        QTest::newRow("a new record at the end") << "appended" << "111111111";
        // With only one record, no move is possible, so just Insert, Delete and Refresh remain.
        QTest::newRow("the only record") << "only" << "000011001";
    }
    void availability()
    {
        QFETCH(QString, situation);
        QFETCH(QString, available);
        TNoticeTable table(NoticeRecord::layout3());
        TDBNavigator navigator;
        navigator.setTable(&table);
        // The closed row leaves the table unfilled, and with that every button is disabled.
        if (situation != QLatin1String("closed"))
            fillByPosting(table, situation == QLatin1String("empty") ? QStringList()
                        : situation == QLatin1String("only") ? QStringList{"A, A"}
                                                              : QStringList{"A, A", "B, B", "C, C"});
        if (situation == QLatin1String("second"))
            table.Next();
        if (situation == QLatin1String("last"))
            table.Last();
        if (situation == QLatin1String("editing"))
            table.setAsString(Layout3::FullName, QStringLiteral("A, Changed"));
        if (situation == QLatin1String("appended"))
            table.Append();
        QString shown;
        // Edit is skipped because it is hidden, which leaves nine characters to compare.
        for (int i = 0; i < B::ButtonCount; ++i) {
            if (i != B::nbEdit)
                shown += navigator.button(B::TNavigateBtn(i))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(shown, available);
    }

    void insertInFrontUnlessRedirected()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fillByPosting(table, {"A, A", "B, B", "C, C"});
        TDBNavigator navigator;
        navigator.setTable(&table);
        table.Next();

        // After Next, the table is on record 2. Insert puts the new record in front of it, so
        // RecNo stays 2, and Cancel then leaves the three names unchanged.
        navigator.btnClick(B::nbInsert);
        QCOMPARE(table.RecNo(), 2);
        QCOMPARE(table.State(), TNoticeTable::TState::Insert);
        navigator.btnClick(B::nbCancel);
        QCOMPARE(names(table), QStringList({"A, A", "B, B", "C, C"}));

        // Once redirected, a click on Insert runs the given code instead: Append adds a fourth
        // record and moves to it.
        navigator.redirectClick(B::nbInsert, [&] { table.Append(); });
        QTest::mouseClick(navigator.button(B::nbInsert), Qt::LeftButton);
        QCOMPARE(table.RecNo(), 4);
        QCOMPARE(table.RecordCount(), 4);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("OK deletes") << true << QStringList{"A, A", "C, C"};
        QTest::newRow("Cancel keeps") << false << QStringList{"A, A", "B, B", "C, C"};
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, ok);
        QFETCH(QStringList, left);
        TNoticeTable table(NoticeRecord::layout3());
        fillByPosting(table, {"A, A", "B, B", "C, C"});
        table.Next();
        TDBNavigator navigator;
        navigator.setTable(&table);
        int asked = 0;
        // The confirmation must be asked exactly once per click. Only a true answer deletes B, the
        // current record after Next.
        navigator.ConfirmDelete = [&] {
            ++asked;
            return ok;
        };
        QTest::mouseClick(navigator.button(B::nbDelete), Qt::LeftButton);
        QCOMPARE(asked, 1);
        QCOMPARE(names(table), left);
        // The three posts count three changes, and a confirmed delete adds one more.
        QCOMPARE(table.ChangeCount(), ok ? 4 : 3);
    }

    void aRefusedPostLeavesTheRecordInEditing()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fillByPosting(table, {"A, A", "B, B"});
        TDBNavigator navigator;
        navigator.setTable(&table);
        // Every post is refused by throwing EAbort from BeforePost.
        table.BeforePost = [](TNoticeTable &) { throw EAbort(); };
        table.setAsString(Layout3::FullName, QStringLiteral("bad"));
        // Moving on has to post the edit first. The refusal keeps the table on record 1, still in
        // editing, with Post still enabled.
        QTest::mouseClick(navigator.button(B::nbNext), Qt::LeftButton);
        QCOMPARE(table.RecNo(), 1);
        QCOMPARE(table.State(), TNoticeTable::TState::Edit);
        QVERIFY(navigator.button(B::nbPost)->isEnabled());
        // Cancel throws the edit away, brings back "A, A" and disables Post.
        QTest::mouseClick(navigator.button(B::nbCancel), Qt::LeftButton);
        QCOMPARE(table.asString(Layout3::FullName), QStringLiteral("A, A"));
        QVERIFY(!navigator.button(B::nbPost)->isEnabled());
    }
};

QTEST_MAIN(TestNavigator)
#include "TestNavigator.moc"

/*
 * Drives TRecordList from a TNoticeTable filled by posting rows and checks what the list shows.
 * Column 0 holds the names, and the current row carries a mark in the vertical header that reads
 * browse, edit or insert with the table's state. It also checks that clicks and arrow keys move
 * the table, that a failing post keeps the list in place and that editing is refused. Single-row
 * changes must arrive as dataChanged rather than resets, and the indicator width and row heights
 * must stay fixed and follow the font.
 */
#include "ui/window/RecordList.h"

#include "store/files/Abort.h"
#include "store/issue/NoticeTable.h"
#include "support/PostedRows.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {

// Reads column 0 of each row in model order.
QStringList shownNames(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data().toString();
    return result;
}

// The record mark is the vertical header's display text for the row, empty on rows that are not
// current.
QString mark(const QAbstractItemModel &model, int row)
{
    return model.headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
}

} // namespace

class TestRecordList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheNamesAndMarksTheCurrentRecord()
    {
        TNoticeTable table(NoticeRecord::layout3());
        TRecordList list;
        list.setTable(&table);
        QCOMPARE(list.model()->rowCount(), 0);

        fillByPosting(table, {"CARTER, Tom", "DOYLE, Meg", "EVANS, Ruth"});
        const QAbstractItemModel &model = *list.model();
        QCOMPARE(shownNames(model), QStringList({"CARTER, Tom", "DOYLE, Meg", "EVANS, Ruth"}));
        // After filling, the first record is current and carries the browse mark.
        QCOMPARE(mark(model, 0), TRecordListModel::browseMark());
        QCOMPARE(mark(model, 1), QString());
        QCOMPARE(list.currentIndex().row(), 0);

        table.Next();
        QCOMPARE(mark(model, 0), QString());
        QCOMPARE(mark(model, 1), TRecordListModel::browseMark());
        QCOMPARE(list.currentIndex().row(), 1);

        // Changing a field without posting puts the current row in edit: the mark becomes editMark
        // and the row already shows the unposted name.
        table.setAsString(Layout3::FullName, QStringLiteral("DOYLE, Margaret"));
        QCOMPARE(mark(model, 1), TRecordListModel::editMark());
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("DOYLE, Margaret"));

        table.Post();
        // Insert adds a blank row at the current position, pushing DOYLE down to row 2, and the
        // insert mark moves to the new row.
        table.Insert();
        QCOMPARE(shownNames(model), QStringList({"CARTER, Tom", "", "DOYLE, Margaret", "EVANS, Ruth"}));
        QCOMPARE(mark(model, 1), TRecordListModel::insertMark());
        QCOMPARE(mark(model, 2), QString());

        // Cancel removes the blank row, and row 1 is back in browse.
        table.Cancel();
        QCOMPARE(shownNames(model), QStringList({"CARTER, Tom", "DOYLE, Margaret", "EVANS, Ruth"}));
        QCOMPARE(mark(model, 1), TRecordListModel::browseMark());

        table.Close();
        QCOMPARE(model.rowCount(), 0);
    }

    void selectingARowMovesToIt()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fillByPosting(table, {"A, A", "B, B", "C, C"});
        TRecordList list;
        list.resize(200, 200);
        list.setTable(&table);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        const QRect third = list.visualRect(list.model()->index(2, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third.center());
        // Row 2 is RecNo 3, since RecNo counts from one.
        QCOMPARE(table.RecNo(), 3);

        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Up);
        QCOMPARE(table.RecNo(), 2);

        // A record that fails its checks keeps the list on it.
        table.BeforePost = [](TNoticeTable &) { throw EAbort(); };
        table.setAsString(Layout3::FullName, QStringLiteral("bad"));
        const QRect first = list.visualRect(list.model()->index(0, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(table.RecNo(), 2);
        QCOMPARE(list.currentIndex().row(), 1);
        QCOMPARE(table.State(), TNoticeTable::TState::Edit);
    }

    void isReadOnly()
    {
        TNoticeTable table(NoticeRecord::layout3());
        fillByPosting(table, {"A, A"});
        TRecordList list;
        list.setTable(&table);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setFocus();
        // F2, typed letters and a double click each try to start editing; none changes the name or
        // the table state.
        QTest::keyClick(&list, Qt::Key_F2);
        QTest::keyClicks(&list, QStringLiteral("xyz"));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(0, 0)).center());
        QCOMPARE(list.model()->index(0, 0).data().toString(), QStringLiteral("A, A"));
        QCOMPARE(table.State(), TNoticeTable::TState::Browse);
        QVERIFY(!(list.model()->flags(list.model()->index(0, 0)) & Qt::ItemIsEditable));
    }

    void followsTheTableRowByRowWithoutRebuilding()
    {
        TNoticeTable table(NoticeRecord::layout3());
        QStringList many;
        for (int i = 0; i < 1000; ++i)
            many << QStringLiteral("NAME%1, Given").arg(i);
        fillByPosting(table, many);
        TRecordList list;
        list.setTable(&table);
        QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(list.model(), &QAbstractItemModel::dataChanged);

        // RecNo 500 is model row 499; two edits, a post, an insert and its cancel all reach the
        // list without a single reset, and every dataChanged names only row 499.
        table.setRecNo(500);
        table.setAsString(Layout3::FullName, QStringLiteral("N"));
        table.setAsString(Layout3::FullName, QStringLiteral("NE"));
        table.Post();
        table.Insert();
        table.Cancel();
        QCOMPARE(resets.count(), 0);
        QVERIFY(changes.count() >= 2);
        for (const QList<QVariant> &change : changes)
            QCOMPARE(change.at(0).toModelIndex().row(), 499);

        // A walk with the controls disabled reaches the list as one reset at the end.
        QSignalSpy current(&table, &TNoticeTable::currentRowChanged);
        // While controls are disabled, a walk over all 1000 records and the jump back emit no
        // currentRowChanged; enableControls then gives exactly one reset and restores row 499 as
        // current with the browse mark.
        table.disableControls();
        for (table.First(); !table.Eof(); table.Next()) {
        }
        table.setRecNo(500);
        QCOMPARE(current.count(), 0);
        table.enableControls();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(list.currentIndex().row(), 499);
        QCOMPARE(mark(*list.model(), 499), TRecordListModel::browseMark());
    }

    // The indicator column keeps its one width, whatever the rows, and the rows their
    // one height; the current row's indicator is highlighted as a row header is.
    void indicatorColumnKeepsItsWidth()
    {
        TNoticeTable table(NoticeRecord::layout3());
        TRecordList list;
        list.resize(175, 300);
        list.setTable(&table);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QHeaderView *indicator = list.verticalHeader();
        // The width is read once the list is shown, and it must equal the header's minimum width.
        const int width = indicator->width();
        QVERIFY(width > 0);
        QCOMPARE(indicator->minimumWidth(), width);

        QStringList many;
        for (int i = 0; i < 2000; ++i)
            many << QStringLiteral("NAME%1, Given").arg(i);
        fillByPosting(table, many);
        // 2000 rows and a move to RecNo 3, row 2, leave the width, its size hint and the
        // viewport's left edge unchanged.
        table.setRecNo(3);
        QCOMPARE(indicator->width(), width);
        QCOMPARE(indicator->sizeHint().width(), width);
        QCOMPARE(list.viewport()->x(), indicator->x() + width);
        // The first and the last row have the same height.
        QCOMPARE(list.rowHeight(0), list.rowHeight(1999));
        QVERIFY(indicator->highlightSections());
        QCOMPARE(list.currentIndex().row(), 2);
    }

    // The rows and the indicator follow the list's font, which is the window's: a larger
    // screen font must not cut the names off at the foot.
    void rowsFollowTheFont_data()
    {
        QTest::addColumn<int>("firstPoints");
        QTest::addColumn<int>("laterPoints");
        QTest::newRow("designed size, then large") << 8 << 20;
        QTest::newRow("large, then designed size") << 20 << 8;
    }
    void rowsFollowTheFont()
    {
        QFETCH(int, firstPoints);
        QFETCH(int, laterPoints);
        QWidget window;
        QFont font = window.font();
        font.setPointSize(firstPoints);
        window.setFont(font);
        TNoticeTable table(NoticeRecord::layout3());
        auto *list = new TRecordList(&window);
        list->resize(175, 300);
        list->setTable(&table);
        fillByPosting(table, {"CARTER, Tom", "DOYLE, Meg", "EVANS, Ruth"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The checks sit in a lambda, where a failing QVERIFY or QCOMPARE returns only from the
        // lambda, so currentTestFailed is checked after the first call.
        auto fits = [list] {
            const QFontMetrics metrics = list->fontMetrics();
            QVERIFY(list->rowHeight(0) >= metrics.height());
            QCOMPARE(list->rowHeight(2), list->rowHeight(0));
            QVERIFY(list->verticalHeader()->width() >= metrics.horizontalAdvance(TRecordListModel::browseMark()));
            QCOMPARE(list->verticalHeader()->sizeHint().width(), list->verticalHeader()->width());
        };
        fits();
        if (QTest::currentTestFailed())
            return;
        const int firstHeight = list->rowHeight(0);

        font.setPointSize(laterPoints);
        window.setFont(font);
        fits();
        // Rows grow only when the later font is larger: with 8 then 20 points they must grow, with
        // 20 then 8 they must not.
        QCOMPARE(list->rowHeight(0) > firstHeight, laterPoints > firstPoints);
        // The list shows no column header.
        QVERIFY(list->horizontalHeader()->isHidden());
    }
};

QTEST_MAIN(TestRecordList)
#include "TestRecordList.moc"

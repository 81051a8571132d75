/*
 * Checks that TRowLineDelegate paints a table of names pixel for pixel as the style's own item
 * drawing does, followed by a bottom line in the palette's Mid colour. Each data row puts one view
 * into a state: plain, a row selected, focused, disabled, or another font. The view is then
 * grabbed once with each delegate and the two images are compared.
 */
#include "ui/window/RowLineDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// The rows as the style's own item drawing draws them, with the same line under each.
class TStyleDrawn : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // The pen is changed only between save and restore, so the next item painted with this
        // painter still starts from the style's pen.
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        // QRect::bottomLeft lies on the rect's last pixel row (top + height - 1), so the line
        // stays inside the row's own cell.
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

// Swaps the delegate on the same view and grabs it, so both images come from one model, size and
// state.
QImage drawnWith(QTableView &view, QAbstractItemDelegate *delegate)
{
    view.setItemDelegate(delegate);
    return view.grab().toImage();
}

} // namespace

// The list draws its rows itself only as a quicker way to the very pixels the style
// draws: every row, in every state, must come out the same either way.
class TestRowLineDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsWhatTheStyleDraws_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("browsing") << "browsing";
        QTest::newRow("a row selected") << "selected";
        QTest::newRow("list focused") << "focused";
        QTest::newRow("list disabled") << "disabled";
        QTest::newRow("window font") << "font";
    }
    void drawsWhatTheStyleDraws()
    {
        QFETCH(QString, state);
        QStandardItemModel model;
        // The names run from empty and one letter to very long, with accents, an apostrophe and a
        // newline, to cover elision and odd text.
        for (const char *name : {"SMITH, John", "BRONTË, Anne Émilie", "O'NEIL-WHITE, Mary Jane", "", "X",
                                 "WORTHINGTON-SMYTHE, Bartholomew Alexander Fitzwilliam Jr", "LEE, Ann\nsecond line"})
            model.appendRow(new QStandardItem(QString::fromUtf8(name)));
        QTableView view;
        view.setModel(&model);
        view.horizontalHeader()->hide();
        view.setShowGrid(false);
        view.setWordWrap(false); // as the record list has it
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.resize(180, 220);
        view.setColumnWidth(0, 150);
        // In the focused state row 1 is selected but row 2 is made current, so the selection
        // highlight and the focus frame fall on different rows.
        if (state == "selected" || state == "focused")
            view.selectRow(1);
        if (state == "focused") {
            // The window is shown and made active so that the active palette and keyboard focus
            // take effect in the grab.
            view.show();
            QApplication::setActiveWindow(&view);
            view.setFocus();
            view.setCurrentIndex(model.index(2, 0));
        }
        if (state == "disabled")
            view.setEnabled(false);
        if (state == "font")
            view.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

        TStyleDrawn byTheStyle;
        TRowLineDelegate byTheList;
        const QImage expected = drawnWith(view, &byTheStyle);
        const QImage drawn = drawnWith(view, &byTheList);
        // The sizes are compared first so that a mismatch reports both sizes before the pixel
        // test.
        QCOMPARE(drawn.size(), expected.size());
        QVERIFY(drawn == expected);
    }
};

QTEST_MAIN(TestRowLineDelegate)
#include "TestRowLineDelegate.moc"

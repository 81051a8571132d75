#pragma once

#include <QStyledItemDelegate>

// The record list's rows: the name as the style draws a text item, and a line under each
// row with none between columns.
//
// A row of one line of text is drawn here with its text laid out once (twice when it
// must be cut to fit), exactly as the style would draw it: the style's own item drawing
// lays the text out again for each rectangle it asks for, to elide it and to draw it,
// which was most of the cost of the list's first paint. Anything else (the focused row,
// text of several lines) is left to the style.
class TRowLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // False, having drawn nothing, when the row is not a plain line of text.
    static bool drawPlainText(QPainter *painter, const QStyleOptionViewItem &option);
};

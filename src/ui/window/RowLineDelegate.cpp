/*
 * Paints each record-list row. A single plain line of text is laid out and drawn here; any other
 * row goes to the base delegate. Either way a line in the palette's Mid colour is then drawn along
 * the row's bottom edge.
 */
#include "ui/window/RowLineDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

void TRowLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The copy is filled from the model (text, font, features, alignment) so that the checks below
    // see what the style would see.
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The fallback is handed the untouched option, since the base delegate fills its own copy from
    // the index.
    if (!drawPlainText(painter, item))
        QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    // Drawn after the content, so that a selection panel painted for the row cannot cover the
    // separator.
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

bool TRowLineDelegate::drawPlainText(QPainter *painter, const QStyleOptionViewItem &option)
{
    constexpr auto OtherParts = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator
                                | QStyleOptionViewItem::HasDecoration;
    // Decorations, check boxes, wrapping, the focused or edited row, empty text and text of
    // several lines all go back to the style; only one plain line of text goes on.
    if ((option.features & OtherParts) || (option.state & (QStyle::State_HasFocus | QStyle::State_Editing))
        || option.text.isEmpty() || option.text.contains(QChar::LineSeparator) || option.text.contains(QLatin1Char('\n')))
        return false;

    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The text is inset from each side by the focus frame's margin plus one pixel.
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = option.rect.adjusted(textMargin, 0, -textMargin, 0);

    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    // Lays the current text out as one line of the rectangle's width at the origin and returns its
    // natural width. It runs again after eliding, so the same layout object draws the cut text.
    const auto layOut = [&](QTextLayout &layout) {
        layout.setTextOption(textOption);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        return line.naturalTextWidth();
    };
    QTextLayout layout(option.text, option.font);
    const bool tooWide = layOut(layout) > textRect.width();
    // As the style places it: the line's box aligned in the text's rectangle, drawn
    // from the rectangle's left edge.
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                             layout.boundingRect().size().toSize(), textRect);
    if (tooWide) {
        // Cut to the width with an ellipsis, as the style cuts it.
        layout.setText(QFontMetrics(option.font).elidedText(option.text, option.textElideMode, textRect.width()));
        layOut(layout);
    }

    // Enabled items in an inactive window use the Inactive group, and disabled items use Disabled.
    QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;

    painter->save();
    painter->setClipRect(option.rect);
    // The item's panel (selection or hover background) goes down first, under the text.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    painter->setPen(option.palette.color(group, option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
    // Horizontal alignment comes from the text option. Only the vertical position comes from the
    // placed box, which was sized from the uncut text.
    layout.draw(painter, QPointF(textRect.x(), placed.top()));
    painter->restore();
    return true;
}

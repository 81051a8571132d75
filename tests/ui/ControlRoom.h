#pragma once

// Walks the controls of a window and tells, for each, whether its text has the room it
// needs: the text measured with QFontMetrics in the control's own font, against the part
// of the control the style gives the text (a line editor's text area inside its frame
// and buttons, a button's inside, a selector's text field), and whether the control lies
// inside the window. Each fault is one line naming the control.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QToolButton>

namespace ControlRoom {

// A caption as it shows: "&&" is an ampersand, a single "&" marks the access key.
inline QString shown(const QString &caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text += caption.at(i);
    }
    return text;
}

inline QString name(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The room a text has and the text's own size; a fault when the text is larger.
inline void compare(QStringList &faults, const QWidget *w, const QString &text, const QRect &room)
{
    if (text.isEmpty())
        return;
    const QFontMetrics metrics = w->fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    if (width > room.width() || metrics.height() > room.height())
        faults << QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
                      .arg(name(w), text)
                      .arg(width)
                      .arg(metrics.height())
                      .arg(room.width())
                      .arg(room.height());
}

// The text area of a line editor: inside its frame, its text margins and the 2 pixels
// it keeps at each side, left of any button shown inside it (a layer that takes no
// clicks, such as the tint of a proposed value, is no button).
inline QRect lineEditRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    room = room.marginsRemoved(edit->textMargins()).adjusted(2, 0, -2, 0);
    const auto buttons = edit->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *button : buttons) {
        if (!button->isVisibleTo(edit) || button->width() <= 0 || button->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        if (button->x() > edit->width() / 2)
            room.setRight(qMin(room.right(), button->x() - 1));
        else
            room.setLeft(qMax(room.left(), button->geometry().right() + 1));
    }
    return room;
}

inline QRect pushButtonRoom(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    if (!button->icon().isNull())
        room.setLeft(room.left() + button->iconSize().width() + 4);
    return room;
}

inline QRect checkBoxRoom(const QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.rect = box->rect();
    option.text = box->text();
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
}

inline QRect comboRoom(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
}

inline QRect groupBoxTitleRoom(const QGroupBox *group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.rect = group->rect();
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    // The style sizes the title's box to the text; the room is from where the title
    // starts to the group's right edge, as high as the style makes the title's box.
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    return QRect(label.left(), label.top(), group->width() - label.left() - 4, label.height());
}

// The faults of one control.
inline void checkControl(QStringList &faults, const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height())
                faults << QStringLiteral("%1: wrapped text needs %2 high, has %3").arg(name(w)).arg(needed).arg(label->height());
        } else {
            compare(faults, w, shown(label->text()), room);
        }
    } else if (auto *button = qobject_cast<const QPushButton *>(w)) {
        compare(faults, w, shown(button->text()), pushButtonRoom(button));
    } else if (auto *box = qobject_cast<const QCheckBox *>(w)) {
        compare(faults, w, shown(box->text()), checkBoxRoom(box));
    } else if (auto *tool = qobject_cast<const QToolButton *>(w)) {
        compare(faults, w, tool->text(), tool->rect().adjusted(2, 2, -2, -2));
    } else if (auto *edit = qobject_cast<const QLineEdit *>(w)) {
        if (edit->parentWidget() && qobject_cast<const QComboBox *>(edit->parentWidget()))
            return;
        const QRect room = lineEditRoom(edit);
        compare(faults, w, edit->text().isEmpty() ? edit->placeholderText() : edit->text(), room.adjusted(0, 0, -1, 0));
    } else if (auto *combo = qobject_cast<const QComboBox *>(w)) {
        const QRect room = comboRoom(combo);
        for (int i = 0; i < combo->count(); ++i)
            compare(faults, w, combo->itemText(i), room);
    } else if (auto *group = qobject_cast<const QGroupBox *>(w)) {
        compare(faults, w, shown(group->title()), groupBoxTitleRoom(group));
    } else if (auto *list = qobject_cast<const QTableView *>(w)) {
        const QFontMetrics metrics = list->fontMetrics();
        if (list->verticalHeader()->defaultSectionSize() < metrics.height())
            faults << QStringLiteral("%1: rows %2 high for text %3 high")
                          .arg(name(w))
                          .arg(list->verticalHeader()->defaultSectionSize())
                          .arg(metrics.height());
        if (list->viewport()->height() < list->verticalHeader()->defaultSectionSize())
            faults << QStringLiteral("%1: no room for a single row").arg(name(w));
    }
}

// The content of the scroll area (a QScrollArea's widget) that `w` is or lies in below
// `window`; none outside one.
inline const QWidget *scrolledContent(const QWidget *w, const QWidget *window)
{
    for (const QWidget *c = w; c && c != window; c = c->parentWidget())
        if (auto *area = qobject_cast<const QScrollArea *>(c->parentWidget() ? c->parentWidget()->parentWidget() : nullptr))
            if (area->widget() == c)
                return c;
    return nullptr;
}

// Every control of `window` that is shown: its text fits, and it lies inside the window,
// or inside the content of the scroll area it is in.
inline QStringList faults(const QWidget *window)
{
    QStringList found;
    const auto widgets = window->findChildren<QWidget *>();
    for (const QWidget *w : widgets) {
        if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The parts of the Qt controls themselves (a list's scroll bars, a selector's
        // popup) are the controls' own business; named controls and the texts are ours.
        const bool ours = !w->objectName().isEmpty() || qobject_cast<const QLabel *>(w)
                          || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QGroupBox *>(w);
        if (!ours || w->window() != window)
            continue;
        // A control in a scrolling pane lies inside the pane's content, which scrolls
        // into view; the pane itself lies inside the window.
        const QWidget *content = scrolledContent(w, window);
        const QWidget *frame = content ? content : window;
        const QRect inWindow(w->mapTo(frame, QPoint(0, 0)), w->size());
        // (The labels' box stands one pixel left of the record pane, as designed.)
        if (!frame->rect().adjusted(content ? -1 : 0, 0, 0, 0).contains(inWindow) && w != content)
            found << QStringLiteral("%1: at %2,%3 %4x%5 lies outside the window of %6x%7")
                         .arg(name(w))
                         .arg(inWindow.x())
                         .arg(inWindow.y())
                         .arg(inWindow.width())
                         .arg(inWindow.height())
                         .arg(window->width())
                         .arg(window->height());
        // A control reaching past what holds it is cut there (the labels' box stands
        // one pixel left of its pane, as designed).
        const QWidget *holder = w->parentWidget();
        const bool scrolls = holder && qobject_cast<const QAbstractScrollArea *>(holder->parentWidget())
                             && holder == static_cast<const QAbstractScrollArea *>(holder->parentWidget())->viewport();
        if (holder && holder != window && !scrolls && !holder->rect().adjusted(-1, 0, 0, 0).contains(w->geometry()))
            found << QStringLiteral("%1: reaches past %2").arg(name(w), name(holder));
        checkControl(found, w);
    }
    return found;
}

} // namespace ControlRoom

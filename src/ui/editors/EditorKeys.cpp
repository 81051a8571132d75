#include "ui/editors/EditorKeys.h"

#include "ui/editors/DateEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

TEditorKeys::TEditorKeys(const QList<QWidget *> &editors, QObject *parent) : QObject(parent), FEditors(editors)
{
    for (QWidget *editor : editors)
        editor->installEventFilter(this);
}

QVariant TEditorKeys::valueOf(const QWidget *editor)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(editor))
        return edit->text();
    if (auto *combo = qobject_cast<const QComboBox *>(editor))
        return combo->currentIndex();
    if (auto *button = qobject_cast<const QAbstractButton *>(editor))
        return button->isChecked();
    return {};
}

void TEditorKeys::rememberValue()
{
    QWidget *focused = QApplication::focusWidget();
    if (!FEditors.contains(focused))
        return;
    FEntered = focused;
    FEnteredValue = valueOf(focused);
}

bool TEditorKeys::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusIn) {
        // A focus coming back from the editor's own popup (the calendar) is no new entry.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason || FEntered != editor) {
            FEntered = editor;
            FEnteredValue = valueOf(editor);
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Shift and the keypad's Enter count as Enter; with Ctrl, Alt or Meta the key is
    // another command and goes to the editor as it is.
    const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (others != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveOn(editor, key->modifiers() & Qt::ShiftModifier);
        return true;
    case Qt::Key_Escape:
        if (key->modifiers() != Qt::NoModifier)
            return false;
        putBack(editor);
        return true;
    default:
        return false;
    }
}

void TEditorKeys::moveOn(QWidget *editor, bool backwards)
{
    // Handed on as the Tab key itself, so that it goes where Tab goes and everything that
    // watches for Tab (the window's key preview) sees it.
    QKeyEvent tab(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                  backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(editor, &tab);
}

void TEditorKeys::putBack(QWidget *editor)
{
    if (editor != FEntered || valueOf(editor) == FEnteredValue)
        return;
    if (auto *date = qobject_cast<TDateEdit *>(editor)) {
        // The date shown when the focus came in, taken as the editor's date again.
        date->selectAll();
        date->insert(FEnteredValue.toString());
        date->acceptText();
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        // As one edit, so that the editor's undo can take it back.
        edit->selectAll();
        edit->insert(FEnteredValue.toString());
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        combo->setCurrentIndex(FEnteredValue.toInt());
    } else if (auto *button = qobject_cast<QAbstractButton *>(editor)) {
        button->setChecked(FEnteredValue.toBool());
    }
}

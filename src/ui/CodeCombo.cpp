/*
 * A non-editable combo box over a code table: each item shows a description and carries its code
 * as data, which code() and setCode() read and match, with index -1 standing for no code.
 */
#include "ui/CodeCombo.h"

#include <QKeyEvent>

TCodeCombo::TCodeCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    setMaxVisibleItems(10);
}

void TCodeCombo::setEntries(const QList<TCodeEntry> &entries)
{
    // Blocked so that clearing and refilling send no index changes to listeners.
    const QSignalBlocker blocker(this);
    clear();
    for (const TCodeEntry &entry : entries)
        addItem(entry.Description, entry.Code);
    setCurrentIndex(-1);
}

QString TCodeCombo::code() const
{
    return currentIndex() < 0 ? QString() : currentData().toString();
}

void TCodeCombo::setCode(const QString &code)
{
    // Codes compare exactly: "D" and "d" are different entries of some tables.
    int found = -1;
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toString() == code) {
            found = i;
            break;
        }
    }
    setCurrentIndex(found);
}

void TCodeCombo::keyReleaseEvent(QKeyEvent *event)
{
    QComboBox::keyReleaseEvent(event);
    Q_EMIT keyReleased(event->key());
}

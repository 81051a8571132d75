#include "ui/editors/CodeCombo.h"

#include <QAbstractItemView>
#include <QKeyEvent>

TCodeCombo::TCodeCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    setMaxVisibleItems(10);
}

void TCodeCombo::setTable(const NoticeCodes::TCodeTable &table)
{
    const QSignalBlocker blocker(this);
    clear();
    for (int position = 0; position < table.count(); ++position)
        addItem(table.description(position), table.code(position));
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

void TCodeCombo::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    // Letters typed in this selector a moment ago are not the start of a new search.
    view()->keyboardSearch(QString());
}

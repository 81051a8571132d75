#pragma once

#include "store/record/NoticeCodes.h"

#include <QComboBox>
#include <QString>

// A selector that shows the descriptions of a code table and stores the code. Entries
// are referred to by their position in the table. Typing a letter selects the next
// description that starts with it without opening the list; a search starts afresh
// each time the selector is entered.
class TCodeCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit TCodeCombo(QWidget *parent = nullptr);

    void setTable(const NoticeCodes::TCodeTable &table);

    // The code of the shown entry; empty when none is shown.
    QString code() const;
    // Shows the entry of the code; a code that is not in the table (an empty field, a
    // code from elsewhere) shows nothing.
    void setCode(const QString &code);
    // The position of the shown entry in the code table; -1 when none is shown.
    int position() const { return currentIndex(); }

Q_SIGNALS:
    // A key was released while the selector has the focus.
    void keyReleased(int key);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};

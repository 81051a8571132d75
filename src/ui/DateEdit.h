#pragma once

#include "platform/RegionalSettings.h"
#include "ui/PromptEdit.h"

#include <QDate>

class QAction;
class QCalendarWidget;
class QFrame;

// A date editor: a calendar date without time, typed in the regional short date format
// or picked from a calendar. The editor holds an accepted date, which changes only when
// the indexer leaves the editor or presses Enter on a valid text, picks a day from the
// calendar, steps the date from the keyboard, or when the window sets it. A text that is
// not a valid date is never accepted: the editor shows an error icon inside itself and
// keeps its previous date. An emptied editor holds no date.
//
// Only the characters of a date can be typed (digits, "/", "-", "."), and Alt with the
// arrow keys or the keypad's + and - steps the date by a day, with Shift by a week.
class TDateEdit : public TPromptEdit
{
    Q_OBJECT

public:
    explicit TDateEdit(QWidget *parent = nullptr);

    void setRegional(const TRegionalSettings &regional);
    const TRegionalSettings &regional() const { return FRegional; }

    // The accepted date; a null date when the editor holds none.
    QDate date() const { return FDate; }
    // Sets and accepts the date at once and shows it in the short date format; a null or
    // invalid date empties the editor.
    void setDate(const QDate &date);

    // Accepts the text as it stands: an empty text clears the date, a valid one becomes
    // the date (and is shown in the short date format), an invalid one changes nothing.
    void acceptText();

    // Steps the accepted date by `days` and accepts the result; an editor without a date
    // is left as it is. Returns whether it stepped.
    bool step(int days);

    // The step that a key going down asks for: +1/-1 for Alt with Right/Left or the
    // keypad's +/-, +7/-7 with Shift as well; 0 for any other key. Ctrl is not looked at.
    static int stepForKey(int key, Qt::KeyboardModifiers modifiers);
    // Whether a typed character may reach a date editor.
    static bool acceptsTypedCharacter(QChar c);

    // The text read as a date in the regional format; a one- or two-digit day or month
    // and a two-digit year are completed. A null date when it does not read.
    QDate parseText(const QString &text) const;

    bool hasErrorIcon() const;
    void showCalendar();
    bool calendarVisible() const;
    QCalendarWidget *calendar() const { return FCalendar; }
    QAction *calendarAction() const { return FCalendarAction; }

Q_SIGNALS:
    // The accepted date has changed (a null date when the editor was emptied).
    void dateChanged(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void acceptDate(const QDate &date);
    void pickFromCalendar(const QDate &date);
    void updateErrorIcon();

    TRegionalSettings FRegional;
    QDate FDate;
    QAction *FCalendarAction = nullptr;
    QAction *FErrorAction = nullptr;
    QFrame *FPopup = nullptr;
    QCalendarWidget *FCalendar = nullptr;
};

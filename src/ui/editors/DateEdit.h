#pragma once

#include "platform/RegionalSettings.h"
#include "ui/editors/PromptEdit.h"

#include <QDate>

class QAction;
class QCalendarWidget;
class QFrame;

// A date editor: a calendar date without time, typed in the regional short date format
// or picked from a calendar. The editor holds an accepted date, which changes only when
// the indexer leaves the editor or presses Enter, picks a day from the calendar, steps
// the date from the keyboard, or when the window sets it. A text that forms no date is
// never replaced by another date: the editor keeps the text with an error icon inside
// itself, and from the moment the text is accepted it holds no date at all, so that
// nothing takes a date the indexer did not type. An emptied editor holds no date.
//
// Only the characters of a date can be typed (digits, "/", "-", "."). A separator typed
// at the end of a part whose separator is already there moves on to the next part and
// selects it, so a whole date typed (or pasted) over the selected day replaces the whole
// date. A
// short entry is completed from the date the editor shows: "17/1" is 17 January of its
// year, "17" that day of its month. Alt with the arrow keys or the keypad's + and -
// steps the date by a day, with Shift by a week.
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
    // the date (and is shown in the short date format); a text that forms no date stays
    // as typed, with its error icon, and the editor holds no date.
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
    // and a two-digit year are completed, and so is a short entry that leaves out the
    // last parts ("17/1", "17"), from the date the editor shows. A null date when it does
    // not read.
    QDate parseText(const QString &text) const;

    // Whether the editor's text is not empty and forms no date; the error icon shows then.
    bool textFormsNoDate() const;
    bool hasErrorIcon() const;
    void showCalendar();
    bool calendarVisible() const;
    QCalendarWidget *calendar() const { return FCalendar; }
    QAction *calendarAction() const { return FCalendarAction; }

Q_SIGNALS:
    // The accepted date has changed (a null date when the editor was emptied).
    void dateChanged(const QDate &date);

protected:
    // A whole date pasted replaces the whole text, as one typed does.
    void aboutToPaste(const QString &pasted) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void acceptDate(const QDate &date);
    bool moveToNextPart();
    QDate completionBase() const;
    QDate completeShortEntry(const QString &text) const;
    void pickFromCalendar(const QDate &date);
    void updateErrorIcon();

    TRegionalSettings FRegional;
    QDate FDate;
    // The last date the editor held: a short entry is completed from it, also once a text
    // that forms no date has left the editor without one.
    QDate FLastDate;
    QAction *FCalendarAction = nullptr;
    QAction *FErrorAction = nullptr;
    QFrame *FPopup = nullptr;
    QCalendarWidget *FCalendar = nullptr;
};

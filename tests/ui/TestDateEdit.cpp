/*
 * Qt Test cases for TDateEdit, each run in a fresh TDateWindow. A test sets a starting date, gives
 * the editor focus with enter(), then types, pastes, steps by key or picks from the calendar. It
 * then leaves the editor or presses Enter. Finally it checks date(), text(), the error icon and
 * how often dateChanged fired. Data-driven cases pair a *_data slot, which fills the table rows,
 * with a slot of the same name that fetches one row per run.
 */
#include "ui/editors/DateEdit.h"

#include "support/FocusWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The date editor under test, with its prompt, and a second editor to move the focus to.
struct TDateWindow : TFocusWindow<TDateEdit>
{
    TDateWindow() : TFocusWindow(QStringLiteral("dd/mm/yyyy")) {}
};

class TestDateEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheDateInTheRegionalFormat()
    {
        TDateWindow w;
        // With no date set, shownText() gives the prompt passed in TDateWindow's constructor.
        QCOMPARE(w.Edit->shownText(), QStringLiteral("dd/mm/yyyy"));
        w.Edit->setDate(QDate(2019, 6, 15));
        // The default regional format pads day and month to two digits.
        QCOMPARE(w.Edit->text(), QStringLiteral("15/06/2019"));

        TRegionalSettings us;
        us.ShortDateFormat = QStringLiteral("M/d/yyyy");
        w.Edit->setRegional(us);
        // Changing the regional settings reformats the date already held, without a new setDate.
        // June 15 becomes "6/15/2019" because M and d are unpadded.
        QCOMPARE(w.Edit->text(), QStringLiteral("6/15/2019"));
    }

    void typedDatesAreAcceptedOnLeaveOrEnterOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QDate>("accepted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("errorIcon");
        const QDate before(2021, 3, 5);
        QTest::newRow("full date, leave") << "16/06/2019" << false << QDate(2019, 6, 16) << "16/06/2019" << false;
        QTest::newRow("full date, Enter") << "16/06/2019" << true << QDate(2019, 6, 16) << "16/06/2019" << false;
        QTest::newRow("short day and month") << "5/3/2020" << false << QDate(2020, 3, 5) << "05/03/2020" << false;
        // The two rows here show a two-digit year reaching either century: "21" gives 2021 and
        // "45" gives 1945.
        QTest::newRow("two-digit year, this century") << "5/3/21" << true << QDate(2021, 3, 5) << "05/03/2021" << false;
        QTest::newRow("two-digit year, last century") << "5/3/45" << false << QDate(1945, 3, 5) << "05/03/1945" << false;
        // The missing year is taken from the date shown before typing, 2021-03-05.
        QTest::newRow("day and month, the year shown") << "17/1" << false << QDate(2021, 1, 17) << "17/01/2021" << false;
        // A lone day keeps the shown month and year: "17" becomes March 17, 2021.
        QTest::newRow("day only, the month shown") << "17" << true << QDate(2021, 3, 17) << "17/03/2021" << false;
        // A text that forms no date stays as typed and leaves the editor without a date:
        // the previous date is not put back behind it.
        QTest::newRow("no such day") << "31/04/2021" << false << QDate() << "31/04/2021" << true;
        // The year comes from the shown date, 2021, and February 2021 has no 31st.
        QTest::newRow("no such day in the month shown") << "31/2" << false << QDate() << "31/2" << true;
        QTest::newRow("not a date") << "12-" << true << QDate() << "12-" << true;
        // A three-digit run is not read as a day, so "170" is rejected rather than cut to "17".
        QTest::newRow("three digits for a day") << "170" << false << QDate() << "170" << true;
        QTest::newRow("a month without its day") << "/3" << true << QDate() << "/3" << true;
        // Emptying the editor clears the date without an error icon. dateChanged still fires once,
        // since an invalid date differs from the start date.
        QTest::newRow("emptied") << "" << false << QDate() << "" << false;
    }
    void typedDatesAreAcceptedOnLeaveOrEnterOnly()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QDate, accepted);
        QFETCH(QString, shown);
        QFETCH(bool, errorIcon);
        TDateWindow w;
        w.Edit->setDate(QDate(2021, 3, 5));
        QSignalSpy changes(w.Edit, &TDateEdit::dateChanged);
        w.enter();
        w.Edit->selectAll();
        // keyClicks with an empty string types nothing, so Delete clears the selection instead.
        if (typed.isEmpty())
            QTest::keyClick(w.Edit, Qt::Key_Delete);
        QTest::keyClicks(w.Edit, typed); // typed over the selection
        if (!typed.isEmpty()) {
            QCOMPARE(w.Edit->text(), typed);
            // Typing alone never changes date(); the text is only taken on leave or Enter.
            QCOMPARE(w.Edit->date(), QDate(2021, 3, 5)); // still the previous date while typing
        }
        if (byEnter)
            QTest::keyClick(w.Edit, Qt::Key_Return);
        else
            w.leave();
        QCOMPARE(w.Edit->date(), accepted);
        QCOMPARE(w.Edit->text(), shown);
        QCOMPARE(w.Edit->hasErrorIcon(), errorIcon);
        // dateChanged is expected only when the accepted date differs from the start. For example,
        // "5/3/21" gives 2021-03-05, the same date, so no signal fires.
        QCOMPARE(changes.count(), accepted == QDate(2021, 3, 5) ? 0 : 1);
    }

    // The day is selected, as entering the editor in the window selects it; what is typed
    // from there is what the editor ends with, never a mixture with the date it showed.
    void typingOverTheSelectedDay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyping");
        QTest::addColumn<QDate>("accepted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole date") << "28/02/2021" << "28/02/2021" << QDate(2021, 2, 28) << "28/02/2021";
        QTest::newRow("whole date of another year") << "01/12/1998" << "01/12/1998" << QDate(1998, 12, 1) << "01/12/1998";
        QTest::newRow("whole date with dashes") << "28-02-2021" << "28/02/2021" << QDate(2021, 2, 28) << "28/02/2021";
        QTest::newRow("whole date with dots") << "28.02.2021" << "28/02/2021" << QDate(2021, 2, 28) << "28/02/2021";
        QTest::newRow("short parts and year") << "8/2/21" << "8/2/21" << QDate(2021, 2, 8) << "08/02/2021";
        // The typed "17/1" replaces the selected day "05" and the month "03", and the rest of the
        // old text stays. The editor reads "17/1/2021" while typing, then pads it on leave.
        QTest::newRow("day and month") << "17/1" << "17/1/2021" << QDate(2021, 1, 17) << "17/01/2021";
        QTest::newRow("day only") << "17" << "17/03/2021" << QDate(2021, 3, 17) << "17/03/2021";
        // The single digit stands in the text unpadded until the editor is left, then becomes
        // "07".
        QTest::newRow("one-digit day") << "7" << "7/03/2021" << QDate(2021, 3, 7) << "07/03/2021";
        // An entry that starts with a separator keeps the shown day 05 and replaces only the
        // month.
        QTest::newRow("the day kept, the month typed") << "/04" << "05/04/2021" << QDate(2021, 4, 5) << "05/04/2021";
        QTest::newRow("the day and month kept, the year typed") << "//2019" << "05/03/2019" << QDate(2019, 3, 5)
                                                                << "05/03/2019";
        QTest::newRow("no such day") << "31/02/2021" << "31/02/2021" << QDate() << "31/02/2021";
        // A trailing separator makes the text form no date, though its first three parts are
        // valid.
        QTest::newRow("a separator too many") << "28/02/2021/" << "28/02/2021/" << QDate() << "28/02/2021/";
    }
    void typingOverTheSelectedDay()
    {
        QFETCH(QString, typed);
        QFETCH(QString, whileTyping);
        QFETCH(QDate, accepted);
        QFETCH(QString, shown);
        TDateWindow w;
        w.Edit->setDate(QDate(2021, 3, 5));
        w.enter();
        w.Edit->setSelection(0, 2);
        QTest::keyClicks(w.Edit, typed);
        QCOMPARE(w.Edit->text(), whileTyping);
        w.leave();
        QCOMPARE(w.Edit->date(), accepted);
        QCOMPARE(w.Edit->text(), shown);
        // The error icon and textFormsNoDate() both follow whether the text formed no date.
        QCOMPARE(w.Edit->hasErrorIcon(), !accepted.isValid());
        QCOMPARE(w.Edit->textFormsNoDate(), !accepted.isValid());
    }

    // A text that formed no date stays when the indexer comes back and leaves again; a
    // short entry then is completed from the last date the editor showed.
    void anUntakenTextStaysUntilCorrected()
    {
        TDateWindow w;
        w.Edit->setDate(QDate(2021, 2, 10));
        w.enter();
        w.Edit->setSelection(0, 2);
        // "30" replaces "10", giving "30/02/2021", which is not a day of February 2021.
        QTest::keyClicks(w.Edit, QStringLiteral("30"));
        w.leave();
        QCOMPARE(w.Edit->text(), QStringLiteral("30/02/2021"));
        QVERIFY(!w.Edit->date().isValid());
        w.enter();
        // Entering and leaving again without typing does not discard the rejected text.
        w.leave();
        QCOMPARE(w.Edit->text(), QStringLiteral("30/02/2021"));
        QVERIFY(w.Edit->hasErrorIcon());
        w.enter();
        w.Edit->selectAll();
        // "28" is completed with February 2021, the month and year of 10/02/2021, the last date
        // shown.
        QTest::keyClicks(w.Edit, QStringLiteral("28"));
        w.leave();
        QCOMPARE(w.Edit->date(), QDate(2021, 2, 28));
        QVERIFY(!w.Edit->hasErrorIcon());
    }

    // Short entries follow the order of the regional format.
    void shortEntriesFollowTheRegionalOrder_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const QDate shown(2021, 3, 5);
        QTest::newRow("month first") << "MM/dd/yyyy" << "1/17" << QDate(2021, 1, 17);
        // With the month first, a lone number is the month: "11" gives November, and the day 5
        // comes from the shown date.
        QTest::newRow("month first, month only") << "M/d/yyyy" << "11" << QDate(2021, 11, 5);
        QTest::newRow("year first") << "yyyy-MM-dd" << "2020-2" << QDate(2020, 2, 5);
        // In a year-first format a lone two-digit number is the year: "19" gives 2019 with the
        // shown month and day.
        QTest::newRow("year first, a short year") << "yyyy-MM-dd" << "19" << QDate(2019, 3, 5);
        QTest::newRow("day first") << "dd.MM.yyyy" << "9.10" << QDate(2021, 10, 9);
        // Three digits are not read as a day even when the leading zeros would leave a valid one.
        QTest::newRow("day first, a day too many digits") << "dd.MM.yyyy" << "009" << QDate();
    }
    void shortEntriesFollowTheRegionalOrder()
    {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        TDateWindow w;
        TRegionalSettings regional;
        regional.ShortDateFormat = format;
        w.Edit->setRegional(regional);
        w.Edit->setDate(QDate(2021, 3, 5));
        // parseText is called directly, so no focus is needed. The setDate above supplies the
        // shown fields that short entries are completed from.
        QCOMPARE(w.Edit->parseText(typed), date);
    }

    void typedCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits and separators") << "15/06-2019." << "15/06-2019.";
        // Only digits and the separators "/", "-" and "." are kept: "1a5 /x0A6" becomes "15/06".
        QTest::newRow("letters and spaces dropped") << "1a5 /x0A6" << "15/06";
        QTest::newRow("plus and comma dropped") << "1+2,3" << "123";
    }
    void typedCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TDateWindow w;
        w.enter();
        QTest::keyClicks(w.Edit, typed);
        QCOMPARE(w.Edit->text(), kept);
        QTest::keyClick(w.Edit, Qt::Key_Backspace);
        // Backspace removes the last kept character, which shows that the dropped ones never
        // entered the text.
        QCOMPARE(w.Edit->text(), kept.chopped(1));
    }

    // A date copied with its line break is taken as the date; the break never reaches
    // the editor.
    void pastedDateLine()
    {
        TDateWindow w;
        w.enter();
        QApplication::clipboard()->setText(QStringLiteral("16/06/2019\r\n"));
        QTest::keyClick(w.Edit, Qt::Key_V, Qt::ControlModifier);
        // The "\r\n" arrives as a single trailing space.
        QCOMPARE(w.Edit->text(), QStringLiteral("16/06/2019 "));
        w.leave();
        QCOMPARE(w.Edit->date(), QDate(2019, 6, 16));
        // Leaving takes the date and drops the trailing space.
        QCOMPARE(w.Edit->text(), QStringLiteral("16/06/2019"));
        QVERIFY(!w.Edit->hasErrorIcon());
    }

    // A whole date pasted over the selected day replaces the whole date; a day pasted
    // replaces the day only.
    void pastingOverTheSelectedDay_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole date") << "28/02/2019" << "28/02/2019";
        // As in pastedDateLine, the line break becomes a trailing space.
        QTest::newRow("whole date with its line break") << "28/02/2019\n" << "28/02/2019 ";
        // A pasted day replaces only the selected "05" and keeps "/03/2021".
        QTest::newRow("a day") << "17" << "17/03/2021";
        // A non-existent whole date still replaces the whole text; nothing is checked until leave.
        QTest::newRow("whole date that does not exist") << "31/02/2019" << "31/02/2019";
    }
    void pastingOverTheSelectedDay()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        TDateWindow w;
        w.Edit->setDate(QDate(2021, 3, 5));
        w.enter();
        w.Edit->setSelection(0, 2);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(w.Edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.Edit->text(), shown);
    }

    void stepping_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QDate>("result");
        // Columns are plain ints, so the modifiers are cast back to Qt::KeyboardModifiers when the
        // key is sent.
        const int alt = Qt::AltModifier;
        const int shift = Qt::ShiftModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Alt+Right") << int(Qt::Key_Right) << alt << QDate(2019, 6, 15);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << alt << QDate(2019, 6, 13);
        // Shift makes Alt+arrow step by seven days: June 14 minus 7 is June 7.
        QTest::newRow("Alt+Shift+Left") << int(Qt::Key_Left) << (alt | shift) << QDate(2019, 6, 7);
        QTest::newRow("Alt+Shift+Right") << int(Qt::Key_Right) << (alt | shift) << QDate(2019, 6, 21);
        QTest::newRow("Alt+keypad plus") << int(Qt::Key_Plus) << (alt | keypad) << QDate(2019, 6, 15);
        QTest::newRow("Alt+keypad minus") << int(Qt::Key_Minus) << (alt | keypad) << QDate(2019, 6, 13);
        // An extra Ctrl does not stop Alt from stepping.
        QTest::newRow("Alt+Ctrl+Right still steps") << int(Qt::Key_Right) << (alt | int(Qt::ControlModifier))
                                                    << QDate(2019, 6, 15);
        QTest::newRow("Ctrl+Right does not step") << int(Qt::Key_Right) << int(Qt::ControlModifier) << QDate(2019, 6, 14);
        QTest::newRow("Right alone does not step") << int(Qt::Key_Right) << 0 << QDate(2019, 6, 14);
        // Without KeypadModifier the minus key does not step, so the date stays June 14.
        QTest::newRow("Alt with the main minus key") << int(Qt::Key_Minus) << alt << QDate(2019, 6, 14);
    }
    void stepping()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QDate, result);
        TDateWindow w;
        w.Edit->setDate(QDate(2019, 6, 14));
        w.enter();
        QTest::keyClick(w.Edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.Edit->date(), result);
        // For rows that do not step, this still checks that the text is the formatted start date,
        // "14/06/2019".
        QCOMPARE(w.Edit->text(), w.Edit->regional().formatDate(result));
    }

    void steppingReplacesTheTextBeingTyped()
    {
        TDateWindow w;
        w.Edit->setDate(QDate(2019, 6, 14));
        w.enter();
        QTest::keyClick(w.Edit, Qt::Key_End);
        // "99" is appended after "14/06/2019", giving a text that forms no date.
        QTest::keyClicks(w.Edit, QStringLiteral("99"));
        QVERIFY(w.Edit->hasErrorIcon());
        // The step starts from the held date, June 14, not from the typed text, and replaces that
        // text.
        QTest::keyClick(w.Edit, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(w.Edit->date(), QDate(2019, 6, 15));
        QCOMPARE(w.Edit->text(), QStringLiteral("15/06/2019"));
        QVERIFY(!w.Edit->hasErrorIcon());
    }

    void steppingAnEmptyEditorDoesNothing()
    {
        TDateWindow w;
        QSignalSpy changes(w.Edit, &TDateEdit::dateChanged);
        w.enter();
        QTest::keyClick(w.Edit, Qt::Key_Right, Qt::AltModifier);
        // Neither Alt+Right nor Alt+keypad plus has a date to start from.
        QTest::keyClick(w.Edit, Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier);
        QVERIFY(w.Edit->text().isEmpty());
        QVERIFY(!w.Edit->date().isValid());
        QCOMPARE(changes.count(), 0);
    }

    void theWindowSettingADateIsAcceptedAtOnce()
    {
        TDateWindow w;
        QSignalSpy changes(w.Edit, &TDateEdit::dateChanged);
        QDate seenWithText;
        // The lambda records date() at the moment the text changes, to check the order of the two
        // updates.
        connect(w.Edit, &QLineEdit::textChanged, w.Edit, [&] { seenWithText = w.Edit->date(); });
        w.Edit->setDate(QDate(2021, 3, 5));
        // Whoever follows the text already reads the new date.
        QCOMPARE(seenWithText, QDate(2021, 3, 5));
        QCOMPARE(changes.count(), 1);
        // isGrey() is false while a date is shown and true once it is cleared.
        QVERIFY(!w.Edit->isGrey());

        w.Edit->setDate(QDate());
        QCOMPARE(w.Edit->text(), QString());
        QCOMPARE(changes.count(), 2);
        QVERIFY(w.Edit->isGrey());
    }

    void pickingFromTheCalendar()
    {
        TDateWindow w;
        w.Edit->setDate(QDate(2019, 6, 14));
        QSignalSpy changes(w.Edit, &TDateEdit::dateChanged);
        w.enter();
        w.Edit->calendarAction()->trigger();
        QVERIFY(w.Edit->calendarVisible());
        QCOMPARE(w.Edit->calendar()->selectedDate(), QDate(2019, 6, 14));
        // Opening the calendar is not a leave: nothing is accepted yet.
        QCOMPARE(changes.count(), 0);

        // The calendar's day grid is its item view child; key presses are sent to it directly.
        QWidget *days = w.Edit->calendar()->findChild<QAbstractItemView *>();
        QVERIFY(days);
        // Down moves the calendar selection one week: June 14 becomes June 21.
        QTest::keyClick(days, Qt::Key_Down); // a week later
        QTest::keyClick(days, Qt::Key_Return);
        QVERIFY(!w.Edit->calendarVisible());
        QCOMPARE(w.Edit->date(), QDate(2019, 6, 21));
        QCOMPARE(w.Edit->text(), QStringLiteral("21/06/2019"));
        QCOMPARE(changes.count(), 1);
    }
};

// QTEST_MAIN provides main() and runs every private slot. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestDateEdit)
#include "TestDateEdit.moc"

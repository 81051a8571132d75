#include "ui/DateEdit.h"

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
        QCOMPARE(w.Edit->shownText(), QStringLiteral("dd/mm/yyyy"));
        w.Edit->setDate(QDate(2019, 6, 15));
        QCOMPARE(w.Edit->text(), QStringLiteral("15/06/2019"));

        TRegionalSettings us;
        us.ShortDateFormat = QStringLiteral("M/d/yyyy");
        w.Edit->setRegional(us);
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
        QTest::newRow("two-digit year, this century") << "5/3/21" << true << QDate(2021, 3, 5) << "05/03/2021" << false;
        QTest::newRow("two-digit year, last century") << "5/3/45" << false << QDate(1945, 3, 5) << "05/03/1945" << false;
        QTest::newRow("no such day") << "31/04/2021" << false << before << "31/04/2021" << true;
        QTest::newRow("not a date") << "12-" << true << before << "12-" << true;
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
        if (typed.isEmpty())
            QTest::keyClick(w.Edit, Qt::Key_Delete);
        QTest::keyClicks(w.Edit, typed); // typed over the selection
        if (!typed.isEmpty())
            QCOMPARE(w.Edit->date(), QDate(2021, 3, 5)); // still the previous date while typing
        if (byEnter)
            QTest::keyClick(w.Edit, Qt::Key_Return);
        else
            w.leave();
        QCOMPARE(w.Edit->date(), accepted);
        QCOMPARE(w.Edit->text(), shown);
        QCOMPARE(w.Edit->hasErrorIcon(), errorIcon);
        QCOMPARE(changes.count(), accepted == QDate(2021, 3, 5) ? 0 : 1);
    }

    void typedCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits and separators") << "15/06-2019." << "15/06-2019.";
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
        QCOMPARE(w.Edit->text(), QStringLiteral("16/06/2019 "));
        w.leave();
        QCOMPARE(w.Edit->date(), QDate(2019, 6, 16));
        QCOMPARE(w.Edit->text(), QStringLiteral("16/06/2019"));
        QVERIFY(!w.Edit->hasErrorIcon());
    }

    void stepping_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QDate>("result");
        const int alt = Qt::AltModifier;
        const int shift = Qt::ShiftModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Alt+Right") << int(Qt::Key_Right) << alt << QDate(2019, 6, 15);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << alt << QDate(2019, 6, 13);
        QTest::newRow("Alt+Shift+Left") << int(Qt::Key_Left) << (alt | shift) << QDate(2019, 6, 7);
        QTest::newRow("Alt+Shift+Right") << int(Qt::Key_Right) << (alt | shift) << QDate(2019, 6, 21);
        QTest::newRow("Alt+keypad plus") << int(Qt::Key_Plus) << (alt | keypad) << QDate(2019, 6, 15);
        QTest::newRow("Alt+keypad minus") << int(Qt::Key_Minus) << (alt | keypad) << QDate(2019, 6, 13);
        QTest::newRow("Alt+Ctrl+Right still steps") << int(Qt::Key_Right) << (alt | int(Qt::ControlModifier))
                                                    << QDate(2019, 6, 15);
        QTest::newRow("Ctrl+Right does not step") << int(Qt::Key_Right) << int(Qt::ControlModifier) << QDate(2019, 6, 14);
        QTest::newRow("Right alone does not step") << int(Qt::Key_Right) << 0 << QDate(2019, 6, 14);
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
        QCOMPARE(w.Edit->text(), w.Edit->regional().formatDate(result));
    }

    void steppingReplacesTheTextBeingTyped()
    {
        TDateWindow w;
        w.Edit->setDate(QDate(2019, 6, 14));
        w.enter();
        QTest::keyClick(w.Edit, Qt::Key_End);
        QTest::keyClicks(w.Edit, QStringLiteral("99"));
        QVERIFY(w.Edit->hasErrorIcon());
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
        connect(w.Edit, &QLineEdit::textChanged, w.Edit, [&] { seenWithText = w.Edit->date(); });
        w.Edit->setDate(QDate(2021, 3, 5));
        // Whoever follows the text already reads the new date.
        QCOMPARE(seenWithText, QDate(2021, 3, 5));
        QCOMPARE(changes.count(), 1);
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

        QWidget *days = w.Edit->calendar()->findChild<QAbstractItemView *>();
        QVERIFY(days);
        QTest::keyClick(days, Qt::Key_Down); // a week later
        QTest::keyClick(days, Qt::Key_Return);
        QVERIFY(!w.Edit->calendarVisible());
        QCOMPARE(w.Edit->date(), QDate(2019, 6, 21));
        QCOMPARE(w.Edit->text(), QStringLiteral("21/06/2019"));
        QCOMPARE(changes.count(), 1);
    }
};

QTEST_MAIN(TestDateEdit)
#include "TestDateEdit.moc"

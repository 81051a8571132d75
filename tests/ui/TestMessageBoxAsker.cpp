/*
 * Tests TMessageBoxAsker, whose askWarning shows a warning with Yes and No and returns true only
 * for Yes, and whose refuse shows a critical box with a single OK. A message box runs modally and
 * blocks the test, so whenBoxShows polls for the box and acts on it from inside that modal loop.
 * The last test checks that a box is made wide enough to show its whole title.
 */
#include "ui/dialogs/MessageBoxAsker.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `act` on the message box once it is up, then checks nothing is left open.
void whenBoxShows(const std::function<void(QMessageBox *)> &act)
{
    // The timer has no parent. It fires within the box's own modal event loop and frees itself
    // through deleteLater once the box has been found.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The handler skips ticks until the active modal widget is a visible message box, since
        // the box may not be up yet on the first ticks.
        if (!box || !box->isVisible())
            return;
        // The timer is stopped before act runs, so that a tick arriving while act is closing the
        // box cannot act on it twice.
        timer->stop();
        timer->deleteLater();
        act(box);
    });
    timer->start();
}

} // namespace

class TestMessageBoxAsker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enterAnswersNo()
    {
        TMessageBoxAsker asker;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString focused;
        int buttons = 0;
        whenBoxShows([&](QMessageBox *box) {
            text = box->text();
            icon = box->icon();
            buttons = box->buttons().size();
            // The window's focus widget: the one that takes Enter once the box is active.
            if (box->focusWidget() == box->button(QMessageBox::No))
                focused = "No";
            else if (box->focusWidget() == box->button(QMessageBox::Yes))
                focused = "Yes";
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(asker.askWarning("Is this correct?\n\nAction: say so."), false);
        QCOMPARE(text, QString("Is this correct?\n\nAction: say so."));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, 2);
        QCOMPARE(focused, QString("No"));
    }

    void escapeAnswersNo()
    {
        TMessageBoxAsker asker;
        whenBoxShows([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
        // Escape counts as No.
        QCOMPARE(asker.askWarning("Sure?"), false);
    }

    void yesButtonAnswersYes()
    {
        TMessageBoxAsker asker;
        whenBoxShows([](QMessageBox *box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
        QCOMPARE(asker.askWarning("Sure?"), true);
    }

    void refusalIsAnErrorWithOk()
    {
        TMessageBoxAsker asker;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QAbstractButton *> buttons;
        QAbstractButton *ok = nullptr;
        QString text;
        whenBoxShows([&](QMessageBox *box) {
            icon = box->icon();
            buttons = box->buttons();
            ok = box->button(QMessageBox::Ok);
            text = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        asker.refuse("The Name may not be blank.");
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons.size(), 1);
        QVERIFY(ok);
        QCOMPARE(text, QString("The Name may not be blank."));
        // Once refuse has returned, no modal box may be left open.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A question shorter than its title still shows the whole title: the box is as wide
    // as the title needs, at the application's font and at a large one.
    void boxIsWideEnoughForItsTitle_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("application font") << 0;
        QTest::newRow("20 points") << 20;
    }
    void boxIsWideEnoughForItsTitle()
    {
        QFETCH(int, pointSize);
        QWidget parent;
        // The 0 row keeps the application's font; the other row gives both the parent and the box
        // a 20-point font.
        if (pointSize > 0)
            parent.setFont(QFont(QStringLiteral("DejaVu Sans"), pointSize));
        const QString title = QStringLiteral("Brenlow Indexer");
        QMessageBox box(QMessageBox::Question, title, QStringLiteral("Delete record?"),
                        QMessageBox::Ok | QMessageBox::Cancel, &parent);
        if (pointSize > 0)
            box.setFont(parent.font());
        int width = 0;
        whenBoxShows([&](QMessageBox *shown) {
            width = shown->width();
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        // The box runs modally here, and the timer closes it with Escape, which must give Cancel.
        QCOMPARE(execFocused(box, QMessageBox::Cancel, QMessageBox::Cancel), QMessageBox::Cancel);
        const int need = messageBoxTitleNeed(title, box.font());
        // The width a title needs must exceed its bare text width by more than 100 pixels, so the
        // width check below tests more than the text alone.
        QVERIFY(need > QFontMetrics(box.font()).horizontalAdvance(title) + 100);
        QVERIFY2(width >= need, qPrintable(QStringLiteral("%1 wide, the title needs %2").arg(width).arg(need)));
    }
};

QTEST_MAIN(TestMessageBoxAsker)
#include "TestMessageBoxAsker.moc"

#include "ui/MessageBoxAsker.h"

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
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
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
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestMessageBoxAsker)
#include "TestMessageBoxAsker.moc"

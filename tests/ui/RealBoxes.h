#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

// Answers the real message boxes the window raises, as the indexer's keyboard would:
// every box that comes up is recorded with its text and the button holding the focus,
// then gets the next answer from the queue, pressed as a key on whatever has the focus
// in the box (Return when the queue is empty) or as a click on a named button.
class TRealBoxes : public QObject
{
public:
    struct TShown
    {
        QString Text;
        QString Focused; // the focused button's text, mnemonics removed
    };
    struct TAnswer
    {
        Qt::Key Key = Qt::Key_Return;
        QMessageBox::StandardButton Click = QMessageBox::NoButton; // clicked instead of a key
        Qt::KeyboardModifiers Modifiers = Qt::NoModifier; // held with the key
    };

    QList<TShown> Shown;
    QList<TAnswer> Answers;

    TRealBoxes()
    {
        FTimer.setInterval(5);
        connect(&FTimer, &QTimer::timeout, this, [this] { poll(); });
        FTimer.start();
    }

    TRealBoxes &press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Answers.append({key, QMessageBox::NoButton, modifiers});
        return *this;
    }
    TRealBoxes &click(QMessageBox::StandardButton button)
    {
        Answers.append({Qt::Key_unknown, button, Qt::NoModifier});
        return *this;
    }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == FLast)
            return;
        // Let the box settle as it would on the screen before the indexer reads it.
        if (!FSettled) {
            FSettled = true;
            return;
        }
        FSettled = false;
        FLast = box;
        QString focused;
        if (auto *button = qobject_cast<QAbstractButton *>(box->focusWidget()))
            focused = button->text().remove(QLatin1Char('&'));
        Shown.append({box->text(), focused});
        const TAnswer answer = Answers.isEmpty() ? TAnswer{} : Answers.takeFirst();
        if (answer.Click != QMessageBox::NoButton)
            box->button(answer.Click)->click();
        else
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, answer.Key, answer.Modifiers);
    }

    QTimer FTimer;
    QPointer<QMessageBox> FLast;
    bool FSettled = false;
};

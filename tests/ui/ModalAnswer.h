#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Answers the next modal dialog of type T once it is open. A modal dialog runs its own
// event loop, so the answer has to be waiting before the dialog opens; the returned flag
// turns true once the answer has been given (wait on it with QTRY_VERIFY).
template <typename T>
std::shared_ptr<bool> answerModal(std::function<void(T *)> answer)
{
    auto answered = std::make_shared<bool>(false);
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, answered] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(dialog);
        *answered = true;
    });
    timer->start();
    return answered;
}

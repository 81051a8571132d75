#pragma once

#include "ui/editors/PromptEdit.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A window with the editor under test and a second editor to move the focus to.
template<typename TEditor>
struct TFocusWindow
{
    QWidget Window;
    // The other editor comes first in the tab order, so that showing the window gives it
    // the focus and the editor under test starts untouched.
    TPromptEdit *Other = new TPromptEdit(&Window);
    TEditor *Edit = new TEditor(&Window);

    explicit TFocusWindow(const QString &prompt = QString())
    {
        if (!prompt.isEmpty())
            Edit->setPrompt(prompt);
        auto *layout = new QVBoxLayout(&Window);
        layout->addWidget(Other);
        layout->addWidget(Edit);
        Window.show();
        Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Window));
        QVERIFY(Other->hasFocus());
    }
    void enter() { Edit->setFocus(Qt::TabFocusReason); }
    void leave() { Other->setFocus(Qt::TabFocusReason); }
};

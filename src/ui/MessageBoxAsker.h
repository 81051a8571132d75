#pragma once

#include "checks/Asker.h"

#include <QMessageBox>

class QWidget;

// Shows `box` modally with `focused` as its default button and holding the focus once
// the box is on the screen, so that Enter answers it whatever the box focused itself
// when shown; Esc answers `escape`. Returns the button pressed.
QMessageBox::StandardButton execFocused(QMessageBox &box, QMessageBox::StandardButton focused,
                                        QMessageBox::StandardButton escape);

// The record checks' messages as the platform's message boxes: an error box with OK
// for a refusal, a warning box with Yes and No for a question, No having the focus so
// that Enter answers No. The boxes are modal over `parent`.
class TMessageBoxAsker : public IAsker
{
public:
    explicit TMessageBoxAsker(QWidget *parent = nullptr) : FParent(parent) {}

    void refuse(const QString &message) override;
    bool askWarning(const QString &message) override;

private:
    QWidget *FParent;
};

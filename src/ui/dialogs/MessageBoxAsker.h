#pragma once

#include "checks/Asker.h"

#include <QMessageBox>

class QWidget;

// The width a message box needs for its title `title` to show whole in the window
// system's title bar, beside the bar's buttons, for a box whose text is in `font`.
int messageBoxTitleNeed(const QString &title, const QFont &font);

// Shows `box` modally, wide enough for its title, with `focused` as its default button and holding the focus once
// the box is on the screen, so that Enter answers it whatever the box focused itself
// when shown; Esc answers `escape`. Returns the button pressed.
QMessageBox::StandardButton execFocused(QMessageBox &box, QMessageBox::StandardButton focused,
                                        QMessageBox::StandardButton escape);

// The record checks' messages as the platform's message boxes: an error box with OK
// for a refusal, a warning box with Yes and No for a question, No having the focus so
// that Enter answers No; the delete question with OK and Cancel, Cancel having the
// focus. The boxes are modal over `parent`.
class TMessageBoxAsker : public IAsker
{
public:
    explicit TMessageBoxAsker(QWidget *parent = nullptr) : FParent(parent) {}

    void refuse(const QString &message) override;
    bool askWarning(const QString &message) override;
    // "&OK" and "&Cancel": O and C answer it as well as Alt+O and Alt+C.
    bool confirmDelete(const QString &question) override;

private:
    QWidget *FParent;
};

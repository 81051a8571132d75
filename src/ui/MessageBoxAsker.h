#pragma once

#include "checks/Asker.h"

class QWidget;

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

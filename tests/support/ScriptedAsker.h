#pragma once

#include "checks/Asker.h"

#include <QList>
#include <QString>

// An asker for tests: records every message with its kind, and answers questions from
// a queue; the delete question has a record and a queue of its own. When the queue is empty it answers `DefaultAnswer`, which is No, the answer
// a real warning box gives to Enter.
class TScriptedAsker : public IAsker
{
public:
    enum TKind { Refusal, Question };
    struct TShown
    {
        TKind Kind;
        QString Message;
    };

    QList<bool> Answers; // true = Yes, taken from the front
    bool DefaultAnswer = false;
    QList<TShown> Shown; // in the order shown
    // The delete questions asked, apart from the checks' messages, and their answers:
    // OK = true, taken from the front; Cancel, the focused button, when none is left.
    QStringList DeleteQuestions;
    QList<bool> DeleteAnswers;

    void refuse(const QString &message) override;
    bool askWarning(const QString &message) override;
    bool confirmDelete(const QString &question) override;

    // Convenience for tests: queue answers and read back what was shown.
    TScriptedAsker &answer(bool yes);
    QStringList messages() const;
    void clear();
};

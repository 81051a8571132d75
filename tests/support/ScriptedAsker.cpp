/*
 * Records each refusal and warning question in one ordered list with its kind, keeps delete
 * questions in a list of their own, and answers each kind from the front of its own queue.
 */
#include "support/ScriptedAsker.h"

void TScriptedAsker::refuse(const QString &message)
{
    Shown.append({Refusal, message});
}

bool TScriptedAsker::askWarning(const QString &message)
{
    Shown.append({Question, message});
    return Answers.isEmpty() ? DefaultAnswer : Answers.takeFirst();
}

bool TScriptedAsker::confirmDelete(const QString &question)
{
    DeleteQuestions.append(question);
    return DeleteAnswers.isEmpty() ? false : DeleteAnswers.takeFirst();
}

TScriptedAsker &TScriptedAsker::answer(bool yes)
{
    Answers.append(yes);
    return *this;
}

QStringList TScriptedAsker::messages() const
{
    QStringList result;
    for (const TShown &shown : Shown)
        result << shown.Message;
    return result;
}

void TScriptedAsker::clear()
{
    Answers.clear();
    Shown.clear();
    DeleteQuestions.clear();
    DeleteAnswers.clear();
}

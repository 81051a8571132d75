#pragma once

#include <QString>

// How the checks talk to the indexer: a refusal is shown and acknowledged, a warning is
// a question answered Yes or No. The window implements it with message boxes; a test
// scripts the answers and reads the messages.
class IAsker
{
public:
    virtual ~IAsker() = default;

    // An error box with the message and an OK button.
    virtual void refuse(const QString &message) = 0;
    // A warning box with the message and the buttons Yes and No, No having the focus so
    // that Enter answers No. True when the answer is Yes.
    virtual bool askWarning(const QString &message) = 0;
    // The question before a record is deleted ("Delete the record of SMITH, Mary?"),
    // with the buttons OK and Cancel, each with its key, Cancel having the focus so that
    // Enter and Esc keep the record. True for OK. An asker that does not ask it otherwise
    // puts it as a warning, whose safe answer No keeps the record as well.
    virtual bool confirmDelete(const QString &question) { return askWarning(question); }
};

// The warning question of the record checks: true when the indexer answered Yes.
inline bool AskWarning(IAsker &asker, const QString &message)
{
    return asker.askWarning(message);
}

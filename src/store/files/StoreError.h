#pragma once

#include <QString>

#include <stdexcept>

// An error that abandons the operation in hand and reaches the indexer as a message:
// a settings file that cannot be written, a working file that cannot be read or saved.
// The message names the file and says what went wrong.
class EStoreError : public std::runtime_error
{
public:
    explicit EStoreError(const QString &message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}

    const QString &message() const { return FMessage; }

private:
    QString FMessage;
};

// The one message for a file that could not be written: "Unable to write to <path>",
// then ": <why>" when the cause is known. The path is shown as the system writes it.
QString unableToWrite(const QString &path, const QString &why = QString());

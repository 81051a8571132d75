#pragma once

#include "store/files/FileFault.h"

#include <QString>

#include <optional>
#include <stdexcept>

// An error that abandons the operation in hand and reaches the indexer as a message:
// a settings file that cannot be written, a working file that cannot be read or saved.
// The message names the file and says what went wrong.
class EStoreError : public std::runtime_error
{
public:
    explicit EStoreError(const QString &message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    // A file that could not be written: the fault, told in the shape given.
    EStoreError(const TFileFault &fault, TFaultShape shape)
        : EStoreError(wordFileFault(fault, shape)) { FFault = fault; }

    const QString &message() const { return FMessage; }
    // What failed, which file, why, what is safe and what to do, when a file could not
    // be written; none for other errors.
    const std::optional<TFileFault> &fileFault() const { return FFault; }

private:
    QString FMessage;
    std::optional<TFileFault> FFault;
};

// The one message for a file that could not be written: "Unable to write to <path>",
// then ": <why>" when the cause is known. The path is shown as the system writes it.
QString unableToWrite(const QString &path, const QString &why = QString());

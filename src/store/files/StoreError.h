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
    EStoreError(const TFileFault &fault, TFaultShape shape) : EStoreError(wordFileFault(fault, shape), fault, shape) {}

    // The error as the program's own record keeps it (the crash report, a test).
    const QString &message() const { return FMessage; }
    // What failed, which file, why, what is safe and what to do, when a file could not
    // be written; none for other errors.
    const std::optional<TFileFault> &fileFault() const { return FFault; }
    // The shape the fault is told in.
    TFaultShape faultShape() const { return FShape; }
    // What the indexer reads: the fault in its shape, or the message when the error is
    // no file fault.
    QString told() const { return FFault ? wordFileFault(*FFault, FShape) : FMessage; }

protected:
    // A fault whose message says it otherwise: a write error keeps the system's own
    // words in its message, while the indexer is told why and what to do.
    EStoreError(const QString &message, const TFileFault &fault, TFaultShape shape)
        : EStoreError(message)
    {
        FFault = fault;
        FShape = shape;
    }

private:
    QString FMessage;
    std::optional<TFileFault> FFault;
    TFaultShape FShape = TFaultShape::Dash;
};

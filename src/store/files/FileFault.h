#pragma once

#include <QString>

// What the store reports when a file of the indexer's cannot be written: what failed,
// which file, why, what is safe and what the indexer can do. The store fills it in;
// wordFileFault turns it into the words the indexer reads, in one of the few shapes a
// message takes, so that every file fault is told the same way.
struct TFileFault
{
    QString What; // "Could not save", "Could not write the index file", "The journal"
    QString File; // the file (or issue) as the indexer knows it; empty when What names it
    QString Why;  // "the disk is full"
    QString Safe; // "Your records are kept"; empty when nothing needs saying
    QString ToDo; // "free some space and press Ctrl+S"; empty when there is nothing to do
};

// The shapes a file fault is told in.
enum class TFaultShape {
    // One line for a message box: "What File — Why. Safe; ToDo."
    Dash,
    // Why may be a message of its own, so it stands alone and the rest follows after a
    // blank line: "What File: Why\n\nSafe; ToDo." Without a why, "What File" alone
    // heads it.
    Paragraph,
    // The status line: why and what to do come first, so that a line too narrow for the
    // whole still shows them, and the file's long path last:
    // "Not yet safe on disk: Why. ToDo: Safe. (What File could not be written.)"
    Status,
};

// The one place a file fault is put into words.
QString wordFileFault(const TFileFault &fault, TFaultShape shape);

// A file that could not be written, as the system names it: "Unable to write to
// <path>", then ": why" in the paragraph shape when the cause is known.
TFileFault writeFault(const QString &path, const QString &why = QString());

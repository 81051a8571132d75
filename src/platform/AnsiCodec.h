#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The 8-bit character set in which the record's text fields and the index text file
// are kept. Windows uses the system's ANSI code page; every other system uses
// Windows-1252, the code page of the machines the index files were first made on.
// A character the code page lacks becomes "?", so one character always stays one byte
// and no column of the index file shifts.
namespace AnsiCodec {

QByteArray encode(const QString &text);
// Appends the bytes of `text` to `out` (for building a file of many lines).
void appendEncoded(QByteArray &out, QStringView text);
QString decode(const QByteArray &bytes);
// Appends the text of `bytes` to `out`.
void appendDecoded(QString &out, QByteArrayView bytes);

// Whether the code page holds the character `c` (a whole character, not half of a
// surrogate pair). A character it lacks would be written as "?".
bool canEncode(char32_t c);

// Number of bytes `text` takes in the code page (one per character, surrogate pairs
// counting as one character).
int encodedLength(const QString &text);

} // namespace AnsiCodec

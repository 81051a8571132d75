#pragma once

#include <QString>
#include <QStringView>

// The characters a text field of the record may hold. The fields are 8-bit text in the
// ANSI code page, and each becomes one column of a line of the index text file, so a
// field holds neither a control character (a line break would split the line, a tab
// would shift what the collectors read) nor a character the code page lacks (it would
// be written as "?").

// Codes below 32 (line breaks and tabs among them) and 127.
bool IsControlCharacter(QChar c);
bool hasControlCharacter(QStringView text);

// Text that arrives in a field from elsewhere (pasted, dropped) as the field may hold
// it: each line break (CR, LF, or CR LF as one) and each tab becomes one space, so that
// words stay apart, and every other control character is dropped.
QString WithoutControlCharacters(QStringView text);

// The first character of `text` that the ANSI code page lacks, whole (an emoji is one
// character of two UTF-16 units); the empty text when the code page holds them all.
QString FirstUnwritableCharacter(QStringView text);

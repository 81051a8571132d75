#pragma once

#include "platform/RegionalSettings.h"

#include <QDate>
#include <QString>

// The settings file: a plain INI text file with "[Section]" lines and "Key=Value" lines.
//
// The object keeps no copy of the file. Every read opens the file as it is now, so a
// change made from outside (or by another running copy) is seen at once; every write
// reads the file, changes the one key and replaces the whole file atomically, keeping
// every other section, key, comment and their order. The file is a few hundred bytes,
// so reading it on each access costs nothing worth measuring.
//
// Reading:
// - Section and key names compare without regard to letter case; the first section and
//   the first key of a name win, as they did for the Windows profile service.
// - A value runs verbatim from after the first "=" to the end of its line: a backslash,
//   a comma, a semicolon or a quote inside it is just a character. Blanks around the key
//   and the value are dropped. A line beginning with ";" is a comment.
// - Lines may end in CR LF or LF. The text is UTF-8 when it is valid UTF-8 (a byte order
//   mark is skipped) and the ANSI code page (Windows-1252) otherwise, which is how the
//   earlier Windows program left it.
// - Reads never fail: a missing or unreadable file, section or key, or a value that does
//   not read as its type, gives the caller's default.
//
// Writing:
// - The file is written in UTF-8 without a byte order mark. Lines keep the file's own
//   line end (CR LF when its first line ends so); a new file gets CR LF on Windows and
//   LF elsewhere.
// - A key that exists keeps its place and the spelling of its name; a new key goes after
//   the last key of its section; a new section goes at the end of the file.
// - A line break inside a value would split it into two lines and corrupt the file, so
//   CR and LF in a written value become blanks.
// - A write that cannot be completed (folder missing or not writable, disk full, an
//   existing file that cannot be read) throws EStoreError "Unable to write to <path>"
//   and leaves the file exactly as it was.
class TIniFile
{
public:
    // The longest text a string read returns, in characters.
    static constexpr int MaxValueLength = 2047;

    explicit TIniFile(const QString &fileName);

    const QString &FileName() const { return FFileName; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Decimal with an optional sign, or hexadecimal after "0x", "0X" or "$" (up to eight
    // digits; "0xFF000008" is -16777208, as a 32-bit colour value is stored).
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Read as an integer: true when it is not zero.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // Read in the short date format of `regional`.
    QDate readDate(const QString &section, const QString &key, const QDate &defaultValue,
                   const TRegionalSettings &regional) const;
    bool valueExists(const QString &section, const QString &key) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    // Written in the short date format of `regional`.
    void writeDate(const QString &section, const QString &key, const QDate &value,
                   const TRegionalSettings &regional);

    // Every write is already in the file; kept so callers can say where the file must be
    // complete (closing the settings).
    void updateFile() {}

    // The integer rule on its own, for tests and for callers that read text elsewhere.
    static bool parseInteger(const QString &text, int &value);

private:
    QString FFileName;
};

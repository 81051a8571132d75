/*
 * Tests the settings file reader and writer through its public calls. Each test writes raw bytes
 * into a temporary folder, opens a TIniFile on that path, and compares either what a read returns
 * or the exact bytes on disk after a write. Most tests are data-driven: a _data slot builds named
 * rows, and the matching slot fetches one row per run. QTest calls init before every run, so no
 * test sees a file or folder left by another. The rows cover section and key lookup, text
 * encodings, integer, bool and date parsing, missing or unreadable files, in-place writes, and
 * writes that fail without leaving anything behind.
 */
#include "store/settings/IniFile.h"
#include "store/files/StoreError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Replaces the file's whole content. A failed open makes QVERIFY record the failure and return
// from this helper only, so the calling test runs on but is already marked failed.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as an empty array, so a missing file and an empty file
// compare the same here.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only the short date format is set, so each date row states exactly the format its read or write
// uses.
TRegionalSettings withFormat(const QString &format)
{
    TRegionalSettings regional;
    regional.ShortDateFormat = format;
    return regional;
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves the whole test object. It is removed with the object, and every
    // path in these tests lies inside it.
    QTemporaryDir FDir;
    QString iniPath() const { return FDir.filePath(QStringLiteral("Brenlow.ini")); }

private Q_SLOTS:
    // Runs before each test function and each data row.
    void init()
    {
        QFile::remove(iniPath());
        // removeRecursively deletes the temporary folder itself, and mkpath then recreates it
        // empty. This also clears the folder that missingFileGivesDefaults makes at the settings
        // path and the blocker file that failedWrite makes.
        QDir(FDir.path()).removeRecursively();
        QDir().mkpath(FDir.path());
    }

    // Each row holds a whole file, a section, a key and the expected result. The default passed in
    // is "default", so a row expecting that word shows a lookup that must find nothing.
    void readString_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // A comma and a backslash in a value come back verbatim; neither is treated as a separator
        // or an escape.
        const QByteArray user = "[User]\r\nName=SMITH, Jane\r\nUnsentDir=C:\\Brenlow Files\r\n";
        QTest::newRow("comma stays") << user << "User" << "Name" << "SMITH, Jane";
        QTest::newRow("backslash stays") << user << "User" << "UnsentDir" << "C:\\Brenlow Files";
        // Section and key names match whatever their case.
        QTest::newRow("names ignore case") << user << "uSER" << "unsentdir" << "C:\\Brenlow Files";
        QTest::newRow("LF line ends") << QByteArray("[User]\nName=Jo\n") << "User" << "Name" << "Jo";
        QTest::newRow("no final line end") << QByteArray("[User]\nName=Jo") << "User" << "Name" << "Jo";
        // Only the blanks around a value are trimmed. In this row the trailing space goes, but the
        // inner quotes, semicolon and equals sign stay.
        QTest::newRow("semicolon and quotes stay")
            << QByteArray("[User]\nName=\"a\";b=c \n") << "User" << "Name" << "\"a\";b=c";
        // Blanks inside the brackets of a section heading and around the key are trimmed too,
        // while the blank between Jo and Ann is kept.
        QTest::newRow("blanks around key and value")
            << QByteArray("[ User ]\n  Name  =  Jo Ann  \n") << "User" << "Name" << "Jo Ann";
        // A key belongs only to the section whose heading comes before it, so Name under Options
        // is not found when asked for under User.
        QTest::newRow("key of another section") << QByteArray("[Options]\nName=X\n[User]\nA=1\n")
                                                << "User" << "Name" << "default";
        // A key above the first heading belongs to no section.
        QTest::newRow("key before any section") << QByteArray("Name=X\n[User]\n") << "User" << "Name"
                                                << "default";
        // A line starting with a semicolon is a comment, even when it looks like a key.
        QTest::newRow("comment is no key") << QByteArray("[User]\n;Name=X\n") << "User" << "Name" << "default";
        QTest::newRow("line without equals") << QByteArray("[User]\nName\n") << "User" << "Name" << "default";
        // A key that is present with nothing after the equals sign returns an empty string, not
        // the default. Empty and absent are different results.
        QTest::newRow("empty value is a value") << QByteArray("[User]\nName=\n") << "User" << "Name" << "";
        // With duplicate keys the first one wins. NAME matches Name without regard to case, yet
        // its value B is never returned.
        QTest::newRow("first of two keys") << QByteArray("[User]\nName=A\nNAME=B\n") << "User" << "Name" << "A";
        // A section heading that appears a second time, in another case, is still searched. Name
        // is found under the later [user] heading.
        QTest::newRow("section named twice") << QByteArray("[User]\nA=1\n[Options]\n[user]\nName=B\n")
                                             << "User" << "Name" << "B";
        // Valid UTF-8 is read as UTF-8, and the next row shows a leading byte order mark is
        // skipped.
        QTest::newRow("UTF-8") << QByteArray("[User]\nName=Ren\xC3\xA9\n") << "User" << "Name"
                               << QStringLiteral("Ren\u00E9");
        QTest::newRow("UTF-8 with byte order mark")
            << QByteArray("\xEF\xBB\xBF[User]\nName=Ren\xC3\xA9\n") << "User" << "Name" << QStringLiteral("Ren\u00E9");
        // Bytes that are not valid UTF-8 are read as Windows-1252, as this row's expected string
        // shows.
        QTest::newRow("Windows-1252") << QByteArray("[User]\nName=Ren\xE9 \x80\n") << "User" << "Name"
                                      << QStringLiteral("Ren\u00E9 \u20AC");
        // A 3000-character value comes back exactly MaxValueLength characters long.
        QTest::newRow("longest value") << "[User]\nName=" + QByteArray(3000, 'x') + "\n" << "User" << "Name"
                                       << QString(TIniFile::MaxValueLength, QLatin1Char('x'));
        // Bytes that form no section or key line give the default rather than an error.
        QTest::newRow("binary garbage") << QByteArray::fromHex("00ff5b013d020a00003d") << "User" << "Name"
                                        << "default";
    }

    void readString()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Each row writes a fresh file and reads it with a fresh TIniFile.
        writeBytes(iniPath(), file);
        QCOMPARE(TIniFile(iniPath()).readString(section, key, QStringLiteral("default")), expected);
    }

    // The default passed to readInteger is -1, so every row expecting -1 shows a text that is
    // rejected.
    void readInteger_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");

        QTest::newRow("decimal") << "604" << 604;
        QTest::newRow("negative") << "-16777208" << -16777208;
        QTest::newRow("plus sign") << "+12" << 12;
        // Hexadecimal is accepted after 0x, 0X or $.
        QTest::newRow("0x") << "0x1F" << 31;
        QTest::newRow("0X") << "0X1f" << 31;
        QTest::newRow("dollar") << "$FF" << 255;
        // Hex fills all 32 bits and wraps into the negative range. 0xFF000008 is 4278190088, and
        // minus 2^32 that is -16777208.
        QTest::newRow("0x with top bit") << "0xFF000008" << -16777208;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
        QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
        QTest::newRow("word") << "word" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("trailing text") << "12pt" << -1;
        // Decimal past the int maximum is rejected. Hex of up to 32 bits is accepted, but
        // 0x100000000 needs 33 bits and is rejected.
        QTest::newRow("too large") << "2147483648" << -1;
        QTest::newRow("hex too large") << "0x100000000" << -1;
        QTest::newRow("prefix alone") << "0x" << -1;
        QTest::newRow("dollar alone") << "$" << -1;
        // Hex digits without a prefix are not read as hex, and as decimal they are not digits, so
        // the text is rejected.
        QTest::newRow("hex digits without prefix") << "FF" << -1;
        QTest::newRow("decimal point") << "1.5" << -1;
    }

    void readInteger()
    {
        QFETCH(QString, value);
        QFETCH(int, expected);
        // The value is stored raw as FontSize under [Options].
        writeBytes(iniPath(), "[Options]\nFontSize=" + value.toUtf8() + "\n");
        QCOMPARE(TIniFile(iniPath()).readInteger(QStringLiteral("Options"), QStringLiteral("FontSize"), -1),
                 expected);
    }

    // Any integer that parses gives true when nonzero and false when zero; $10 is 16, so it is
    // true. The word rows use both defaults so that the result is shown to come from the default,
    // not from reading the word.
    void readBool_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");

        QTest::newRow("2 is true") << QByteArray("[Options]\nFormMaximized=2\n") << false << true;
        QTest::newRow("1 is true") << QByteArray("[Options]\nFormMaximized=1\n") << false << true;
        QTest::newRow("0 is false") << QByteArray("[Options]\nFormMaximized=0\n") << true << false;
        QTest::newRow("hex is read") << QByteArray("[Options]\nFormMaximized=$10\n") << false << true;
        QTest::newRow("word gives default true") << QByteArray("[Options]\nFormMaximized=yes\n") << true << true;
        // Even the word "true" is no integer, so the default false comes back.
        QTest::newRow("word gives default false") << QByteArray("[Options]\nFormMaximized=true\n") << false
                                                  << false;
        QTest::newRow("missing gives default") << QByteArray("[Options]\n") << true << true;
    }

    void readBool()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        writeBytes(iniPath(), file);
        QCOMPARE(TIniFile(iniPath()).readBool(QStringLiteral("Options"), QStringLiteral("FormMaximized"),
                                              defaultValue),
                 expected);
    }

    // Dates are stored as text, and a read parses them strictly with the given format. A text that
    // does not match, or names no real day, gives the fallback of 5 March 2021.
    void readDate_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDate>("expected");

        const QDate fallback(2021, 3, 5);
        QTest::newRow("same format") << "24/12/2020" << "dd/MM/yyyy" << QDate(2020, 12, 24);
        QTest::newRow("month first") << "12/24/2020" << "MM/dd/yyyy" << QDate(2020, 12, 24);
        QTest::newRow("written ISO, read day first") << "2020-12-24" << "dd/MM/yyyy" << fallback;
        QTest::newRow("written day first, read ISO") << "24/12/2020" << "yyyy-MM-dd" << fallback;
        // With dd/MM, "12/24/2020" would put the month at 24, so it fails and the fallback comes
        // back.
        QTest::newRow("written month first, read day first") << "12/24/2020" << "dd/MM/yyyy" << fallback;
        QTest::newRow("no such day") << "31/02/2020" << "dd/MM/yyyy" << fallback;
        QTest::newRow("word") << "yesterday" << "dd/MM/yyyy" << fallback;
        QTest::newRow("empty") << "" << "dd/MM/yyyy" << fallback;
    }

    void readDate()
    {
        QFETCH(QString, value);
        QFETCH(QString, format);
        QFETCH(QDate, expected);
        writeBytes(iniPath(), "[Options]\nIssueDate=" + value.toUtf8() + "\n");
        QCOMPARE(TIniFile(iniPath()).readDate(QStringLiteral("Options"), QStringLiteral("IssueDate"),
                                              QDate(2021, 3, 5), withFormat(format)),
                 expected);
    }

    // The file's folder does not exist: every read returns its default, valueExists is false, and
    // nothing throws.
    void missingFileGivesDefaults()
    {
        const TIniFile ini(FDir.filePath(QStringLiteral("nowhere/Brenlow.ini")));
        QCOMPARE(ini.readString(QStringLiteral("User"), QStringLiteral("Name"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(ini.readInteger(QStringLiteral("Options"), QStringLiteral("FormLeft"), 339), 339);
        QCOMPARE(ini.readBool(QStringLiteral("Options"), QStringLiteral("NewNotice"), true), true);
        QVERIFY(!ini.valueExists(QStringLiteral("User"), QStringLiteral("Name")));
        // A folder in the place of the file cannot be read either.
        QDir().mkpath(iniPath());
        QCOMPARE(TIniFile(iniPath()).readInteger(QStringLiteral("Options"), QStringLiteral("FormTop"), 160), 160);
    }

    // Each write changes one key and leaves every other line where it was.
    void writeKeepsTheRest_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");

        // A CRLF file with a comment line above the sections and a blank line between them. Every
        // row checks both lines are kept.
        const QByteArray crlf = "; kept\r\n[User]\r\nName=Old\r\nUnsentDir=C:\\X\r\n\r\n[Options]\r\nFormLeft=1\r\n";
        // The key is rewritten in place and keeps its stored spelling Name, although it was
        // written as NAME under "user".
        QTest::newRow("existing key, other case")
            << crlf << "user" << "NAME"
            << QByteArray("; kept\r\n[User]\r\nName=New, Val\\ue\r\nUnsentDir=C:\\X\r\n\r\n[Options]\r\nFormLeft=1\r\n");
        // A new key goes after the last key of its section, before the blank line, using the
        // file's CRLF line ends.
        QTest::newRow("new key after the section's last key")
            << crlf << "User" << "DataDir"
            << QByteArray("; kept\r\n[User]\r\nName=Old\r\nUnsentDir=C:\\X\r\nDataDir=New, Val\\ue\r\n\r\n"
                          "[Options]\r\nFormLeft=1\r\n");
        // A new section is appended at the end, after a blank separating line.
        QTest::newRow("new section at the end")
            << crlf << "Extra" << "Key"
            << QByteArray("; kept\r\n[User]\r\nName=Old\r\nUnsentDir=C:\\X\r\n\r\n[Options]\r\nFormLeft=1\r\n"
                          "\r\n[Extra]\r\nKey=New, Val\\ue\r\n");
        QTest::newRow("LF file stays LF") << QByteArray("[User]\nName=Old\n") << "User" << "Name"
                                          << QByteArray("[User]\nName=New, Val\\ue\n");
        // A last line lacking its line end gets one before the blank line and the new section.
        QTest::newRow("last line without line end")
            << QByteArray("[User]\nName=Old") << "Options" << "K"
            << QByteArray("[User]\nName=Old\n\n[Options]\nK=New, Val\\ue\n");
        // In a section with no keys, the new key goes directly under its heading.
        QTest::newRow("empty section") << QByteArray("[User]\n[Options]\nA=1\n") << "User" << "Name"
                                       << QByteArray("[User]\nName=New, Val\\ue\n[Options]\nA=1\n");
        // The whole file is written back as UTF-8, so even the untouched Windows-1252 line changes
        // its bytes.
        QTest::newRow("Windows-1252 text becomes UTF-8")
            << QByteArray("[User]\nName=Ren\xE9\n") << "Options" << "K"
            << QByteArray("[User]\nName=Ren\xC3\xA9\n\n[Options]\nK=New, Val\\ue\n");
    }

    void writeKeepsTheRest()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        writeBytes(iniPath(), before);
        TIniFile(iniPath()).writeString(section, key, QStringLiteral("New, Val\\ue"));
        QCOMPARE(readBytes(iniPath()), after);
    }

    // Starts with no file, so the first write creates it. CRLF is folded to LF before comparing,
    // so the check holds whichever line end a new file gets.
    void typedWritesReadBack()
    {
        TIniFile ini(iniPath());
        const QString section = QStringLiteral("Options");
        ini.writeString(section, QStringLiteral("FontName"), QStringLiteral("MS Sans Serif"));
        ini.writeInteger(section, QStringLiteral("FontColour"), -16777208);
        ini.writeBool(section, QStringLiteral("FontBold"), true);
        ini.writeBool(section, QStringLiteral("FontItalic"), false);
        ini.writeDate(section, QStringLiteral("IssueDate"), QDate(2020, 12, 24), withFormat(QStringLiteral("dd/MM/yyyy")));
        // Each CR and each LF in a value becomes one space, so "one\r\ntwo\nthree" is stored as
        // "one  two three".
        ini.writeString(section, QStringLiteral("Broken"), QStringLiteral("one\r\ntwo\nthree"));

        // Integers are stored in decimal, even when negative, and bools are stored as 1 and 0.
        QCOMPARE(readBytes(iniPath()).replace("\r\n", "\n"),
                 QByteArray("[Options]\nFontName=MS Sans Serif\nFontColour=-16777208\nFontBold=1\nFontItalic=0\n"
                            "IssueDate=24/12/2020\nBroken=one  two three\n"));
        QCOMPARE(ini.readInteger(section, QStringLiteral("FontColour"), 0), -16777208);
        QCOMPARE(ini.readBool(section, QStringLiteral("FontBold"), false), true);
        QCOMPARE(ini.readBool(section, QStringLiteral("FontItalic"), true), false);
        // Reading with d/M/yyyy still accepts the two-digit day and month written with dd/MM/yyyy.
        QCOMPARE(ini.readDate(section, QStringLiteral("IssueDate"), QDate(), withFormat(QStringLiteral("d/M/yyyy"))),
                 QDate(2020, 12, 24));
    }

    // The same TIniFile object sees a change made on disk by another writer, so reads go back to
    // the file. The later write to another section keeps that change, so writes also start from
    // the file as it stands.
    void readsSeeOutsideChanges()
    {
        TIniFile ini(iniPath());
        ini.writeString(QStringLiteral("User"), QStringLiteral("Name"), QStringLiteral("First"));
        writeBytes(iniPath(), "[User]\nName=Changed outside\n");
        QCOMPARE(ini.readString(QStringLiteral("User"), QStringLiteral("Name"), QString()),
                 QStringLiteral("Changed outside"));
        ini.writeString(QStringLiteral("Options"), QStringLiteral("K"), QStringLiteral("v"));
        QCOMPARE(TIniFile(iniPath()).readString(QStringLiteral("User"), QStringLiteral("Name"), QString()),
                 QStringLiteral("Changed outside"));
    }

    void garbledFileSurvivesAWrite()
    {
        QByteArray garbage;
        // Because 37 is odd, i*37 & 0xFF passes through all 256 byte values in each run of 256.
        // The 512 bytes therefore hold every value twice, including NUL, CR, LF, brackets and
        // equals signs.
        for (int i = 0; i < 512; ++i)
            garbage.append(char((i * 37) & 0xFF));
        writeBytes(iniPath(), garbage);
        TIniFile ini(iniPath());
        QCOMPARE(ini.readInteger(QStringLiteral("Options"), QStringLiteral("FontSize"), 8), 8);
        // A write over unreadable content does not throw, and the value it writes can be read
        // back.
        ini.writeInteger(QStringLiteral("Options"), QStringLiteral("FontSize"), 10);
        QCOMPARE(ini.readInteger(QStringLiteral("Options"), QStringLiteral("FontSize"), 8), 10);
    }

    // The settings path cannot take a file: the error names it and nothing changes.
    void failedWrite_data()
    {
        // blocker names a file created where a folder is expected; an empty blocker means none is
        // made.
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("fileName");

        // The parent folder does not exist, and the listing check below shows the write does not
        // create it.
        QTest::newRow("folder missing") << "" << "missing/Brenlow.ini";
        QTest::newRow("folder is a file") << "blocker" << "blocker/Brenlow.ini";
        QTest::newRow("settings path is a folder") << "" << "Brenlow.ini";
    }

    void failedWrite()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, fileName);
        if (!blocker.isEmpty())
            writeBytes(FDir.filePath(blocker), "not a folder");
        const QString path = FDir.filePath(fileName);
        // Only the last row has no blocker and no folder in its name, so a folder is made at the
        // settings path itself.
        if (blocker.isEmpty() && !fileName.contains(QLatin1Char('/')))
            QDir().mkpath(path);
        // Hidden entries are listed too, so any stray or temporary file the failed write left
        // would show in the comparison below.
        const QStringList before = QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        TIniFile ini(path);
        try {
            ini.writeString(QStringLiteral("User"), QStringLiteral("Name"), QStringLiteral("x"));
            // Reached only if writeString returned without throwing.
            QFAIL("the write did not fail");
        } catch (const EStoreError &error) {
            // The file as the indexer knows it, in the system's own separators.
            QCOMPARE(error.message(), QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path)));
        }
        // The folder holds exactly what it held before the write.
        QCOMPARE(QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        if (!blocker.isEmpty())
            QCOMPARE(readBytes(FDir.filePath(blocker)), QByteArray("not a folder"));
    }

    // parseInteger is the rule readInteger uses, called directly. It returns whether the text
    // parses and gives the value through its second argument.
    void integerRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        // The sign may come before $, so -$10 is -16.
        QTest::newRow("negative hex") << "-$10" << true << -16;
        // A long run of leading zeros is still accepted; length alone does not reject a number.
        QTest::newRow("leading zeros") << "000000000000007" << true << 7;
        QTest::newRow("sign alone") << "-" << false << 0;
        QTest::newRow("inner blank") << "1 2" << false << 0;
    }

    void integerRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        int result = 0;
        QCOMPARE(TIniFile::parseInteger(text, result), ok);
        // The value is compared only on success; after a failure its content is not part of the
        // rule.
        if (ok)
            QCOMPARE(result, value);
    }
};

// Runs without a GUI application object. The moc include is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "TestIniFile.moc"

/*
 * Checks AnsiCodec's conversion between QString and single-byte Windows-1252 text. Each data
 * function fills rows that its test reads with QFETCH. encode checks that encode, encodedLength
 * and appendEncoded agree on the same text, and highBytes pairs each byte from 0x80 to 0x9F with
 * its character in both directions. canEncode checks which characters the page holds and the "?"
 * that replaces any other, and everyByteRoundTrips sends all 256 bytes through decode and then
 * encode.
 */
#include "platform/AnsiCodec.h"

#include <QTest>

class TestAnsiCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QStringLiteral("SMITH, John") << QByteArray("SMITH, John");
        QTest::newRow("latin-1") << QStringLiteral("O'Brien Zoë") << QByteArray("O'Brien Zo\xEB");
        QTest::newRow("euro and quotes") << QStringLiteral("€ “x”") << QByteArray("\x80 \x93x\x94");
        QTest::newRow("Y with diaeresis") << QStringLiteral("ŸVES, Zoë") << QByteArray("\x9FVES, Zo\xEB");
        // Each character the page lacks becomes one "?". A surrogate pair is one character, so it
        // gives one "?", and the last row checks the same when the pair ends the text. A lone
        // surrogate gives its own "?" each.
        QTest::newRow("outside the page") << QStringLiteral("Ł a 日") << QByteArray("? a ?");
        QTest::newRow("surrogate pair is one ?") << QStringLiteral("a😀b") << QByteArray("a?b");
        QTest::newRow("lone surrogates") << (QChar(0xD800) + QStringLiteral("x") + QChar(0xDC00)) << QByteArray("?x?");
        QTest::newRow("pair at the end") << QStringLiteral("ab😀") << QByteArray("ab?");
        // A null QString gives an empty array and an encodedLength of 0.
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // encodedLength must equal the size encode produces. For example, "a😀b" is four UTF-16
        // units but three bytes.
        QCOMPARE(AnsiCodec::encode(text), bytes);
        QCOMPARE(AnsiCodec::encodedLength(text), bytes.size());
        // The "head;" prefix shows that appendEncoded adds after the bytes already there instead
        // of replacing them.
        QByteArray appended("head;");
        AnsiCodec::appendEncoded(appended, text);
        QCOMPARE(appended, "head;" + bytes);
    }

    // The bytes 0x80 to 0x9F are where Windows-1252 differs from Latin-1: each stands
    // for its own character both ways, and the five the code page leaves empty stand
    // for the C1 control of the same value, as on Windows.
    void highBytes_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("character");
        const int characters[32] = {
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        // Byte 0x80 + i pairs with characters[i], and each row is named after its byte, such as
        // "0x80" for i = 0.
        for (int i = 0; i < 32; ++i)
            QTest::addRow("0x%X", 0x80 + i) << 0x80 + i << characters[i];
    }
    void highBytes()
    {
        QFETCH(int, byte);
        QFETCH(int, character);
        const QByteArray bytes(1, char(byte));
        // Every entry in the table fits in 16 bits, so one QChar holds it.
        const QString text{QChar(char16_t(character))};
        QCOMPARE(AnsiCodec::decode(bytes), text);
        QCOMPARE(AnsiCodec::encode(text), bytes);
        // canEncode takes a char32_t, so it can also be asked about characters past 16 bits, as
        // the emoji row does.
        QVERIFY(AnsiCodec::canEncode(char32_t(character)));
    }

    void canEncode_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<bool>("held");
        QTest::newRow("A") << uint('A') << true;
        QTest::newRow("tab") << uint('\t') << true; // a control, but the code page has it
        QTest::newRow("e acute") << uint(0xE9) << true;
        QTest::newRow("no-break space") << uint(0xA0) << true;
        QTest::newRow("y diaeresis") << uint(0xFF) << true;
        QTest::newRow("Y diaeresis") << uint(0x178) << true;
        QTest::newRow("euro") << uint(0x20AC) << true;
        // These are false even though the code points at 0x81, 0x8D, 0x8F, 0x90 and 0x9D encode,
        // because the page gives bytes 0x80 and 0x9F to other characters.
        QTest::newRow("C1 control at the euro's byte") << uint(0x80) << false;
        QTest::newRow("C1 control at the Y diaeresis' byte") << uint(0x9F) << false;
        QTest::newRow("L stroke") << uint(0x141) << false;
        QTest::newRow("Cyrillic Zhe") << uint(0x416) << false;
        QTest::newRow("Hebrew alef") << uint(0x5D0) << false;
        QTest::newRow("zero-width space") << uint(0x200B) << false;
        QTest::newRow("lone surrogate") << uint(0xD800) << false;
        QTest::newRow("emoji") << uint(0x1F600) << false;
    }
    void canEncode()
    {
        QFETCH(uint, character);
        QFETCH(bool, held);
        QCOMPARE(AnsiCodec::canEncode(char32_t(character)), held);
        // What it cannot hold becomes "?" in the file.
        if (!held && character < 0x10000 && !QChar::isSurrogate(character))
            QCOMPARE(AnsiCodec::encode(QString(QChar(char16_t(character)))), QByteArray("?"));
    }

    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // Every one of the 256 bytes survives decode and then encode, including the five the page
        // leaves empty.
        QCOMPARE(AnsiCodec::encode(AnsiCodec::decode(all)), all);
        QString appended = QStringLiteral("head;");
        // appendDecoded must give the same text as decode, placed after the text already there.
        AnsiCodec::appendDecoded(appended, all);
        QCOMPARE(appended, QStringLiteral("head;") + AnsiCodec::decode(all));
    }
};

QTEST_GUILESS_MAIN(TestAnsiCodec)
#include "TestAnsiCodec.moc"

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
        QTest::newRow("outside the page") << QStringLiteral("Ł a 日") << QByteArray("? a ?");
        QTest::newRow("surrogate pair is one ?") << QStringLiteral("a😀b") << QByteArray("a?b");
        QTest::newRow("lone surrogates") << (QChar(0xD800) + QStringLiteral("x") + QChar(0xDC00)) << QByteArray("?x?");
        QTest::newRow("pair at the end") << QStringLiteral("ab😀") << QByteArray("ab?");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(AnsiCodec::encode(text), bytes);
        QCOMPARE(AnsiCodec::encodedLength(text), bytes.size());
        QByteArray appended("head;");
        AnsiCodec::appendEncoded(appended, text);
        QCOMPARE(appended, "head;" + bytes);
    }

    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(AnsiCodec::encode(AnsiCodec::decode(all)), all);
        QString appended = QStringLiteral("head;");
        AnsiCodec::appendDecoded(appended, all);
        QCOMPARE(appended, QStringLiteral("head;") + AnsiCodec::decode(all));
    }
};

QTEST_GUILESS_MAIN(TestAnsiCodec)
#include "TestAnsiCodec.moc"

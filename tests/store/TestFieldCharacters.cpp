/*
 * Checks the text rules for record fields: WithoutControlCharacters turns each line break or tab
 * into one space and drops every other control character, hasControlCharacter and
 * IsControlCharacter agree on which characters count as controls, and FirstUnwritableCharacter
 * returns the first character a field cannot hold.
 */
#include "store/record/FieldCharacters.h"

#include <QTest>

class TestFieldCharacters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutControlCharacters_data()
    {
        QTest::addColumn<QString>("arriving");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "SMITH, John" << "SMITH, John";
        QTest::newRow("LF") << "Main St\nSpringvale" << "Main St Springvale";
        QTest::newRow("CR") << "Main St\rSpringvale" << "Main St Springvale";
        QTest::newRow("CR LF is one break") << "Main St\r\nSpringvale" << "Main St Springvale";
        // Only CR followed by LF counts as one break; LF then CR gives two spaces.
        QTest::newRow("LF CR is two") << "a\n\rb" << "a  b";
        QTest::newRow("two lines breaks") << "a\r\n\r\nb" << "a  b";
        QTest::newRow("tab") << "SMITH,\tJohn" << "SMITH, John";
        QTest::newRow("trailing break of a copied line") << "Springvale\r\n" << "Springvale ";
        QTest::newRow("other controls dropped") << QString("a\x01" "b\x1F" "c\x7F" "d") << "abcd";
        QTest::newRow("NUL dropped") << QString(QChar(0)) + "x" << "x";
        // DEL is dropped outright, so the CR LF after it still collapses to one space.
        QTest::newRow("DEL beside a break") << "a\x7F\r\nb" << "a b";
        QTest::newRow("letters beyond ASCII stay") << "Zoë Ж 😀" << "Zoë Ж 😀";
        QTest::newRow("empty") << "" << "";
    }
    void withoutControlCharacters()
    {
        QFETCH(QString, arriving);
        QFETCH(QString, kept);
        QCOMPARE(WithoutControlCharacters(arriving), kept);
        // Whatever comes out must hold no control character, and the input is reported as having
        // one exactly when cleaning changed it.
        QVERIFY(!hasControlCharacter(kept));
        QCOMPARE(hasControlCharacter(arriving), arriving != kept);
    }

    void controlCharacters()
    {
        // Within 0 to 255, only codes below 32 and 127 count as controls; 128 to 159 do not.
        for (int code = 0; code < 256; ++code)
            QCOMPARE(IsControlCharacter(QChar(code)), code < 32 || code == 127);
    }

    void firstUnwritableCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unwritable");
        QTest::newRow("all held") << "O'BRIEN, Zoë € Ÿ" << "";
        QTest::newRow("controls are held") << "a\tb" << "";
        QTest::newRow("Cyrillic") << "Жуков" << "Ж";
        QTest::newRow("the first one") << "Perth אЖ" << "א";
        // A character beyond 16 bits is returned whole, as its surrogate pair.
        QTest::newRow("emoji whole") << "Smith 😀" << "😀";
        // A surrogate with no partner is still returned, as that single unit.
        QTest::newRow("lone high surrogate") << "a" + QString(QChar(0xD800)) << QString(QChar(0xD800));
        QTest::newRow("empty") << "" << "";
    }
    void firstUnwritableCharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, unwritable);
        QCOMPARE(FirstUnwritableCharacter(text), unwritable);
    }
};

QTEST_GUILESS_MAIN(TestFieldCharacters)
#include "TestFieldCharacters.moc"

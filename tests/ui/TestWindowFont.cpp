/*
 * Checks how TWindowFont stores colours and builds its QFont. A plain colour is stored with red in
 * the low byte and blue in the high byte, and must encode back to the same integer. A system
 * colour decodes to a palette role instead. A size of zero becomes 8 points.
 */
#include "ui/window/WindowFont.h"

#include <QGuiApplication>
#include <QTest>

// The font colour keeps the encoding of the earlier program's settings files.
class TestWindowFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colours_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QColor>("color"); // invalid: the palette's role below
        QTest::addColumn<int>("role");
        QTest::newRow("red is 0x0000FF") << 0x0000FF << QColor(255, 0, 0) << -1;
        QTest::newRow("blue is 0xFF0000") << 0xFF0000 << QColor(0, 0, 255) << -1;
        // 0x336699 reads as red 0x99, green 0x66, blue 0x33, the bytes reversed.
        QTest::newRow("mixed") << 0x336699 << QColor(0x99, 0x66, 0x33) << -1;
        QTest::newRow("window text") << TWindowFont::WindowTextColour << QColor() << int(QPalette::WindowText);
        QTest::newRow("button shadow") << int(0xFF000010) << QColor() << int(QPalette::Dark);
        QTest::newRow("grey text") << int(0xFF000011) << QColor() << int(QPalette::PlaceholderText);
    }
    void colours()
    {
        QFETCH(int, stored);
        QFETCH(QColor, color);
        QFETCH(int, role);
        QPalette palette;
        // Each role gets a colour of its own, so the decoded colour shows which role was chosen.
        palette.setColor(QPalette::WindowText, QColor(1, 2, 3));
        palette.setColor(QPalette::Dark, QColor(4, 5, 6));
        palette.setColor(QPalette::PlaceholderText, QColor(7, 8, 9));
        const QColor decoded = TWindowFont::decodeColour(stored, palette);
        if (role < 0) {
            QCOMPARE(decoded, color);
            // Only plain colours make the round trip; a system colour decodes to the palette's
            // colour, which carries no role.
            QCOMPARE(TWindowFont::encodeColour(decoded), stored);
        } else {
            QVERIFY(TWindowFont::isSystemColour(stored));
            QCOMPARE(decoded, palette.color(QPalette::ColorRole(role)));
        }
    }

    void styleAndSize()
    {
        // The four trues set bold, italic, underline and strike-out, as the check below reads them
        // back.
        const TWindowFont f{QStringLiteral("Tahoma"), 11, 0, true, true, true, true};
        const QFont font = f.toFont();
        QCOMPARE(font.family(), QStringLiteral("Tahoma"));
        QCOMPARE(font.pointSize(), 11);
        QVERIFY(font.bold() && font.italic() && font.underline() && font.strikeOut());
        // A size that makes no sense never reaches the font engine.
        const TWindowFont zero{QStringLiteral("Tahoma"), 0};
        // The stored size 0 comes out as 8 points.
        QCOMPARE(zero.toFont().pointSize(), 8);
    }
};

QTEST_MAIN(TestWindowFont)
#include "TestWindowFont.moc"

/*
 * Checks the TextForms text helpers with Qt's data-driven tests. Each `_data` slot declares named
 * columns and adds rows, and the slot of the same name QFETCHes one row at a time and compares the
 * helper's result with it. The cases cover trimming, ASCII upper-casing, integer parsing with a
 * fallback, splitting at a separator, two-digit padding, birth date formatting and age circa
 * marks. QTEST_GUILESS_MAIN runs the tests without a GUI, and the moc include at the end supplies
 * the Q_OBJECT code.
 */
#include "store/record/TextForms.h"

#include <QTest>

#include <limits>

class TestTextForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("blanks") << " a b " << "a b" << "a b " << " a b";
        // Tab, \x01, CR and LF are all at or below 32, so they count as blanks. trimLeft keeps the
        // trailing CR LF, and trimRight keeps the leading tab and \x01.
        QTest::newRow("controls") << QString("\t\x01 a\r\n") << "a" << "a\r\n" << QString("\t\x01 a");
        // A no-break space (160) is above 32 and stays.
        QTest::newRow("no-break space stays") << QStringLiteral("\u00A0a\u00A0") << QStringLiteral("\u00A0a\u00A0")
                                              << QStringLiteral("\u00A0a\u00A0") << QStringLiteral("\u00A0a\u00A0");
        QTest::newRow("all blank") << " \t " << "" << "" << "";
        QTest::newRow("empty") << "" << "" << "" << "";
    }
    void trim()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QCOMPARE(Trim(text), trimmed);
        QCOMPARE(trimLeft(text), left);
        QCOMPARE(trimRight(text), right);
    }

    void asciiUpperLeavesAccentsAlone()
    {
        // Only a to z are raised, so é and ß come back unchanged.
        QCOMPARE(asciiUpper(QStringLiteral("mcdonald é ß z")), QStringLiteral("MCDONALD é ß Z"));
    }

    void integerOr_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "1950" << 1950;
        QTest::newRow("leading zero") << "01950" << 1950;
        QTest::newRow("plus") << "+7" << 7;
        QTest::newRow("minus") << "-5" << -5;
        // Any text that is not a whole signed decimal number gives back the fallback, which is -1
        // here.
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("sign alone") << "-" << -1;
        QTest::newRow("blank inside") << "1 2" << -1;
        QTest::newRow("decimal") << "4.5" << -1;
        QTest::newRow("hex") << "$1F" << -1;
        QTest::newRow("two signs") << "+-3" << -1;
        // Only ASCII digits count, so an Arabic-Indic four is rejected.
        QTest::newRow("arabic-indic digit") << QStringLiteral("\u0664") << -1;
        // Overflow saturates at the int limits instead of returning the fallback.
        QTest::newRow("huge clamps") << "99999999999999999999" << std::numeric_limits<int>::max();
        QTest::newRow("huge negative clamps") << "-99999999999999999999" << std::numeric_limits<int>::min();
    }
    void integerOr()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(IntegerOr(text, -1), value);
    }

    void splitAtFirst_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("rest");
        // The head and the rest are each trimmed, so "  SMITH , John Paul  " gives "SMITH" and
        // "John Paul".
        QTest::newRow("blanks around comma") << "," << "  SMITH , John Paul  " << "SMITH" << "John Paul";
        QTest::newRow("only first comma") << "," << "SMITH,John, Jr" << "SMITH" << "John, Jr";
        // With no separator, the whole trimmed text becomes the head and the text is left empty.
        QTest::newRow("no comma") << "," << "SMITH" << "SMITH" << "";
        QTest::newRow("only blanks") << "," << "   " << "" << "";
        QTest::newRow("leading comma") << "," << ", John" << "" << "John";
        // Separator matching is case-sensitive, so "x" does not split "aXb".
        QTest::newRow("case matters") << "x" << "aXb" << "aXb" << "";
        QTest::newRow("longer separator") << "--" << "a -- b--c" << "a" << "b--c";
    }
    void splitAtFirst()
    {
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QFETCH(QString, head);
        QFETCH(QString, rest);
        QString got;
        // The text is passed in and changed in place, so after the call it holds the rest and is
        // compared with it.
        SplitAtFirst(separator, text, got);
        QCOMPARE(got, head);
        QCOMPARE(text, rest);
    }

    void splitAtLast_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("rest");
        QTest::newRow("date") << "/" << " 7 / 11 / 1931 " << "1931" << "7 / 11";
        // This mirrors SplitAtFirst: with no separator, the whole trimmed text goes to the tail
        // rather than the rest.
        QTest::newRow("no separator") << "/" << " 1950 " << "1950" << "";
        QTest::newRow("trailing separator") << "/" << "1950/" << "" << "1950";
        QTest::newRow("leading separator") << "/" << "/3" << "3" << "";
        QTest::newRow("longer separator") << "--" << "a--b -- c" << "c" << "a--b";
    }
    void splitAtLast()
    {
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QFETCH(QString, tail);
        QFETCH(QString, rest);
        QString got;
        SplitAtLast(separator, text, got);
        QCOMPARE(got, tail);
        QCOMPARE(text, rest);
    }

    void twoDigits_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00";
        QTest::newRow("9") << 9 << "09";
        QTest::newRow("10") << 10 << "10";
        // The number is padded to at least two digits, and longer numbers are kept whole.
        QTest::newRow("123") << 123 << "123";
    }
    void twoDigits()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(TwoDigits(number), text);
    }

    void birthDateText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        // The day is padded with TwoDigits and the month is replaced by its short name from the
        // settings. Default TRegionalSettings gives English names.
        QTest::newRow("d/m/y") << "5/3/1950" << "05 Mar 1950";
        QTest::newRow("dd/mm/yyyy") << "05/03/1950" << "05 Mar 1950";
        QTest::newRow("m/y") << "3/1950" << "Mar 1950";
        QTest::newRow("y") << "1950" << "1950";
        QTest::newRow("leading zero year") << "01950" << "1950";
        QTest::newRow("blanks everywhere") << " 7 / 11 / 1931 " << "07 Nov 1931";
        // An empty day part is dropped, so only month and year remain.
        QTest::newRow("empty day part") << "/3/1950" << "Mar 1950";
        QTest::newRow("leap day 2000") << "29/2/2000" << "29 Feb 2000";
        QTest::newRow("1700") << "1700" << "1700";
        // The upper bound for the year is the current year passed in, and 1700 is the lowest year
        // accepted.
        QTest::newRow("current year") << "31/12/2021" << "31 Dec 2021";

        // Any invalid input gives an empty string, never a partial date.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "   " << "";
        QTest::newRow("31 April") << "31/4/1950" << "";
        QTest::newRow("day 0") << "0/3/1950" << "";
        QTest::newRow("month 13") << "13/1950" << "";
        QTest::newRow("month 0") << "0/1950" << "";
        QTest::newRow("1699") << "1699" << "";
        QTest::newRow("trailing slash") << "1950/" << "";
        QTest::newRow("hyphen") << "3-1950" << "";
        QTest::newRow("three slashes") << "1/2/3/1950" << "";
        QTest::newRow("next year") << "2022" << "";
        // 1900 is a century year not divisible by 400, so it has no 29 February, while 2000 does.
        QTest::newRow("no leap day 1900") << "29/2/1900" << "";
        QTest::newRow("prompt") << "dd/mm/yyyy" << "";
        QTest::newRow("huge year") << "99999999999" << "";
    }
    void birthDateText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        // The current year is fixed at 2021, so "2022" is rejected and the rows do not change from
        // year to year.
        QCOMPARE(BirthDateText(typed, TRegionalSettings(), 2021), text);
    }

    void birthDateTextUsesTheGivenMonthNames()
    {
        TRegionalSettings german;
        // The names are listed in calendar order, so month 3 in "5/3/1950" selects the third
        // entry.
        german.ShortMonthNames = QStringList{"Jan.", "Feb.", QStringLiteral("März"), "Apr.", "Mai", "Juni",
                                             "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."};
        QCOMPARE(BirthDateText("5/3/1950", german, 2021), QStringLiteral("05 März 1950"));
        // Settings without month names fall back to English rather than losing the month.
        TRegionalSettings bare;
        bare.ShortMonthNames.clear();
        QCOMPARE(BirthDateText("9/1950", bare, 2021), QString("Sep 1950"));
    }

    void age_data()
    {
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("number");
        // AgeCircaMark gives a lowercase "c" for a leading C or c. AgeNumber gives what follows
        // it, untrimmed, so "c 7" leaves " 7".
        QTest::newRow("C85") << "C85" << "c" << "85";
        QTest::newRow("lower c with blank") << "c 7" << "c" << " 7";
        QTest::newRow("plain") << "85" << "" << "85";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("mark alone") << "C" << "c" << "";
        // Only the first character is checked, so the second c stays in the number.
        QTest::newRow("only the first mark") << "cc5" << "c" << "c5";
        // A leading blank hides the mark, because the age is not trimmed first.
        QTest::newRow("blank before mark") << " C5" << "" << " C5";
        // Only a to z are case-folded: a C with cedilla is no circa mark.
        QTest::newRow("c cedilla") << QStringLiteral("\u00C75") << "" << QStringLiteral("\u00C75");
    }
    void age()
    {
        QFETCH(QString, age);
        QFETCH(QString, mark);
        QFETCH(QString, number);
        QCOMPARE(AgeCircaMark(age), mark);
        QCOMPARE(AgeNumber(age), number);
    }
};

QTEST_GUILESS_MAIN(TestTextForms)
#include "TestTextForms.moc"

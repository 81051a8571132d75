/*
 * Table-driven tests for the record checks: each _data slot lists named rows of input and expected
 * result, and the slot of the same name fetches one row at a time and compares the check's answer
 * with it. The rows pin down the edges each check keeps, such as empty text, form prompts like
 * "dd/mm/yyyy", non-ASCII letters and arithmetic on day counts, so changing a check means changing
 * its rows. Checks that depend on context get it as an argument, such as the current year, the
 * decimal separator or an age type from NoticeCodes, so the rows hold on any day and under any
 * locale.
 */
#include "checks/CheckTests.h"
#include "store/record/NoticeCodes.h"

#include <QTest>

#include <limits>

using namespace NoticeCodes;

class TestCheckTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commaInPlace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("comma and blank") << "SMITH, John" << true;
        QTest::newRow("comma without blank") << "SMITH,John" << true;
        QTest::newRow("no comma") << "SMITH John" << false;
        QTest::newRow("only comma last") << "SMITH," << false;
        // Only the first comma counts: a later comma does not help text that starts with one. A
        // comma also needs at least one character after it, and a blank will do.
        QTest::newRow("first comma first") << ",SMITH, John" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("comma alone") << "," << false;
        // Not trimmed: a blank before the comma is a character like any other.
        QTest::newRow("blank then comma") << " ,John" << true;
        QTest::newRow("trailing blank after comma") << "SMITH, " << true;
    }
    void commaInPlace()
    {
        QFETCH(QString, text);
        QFETCH(bool, inPlace);
        QCOMPARE(CommaInPlace(text), inPlace);
    }

    void hasSemicolon()
    {
        // A semicolon anywhere counts, even when it is the whole text.
        QVERIFY(HasSemicolon("Perth; WA"));
        QVERIFY(HasSemicolon(";"));
        QVERIFY(!HasSemicolon("Perth, WA"));
        QVERIFY(!HasSemicolon(""));
    }

    void hasTripleLetter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("triple");
        QTest::newRow("roman III at the end") << "SMITH, John III" << true;
        // ASCII letters match whatever their case, so B a A a holds the run a A a. Blanks and
        // digits count as characters too.
        QTest::newRow("mixed case") << "BaAa" << true;
        QTest::newRow("at the start") << "EEErie" << true;
        QTest::newRow("three blanks") << "SMITH,   John" << true;
        QTest::newRow("digits") << "1113" << true;
        QTest::newRow("exactly three") << "zzz" << true;
        QTest::newRow("double letter") << "ALLEN, Anna" << false;
        // Outside ASCII the case is not folded: É é É is no run, while three é are.
        QTest::newRow("non-ASCII in two cases") << QStringLiteral("\u00C9\u00E9\u00C9") << false;
        QTest::newRow("non-ASCII same case") << QStringLiteral("\u00E9\u00E9\u00E9") << true;
        QTest::newRow("two characters") << "aa" << false;
        QTest::newRow("empty") << "" << false;
        // The three must stand together; two pairs split by another letter are not a run.
        QTest::newRow("pairs apart") << "aabaa" << false;
    }
    void hasTripleLetter()
    {
        QFETCH(QString, text);
        QFETCH(bool, triple);
        QCOMPARE(HasTripleLetter(text), triple);
    }

    void badSisterFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bad");
        // A bracketed Sister or Sr, in any case and with or without a point, is flagged wherever
        // it stands; brackets that also hold names are not.
        QTest::newRow("(Sister)") << "BROWN, Mary (Sister)" << true;
        QTest::newRow("(SISTER)") << "BROWN, Mary (SISTER)" << true;
        QTest::newRow("(sR.)") << "BROWN, Mary (sR.)" << true;
        QTest::newRow("(Sr)") << "BROWN, (Sr) Mary" << true;
        QTest::newRow("names inside") << "BROWN, (Sister Mary Paul)" << false;
        QTest::newRow("no brackets") << "BROWN, Sister Mary" << false;
        QTest::newRow("empty") << "" << false;
    }
    void badSisterFormat()
    {
        QFETCH(QString, text);
        QFETCH(bool, bad);
        QCOMPARE(BadSisterFormat(text), bad);
    }

    void surnameIsUpper_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("upper");
        // Only the part before the first comma is checked, or the whole text when there is no
        // comma, and only for ASCII lower-case letters. Mc fails, while é and lower-case given
        // names pass.
        QTest::newRow("Mc") << "McDONALD, John" << false;
        QTest::newRow("lower at the end") << "SMITh, John" << false;
        QTest::newRow("no comma lower") << "Smith" << false;
        QTest::newRow("only non-ASCII lower") << QStringLiteral("JOS\u00E9, Maria") << true;
        QTest::newRow("no comma capitals") << "SMITH" << true;
        // Empty text and the form's prompt pass, since neither has an ASCII lower-case letter
        // before a comma.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("given names lower") << "SMITH, john paul" << true;
        QTest::newRow("blanks around comma") << "  SMITH , john" << true;
        QTest::newRow("prompt") << "SURNAME, First Names" << true;
    }
    void surnameIsUpper()
    {
        QFETCH(QString, text);
        QFETCH(bool, upper);
        QCOMPARE(SurnameIsUpper(text), upper);
    }

    void hasSurname_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("has");
        QTest::newRow("surname and names") << "SMITH, John" << true;
        QTest::newRow("blanks around the comma") << "  SMITH ,John" << true;
        QTest::newRow("no comma is all surname") << "SMITH" << true;
        // A surname is anything but blanks before the first comma, and text without a comma is all
        // surname. So only empty text, or a comma with nothing but blanks before it, lacks one.
        QTest::newRow("comma first") << ",SMITH" << false;
        QTest::newRow("blank then comma") << " ,SMITH" << false;
        QTest::newRow("blanks then comma") << "   , John" << false;
        QTest::newRow("empty") << "" << false;
    }
    void hasSurname()
    {
        QFETCH(QString, text);
        QFETCH(bool, has);
        QCOMPARE(HasSurname(text), has);
    }

    void earliestBirthDay_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QDate>("day");
        // The order is day/month/year. A missing day or month becomes the first, so 3/1950 gives 1
        // March 1950, and blanks around each part are ignored.
        QTest::newRow("day") << "5/3/1950" << QDate(1950, 3, 5);
        QTest::newRow("month") << "3/1950" << QDate(1950, 3, 1);
        QTest::newRow("year") << "1950" << QDate(1950, 1, 1);
        QTest::newRow("blanks around the parts") << " 7 / 11 / 1931 " << QDate(1931, 11, 7);
        QTest::newRow("empty") << "" << QDate();
        // Neither the prompt nor the year 1 gives a date.
        QTest::newRow("prompt") << "dd/mm/yyyy" << QDate();
        QTest::newRow("year 1") << "1" << QDate();
    }
    void earliestBirthDay()
    {
        QFETCH(QString, birth);
        QFETCH(QDate, day);
        QCOMPARE(EarliestBirthDay(birth), day);
        // A day the month lacks gives no date rather than rolling over into May.
        QVERIFY(!EarliestBirthDay(QStringLiteral("31/4/1950")).isValid()); // no such day
    }

    void isNumberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<bool>("number");
        QTest::newRow("45") << "45" << QChar('.') << true;
        QTest::newRow("+45") << "+45" << QChar('.') << true;
        // Only ASCII digits, the two signs and the regional decimal separator are accepted, in any
        // order and number. So +- and 45- pass, while a blank, another script's digits or the
        // other convention's separator fail.
        QTest::newRow("signs only") << "+-" << QChar('.') << true;
        QTest::newRow("sign after digits") << "45-" << QChar('.') << true;
        QTest::newRow("point separator") << "4.5" << QChar('.') << true;
        QTest::newRow("comma where point is used") << "4,5" << QChar('.') << false;
        QTest::newRow("comma separator") << "4,5" << QChar(',') << true;
        QTest::newRow("point where comma is used") << "4.5" << QChar(',') << false;
        QTest::newRow("empty") << "" << QChar('.') << false;
        QTest::newRow("letter") << "4a" << QChar('.') << false;
        QTest::newRow("blank") << " 45" << QChar('.') << false;
        QTest::newRow("arabic-indic digits") << QStringLiteral("\u0664\u0665") << QChar('.') << false;
    }
    void isNumberText()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(bool, number);
        // Only the decimal separator is set from the row; the other regional fields keep their
        // defaults.
        TRegionalSettings regional;
        regional.DecimalSeparator = separator;
        QCOMPARE(IsNumberText(text, regional), number);
    }

    void validYearRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // The current year is 2021 throughout.
        QTest::newRow("80 years") << "1900-1980" << true;
        // The text must be exactly nine characters: four digits, a hyphen and four digits. The
        // first year must be at least 1700, and the second must be later than the first by at most
        // 120 years and no later than the current year. So 1800-1920 spans 120 and passes,
        // 1800-1921 spans 121 and fails, and 1990-2022 ends after 2021.
        QTest::newRow("from 1700") << "1700-1780" << true;
        QTest::newRow("up to this year") << "1941-2021" << true;
        QTest::newRow("exactly 120") << "1800-1920" << true;
        QTest::newRow("1699") << "1699-1779" << false;
        QTest::newRow("equal years") << "1950-1950" << false;
        QTest::newRow("reversed") << "1980-1900" << false;
        QTest::newRow("121 years") << "1800-1921" << false;
        QTest::newRow("next year") << "1990-2022" << false;
        QTest::newRow("slash") << "1900/1980" << false;
        QTest::newRow("ten characters") << "1900-19800" << false;
        QTest::newRow("eight characters") << "900-1980" << false;
        QTest::newRow("letters") << "abcd-efgh" << false;
        QTest::newRow("prompt") << "YYYY-YYYY" << false;
        QTest::newRow("empty") << "" << false;
    }
    void validYearRange()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // 2021 is passed as the current year, which is what the rows assume.
        QCOMPARE(ValidYearRange(text, 2021), valid);
    }

    void daysApartText_data()
    {
        QTest::addColumn<qint64>("days");
        QTest::addColumn<QString>("text");
        // Under 30 days the count is in days, and before or after gives the direction. The rows
        // fit whole months of 30 days below 366 days (59 gives 1, 60 gives 2, 365 gives 12) and
        // whole years of 365.25 days from there (730 gives 1, 731 gives 2, 1461 gives 4).
        QTest::newRow("0") << qint64(0) << "the same day as";
        QTest::newRow("1") << qint64(1) << "1 day after";
        QTest::newRow("-1") << qint64(-1) << "1 day before";
        QTest::newRow("2") << qint64(2) << "2 days after";
        QTest::newRow("29") << qint64(29) << "29 days after";
        QTest::newRow("30") << qint64(30) << "1 month after";
        QTest::newRow("59") << qint64(59) << "1 month after";
        QTest::newRow("-32") << qint64(-32) << "1 month before";
        QTest::newRow("60") << qint64(60) << "2 months after";
        QTest::newRow("365") << qint64(365) << "12 months after";
        QTest::newRow("366") << qint64(366) << "1 year after";
        QTest::newRow("-366") << qint64(-366) << "1 year before";
        QTest::newRow("730") << qint64(730) << "1 year after";
        QTest::newRow("731") << qint64(731) << "2 years after";
        QTest::newRow("-3660") << qint64(-3660) << "10 years before";
        QTest::newRow("-43830") << qint64(-43830) << "120 years before";
        QTest::newRow("1460") << qint64(1460) << "3 years after";
        QTest::newRow("1461") << qint64(1461) << "4 years after";
        // The smallest qint64 has no positive counterpart in qint64. The expected count is its
        // magnitude, 9223372036854775808 days, divided by 365.25, so this row checks that dropping
        // the sign does not overflow.
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "25252216391115060 years before";
    }
    void daysApartText()
    {
        QFETCH(qint64, days);
        QFETCH(QString, text);
        QCOMPARE(DaysApartText(days), text);
    }

    void ageAgrees_data()
    {
        QTest::addColumn<int>("stated");
        QTest::addColumn<bool>("agrees");
        // A stated age fits the computed one when it is equal or one more, never less.
        QTest::newRow("equal") << 70 << true;
        QTest::newRow("one more") << 71 << true;
        QTest::newRow("one less") << 69 << false;
        QTest::newRow("two more") << 72 << false;
    }
    void ageAgrees()
    {
        QFETCH(int, stated);
        QFETCH(bool, agrees);
        QCOMPARE(AgeAgrees(stated, 70), agrees);
    }

    void ageFitsDates_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("age");
        QTest::addColumn<int>("ageType");
        QTest::addColumn<QDate>("event");
        QTest::addColumn<bool>("fits");

        // From 1 January 1950 to 15 June 2020 is 25733 days: 70 whole years.
        const QDate june2020(2020, 6, 15);
        // This guards the rows' arithmetic: 25733 / 365.25 is 70.45, so 70 whole years.
        QCOMPARE(QDate(1950, 1, 1).daysTo(june2020), 25733);
        QTest::newRow("years 70") << "1950" << "70" << int(AgeYears) << june2020 << true;
        QTest::newRow("years 71") << "1950" << "71" << int(AgeYears) << june2020 << true;
        QTest::newRow("years 69") << "1950" << "69" << int(AgeYears) << june2020 << false;
        QTest::newRow("years 72") << "1950" << "72" << int(AgeYears) << june2020 << false;
        // An empty age, or one that is not a plain number, leaves nothing to compare and fits.
        QTest::newRow("years empty age") << "1950" << "" << int(AgeYears) << june2020 << true;
        QTest::newRow("years circa age") << "1950" << "C20" << int(AgeYears) << june2020 << true;
        // An age type of -1, or one outside the named kinds, is counted as years.
        QTest::newRow("no age type counts years") << "1950" << "72" << -1 << june2020 << false;
        QTest::newRow("unknown age type counts years") << "1950" << "70" << 9 << june2020 << true;
        // Exactly four years of days: 1461.
        QTest::newRow("years at 1461 days") << "1/1/2000" << "4" << int(AgeYears) << QDate(2004, 1, 1) << true;
        // 2 January 2000 to 1 January 2004 is 1460 days, or 3.997 years, so 3 whole years: a
        // stated 3 fits and a stated 5 does not.
        QTest::newRow("years a day short") << "2/1/2000" << "3" << int(AgeYears) << QDate(2004, 1, 1) << true;
        QTest::newRow("years a day short, 5") << "2/1/2000" << "5" << int(AgeYears) << QDate(2004, 1, 1) << false;

        // 1 January to 1 March 2020: 60 days, 1 month (60 / 30.4375), 8 weeks.
        const QDate march2020(2020, 3, 1);
        QTest::newRow("months 1") << "1/1/2020" << "1" << int(AgeMonths) << march2020 << true;
        QTest::newRow("months 2") << "1/1/2020" << "2" << int(AgeMonths) << march2020 << true;
        QTest::newRow("months 3") << "1/1/2020" << "3" << int(AgeMonths) << march2020 << false;
        // A birth given as month and year counts from the first of the month, so 1/2020 also gives
        // 60 days.
        QTest::newRow("months from month and year") << "1/2020" << "2" << int(AgeMonths) << march2020 << true;
        // 487 days are exactly 16 months.
        QTest::newRow("months at 487 days") << "1/1/2020" << "16" << int(AgeMonths) << QDate(2021, 5, 2) << true;
        // 486 days are 15.97 months, so 15 whole months, and 17 is two more.
        QTest::newRow("months at 486 days") << "1/1/2020" << "17" << int(AgeMonths) << QDate(2021, 5, 1) << false;
        // 60 days are 8.57 weeks, so 8 whole weeks, and 10 is two more.
        QTest::newRow("weeks 8") << "1/1/2020" << "8" << int(AgeWeeks) << march2020 << true;
        QTest::newRow("weeks 10") << "1/1/2020" << "10" << int(AgeWeeks) << march2020 << false;
        QTest::newRow("days 60") << "1/1/2020" << "60" << int(AgeDays) << march2020 << true;
        // Days are not rounded, so 59 is one less than 60 and fails.
        QTest::newRow("days 59") << "1/1/2020" << "59" << int(AgeDays) << march2020 << false;
        // 1 January is 9 days before 10 January; the distance without its sign is what counts.
        QTest::newRow("event before birth counts the distance") << "10/1/2020" << "9" << int(AgeDays)
                                                                 << QDate(2020, 1, 1) << true;

        // An infant age fits up to 30 days from birth and only with no stated age. A stillborn age
        // fits only on the day of birth.
        QTest::newRow("infant 30 days") << "1/1/2020" << "" << int(AgeInfant) << QDate(2020, 1, 31) << true;
        QTest::newRow("infant 31 days") << "1/1/2020" << "" << int(AgeInfant) << QDate(2020, 2, 1) << false;
        QTest::newRow("infant with an age") << "1/1/2020" << "1" << int(AgeInfant) << QDate(2020, 1, 2) << false;
        QTest::newRow("stillborn same day") << "1/1/2020" << "" << int(AgeStillborn) << QDate(2020, 1, 1) << true;
        QTest::newRow("stillborn next day") << "1/1/2020" << "" << int(AgeStillborn) << QDate(2020, 1, 2) << false;
        // With no birth date, whether blank or the prompt, there is nothing to compare and the row
        // fits.
        QTest::newRow("infant blank birth") << "" << "" << int(AgeInfant) << QDate(2020, 6, 1) << true;
        QTest::newRow("stillborn prompt birth") << "dd/mm/yyyy" << "" << int(AgeStillborn) << QDate(2020, 6, 1)
                                                << true;

        // Nothing to compare.
        QTest::newRow("no event date") << "1950" << "20" << int(AgeYears) << QDate() << true;
        // A day the month lacks and the year 1 give no birth day, so these rows fit too.
        QTest::newRow("not a calendar day") << "31/4/1950" << "20" << int(AgeYears) << june2020 << true;
        QTest::newRow("year 1") << "1" << "20" << int(AgeYears) << june2020 << true;
    }
    void ageFitsDates()
    {
        QFETCH(QString, birth);
        QFETCH(QString, age);
        QFETCH(int, ageType);
        QFETCH(QDate, event);
        QFETCH(bool, fits);
        // The age type is an int column, so rows can also pass -1 and 9, which are outside the
        // named kinds.
        QCOMPARE(AgeFitsDates(birth, age, ageType, event), fits);
    }
};

// Runs every slot under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCheckTests)
#include "TestCheckTests.moc"

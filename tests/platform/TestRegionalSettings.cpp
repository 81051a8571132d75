/*
 * Tests TRegionalSettings. widenYear turns a two-digit year field into four digits, fromLocale
 * reads month names and the decimal separator from a QLocale, and parseDate reads text by
 * ShortDateFormat. For each locale, a date produced by formatDate must also parse back to the same
 * date.
 */
#include "platform/RegionalSettings.h"

#include <QLocale>
#include <QTest>

class TestRegionalSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widenYear_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("widened");
        // "yy" becomes "yyyy" wherever it stands in the format. A format that already has "yyyy"
        // is left as it is rather than being widened again.
        QTest::newRow("us") << "M/d/yy" << "M/d/yyyy";
        QTest::newRow("already four") << "dd/MM/yyyy" << "dd/MM/yyyy";
        QTest::newRow("iso") << "yy-MM-dd" << "yyyy-MM-dd";
    }
    void widenYear()
    {
        QFETCH(QString, format);
        QFETCH(QString, widened);
        QCOMPARE(TRegionalSettings::widenYear(format), widened);
    }

    void localesGiveUsableSettings_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("march");
        QTest::addColumn<QString>("september");
        QTest::addColumn<QChar>("decimal");
        QTest::newRow("C") << "C" << "Mar" << "Sep" << QChar('.');
        QTest::newRow("en_AU never says Sept") << "en_AU" << "Mar" << "Sep" << QChar('.');
        QTest::newRow("en_GB") << "en_GB" << "Mar" << "Sep" << QChar('.');
        // de_DE's short month names keep their own spelling, such as "März" and the dotted
        // "Sept.", and its decimal separator is a comma.
        QTest::newRow("de_DE") << "de_DE" << "März" << "Sept." << QChar(',');
    }
    void localesGiveUsableSettings()
    {
        QFETCH(QString, locale);
        QFETCH(QString, march);
        QFETCH(QString, september);
        QFETCH(QChar, decimal);
        const TRegionalSettings settings = TRegionalSettings::fromLocale(QLocale(locale));
        QCOMPARE(settings.monthName(3), march);
        QCOMPARE(settings.monthName(9), september);
        QCOMPARE(settings.DecimalSeparator, decimal);
        // The format must hold a four-digit year, so the 1999 date below keeps its century when
        // written and read back.
        QVERIFY(settings.ShortDateFormat.contains(QLatin1String("yyyy")));
        // Whatever the locale, a date written is read back as the same date.
        const QDate date(1999, 12, 31);
        QCOMPARE(settings.parseDate(settings.formatDate(date)), date);
    }

    void parseDate_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("dmy") << "dd/MM/yyyy" << "05/03/2021" << QDate(2021, 3, 5);
        // Under dd/MM, single digits are accepted too, so a day or month typed without a leading
        // zero still reads.
        QTest::newRow("dmy short digits") << "dd/MM/yyyy" << "5/3/2021" << QDate(2021, 3, 5);
        QTest::newRow("mdy") << "M/d/yyyy" << "3/5/2021" << QDate(2021, 3, 5);
        QTest::newRow("other format does not read") << "yyyy-MM-dd" << "05/03/2021" << QDate();
        QTest::newRow("garbage") << "dd/MM/yyyy" << "tomorrow" << QDate();
        // 31 April does not exist, so the result is an invalid QDate rather than a date carried
        // over into May.
        QTest::newRow("impossible day") << "dd/MM/yyyy" << "31/04/2021" << QDate();
    }
    void parseDate()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // Only ShortDateFormat is set on these default settings, so parseDate must depend on it
        // alone.
        TRegionalSettings settings;
        settings.ShortDateFormat = format;
        QCOMPARE(settings.parseDate(text), date);
    }
};

QTEST_GUILESS_MAIN(TestRegionalSettings)
#include "TestRegionalSettings.moc"

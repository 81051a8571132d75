/*
 * Pins the date, age and notice code tables to their exact order of codes and descriptions. It
 * also checks that a lookup outside a table gives an empty string or -1, and that each enum value
 * indexes the expected code.
 */
#include "store/record/NoticeCodes.h"

#include <QTest>

using namespace NoticeCodes;

// This lets a pointer to a code table travel in a QTest data column.
Q_DECLARE_METATYPE(const NoticeCodes::TCodeTable *)

class TestNoticeCodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The selectors and the checks rely on these exact orders.
    void tablesInTheirFixedOrder_data()
    {
        QTest::addColumn<const TCodeTable *>("table");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("descriptions");
        QTest::newRow("date") << &DateType << QStringList{"D", "F", "S", "C", "B", "P"}
                              << QStringList{"Death", "Funeral", "Memorial Service", "Cremation", "Birth",
                                             "Publication"};
        QTest::newRow("age") << &AgeType << QStringList{"y", "m", "w", "d", "inf", "s/b"}
                             << QStringList{"Years", "Months", "Weeks", "Days", "Infant", "Stillborn"};
        QTest::newRow("notice") << &NoticeType << QStringList{"D", "F", "O", "L", "X"}
                                << QStringList{"Death notice", "Funeral notice", "Obituary",
                                               "Legal/probate notice", "X - Other"};
    }
    void tablesInTheirFixedOrder()
    {
        QFETCH(const TCodeTable *, table);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, descriptions);
        QCOMPARE(table->codes(), codes);
        QCOMPARE(table->descriptions(), descriptions);
        // position() is the inverse of the order: each code's position is its index in codes().
        for (int i = 0; i < codes.size(); ++i)
            QCOMPARE(table->position(codes.at(i)), i);
    }

    void lookupsOutsideTheTable()
    {
        // An index outside the table, such as -1 or 6 in the six-entry date table, gives an empty
        // code or description.
        QCOMPARE(DateType.code(-1), QString());
        QCOMPARE(DateType.description(6), QString());
        QCOMPARE(NoticeType.position("Q"), -1);
        QCOMPARE(DateType.position(""), -1);
        // Codes compare exactly: "d" is Days in the age table, no kind of date.
        QCOMPARE(DateType.position("d"), -1);
        // A code in a different letter case or with padding is not found.
        QCOMPARE(AgeType.position("Y"), -1);
        QCOMPARE(AgeType.position("inf "), -1);
    }

    void positionsMatchTheEnums()
    {
        QCOMPARE(DateType.code(DateDeath), QString("D"));
        QCOMPARE(DateType.code(DatePublication), QString("P"));
        QCOMPARE(AgeType.code(AgeInfant), QString("inf"));
        QCOMPARE(AgeType.code(AgeStillborn), QString("s/b"));
        QCOMPARE(NoticeType.code(NoticeObituary), QString("O"));
        QCOMPARE(NoticeType.code(NoticeLegal), QString("L"));
    }
};

QTEST_GUILESS_MAIN(TestNoticeCodes)
#include "TestNoticeCodes.moc"

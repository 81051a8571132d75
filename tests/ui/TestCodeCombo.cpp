/*
 * Tests TCodeCombo on the age-type code table: setting a code shows its description and selects
 * its position, a code missing from the table clears the selection, and typed keys move the
 * selection without opening the drop-down list.
 */
#include "ui/editors/CodeCombo.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>

class TestCodeCombo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheDescriptionAndStoresTheCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("first") << "y" << 0 << "Years" << "y";
        QTest::newRow("last") << "s/b" << 5 << "Stillborn" << "s/b";
        QTest::newRow("empty field") << "" << -1 << "" << "";
        QTest::newRow("unknown code") << "x" << -1 << "" << "";
        // Codes match case-sensitively: upper-case Y finds no entry even though y is the first
        // one.
        QTest::newRow("codes compare exactly") << "Y" << -1 << "" << "";
    }
    void showsTheDescriptionAndStoresTheCode()
    {
        QFETCH(QString, code);
        QFETCH(int, position);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        TCodeCombo combo;
        combo.setTable(NoticeCodes::AgeType);
        // A known code is set first, so each row checks that setCode replaces an existing
        // selection rather than starting from an empty combo.
        combo.setCode(QStringLiteral("m"));
        combo.setCode(code);
        QCOMPARE(combo.position(), position);
        QCOMPARE(combo.currentText(), shown);
        QCOMPARE(combo.code(), stored);
    }

    void typingSelectsWithoutOpeningTheList()
    {
        TCodeCombo combo;
        combo.setTable(NoticeCodes::AgeType);
        combo.setCode(QStringLiteral("y"));
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        // Counts the keyReleased emissions: the two key clicks below must give exactly two.
        QSignalSpy released(&combo, &TCodeCombo::keyReleased);
        QTest::keyClick(&combo, Qt::Key_S);
        QCOMPARE(combo.code(), QStringLiteral("s/b"));
        QTest::keyClick(&combo, Qt::Key_Up);
        QCOMPARE(combo.code(), QStringLiteral("inf"));
        QVERIFY(!combo.view()->isVisible());
        QCOMPARE(released.count(), 2);
    }
};

QTEST_MAIN(TestCodeCombo)
#include "TestCodeCombo.moc"

#include "ModalAnswer.h"

#include "ui/FontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QListWidget>
#include <QTest>

class TestFontDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void presetToTheWindowFont()
    {
        const TWindowFont current{QStringLiteral("MS Sans Serif"), 8, TWindowFont::WindowTextColour, true, false, true, false};
        TFontDialog d(current);
        QCOMPARE(d.findChild<QFontComboBox *>("FontNameCombo")->currentText(), QStringLiteral("MS Sans Serif"));
        auto *sizes = d.findChild<QListWidget *>("FontSizeList");
        QCOMPARE(sizes->count(), 7);
        QCOMPARE(sizes->item(0)->text(), QStringLiteral("6"));
        QCOMPARE(sizes->item(6)->text(), QStringLiteral("12"));
        QCOMPARE(sizes->currentItem()->text(), QStringLiteral("8"));
        QCOMPARE(d.findChild<QComboBox *>("FontStyleCombo")->currentText(), QStringLiteral("Bold"));
        QVERIFY(d.findChild<QCheckBox *>("UnderlineBox")->isChecked());
        QVERIFY(!d.findChild<QCheckBox *>("StrikeOutBox")->isChecked());
        // Confirming untouched gives the font back exactly, the system colour included.
        QCOMPARE(d.chosenFont(), current);
    }

    void chosenFontComesBack()
    {
        const TWindowFont current;
        auto answered = answerModal<TFontDialog>([](TFontDialog *d) {
            d->findChild<QListWidget *>("FontSizeList")->setCurrentRow(6);
            d->findChild<QComboBox *>("FontStyleCombo")->setCurrentIndex(1);
            d->findChild<QCheckBox *>("StrikeOutBox")->setChecked(true);
            auto *colours = d->findChild<QComboBox *>("ColourCombo");
            colours->setCurrentIndex(colours->findText(QStringLiteral("Navy")));
            d->accept();
        });
        const std::optional<TWindowFont> chosen = TFontDialog::choose(nullptr, current);
        QVERIFY(*answered);
        QVERIFY(chosen);
        QCOMPARE(chosen->Size, 12);
        QVERIFY(chosen->Italic && !chosen->Bold && chosen->StrikeOut && !chosen->Underline);
        QCOMPARE(chosen->Colour, 0x800000); // navy, as 0x00BBGGRR
        QCOMPARE(chosen->Name, current.Name);
    }

    void cancelChangesNothing()
    {
        auto answered = answerModal<TFontDialog>([](TFontDialog *d) {
            d->findChild<QListWidget *>("FontSizeList")->setCurrentRow(0);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QVERIFY(!TFontDialog::choose(nullptr, TWindowFont()));
        QVERIFY(*answered);
    }
};

QTEST_MAIN(TestFontDialog)
#include "TestFontDialog.moc"

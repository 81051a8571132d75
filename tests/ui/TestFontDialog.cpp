#include "ControlRoom.h"
#include "ModalAnswer.h"

#include "ui/dialogs/FontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QGroupBox>
#include <QListWidget>
#include <QRawFont>
#include <QScrollBar>
#include <QTest>

class TestFontDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void presetToTheWindowFont()
    {
        const TWindowFont current{QStringLiteral("MS Sans Serif"), 8, TWindowFont::WindowTextColour, true, false, true, false};
        TFontDialog d(current);
        // The Windows font of the settings is shown as the installed family that draws it.
        auto *names = d.findChild<QComboBox *>("FontNameCombo");
        QCOMPARE(names->currentText(), QFontInfo(current.toFont()).family().section(QLatin1String(" ["), 0, 0));
        QCOMPARE(names->findText(QStringLiteral("MS Sans Serif")), -1);
        auto *sizes = d.findChild<QListWidget *>("FontSizeList");
        QCOMPARE(sizes->count(), 15);
        QCOMPARE(sizes->item(0)->text(), QStringLiteral("6"));
        QCOMPARE(sizes->item(6)->text(), QStringLiteral("12"));
        QCOMPARE(sizes->item(14)->text(), QStringLiteral("20"));
        QCOMPARE(sizes->currentItem()->text(), QStringLiteral("8"));
        QCOMPARE(d.findChild<QComboBox *>("FontStyleCombo")->currentText(), QStringLiteral("Bold"));
        QVERIFY(d.findChild<QCheckBox *>("UnderlineBox")->isChecked());
        QVERIFY(!d.findChild<QCheckBox *>("StrikeOutBox")->isChecked());
        // Confirming untouched gives the font back exactly, the system colour included.
        QCOMPARE(d.chosenFont(), current);
    }

    // Only installed families that draw a record's letters, each once: no symbol or
    // dingbat fonts, no family named twice for two foundries.
    void offersOnlyFontsForRecords()
    {
        TFontDialog d{TWindowFont()};
        auto *names = d.findChild<QComboBox *>("FontNameCombo");
        QStringList offered;
        for (int i = 0; i < names->count(); ++i)
            offered << names->itemText(i);
        QVERIFY(offered.contains(QStringLiteral("DejaVu Sans")));
        for (const QString &family : offered) {
            QCOMPARE(offered.count(family), 1);
            QVERIFY2(!family.contains(QLatin1Char('[')), qPrintable(family));
            QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family));
            QVERIFY2(!QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol), qPrintable(family));
        }
        // The symbol and dingbat fonts of a stock Debian desktop, its script font that
        // has only a slanted face, and its formula font, where installed.
        for (const char *notText : {"Standard Symbols PS", "D050000L", "Z003", "DejaVu Math TeX Gyre"})
            QVERIFY2(!offered.contains(QString::fromLatin1(notText)), notText);
        // What is offered draws a record from glyphs of its own, upright.
        const QString sample = d.findChild<QLabel *>("SampleLabel")->text();
        for (const QString &family : offered) {
            QFont font(family);
            font.setStyleStrategy(QFont::NoFontMerging);
            const QRawFont raw = QRawFont::fromFont(font);
            for (const QChar c : sample)
                QVERIFY2(c.isSpace() || raw.supportsCharacter(c), qPrintable(family + QStringLiteral(": ") + c));
            QVERIFY2(raw.fontTable("MATH").isEmpty() || !raw.supportsCharacter(char32_t(0x1D400)), qPrintable(family));
            QVERIFY2(QFontInfo(font).style() == QFont::StyleNormal, qPrintable(family));
        }
    }

    // Every size from 6 to 20 in view without scrolling, whatever the sample shows, and
    // no empty space: the left-hand column and the sizes end level, the sample right
    // under both, and nothing in the dialog cut off.
    void laysOutWithEverySizeInView()
    {
        TFontDialog d{TWindowFont()};
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *sizes = d.findChild<QListWidget *>("FontSizeList");
        auto *effects = d.findChild<QGroupBox *>();
        auto *sample = d.findChild<QLabel *>("SampleLabel");
        for (int row : {0, 14}) {
            sizes->setCurrentRow(row);
            QTRY_COMPARE(sample->font().pointSize(), row + 6);
            QCOMPARE(sizes->verticalScrollBar()->maximum(), 0);
            for (int i = 0; i < sizes->count(); ++i)
                QVERIFY2(sizes->viewport()->rect().contains(sizes->visualItemRect(sizes->item(i))), qPrintable(sizes->item(i)->text()));
            QCOMPARE(effects->geometry().bottom(), sizes->geometry().bottom());
            QVERIFY2(sample->y() - sizes->geometry().bottom() <= 2 * d.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing),
                     qPrintable(QStringLiteral("%1 below the sizes").arg(sample->y() - sizes->geometry().bottom())));
            const QStringList faults = ControlRoom::faults(&d);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
    }

    // The sample is a line of a record, drawn in the chosen font and colour.
    void sampleFollowsTheChoice()
    {
        TFontDialog d{TWindowFont()};
        auto *sample = d.findChild<QLabel *>("SampleLabel");
        QVERIFY(sample->text().contains(QStringLiteral("SMITH, Mary Ellen")));
        d.findChild<QComboBox *>("FontNameCombo")->setCurrentText(QStringLiteral("DejaVu Serif"));
        d.findChild<QListWidget *>("FontSizeList")->setCurrentRow(14);
        auto *colours = d.findChild<QComboBox *>("ColourCombo");
        colours->setCurrentIndex(colours->findText(QStringLiteral("Maroon")));
        QCOMPARE(sample->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(sample->font().pointSize(), 20);
        QCOMPARE(sample->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
        const TWindowFont chosen = d.chosenFont();
        QCOMPARE(chosen.Name, QStringLiteral("DejaVu Serif"));
        QCOMPARE(chosen.Size, 20);
        QCOMPARE(chosen.Colour, 0x000080);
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

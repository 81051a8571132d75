#include "ControlRoom.h"
#include "WindowFixture.h"

#include "ui/program/BrenlowApplication.h"
#include "ui/dialogs/OptsForm.h"
#include "ui/window/WindowFont.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QLabel>
#include <QSplitter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>

// The main window at every font it offers: each text has the room it needs, each control
// stands inside the window, and the window still fits a screen of 1280 by 1024. Runs in
// the program's own application, with its style and its stand-ins for the Windows fonts.
class TestWindowFonts : public QObject
{
    Q_OBJECT

    static void fontRows()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::newRow("designed") << QStringLiteral("MS Sans Serif") << 8 << false;
        for (int size : {6, 8, 12, 16, 20})
            QTest::addRow("DejaVu Sans %d", size) << QStringLiteral("DejaVu Sans") << size << false;
        QTest::newRow("DejaVu Serif 20 bold") << QStringLiteral("DejaVu Serif") << 20 << true;
        QTest::newRow("Liberation Serif 14") << QStringLiteral("Liberation Serif") << 14 << false;
    }

    // A window in the font of the row, with an issue open and one record in it.
    static QByteArray settingsFor(const QString &family, int size, bool bold)
    {
        return TWindowFixture::knownIndexer(QStringLiteral("NewspaperCode=WW\nIssueDate=28/12/2026\nNewNotice=1\n"
                                                           "FontName=%1\nFontSize=%2\nFontBold=%3\n")
                                                .arg(family)
                                                .arg(size)
                                                .arg(bold ? 1 : 0)
                                                .toUtf8());
    }

    static bool installed(const QString &family)
    {
        return family == QLatin1String("MS Sans Serif") || QFontDatabase::hasFamily(family);
    }

private Q_SLOTS:
    void everyTextHasRoom_data() { fontRows(); }
    void everyTextHasRoom()
    {
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(bool, bold);
        if (!installed(family))
            QSKIP("the font is not installed");
        TWindowFixture f(settingsFor(family, size, bold));
        TBrenlowMainForm &w = f.show();
        QCOMPARE(w.font().pointSize(), size);
        // A record with the year-range editor shown, so that every editor is on the screen.
        QTest::mouseClick(f.child("InsertButton"), Qt::LeftButton);
        auto *noticeType = f.child<QComboBox>("NoticeTypeCombo");
        noticeType->setCurrentIndex(2);
        QTRY_VERIFY(f.child("ObitRangeEdit")->isVisible());

        // The window fits the screens the indexers have.
        QVERIFY2(w.minimumWidth() <= 1280 && w.minimumHeight() <= 1024 - 64,
                 qPrintable(QStringLiteral("minimum %1x%2").arg(w.minimumWidth()).arg(w.minimumHeight())));
        QStringList faults = ControlRoom::faults(&w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // At a font larger than the designed one the record list shows a full name of the
        // usual length whole: its column holds the name and the cell's margins.
        auto *list = f.child<QTableView>("RecordList");
        if (list->fontMetrics().height() > QFontMetrics(TWindowFont().toFont()).height()) {
            const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            const int needed = list->fontMetrics().horizontalAdvance(QStringLiteral("HARGREAVES, Dorothy")) + margins;
            QVERIFY2(list->columnWidth(0) >= needed,
                     qPrintable(QStringLiteral("list column %1, name needs %2").arg(list->columnWidth(0)).arg(needed)));
        }

        // Wider (by 300, or what the screen leaves) and taller, the record pane's editors
        // widen and still nothing is cut. At the largest fonts the window already takes the
        // screen's whole width, and only grows taller. It goes to the screen's top left
        // first, so that all it grows by stays on the screen, where the pointer can reach.
        const int nameWidth = f.child("FullNameEdit")->width();
        const QRect room = w.screen()->availableGeometry();
        w.move(room.topLeft());
        const int grow = qBound(0, room.width() - w.frameGeometry().width(), 300);
        w.resize(w.width() + grow, w.height() + 200);
        QTRY_COMPARE(f.child("FullNameEdit")->width(), nameWidth + grow);
        faults = ControlRoom::faults(&w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // Each hint shows whole in the status bar while the pointer is over its control,
        // scrolled into view where a large font on a small screen leaves the record pane
        // taller than the window.
        auto *hint = f.child<QLabel>("StatusHint");
        for (const char *name : {"ToBeCheckedBox", "ObitRangeEdit", "FullNameEdit", "SendButton", "IssuePicker"}) {
            QWidget *control = f.child(QString::fromLatin1(name));
            f.child<QScrollArea>("ItemScroll")->ensureWidgetVisible(control);
            QTest::mouseMove(control);
            QTRY_COMPARE(hint->text(), control->toolTip());
            faults.clear();
            ControlRoom::checkControl(faults, hint);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
    }

    // The options dialog takes the window's font, and every text in it has its room.
    void optionsDialogHasRoom_data() { fontRows(); }
    void optionsDialogHasRoom()
    {
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(bool, bold);
        if (!installed(family))
            QSKIP("the font is not installed");
        TWindowFixture f(settingsFor(family, size, bold));
        TBrenlowMainForm &w = f.show();
        TOptionsDialog d({}, &w);
        d.setUserName(QStringLiteral("Mary Ellen Smitherson"));
        d.setUnsentDir(QStringLiteral("/home/mary/Brenlow Files"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.font(), w.font());
        QVERIFY(d.width() <= 1280 && d.height() <= 1024 - 64);
        QStringList faults = ControlRoom::faults(&d);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Wider, the texts take fewer lines and still fit.
        d.resize(d.width() + 200, d.height());
        QTRY_COMPARE(d.findChild<QWidget *>("NameGroup")->width(), d.width() - 32);
        faults = ControlRoom::faults(&d);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Check boxes' indicators grow with their text, in the window and in the options
    // dialog, and stay as the style makes them at the designed font.
    void indicatorsGrowWithTheFont_data() { fontRows(); }
    void indicatorsGrowWithTheFont()
    {
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(bool, bold);
        if (!installed(family))
            QSKIP("the font is not installed");
        TWindowFixture f(settingsFor(family, size, bold));
        TBrenlowMainForm &w = f.show();
        TOptionsDialog d({}, &w);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The window's two and the dialog's two (the dialog is the window's child).
        const QList<QCheckBox *> boxes = w.findChildren<QCheckBox *>();
        QCOMPARE(boxes.size(), 4);
        for (const QCheckBox *box : std::as_const(boxes)) {
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            const auto *proxy = qobject_cast<const QProxyStyle *>(box->style());
            QVERIFY(proxy);
            const int designed = proxy->baseStyle()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box);
            if (family == QLatin1String("MS Sans Serif"))
                QCOMPARE(indicator.height(), designed);
            else
                QVERIFY2(indicator.height() >= box->fontMetrics().height() * 2 / 3,
                         qPrintable(QStringLiteral("%1: %2 beside text %3 high")
                                        .arg(box->objectName()).arg(indicator.height()).arg(box->fontMetrics().height())));
        }
    }

    // A font chosen while the window is open lays the window out again: the window grows
    // to what the font needs, and shrinks back to the design with the designed font.
    void fontChosenInTheWindow()
    {
        TWindowFixture f(TWindowFixture::knownIndexer());
        TBrenlowMainForm &w = f.show();
        const TWindowFont designed = w.windowFont();
        TWindowFont large = designed;
        large.Name = QStringLiteral("DejaVu Sans");
        large.Size = 20;
        w.setWindowFont(large);
        QVERIFY(w.width() > 604);
        QStringList faults = ControlRoom::faults(&w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        w.setWindowFont(designed);
        QCOMPARE(w.minimumSize(), QSize(604, 471));
        QCOMPARE(f.child("FullNameEdit")->geometry().topLeft(), QPoint(104, 20));
        QCOMPARE(f.child("FullNameEdit")->height(), 21);
        faults = ControlRoom::faults(&w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The status bar's hint goes when the pointer leaves its control, and when the
    // control leaves the screen under the pointer.
    void hintGoesWithThePointer()
    {
        TWindowFixture f(TWindowFixture::knownIndexer("NewNotice=1\n"));
        f.show();
        auto *hint = f.child<QLabel>("StatusHint");
        QWidget *box = f.child("NewNoticeBox");
        QTest::mouseMove(box);
        QTRY_COMPARE(hint->text(), box->toolTip());
        QTest::mouseMove(f.child("ItemPanel"), QPoint(f.child("ItemPanel")->width() - 2, 2));
        QTRY_COMPARE(hint->text(), QString());
        QCOMPARE(hint->width(), 300);

        QTest::mouseMove(box);
        QTRY_COMPARE(hint->text(), box->toolTip());
        box->hide();
        QCOMPARE(hint->text(), QString());
    }
};

int main(int argc, char *argv[])
{
    TBrenlowApplication app(argc, argv);
    TestWindowFonts test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestWindowFonts.moc"

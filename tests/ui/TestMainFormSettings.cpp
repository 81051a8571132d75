/*
 * Tests how the main window reads the Options keys of the settings file when it opens and writes
 * them back when it closes. Each test builds a TWindowFixture from stored settings text, shows the
 * window, and checks its position, size, font, colours and splitter, or closes it and checks the
 * written lines. The fallbacks covered are: no keys, bad values, a position on no screen, and a
 * window larger than its screen. Round trips feed one fixture's written text into a new fixture to
 * show that the values survive the next start.
 */
#include "ModalAnswer.h"
#include "WindowFixture.h"

#include "ui/dialogs/OptsForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSplitter>

// The window keys of the settings file: read when the window is created, written in
// their fixed order when it closes.
class TestMainFormSettings : public QObject
{
    Q_OBJECT

    static QStringList optionLines(const QString &settings)
    {
        // Collects the trimmed lines of the [Options] section only, matching the header without
        // regard to case and skipping empty lines. For example, "[options]\nA=1\n\n[Other]\nB=2"
        // gives {"A=1"}. Lines before any header are dropped because inOptions starts false, and a
        // later [Options] header turns collection back on.
        QStringList lines;
        bool inOptions = false;
        for (const QString &line : settings.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString l = line.trimmed();
            if (l.startsWith(QLatin1Char('[')))
                inOptions = l.compare(QStringLiteral("[Options]"), Qt::CaseInsensitive) == 0;
            else if (inOptions)
                lines << l;
        }
        return lines;
    }

    // The designed client size.
    static constexpr QSize DesignedSize{604, 471};

private Q_SLOTS:
    void firstStartUsesTheDesignedWindow()
    {
        TWindowFixture f;
        // The modal handler is set up before show, so it is already waiting when the options
        // dialog appears on a first start with no stored keys. The dialog is rejected, and
        // QTRY_VERIFY then waits until the handler reports that it saw it.
        auto dialogSeen = answerModal<TOptionsDialog>([](TOptionsDialog *d) { d->reject(); });
        TBrenlowMainForm &w = f.show();
        QTRY_VERIFY(*dialogSeen);
        // With no stored position, the window opens at the designed position of 339,160 and at the
        // designed client size.
        QCOMPARE(w.pos(), QPoint(339, 160));
        QCOMPARE(w.size(), DesignedSize);
        QCOMPARE(w.windowFont(), TWindowFont());
        QCOMPARE(w.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(w.font().pointSize(), 8);
        QVERIFY(f.child("NewNoticeBox")->isHidden());
        QCOMPARE(f.child<QLineEdit>("NewspaperEdit")->text(), QString());
    }

    void storedKeysAreRestored()
    {
        // FontUnderline=2 is expected to read as underlined, so any nonzero value counts as set.
        // FontColour 0x000000FF is expected to show as QColor(255, 0, 0), so the low byte of the
        // stored value is red.
        TWindowFixture f(TWindowFixture::knownIndexer(
            "FormLeft=20\nFormTop=30\nFormWidth=700\nFormHeight=520\nSplitPos=230\n"
            "FontName=DejaVu Sans\nFontSize=10\nFontColour=0x000000FF\nFontBold=1\nFontItalic=0\n"
            "FontUnderline=2\nFontStrikeOut=1\nNewNotice=1\n"));
        TBrenlowMainForm &w = f.show();
        // FormLeft, FormTop, FormWidth and FormHeight describe the outer frame, so they are
        // compared with frameGeometry rather than pos or size.
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(20, 30));
        QCOMPARE(w.frameGeometry().size(), QSize(700, 520));
        QCOMPARE(f.child("ListPanel")->width(), 230);
        const TWindowFont expected{QStringLiteral("DejaVu Sans"), 10, 0xFF, true, false, true, true};
        QCOMPARE(w.windowFont(), expected);
        QVERIFY(w.font().bold() && w.font().underline() && w.font().strikeOut() && !w.font().italic());
        // Every control takes the window's font and colour.
        QWidget *name = f.child("FullNameEdit");
        QCOMPARE(name->font(), w.font());
        // Edits are checked through the Text role, while the checkbox and label use WindowText.
        // The colour must reach both roles.
        QCOMPARE(f.child("NewspaperEdit")->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(f.child("ToBeCheckedBox")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(f.child("AgeLabel")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(!f.child("NewNoticeBox")->isHidden());
    }

    void closingStoresTheKeysInOrder()
    {
        TWindowFixture f(TWindowFixture::knownIndexer("NewNotice=1\n"));
        TBrenlowMainForm &w = f.show();
        w.move(50, 60);
        w.resize(640, 500);
        // The first pane gets 190 pixels, which is the value expected as SplitPos; the second pane
        // gets what is left.
        f.child<QSplitter>("PaneSplitter")->setSizes({190, 640 - 192});
        // Moving a window can take effect only after the window system answers, so the test waits
        // for the position before reading the frame.
        QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(50, 60));
        // The outer size is stored, frame included.
        const QSize outer = w.frameGeometry().size();
        // Nothing is written before close, so the keys are compared only after the window has
        // closed. NewNotice stays first, where the input put it, and the window keys follow in
        // their fixed order.
        QVERIFY(w.close());
        QCOMPARE(optionLines(f.settingsText()),
                 QStringList({"NewNotice=1", "FormLeft=50", "FormTop=60", QStringLiteral("FormWidth=%1").arg(outer.width()),
                              QStringLiteral("FormHeight=%1").arg(outer.height()),
                              "SplitPos=190", "FormMaximized=0", "FontName=MS Sans Serif", "FontSize=8",
                              "FontColour=-16777208", "FontBold=0", "FontItalic=0", "FontUnderline=0",
                              "FontStrikeOut=0"}));
    }

    void maximizedWindowStoresItsNormalBounds()
    {
        QByteArray stored;
        {
            TWindowFixture f(TWindowFixture::knownIndexer("FormLeft=40\nFormTop=50\nFormWidth=650\nFormHeight=500\n"));
            TBrenlowMainForm &w = f.show();
            // The window is first opened at normal bounds of 40,50 650x500, then maximized. At
            // close, the normal bounds must be stored instead of the maximized ones, together with
            // FormMaximized=1.
            w.showMaximized();
            QTRY_VERIFY(w.windowState() & Qt::WindowMaximized);
            // Waits until the maximized size has really been applied, so that a stored FormWidth
            // of 650 cannot come from a window that never grew.
            QTRY_VERIFY(w.width() != 650);
            QVERIFY(w.close());
            const QStringList lines = optionLines(f.settingsText());
            for (const char *key : {"FormLeft=40", "FormTop=50", "FormWidth=650", "FormHeight=500", "FormMaximized=1"})
                QVERIFY2(lines.contains(QString::fromLatin1(key)), key);
            // The written text is kept so it can seed a second fixture after the first one has
            // been destroyed at the end of this block.
            stored = f.settingsText().toUtf8();
        }
        // The next start opens maximized, and restoring goes back to those bounds.
        TWindowFixture f(stored);
        TBrenlowMainForm &w = f.show();
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        w.showNormal();
        QTRY_COMPARE(w.frameGeometry(), QRect(40, 50, 650, 500));
    }

    void positionOnNoScreenFallsBack_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QPoint>("expected");
        // Only the stored position is given, so the designed size of 604x471 applies when the
        // position is checked against the screen.
        QTest::newRow("on the screen") << QByteArray("FormLeft=5\nFormTop=7\n") << QPoint(5, 7);
        QTest::newRow("partly off the screen") << QByteArray("FormLeft=-300\nFormTop=40\n") << QPoint(-300, 40);
        // The title bar stays where the mouse can take hold of it.
        QTest::newRow("title bar above the screen") << QByteArray("FormLeft=-300\nFormTop=-100\n") << QPoint(-300, 0);
        // With the designed width of 604, a left edge of -590 would leave only 14 pixels on the
        // screen. The window is moved to -504, which keeps 100 pixels of it showing.
        QTest::newRow("all but an edge off the left") << QByteArray("FormLeft=-590\nFormTop=40\n")
                                                      << QPoint(-(604 - 100), 40);
        // A window that is wholly off every screen falls back to the designed position of 339,160
        // instead of being pulled to an edge.
        QTest::newRow("far to the left") << QByteArray("FormLeft=-5000\nFormTop=10\n") << QPoint(339, 160);
        QTest::newRow("far below") << QByteArray("FormLeft=10\nFormTop=30000\n") << QPoint(339, 160);
    }
    void positionOnNoScreenFallsBack()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QPoint, expected);
        TWindowFixture f(TWindowFixture::knownIndexer(stored));
        // open is enough here because only the position is checked.
        QCOMPARE(f.open().pos(), expected);
    }

    // A window larger than its screen opens maximized on it, and restoring it gives a
    // window that fits the screen; the next start finds sizes that fit.
    void aWindowLargerThanTheScreenOpensMaximized_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("30000 by 30000") << QByteArray("FormLeft=20\nFormTop=30\nFormWidth=30000\nFormHeight=30000\n");
        QTest::newRow("too wide only") << QByteArray("FormLeft=20\nFormTop=30\nFormWidth=30000\nFormHeight=520\n");
        // These values sit at the ends of the int range, so adding FormLeft to FormWidth would not
        // fit in an int. The window must still open maximized on a real screen.
        QTest::newRow("largest numbers") << QByteArray("FormLeft=2147483647\nFormTop=-2147483648\n"
                                                       "FormWidth=2147483647\nFormHeight=2147483647\n");
        QTest::newRow("huge and off every screen")
            << QByteArray("FormLeft=-90000\nFormTop=90000\nFormWidth=30000\nFormHeight=30000\n");
    }
    void aWindowLargerThanTheScreenOpensMaximized()
    {
        QFETCH(QByteArray, stored);
        TWindowFixture f(TWindowFixture::knownIndexer(stored));
        TBrenlowMainForm &w = f.show();
        // The screen's available geometry is taken after show, on whatever screen the window ended
        // up on.
        const QRect room = w.screen()->availableGeometry();
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        QVERIFY(w.width() <= room.width() && w.height() <= room.height());
        // Restoring must give a frame that fits inside the screen, because the stored size could
        // never fit.
        w.showNormal();
        QTRY_VERIFY(!(w.windowState() & Qt::WindowMaximized));
        QTRY_VERIFY2(room.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(w.frameGeometry().x())
                                                                    .arg(w.frameGeometry().y())
                                                                    .arg(w.frameGeometry().width())
                                                                    .arg(w.frameGeometry().height())));
        // The window is maximized again before close, so the stored normal bounds come from the
        // fitted frame and FormMaximized is written as true.
        w.showMaximized();
        QTRY_VERIFY(w.windowState() & Qt::WindowMaximized);
        QVERIFY(w.close());
        TIniFile &ini = *f.DataModule->IniFile();
        // The keys are read back with -1 as the default for a missing key.
        const QRect storedFrame(ini.readInteger("Options", "FormLeft", -1), ini.readInteger("Options", "FormTop", -1),
                                ini.readInteger("Options", "FormWidth", -1), ini.readInteger("Options", "FormHeight", -1));
        QVERIFY(room.contains(storedFrame));
        QVERIFY(ini.readBool("Options", "FormMaximized", false));
    }

    void badValuesFallBackToTheDesignedWindow()
    {
        TWindowFixture f(TWindowFixture::knownIndexer(
            "FormLeft=left\nFormWidth=\nFontSize=twelve\nFontColour=red\nFormMaximized=yes\n"));
        TBrenlowMainForm &w = f.show();
        QCOMPARE(w.pos(), QPoint(339, 160));
        QCOMPARE(w.size(), DesignedSize);
        QCOMPARE(w.windowFont(), TWindowFont());
        QVERIFY(!(w.windowState() & Qt::WindowMaximized));
    }

    void threeRunsLeaveTheKeysUnchanged()
    {
        // Each run opens the window from the previous run's written text and closes it at once.
        // The second and third runs must write exactly the lines of the first, so reading and
        // writing are stable with no drift in size or splitter position.
        QByteArray settings = TWindowFixture::knownIndexer(
            "FormLeft=30\nFormTop=40\nFormWidth=700\nFormHeight=560\nSplitPos=200\nFontColour=255\n");
        QStringList first;
        for (int run = 0; run < 3; ++run) {
            TWindowFixture f(settings);
            f.show();
            QVERIFY(f.Window->close());
            settings = f.settingsText().toUtf8();
            if (run == 0)
                first = optionLines(f.settingsText());
            else
                QCOMPARE(optionLines(f.settingsText()), first);
        }
        // The stored width and splitter position came through unchanged, so the stable lines are
        // the given ones and not some settled-down values.
        QVERIFY(first.contains(QStringLiteral("FormWidth=700")));
        QVERIFY(first.contains(QStringLiteral("SplitPos=200")));
    }

    void chosenFontIsStoredAtClose()
    {
        TWindowFixture f(TWindowFixture::knownIndexer());
        const TWindowFont chosen{QStringLiteral("DejaVu Serif"), 12, 0x008000, false, true, true, false};
        int asked = 0;
        // Stands in for the font dialog. The first call checks that it was given the default font
        // and returns the chosen one; any later call returns nothing, as a cancelled dialog would.
        f.Seams.ChooseFont = [&](QWidget *, const TWindowFont &current) -> std::optional<TWindowFont> {
            ++asked;
            if (asked == 1) {
                // QCOMPARE returns from its enclosing function when it fails, and that function
                // must return void, so it is wrapped in a lambda that is called at once.
                [&] { QCOMPARE(current, TWindowFont()); }();
                return chosen;
            }
            return std::nullopt; // cancelled: nothing changes
        };
        TBrenlowMainForm &w = f.show();
        QTest::mouseClick(f.child("FontButton"), Qt::LeftButton);
        QCOMPARE(w.windowFont(), chosen);
        QCOMPARE(f.child("PrevName2Edit")->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(f.child("ToBeCheckedBox")->font().pointSize(), 12);
        // The second click is cancelled, so the window font must stay the one chosen by the first
        // click.
        QTest::mouseClick(f.child("FontButton"), Qt::LeftButton);
        QCOMPARE(asked, 2);
        QCOMPARE(w.windowFont(), chosen);
        // Not stored before the window closes.
        QVERIFY(!f.settingsText().contains(QStringLiteral("DejaVu Serif")));
        QVERIFY(w.close());

        // A new fixture started from the text written at close has to reopen the window with the
        // chosen font.
        TWindowFixture next(f.settingsText().toUtf8());
        QCOMPARE(next.open().windowFont(), chosen);
    }
};

QTEST_MAIN(TestMainFormSettings)
#include "TestMainFormSettings.moc"

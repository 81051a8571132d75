#include "ControlRoom.h"
#include "WindowFixture.h"

#include "ui/program/BrenlowApplication.h"
#include "ui/window/WindowFont.h"

#include <QFontDatabase>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QWindow>

// The main window on small screens at large fonts: whatever the font asks, the window
// stays inside the screen's available area with every control whole, after the font is
// chosen, after a restart, maximized and when the window goes to a smaller screen. The
// record pane scrolls where the screen is too small for it; nothing is cut off.
//
// Runs on two offscreen screens side by side, 1024 by 768 and 800 by 600, which main()
// gives the offscreen platform before the application starts.
class TestWindowOnScreen : public QObject
{
    Q_OBJECT

    static QScreen *screenNamed(const QString &name)
    {
        const auto screens = QGuiApplication::screens();
        for (QScreen *screen : screens)
            if (screen->name() == name)
                return screen;
        return nullptr;
    }

    static TWindowFont fontOf(int size)
    {
        TWindowFont font;
        font.Name = QStringLiteral("DejaVu Sans");
        font.Size = size;
        return font;
    }

    // Settings that place the window at the designed spot of `screen`, in `font` (none:
    // the designed font).
    static QByteArray settingsOn(const QScreen *screen, int fontSize)
    {
        QByteArray options = QStringLiteral("NewspaperCode=WW\nIssueDate=28/12/2026\nNewNotice=1\nFormLeft=%1\nFormTop=%2\n")
                                 .arg(screen->geometry().left() + 100)
                                 .arg(screen->geometry().top() + 60)
                                 .toUtf8();
        if (fontSize > 0)
            options += QStringLiteral("FontName=DejaVu Sans\nFontSize=%1\n").arg(fontSize).toUtf8();
        return TWindowFixture::knownIndexer(options);
    }

    // Every control inside the screen's available area and whole: the window inside the
    // area, each control inside the window (the record pane's inside its scrolling
    // content), each text with its room, and the record pane's content reachable.
    static void checkOnScreen(const TBrenlowMainForm &w, const QScreen *screen)
    {
        const QRect room = screen->availableGeometry();
        QTRY_VERIFY2(room.contains(w.frameGeometry()),
                     qPrintable(QStringLiteral("the window at %1,%2 %3x%4 leaves %5x%6 at %7,%8")
                                    .arg(w.frameGeometry().x()).arg(w.frameGeometry().y())
                                    .arg(w.frameGeometry().width()).arg(w.frameGeometry().height())
                                    .arg(room.width()).arg(room.height()).arg(room.x()).arg(room.y())));
        const QStringList faults = ControlRoom::faults(&w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The record pane: shown whole, or scrolling to show the rest.
        const auto *scroll = w.findChild<QScrollArea *>(QStringLiteral("ItemScroll"));
        QVERIFY(scroll);
        const QWidget *pane = scroll->widget();
        const QWidget *view = scroll->viewport();
        QTRY_VERIFY2(pane->width() <= view->width()
                         || scroll->horizontalScrollBar()->maximum() >= pane->width() - view->width(),
                     qPrintable(QStringLiteral("pane %1 wide in %2").arg(pane->width()).arg(view->width())));
        QTRY_VERIFY2(pane->height() <= view->height()
                         || scroll->verticalScrollBar()->maximum() >= pane->height() - view->height(),
                     qPrintable(QStringLiteral("pane %1 high in %2").arg(pane->height()).arg(view->height())));
        // The panes and bars fill the window's client area, the maximized one's too.
        QCOMPARE(w.findChild<QWidget *>(QStringLiteral("StatusBar"))->geometry().bottom(), w.height() - 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!screenNamed(QStringLiteral("1024x768")) || !screenNamed(QStringLiteral("800x600")))
            QSKIP("the offscreen platform's screens were not set (not the offscreen platform)");
        if (!QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")))
            QSKIP("DejaVu Sans is not installed");
    }

    void screens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("size");
        for (const char *screen : {"1024x768", "800x600"})
            for (int size : {16, 20})
                QTest::addRow("%s at %d pt", screen, size) << QString::fromLatin1(screen) << size;
    }

    // The font chosen with the Font button in a window of the designed size; then the
    // program started again with the keys the first window stored.
    void afterAFontChangeAndARestart_data() { screens_data(); }
    void afterAFontChangeAndARestart()
    {
        QFETCH(QString, screen);
        QFETCH(int, size);
        QScreen *on = screenNamed(screen);
        QByteArray stored;
        {
            TWindowFixture f(settingsOn(on, 0));
            f.Seams.ChooseFont = [size](QWidget *, const TWindowFont &) { return std::optional(fontOf(size)); };
            TBrenlowMainForm &w = f.show();
            QTRY_COMPARE(w.windowHandle()->screen(), on);
            checkOnScreen(w, on);
            QTest::mouseClick(f.child("FontButton"), Qt::LeftButton);
            QCOMPARE(w.font().pointSize(), size);
            checkOnScreen(w, on);
            QVERIFY(w.close());
            stored = f.settingsText().toUtf8();
        }
        QVERIFY2(stored.contains(QStringLiteral("FontSize=%1").arg(size).toUtf8()), stored.constData());
        TWindowFixture again(stored);
        TBrenlowMainForm &w = again.show();
        QCOMPARE(w.font().pointSize(), size);
        QTRY_COMPARE(w.windowHandle()->screen(), on);
        checkOnScreen(w, on);
    }

    // A window stored larger than the screen opens maximized, and its content fills
    // the screen rather than reaching past it.
    void maximizedContentFillsTheScreen_data() { screens_data(); }
    void maximizedContentFillsTheScreen()
    {
        QFETCH(QString, screen);
        QFETCH(int, size);
        QScreen *on = screenNamed(screen);
        QByteArray settings = settingsOn(on, size);
        settings += "FormWidth=3000\nFormHeight=2000\n";
        TWindowFixture f(settings);
        TBrenlowMainForm &w = f.show();
        QTRY_VERIFY(w.windowState() & Qt::WindowMaximized);
        checkOnScreen(w, on);
        QTRY_COMPARE(w.frameGeometry(), on->availableGeometry());
    }

    // The window goes to the smaller screen: it moves onto it and shrinks to fit.
    void afterAScreenChange()
    {
        QScreen *large = screenNamed(QStringLiteral("1024x768"));
        QScreen *small = screenNamed(QStringLiteral("800x600"));
        TWindowFixture f(settingsOn(large, 16));
        TBrenlowMainForm &w = f.show();
        checkOnScreen(w, large);
        QVERIFY(w.width() > small->availableGeometry().width());
        w.windowHandle()->setScreen(small);
        QTRY_COMPARE(w.windowHandle()->screen(), small);
        checkOnScreen(w, small);
    }
};

int main(int argc, char *argv[])
{
    // Two screens side by side for the offscreen platform; left as it is on another
    // platform, where the test skips.
    QTemporaryFile screens;
    if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")) && screens.open()) {
        screens.write(R"({"screens": [
            {"name": "1024x768", "x": 0, "y": 0, "width": 1024, "height": 768},
            {"name": "800x600", "x": 1024, "y": 0, "width": 800, "height": 600}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    TBrenlowApplication app(argc, argv);
    TestWindowOnScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestWindowOnScreen.moc"

#include "ui/editors/DateEdit.h"
#include "ui/window/DrawnIcons.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

struct TNamedIcon
{
    const char *Name;
    QIcon Icon;
};

QList<TNamedIcon> allIcons()
{
    return {{"save", DrawnIcons::save()}, {"help", DrawnIcons::help()}, {"index", DrawnIcons::index()},
            {"font", DrawnIcons::font()}, {"program", DrawnIcons::program()}};
}

// How many pixels are drawn at all, and the strongest alpha among them.
struct TInk
{
    int Pixels = 0;
    int MostAlpha = 0;
};

TInk inkOf(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    TInk ink;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(argb.pixel(x, y));
            ink.Pixels += alpha > 0;
            ink.MostAlpha = std::max(ink.MostAlpha, alpha);
        }
    }
    return ink;
}

} // namespace

class TestDrawnIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every icon draws something at every size it is asked for, within its square, and
    // faint when its button is disabled.
    void drawnAtEverySize()
    {
        for (const TNamedIcon &named : allIcons()) {
            const QByteArray name(named.Name);
            QVERIFY2(!named.Icon.isNull(), name);
            for (const int side : {12, 16, 20, 32}) {
                const QPixmap normal = named.Icon.pixmap(QSize(side, side));
                QCOMPARE(normal.size(), QSize(side, side));
                const TInk ink = inkOf(normal.toImage());
                QVERIFY2(ink.Pixels > side * side / 8, name);
                QVERIFY2(ink.MostAlpha == 255, name);
                const TInk faint = inkOf(named.Icon.pixmap(QSize(side, side), QIcon::Disabled).toImage());
                QVERIFY2(faint.Pixels > 0 && faint.MostAlpha < 160, name);
            }
            // A wide box gets the icon as a square in its middle, nothing beside it.
            QImage wide(48, 16, QImage::Format_ARGB32_Premultiplied);
            wide.fill(Qt::transparent);
            QPainter painter(&wide);
            named.Icon.paint(&painter, wide.rect());
            painter.end();
            QCOMPARE(inkOf(wide.copy(0, 0, 16, 16)).Pixels, 0);
            QCOMPARE(inkOf(wide.copy(32, 0, 16, 16)).Pixels, 0);
            QVERIFY2(inkOf(wide.copy(16, 0, 16, 16)).Pixels > 0, name);
        }
    }

    // The window's own icon is its own, not the picture of a command (Options shows the
    // list): no two icons draw alike.
    void everyIconIsItsOwn()
    {
        const QList<TNamedIcon> icons = allIcons();
        for (qsizetype i = 0; i < icons.size(); ++i)
            for (qsizetype j = i + 1; j < icons.size(); ++j)
                QVERIFY2(icons[i].Icon.pixmap(QSize(32, 32)).toImage() != icons[j].Icon.pixmap(QSize(32, 32)).toImage(),
                         qPrintable(QStringLiteral("%1 and %2").arg(icons[i].Name, icons[j].Name)));
    }

    // On a screen of two device pixels per pixel, an icon is drawn at twice the pixels,
    // not a small picture enlarged.
    void sharpOnAScaledScreen()
    {
        for (const TNamedIcon &named : allIcons()) {
            const QPixmap pixmap = named.Icon.pixmap(QSize(16, 16), 2.0);
            QCOMPARE(pixmap.size(), QSize(32, 32));
            QCOMPARE(pixmap.devicePixelRatio(), 2.0);
            QCOMPARE(named.Icon.actualSize(QSize(24, 16)), QSize(16, 16));
        }
    }

    // The icons, and the date editor (whose error icon is the style's, read only when
    // shown), read no picture file: decoding one makes Qt load every image format plugin
    // it has, at the window's start.
    void noImagePluginIsLoaded()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            QSKIP("the loaded libraries cannot be listed here");
        maps.close();
        TDateEdit editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        for (const TNamedIcon &named : allIcons())
            named.Icon.pixmap(QSize(16, 16));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("imageformats"));
    }
};

QTEST_MAIN(TestDrawnIcons)
#include "TestDrawnIcons.moc"

/*
 * Checks that StandardIcon::make gives an icon that draws exactly as the style's own standardIcon
 * for the same pixmap. For four sizes, every mode and both states, it compares the pixmaps, images
 * painted through QIcon::paint, and actualSize. It then compares a pixmap at device pixel ratio 2,
 * the available sizes, and a detached copy. Images are converted to one format before comparing,
 * so only the pixels decide.
 */
#include "ui/StandardIcon.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

// Lets QStyle::StandardPixmap serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(QStyle::StandardPixmap)

namespace {

// Painting into a rect tests how the icon scales and centres itself, which pixmap() alone does not
// show.
QImage painted(const QIcon &icon, const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined data, so it is cleared to keep the two painted images
    // comparable.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode, state);
    return image;
}

QImage asImage(const QPixmap &pixmap)
{
    // Pixmaps from the two icons may differ in format, so both are converted to one format before
    // comparing.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestStandardIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whatever is asked of it, the icon gives what the style's own icon gives: the small
    // pixmap where the full icon picks it, the full icon everywhere else.
    void drawsWhatTheStylesIconDraws_data()
    {
        QTest::addColumn<QStyle::StandardPixmap>("which");
        QTest::newRow("save") << QStyle::SP_DialogSaveButton;
        QTest::newRow("help") << QStyle::SP_DialogHelpButton;
        QTest::newRow("detailed view") << QStyle::SP_FileDialogDetailedView;
        QTest::newRow("contents view") << QStyle::SP_FileDialogContentsView;
        QTest::newRow("critical") << QStyle::SP_MessageBoxCritical;
    }
    void drawsWhatTheStylesIconDraws()
    {
        QFETCH(QStyle::StandardPixmap, which);
        const QStyle *style = QApplication::style();
        const QIcon full = style->standardIcon(which);
        const QIcon lazy = StandardIcon::make(style, which);

        QCOMPARE(lazy.isNull(), full.isNull());
        // 64x48 is not square, so the icon must be centred in a rect of another shape.
        const QList<QSize> sizes = {QSize(16, 16), QSize(20, 20), QSize(32, 32), QSize(64, 48)};
        for (const QSize &size : sizes) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                    const QByteArray where = QStringLiteral("%1x%2 mode %3 state %4")
                                                 .arg(size.width()).arg(size.height()).arg(int(mode)).arg(int(state))
                                                 .toLatin1();
                    QVERIFY2(asImage(lazy.pixmap(size, mode, state)) == asImage(full.pixmap(size, mode, state)), where);
                    QVERIFY2(painted(lazy, size, mode, state) == painted(full, size, mode, state), where);
                    QCOMPARE(lazy.actualSize(size, mode, state), full.actualSize(size, mode, state));
                }
            }
        }
        // A screen of two device pixels per pixel gets the full icon's larger image.
        QCOMPARE(asImage(lazy.pixmap(QSize(16, 16), 2.0)), asImage(full.pixmap(QSize(16, 16), 2.0)));
        // The ratio is compared besides the pixels, so the larger image is also marked for two
        // device pixels per pixel.
        QCOMPARE(lazy.pixmap(QSize(16, 16), 2.0).devicePixelRatio(), full.pixmap(QSize(16, 16), 2.0).devicePixelRatio());
        QCOMPARE(lazy.availableSizes(), full.availableSizes());
        // A copy is an icon of its own that draws the same.
        QIcon copy = lazy;
        // detach gives the copy its own data, so it must still draw without sharing the lazy
        // icon's.
        copy.detach();
        QCOMPARE(asImage(copy.pixmap(QSize(16, 16))), asImage(full.pixmap(QSize(16, 16))));
    }
};

QTEST_MAIN(TestStandardIcon)
#include "TestStandardIcon.moc"

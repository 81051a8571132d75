/*
 * Checks that TEditorPanelStyle, which keeps drawn line-edit panels as pictures, draws the same
 * pixels as a Fusion style created directly. Both styles draw PE_PanelLineEdit onto an image
 * filled with the window colour. For panels it keeps, no colour channel may differ by more than 1.
 * Cases it should draw through the style must match exactly. init empties QPixmapCache before each
 * test function, so a picture kept by an earlier case is never reused.
 */
#include "ui/window/EditorPanelStyle.h"

#include "ui/editors/PromptEdit.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

namespace {

// A panel drawn by `style` onto an image of the window's colour, at (3, 2).
QImage panelDrawnBy(const QStyle &style, const QStyleOptionFrame &option, const QWidget &widget,
                    const QTransform &transform = QTransform())
{
    // The margins of 3 and 2 pixels around the placed panel catch anything drawn outside its rect.
    QImage image(option.rect.width() + 6, option.rect.height() + 4, QImage::Format_ARGB32_Premultiplied);
    // Filling with the window colour makes any blending of the panel's edges with the background
    // part of the comparison.
    image.fill(option.palette.color(QPalette::Window));
    QPainter painter(&image);
    painter.setTransform(transform);
    QStyleOptionFrame placed = option;
    placed.rect.moveTopLeft(QPoint(3, 2));
    // The widget is passed because TEditorPanelStyle decides by the editor's type whether to keep
    // a picture.
    style.drawPrimitive(QStyle::PE_PanelLineEdit, &placed, &painter, &widget);
    return image;
}

// The largest difference of any colour channel of any pixel.
int largestDifference(const QImage &a, const QImage &b)
{
    // 256 is above any channel difference, so images of different sizes always fail the "<= 1"
    // checks.
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading scan lines as QRgb relies on 32-bit pixels, which every image from panelDrawnBy
        // has.
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(lineA[x]) - qRed(lineB[x])),
                                std::abs(qGreen(lineA[x]) - qGreen(lineB[x])), std::abs(qBlue(lineA[x]) - qBlue(lineB[x])),
                                std::abs(qAlpha(lineA[x]) - qAlpha(lineB[x]))});
        }
    }
    return largest;
}

QStyleOptionFrame panelOption(const QLineEdit &editor, QSize size)
{
    QStyleOptionFrame option;
    option.initFrom(&editor);
    option.rect = QRect(QPoint(0, 0), size);
    // The frame width is taken from the editor's own style for this option.
    option.lineWidth = editor.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &editor);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return option;
}

} // namespace

// The editors' panels come from kept pictures only as a quicker way to what the style
// draws: a kept panel must look as the style's own, whatever its size, state and colours.
class TestEditorPanelStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QPixmapCache::clear(); }

    void keptPanelsLookAsTheStylesOwn_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("state");
        QTest::newRow("name editor") << QSize(314, 21) << "enabled";
        QTest::newRow("newspaper code") << QSize(32, 21) << "enabled";
        QTest::newRow("focused") << QSize(119, 21) << "focused";
        QTest::newRow("disabled") << QSize(187, 21) << "disabled";
        QTest::newRow("read-only") << QSize(187, 21) << "readonly";
        QTest::newRow("coloured base") << QSize(119, 21) << "coloured";
        // A 3 by 2 panel is smaller than the frame on both sides.
        QTest::newRow("tiny") << QSize(3, 2) << "enabled";
    }
    void keptPanelsLookAsTheStylesOwn()
    {
        QFETCH(QSize, size);
        QFETCH(QString, state);
        const std::unique_ptr<QStyle> own(QStyleFactory::create(QStringLiteral("Fusion")));
        const TEditorPanelStyle kept(QStringLiteral("Fusion"));
        TPromptEdit editor;
        QStyleOptionFrame option = panelOption(editor, size);
        if (state == "focused")
            option.state |= QStyle::State_HasFocus | QStyle::State_Active;
        if (state == "disabled") {
            option.state &= ~QStyle::State_Enabled;
            // The disabled colour group makes the style draw with the palette's disabled colours.
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        if (state == "readonly")
            option.state |= QStyle::State_ReadOnly;
        if (state == "coloured")
            option.palette.setColor(QPalette::Base, QColor(255, 240, 200));

        const QImage expected = panelDrawnBy(*own, option, editor);
        // Once to keep the picture, once from the picture kept.
        QVERIFY(largestDifference(panelDrawnBy(kept, option, editor), expected) <= 1);
        QVERIFY(largestDifference(panelDrawnBy(kept, option, editor), expected) <= 1);
    }

    // A kept picture never stands in for a panel of other colours or another state.
    void aPictureServesItsOwnPanelOnly()
    {
        const std::unique_ptr<QStyle> own(QStyleFactory::create(QStringLiteral("Fusion")));
        const TEditorPanelStyle kept(QStringLiteral("Fusion"));
        TPromptEdit editor;
        QStyleOptionFrame plain = panelOption(editor, QSize(120, 21));
        QStyleOptionFrame focused = plain;
        focused.state |= QStyle::State_HasFocus | QStyle::State_Active;
        QStyleOptionFrame coloured = plain;
        coloured.palette.setColor(QPalette::Base, Qt::yellow);
        coloured.palette.setColor(QPalette::Window, QColor(200, 220, 255));

        // The plain panel is drawn first so that a picture of it is kept before the other states
        // are drawn at the same size.
        panelDrawnBy(kept, plain, editor);
        for (const QStyleOptionFrame &other : {focused, coloured})
            QVERIFY(largestDifference(panelDrawnBy(kept, other, editor), panelDrawnBy(*own, other, editor)) <= 1);
    }

    // Other editors, and panels that a picture could not be copied for pixel for pixel,
    // are drawn by the style itself.
    void otherPanelsAreTheStylesOwn_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("a plain line editor") << "plain";
        QTest::newRow("scaled") << "scaled";
        QTest::newRow("half a pixel along") << "shifted";
        QTest::newRow("patterned base") << "pattern";
    }
    void otherPanelsAreTheStylesOwn()
    {
        QFETCH(QString, situation);
        const std::unique_ptr<QStyle> own(QStyleFactory::create(QStringLiteral("Fusion")));
        const TEditorPanelStyle kept(QStringLiteral("Fusion"));
        TPromptEdit promptEdit;
        QLineEdit plainEdit;
        // A plain QLineEdit is the editor whose panels are never kept; the other situations use a
        // TPromptEdit.
        const QLineEdit &editor = situation == "plain" ? plainEdit : promptEdit;
        QStyleOptionFrame option = panelOption(editor, QSize(100, 21));
        QTransform transform;
        if (situation == "scaled")
            transform.scale(1.5, 1.5);
        if (situation == "shifted")
            transform.translate(0.5, 0);
        if (situation == "pattern")
            option.palette.setBrush(QPalette::Base, QBrush(Qt::white, Qt::Dense4Pattern));

        // Here exact equality is required, since these panels must come from the style's own
        // drawing.
        QCOMPARE(panelDrawnBy(kept, option, editor, transform), panelDrawnBy(*own, option, editor, transform));
        // isCachedEditor depends only on the editor type. Scaling, shifting or a patterned base
        // still leave a TPromptEdit counted as cached.
        QCOMPARE(TEditorPanelStyle::isCachedEditor(&editor), situation != "plain");
    }
};

QTEST_MAIN(TestEditorPanelStyle)
#include "TestEditorPanelStyle.moc"

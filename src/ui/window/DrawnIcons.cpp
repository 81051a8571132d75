/*
 * Draws the window's icons as shapes rather than reading picture files. Each public function wraps
 * a shape tag in an icon engine. The engine paints that shape on a 16-unit square, scaled to
 * whatever size Qt asks for, and reads its colours from the application's palette at paint time,
 * so a palette change shows at the next repaint. Pixmaps are made by painting into a transparent
 * square through the same paint method.
 */
#include "ui/window/DrawnIcons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {

// The shapes the engine can draw; each public function below picks exactly one.
enum class TShape { Diskette, Question, List, LetterA, CardAndPen };

// Each shape is drawn on a square of 16 by 16 units, scaled to the size asked for.
void drawShape(QPainter &painter, TShape shape, const QPalette &palette)
{
    // Read on every paint rather than kept, so the icons follow the palette as it stands when
    // drawn.
    const QColor accent = palette.color(QPalette::Highlight);
    const QColor onAccent = palette.color(QPalette::HighlightedText);
    const QColor ink = palette.color(QPalette::WindowText);
    const QColor paper = palette.color(QPalette::Base);

    switch (shape) {
    case TShape::Diskette:
        painter.setPen(QPen(accent.darker(150), 1));
        painter.setBrush(accent);
        painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
        painter.setBrush(paper.darker(115));
        painter.drawRect(QRectF(4.5, 1.5, 7, 5));
        painter.fillRect(QRectF(9, 2.5, 1.5, 3), accent.darker(150));
        painter.setBrush(paper);
        painter.drawRect(QRectF(3.5, 8.5, 9, 6));
        break;
    case TShape::Question: {
        painter.setPen(QPen(accent.darker(150), 1));
        painter.setBrush(accent);
        painter.drawEllipse(QPointF(8, 8), 6.75, 6.75);
        QPainterPath hook;
        hook.moveTo(5.75, 6.0);
        hook.cubicTo(5.75, 3.9, 10.25, 3.9, 10.25, 6.0);
        hook.cubicTo(10.25, 7.4, 8.0, 7.6, 8.0, 9.4);
        painter.setPen(QPen(onAccent, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(hook);
        painter.setPen(Qt::NoPen);
        painter.setBrush(onAccent);
        painter.drawEllipse(QPointF(8, 12), 1.1, 1.1);
        break;
    }
    case TShape::List:
        // Three rows 4.5 units apart, centred at y = 3.5, 8 and 12.5. Each row has a 2.5-unit
        // bullet centred on its line and a 1.5-unit bar running from x = 5.5 to 14.5.
        for (int row = 0; row < 3; ++row) {
            const qreal y = 3.5 + row * 4.5;
            painter.fillRect(QRectF(1.5, y - 1.25, 2.5, 2.5), accent);
            painter.fillRect(QRectF(5.5, y - 0.75, 9, 1.5), ink);
        }
        break;
    case TShape::CardAndPen: {
        // The program's own picture, in the colours of its installed icon
        // (data/icons/org.brenlow.Indexer.svg): an index card and a pen keying a line.
        painter.save();
        // Translating before rotating turns the card about its own centre at (7.5, 8.5). The
        // save/restore pair keeps the tilt from reaching the pen drawn next.
        painter.translate(7.5, 8.5);
        painter.rotate(-6);
        painter.setPen(QPen(QColor(0x6b, 0x5a, 0x2e), 0.8));
        painter.setBrush(QColor(0xfd, 0xf8, 0xe6));
        painter.drawRoundedRect(QRectF(-6.5, -5, 13, 10), 1, 1);
        painter.fillRect(QRectF(-5, -3.2, 7, 1.2), QColor(0x1e, 0x1e, 0x1e));
        painter.fillRect(QRectF(-5.5, -1.4, 11, 0.6), QColor(0xc8, 0x37, 0x2d));
        for (const qreal y : {0.4, 2.0, 3.6})
            painter.fillRect(QRectF(-5.5, y, 11, 0.5), QColor(0x30, 0x8c, 0xc6));
        painter.restore();
        painter.save();
        // The pen is rotated about its tip at (8, 9.5): its body spans -10 to -2.5 along the local
        // y axis, and the nib closes at the origin, so the tip lands on that point.
        painter.translate(8, 9.5);
        painter.rotate(40);
        painter.setPen(QPen(QColor(0x12, 0x3a, 0x54), 0.5));
        painter.setBrush(QColor(0x20, 0x5d, 0x84));
        painter.drawRect(QRectF(-1.1, -10, 2.2, 7.5));
        QPainterPath nib;
        nib.moveTo(-1.1, -2.5);
        nib.lineTo(1.1, -2.5);
        nib.lineTo(0, 0);
        nib.closeSubpath();
        painter.setBrush(QColor(0xe8, 0xd9, 0xa8));
        painter.drawPath(nib);
        painter.restore();
        break;
    }
    case TShape::LetterA: {
        QPainterPath letter;
        letter.moveTo(2.5, 14.5);
        letter.lineTo(8, 1.5);
        letter.lineTo(13.5, 14.5);
        // A second moveTo starts the crossbar as its own subpath, so one stroke draws both legs
        // and the bar. Flat caps end the legs exactly at y = 14.5.
        letter.moveTo(4.7, 10);
        letter.lineTo(11.3, 10);
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(letter);
        break;
    }
    }
}

class TDrawnIconEngine final : public QIconEngine
{
public:
    explicit TDrawnIconEngine(TShape shape) : FShape(shape) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The largest square that fits, centred.
        const int side = qMin(rect.width(), rect.height());
        // A zero or negative width or height draws nothing.
        if (side <= 0)
            return;
        // For example, a 40 by 24 rect gives side 24, placed 8 pixels in from the left.
        const QRectF square(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0, side, side);
        if (mode == QIcon::Disabled) {
            // Faint as a whole, as the style greys a picture (shapes made faint one by
            // one would darken where they overlap).
            const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
            // Rendered in device pixels: side 16 at ratio 2 gives a 32 by 32 pixmap, marked ratio
            // 2 so it covers 16 logical pixels. It is painted in Normal mode, so this branch is
            // not entered again.
            QPixmap whole = scaledPixmap(QSize(side, side) * ratio, QIcon::Normal, state, ratio);
            whole.setDevicePixelRatio(ratio);
            painter->save();
            painter->setOpacity(painter->opacity() * 0.4);
            painter->drawPixmap(square.topLeft(), whole);
            painter->restore();
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(square.topLeft());
        // Maps the 16 design units onto the side; at side 32 each unit is 2 pixels.
        painter->scale(side / 16.0, side / 16.0);
        drawShape(*painter, FShape, QGuiApplication::palette());
        painter->restore();
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // A non-square request is cut to its smaller side, so 48 by 32 answers 32 by 32.
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // Always at scale 1; scaledPixmap ignores its scale argument anyway.
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` is in device pixels; the icon sets the pixmap's scale.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        const QSize square = actualSize(size, mode, state);
        // An empty size gives a null pixmap instead of an empty painted one.
        if (square.isEmpty())
            return QPixmap();
        QPixmap pixmap(square);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // This painter's device has ratio 1, so a disabled icon made here renders its inner pixmap
        // at 1:1.
        paint(&painter, QRect(QPoint(0, 0), square), mode, state);
        return pixmap;
    }

    // Only advertised sizes; paint draws at any size.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(16, 16), QSize(32, 32)}; }

    // Never null, so Qt always asks this engine to draw.
    bool isNull() override { return false; }

    QString key() const override { return QStringLiteral("TDrawnIconEngine"); }

    // The shape is the engine's only state, so a copy needs nothing else.
    QIconEngine *clone() const override { return new TDrawnIconEngine(FShape); }

private:
    TShape FShape;
};

QIcon drawn(TShape shape)
{
    // The icon owns the engine from here on.
    return QIcon(new TDrawnIconEngine(shape));
}

} // namespace

QIcon DrawnIcons::save()
{
    return drawn(TShape::Diskette);
}

QIcon DrawnIcons::help()
{
    return drawn(TShape::Question);
}

QIcon DrawnIcons::index()
{
    return drawn(TShape::List);
}

QIcon DrawnIcons::program()
{
    return drawn(TShape::CardAndPen);
}

QIcon DrawnIcons::font()
{
    return drawn(TShape::LetterA);
}

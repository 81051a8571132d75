/*
 * Wraps a style's standard pixmap and icon in an icon engine that reads each only when first asked
 * for and then keeps it. Every request goes through isSmall first: when the request matches the
 * style's small pixmap in size, in normal mode and off state, at no more than one device pixel per
 * pixel, that pixmap answers. Any other request makes the style's full icon once and passes the
 * request on to it. The style is held by a guarded pointer, and the application's current style is
 * used when none was given or it has been destroyed.
 */
#include "ui/StandardIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

#include <optional>

namespace {

class TStandardIconEngine final : public QIconEngine
{
public:
    TStandardIconEngine(const QStyle *style, QStyle::StandardPixmap which)
        : FStyle(const_cast<QStyle *>(style)), FWhich(which)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Without a device the ratio is taken as 1, so the small pixmap can still answer.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        if (isSmall(rect.size(), mode, state, ratio))
            painter->drawPixmap(rect, smallPixmap());
        else
            full().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return isSmall(size, mode, state, 1.0) ? size : full().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return isSmall(size, mode, state, 1.0) ? smallPixmap() : full().pixmap(size, 1.0, mode, state);
    }

    // `size` is in device pixels.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (isSmall(size, mode, state, scale))
            return smallPixmap();
        // A scale of zero or less counts as 1; a 32x32 request at scale 2 asks the full icon for
        // 16x16 at ratio 2.
        const qreal ratio = scale > 0 ? scale : 1.0;
        return full().pixmap((QSizeF(size) / ratio).toSize(), ratio, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return full().availableSizes(mode, state);
    }

    QString iconName() override { return full().name(); }

    // When the small pixmap exists the full icon is never made here; it is made only when the
    // small one is null.
    bool isNull() override { return smallPixmap().isNull() && full().isNull(); }

    QString key() const override { return QStringLiteral("TStandardIconEngine"); }

    // The copy takes along whatever pixmap or icon has already been made, so a clone does not read
    // them again.
    QIconEngine *clone() const override { return new TStandardIconEngine(*this); }

private:
    TStandardIconEngine(const TStandardIconEngine &other) = default;

    const QStyle *style() const { return FStyle ? FStyle.data() : QApplication::style(); }

    bool isSmall(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal ratio)
    {
        // Other modes, states and higher densities always go to the full icon.
        if (mode != QIcon::Normal || state != QIcon::Off || ratio > 1.0)
            return false;
        const QPixmap &small = smallPixmap();
        // A 16x16 small pixmap answers a 16x16 request but not a 24x24 one.
        return !small.isNull() && small.devicePixelRatio() == 1.0 && small.size() == size;
    }

    const QPixmap &smallPixmap()
    {
        // Kept even when null, so a style without this pixmap is asked only once.
        if (!FSmall)
            FSmall = style() ? style()->standardPixmap(FWhich, nullptr, nullptr) : QPixmap();
        return *FSmall;
    }

    const QIcon &full()
    {
        if (!FFull)
            FFull = style() ? style()->standardIcon(FWhich) : QIcon();
        return *FFull;
    }

    QPointer<QStyle> FStyle;
    QStyle::StandardPixmap FWhich;
    std::optional<QPixmap> FSmall;
    std::optional<QIcon> FFull;
};

} // namespace

QIcon StandardIcon::make(const QStyle *style, QStyle::StandardPixmap which)
{
    return QIcon(new TStandardIconEngine(style, which));
}

#include "ui/window/EditorPanelStyle.h"

#include "ui/editors/PromptEdit.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The colours a panel may be drawn with. A style computes its outlines and shadows from
// these, so two panels that agree on them, their size and their state look the same.
constexpr QPalette::ColorRole PanelRoles[] = {
    QPalette::Base,  QPalette::Window, QPalette::Highlight, QPalette::Button, QPalette::Light, QPalette::Midlight,
    QPalette::Dark,  QPalette::Mid,    QPalette::Shadow,    QPalette::Text,   QPalette::WindowText,
};

// Whether a picture drawn at the painter's device's scale lands on the device pixel for
// pixel: no scaling, rotation or fractional offset, and nothing that would blend it
// differently from drawing the panel itself.
bool copiesPixelForPixel(const QPainter *painter)
{
    const QTransform transform = painter->deviceTransform();
    if (transform.type() > QTransform::TxTranslate)
        return false;
    if (transform.dx() != qRound(transform.dx()) || transform.dy() != qRound(transform.dy()))
        return false;
    return painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver
           && (!painter->device() || painter->device()->devicePixelRatio() == 1.0);
}

QString pictureKey(const QStyleOptionFrame &frame)
{
    QString key = QStringLiteral("brenlow-editor-panel:%1x%2:%3:%4:%5:%6:%7")
                      .arg(frame.rect.width())
                      .arg(frame.rect.height())
                      .arg(uint(frame.state))
                      .arg(frame.lineWidth)
                      .arg(frame.midLineWidth)
                      .arg(uint(frame.features))
                      .arg(int(frame.direction));
    for (QPalette::ColorRole role : PanelRoles) {
        key += QLatin1Char(':');
        key += QString::number(frame.palette.color(role).rgba64(), 16);
    }
    return key;
}

} // namespace

TEditorPanelStyle::TEditorPanelStyle(const QString &baseStyleName)
    : QProxyStyle(QStyleFactory::create(baseStyleName.isEmpty() ? QApplication::style()->name() : baseStyleName))
{
}

bool TEditorPanelStyle::isCachedEditor(const QWidget *widget)
{
    return qobject_cast<const TPromptEdit *>(widget) != nullptr;
}

void TEditorPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    // A panel whose background is a pattern or a picture is drawn as it is.
    if (element != PE_PanelLineEdit || !frame || !isCachedEditor(widget) || frame->rect.isEmpty()
        || frame->palette.base().style() != Qt::SolidPattern || !copiesPixelForPixel(painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }

    const QString key = pictureKey(*frame);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(frame->rect.size());
        picture.fill(Qt::transparent);
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        QPainter onPicture(&picture);
        QProxyStyle::drawPrimitive(element, &atOrigin, &onPicture, widget);
        onPicture.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(frame->rect.topLeft(), picture);
}

int TEditorPanelStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: {
        const QFontMetrics text = widget ? widget->fontMetrics()
                                         : option ? option->fontMetrics : QFontMetrics(QApplication::font());
        return qMax(base, text.height() - 7);
    }
    default:
        return base;
    }
}

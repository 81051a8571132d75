#pragma once

#include <QIcon>
#include <QStyle>

// A style's standard icon that reads its images only when one is asked for.
//
// The style's own icon decodes every size it holds (up to 128 pixels) the moment it is
// made, and the toolbar's handful of them cost the window's start a few milliseconds for
// images that are never drawn. This icon draws the style's small pixmap where that is the
// image the full icon would pick (its own size, normal and off, at one device pixel per
// pixel), and makes the style's full icon only for any other request.
namespace StandardIcon {

QIcon make(const QStyle *style, QStyle::StandardPixmap which);

} // namespace StandardIcon

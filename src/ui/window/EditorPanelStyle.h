#pragma once

#include <QProxyStyle>

// The application's style, with the panels of the window's text editors (their background
// and frame) drawn from pictures kept per size, state and colours.
//
// The style draws an editor's panel as antialiased rounded outlines, which costs as much as
// the rest of the editor together, and it draws it again at every repaint: on each key
// typed, each blink of the cursor, and for all thirteen editors each time the record
// shown changes. Most editors of the window share one of four sizes, so a handful of
// pictures serves them all.
//
// Only the program's own editors are drawn this way, and only where a picture can be
// copied to the screen as it is (no scaling, no rotation, full opacity); everything else
// goes to the style unchanged.
class TEditorPanelStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Wraps a new instance of the style named `baseStyleName` (the application's own style
    // when empty).
    explicit TEditorPanelStyle(const QString &baseStyleName = QString());

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    // The check boxes' and option buttons' indicators grow with their text: never
    // smaller than the style's own, and 7 pixels less than the text is high, so that they
    // stay as the style makes them at the designed font and grow with a larger one.
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // Whether `widget` is one whose panel is drawn from a kept picture.
    static bool isCachedEditor(const QWidget *widget);
};

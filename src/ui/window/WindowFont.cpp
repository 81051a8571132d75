/*
 * Builds the QFont the window draws with from its stored settings, and converts colours between
 * the settings' Windows encoding and QColor.
 */
#include "ui/window/WindowFont.h"

void TWindowFont::registerStandIns()
{
    // The static initialiser runs once per process, so the substitutions are inserted only on the
    // first call.
    static const bool registered = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                    QStringLiteral("Arimo"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                                    QStringLiteral("FreeSans"), QStringLiteral("DejaVu Sans Condensed")});
        return true;
    }();
    Q_UNUSED(registered);
}

QFont TWindowFont::toFont() const
{
    registerStandIns();
    QFont font(Name);
    // A size of zero or less falls back to 8 points.
    font.setPointSize(Size > 0 ? Size : 8);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(StrikeOut);
    return font;
}

QColor TWindowFont::decodeColour(int colour, const QPalette &palette)
{
    if (colour >= 0) {
        // The low byte is red: 0x000000FF gives red 255, green 0, blue 0.
        const auto bgr = static_cast<quint32>(colour);
        return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    }
    // The Windows system colour indices that a font colour can sensibly name.
    switch (static_cast<quint32>(colour) & 0xFF) {
    case 5:  return palette.color(QPalette::Base);            // window background
    case 9:  return palette.color(QPalette::WindowText);      // caption text
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);          // button face
    case 16: return palette.color(QPalette::Dark);            // button shadow
    case 17: return palette.color(QPalette::PlaceholderText); // grey text
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);           // button highlight
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::WindowText);      // 8, window text, and the rest
    }
}

int TWindowFont::encodeColour(const QColor &color)
{
    const QColor rgb = color.toRgb();
    // Alpha is dropped and the result never exceeds 0x00FFFFFF, so it always decodes as a plain
    // colour. For example, RGB 0x12, 0x34, 0x56 becomes 0x563412.
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

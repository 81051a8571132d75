#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

// The main window's font as the settings file keeps it: name, size in points, colour and
// the four style flags. The colour keeps the Windows encoding of the earlier program's
// settings files: a negative value 0xFF0000nn names the system colour nn (-16777208, that
// is 0xFF000008, is the window-text colour), any other value is a plain colour 0x00BBGGRR.
struct TWindowFont
{
    static constexpr int WindowTextColour = -16777208;

    QString Name = QStringLiteral("MS Sans Serif");
    int Size = 8;
    int Colour = WindowTextColour;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    // The font to draw with. The designed Windows font is drawn with its nearest
    // stand-in where it is not installed (registerStandIns).
    QFont toFont() const;

    // Names the fonts that stand in for the Windows fonts the settings may name, nearest
    // first: "MS Sans Serif" is drawn in a narrow sans-serif font of the same widths, so
    // that the designed captions fit the designed boxes. Registering more than once does
    // nothing more.
    static void registerStandIns();
    // The colour to paint with; system colours come from `palette`.
    QColor color(const QPalette &palette) const { return decodeColour(Colour, palette); }

    static QColor decodeColour(int colour, const QPalette &palette);
    static int encodeColour(const QColor &color);
    static bool isSystemColour(int colour) { return colour < 0; }

    bool operator==(const TWindowFont &) const = default;
};

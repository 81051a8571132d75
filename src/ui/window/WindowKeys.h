#pragma once

#include "ui/window/WindowFont.h"

#include <QString>

class TIniFile;

// The main window's keys in the settings file: where the window stands and how large it
// is, the record list's width, the window's font and whether the "new notice" box shows.
// Read when the window is created, written in a fixed order when it closes. The fields
// carry the keys' names.
struct TWindowKeys
{
    // The window's outer rectangle, frame included, when neither maximized nor minimized.
    int FormLeft = 339;
    int FormTop = 160;
    int FormWidth = 0;
    int FormHeight = 0;
    int SplitPos = 0; // the record list's width
    bool FormMaximized = false;
    QString FontName = TWindowFont().Name;
    int FontSize = TWindowFont().Size;
    int FontColour = TWindowFont().Colour;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikeOut = false;
    bool NewNotice = false;

    // Whether the file held the outer size (either key) when the keys were read.
    bool OuterSizeStored = false;

    // Every key as the file holds it; a key it lacks keeps its value in `defaults`.
    static TWindowKeys read(const TIniFile &ini, const TWindowKeys &defaults);
    // Every key, in the fixed order. The first key that cannot be written throws.
    void write(TIniFile &ini) const;

    TWindowFont font() const;
    void setFont(const TWindowFont &font);
};

/*
 * Loads and saves the main window's keys in the Options section of the settings file, using one
 * table that pairs each key's name with a pointer to its field. The variant's alternative picks
 * the integer, flag or text call, so reading and writing go over the same keys in the same order.
 * read starts from the caller's defaults, so a key the file lacks keeps its default, and it notes
 * whether either outer-size key was there. font and setFont copy the font fields to and from a
 * TWindowFont.
 */
#include "ui/window/WindowKeys.h"

#include "store/settings/IniFile.h"

#include <variant>

namespace {

const QString Options = QStringLiteral("Options");

// One key: its name in the settings file and the field that holds it, whose type says
// how it is read and written (a number, a flag of 0 or 1, a text).
struct TKey
{
    const char *Name;
    std::variant<int TWindowKeys::*, bool TWindowKeys::*, QString TWindowKeys::*> Field;
};

// In the order they are written.
const TKey Keys[] = {
    {"FormLeft", &TWindowKeys::FormLeft},
    {"FormTop", &TWindowKeys::FormTop},
    {"FormWidth", &TWindowKeys::FormWidth},
    {"FormHeight", &TWindowKeys::FormHeight},
    {"SplitPos", &TWindowKeys::SplitPos},
    {"FormMaximized", &TWindowKeys::FormMaximized},
    {"FontName", &TWindowKeys::FontName},
    {"FontSize", &TWindowKeys::FontSize},
    {"FontColour", &TWindowKeys::FontColour},
    {"FontBold", &TWindowKeys::FontBold},
    {"FontItalic", &TWindowKeys::FontItalic},
    {"FontUnderline", &TWindowKeys::FontUnderline},
    {"FontStrikeOut", &TWindowKeys::FontStrikeOut},
    {"NewNotice", &TWindowKeys::NewNotice},
};

} // namespace

TWindowKeys TWindowKeys::read(const TIniFile &ini, const TWindowKeys &defaults)
{
    TWindowKeys keys = defaults;
    // The copied defaults may carry true here, so the flag is cleared and only this file's keys
    // decide it.
    keys.OuterSizeStored = false;
    for (const TKey &key : Keys) {
        const QString name = QString::fromLatin1(key.Name);
        if (auto number = std::get_if<int TWindowKeys::*>(&key.Field)) {
            keys.*(*number) = ini.readInteger(Options, name, defaults.*(*number));
            // readInteger with a fallback cannot tell a stored value from an absent one, so
            // presence is asked separately. A file holding FormWidth=0 still sets the flag.
            if ((*number == &TWindowKeys::FormWidth || *number == &TWindowKeys::FormHeight)
                && ini.valueExists(Options, name))
                keys.OuterSizeStored = true;
        }
        else if (auto flag = std::get_if<bool TWindowKeys::*>(&key.Field))
            keys.*(*flag) = ini.readBool(Options, name, defaults.*(*flag));
        else if (auto text = std::get_if<QString TWindowKeys::*>(&key.Field))
            keys.*(*text) = ini.readString(Options, name, defaults.*(*text));
    }
    return keys;
}

void TWindowKeys::write(TIniFile &ini) const
{
    for (const TKey &key : Keys) {
        const QString name = QString::fromLatin1(key.Name);
        if (auto number = std::get_if<int TWindowKeys::*>(&key.Field))
            ini.writeInteger(Options, name, this->*(*number));
        else if (auto flag = std::get_if<bool TWindowKeys::*>(&key.Field))
            ini.writeBool(Options, name, this->*(*flag));
        else if (auto text = std::get_if<QString TWindowKeys::*>(&key.Field))
            ini.writeString(Options, name, this->*(*text));
    }
}

TWindowFont TWindowKeys::font() const
{
    // The same seven values, in the same order, that setFont takes back.
    return {FontName, FontSize, FontColour, FontBold, FontItalic, FontUnderline, FontStrikeOut};
}

void TWindowKeys::setFont(const TWindowFont &font)
{
    FontName = font.Name;
    FontSize = font.Size;
    FontColour = font.Colour;
    FontBold = font.Bold;
    FontItalic = font.Italic;
    FontUnderline = font.Underline;
    FontStrikeOut = font.StrikeOut;
}

#pragma once

#include <QIcon>

// The window's own icons, drawn as shapes at whatever size they are asked for.
//
// Decoding even one small picture file makes Qt load every image format it has plugins
// for (GIF, ICO, JPEG and its library), to ask each whether it reads the file: about a
// millisecond of the window's start, for four toolbar icons. Drawn icons need no file,
// stay sharp on a screen of any scale, and take their colours from the palette.
namespace DrawnIcons {

QIcon save();     // a diskette: "Create Text file"
QIcon help();     // a question mark in a disc
QIcon index();    // lines of a list: the program's settings (Options)
QIcon program();  // an index card and a pen: the window itself, as the installed icon
QIcon font();     // a capital A

} // namespace DrawnIcons

#pragma once
#include <QColor>

namespace platform {

// The classic 16-colour palette shared by screen and printer: 0 black, 1 blue, 2 green, 3 cyan,
// 4 red, 5 magenta, 6 brown, 7 light grey, 8 dark grey, 9 light blue, 10 light green,
// 11 light cyan, 12 light red, 13 light magenta, 14 yellow, 15 white.
// An index outside 0 to 15 gives an invalid colour, with which nothing is drawn.
QColor QBColor(int index);

// The palette index of a colour, or -1 when it is not one of the 16.
int PaletteIndex(const QColor& colour);

}  // namespace platform

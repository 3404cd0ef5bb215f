#pragma once
// The main menu's 30 x 30 icon set, as the questionnaires draw it beside
// their statements and itineraries. The pictures are drawn once, on first
// use, so no picture file can go missing.

#include <QPixmap>

namespace sendera {

constexpr int menuIconSize = 30;
constexpr int menuIconCount = 44;

// Icon `index` (0 .. menuIconCount - 1); a null pixmap outside the set.
QPixmap menuIcon(int index);

} // namespace sendera

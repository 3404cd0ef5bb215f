#pragma once
// The main menu's wall picture "parte" and the certificates sign, drawn by
// the data compiler: where their doors and the sign's light face are. The
// menu's door labels, its opening door and the sign's caption sit on them.

#include <QColor>
#include <QRect>

namespace sendera::menuWall {

// The wall covers the menu's client area once.
constexpr int width = 1024;
constexpr int height = 768;

// The zoom after a door opens grows from one door section: a column of the
// wall, one storey high.
constexpr int sectionWidth = 176;
constexpr int sectionHeight = 305;

// The opening door's frames are 56 x 168 at the label's left + 4; they rise
// 10 pixels a frame from the row base (170 upper, 510 lower) and come to rest
// 40 pixels higher, where the wall has its closed door.
constexpr int doorWidth = 56;
constexpr int doorHeight = 168;
struct Door {
    int left;
    int top;
};
// The casing of a door, on the wall and in the opening door's frames; the
// wall uses this colour for nothing else.
inline const QColor doorCasing(120, 78, 44);

// One door behind every door label of the wall (the configuration label
// included), none elsewhere.
inline constexpr Door doors[] = {
    {52, 130}, {228, 130}, {404, 130}, {572, 130}, {748, 130}, {924, 130}, // upper row
    {228, 470}, {404, 470}, {572, 470}, {748, 470}, {924, 470},            // lower row
};

// The sign "rotulon.bmp" (97 x 42) and the light face its caption is written on.
inline constexpr QRect signFace(4, 3, 89, 36);

} // namespace sendera::menuWall

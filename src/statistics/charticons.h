#pragma once
// The pictures the statistics charts draw beside their names: the 30 x 30
// icons of the main menu's icon set (one per family and group) and the
// 40 x 40 pictures of the branches of knowledge. They are drawn once, on
// first use, so no picture file can go missing.

#include <QPixmap>

namespace sendera {

constexpr int menuIconCount = 44;  // 0..43
constexpr int branchPictureCount = 6; // 0..5

// Icon i of the main menu's icon set; an empty pixmap outside the set.
const QPixmap &menuIcon(int index);
// Picture i of the branch picture list; an empty pixmap outside the list.
const QPixmap &branchPicture(int index);

} // namespace sendera

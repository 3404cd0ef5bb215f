#pragma once
// The icon sets lists draw beside their rows: the 16 x 16 set of the
// degrees screen and the vocational screens, and the 30 x 30 set of the
// main menu that the family lists borrow. Drawn, not read: they carry no
// data and every screen gets the same pixels.

#include <QPixmap>

namespace sendera {

// Icon i (0..5) of the small set: 3 marks titles, 5 universities.
QPixmap smallIcon(int index);

// The number of icons of the 30 x 30 set.
constexpr int menuIconCount = 44;
// Icon i (0..43) of the 30 x 30 set; an index outside the set draws icon 0.
QPixmap menuIcon(int index);

} // namespace sendera

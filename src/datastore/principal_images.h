#pragma once
// The pictures that belong to the main menu: the student who walks in and
// talks (eight frames), the door that opens (five frames) and the speech
// bubble. They are drawn once, on first use, so no picture file can go
// missing. Other screens borrow the student's frames for their help figure.

#include <QImage>
#include <QList>

namespace sendera {

constexpr int menuFrameWidth = 56;
constexpr int menuFrameHeight = 168;
constexpr int walkingFrameCount = 8; // 0-5 a walking cycle, 6 turning, 7 waving
constexpr int doorFrameCount = 5;    // 0 closed ... 4 wide open

// `ImageList1`: the walking and talking student; frame f (0 to 7).
const QImage &walkingFrame(int f);
const QList<QImage> &walkingFrames();
// `ImageListPuerta`: the door opening; frame f (0 to 4).
const QImage &doorFrame(int f);
const QList<QImage> &doorFrames();
// `Bocadillo1`: the speech bubble, 195 x 140, its tail pointing left.
const QImage &speechBubble();

} // namespace sendera

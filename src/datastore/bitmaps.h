#pragma once
// The shared bitmaps loaded at start-up, and the region position table.

#include <QImage>
#include <QPoint>
#include <array>

namespace sendera {

struct SharedBitmaps {
    QImage startPicture;   // "chica.bmp"
    QImage menuTile;       // "parte"
    QImage helicopter;     // "heli.bmp"
    QImage mapSpain;       // "mapa", 281 x 196
    QImage mapComarcas;    // "mapac", 281 x 220
    QImage mapMadrid;      // "mapam", 281 x 220
    QImage floorTile;      // "suelo"
    QImage frameRight;     // "marcod"
    QImage frameLeft;      // "marcoi"
    QImage frameTop;       // "marcoar"
    // Filled by the main menu ("imagen" and the walking figure's first
    // frame; the door's frames are drawn at the first door opened) and the
    // frame buffer of the help animations.
    QImage menuPicture;
    QImage menuFrameB;
    QImage helpFrame;
    // Marker centre of each community on the map of Spain, from 1.
    std::array<QPoint, 20> regionPosition{};
};

SharedBitmaps &sharedBitmaps();

// Start-up step 9: every bitmap is attempted even after an earlier one
// failed. A missing picture is reported and sets the start-up failure flag.
void loadSharedBitmaps();
// Start-up step 10: the marker centres into sharedBitmaps().regionPosition.
void fillRegionPositions();
// The marker centre of each community on the map of Spain, from 1; the
// data compiler's checks read it without touching the program's state.
const std::array<QPoint, 20> &regionPositions();

} // namespace sendera

#pragma once
// The components of the title catalogue, shared by the window and its tests.

#include "look.h"

#include <array>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace sendera {

class MenuButton;

struct CatalogueComponents {
    TiledImage *degradeMapa2 = nullptr; // the floor; a click closes the detail panel
    TiledImage *TilArr = nullptr, *TilIzq = nullptr, *TilDer = nullptr;
    QLabel *LabelFami = nullptr;
    QListWidget *ListFam = nullptr;
    QLabel *LabelAyu0 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QListWidget *ListCat1 = nullptr, *ListCat2 = nullptr, *ListCat3 = nullptr, *ListCat4 = nullptr,
                *ListCat5 = nullptr;
    QFrame *PanListSel = nullptr;
    QListWidget *ListSel = nullptr;
    QPushButton *botcerrar = nullptr;
    MenuButton *BotRetroceder = nullptr, *BotImprimir = nullptr;
    QTimer *TimerAyu = nullptr;
};

} // namespace sendera

#pragma once
// The components of the basic vocational training screen, by the names its
// layout gives them. TFIniPro derives from this struct; the centre listings
// take the parts they drive. Every pointer is null until the screen has
// built its components.

#include "look.h"

#include <array>

class QFrame;
class QLabel;
class QListWidget;
class QTimer;

namespace sendera {

class CentreGrid;
class CentreListings;
class MapImage;
class MenuButton;
class RegionMap;
class ShadowLabel;

struct BasicComponents {
    TiledImage *degradeMapa2 = nullptr;
    TiledImage *TilArr = nullptr, *TilIzq = nullptr, *TilDer = nullptr;
    ShadowLabel *LabelFPIp1 = nullptr;
    ShadowLabel *LabelAno = nullptr;

    // The groups and a group's titles with the hovered title's jobs.
    QLabel *PanelSelTit0 = nullptr;
    QListWidget *ListSelFp = nullptr;
    QLabel *Labeltitulo = nullptr;
    QListWidget *ListTitFP = nullptr;
    QListWidget *ListFPExpli = nullptr;
    MenuButton *BotLug = nullptr, *BotRetrocederFP = nullptr;

    // The chosen title or place.
    QLabel *PanelCarSel = nullptr;
    QLabel *PanelSelTit = nullptr;
    QListWidget *Listsel = nullptr;
    CentreGrid *reja = nullptr;
    RegionMap *PanelEstrellas = nullptr; // carries `mapa` and `PanelMapa`
    MapImage *mapa = nullptr;
    QListWidget *ListSelLugFP = nullptr;
    MenuButton *BotRequisitos = nullptr, *BotAsig = nullptr, *BotTra = nullptr, *BotImprimir = nullptr;

    // The help panel: the walking figure and seven lines.
    QFrame *PanelAyuda = nullptr;
    QLabel *chica = nullptr;
    std::array<QLabel *, 7> LabelAyu{};

    QTimer *TimerParpadeo = nullptr; // the chosen title's blink
    QTimer *TimerAyuda = nullptr;    // the help animation, once
    QTimer *TimerAyu = nullptr;      // the group heading's blink after it

    CentreListings *listings = nullptr;
};

} // namespace sendera

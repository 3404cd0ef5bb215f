#pragma once
// The components of the intermediate vocational training screen, by the
// names its layout gives them. TForm3 derives from this struct; the titles
// path and the centre listings take the parts they drive. Every pointer is
// null until the screen has built its components.

#include "look.h"

class QFrame;
class QLabel;
class QListWidget;
class QTimer;

namespace sendera {

class CentreGrid;
class CentreListings;
class DetailListDelegate;
class MapImage;
class MenuButton;
class RegionMap;
class ShadowLabel;
class TitlesPath;

struct IntermediateComponents {
    // Background, frame and captions.
    TiledImage *degradeMapa2 = nullptr;
    TiledImage *TilArr = nullptr, *TilIzq = nullptr, *TilDer = nullptr;
    ShadowLabel *LabelFP1 = nullptr;
    ShadowLabel *LabelFPGM = nullptr;
    ShadowLabel *LabelAno = nullptr;

    // The screen menu.
    MenuButton *botTit2 = nullptr, *botLug2 = nullptr, *botSalir = nullptr;

    // The right-hand column.
    QFrame *PanelSelec = nullptr;
    QLabel *PanelCarSel = nullptr;
    QLabel *PanelSelTit = nullptr;
    QListWidget *ListPreFam = nullptr;
    QLabel *Labeltitulo = nullptr;
    QListWidget *ListTit = nullptr;
    QListWidget *listSelFP = nullptr;
    DetailListDelegate *listSelFPDelegate = nullptr;
    CentreGrid *reja = nullptr;

    // The map and the place list.
    RegionMap *PanelEstrellas = nullptr;
    MapImage *mapa = nullptr, *mapac = nullptr, *mapam = nullptr;
    QListWidget *ListSelLugFP = nullptr;

    // The title's buttons, Back, the all-training toggle, Print.
    MenuButton *botRequisitos = nullptr, *BotPuesto = nullptr, *botAsig = nullptr, *BotRetrocederFP = nullptr;
    MenuButton *BotTelefono = nullptr, *BotImprimir = nullptr;

    // The choice of communities for a print that would be too long.
    QFrame *PanelImp = nullptr;
    QLabel *LabelSelCom1 = nullptr, *LabelSelCom2 = nullptr;
    QListWidget *ListImp = nullptr;
    MenuButton *BotAceptar = nullptr;

    QTimer *TimerEstrellas = nullptr; // the map's markers
    QTimer *TimerParpadeo = nullptr;  // the chosen title's blink
    QTimer *heli = nullptr;           // the menu's fly-in

    TitlesPath *titles = nullptr;
    CentreListings *listings = nullptr;
};

} // namespace sendera

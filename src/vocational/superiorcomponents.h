#pragma once
// The components of the higher vocational training screen, by the names its
// layout gives them. TForm8 derives from this struct; the titles path and
// the centre listings take the parts they drive. Every pointer is null until
// the screen has built its components.

#include "look.h"

#include <array>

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

struct HigherComponents {
    TiledImage *degradeini = nullptr;
    TiledImage *TilArr = nullptr, *TilIzq = nullptr, *TilDer = nullptr;
    ShadowLabel *LabelFP1 = nullptr;
    ShadowLabel *labelCentro = nullptr;

    // The screen menu.
    QFrame *PanelFP = nullptr;
    MenuButton *MenuFP1 = nullptr, *MenuFP2 = nullptr, *MenuFP3 = nullptr;

    // The right-hand column and its captions.
    QFrame *PanelSel = nullptr;
    QLabel *PanelCarSel = nullptr;
    QLabel *PanelSelTit = nullptr;
    QListWidget *ListPreFam = nullptr;
    QLabel *Labeltitulo = nullptr;
    QListWidget *ListTitFP = nullptr;
    QListWidget *listSelFP = nullptr;
    DetailListDelegate *listSelFPDelegate = nullptr;
    CentreGrid *reja = nullptr;
    MenuButton *BotRetrocederFP = nullptr, *BotImprimir = nullptr, *botTodaFP = nullptr;
    MenuButton *BotInternetC = nullptr;

    // The title's sub-menu: where to study, requirements, modules, further
    // studies, print, back, statistics.
    QFrame *PanelFpTit = nullptr;
    MenuButton *MenuFpTit1 = nullptr, *MenuFpTit2 = nullptr, *MenuFpTit3 = nullptr, *MenuFpTit4 = nullptr;
    MenuButton *MenuFpTit5 = nullptr, *MenuFpTit6 = nullptr, *MenuFPTitEst = nullptr;

    // The four statistics buttons.
    QFrame *PanelEstadistica = nullptr;
    MenuButton *ButtonEstad1 = nullptr, *ButtonEstad2 = nullptr, *ButtonEstadTrabajo = nullptr,
               *ButtonEstad3 = nullptr;

    // The map and the place list.
    RegionMap *PanelEstrellas = nullptr;
    MapImage *mapa = nullptr, *mapac = nullptr, *mapam = nullptr;
    QListWidget *ListSelLugFP = nullptr;

    // The choice of communities for a print that would be too long.
    QFrame *PanelImp = nullptr;
    QLabel *LabelSelCom1 = nullptr, *LabelSelCom2 = nullptr;
    QListWidget *ListImp = nullptr;
    MenuButton *BotAceptar = nullptr;

    QTimer *TimerEstrellas = nullptr; // the map's markers
    QTimer *TimerParpadeo = nullptr;  // the chosen title's blink

    TitlesPath *titles = nullptr;
    CentreListings *listings = nullptr;

    std::array<MenuButton *, 7> subMenu() const
    {
        return {MenuFpTit1, MenuFpTit2, MenuFpTit3, MenuFpTit4, MenuFpTit5, MenuFpTit6, MenuFPTitEst};
    }
};

} // namespace sendera

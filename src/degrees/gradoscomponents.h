#pragma once
// The components of the degrees screen, by the names its layout gives them.
// The screen owns one set (TForm1 derives from this struct, as a form
// derives from the struct its form compiler generates); its views take it
// by reference. Every pointer is null until the screen has built its
// components (ScreenWindow::ensureComponents).

#include "look.h"
#include "regionmap.h"

#include <QList>
#include <QTimer>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QTreeWidget;

namespace sendera {

class Arts;
class DoubleDegreesView;
class MenuButton;
class NewTitlesPresentation;
class OtherStudies;
class TitlesView;
class WhereToStudy;
class ShadowLabel;

struct DegreesComponents {
    // Background and frame.
    QWidget *Panelinicio = nullptr;
    TiledImage *degradeini = nullptr;
    TiledImage *TilArr = nullptr, *TilIzq = nullptr, *TilDer = nullptr;
    ShadowLabel *labelCentro = nullptr;

    // The screen menu and its two drop-downs.
    QFrame *PanelMenu = nullptr;
    MenuButton *menunuevo1 = nullptr, *menuCarUni3 = nullptr, *BotDobles = nullptr, *Botinfo = nullptr;
    MenuButton *Menui4 = nullptr, *menui6 = nullptr, *menui5 = nullptr;
    QFrame *PanelMenu2 = nullptr;
    QPushButton *BotMaster = nullptr, *botinfo1 = nullptr, *ButEstadisticas = nullptr;
    QPushButton *botinfo2 = nullptr, *botinfo3 = nullptr;
    QFrame *PanelMenu4 = nullptr;
    QPushButton *BotArtesPlas = nullptr, *BotMusica = nullptr, *BotDanza = nullptr, *BotDramatico = nullptr;

    // Left-hand side.
    RegionMap *PanelEstrellas = nullptr; // the shared region map
    MapImage *mapa = nullptr;
    QLabel *PanelMapa = nullptr;
    QListWidget *ListComunidad = nullptr;
    QFrame *PanelTree = nullptr;
    QPushButton *ButtonRetroN = nullptr;
    QComboBox *ComboAgru = nullptr;
    QLabel *Labelgrados = nullptr;
    QListWidget *Listramas = nullptr;
    QTableWidget *listgrados = nullptr;
    QTreeWidget *tree = nullptr;
    QPushButton *BotRetroceder = nullptr;
    QPushButton *BotImprimir = nullptr;

    // Right-hand column.
    QLabel *PanelCarSel = nullptr;
    QLabel *PanelSelTit = nullptr;
    QFrame *PanelSel = nullptr;
    QListWidget *ListSel = nullptr;
    QListWidget *listSel2 = nullptr;
    QTableWidget *GridNotas = nullptr;
    QTextEdit *RichSalidas = nullptr;
    QLabel *LabelMaster = nullptr;
    QLabel *LabelMaster2 = nullptr;
    QPushButton *BotUni = nullptr, *BotReq = nullptr, *BotSal = nullptr;
    QPushButton *BotArtesTit = nullptr, *BotArtesEsp = nullptr, *BotArtesLug = nullptr;
    QPushButton *BotIntUni = nullptr;
    QPushButton *BotDoblesCar = nullptr, *BotCorte = nullptr, *BotPonde = nullptr, *BotImprimirN = nullptr;

    // The new-titles presentation; its two timers are the screen's.
    NewTitlesPresentation *PanelGradosT = nullptr;
    QTimer *TimerEstrellas = nullptr;
    QTimer *Timergrado = nullptr;
    QTimer *Timerfrase = nullptr;

    // Where to study (the map, a community's universities, their titles).
    WhereToStudy *whereToStudy = nullptr;
    // Double degrees and masters, the artistic studies, the other studies.
    DoubleDegreesView *doubleDegrees = nullptr;
    Arts *arts = nullptr;
    OtherStudies *otherStudies = nullptr;
    // The title browser and the title's pages.
    TitlesView *titlesView = nullptr;

    // The title buttons of the right-hand column: BotUni, BotReq, BotSal,
    // BotDoblesCar, BotPonde, BotCorte, BotImprimirN (those that exist).
    QList<QWidget *> titleButtons() const;
};

} // namespace sendera

#pragma once
// The components of the itineraries screen, by the names its layout gives
// them. Null until the screen has built them.

#include "look.h"
#include "itinerarioslists.h"

#include <QTimer>
#include <array>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace sendera {

class MenuButton;
class MenuLabel;
class DiagramCanvas;

struct ItinerariesComponents {
    TiledImage *TilIzq = nullptr, *TilDer = nullptr, *TilArr = nullptr;
    // Where the diagram is drawn: the form's own surface.
    DiagramCanvas *canvas = nullptr;

    QFrame *PanelItiner = nullptr;
    TiledImage *degradeIti = nullptr;
    QLabel *LabelAno = nullptr, *LabelNom = nullptr, *LabelAviso = nullptr;
    QFrame *payuda = nullptr;
    std::array<QLabel *, 8> LabelAyu{};
    QLabel *chica = nullptr;
    QFrame *PanelMenu2 = nullptr; // the ESO questionnaire's

    QFrame *PanelMenu = nullptr;
    MenuButton *botCuestio = nullptr, *BotItinerarios = nullptr, *BotLOMCE = nullptr, *BitAcabarLogse = nullptr;

    // The diagram buttons by entry (2 to 51).
    std::array<QToolButton *, lastDiagramEntry + 1> diagramButton{};

    QListWidget *List_Sel = nullptr;
    QPushButton *BotCerrarV = nullptr;
    MenuLabel *botContextual = nullptr;
    QTimer *TimerParpadeo = nullptr;
    QTimer *TimerAyuda = nullptr;

    // The ESO questionnaire (cuestionario.cpp).
    MenuButton *BotCuestio1 = nullptr, *BotCuestio2 = nullptr, *BotCuestio3 = nullptr;
    QFrame *PanelCuestio = nullptr;
    QTableWidget *Gcuestio = nullptr;
    QPushButton *BotResCues = nullptr, *AcabarCues = nullptr, *ImpResul = nullptr, *grabar = nullptr,
                *BotContinuar = nullptr;
    QListWidget *ListresCues = nullptr;
    QFrame *PanelCar = nullptr;
    QListWidget *ListCar = nullptr;
    QPushButton *BotCerrar = nullptr, *BotImpTit = nullptr;
};

// The screen's process-wide state.
struct ItinerariesState {
    int currentStep = -1;      // last diagram step drawn
    bool stepping = false;
    bool awaitingStart = true;
    bool diagramActive = false;
    bool listClosed = true;
    int lastEntry = 0;
    bool informationList = false;
    bool questionnaireMode = false; // the ESO questionnaire's mode
    std::array<QString, 8> helpLines{};
    int helpTick = 0;
    int blinkTick = 0;
};
ItinerariesState &itinerariesState();

} // namespace sendera

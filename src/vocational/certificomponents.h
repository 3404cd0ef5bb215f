#pragma once
// The components of the certificates screen, shared by the window and its
// tests, and the state of its lists.

#include "look.h"

#include <QList>

class QFrame;
class QLabel;
class QListWidget;
class QTimer;

namespace sendera {

class MenuButton;

struct CertificatesComponents {
    TiledImage *floor = nullptr;
    TiledImage *TilArr = nullptr, *TilIzq = nullptr, *TilDer = nullptr;
    QFrame *PanelSelTit0 = nullptr, *PanelSelTit1 = nullptr, *PanelSelTit2 = nullptr;
    QLabel *LabelTit1 = nullptr, *LabelTit2 = nullptr, *LabelTit3 = nullptr;
    QListWidget *ListSelFp = nullptr;   // the nine areas
    QListWidget *ListTitFP = nullptr;   // the families of the area
    QListWidget *ListFPExpli = nullptr; // the certificates of a family
    QFrame *PanelResul = nullptr;
    QLabel *LabelTitulo = nullptr, *LabelReq = nullptr, *LabelRequisitos = nullptr, *LabelHor = nullptr,
           *LabelHoras = nullptr, *LabelDes = nullptr;
    QFrame *PanelAyuda = nullptr;
    QLabel *chica = nullptr;
    QLabel *LabelAyu[7] = {};
    MenuButton *BotRetrocederFP = nullptr, *BotImprimir = nullptr, *BotInternet = nullptr;
    QTimer *TimerAyu = nullptr, *TimerAyuda = nullptr;
};

// Where the student is in the lists. Rows count from 0; -1 is none.
struct CertificatesState {
    int area = 0;                  // 1 to 9, 0 before the first choice
    QList<int> familyLine;         // the "certifica" line of each family row
    QList<int> certificateLine;    // the line of each certificate row
    int shownFamily = -1;          // the family row whose certificates are listed
    int hoveredArea = -1;
    int chosenCertificate = 0;     // the line shown in the result panel
    int helpTicks = 0;
};

} // namespace sendera

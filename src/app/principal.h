#pragma once
// The main menu: the wall of doors that leads to every module, the walking
// student with her speech bubble, the configuration panel and the quit
// question. It is the program's main window.
//
// The folder, by component:
//   form0 (the main menu)    Tform0                 principal.h
//   Form4 (notice dialog)    TForm4                 aviso.h
//   the splash               TBienvenida            bienvenidaU.h
//   the creation table       runProgram             programstart.h
//   the door labels          MenuLabel              ../datastore/menulabel.h
//   ImageList1, the doors    walkingFrame, doorFrame ../datastore/principal_images.h

#include "look.h"
#include "menulabel.h"

#include <QLabel>
#include <QTimer>

class QRadioButton;

namespace sendera {

class MenuButton;
class ShadowLabel;

// Door codes of the menu; 10 is not used.
enum DoorCode {
    DoorDegrees = 1,
    DoorCatalogue = 2,
    DoorHigher = 3,
    DoorItineraries = 4,
    DoorIntermediate = 5,
    DoorBasic = 6,
    DoorQuestionnaire = 7,
    DoorAdvice = 8,
    DoorEsoQuestionnaire = 9,
    DoorAssistant = 11,
};

// What the menu remembers while it animates.
struct MenuState {
    int doorCode = 0;     // the chosen door, 1 to 11
    int doorRowBase = 0;  // 170 upper row, 510 lower row
    int doorX = 0;        // the clicked label's left + 4
    int step = 0;         // animation step
    int frame = 0;        // frame of the walking figure or of the door
    int lastDoorTop = 0;  // where the door frame was drawn last
    bool zooming = false; // the zoom is drawn over the menu
};

// Where the walking figure starts and how far the door rises per step.
constexpr int walkStartX = 50;
constexpr int walkStartY = 235;
constexpr int doorStepHeight = 10;

class ZoomLayer;

class Tform0 : public ScreenWindow {
    Q_OBJECT
public:
    explicit Tform0(QWidget *parent = nullptr);
    ~Tform0() override;

    // Components, named as the menu's layout names them.
    TiledImage *mosaico = nullptr;
    QLabel *Imagefaraon = nullptr;
    MenuLabel *LabelCarreras = nullptr;
    MenuLabel *LabelCat = nullptr;
    MenuLabel *LabelFpS = nullptr;
    MenuLabel *LabelIti = nullptr;
    MenuLabel *LabelFPM = nullptr;
    MenuLabel *LabelFPip = nullptr;
    MenuLabel *LabelProfe = nullptr;
    MenuLabel *LabelCuesB = nullptr;
    MenuLabel *LabelCuesE = nullptr;
    MenuLabel *LabelConfig = nullptr;
    MenuLabel *LabelAsistente = nullptr;
    MenuLabel *ImageDejar = nullptr;
    MenuLabel *LabelDejar = nullptr;
    MenuButton *BotRetroce = nullptr;
    ShadowLabel *LabelCentro = nullptr;
    ShadowLabel *LabelAno = nullptr;
    QLabel *anda = nullptr;
    QLabel *Bocadillo1 = nullptr;
    QLabel *LabelBocadillo1 = nullptr;
    QLabel *labelBocadillo2 = nullptr;

    QWidget *PanelConfig = nullptr;
    QWidget *PanelCofiIdioma = nullptr;
    QLabel *Label11 = nullptr;
    QRadioButton *cas = nullptr;
    QRadioButton *cat = nullptr;
    QRadioButton *gal = nullptr;
    QRadioButton *eus = nullptr;
    MenuButton *ButtonRetroConf = nullptr;
    MenuButton *ButtonGrabar = nullptr;
    QLabel *Label12 = nullptr;

    QTimer *piloto = nullptr;
    QTimer *TimerTexto = nullptr;
    QTimer *TimerPuerta = nullptr;
    QTimer *TimerZoom = nullptr;

    const MenuState &state() const { return state_; }
    // The door code of a door label (0 for any other widget).
    int doorCodeOf(const QWidget *label) const;
    // The door's column on the wall: the code itself in the upper row, code - 5 below.
    static int doorColumn(int code) { return code <= 6 ? code : code - 5; }
    // The rectangle the zoom covers at the current step (empty when not zooming).
    QRect zoomRect() const;
    // The part of the wall picture the zoom stretches over that rectangle.
    QRect zoomSource() const;

public slots:
    void FormShow();
    void LabelCarrerasClick();
    void LabelCatClick();
    void LabelFpSClick();
    void LabelItiClick();
    void LabelFPMClick();
    void LabelFPipClick();
    void LabelProfeClick();
    void LabelCuesBClick();
    void LabelCuesEClick();
    void LabelAsistenteClick();
    void LabelCarrerasMouseMove();
    void LabelCatMouseMove();
    void LabelFpSMouseMove();
    void LabelItiMouseMove();
    void LabelFPMMouseMove();
    void LabelFPipMouseMove();
    void LabelProfeMouseMove();
    void LabelCuesBMouseMove();
    void LabelCuesEMouseMove();
    void LabelAsistenteMouseMove();
    void LabelConfigMouseMove();
    void LabelDejarMouseMove();
    void mosaicoMouseMove();
    void LabelDejarClick();
    void ImageDejarMouseUp();
    void BotRetroceClick();
    void LabelConfigClick();
    void ButtonRetroConfClick();
    void ButtonGrabarClick();
    void pilotoTimer();
    void TimerTextoTimer();
    void TimerPuertaTimer();
    void TimerZoomTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormKeyDown(QKeyEvent *event);
    void pauseForQuitQuestion() override;
    void quitDeclined() override;
    void closedWithoutQuestion() override;
    void openDoor(MenuLabel *label);
    void switchToModule(int code);
    void finishWalk();
    void showBubble(bool secondText);
    static int nextWalkFrame(int frame, int x);
    void stopTimers() override;
    void offerCompleteLanguages();
    void resetDoorLabels();
    void makeKeyboardReachable();
    QList<MenuLabel *> doorLabels() const;

    MenuState state_;
    ZoomLayer *zoomLayer_ = nullptr;
    QList<QTimer *> runningAtQuestion_; // restarted when the quit is declined
};

} // namespace sendera

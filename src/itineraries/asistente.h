#pragma once
// The assistant: the student says whether he or she is in ESO or in
// Bachillerato, reads three short texts beside blinking arrows, and a click
// on an arrow flies the helicopter to a column of buttons, each opening the
// module of the program that answers the question. The screens opened here
// return to the assistant while navigation().fromAssistant is set.

#include "look.h"

#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace sendera {

class MenuLabel;

class TForm5 : public ScreenWindow {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

    // Start panel
    QWidget *PInicio = nullptr;
    MenuLabel *Panel2 = nullptr, *Panel3 = nullptr;
    QWidget *Panel9 = nullptr;
    QLabel *Textoinicio = nullptr;
    QPushButton *BotRetroAsis = nullptr, *BotEso = nullptr, *BotBachi = nullptr;

    // ESO panel
    QWidget *PanelEso = nullptr;
    MenuLabel *L41 = nullptr;
    QWidget *p4 = nullptr;
    QLabel *LabelT1 = nullptr, *LabelT2 = nullptr, *LabelT3 = nullptr, *LabelCentro = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *texto4 = nullptr;
    MenuLabel *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr;
    QLabel *he = nullptr;
    QPushButton *BDejar = nullptr, *BGarantia = nullptr, *BotDiversi = nullptr;
    QPushButton *Biti = nullptr, *BtGM = nullptr, *CatTit = nullptr;
    QPushButton *BcBachi = nullptr, *BotProfe = nullptr;
    QWidget *PanelDiversifi = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *BotCerrar = nullptr;

    // Bachillerato panel
    QWidget *PanelBachi = nullptr;
    MenuLabel *Lb1 = nullptr;
    QWidget *Pb = nullptr;
    QLabel *LabelT5 = nullptr, *LabelT6 = nullptr, *LabelT7 = nullptr, *LabelCentroB = nullptr;
    QWidget *Panel5 = nullptr;
    QLabel *TextoBa = nullptr;
    MenuLabel *Image6 = nullptr, *Image7 = nullptr, *Image8 = nullptr;
    QLabel *HeB = nullptr;
    QPushButton *BotFP = nullptr, *BotFP2 = nullptr;
    QPushButton *BiCar = nullptr, *BFpTitGsAsis = nullptr, *BitiB = nullptr, *CatTitB = nullptr;
    QPushButton *BConsejoAsis = nullptr, *BotProfeB = nullptr;
    QWidget *PanelFP2 = nullptr;
    QListWidget *ListFP2 = nullptr;
    QPushButton *BotCerrar2 = nullptr;

    QTimer *TimerComienzo = nullptr, *TimerMueTexFleESO = nullptr, *TimerMueTexFleBACHI = nullptr;
    QTimer *TimerMueTexBotBACHI = nullptr, *TimerVuela = nullptr, *TimerVuela2 = nullptr;

    // The buttons an arrow's flight shows (2, 3, 4, 6, 7, 8), in order.
    QList<QPushButton *> buttonsOfChoice(int choice) const;
    // Every timer of the screen that runs now.
    QList<QTimer *> runningTimers() const;

    bool introPending() const { return intro_; }
    int arrowChoice() const { return choice_; }
    int textStage() const { return stage_; }

    static constexpr int flightTicks = 26;

public slots:
    // Entry operation of the main menu's door: the components exist and the
    // texts are those of the current language.
    void entryClick();

    void L41Click();
    void Lb1Click();
    void arrowClick(int choice);
    void BotDiversiClick();
    void BotFPClick();
    void BotFP2Click();
    void BotRetroAsisClick();

protected:
    void buildComponents() override;
    void stopTimers() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormActivate();
    void introTick();
    void startMoveTick();
    void textTick(bool eso);
    void scrollStep(QLabel *label, QWidget *arrow, const QStringList &sequence);
    void flightTick(bool eso);
    void choosePanel(bool eso);
    void openDoor(QPushButton *button);

    QString t1_, t2_, t3_, t7_, intro_text_;
    bool intro_ = true;
    int choice_ = 0;
    int stage_ = 1;
    bool esoStart_ = false, bachiStart_ = false;
    int ticks_ = 0;
    int scrollStep_ = 2;
    int restartTop_ = 57;
    int startThreshold_ = 358;
    int flight_ = 0, dx_ = 0, dy_ = 0;
};

} // namespace sendera

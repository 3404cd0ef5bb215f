#pragma once
// The itineraries screen: the paths after ESO drawn as a diagram one part at
// a time while the help panel explains each part, then 50 buttons on the
// diagram that open a stage's list beside them, lead to the stage's screen
// or print a whole itinerary.
//
// The folder, by component:
//   Form2 (the screen)        TForm2                 itinerarios.h
//   its components, state     ItinerariesComponents  itinerarioscomponents.h
//   buttons, lists, prints    diagramEntry ...       itinerarioslists.h
//   the ESO questionnaire     fullResult ...         cuestionario.h
//                             its handlers           cuestionarioscreen.cpp
// Its load list is loadItinerariesScreen (src/datastore/screenloads.h),
// which other screens' tests load too.

#include "itinerarioscomponents.h"

#include <QImage>

namespace sendera {

// The form's surface behind the diagram: what the steps draw stays on it.
class DiagramCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DiagramCanvas(QWidget *parent = nullptr);
    QImage &image() { return image_; }
    void clear();
signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage image_;
};

class TForm2 : public ScreenWindow, public ItinerariesComponents {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    // Entry operation of the main menu's itineraries door.
    void openItineraryMode();
    // Shows `lines` at entry e's button, 300 wide and 225 high when tall
    // (else 150), moved left or grown upwards where it would pass the form's
    // edge, with its close button and, for the stages that have one, the
    // blinking more-information bar.
    void showList(int entry, const QStringList &lines, bool tall);
    // The diagram step drawn last (-1 before the first).
    int currentStep() const { return itinerariesState().currentStep; }

public slots:
    void BotItinerariosClick();
    void BotLOMCEClick();
    void BitAcabarLogseClick();
    void b48Click();
    void entryClick(int entry);
    void botContextualMouseUp();
    void BotCerrarVMouseUp();
    void TimerAyudaTimer();
    void TimerParpadeoTimer();
    void FormClick();
    void showHelpTopic(int topic);
    void placeDiagramButtons(bool visible);
    void reset();

    // The ESO questionnaire mode (cuestionario.cpp).
    void openQuestionnaireMode();
    void botCuestioClick();
    void BotCuestio1Click();
    void BotCuestio2Click();
    void BotCuestio3Click();
    void GcuestioClick(int row);
    void BotResCuesClick();
    void BotContinuarClick();
    void acabarCuesClick();
    void ListresCuesClick(int row);
    void BotCerrarMouseUp();
    void BotImpTitMouseUp();
    void ImpResulClick();
    void grabarClick();

protected:
    void buildComponents() override;
    void stopTimers() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void createComponents();
    void setTexts();
    void stepAdvance();
    void drawStep(int step);
    void closeList();
    void printItinerary(int k);
    void createQuestionnaireComponents();
    void setUpGrid();
    void startQuestionnaire(bool quick);
    QStringList resultsDocument() const;

    int helpPanelLeft_ = 0, helpPanelTop_ = 0;
};

} // namespace sendera

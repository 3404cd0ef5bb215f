#pragma once
// The intermediate vocational training screen: a menu of three buttons, the
// titles path (group of families, family, title, its requirements, jobs and
// modules, where it is taught) and the places path, Back, exit and the print
// of a title with the centres of its communities.
//
// The folder, by component:
//   Form3 (the screen)       TForm3                  medio.h
//   its components           IntermediateComponents  mediocomponents.h
//   its load list            loadIntermediate...     medioload.h
//   its state                IntermediateState       mediostate.h
//   the titles path          TitlesPath              titlespath.h
//   reja, ListSelLugFP ...   CentreListings          centrelistings.h
//   PanelEstrellas           RegionMap               regionmap.h

#include "cuestgm.h"
#include "mediocomponents.h"

#include <QList>

namespace sendera {

class TForm3 : public ScreenWindow, public IntermediateComponents {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    // The intermediate-level questionnaire's pages (built with the screen).
    GmQuestionnaire *questionnaire = nullptr;

public slots:
    // Entry operation of the main menu's door: the menu shows at once.
    void entryClick();
    void FormActivate();

    void botTit2Click();
    void botLug2Click();
    void botSalirClick();
    void BotRetrocederFPClick();
    void BotImprimirClick();
    // Opens title t of "fp2" as a preselected title (a centre list's double
    // click; the questionnaire's results).
    void openTitle(int t);

    // Leaves the questionnaire: to the places path or back to the caller.
    void leaveQuestionnaire(bool placesPath);

    void heliTimer();
    void TimerParpadeoTimer();

protected:
    void buildComponents() override;
    void stopTimers() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormCreate();
    void createComponents();
    void setTextsAndStyles();
    void titleChosen(int title);
    // The print of the chosen title; `chosen` empty for every community.
    void printTitle(const QList<int> &chosen);
    void showMenu();
    void hideMenu();
    bool titleMapShown() const;
};

} // namespace sendera

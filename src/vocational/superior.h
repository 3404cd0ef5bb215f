#pragma once
// The higher vocational training screen: the intermediate screen's menu,
// titles path and places path with the higher-level tables, plus the
// seven-action sub-menu of a chosen title (where to study, requirements,
// modules, further studies, print, back, statistics), the communities'
// education web pages, and its own Back.
//
// The folder, by component:
//   Form8 (the screen)       TForm8                  superior.h
//   its components           HigherComponents        superiorcomponents.h
//   its state                HigherState             superiorstate.h
//   the titles path          TitlesPath              titlespath.h
//   reja, ListSelLugFP ...   CentreListings          centrelistings.h
//   PanelEstrellas           RegionMap               regionmap.h

#include "superiorcomponents.h"
#include "vocfiles.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace sendera {

// ---- Pure operations -----------------------------------------------------------

// The requirement rows of title t: the "reqfp" line of each non-zero
// integer 5-17 of its "datfps" row, in that order.
QStringList higherRequirementRows(const HigherTitleRows &rows, const Table60 &reqfp, int t);
// The modules rows of title t: `firstRow`, then its 25 lines with an empty
// row after the fifth when that one is not blank; trailing blank rows are
// dropped, never below 15 rows.
QStringList higherModuleRows(const Groups25 &blocks, int t, const QString &firstRow);
// The further studies rows: texts 711-715.
QStringList furtherStudiesRows();
// "http://" and a community's stored education page; spaces and bytes from
// 0x80 percent-encoded as the bytes they are. Empty (open nothing) for an
// empty line or one with control characters.
QUrl communityEducationAddress(const QByteArray &stored);

class TForm8 : public ScreenWindow, public HigherComponents {
    Q_OBJECT
public:
    explicit TForm8(QWidget *parent = nullptr);
    ~TForm8() override;

public slots:
    // Entry operation of the main menu's door and the assistant: the menu.
    void entryClick();
    void FormActivate();

    void MenuFP1Click();
    void MenuFP2Click();
    void menuFP3Click();
    void MenuFpTit1Click();
    void MenuFpTit2Click();
    void MenuFpTit3Click();
    void MenuFpTit4Click();
    void MenuFpTit5Click();
    void MenuFpTit6Click();
    void MenuFPTitEstClick();
    void ButtonEstad1Click();
    void ButtonEstad2Click();
    void ButtonEstadTrabajoClick();
    void ButtonEstad3Click();
    void BotInternetCMouseUp();
    void BotRetrocederFPClick();
    void BotImprimirClick();
    void openTitle(int t);
    void TimerParpadeoTimer();

protected:
    void buildComponents() override;
    void stopTimers() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void createComponents();
    void setTextsAndStyles();
    void titleChosen(int title);
    void visit(int button);
    void showRows(const QString &caption, const QStringList &rows, bool headings);
    void printTitle(const QList<int> &chosen);
    void openStatistics(int chart);
    void showMenu();
    bool mapShown() const;
};

} // namespace sendera

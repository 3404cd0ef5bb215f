#pragma once
// The basic vocational training screen: nine groups, a group's titles beside
// it (hovering a title shows its jobs, a click chooses it), the chosen
// title's requirements, modules and jobs, the map with the centres of a
// clicked community, the places path, and the prints of a title with the
// community last clicked or of the centres of a place.
//
// The folder, by component:
//   FIniPro (the screen)     TFIniPro          inipro.h
//   its components           BasicComponents   iniprocomponents.h
//   reja, ListSelLugFP ...   CentreListings    centrelistings.h
//   mapa, PanelMapa          RegionMap         regionmap.h

#include "iniprocomponents.h"
#include "loaders.h"
#include "printing.h"
#include "vocfiles.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sendera {

struct ListingRow;

// ---- Pure operations -------------------------------------------------------------

// One row of a group's title list: its text (columns 2 onwards, a family
// heading without its dash) and its title line.
struct BasicTitleRow {
    QString text;
    int title = 0;
    bool heading = false;
};

// Whether title line t of "fpba" is a family heading (column 2 is "-").
bool isBasicHeading(const Table60 &fpba, int t);
// Columns 2 onwards of title line t, trailing blanks removed.
QString basicTitleText(const Table60 &fpba, int t);
// The titles of group g (1..9): for each of its three group letters in
// turn, the title lines with that letter in column 1, in line order. A
// blank letter, or one the code already named, adds nothing.
QList<BasicTitleRow> basicTitleRows(const Table60 &fpba, const BasicGroups &groups, int g);
// Whether group g opens the places path (its code starts with "0").
bool isPlacesGroup(const BasicGroups &groups, int g);
// The row (1..count) under a pointer at `y` of a list showing `firstVisible`
// first; 0 when there is no row there.
int rowUnderPointer(int y, int itemHeight, int firstVisible, int count);
// The 60 bytes from byte 3 of the "informa_l" lines whose bytes 1-2 read as
// `code`, trailing blanks removed, in file order.
QStringList basicInformationLines(const Table100 &informa, int code);
// The jobs list under a hovered title: four blanks + text 271, then jobs 1-5.
QStringList hoverJobLines(const Groups25 &asignaba, int t);
// The three detail lists of a chosen title.
QStringList basicRequirementItems(const Table100 &informa);
QStringList basicModuleItems(const Table100 &informa, const Groups25 &asignaba, int t);
QStringList basicJobItems(const Table100 &informa, const Groups25 &asignaba, int t);
// The print of a title: its heading, details, the community heading and the
// grid's rows (text, telephone). Returns the number of lines 1..n.
int appendBasicTitlePrint(PrintBuffer &buffer, const QString &caption, const Table100 &informa,
                          const Groups25 &asignaba, int t, const QString &communityHeading,
                          const QList<QStringList> &gridRows);

// ---- The screen --------------------------------------------------------------------

struct BasicState {
    bool groupChosen = false;
    int hoveredGroup = 0;  // row 1..9, 0 none
    int hoveredTitle = 0;  // row of ListTitFP, 0 none
    int group = 0;         // 1..9
    QList<BasicTitleRow> rows;
    int title = 0;
    bool communityListed = false;
    bool printMode = false;
    int blinkCount = 0;
    int helpTicks = 0;
    int headingBlinks = 0;
};
BasicState &basicState();

class TFIniPro : public ScreenWindow, public BasicComponents {
    Q_OBJECT
public:
    explicit TFIniPro(QWidget *parent = nullptr);
    ~TFIniPro() override;

public slots:
    // Entry of the main menu's door: the group list, titles path on.
    void entryClick();

    void ListSelFpMouseMove(int y);
    void ListSelFpMouseUp(int row); // -1: no row
    void ListTitFPMouseMove(int y);
    void ListTitFPMouseUp(int row); // -1: no row
    void BotRequisitosClick();
    void botAsigClick();
    void BotTraClick();
    void BotLugClick();
    void BotImprimirClick();
    void BotRetrocederFPClick();
    void TimerParpadeoTimer();
    void TimerAyudaTimer();
    void TimerAyuTimer();

protected:
    void buildComponents() override;
    void stopTimers() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createComponents();
    void setTextsAndStyles();
    void showDetails(int caption, const QStringList &items);
    void showJobsBelowTitles();
    void leave();
};

} // namespace sendera

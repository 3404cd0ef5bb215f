#pragma once
// Double degrees and masters, on the degrees screen: every title that is
// part of some double degree, by branch; one title's double degrees by
// university, as text or in the grid with the star map; and the masters
// text with the link to the national list of official titles.

#include "dondeestudiar.h"
#include "gradoscomponents.h"
#include "gradosstate.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

namespace sendera {

// ---- Pure builders -------------------------------------------------------------

// Every title that is one of the two titles of some pair, under the heading
// "- " + branch name of each branch 1-5 (kept when no title follows it).
// Titles keep their stored name and the table order; headings map to 0.
GridPage doubleDegreeTitles();

// The double degrees of title t as the text list shows them: per university
// that has one, an empty line and its name after eight blanks; per pair
// " " + t's name (20 characters, trimmed) + ". + " + the other title. Lines
// hold at most 70 characters. Empty for t outside the titles (a heading).
QStringList doubleDegreeTextLines(int t);

// The communities whose universities pair title t with another.
CommunityFlags doubleDegreeCommunities(int t);

// The pair lines of the grid: per university a heading "- " + its name,
// then "+ " + the other title (padded and cut to 45) + the pair's mark
// text. `community` 0 takes every university, else only those of it.
QStringList doubleDegreePairLines(int t, int community = 0);

// The grid pages: the page of the chosen title (its name, text 593 and an
// empty line above the pair lines; the four-row page with text 393 when it
// has none), and the page of one community clicked on the star map.
QStringList doubleDegreeGrid(int t);
QStringList doubleDegreeGridOfCommunity(int t, int community);

// ---- The view ------------------------------------------------------------------

class DoubleDegreesView : public QObject {
    Q_OBJECT
public:
    DoubleDegreesView(DegreesComponents &components, DegreesState &state, QObject *parent = nullptr);

    // ListComunidad row (from 1) to title, 0 for a heading or none.
    int titleOfRow(int row) const;

public slots:
    void BotDoblesClick();
    // A click on row `row` (from 1) of the title list.
    void ListComunidadClick(int row);
    // The chosen title's double degrees in the grid, with the star map.
    void BotDoblesCarMouseUp();
    void BotMasterClick();
    void LabelMaster2MouseUp();

private:
    void showGrid(const QStringList &lines);
    void starMapClick(int community);

    DegreesComponents &c_;
    DegreesState &state_;
    QList<int> titleOfRow_;
    int gridTitle_ = 0;
};

} // namespace sendera

#pragma once
// Where to study degrees, on the degrees screen: the map of communities,
// then the universities of a community, then the titles a university offers
// with their cut-off marks; and, for a chosen title, the universities that
// offer it, by community.

#include "MapaEstrellas.h"
#include "gradoscomponents.h"
#include "gradosstate.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QLabel;
class QListWidget;
class QTableWidget;

namespace sendera {

// ---- Pure builders -------------------------------------------------------------

// A cut-off mark in tenths as the lists show it: 3 digits right-aligned with
// a comma before the last ("52" is " 5,2", "105" is "10,5"); 10, which
// means no cut-off mark, is "  - ". Always 4 characters.
QString markText(int tenths);

// A title's name at a university: its specific name there when the place
// tables give one, else its name in the title list. Empty for no title.
QString titleNameAtPlace(int title, int placeSlot);
QString titleNameAtUniversity(int title, int university);

// The universities of a community in table order. The two autonomous cities
// (18, 19) list those of community 1.
QList<int> universitiesOfCommunity(int community);

// Lines of a grid page with the title each line stands for (0 for headings,
// double degrees and the like).
struct GridPage {
    QStringList lines;
    QList<int> rowTitle;
};

// The titles of university u with their marks, grouped by branch when there
// are more than 15, then its double degrees. Lines keep their mark whole,
// whatever bytes an accented name takes.
GridPage universityTitles(int university);

// The page of a title's universities: two header lines, then per community
// a heading and its universities with their marks. Fills `rows` with the
// communities that have entries and where their headings fall in the grid.
QStringList titleUniversities(int title, CommunityRows &rows);

// A line split into the grid's two columns: all but its last 4 characters,
// and a blank followed by those 4.
QStringList gridColumns(const QString &line);

// The address the web button opens for a stored university address:
// "http://www." and the stored text (either prefix left out when the text
// has it already); spaces and bytes from 0x80 percent-encoded as the bytes
// they are. Empty (open nothing) for an empty text or one with control
// characters.
QUrl universityWebAddress(const QByteArray &stored);

// ---- The view ------------------------------------------------------------------

class WhereToStudy : public QObject {
    Q_OBJECT
public:
    // `components` and `state` are the degrees screen's own; `back` and
    // `openTitlesView` its Back and its titles view, which a jump from the
    // grid runs.
    WhereToStudy(DegreesComponents &components, DegreesState &state, std::function<void()> back,
                 std::function<void()> openTitlesView, QObject *parent = nullptr);

    // ListComunidad row (from 1) to university, 0 for none.
    int universityOfRow(int row) const;
    // GridNotas row (from 0) to title, 0 for none.
    int titleOfGridRow(int row) const;
    // The university of the web button, 0 when it has none.
    int webUniversity() const { return webUniversity_; }

public slots:
    void MenuCarUni3Click();
    // Community to universities (the map click in where to study).
    void mapaClick(int community);
    // A click on row `row` (from 1) of ListComunidad, in where to study.
    void ListComunidadClick(int row);
    // Title to universities.
    void BotUniClick();
    // A double click on row `row` (from 0) of the title grid.
    void GridNotasDblClick(int row);
    void BotIntUniMouseUp();

private:
    void universityToTitles(int row);
    void showGridPage(const QStringList &lines);

    DegreesComponents &c_;
    DegreesState &state_;
    std::function<void()> back_;
    std::function<void()> openTitlesView_;
    QList<int> universityOfRow_;
    QList<int> titleOfRow_;
    int webUniversity_ = 0;
};

} // namespace sendera

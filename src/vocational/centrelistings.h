#pragma once
// The centre listings the three vocational screens share. Two questions with
// the same data: where is this title taught (a community's centres that teach
// it, by province), and what is taught at the centres of a place (community,
// province, municipality, then every centre of the province with its titles).
// Both answers are rows of a centre text and a telephone, shown in the grid
// `reja` and printable.
//
// The rows are built by pure functions from the place tables, the title
// files and a query; the CentreListings controller drives the widgets of the
// screen that carries it, configured by the screen's ListingOptions.

#include "places.h"
#include "printing.h"
#include "regionmap.h"
#include "vocfiles.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>
#include <QTableWidget>

class QAbstractButton;
class QLabel;
class QListWidget;

namespace sendera {

constexpr int listingRowCapacity = 1500;  // rows of one listing
constexpr int municipalityCapacity = 200; // municipalities of one province
constexpr int centreColumns = 44;         // columns 2-45 of a place line
constexpr int titleLinePrintLimit = 150;  // lines of an all-communities title print

enum class ListingLevel { Intermediate, Higher, Basic };

// What differs between the three screens.
struct ListingOptions {
    ListingLevel level = ListingLevel::Intermediate;
    // Title rows record their title number, and a double click opens it.
    bool recordsTitles = true;
    // The basic screen shows its title lines from column 2.
    bool titleRowFromColumnTwo = false;
    // Data set 2 is read from the basic screen's own copy of "lu2".
    bool ownLu2 = false;
    // "2H" takes 35-character municipality keys.
    bool longKeyMadridCapital = true;
    // Entry 36 of the code table is read as entry 35 when a province is
    // chosen while no municipality list is shown (the basic screen).
    bool entry36ReadsEntry35 = false;
    // The separator after a province's centres also fills its telephone.
    bool separatorFillsTelephone = false;
    // Captions of `PanelSelTit` over a place's centres and of the toggle:
    // the screen's own level and all training (0: no toggle, `placeText`).
    int ownLevelText = 390;
    int allTrainingText = 391;
    int placeText = 0;
    // `PanelSelTit` names the screen's level when the places path opens.
    bool placesEntryCaption = true;
    bool gridTakesFocus = true;
    bool detailMaps = true;
    // Back from a municipality list returns to the province list first
    // (the higher screen goes back to the map at once).
    bool backThroughProvinces = true;
    // Places print: allowed also for the Madrid zones or a shown municipality
    // list (higher screen), and what the heading and the printout look like.
    bool placesPrintWider = false;
    bool boldCentreRows = false;
    bool printLongList = true;
    bool unicodeCapitals = false;

    static ListingOptions intermediate();
    static ListingOptions higher();
    static ListingOptions basic();
};

// One row of a listing. Rows are numbered from 1 on screen and in print;
// row r is grid row r - 1.
struct ListingRow {
    QString text;
    QString telephone;
    int title = 0; // the title the row shows (only where titles are recorded)
};

struct Municipality {
    QString key;   // the municipality key of its lines
    int firstLine = 0;
};

// ---- The place data as the screens see it -------------------------------------------

// The place table of data set `set` (1..4) on this screen; an empty table
// for any other set.
const Table60 &placeTable(const PlaceData &places, const ListingOptions &o, int set);
// The level's own title-at-place table and title lines.
const TitlesAtPlace &ownTitlesAtPlace(const PlaceData &places, const ListingOptions &o);
const Table60 &ownTitleLines(const VocationalData &voc, const ListingOptions &o);
// Whether title t is a title of its file: a line of it that is not a family
// heading.
bool isTitleLine(const Table60 &lines, int t);
// The municipality key length of a province code entry: 35 or 17.
int municipalityKeyLength(const ListingOptions &o, const QByteArray &entry);

// ---- Titles path ---------------------------------------------------------------------

// The centres of the resolved community `s` that teach `title` at the
// screen's level: per province a heading (when the community has several),
// its centres in file order, then a blank row; provinces without such
// centres leave nothing.
QList<ListingRow> centresForTitle(const PlaceData &places, const RegionSelection &s, const ListingOptions &o,
                                  int title);

// The community heading of a print: "***  " + columns 3-32 of its line in
// capitals + "  ***".
QString communityPrintHeading(const Table60 &comunida, int r, bool unicodeCapitals);
// Letters a to z in capitals, or every letter.
QString printCapitals(const QString &text, bool unicode);

// Appends a community's centres in print form: its heading (bold), an empty
// line, and each row as its text followed by its telephone. Nothing for no
// rows. Stops once the buffer holds more than `lastLine` lines, or is full;
// returns the number of lines appended.
int appendCommunityCentres(PrintBuffer &buffer, const QString &heading, const QList<ListingRow> &rows,
                           int lastLine = printLastLine);

struct TitleCentresPrint {
    int communityHeadings = 0;
    // All communities were asked for and the print passed the line limit:
    // appending stopped there and the communities must be chosen.
    bool tooLong = false;
};
// The centres of every community (1 to 19) that teach `title`, appended in
// print form, community by community.
TitleCentresPrint appendTitleCentres(PrintBuffer &buffer, const PlaceData &places, const ListingOptions &o, int title);
// The same for the chosen communities, in the order of their choice, with no
// limit but the buffer's.
TitleCentresPrint appendTitleCentres(PrintBuffer &buffer, const PlaceData &places, const ListingOptions &o, int title,
                                     const QList<int> &chosen);

// ---- Places path ---------------------------------------------------------------------

enum class PlaceKind { Province, Comarca, Zone };

struct PlaceQuery {
    PlaceKind kind = PlaceKind::Province;
    QByteArray entry;       // province: data set digit + letter
    QByteArray code;        // comarca or zone code; empty selects nothing
    bool allTraining = false;
    int municipalityLine = 0; // first line of the chosen municipality
};

// The municipalities of a province, in file order: consecutive lines of its
// letter with equal keys, counting only centres with titles of the level
// unless all training is asked for.
QList<Municipality> municipalitiesOf(const PlaceData &places, const ListingOptions &o, const QByteArray &entry,
                                     bool allTraining);

struct PlaceListing {
    QList<ListingRow> rows;
    int targetRow = 0; // grid row of the chosen municipality's first centre
};

// The centres of a province, a comarca or a Madrid zone with their titles.
PlaceListing placeCentres(const PlaceData &places, const VocationalData &voc, const ListingOptions &o,
                          const PlaceQuery &q);

// The heading of a places print.
QString placesPrintHeading(const ListingOptions &o, const QString &place);
// Rows 1..n of a places print: each row's first 44 characters followed by
// its telephone; centre rows bold where the screen prints them so. Returns n.
int appendPlaceRows(PrintBuffer &buffer, const QList<ListingRow> &rows, const ListingOptions &o);

// ---- State ---------------------------------------------------------------------------

// What the listings remember between clicks; the vocational screens share
// it, as only one of them is visible at a time.
struct CentreListingState {
    // Places path.
    QByteArray savedProvince;   // data set digit + letter
    bool municipalityListShown = false;
    int selectedMunicipality = 0; // row of the municipality list + 1
    QList<Municipality> municipalities;
    QString placeTitle;
    bool allTraining = false;
    bool refreshMunicipalities = false;
    bool doubleClickEnabled = false;
    // The rows the grid shows, with their title numbers.
    QList<ListingRow> rows;
    // Choice of communities for a print that would be too long.
    bool choosingCommunities = false;
    QList<int> chosenCommunities; // in click order, at most 19
    CommunityFlags chosen{};
};
CentreListingState &centreListingState();

// ---- The widgets ---------------------------------------------------------------------

// The two-column grid `reja`: column 0 the row text, column 1 the telephone.
// Centre rows ("-") on maroon, separators as the grid draws them, other
// rows with the title icon.
class CentreGrid : public QTableWidget {
    Q_OBJECT
public:
    CentreGrid(QWidget *parent, int textWidth, int telephoneWidth);
    void setTitleIcon(const QPixmap &icon);
    const QPixmap &titleIcon() const { return titleIcon_; }

    // One row per listing row; `current` becomes the current row, scrolled
    // into view, and the selection is cleared.
    void setRows(const QList<ListingRow> &rows, int current = 0, int textLimit = 0);
    void showOneRow(const QString &text); // one row, empty telephone
    void empty();                          // no rows
    QString text(int row, int column) const;

signals:
    void pointerMoved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap titleIcon_;
};

// `ListSelLugFP`: provinces, then municipalities, each with the place icon.
class PlaceListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    PlaceListDelegate(const QPixmap &icon, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPixmap icon_;
};

// The components of the carrying screen that the listings drive. A screen
// leaves out what it lacks; steps naming it skip it.
struct CentreListingComponents {
    QWidget *screen = nullptr;
    RegionMap *map = nullptr; // `PanelEstrellas` with its detail maps
    CentreGrid *reja = nullptr;
    QListWidget *ListSelLugFP = nullptr;
    QWidget *PanelSelec = nullptr;
    QLabel *PanelSelTit = nullptr;
    QLabel *PanelCarSel = nullptr;
    QWidget *listSelFP = nullptr;
    QAbstractButton *BotTelefono = nullptr;  // the all-training toggle
    QAbstractButton *BotImprimir = nullptr;
    QAbstractButton *BotRetrocederFP = nullptr;
    QWidget *PanelImp = nullptr;
    QListWidget *ListImp = nullptr;
    QAbstractButton *BotAceptar = nullptr;
    // Icons of the screen's small icon set: titles in the grid, places in
    // the province and municipality list.
    QPixmap titleIcon;
    QPixmap placeIcon;
};

class CentreListings : public QObject {
    Q_OBJECT
public:
    CentreListings(const CentreListingComponents &components, const ListingOptions &options, QObject *parent = nullptr);

    const ListingOptions &options() const { return o_; }
    const CentreListingComponents &components() const { return c_; }
    // The title whose centres a community click lists on the titles path.
    void setTitle(int title) { title_ = title; }
    int title() const { return title_; }
    // Set while the screen was opened by the assistant: the grid keeps no focus.
    void setOpenedByAssistant(bool on) { openedByAssistant_ = on; }

    // Titles path: the centres of the selected community that teach the
    // title, in the grid (text 292 when there are none).
    void showCentresForTitle();

    // Places path.
    void botLug2Click();
    void placesCommunityClick();
    void ListSelLugFPClick(int row);
    void BotTelefonoClick();
    void rejaDblClick();
    // Back on the places path; true when it left the path (the screen shows
    // its menu again).
    bool BotRetrocederFPClick();
    void BotImprimirClick();

    // Choice of communities to print.
    void startCommunityChoice();
    void chooseCommunity(int r);
    void ListImpClick(int row);
    void BotAceptarClick();
    void endCommunityChoice();

signals:
    // A double click on a title row of a place listing; the screen opens the
    // title as a preselected title.
    void titleOpened(int title);
    // The communities are chosen: the screen prints the title again with them.
    void communitiesChosen(const QList<int> &communities);
    // Back left the places path.
    void placesPathLeft();
    // The centres of a community for the title were listed (the
    // questionnaire's print collects them).
    void centresForTitleListed(int community, const QList<ListingRow> &rows);

private slots:
    void communityClicked(int r);
    void detailClicked();

private:
    QList<ListingRow> provinceClick(int row, bool printMode);
    void showPlaceCaption();
    void setVisible(QWidget *w, bool on);
    void refillProvinces();
    bool mapShown() const;

    CentreListingComponents c_;
    ListingOptions o_;
    int title_ = 0;
    bool openedByAssistant_ = false;
};

} // namespace sendera

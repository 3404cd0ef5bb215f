#pragma once

#include <QFont>
// The clickable map of Spain that every screen telling where a title is
// studied carries, with its two detail maps (the comarcas of Catalonia and
// the zones of the Madrid region). Which region lies under the pointer comes
// from the region grids, never from the picture. One component, placed by
// each screen with the options of its row in the table of presets below.
//
// The folder, by component:
//   PanelEstrellas, PanelMapa   RegionMap, with its MapImage   regionmap.h

#include "look.h"
#include "places.h"
#include "shortstring.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace sendera {

constexpr int communityCount = 19;
constexpr int comarcaCommunity = 9; // its provinces give way to the comarca map
constexpr int madridCommunity = 13; // and this one's to the Madrid zone map
// A community owns consecutive entries of the 64-entry province code table.
constexpr int maxProvinces = lastProvinceEntry - firstProvinceEntry + 1;
// The item of the sub-area list that is a heading, not a place.
constexpr int subAreaHeadingItem = 5;

// One flag per community, from 1.
using CommunityFlags = std::array<bool, communityCount + 1>;

// The levels whose title-at-place tables say where a vocational title is taught.
enum class TrainingLevel { Intermediate, Higher };

// What the vocational screens selected on the map; only one of them is
// visible at a time, so they share it, and it survives between visits.
struct RegionSelection {
    int community = 0;     // 1..19
    int base = 0;          // the community's base index into the province code table
    int provinceCount = 0;
    // Province k (1..provinceCount): its name for the list (55 characters)
    // and for print headers (35 characters).
    std::array<ShortString<120>, maxProvinces + 1> provinceName{};
    std::array<ShortString<80>, maxProvinces + 1> provinceHeader{};
    int comarca = 0;       // 1..41, or 42 and above for a sub-area of comarca 37
    int zone = 0;          // 1..28
    bool comarcaFlag = false; // the selected community is Catalonia
    bool madridFlag = false;  // the selected community is Madrid
    CommunityFlags offersTitle{};

    // Entry base + k of the province code table (data set digit, province
    // letter); empty for k outside 1..provinceCount or past the table.
    QByteArray provinceEntry(int k) const;
    // The community's place data set (1..4, "lu1".."lu4"): the digit of its
    // first entry; 0 when that entry is not in the table.
    int placeDataSet() const;
};
RegionSelection &regionSelection();

// ---- Pure operations on the place tables ----------------------------------------

// The display name of community r: "comunida" line r from column 3, cut to
// `limit` characters (0: the whole line), trailing blanks removed. Empty
// for r outside 1..19.
QString communityName(const Table60 &comunida, int r, int limit = 0);

// Fills community, base, provinces: the province lines (20 onwards) of r in
// file order; a community without province lines is its own only province.
void resolveCommunity(const Table60 &comunida, int r, RegionSelection &s);

// Whether each community teaches `title`: some centre of one of its province
// entries (its base + 1 up to the next community's base; Melilla's single
// entry) lists the title among those the level's table gives for it.
CommunityFlags communitiesOffering(const Table60 &comunida, const std::array<Table60, placeSets + 1> &lu,
                                   const TitlesAtPlace &titles, int title);
// The same on the loaded tables ("datluggm" or "datluggs").
CommunityFlags communitiesOffering(int title, TrainingLevel level);

// The hover caption of Madrid zone z: name 1 - name 2, then - name 3 when
// the zone has one.
QString zoneCaption(int z);

// ---- The component ---------------------------------------------------------------

// Where a screen puts the map and how it behaves there.
struct RegionMapOptions {
    QPoint mapPosition;            // the map panel, in the parent's coordinates
    // The hover label's top-left corner: the pointer's pixel (counted from 1
    // on the map picture) plus this, in the parent's coordinates.
    QPoint hoverLabelOffset{0, 220};
    int hoverNameLimit = 45;       // characters of a community name; 0 = all
    QColor hoverLabelColour = colours::helpPanel;
    int hoverLabelPixelSize = 0;   // 0: the interface font at size 8
    // The pointer becomes a hand over a region only; off: always a hand.
    bool cursorFollowsRegion = true;
    // A click stores and resolves the community in regionSelection().
    bool selectsCommunity = true;
    bool detailMaps = false;
    QPoint detailMapPosition;      // both detail maps, one shown at a time
    QPoint subAreaListPosition;    // the sub-area list of comarca 37, then its close button

    static RegionMapOptions intermediate();
    static RegionMapOptions higher();
    static RegionMapOptions basic();
    static RegionMapOptions degrees();
    static RegionMapOptions starMap();
};

// A map picture that reports the pointer as the pixel under it, counted
// from 1 like the region grids, and clicks (press and release on it). It
// paints its own copy of the picture, so markers can be drawn on it.
class MapImage : public QWidget {
    Q_OBJECT
public:
    explicit MapImage(const QImage &picture, QWidget *parent = nullptr);
    void setPicture(const QImage &picture); // the clean picture, repainted at once
    void repaintClean();
    QImage &canvas() { return canvas_; }
    const QImage &canvas() const { return canvas_; }

signals:
    void moved(int x, int y);
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage picture_;
    QImage canvas_;
    bool pressed_ = false;
};

// The map panel `PanelEstrellas` with the map `mapa`; the hover label
// `PanelMapa`, the detail maps `mapac` and `mapam`, the sub-area list
// `listBarcelona` and `BotCerrar` sit beside it on the same parent.
class RegionMap : public QWidget {
    Q_OBJECT
public:
    RegionMap(QWidget *parent, const RegionMapOptions &options);

    MapImage *mapa = nullptr;
    MapImage *mapac = nullptr;   // only with detail maps
    MapImage *mapam = nullptr;
    QLabel *PanelMapa = nullptr;
    QListWidget *listBarcelona = nullptr;
    QPushButton *BotCerrar = nullptr;
    QTimer *TimerEstrellas = nullptr;

    const RegionMapOptions &options() const { return options_; }
    // The region under the pointer on the map that saw the last movement.
    int hoverCode() const { return hoverCode_; }

    // The markers pulse on the communities of `flags` from a clean picture;
    // the panel shows. Stopping leaves the clean picture.
    void startMarkers(const CommunityFlags &flags);
    void stopMarkers();
    bool markersRunning() const;
    const CommunityFlags &markedCommunities() const { return marked_; }

    void showComarcaMap();
    void showMadridMap();
    // Hides both detail maps, the sub-area list and its button.
    void hideDetailMaps();
    void hideHoverLabel();
    // The sub-area names of comarca 37 (comarca entries 42 onwards).
    void fillSubAreaList();

signals:
    // Accepted clicks, after the label was hidden (and, with
    // selectsCommunity, the community stored and resolved).
    void communityClicked(int community);
    void comarcaClicked(int comarca); // 1..41 but 37, or 41 + item for a sub-area
    void zoneClicked(int zone);

public slots:
    void mapaMouseMove(int x, int y);
    void mapaClick();
    void mapacMouseMove(int x, int y);
    void mapacClick();
    void mapamMouseMove(int x, int y);
    void mapamClick();
    void listBarcelonaClick(int item); // item counted from 1
    void BotCerrarClick();
    void TimerEstrellasTimer();

private:
    void showHoverLabel(int x, int y);

    RegionMapOptions options_;
    int hoverCode_ = 0;
    QFont hoverFont_;
    void setHoverText(const QString &text);
    CommunityFlags marked_{};
    // The markers' counters and the pen and brush the next step draws with.
    int a_ = 0;
    int b_ = 0;
    QColor pen_ = Qt::black;
    QColor brush_ = Qt::white;
};

} // namespace sendera

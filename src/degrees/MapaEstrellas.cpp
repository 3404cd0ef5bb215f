#include "MapaEstrellas.h"

#include "bitmaps.h"
#include "gradosstate.h"
#include "navigation.h"
#include "regiongrids.h"
#include "startup.h"

#include <QLabel>
#include <QTableWidget>
#include <QTimer>

namespace sendera {

namespace {
ProcessState<CommunityRows> rows;
// The window's right edge, in screen pixels: the map ends there.
constexpr int rightEdge = 994;
} // namespace

CommunityRows &communityRows() { return rows.get(); }

TForm7 *starMap() { return qobject_cast<TForm7 *>(navigation().starMap.data()); }

TForm7::TForm7(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral(" "));
    map = new RegionMap(this, RegionMapOptions::starMap());
    MapaEstrellas = map->mapa;
    PanelMapa = map->PanelMapa;
    TimerEstrellas = map->TimerEstrellas;
    connect(map, &RegionMap::communityClicked, this, &TForm7::MapaEstrellasClick);

    // The whole map shows, the Canary Islands' inset and Melilla included.
    const QSize image = sharedBitmaps().mapSpain.isNull() ? QSize(mapWidth, spainMapHeight)
                                                          : sharedBitmaps().mapSpain.size();
    setFixedSize(image);
    move(rightEdge - image.width(), 0);
}

void TForm7::setDegreesGrid(QTableWidget *grid) { grid_ = grid; }

void TForm7::showStars()
{
    show();
    raise();
    map->startMarkers(communityRows().offeredHere);
}

void TForm7::hideStars()
{
    hide();
    map->TimerEstrellas->stop();
}

void TForm7::MapaEstrellasClick(int community)
{
    clicked_ = community;
    if (degreesState().DoubleDegreeMode) {
        if (doubleDegrees_)
            doubleDegrees_(community);
        return;
    }
    // The stored row is the heading's grid row plus one; the heading itself
    // goes to the top, above its universities.
    const int heading = communityRows().headingRow[size_t(community)] - 1;
    if (heading >= 0 && grid_ && heading < grid_->rowCount())
        grid_->scrollTo(grid_->model()->index(heading, 0), QAbstractItemView::PositionAtTop);
}

} // namespace sendera

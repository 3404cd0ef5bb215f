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
// The window's left edge sits this far from the screen's left, less the map's width.
constexpr int rightEdge = 1004;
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

    // The window shows the map but for a margin at the right and the bottom.
    const QSize image = sharedBitmaps().mapSpain.isNull() ? QSize(mapWidth, spainMapHeight)
                                                          : sharedBitmaps().mapSpain.size();
    setFixedSize(image.width() - 10, image.height() - 20);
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
    const int row = communityRows().headingRow[size_t(community)];
    if (row > 0 && grid_ && row < grid_->rowCount())
        grid_->scrollTo(grid_->model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

} // namespace sendera

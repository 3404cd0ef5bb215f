// The star map: its window, the stars on the communities a title is taught
// in, the names under the pointer, and a click that brings a community's
// part of the degrees grid into view.

#include "MapaEstrellas.h"
#include "bitmaps.h"
#include "fakeplatform.h"
#include "gradosstate.h"
#include "places.h"
#include "regiongrids.h"
#include "startup.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace sendera;

namespace {

const QColor sea(30, 60, 200);

// Every community fills a 5 x 5 square around its marker centre.
void writeMapData()
{
    QImage m(mapWidth, spainMapHeight, QImage::Format_RGB32);
    m.fill(sea);
    sharedBitmaps().mapSpain = m;
    fillRegionPositions();
    RegionGrids &g = regionGrids();
    g = RegionGrids();
    for (int r = 1; r <= 19; ++r) {
        const QPoint c = sharedBitmaps().regionPosition[size_t(r)];
        for (int x = c.x() - 2; x <= c.x() + 2; ++x)
            for (int y = c.y() - 2; y <= c.y() + 2; ++y)
                g.spain[size_t(x)][size_t(y)] = std::uint8_t(r);
    }
    QByteArray comunida;
    for (int r = 1; r <= 19; ++r)
        comunida += QByteArray::number(r).rightJustified(2, '0') + "Comunidad " + QByteArray::number(r) + '\n';
    fillPadded(comunida, placeData().comunida, 55);
}

bool starAt(const TForm7 &w, int community)
{
    const QPoint c = sharedBitmaps().regionPosition[size_t(community)] - QPoint(1, 1);
    return w.MapaEstrellas->canvas().pixelColor(c) != sea;
}

void hoverAndClick(TForm7 &w, int community)
{
    const QPoint c = sharedBitmaps().regionPosition[size_t(community)];
    w.map->mapaMouseMove(c.x(), c.y());
    w.map->mapaClick();
}

} // namespace

class TestStarMap : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        releaseTables();
        writeMapData();
        degreesState() = DegreesState();
    }

    void window();
    void starsOnOfferedCommunitiesOnly();
    void showingAgainErasesTheStars();
    void hoverShowsTheNameAtThePointer_data();
    void hoverShowsTheNameAtThePointer();
    void clickScrollsTheGrid();
    void doubleDegreeModeRebuildsInstead();

private:
    test::FakePlatform platform_;
};

void TestStarMap::window()
{
    TForm7 w;
    QCOMPARE(w.windowTitle(), QStringLiteral(" "));
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
    // The whole map, its right edge where the screen's top-right corner leaves it.
    QCOMPARE(w.size(), QSize(281, 196));
    QCOMPARE(w.pos(), QPoint(994 - 281, 0));
    QCOMPARE(w.MapaEstrellas->geometry(), QRect(0, 0, 281, 196));
    QCOMPARE(w.MapaEstrellas->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(w.TimerEstrellas->interval(), 200);
    QVERIFY(!w.TimerEstrellas->isActive());
    w.showStars();
    QVERIFY(w.isVisible());
    QVERIFY(w.TimerEstrellas->isActive());
    w.hideStars();
    QVERIFY(!w.isVisible());
    QVERIFY(!w.TimerEstrellas->isActive());
}

void TestStarMap::starsOnOfferedCommunitiesOnly()
{
    TForm7 w;
    communityRows().offeredHere[1] = true;
    communityRows().offeredHere[19] = true;
    w.showStars();
    // The window's own timer draws them.
    QTRY_VERIFY_WITH_TIMEOUT(starAt(w, 1), 2000);
    QVERIFY(starAt(w, 19));
    QVERIFY(!starAt(w, 18));
    QVERIFY(!starAt(w, 13));
}

void TestStarMap::showingAgainErasesTheStars()
{
    TForm7 w;
    communityRows().offeredHere[9] = true;
    w.showStars();
    for (int i = 0; i < 4; ++i)
        w.map->TimerEstrellasTimer();
    QVERIFY(starAt(w, 9));
    // The next title is taught nowhere: no star stays or comes.
    communityRows() = CommunityRows();
    w.showStars();
    for (int i = 0; i < 4; ++i)
        w.map->TimerEstrellasTimer();
    QCOMPARE(w.MapaEstrellas->canvas(), sharedBitmaps().mapSpain);
}

void TestStarMap::hoverShowsTheNameAtThePointer_data()
{
    QTest::addColumn<int>("community");
    QTest::newRow("Andalucía") << 1;
    // The autonomous cities stand for themselves here.
    QTest::newRow("Ceuta") << 18;
    QTest::newRow("Melilla") << 19;
}

void TestStarMap::hoverShowsTheNameAtThePointer()
{
    QFETCH(int, community);
    TForm7 w;
    const QPoint c = sharedBitmaps().regionPosition[size_t(community)];
    w.map->mapaMouseMove(c.x(), c.y());
    QCOMPARE(w.PanelMapa->text(), QStringLiteral("Comunidad %1").arg(community));
    QCOMPARE(w.PanelMapa->pos(), c);
    QCOMPARE(w.PanelMapa->width(), 115);
    w.map->mapaMouseMove(5, 5); // the sea
    QCOMPARE(w.PanelMapa->text(), QString());
    QCOMPARE(w.MapaEstrellas->cursor().shape(), Qt::PointingHandCursor);
}

void TestStarMap::clickScrollsTheGrid()
{
    QTableWidget grid(60, 2);
    grid.resize(300, 200);
    grid.show();
    TForm7 w;
    w.setDegreesGrid(&grid);
    // Each community's heading row plus one, as the lists store it.
    communityRows().headingRow[18] = 40;
    communityRows().headingRow[1] = 3;

    hoverAndClick(w, 18);
    QCOMPARE(w.clickedCommunity(), 18);
    QCOMPARE(grid.rowAt(0), 39);
    // A community without entries leaves the grid where it is.
    hoverAndClick(w, 5);
    QCOMPARE(grid.rowAt(0), 39);
    // Nor does a click on the sea.
    w.map->mapaMouseMove(5, 5);
    w.map->mapaClick();
    QCOMPARE(w.clickedCommunity(), 5);
    hoverAndClick(w, 1);
    QCOMPARE(grid.rowAt(0), 2);
}

void TestStarMap::doubleDegreeModeRebuildsInstead()
{
    QTableWidget grid(60, 2);
    grid.resize(300, 200);
    grid.show();
    TForm7 w;
    w.setDegreesGrid(&grid);
    QList<int> rebuilt;
    w.setDoubleDegreesOfCommunity([&rebuilt](int c) { rebuilt << c; });
    communityRows().headingRow[7] = 30;
    degreesState().DoubleDegreeMode = true;
    hoverAndClick(w, 7);
    QCOMPARE(rebuilt, QList<int>{7});
    QCOMPARE(grid.rowAt(0), 0);
}

QTEST_MAIN(TestStarMap)
#include "tst_mapaestrellas.moc"

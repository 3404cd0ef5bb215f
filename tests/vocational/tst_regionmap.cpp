// The region map: hit-testing through the grids, the hover label, what a
// click selects on each map, the resolution of a community into provinces,
// which communities teach a title, and the pulsing markers.

#include "bitmaps.h"
#include "comarcas.h"
#include "fakeplatform.h"
#include "fixture.h"
#include "places.h"
#include "regiongrids.h"
#include "regionmap.h"
#include "startup.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace sendera;

namespace {

// The colour of the blank maps. The marker tests compare single canvas pixels with it to tell an
// untouched or restored spot from a drawn one.
const QColor sea(30, 60, 200);

// A 55-character "comunida" line: two digits, then the name.
QByteArray comunidaLine(int number, const QString &name)
{
    // Number 1 becomes "01" and 64 stays "64", so the name starts at the third column. Latin-1
    // keeps an accented letter to one byte, which a fixed-width line needs: in UTF-8 the "í" of
    // Andalucía would take two and shift what follows.
    return (QString::number(number).rightJustified(2, QLatin1Char('0')) + name).toLatin1();
}

// Takes the rows as a list, so a test can replace a whole table in one call; fillPadded gets them
// as one text with a newline between rows.
void fillTable(Table60 &t, const QList<QByteArray> &lines, int width)
{
    fillPadded(lines.join('\n'), t, width);
}

// Communities 1..19 with the bases of the program's own province mapping;
// Andalucía with two provinces, Asturias with none.
void writeCommunities()
{
    // Element r - 1 is the number written before community r's name, so community 9 gets 34 and
    // community 19 gets 64. The table is in community order, because the row of a community in the
    // filled table is its number.
    static const int bases[] = {1, 11, 15, 16, 17, 19, 20, 25, 34, 40, 42, 46, 47, 49, 50, 55, 59, 63, 64};
    QList<QByteArray> lines;
    for (int r = 1; r <= 19; ++r)
        lines << comunidaLine(bases[r - 1], r == 1 ? QStringLiteral("Andalucía") : QStringLiteral("Comunidad %1").arg(r));
    // Province lines follow the 19 communities and start with the number of their community, not
    // with a base: "01" ties Almería and Cádiz to Andalucía, "02" ties Huesca to community 2.
    // Huesca stands between the two Andalusian lines, so a search that stopped at the first
    // foreign line would miss Cádiz.
    lines << comunidaLine(1, QStringLiteral("Almería")) << comunidaLine(2, QStringLiteral("Huesca"))
          << comunidaLine(1, QStringLiteral("Cádiz"));
    fillTable(placeData().comunida, lines, 55);
}

// The grids: community r fills a 5 x 5 square around its marker centre;
// the rest is sea. Comarca and zone grids hold one square per region.
void writeGrids()
{
    // The assignment empties all the grids before anything is written. The marker positions must
    // be filled before the loop below, since it reads them to place the squares.
    RegionGrids &g = regionGrids();
    g = RegionGrids();
    fillRegionPositions();
    for (int r = 1; r <= 19; ++r) {
        const QPoint c = sharedBitmaps().regionPosition[size_t(r)];
        for (int x = c.x() - 2; x <= c.x() + 2; ++x)
            for (int y = c.y() - 2; y <= c.y() + 2; ++y)
                g.spain[size_t(x)][size_t(y)] = std::uint8_t(r);
    }
    g.spain[10][10] = 25; // beyond the 19 communities
    // Region 37 is the one whose click opens the sub-area list, while 12 behaves as an ordinary
    // comarca. Each of these regions is a single cell, so a test must point at exactly these
    // coordinates.
    g.comarca[50][50] = 37;
    g.comarca[60][60] = 12;
    g.comarca[70][70] = 99; // beyond the 41 comarcas
    // Zones 3 and 4 match the "03" and "04" in the place lines of writeDetailNames, which supply
    // their captions.
    g.madrid[40][40] = 3;
    g.madrid[45][45] = 4;
}

void writeDetailNames()
{
    // Starts from empty tables, so that names loaded by an earlier test cannot remain behind the
    // new ones.
    ComarcaTables &t = comarcaTables();
    t = ComarcaTables();
    QByteArray comarcas;
    // Builds lines such as "5212Comarca 12": a 5, the last digit of the number, the number in two
    // digits, then the name. The 41 lines come first, so the six sub-areas after them take places
    // 42 to 47, the numbers subAreaList expects.
    for (int n = 1; n <= 41; ++n)
        comarcas += "5" + QByteArray::number(n % 10) + QByteArray::number(n).rightJustified(2, '0')
                    + QStringLiteral("Comarca %1").arg(n).toLatin1() + '\n';
    for (int i = 1; i <= 6; ++i)
        comarcas += "5" + QByteArray(1, char('a' + i)) + QStringLiteral("Sub-area %1").arg(i).toLatin1() + '\n';
    // A failed QCOMPARE returns from this helper alone, not from init, but the test is still
    // marked as failed. Zero is the result expected of both loaders.
    QCOMPARE(fillComarcas(comarcas, t), 0);
    // Zone 3 has two places, zone 4 three, and a fourth that is not a name.
    const QByteArray madrid = "8a03Alcobendas\n8b03Algete\n"
                              "8c04Getafe\n8d04Leganés\n8e04Parla\n8f04Pinto\n";
    // The literal is UTF-8 in the source, so it is converted first: the "é" of Leganés must be one
    // Latin-1 byte in the table, as in the other data here.
    QCOMPARE(fillComarcasm(QString::fromUtf8(madrid).toLatin1(), t), 0);
}

QImage plainMap(int height)
{
    // A new QImage of this kind has undefined pixels, so the fill is needed. The height is a
    // parameter because the map of Spain and the two detail maps share a width but not a height.
    QImage m(mapWidth, height, QImage::Format_RGB32);
    m.fill(sea);
    return m;
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows for a test from the slot of the same
// name ending in _data. The tests share global tables and a global selection, so they depend on
// init for a known start.
class TestRegionMap : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. Tests may
    // therefore overwrite grid cells or community lines freely without restoring them.
    void init()
    {
        // The old tables are released before new content is written; in the reverse order the
        // release could undo the set-up.
        releaseTables();
        SharedBitmaps &b = sharedBitmaps();
        b.mapSpain = plainMap(spainMapHeight);
        b.mapComarcas = plainMap(detailMapHeight);
        b.mapMadrid = plainMap(detailMapHeight);
        writeCommunities();
        writeGrids();
        writeDetailNames();
    }

    void hover_data();
    void hover();
    void mouseEventsCountFromOne_data();
    void mouseEventsCountFromOne();
    void longNamesShowWhole();
    void hoverOutsideTheMapChangesNothing();
    void clickOnSeaOrOutOfRangeDoesNothing_data();
    void clickOnSeaOrOutOfRangeDoesNothing();
    void clickSelectsAndResolves();
    void presetsPlaceTheLabel_data();
    void presetsPlaceTheLabel();
    void resolveCommunity_data();
    void resolveCommunity();
    void comarcaClicks();
    void subAreaList_data();
    void subAreaList();
    void zoneCaption_data();
    void zoneCaption();
    void zoneClick();
    void communitiesOffering();
    void markersPulseOnFlaggedCommunities();
    void restartingLeavesACleanMap();
    void sampleMap();

private:
    // A member rather than a local, so one instance lives as long as the test object and spans all
    // the tests.
    test::FakePlatform platform_;
};

// The names expected here come from writeCommunities. Where there is no region, the three results
// go together: empty caption, arrow cursor and code 0.
void TestRegionMap::hover_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("hand");
    QTest::addColumn<int>("code");
    QTest::newRow("Andalucía") << 102 << 141 << QStringLiteral("Andalucía") << true << 1;
    QTest::newRow("edge of Melilla") << 138 << 176 << QStringLiteral("Comunidad 19") << true << 19;
    QTest::newRow("sea") << 150 << 20 << QString() << false << 0;
    QTest::newRow("grid value 25 is no region") << 10 << 10 << QString() << false << 0;
}

void TestRegionMap::hover()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, caption);
    QFETCH(bool, hand);
    QFETCH(int, code);
    QWidget form;
    RegionMap map(&form, RegionMapOptions::intermediate());
    map.mapaMouseMove(102, 141); // from a community first
    // The earlier move left a caption, a hand cursor and code 1 behind. The sea rows pass only if
    // this move clears all three; on a fresh map they could pass without any clearing.
    map.mapaMouseMove(x, y);
    // Over the sea the label is emptied, not hidden. It is a successful click that hides it, as
    // clickSelectsAndResolves checks.
    QVERIFY(!map.PanelMapa->isHidden());
    QCOMPARE(map.PanelMapa->text(), caption);
    QCOMPARE(map.mapa->cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QCOMPARE(map.hoverCode(), code);
}

// Real mouse events on each map: its pixel (0, 0) is grid (1, 1) and its
// far corner the grid's last cell; a press and release there is a click on
// that region.
void TestRegionMap::mouseEventsCountFromOne_data()
{
    // The six codes all differ, so reading the wrong grid or the wrong corner gives a wrong number
    // instead of a lucky match.
    QTest::addColumn<int>("which"); // 0 Spain, 1 comarcas, 2 Madrid
    QTest::addColumn<bool>("farCorner");
    QTest::addColumn<int>("code");
    QTest::newRow("Spain, origin") << 0 << false << 2;
    QTest::newRow("Spain, far corner") << 0 << true << 3;
    QTest::newRow("comarcas, origin") << 1 << false << 5;
    QTest::newRow("comarcas, far corner") << 1 << true << 6;
    QTest::newRow("Madrid, origin") << 2 << false << 7;
    QTest::newRow("Madrid, far corner") << 2 << true << 8;
}

void TestRegionMap::mouseEventsCountFromOne()
{
    QFETCH(int, which);
    QFETCH(bool, farCorner);
    QFETCH(int, code);
    RegionGrids &g = regionGrids();
    g.spain[1][1] = 2;
    // The index mapWidth is valid because the grids count from 1 and keep an unused row 0; the
    // same holds for the heights.
    g.spain[mapWidth][spainMapHeight] = 3;
    g.comarca[1][1] = 5;
    g.comarca[mapWidth][detailMapHeight] = 6;
    g.madrid[1][1] = 7;
    g.madrid[mapWidth][detailMapHeight] = 8;
    QWidget form;
    RegionMap map(&form, RegionMapOptions::intermediate());
    if (which == 1)
        map.showComarcaMap();
    if (which == 2)
        map.showMadridMap();
    MapImage *image = which == 0 ? map.mapa : which == 1 ? map.mapac : map.mapam;
    QCOMPARE(image->size(), QSize(mapWidth, which == 0 ? spainMapHeight : detailMapHeight));
    // The last pixel is width - 1, which the map must turn into grid column width. Without the
    // added 1, the origin would read cell (0, 0) and the far corner would miss its region by one.
    const QPointF at = farCorner ? QPointF(image->width() - 1, image->height() - 1) : QPointF(0, 0);
    const QPointF global = image->mapToGlobal(at);
    QSignalSpy community(&map, &RegionMap::communityClicked);
    QSignalSpy comarca(&map, &RegionMap::comarcaClicked);
    QSignalSpy zone(&map, &RegionMap::zoneClicked);
    // The move has to come before the click, because the click handlers take no position and act
    // on the last cell hovered. Qt also drops a move without buttons for a widget that has no
    // mouse tracking, so the check of the hover code covers that setting too.
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(image, &move);
    QCOMPARE(map.hoverCode(), code);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The last button argument is the state after the event, so a release names the left button as
    // its cause but reports none still held.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(image, &press);
    QCoreApplication::sendEvent(image, &release);
    // The three maps report through different signals; this picks the one that belongs to the map
    // under test. Its first argument is the region code.
    QSignalSpy &clicked = which == 0 ? community : which == 1 ? comarca : zone;
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), code);
}

// The label keeps its 115 pixels; a long name is drawn smaller, a short one
// in the label's own font.
void TestRegionMap::longNamesShowWhole()
{
    QList<QByteArray> lines;
    static const int bases[] = {1, 11, 15, 16, 17, 19, 20, 25, 34, 40, 42, 46, 47, 49, 50, 55, 59, 63, 64};
    // Replaces the table from init, with long names for communities 7 and 16 and a short one for
    // the rest.
    for (int r = 1; r <= 19; ++r)
        lines << comunidaLine(bases[r - 1], r == 7 ? QStringLiteral("Castilla-La Mancha")
                                            : r == 16 ? QStringLiteral("Comunitat Valenciana")
                                                      : QStringLiteral("Andalucía"));
    fillTable(placeData().comunida, lines, 55);
    QWidget form;
    RegionMap map(&form, RegionMapOptions::degrees());
    const QFont own = map.PanelMapa->font();
    // The short name comes last on purpose: after two names that may have been drawn smaller, the
    // label must return to its own font.
    for (int r : {7, 16, 1}) {
        const QPoint c = sharedBitmaps().regionPosition[size_t(r)];
        map.mapaMouseMove(c.x(), c.y());
        const QString name = map.PanelMapa->text();
        QVERIFY(!name.isEmpty());
        QCOMPARE(map.PanelMapa->width(), 115);
        // The limit is the label's 115 pixels less 2.
        QVERIFY2(QFontMetrics(map.PanelMapa->font()).horizontalAdvance(name) <= 113, qPrintable(name));
        // Font widths differ between machines, so the label's own font is demanded only where the
        // name really fits in it.
        if (QFontMetrics(own).horizontalAdvance(name) <= 113)
            QCOMPARE(map.PanelMapa->font(), own);
    }
}

void TestRegionMap::hoverOutsideTheMapChangesNothing()
{
    QWidget form;
    RegionMap map(&form, RegionMapOptions::intermediate());
    map.mapaMouseMove(102, 141);
    const QPoint labelAt = map.PanelMapa->pos();
    // Columns and rows count from 1, so 0 lies before the first cell; 282 and 197 lie past the
    // right and bottom edges. An unchecked index here would read outside the map's cells.
    for (const QPoint p : {QPoint(0, 50), QPoint(282, 50), QPoint(50, 0), QPoint(50, 197)})
        map.mapaMouseMove(p.x(), p.y());
    QCOMPARE(map.hoverCode(), 1);
    QCOMPARE(map.PanelMapa->pos(), labelAt);
    QCOMPARE(map.PanelMapa->text(), QStringLiteral("Andalucía"));
    // A click then acts on the last community seen inside the map.
    QSignalSpy clicks(&map, &RegionMap::communityClicked);
    map.mapaClick();
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 1);
}

void TestRegionMap::clickOnSeaOrOutOfRangeDoesNothing_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("basicScreen");
    QTest::newRow("sea") << 150 << 20 << false;
    QTest::newRow("value 25") << 10 << 10 << false;
    // The basic screen too takes only communities 1 to 19.
    QTest::newRow("value 25 on the basic screen") << 10 << 10 << true;
}

void TestRegionMap::clickOnSeaOrOutOfRangeDoesNothing()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, basicScreen);
    QWidget form;
    RegionMap map(&form, basicScreen ? RegionMapOptions::basic() : RegionMapOptions::intermediate());
    // A value set beforehand shows whether the click touched the selection. The move over
    // Andalucía that follows does the same for the hover code: if it were kept, the click would
    // report community 1.
    regionSelection().community = 7;
    map.mapaMouseMove(102, 141);
    map.mapaMouseMove(x, y);
    QSignalSpy clicks(&map, &RegionMap::communityClicked);
    map.mapaClick();
    QCOMPARE(clicks.size(), 0);
    QCOMPARE(regionSelection().community, 7);
    QVERIFY(!map.PanelMapa->isHidden());
}

void TestRegionMap::clickSelectsAndResolves()
{
    QWidget form;
    RegionMap map(&form, RegionMapOptions::higher());
    map.mapaMouseMove(188, 64); // Cataluña
    QSignalSpy clicks(&map, &RegionMap::communityClicked);
    map.mapaClick();
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 9);
    QVERIFY(map.PanelMapa->isHidden());
    // A reference to the shared selection, not a copy, so the last check of this test still sees
    // what the second map's click does to it.
    const RegionSelection &s = regionSelection();
    QCOMPARE(s.community, 9);
    // Community 9 is the ninth entry of the bases in writeCommunities, hence 34.
    QCOMPARE(s.base, 34);
    QVERIFY(s.comarcaFlag);
    QVERIFY(!s.madridFlag);

    // The degrees screen's map reports the click and leaves the selection alone.
    RegionMap degrees(&form, RegionMapOptions::degrees());
    degrees.mapaMouseMove(114, 89); // Madrid
    QSignalSpy degreeClicks(&degrees, &RegionMap::communityClicked);
    degrees.mapaClick();
    QCOMPARE(degreeClicks.at(0).at(0).toInt(), 13);
    QCOMPARE(s.community, 9);
}

void TestRegionMap::presetsPlaceTheLabel_data()
{
    // The label's expected place is the pointer's grid position plus an offset that depends on the
    // screen: 220 down for intermediate and higher, 130 down for basic and degrees, none for the
    // star map.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("mapAt");
    QTest::addColumn<QPoint>("labelAt");
    QTest::addColumn<QString>("caption");
    // The name has 62 characters. Cut at 45 it ends in "de los"; cut at 53 it ends in "cuarent",
    // in the middle of a word.
    const QString longName = QStringLiteral("Comunidad de nombre muy largo que pasa de los cuarenta y cinco");
    QTest::newRow("intermediate") << "intermediate" << QPoint(72, 150) << QPoint(102, 141 + 220) << longName.left(45).trimmed();
    QTest::newRow("higher") << "higher" << QPoint(88, 158) << QPoint(102, 141 + 220) << longName.left(53);
    QTest::newRow("basic") << "basic" << QPoint(130, 158) << QPoint(102, 141 + 130) << longName.left(45).trimmed();
    QTest::newRow("degrees") << "degrees" << QPoint(70, 76) << QPoint(102, 141 + 130) << longName.left(53);
    QTest::newRow("star map") << "star" << QPoint(0, 0) << QPoint(102, 141) << longName.left(53);
}

void TestRegionMap::presetsPlaceTheLabel()
{
    QFETCH(QString, screen);
    QFETCH(QPoint, mapAt);
    QFETCH(QPoint, labelAt);
    QFETCH(QString, caption);
    Table60 &c = placeData().comunida;
    // With its two digits the line has 64 characters, and a row of 55 leaves 53 for the name. That
    // is why the longest caption expected is 53 even on screens that do not shorten it further.
    c[1].set(padChars(comunidaLine(1, QStringLiteral("Comunidad de nombre muy largo que pasa de los cuarenta y cinco")), 55));
    const RegionMapOptions o = screen == "intermediate" ? RegionMapOptions::intermediate()
                               : screen == "higher"     ? RegionMapOptions::higher()
                               : screen == "basic"      ? RegionMapOptions::basic()
                               : screen == "degrees"    ? RegionMapOptions::degrees()
                                                        : RegionMapOptions::starMap();
    QWidget form;
    RegionMap map(&form, o);
    QCOMPARE(map.pos(), mapAt);
    map.mapaMouseMove(102, 141);
    QCOMPARE(map.PanelMapa->pos(), labelAt);
    QCOMPARE(map.PanelMapa->width(), 115);
    QCOMPARE(map.PanelMapa->text(), caption);
    // The detail maps exist only under two of the presets. Elsewhere mapac is null, so code that
    // uses it must know which preset built the map.
    QCOMPARE(map.mapac != nullptr, screen == "intermediate" || screen == "higher");
}

void TestRegionMap::resolveCommunity_data()
{
    // An entry is two characters, and its first digit is the data set: "37" lies in set 3 and "16"
    // in set 1. Successive provinces take successive entries from the community's base, so Almería
    // has "37" and Cádiz "38".
    QTest::addColumn<int>("community");
    QTest::addColumn<QStringList>("provinces");
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<int>("dataSet");
    QTest::newRow("Andalucía, two provinces in file order")
        << 1 << QStringList{QStringLiteral("Almería"), QStringLiteral("Cádiz")} << QByteArrayList{"37", "38"} << 3;
    QTest::newRow("Aragón") << 2 << QStringList{QStringLiteral("Huesca")} << QByteArrayList{"16"} << 1;
    QTest::newRow("no province lines: itself")
        << 3 << QStringList{QStringLiteral("Comunidad 3")} << QByteArrayList{"11"} << 1;
    QTest::newRow("Melilla, the last entry") << 19 << QStringList{QStringLiteral("Comunidad 19")} << QByteArrayList{"32"} << 3;
}

void TestRegionMap::resolveCommunity()
{
    QFETCH(int, community);
    QFETCH(QStringList, provinces);
    QFETCH(QByteArrayList, entries);
    QFETCH(int, dataSet);
    RegionSelection s;
    // The qualifier is needed: inside the class the plain name means the test slot, which hides
    // the free function.
    sendera::resolveCommunity(placeData().comunida, community, s);
    QCOMPARE(s.community, community);
    QCOMPARE(s.provinceCount, provinces.size());
    // The provinces in the selection count from 1 and the expected lists from 0, hence k - 1.
    for (int k = 1; k <= s.provinceCount; ++k) {
        QCOMPARE(s.provinceName[size_t(k)].str().trimmed(), provinces[k - 1]);
        QCOMPARE(s.provinceHeader[size_t(k)].str().trimmed(), provinces[k - 1]);
        QCOMPARE(s.provinceEntry(k), entries[k - 1]);
    }
    QVERIFY(s.provinceEntry(s.provinceCount + 1).isEmpty());
    QCOMPARE(s.placeDataSet(), dataSet);

    // A base past the code table names no province and no data set.
    Table60 &c = placeData().comunida;
    // The highest base in use is 64, so 70 finds no entry. The same selection object is used
    // again, which also shows that the earlier entry and data set do not survive.
    c[community].set(padChars(comunidaLine(70, QStringLiteral("Fuera")), 55));
    sendera::resolveCommunity(c, community, s);
    QVERIFY(s.provinceEntry(1).isEmpty());
    QCOMPARE(s.placeDataSet(), 0);
}

void TestRegionMap::comarcaClicks()
{
    QWidget form;
    RegionMap map(&form, RegionMapOptions::intermediate());
    map.showComarcaMap();
    QVERIFY(!map.mapac->isHidden());
    QVERIFY(map.mapam->isHidden());
    QSignalSpy clicks(&map, &RegionMap::comarcaClicked);

    map.mapacMouseMove(60, 60);
    QCOMPARE(map.PanelMapa->text(), QStringLiteral("Comarca 12"));
    QCOMPARE(map.mapac->cursor().shape(), Qt::PointingHandCursor);
    map.mapacClick();
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 12);
    QCOMPARE(regionSelection().comarca, 12);
    QVERIFY(map.listBarcelona->isHidden());

    map.mapacMouseMove(70, 70); // value 99: no comarca
    QCOMPARE(map.PanelMapa->text(), QString());
    QCOMPARE(map.mapac->cursor().shape(), Qt::ArrowCursor);
    map.mapacClick();
    QCOMPARE(clicks.size(), 1);

    // The Barcelonès opens its sub-area list instead of listing centres.
    map.mapacMouseMove(50, 50);
    map.mapacClick();
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(regionSelection().comarca, 37);
    QVERIFY(!map.listBarcelona->isHidden());
    QVERIFY(!map.BotCerrar->isHidden());
    QCOMPARE(map.listBarcelona->count(), 6);
    QCOMPARE(map.listBarcelona->item(0)->text(), QStringLiteral("Sub-area 1"));
    // Goes through the button's own clicked signal, so its connection is tested along with the
    // hiding of both the list and the button.
    map.BotCerrar->click();
    QVERIFY(map.listBarcelona->isHidden());
    QVERIFY(map.BotCerrar->isHidden());

    map.hideDetailMaps();
    QVERIFY(map.mapac->isHidden());
}

void TestRegionMap::subAreaList_data()
{
    // Items count from 1 here and stand for comarca 41 + item, so the fourth gives 45. The fifth
    // would be 46, but as a heading it selects nothing.
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("comarca"); // 0: ignored
    QTest::newRow("first") << 1 << 42;
    QTest::newRow("fourth") << 4 << 45;
    QTest::newRow("fifth, the heading") << 5 << 0;
    QTest::newRow("sixth") << 6 << 47;
}

void TestRegionMap::subAreaList()
{
    QFETCH(int, item);
    QFETCH(int, comarca);
    QWidget form;
    RegionMap map(&form, RegionMapOptions::higher());
    // Starts at 37, as after a click that opened the list, so an ignored item can be seen to leave
    // the value alone.
    regionSelection().comarca = 37;
    QSignalSpy clicks(&map, &RegionMap::comarcaClicked);
    // Through the list itself, as a click on the item.
    map.listBarcelona->show();
    // QListWidget counts its rows from 0, so item 1 of the data is row 0.
    emit map.listBarcelona->itemClicked(map.listBarcelona->item(item - 1));
    QCOMPARE(clicks.size(), comarca ? 1 : 0);
    QCOMPARE(regionSelection().comarca, comarca ? comarca : 37);
    if (comarca)
        QCOMPARE(clicks.at(0).at(0).toInt(), comarca);
}

void TestRegionMap::zoneCaption_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("caption");
    QTest::newRow("two names") << 3 << QStringLiteral("Alcobendas - Algete");
    QTest::newRow("three names, the fourth place left out") << 4 << QStringLiteral("Getafe - Leganés - Parla");
}

void TestRegionMap::zoneCaption()
{
    QFETCH(int, zone);
    QFETCH(QString, caption);
    QWidget form;
    RegionMap map(&form, RegionMapOptions::intermediate());
    map.showMadridMap();
    map.mapamMouseMove(zone == 3 ? 40 : 45, zone == 3 ? 40 : 45);
    QCOMPARE(map.PanelMapa->text(), caption);
    // A zone caption joins up to three names and needs the wider label. The width must go back to
    // 115 on leaving the zone, as checked below, or the next short caption would sit in a label of
    // the wrong size.
    QCOMPARE(map.PanelMapa->width(), 250);
    map.mapamMouseMove(100, 100); // outside every zone
    QCOMPARE(map.PanelMapa->text(), QString());
    QCOMPARE(map.PanelMapa->width(), 115);
    QCOMPARE(map.mapam->cursor().shape(), Qt::ArrowCursor);
}

void TestRegionMap::zoneClick()
{
    QWidget form;
    RegionMap map(&form, RegionMapOptions::intermediate());
    QSignalSpy clicks(&map, &RegionMap::zoneClicked);
    // The handlers are called without showing the Madrid map first: they work from the grid and
    // the last position. The click outside comes first, so the single signal counted later must be
    // from zone 4.
    map.mapamMouseMove(100, 100);
    map.mapamClick();
    QCOMPARE(clicks.size(), 0);
    map.mapamMouseMove(45, 45);
    map.mapamClick();
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(regionSelection().zone, 4);
    QVERIFY(map.PanelMapa->isHidden());
}

void TestRegionMap::communitiesOffering()
{
    // lu3: Almería ("7") and Melilla ("2"); lu1: Asturias ("1"). Title 5 is
    // taught in Almería and Melilla, title 8 in Asturias only, title 9 nowhere;
    // a centre of letter "E" (entry 10, inside Andalucía's range but no
    // province of it) teaches title 9 and still flags Andalucía.
    PlaceData &d = placeData();
    // Rows count from 1 and match the second argument of setTitles: row 1 of set 3 is Almería, row
    // 2 Melilla and row 3 the loose centre. The first character of a row is the second character
    // of its province's entry, so "7" in set 3 is entry "37".
    fillTable(d.lu[3], {"7Almería centro", "2Melilla centro", "ECentro suelto"}, 60);
    fillTable(d.lu[1], {"1Oviedo centro"}, 60);
    TitlesAtPlace &at = d.datluggm;
    at.setTitles(3, 1, {4, 5});
    at.setTitles(3, 2, {5});
    at.setTitles(3, 3, {9});
    at.setTitles(1, 1, {8});
    // A count beyond 25 is read as 25: title 30 stays out of reach.
    at.entry[1][1][0] = 1000;

    // Turns the flags into an ascending list of community numbers, so that a failed comparison can
    // be read. Index 0 belongs to no community and is skipped.
    auto flagged = [](const CommunityFlags &f) {
        QList<int> r;
        for (int c = 1; c <= 19; ++c)
            if (f[size_t(c)])
                r << c;
        return r;
    };
    // Title 5 is in rows 1 and 2 of set 3, whose letters "7" and "2" lead to Andalucía and
    // Melilla, so the result is 1 and 19.
    QCOMPARE(flagged(sendera::communitiesOffering(5, TrainingLevel::Intermediate)), (QList<int>{1, 19}));
    QCOMPARE(flagged(sendera::communitiesOffering(8, TrainingLevel::Intermediate)), (QList<int>{3}));
    QCOMPARE(flagged(sendera::communitiesOffering(9, TrainingLevel::Intermediate)), (QList<int>{1}));
    QCOMPARE(flagged(sendera::communitiesOffering(7, TrainingLevel::Intermediate)), QList<int>{});
    // The higher level reads its own table.
    QCOMPARE(flagged(sendera::communitiesOffering(5, TrainingLevel::Higher)), QList<int>{});
}

void TestRegionMap::markersPulseOnFlaggedCommunities()
{
    QWidget form;
    RegionMap map(&form, RegionMapOptions::intermediate());
    CommunityFlags flags{};
    flags[1] = true;
    flags[13] = true;
    // Hidden first, so that the later visibility check proves startMarkers shows the map.
    map.hide();
    map.startMarkers(flags);
    QVERIFY(map.markersRunning());
    QCOMPARE(map.TimerEstrellas->interval(), 200);
    QVERIFY(!map.isHidden());

    // A reference to the live canvas, so the lambda sees each step's drawing without fetching the
    // image again.
    const QImage &canvas = map.mapa->canvas();
    auto at = [&canvas](int r, int dx, int dy) {
        // Marker positions count from 1 and image pixels from 0, so a centre at column 102 is
        // drawn at pixel 101.
        const QPoint c = sharedBitmaps().regionPosition[size_t(r)] - QPoint(1, 1);
        return canvas.pixelColor(c.x() + dx, c.y() + dy);
    };
    // The steps are called directly. No event loop runs in this test, so the timer adds none of
    // its own and the colours can be checked after an exact number of steps.
    for (int step = 0; step < 3; ++step)
        map.TimerEstrellasTimer();
    // Three steps: rings of radius 1, 2 and 3, the last filled navy.
    QCOMPARE(at(1, 0, 0), colours::navy);
    QCOMPARE(at(13, 1, 1), colours::navy);
    QCOMPARE(at(5, 0, 0), sea); // Canarias teaches nothing
    // The fourth step draws a small maroon spot over the navy one: the spot
    // keeps its size, as the canvas is never cleared between steps.
    map.TimerEstrellasTimer();
    QCOMPARE(at(1, 0, 0), colours::maroon);
    QCOMPARE(at(1, 2, 0), colours::navy);
    map.TimerEstrellasTimer();
    QCOMPARE(at(1, 0, 0), QColor(255, 255, 0));

    // Stopping must also put back the plain map; otherwise the last spots would stay on screen.
    map.stopMarkers();
    QVERIFY(!map.markersRunning());
    QCOMPARE(at(1, 0, 0), sea);
    QCOMPARE(at(13, 1, 1), sea);
}

void TestRegionMap::restartingLeavesACleanMap()
{
    QWidget form;
    RegionMap map(&form, RegionMapOptions::higher());
    CommunityFlags three{};
    // Three spots in different places, drawn for four steps, leave marks that the second start has
    // to remove.
    three[1] = three[9] = three[16] = true;
    map.startMarkers(three);
    for (int step = 0; step < 4; ++step)
        map.TimerEstrellasTimer();
    // A title taught nowhere: the spots of the last one go, none come.
    map.startMarkers(CommunityFlags{});
    for (int step = 0; step < 6; ++step)
        map.TimerEstrellasTimer();
    // Compares the whole image, so a leftover pixel anywhere fails the test. The source is
    // converted because QImage equality also requires the same pixel format.
    QCOMPARE(map.mapa->canvas(), sharedBitmaps().mapSpain.convertToFormat(QImage::Format_RGB32));
}

// On the sample data every marker centre lies in its own community, so a
// spot is drawn where the pointer shows that community's name; Andalucía's
// name shows under the pointer at its centre.
void TestRegionMap::sampleMap()
{
    // From here the sample files replace the invented tables from init. They have to be copied
    // before startupLoading reads the folder, and the communities are loaded after that.
    test::Fixture fx;
    QVERIFY(fx.copySampleData());
    QVERIFY(startupLoading(fx.programFolder()));
    QVERIFY(loadComunida());
    QWidget form;
    RegionMap map(&form, RegionMapOptions::intermediate());
    for (int r = 1; r <= 19; ++r) {
        const QPoint c = sharedBitmaps().regionPosition[size_t(r)];
        map.mapaMouseMove(c.x(), c.y());
        QCOMPARE(map.hoverCode(), r);
        QVERIFY(!map.PanelMapa->text().isEmpty());
    }
    map.mapaMouseMove(102, 141);
    QCOMPARE(map.PanelMapa->text(), QStringLiteral("Andalucía"));
    map.mapaMouseMove(5, 5); // the Atlantic
    QCOMPARE(map.PanelMapa->text(), QString());
}

// QTEST_MAIN creates the application object before the test object, which the widgets need. The
// .moc file is included because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestRegionMap)
#include "tst_regionmap.moc"

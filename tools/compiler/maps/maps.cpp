// The three maps: "mapa" (the 19 communities), "mapac" (the 41 comarcas of
// Catalonia) and "mapam" (the 28 zones of the Madrid region), drawn from the
// boundaries in data/geo/, the region grids "puntos3" computed from the very
// same raster, and the name files "comarcas" and "comarcasm".

#include "compiler.h"
#include "mapsgeo.h"

#include "bitmaps.h"
#include "comarcas.h"
#include "regiongrids.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtEndian>
#include <QSet>
#include <map>
#include <set>

namespace senderac {

namespace {

using sendera::detailMapHeight;
using sendera::mapWidth;
using sendera::spainMapHeight;

constexpr int communities = 19;
constexpr int canarias = 5, ceuta = 18, melilla = 19;

// The statistics institute's code of community r (1..19) in the boundary
// files; the program numbers the communities in their own order.
const char *const communityCode[communities + 1] = {
    nullptr, "01", "02", "03", "04", "05", "06", "08", "07", "09", "11",
    "12",    "17", "13", "14", "15", "10", "16", "18", "19",
};
const char *const gibraltarCode = "20";

// Provinces around each detail map, drawn as land without region.
const QStringList catalanNeighbours{QStringLiteral("22"), QStringLiteral("44"), QStringLiteral("50"),
                                    QStringLiteral("12")};
const QStringList madridNeighbours{QStringLiteral("45"), QStringLiteral("19"), QStringLiteral("16"),
                                   QStringLiteral("05"), QStringLiteral("40")};

// Land beyond the border as background (degrees): the Madrid region lies
// inland; north of Catalonia, France and Andorra, whose coast the boundary
// files lack, run up to the Roussillon shore (Leucate, Canet, Argelès,
// Port-Vendres, Cerbère). Spain's own boundaries are drawn over it.
const QPolygonF inland{{-10, 35}, {-10, 45}, {5, 45}, {5, 35}};
const QPolygonF beyondPyrenees{{-1.0, 44.0}, {3.05, 44.0}, {3.05, 42.90}, {3.04, 42.70}, {3.05, 42.55},
                               {3.11, 42.52}, {3.17, 42.44}, {3.10, 42.20}, {-1.0, 42.20}};

const QString geo = QStringLiteral("geo/");

QByteArray readGeoFile(Build &b, const QString &name)
{
    QFile f(b.sourceDir().filePath(geo + name));
    if (!f.open(QIODevice::ReadOnly)) {
        b.error(QStringLiteral("data/geo/") + name, 0, QStringLiteral("missing (tools/fetch-geo.sh brings it)"));
        return {};
    }
    return f.readAll();
}

bool features(Build &b, const QString &file, const QString &object, QList<GeoFeature> *out)
{
    const QByteArray json = readGeoFile(b, file);
    if (json.isEmpty())
        return false;
    QString why;
    if (!readTopoJson(json, object, out, &why)) {
        b.error(QStringLiteral("data/geo/") + file, 0, why);
        return false;
    }
    return true;
}

// "NN CODE name" lines: which region each municipality belongs to.
QHash<QString, int> readMembership(Build &b, const QString &file, int regions)
{
    static const QRegularExpression record(QStringLiteral("^(\\d{2}) (\\d{5}) (.+)$"));
    QHash<QString, int> member;
    QSet<int> seen;
    for (const SourceLine &l : b.readSourceRecords(geo + file)) {
        const auto m = record.match(l.text);
        const int n = m.captured(1).toInt();
        if (!m.hasMatch() || n < 1 || n > regions) {
            b.error(QStringLiteral("data/geo/") + file, l.line,
                    QStringLiteral("expected \"NN code name\" with NN from 01 to %1").arg(regions));
            continue;
        }
        if (member.contains(m.captured(2)))
            b.error(QStringLiteral("data/geo/") + file, l.line, QStringLiteral("municipality listed twice"));
        member.insert(m.captured(2), n);
        seen.insert(n);
    }
    for (int n = 1; n <= regions; ++n)
        if (!seen.contains(n))
            b.error(QStringLiteral("data/geo/") + file, 0, QStringLiteral("region %1 has no municipality").arg(n));
    return member;
}

// A detail map: the neighbouring provinces as plain land, then every
// municipality of the listed provinces in the colour of its region.
LabelRaster detailRaster(Build &b, const QString &membershipFile, int regions, const QStringList &provinces,
                         const QStringList &neighbours, const sendera::MapProjection &projection,
                         const QPolygonF &foreignLand = {})
{
    LabelRaster raster(mapWidth, detailMapHeight);
    if (!foreignLand.isEmpty()) {
        GeoFeature land;
        land.rings.append(foreignLand);
        raster.fill(projectedPath(land, projection), labelNeighbour);
    }
    QList<GeoFeature> provinceShapes, municipalities;
    if (!features(b, QStringLiteral("municipalities.json"), QStringLiteral("provinces"), &provinceShapes)
        || !features(b, QStringLiteral("municipalities.json"), QStringLiteral("municipalities"), &municipalities))
        return raster;
    for (const GeoFeature &f : provinceShapes)
        if (neighbours.contains(f.id))
            raster.fill(projectedPath(f, projection), labelNeighbour);

    const QHash<QString, int> member = readMembership(b, membershipFile, regions);
    QSet<QString> drawn;
    for (const GeoFeature &f : municipalities) {
        if (!provinces.contains(f.id.left(2)))
            continue;
        const auto it = member.constFind(f.id);
        if (it == member.constEnd()) {
            b.error(QStringLiteral("data/geo/") + membershipFile, 0,
                    QStringLiteral("municipality %1 (%2) belongs to no region").arg(f.id, f.name));
            continue;
        }
        raster.fill(projectedPath(f, projection), *it);
        drawn.insert(f.id);
    }
    for (auto it = member.constBegin(); it != member.constEnd(); ++it)
        if (!drawn.contains(it.key()))
            b.error(QStringLiteral("data/geo/") + membershipFile, 0,
                    QStringLiteral("municipality %1 has no boundary in municipalities.json").arg(it.key()));
    return raster;
}

LabelRaster spainRaster(Build &b)
{
    LabelRaster raster(mapWidth, spainMapHeight);
    QList<GeoFeature> regions;
    if (!features(b, QStringLiteral("autonomous_regions.json"), QStringLiteral("autonomous_regions"), &regions))
        return raster;
    QHash<QString, const GeoFeature *> byCode;
    for (const GeoFeature &f : regions)
        byCode.insert(f.id, &f);

    for (int r = 1; r <= communities; ++r) {
        const GeoFeature *f = byCode.value(QString::fromLatin1(communityCode[r]));
        if (!f) {
            b.error(QStringLiteral("data/geo/autonomous_regions.json"), 0,
                    QStringLiteral("no boundary with code %1").arg(QLatin1String(communityCode[r])));
            continue;
        }
        if (r == ceuta || r == melilla)
            continue; // too small at this scale: drawn as symbols below
        if (r == canarias) {
            // The islands in an inset box, lower right, around their marker.
            const QRectF islands = projectedPath(*f, sendera::canaryInsetProjection).boundingRect();
            const QRect box = islands.toAlignedRect().adjusted(-4, -4, 4, 4);
            raster.frame(box, labelFrame);
            raster.fill(projectedPath(*f, sendera::canaryInsetProjection), r);
            continue;
        }
        raster.fill(projectedPath(*f, sendera::spainProjection), r);
    }
    if (const GeoFeature *g = byCode.value(QString::fromLatin1(gibraltarCode)))
        raster.fill(projectedPath(*g, sendera::spainProjection), labelNeighbour);

    // Ceuta and Melilla: small round symbols around their marker points.
    for (int r : {ceuta, melilla})
        raster.fillEllipse(sendera::regionPositions()[size_t(r)], 2.7, r);
    return raster;
}

template <size_t H>
void copyGrid(const LabelRaster &raster, int regions,
              std::array<std::array<std::uint8_t, H>, sendera::mapWidth + 1> &grid)
{
    for (int x = 1; x <= raster.width(); ++x)
        for (int y = 1; y <= raster.height() && y < int(H); ++y) {
            const int l = raster.at(x - 1, y - 1);
            grid[size_t(x)][size_t(y)] = std::uint8_t(l >= 1 && l <= regions ? l : 0);
        }
}

// Names are counted in Latin-1 characters, as the program's columns are.
bool checkName(Build &b, const QString &file, const SourceLine &l, const QString &name, int max)
{
    QByteArray bytes;
    if (!toLatin1(name, &bytes)) {
        b.error(file, l.line, QStringLiteral("a character that Latin-1 cannot hold"));
        return false;
    }
    if (bytes.size() > max) {
        b.error(file, l.line, QStringLiteral("name of %1 characters; at most %2").arg(bytes.size()).arg(max));
        return false;
    }
    return true;
}

void buildComarcas(Build &b)
{
    static const QRegularExpression comarcaLine(QStringLiteral("^(\\d{2}) (\\S{2}) (.+)$"));
    static const QRegularExpression subAreaLine(QStringLiteral("^(\\S{2}) (.+)$"));
    const QString file = QStringLiteral("data/geo/comarcas.txt");
    auto t = std::make_unique<sendera::ComarcaTables>();
    QSet<QString> codes;
    int line = 0;
    for (const SourceLine &l : b.readSourceRecords(geo + QStringLiteral("comarcas.txt"))) {
        ++line;
        QString code, name;
        if (line <= sendera::comarcaCount) {
            const auto m = comarcaLine.match(l.text);
            if (!m.hasMatch() || m.captured(1).toInt() != line) {
                b.error(file, l.line, QStringLiteral("expected comarca %1 as \"NN code name\"").arg(line));
                continue;
            }
            code = m.captured(2);
            name = m.captured(3);
            checkName(b, file, l, name, 20);
        } else {
            const auto m = subAreaLine.match(l.text);
            if (!m.hasMatch()) {
                b.error(file, l.line, QStringLiteral("expected a sub-area as \"code name\""));
                continue;
            }
            code = m.captured(1);
            name = m.captured(2);
            checkName(b, file, l, name, 30);
        }
        if (codes.contains(code))
            b.error(file, l.line, QStringLiteral("code %1 used twice").arg(code));
        codes.insert(code);
        if (line > sendera::comarcaEntries) {
            b.error(file, l.line, QStringLiteral("more lines than the table holds"));
            break;
        }
        t->comarca[size_t(line)].code.set(code.toUtf8());
        t->comarca[size_t(line)].name.set(name.toUtf8());
        t->comarcaLines = line;
    }
    if (t->comarcaLines < sendera::comarcaCount + 5)
        b.error(file, 0, QStringLiteral("the 41 comarcas and at least five sub-areas are needed"));
    b.writeBinary(QStringLiteral("comarcas"), sendera::writeComarcas(*t));
}

void buildZones(Build &b)
{
    static const QRegularExpression record(QStringLiteral("^(\\d{2}) (\\S{2}) (.+)$"));
    const QString file = QStringLiteral("data/geo/comarcasm.txt");
    auto t = std::make_unique<sendera::ComarcaTables>();
    std::map<int, QString> zoneCodes;
    for (const SourceLine &l : b.readSourceRecords(geo + QStringLiteral("comarcasm.txt"))) {
        const auto m = record.match(l.text);
        const int zone = m.captured(1).toInt();
        if (!m.hasMatch() || zone < 1 || zone > sendera::zoneCount) {
            b.error(file, l.line, QStringLiteral("expected \"NN code name\" with a zone from 01 to 28"));
            continue;
        }
        const QString code = m.captured(2);
        if (zoneCodes.count(zone) && zoneCodes[zone] != code)
            b.error(file, l.line, QStringLiteral("every line of a zone carries the zone's code"));
        for (const auto &[z, c] : zoneCodes)
            if (z != zone && c == code)
                b.error(file, l.line, QStringLiteral("code %1 is zone %2's").arg(code).arg(z));
        zoneCodes[zone] = code;
        checkName(b, file, l, m.captured(3), 25);
        if (t->placeCount == sendera::zonePlaces) {
            b.error(file, l.line, QStringLiteral("more places than the table holds"));
            break;
        }
        sendera::ZonePlace &p = t->place[size_t(++t->placeCount)];
        p.code.set(code.toUtf8());
        p.name.set(m.captured(3).toUtf8());
        p.zone = zone;
    }
    b.writeBinary(QStringLiteral("comarcasm"), sendera::writeComarcasm(*t));
}

void buildMaps(Build &b)
{
    auto grids = std::make_unique<sendera::RegionGrids>();

    const LabelRaster spain = spainRaster(b);
    b.writeImage(QStringLiteral("mapa"), drawMapPicture(spain, regionColours(spain, communities)));
    copyGrid(spain, communities, grids->spain);

    const LabelRaster catalonia =
        detailRaster(b, QStringLiteral("comarcas-municipis.txt"), sendera::comarcaCount,
                     {QStringLiteral("08"), QStringLiteral("17"), QStringLiteral("25"), QStringLiteral("43")},
                     catalanNeighbours, sendera::comarcaProjection, beyondPyrenees);
    b.writeImage(QStringLiteral("mapac"), drawMapPicture(catalonia, regionColours(catalonia, sendera::comarcaCount)));
    copyGrid(catalonia, sendera::comarcaCount, grids->comarca);

    const LabelRaster madrid = detailRaster(b, QStringLiteral("madrid-zonas.txt"), sendera::zoneCount,
                                            {QStringLiteral("28")}, madridNeighbours, sendera::madridProjection, inland);
    b.writeImage(QStringLiteral("mapam"), drawMapPicture(madrid, regionColours(madrid, sendera::zoneCount)));
    copyGrid(madrid, sendera::zoneCount, grids->madrid);

    b.writeBinary(QStringLiteral("puntos3"), sendera::writeRegionGrids(*grids));
    buildComarcas(b);
    buildZones(b);
}

// ---- Validation ---------------------------------------------------------------

QImage readPicture(Validate &v, const QString &file, int height)
{
    bool ok = false;
    const QByteArray bytes = v.read(file, &ok);
    if (!ok)
        return {};
    QImage image = QImage::fromData(bytes, "BMP");
    if (image.isNull()) {
        v.problem(file, 0, QStringLiteral("not a BMP picture"));
        return {};
    }
    if (image.width() != mapWidth || image.height() != height) {
        v.problem(file, 0, QStringLiteral("%1 x %2 pixels; the map is %3 x %4")
                               .arg(image.width()).arg(image.height()).arg(mapWidth).arg(height));
        return {};
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// Every region has pixels, all of them in its own colour or its border
// shade; no colour belongs to two regions, and no pixel outside the
// regions shows a region's colour.
template <typename Lookup>
void checkPictureAgainstGrid(Validate &v, const QString &file, const QImage &picture, int regions, Lookup region)
{
    if (picture.isNull())
        return;
    std::vector<std::map<QRgb, int>> histogram(size_t(regions + 1));
    for (int y = 1; y <= picture.height(); ++y)
        for (int x = 1; x <= picture.width(); ++x)
            ++histogram[size_t(region(x, y))][picture.pixel(x - 1, y - 1)];
    std::vector<QRgb> fill(size_t(regions + 1), 0);
    QHash<QRgb, int> owner;
    for (int r = 1; r <= regions; ++r) {
        const auto &h = histogram[size_t(r)];
        if (h.empty()) {
            v.problem(QStringLiteral("puntos3"), 0, QStringLiteral("%1: region %2 has no pixel").arg(file).arg(r));
            continue;
        }
        // The fill is the colour that, with its border shade, covers the
        // most pixels (small islands can have more border than fill).
        QRgb main = h.begin()->first;
        int covered = -1;
        for (const auto &[c, n] : h) {
            const auto e = h.find(edgeShade(QColor(c)).rgb());
            const int cover = n + (e != h.end() ? e->second : 0);
            if (cover > covered) {
                main = c;
                covered = cover;
            }
        }
        fill[size_t(r)] = main;
        const QRgb edge = edgeShade(QColor(main)).rgb();
        int stray = 0;
        for (const auto &[c, n] : h)
            if (c != main && c != edge)
                stray += n;
        if (stray)
            v.problem(file, 0, QStringLiteral("%1 pixels of region %2 are not in its colour").arg(stray).arg(r));
        for (QRgb c : {main, edge}) {
            if (owner.contains(c) && owner[c] != r)
                v.problem(file, 0, QStringLiteral("regions %1 and %2 share a colour").arg(owner[c]).arg(r));
            owner.insert(c, r);
        }
    }
    // Regions side by side must be told apart at a glance.
    std::set<std::pair<int, int>> alike;
    for (int y = 1; y <= picture.height(); ++y)
        for (int x = 1; x <= picture.width(); ++x) {
            const int a = region(x, y);
            for (const int b : {region(x + 1, y), region(x, y + 1)}) {
                if (a == 0 || b == 0 || a == b || fill[size_t(a)] == 0 || fill[size_t(b)] == 0)
                    continue;
                const QRgb p = fill[size_t(a)], q = fill[size_t(b)];
                const int distance = qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
                if (distance < 40)
                    alike.insert({qMin(a, b), qMax(a, b)});
            }
        }
    for (const auto &[a, b] : alike)
        v.problem(file, 0, QStringLiteral("regions %1 and %2 lie side by side in nearly the same colour").arg(a).arg(b));
    for (const auto &[c, n] : histogram[0])
        if (owner.contains(c))
            v.problem(file, 0, QStringLiteral("%1 pixels outside every region show region %2's colour")
                                   .arg(n).arg(owner[c]));
}

// The raw integers of "puntos3": each within its map's range.
void checkGridValues(Validate &v, const QByteArray &bytes)
{
    int bad = 0;
    for (int x = 1; x <= mapWidth; ++x)
        for (int i = 1; i <= sendera::regionIntsPerRow; ++i) {
            const qsizetype at = (qsizetype(x - 1) * sendera::regionIntsPerRow + (i - 1)) * 4;
            const qint32 value = qFromLittleEndian<qint32>(bytes.constData() + at);
            const int max = i <= spainMapHeight ? communities
                            : i <= spainMapHeight + detailMapHeight ? sendera::comarcaCount
                                                                     : sendera::zoneCount;
            if (value < 0 || value > max)
                ++bad;
        }
    if (bad)
        v.problem(QStringLiteral("puntos3"), 0, QStringLiteral("%1 values outside their map's range").arg(bad));
}

void validateNames(Validate &v)
{
    bool ok = false;
    const QByteArray comarcasBytes = v.read(QStringLiteral("comarcas"), &ok);
    const QByteArray zonesBytes = v.read(QStringLiteral("comarcasm"), &ok);
    auto t = std::make_unique<sendera::ComarcaTables>();
    if (const int bad = sendera::fillComarcas(comarcasBytes, *t))
        v.problem(QStringLiteral("comarcas"), bad, QStringLiteral("the comarca number is not a number"));
    if (const int bad = sendera::fillComarcasm(zonesBytes, *t))
        v.problem(QStringLiteral("comarcasm"), bad, QStringLiteral("the zone number is not a number"));

    QHash<QByteArray, int> codes;
    for (int n = 1; n <= t->comarcaLines; ++n) {
        const QByteArray code = t->comarcaCode(n);
        if (code.size() != 2 || t->comarcaName(n).isEmpty())
            v.problem(QStringLiteral("comarcas"), n, QStringLiteral("entry %1 lacks its code or name").arg(n));
        else if (codes.contains(code))
            v.problem(QStringLiteral("comarcas"), n, QStringLiteral("code %1 is also entry %2's")
                                                         .arg(QString::fromLatin1(code)).arg(codes[code]));
        codes.insert(code, n);
    }
    if (t->comarcaLines < sendera::comarcaCount + 5 || !t->comarcaName(46).startsWith(QLatin1Char('-')))
        v.problem(QStringLiteral("comarcas"), 46,
                  QStringLiteral("the fifth sub-area, which the list ignores when clicked, should be a heading"));

    QHash<QByteArray, int> zoneOfCode;
    for (int z = 1; z <= sendera::zoneCount; ++z) {
        const QByteArray code = t->zoneCode(z);
        if (t->zoneNameText(z, 2).isEmpty())
            v.problem(QStringLiteral("comarcasm"), 0, QStringLiteral("zone %1 needs at least two names").arg(z));
        if (code.size() != 2)
            continue;
        if (zoneOfCode.contains(code))
            v.problem(QStringLiteral("comarcasm"), 0, QStringLiteral("zones %1 and %2 share code %3")
                                                          .arg(zoneOfCode[code]).arg(z).arg(QString::fromLatin1(code)));
        zoneOfCode.insert(code, z);
    }
}

void validateMaps(Validate &v)
{
    bool ok = false;
    const QByteArray bytes = v.read(QStringLiteral("puntos3"), &ok);
    auto grids = std::make_unique<sendera::RegionGrids>();
    if (ok && (bytes.size() != sendera::regionGridFileSize || !sendera::fillRegionGrids(bytes, *grids))) {
        v.problem(QStringLiteral("puntos3"), 0, QStringLiteral("%1 bytes; the grids take %2")
                                                     .arg(bytes.size()).arg(sendera::regionGridFileSize));
        ok = false;
    }
    if (ok) {
        checkGridValues(v, bytes);
        const sendera::RegionGrids &g = *grids;
        checkPictureAgainstGrid(v, QStringLiteral("mapa"), readPicture(v, QStringLiteral("mapa"), spainMapHeight),
                                communities, [&](int x, int y) { return g.community(x, y); });
        checkPictureAgainstGrid(v, QStringLiteral("mapac"), readPicture(v, QStringLiteral("mapac"), detailMapHeight),
                                sendera::comarcaCount, [&](int x, int y) { return g.comarcaAt(x, y); });
        checkPictureAgainstGrid(v, QStringLiteral("mapam"), readPicture(v, QStringLiteral("mapam"), detailMapHeight),
                                sendera::zoneCount, [&](int x, int y) { return g.zone(x, y); });
        // The program's fixed marker points each lie inside their community.
        for (int r = 1; r <= communities; ++r) {
            const QPoint p = sendera::regionPositions()[size_t(r)];
            if (g.community(p.x(), p.y()) != r)
                v.problem(QStringLiteral("puntos3"), 0, QStringLiteral("the marker of community %1 at %2, %3 lies on %4")
                                                             .arg(r).arg(p.x()).arg(p.y()).arg(g.community(p.x(), p.y())));
        }
    }
    validateNames(v);
}

} // namespace

extern const Module mapsModule{"maps", buildMaps, validateMaps};

} // namespace senderac

/*
 * Turns TopoJSON boundaries into a coloured map picture in stages. readTopoJson joins shared arcs
 * into rings of longitude and latitude, and projectedPath turns a feature's rings into a path in
 * picture coordinates. LabelRaster paints such paths as one label per pixel, and the later steps
 * read those labels instead of the geometry. regionColours finds which regions lie close together
 * in the raster and gives each a fill, and drawMapPicture combines raster and fills into the final
 * image. The raster must therefore be fully painted before either of them runs, and both must see
 * the same raster.
 */
#include "mapsgeo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <map>
#include <set>

namespace senderac {

namespace {

// The arcs of the file, shared by the rings that refer to them by index. A negative index is the
// bitwise complement of the real one: -1 means arc 0 backwards and -3 means arc 2 backwards, so
// that arc 0 can be reversed too. Check an index with valid() before calling get(), which does no
// check.
struct Arcs {
    QList<QPolygonF> list;
    bool valid(int i) const { return (i >= 0 ? i : ~i) < list.size(); }
    // Arc i forwards, or arc ~i backwards for a negative index.
    QPolygonF get(int i) const
    {
        if (i >= 0)
            return list[i];
        QPolygonF r = list[~i];
        std::reverse(r.begin(), r.end());
        return r;
    }
};

// Joins the arcs into one outline. Consecutive arcs share their joint, so each arc after the first
// gives up its first point: A B C followed by C D becomes A B C D. An empty index list succeeds
// with an empty outline.
bool ring(const Arcs &arcs, const QJsonArray &indexes, QPolygonF *out)
{
    out->clear();
    for (const QJsonValue &v : indexes) {
        const int i = v.toInt();
        // toInt() gives 0 for a value that is not a number, and 0 is a usable arc index, so the
        // type has to be tested as well.
        if (!v.isDouble() || !arcs.valid(i))
            return false;
        const QPolygonF a = arcs.get(i);
        for (qsizetype k = out->isEmpty() ? 0 : 1; k < a.size(); ++k)
            out->append(a[k]);
    }
    return true;
}

} // namespace

bool readTopoJson(const QByteArray &json, const QString &object, QList<GeoFeature> *features, QString *error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (doc.isNull()) {
        *error = QStringLiteral("not JSON: ") + pe.errorString();
        return false;
    }
    const QJsonObject top = doc.object();
    const QJsonObject transform = top.value(QLatin1String("transform")).toObject();
    const QJsonArray scale = transform.value(QLatin1String("scale")).toArray();
    const QJsonArray translate = transform.value(QLatin1String("translate")).toArray();
    // Without both a scale and a translate pair, positions are taken as absolute coordinates and
    // the transform stays neutral.
    const bool quantized = scale.size() == 2 && translate.size() == 2;
    const double sx = quantized ? scale[0].toDouble() : 1, sy = quantized ? scale[1].toDouble() : 1;
    const double tx = quantized ? translate[0].toDouble() : 0, ty = quantized ? translate[1].toDouble() : 0;

    Arcs arcs;
    for (const QJsonValue &a : top.value(QLatin1String("arcs")).toArray()) {
        QPolygonF points;
        // The running sums start again at zero for each arc, since the first position of an arc is
        // its full grid position and the later ones are steps from it. With scale 0.01 and
        // translate 10, x values 100 and 5 become 11 and 11.05.
        double x = 0, y = 0;
        for (const QJsonValue &p : a.toArray()) {
            const QJsonArray xy = p.toArray();
            if (xy.size() < 2) {
                *error = QStringLiteral("an arc position without two numbers");
                return false;
            }
            if (quantized) { // positions are deltas of the quantized grid
                x += xy[0].toDouble();
                y += xy[1].toDouble();
                points.append({x * sx + tx, y * sy + ty});
            } else {
                points.append({xy[0].toDouble(), xy[1].toDouble()});
            }
        }
        arcs.list.append(points);
    }

    const QJsonObject obj = top.value(QLatin1String("objects")).toObject().value(object).toObject();
    if (obj.isEmpty()) {
        *error = QStringLiteral("no object \"%1\"").arg(object);
        return false;
    }
    // The caller's list is untouched by the failures above. A broken ring further down returns
    // false with the geometries read before it still in the list, so use the list only on true.
    features->clear();
    for (const QJsonValue &gv : obj.value(QLatin1String("geometries")).toArray()) {
        const QJsonObject g = gv.toObject();
        GeoFeature f;
        const QJsonValue id = g.value(QLatin1String("id"));
        // Numeric ids become decimal text, 7 giving "7"; an id that is missing gives "0".
        f.id = id.isString() ? id.toString() : QString::number(id.toInt());
        f.name = g.value(QLatin1String("properties")).toObject().value(QLatin1String("name")).toString();
        const QString type = g.value(QLatin1String("type")).toString();
        // A Polygon's arcs are a list of rings and a MultiPolygon's a list of such lists. Wrapping
        // the single polygon lets one loop read both.
        QList<QJsonArray> polygons;
        if (type == QLatin1String("Polygon")) {
            polygons.append(g.value(QLatin1String("arcs")).toArray());
        } else if (type == QLatin1String("MultiPolygon")) {
            for (const QJsonValue &p : g.value(QLatin1String("arcs")).toArray())
                polygons.append(p.toArray());
        } else {
            continue; // points and empty geometries draw nothing
        }
        for (const QJsonArray &polygon : polygons) {
            for (const QJsonValue &r : polygon) {
                QPolygonF points;
                if (!ring(arcs, r.toArray(), &points)) {
                    *error = QStringLiteral("a broken ring in geometry %1").arg(f.id);
                    return false;
                }
                if (points.size() >= 3) // simplification can shrink an islet to a point
                    f.rings.append(points);
            }
        }
        // A feature is kept even if all its rings were too small, so its id and name still reach
        // the caller.
        features->append(f);
    }
    return true;
}

QPainterPath projectedPath(const GeoFeature &feature, const sendera::MapProjection &projection)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF &r : feature.rings) {
        QPolygonF p;
        p.reserve(r.size());
        // The half pixel moves pixel centres from .5 to whole numbers for the painter. fillEllipse
        // applies the same shift, so the two kinds of shape line up.
        for (const QPointF &lonLat : r)
            p.append(projection.at(lonLat.x(), lonLat.y()) - QPointF(0.5, 0.5));
        path.addPolygon(p);
        path.closeSubpath();
    }
    return path;
}

// The label is stored in the blue channel, so labels must fit 0 to 255. Pixels that are never
// painted stay sea.
LabelRaster::LabelRaster(int width, int height) : image_(width, height, QImage::Format_RGB32)
{
    image_.fill(QColor(0, 0, labelSea));
}

// A later call overwrites the labels of an earlier one, so the order of calls decides who owns an
// overlap.
void LabelRaster::fill(const QPainterPath &path, int label)
{
    QPainter p(&image_);
    // Smoothing would blend labels at the outline: halfway between 10 and 0 lies 5, which is
    // another region.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, label));
    p.drawPath(path);
}

void LabelRaster::fillEllipse(const QPointF &centre, double radius, int label)
{
    QPainterPath path;
    path.addEllipse(centre - QPointF(0.5, 0.5), radius, radius);
    fill(path, label);
}

// Draws a line one pixel wide just inside the rectangle and leaves its interior alone. QRect's
// right() and bottom() are the last column and row within it.
void LabelRaster::frame(const QRect &r, int label)
{
    QPainter p(&image_);
    const QColor c(0, 0, label);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

// Positions outside the raster read as sea, so callers can look past the rim without a bounds test
// unless sea itself matters to them.
int LabelRaster::at(int x0, int y0) const
{
    if (x0 < 0 || y0 < 0 || x0 >= image_.width() || y0 >= image_.height())
        return labelSea;
    return qBlue(image_.pixel(x0, y0));
}

QColor seaColour(int distanceToLand)
{
    switch (distanceToLand) {
    case 1: return QColor(150, 196, 226);
    case 2: return QColor(170, 209, 234);
    case 3: return QColor(183, 218, 239);
    default: return QColor(197, 227, 243);
    }
}

QColor neighbourColour(bool edge) { return edge ? QColor(176, 170, 158) : QColor(233, 229, 219); }
QColor frameColour() { return QColor(104, 114, 130); }

// Mixes 45 percent of the fill with 55 percent of a dark blue-grey; the added 50 rounds to
// nearest. A red of 250 gives (11250 + 3630 + 50) / 100 = 149.
QColor edgeShade(const QColor &fill)
{
    auto mix = [](int a, int b) { return (a * 45 + b * 55 + 50) / 100; };
    return QColor(mix(fill.red(), 66), mix(fill.green(), 66), mix(fill.blue(), 86));
}

namespace {
bool isRegion(int label, int regions) { return label >= 1 && label <= regions; }
// Sum of the channel differences. The first and fifth palette entries differ by 3 + 38 + 24 = 65,
// which is under the limit of 80 and counts as similar.
int colourDistance(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}
} // namespace

QList<QColor> regionColours(const LabelRaster &raster, int regions)
{
    // Soft, clearly different hues, none of them close to the sea's blue.
    static const QColor palette[] = {
        {250, 230, 140}, {178, 218, 158}, {245, 180, 168}, {198, 186, 234},
        {247, 192, 116}, {146, 210, 196}, {236, 186, 220}, {220, 204, 170},
    };
    constexpr int paletteSize = int(sizeof(palette) / sizeof(palette[0]));

    // Indexed by label, so slot 0 stays empty. The sets absorb the many repeated sightings of the
    // same pair.
    std::vector<std::set<int>> neighbours(size_t(regions + 1));
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const int a = raster.at(x, y);
            if (!isRegion(a, regions))
                continue;
            // Regions up to two pixels apart count as neighbours: thin gaps
            // and corners should not put equal colours side by side.
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int b = raster.at(x + dx, y + dy);
                    if (isRegion(b, regions) && b != a) {
                        neighbours[size_t(a)].insert(b);
                        neighbours[size_t(b)].insert(a);
                    }
                }
        }

    QList<int> order;
    for (int r = 1; r <= regions; ++r)
        order.append(r);
    // Regions with the most neighbours choose first, while they still have the most freedom. The
    // stable sort keeps ties in label order, so the same raster gives the same colours.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return neighbours[size_t(a)].size() > neighbours[size_t(b)].size(); });
    // -1 marks a region without a hue yet; such neighbours cost nothing and must not be used to
    // index the palette.
    std::vector<int> chosen(size_t(regions + 1), -1);
    std::vector<int> uses(paletteSize, 0);
    for (int r : order) {
        int best = -1;
        long bestCost = 0;
        for (int c = 0; c < paletteSize; ++c) {
            // The same hue beside a region is a clash; a similar one nearly so.
            long clashes = 0;
            for (int n : neighbours[size_t(r)]) {
                const int other = chosen[size_t(n)];
                if (other == c)
                    clashes += 1000;
                else if (other >= 0 && colourDistance(palette[c], palette[other]) < 80)
                    clashes += 100;
            }
            // The use count spreads the hues when clashes are equal. A hue used 3 times with one
            // similar neighbour costs 103 and beats an unused one with an equal neighbour at 1000.
            // On a full tie the earlier palette entry wins.
            const long cost = clashes + uses[size_t(c)];
            if (best < 0 || cost < bestCost) {
                best = c;
                bestCost = cost;
            }
        }
        chosen[size_t(r)] = best;
        ++uses[size_t(best)];
    }

    // Regions that share a hue differ a little in lightness, so that every
    // colour names exactly one region.
    static const int shifts[] = {0, -7, 6, -14, 12, -21, 18, -28, 24};
    std::vector<int> seen(paletteSize, 0);
    // The invalid first entry lets a label index the list directly; drawMapPicture subtracts it
    // again to get the number of regions.
    QList<QColor> colours{QColor()};
    for (int r = 1; r <= regions; ++r) {
        const int c = chosen[size_t(r)];
        // The first region of a hue keeps it unchanged, the second is 7 darker in each channel,
        // the third 6 lighter. That can leave the channel range, as 250 + 6 does, hence the bounds
        // below.
        const int s = shifts[qMin(seen[size_t(c)]++, int(sizeof(shifts) / sizeof(shifts[0])) - 1)];
        const QColor &p = palette[c];
        colours.append(QColor(qBound(0, p.red() + s, 255), qBound(0, p.green() + s, 255), qBound(0, p.blue() + s, 255)));
    }
    return colours;
}

QImage drawMapPicture(const LabelRaster &raster, const QList<QColor> &colours)
{
    const int regions = int(colours.size()) - 1;
    const int w = raster.width(), h = raster.height();
    QImage picture(w, h, QImage::Format_RGB32);

    // Distance of each sea pixel to the nearest land, up to 4.
    std::vector<int> distance(size_t(w * h), 4);
    // Frames are not land, so an inset's border gets no shallow-water bands around it.
    auto isLand = [&](int l) { return l != labelSea && l != labelFrame; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (isLand(raster.at(x, y)))
                continue;
            // Distance counts diagonal steps as one: land 2 across and 1 down is at distance 2. A
            // value of 4 means no land within 3 pixels and selects the open-sea colour.
            int d = 4;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h && isLand(raster.at(x + dx, y + dy)))
                        d = qMin(d, qMax(qAbs(dx), qAbs(dy)));
            distance[size_t(y * w + x)] = d;
        }

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int l = raster.at(x, y);
            QColor c;
            if (isRegion(l, regions)) {
                auto outside = [&](int xx, int yy) {
                    return xx < 0 || yy < 0 || xx >= w || yy >= h || !isRegion(raster.at(xx, yy), regions);
                };
                // A side facing anything but a region, the picture's rim included, is always
                // shaded. Between two regions only the right and lower neighbours are compared, so
                // the shared border is one pixel wide and lies on the left or upper region.
                const bool edge = outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1)
                                  || raster.at(x + 1, y) != l || raster.at(x, y + 1) != l;
                c = edge ? edgeShade(colours[l]) : colours[l];
            } else if (l == labelNeighbour) {
                // The picture's own edge is no coast.
                auto sea = [&](int xx, int yy) {
                    // The bounds test is needed because at() reports sea outside the raster, which
                    // would draw a coast along the rim.
                    return xx >= 0 && yy >= 0 && xx < w && yy < h && raster.at(xx, yy) == labelSea;
                };
                // Only sea makes an edge here; where this land meets a region, the region's own
                // edge shade already draws the line.
                const bool coast = sea(x - 1, y) || sea(x + 1, y) || sea(x, y - 1) || sea(x, y + 1);
                c = neighbourColour(coast);
            } else if (l == labelFrame) {
                c = frameColour();
            } else {
                c = seaColour(distance[size_t(y * w + x)]);
            }
            picture.setPixel(x, y, c.rgb());
        }
    return picture;
}

} // namespace senderac

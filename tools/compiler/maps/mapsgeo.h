#pragma once
// Boundaries read from TopoJSON files and the raster that both the map
// pictures and the region grids are made from.

#include "regiongrids.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

namespace senderac {

// One geometry of a TopoJSON object: its id, its "name" property and its
// rings (outer rings and holes alike) in degrees of longitude and latitude.
struct GeoFeature {
    QString id;
    QString name;
    QList<QPolygonF> rings;
};

// The geometries of object `object` of a TopoJSON file (quantized arcs,
// delta-encoded, with the file's transform). False with a reason when the
// file or the object is malformed.
bool readTopoJson(const QByteArray &json, const QString &object, QList<GeoFeature> *features, QString *error);

// The feature's outline in picture coordinates (pixel centres at .5): rings
// fill by the even-odd rule, so holes stay open and enclaves filled.
QPainterPath projectedPath(const GeoFeature &feature, const sendera::MapProjection &projection);

// Label values of the raster besides the regions 1..N.
constexpr int labelSea = 0;
constexpr int labelFrame = 254;    // the frame of an inset
constexpr int labelNeighbour = 255; // land that belongs to no region

// A raster of labels, one per pixel, painted without antialiasing so that
// every pixel has exactly one label.
class LabelRaster {
public:
    LabelRaster(int width, int height);
    void fill(const QPainterPath &path, int label);
    void fillEllipse(const QPointF &centre, double radius, int label);
    void frame(const QRect &rect, int label);
    int at(int x0, int y0) const; // 0-based pixel
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

private:
    QImage image_;
};

// The soft atlas colours: sea, land outside the regions, frames.
QColor seaColour(int distanceToLand); // 1 = next to the coast
QColor neighbourColour(bool edge);
QColor frameColour();
// The darker shade of a region's colour that draws its borders.
QColor edgeShade(const QColor &fill);

// The fill colour of each region 1..regions: neighbouring regions get
// clearly different hues, and no two regions share a colour.
QList<QColor> regionColours(const LabelRaster &raster, int regions);

// The picture of the raster: every pixel of region r shows its colour or,
// on a border, its edge shade; the rest is sea, neighbouring land or frame.
QImage drawMapPicture(const LabelRaster &raster, const QList<QColor> &colours);

} // namespace senderac

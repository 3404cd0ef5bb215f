/*
 * Turns pointer positions over pictures of Spain, its comarcas and the Madrid zones into region
 * codes, and animates markers on a given set of communities. Moves look the pixel up in a grid and
 * leave the code in hoverCode_; the map clicks read that code rather than the click position.
 * Where a click changes the shared RegionSelection, it does so before emitting its signal, so
 * receivers find it filled in. The table lookups at the top need no widget, and the option presets
 * let several screens place and tune the same map.
 */
#include "regionmap.h"

#include "bitmaps.h"
#include "comarcas.h"
#include "regiongrids.h"
#include "startup.h"
#include "texts.h"
#include "textops.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace sendera {

namespace {

ProcessState<RegionSelection> selection;

constexpr int hoverLabelWidth = 115;
// Zone captions join two or three names, so they get a wider label than single names.
constexpr int zoneLabelWidth = 250;
constexpr int hoverLabelHeight = 16;
constexpr int markerInterval = 200; // ms
constexpr int subAreaListHeight = 130;

char columnOne(const Table60 &t, int line)
{
    const QByteArray b = t.bytes(line);
    return b.isEmpty() ? '\0' : b.at(0);
}

QByteArray fromColumnThree(const Table60 &t, int line) { return utf8Mid(t.bytes(line), 3); }

} // namespace

RegionSelection &regionSelection() { return selection.get(); }

// k counts from 1 inside the selected community, and base is the entry just before its first one:
// with base 4, k = 1 reads entry 5. A k outside the community gives an empty array.
QByteArray RegionSelection::provinceEntry(int k) const
{
    if (k < 1 || k > provinceCount)
        return {};
    return provinceCodeEntry(base + k);
}

// The set number is the leading digit of a province entry, so '3' gives 3. Only the community's
// first province is consulted, and 0 means that it has no entry.
int RegionSelection::placeDataSet() const
{
    const QByteArray first = provinceCodeEntry(base + 1);
    return first.isEmpty() ? 0 : first.at(0) - '0';
}

// ---- Pure operations --------------------------------------------------------------

QString communityName(const Table60 &comunida, int r, int limit)
{
    if (r < 1 || r > communityCount || r > comunida.count)
        return {};
    QByteArray name = fromColumnThree(comunida, r);
    // A limit of 0 or less keeps the full name. The trim comes after the cut, so a cut that lands
    // behind a space leaves no trailing blank.
    if (limit > 0)
        name = utf8Left(name, limit);
    return QString::fromUtf8(rightTrim(name));
}

// Refills s for community r from the province lines that follow the community lines in the table.
// Slots are used from 1, and names of an earlier, larger community stay in the slots past
// provinceCount, so readers must stop at that count.
void resolveCommunity(const Table60 &comunida, int r, RegionSelection &s)
{
    s.community = r;
    s.base = communityBase(comunida, r);
    s.provinceCount = 0;
    auto add = [&s](const QByteArray &name) {
        ++s.provinceCount;
        s.provinceName[size_t(s.provinceCount)].set(utf8Left(name, 55));
        s.provinceHeader[size_t(s.provinceCount)].set(utf8Left(name, 35));
    };
    for (int line = communityCount + 1; line <= comunida.count; ++line) {
        // A community owns at most the whole code table; more lines could
        // name no province entry anyway.
        if (s.provinceCount == maxProvinces)
            break;
        if (communityOfProvinceLine(comunida, line) == r)
            add(fromColumnThree(comunida, line));
    }
    // A community without province lines stands as its own single province, so provinceCount is at
    // least 1 on return.
    if (s.provinceCount == 0)
        add(fromColumnThree(comunida, r));
}

// Flags each community with at least one place that teaches the title. A province entry links the
// tables: its first character is the number of a place set, its second the character that starts
// the lines of that province's places. An entry "2B" would thus select the lines of set 2 that
// begin with 'B'.
CommunityFlags communitiesOffering(const Table60 &comunida, const std::array<Table60, placeSets + 1> &lu,
                                   const TitlesAtPlace &titles, int title)
{
    CommunityFlags flags{};
    for (int r = 1; r <= communityCount; ++r) {
        const int c1 = communityBase(comunida, r);
        // The next community's base is this one's last entry: bases 4 and 7 give entries 5 to 7.
        // The last community has no successor to read, so it is taken to own one entry.
        const int c2 = r < communityCount ? communityBase(comunida, r + 1) : c1 + 1;
        // Entries outside the table name no province.
        const int first = qMax(c1 + 1, firstProvinceEntry);
        // If clamping leaves first above last, the loop below does not run and the flag stays
        // false.
        const int last = qMin(c2, lastProvinceEntry);
        for (int e = first; e <= last && !flags[size_t(r)]; ++e) {
            const QByteArray code = provinceCodeEntry(e);
            const int set = code.at(0) - '0';
            // The digit indexes lu, whose usable sets run from 1 to placeSets.
            if (set < 1 || set > placeSets)
                continue;
            const Table60 &places = lu[size_t(set)];
            const int lines = qMin(places.count, placeLines);
            for (int p = 1; p <= lines; ++p) {
                if (columnOne(places, p) == code.at(1) && titles.offers(set, p, title)) {
                    flags[size_t(r)] = true;
                    break;
                }
            }
        }
    }
    return flags;
}

// Both levels share the communities and the places; only the table of titles taught at each place
// differs.
CommunityFlags communitiesOffering(int title, TrainingLevel level)
{
    const PlaceData &d = placeData();
    return communitiesOffering(d.comunida, d.lu, level == TrainingLevel::Intermediate ? d.datluggm : d.datluggs, title);
}

// The first two names are joined whatever they hold, and the third brings its own separator only
// when present: "A - B" or "A - B - C".
QString zoneCaption(int z)
{
    const ComarcaTables &t = comarcaTables();
    QString caption = t.zoneNameText(z, 1) + QStringLiteral(" - ") + t.zoneNameText(z, 2);
    const QString third = t.zoneNameText(z, 3);
    if (!third.isEmpty())
        caption += QStringLiteral(" - ") + third;
    return caption;
}

// ---- Presets: where each screen puts the map ---------------------------------------

RegionMapOptions RegionMapOptions::intermediate()
{
    RegionMapOptions o;
    o.mapPosition = {72, 150};
    o.hoverLabelOffset = {0, 220};
    o.hoverNameLimit = 45;
    o.detailMaps = true;
    o.detailMapPosition = {79, 143};
    o.subAreaListPosition = {79, 143 + detailMapHeight + 5};
    return o;
}

RegionMapOptions RegionMapOptions::higher()
{
    RegionMapOptions o;
    o.mapPosition = {88, 158};
    o.hoverLabelOffset = {0, 220};
    // No limit: the hover label gets the whole name.
    o.hoverNameLimit = 0;
    o.detailMaps = true;
    o.detailMapPosition = {89, 157};
    o.subAreaListPosition = {89, 157 + detailMapHeight + 5};
    return o;
}

RegionMapOptions RegionMapOptions::basic()
{
    RegionMapOptions o;
    o.mapPosition = {130, 158};
    o.hoverLabelOffset = {0, 130};
    o.hoverNameLimit = 45;
    return o;
}

RegionMapOptions RegionMapOptions::degrees()
{
    RegionMapOptions o;
    o.mapPosition = {70, 76};
    o.hoverLabelOffset = {0, 130};
    o.hoverNameLimit = 60;
    // A click then only emits communityClicked and leaves the shared selection as it was.
    o.selectsCommunity = false;
    return o;
}

RegionMapOptions RegionMapOptions::starMap()
{
    RegionMapOptions o;
    o.mapPosition = {0, 0};
    o.hoverLabelOffset = {0, 0};
    o.hoverNameLimit = 60;
    o.hoverLabelColour = QColor(255, 255, 0);
    o.hoverLabelPixelSize = 10;
    // The constructor sets the hand cursor once, and pointer moves do not change it.
    o.cursorFollowsRegion = false;
    o.selectsCommunity = false;
    return o;
}

// ---- MapImage ---------------------------------------------------------------------

MapImage::MapImage(const QImage &picture, QWidget *parent) : QWidget(parent)
{
    // Without tracking, Qt reports moves only while a button is held, and hovering would name no
    // region.
    setMouseTracking(true);
    setPicture(picture);
}

void MapImage::setPicture(const QImage &picture)
{
    // QPainter cannot draw on indexed images, and the markers are painted on a copy of this one.
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    if (!picture_.isNull())
        resize(picture_.size());
    repaintClean();
}

// Markers are painted on canvas_ and never on picture_, so copying the picture again wipes them.
void MapImage::repaintClean()
{
    canvas_ = picture_.copy();
    update();
}

void MapImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

// The grids count pixels from 1: pixel (0, 0) of the picture is grid (1, 1).
void MapImage::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit moved(pos.x() + 1, pos.y() + 1);
}

void MapImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void MapImage::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs both press and release of the left button on the picture. Releasing outside
    // it, or releasing another button in between, drops the pending press.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

// ---- RegionMap --------------------------------------------------------------------

RegionMap::RegionMap(QWidget *parent, const RegionMapOptions &options) : QWidget(parent), options_(options)
{
    const SharedBitmaps &bitmaps = sharedBitmaps();
    mapa = new MapImage(bitmaps.mapSpain, this);
    mapa->move(0, 0);
    place(this, options.mapPosition.x(), options.mapPosition.y(), mapWidth, spainMapHeight);
    if (!options.cursorFollowsRegion)
        mapa->setCursor(Qt::PointingHandCursor);
    connect(mapa, &MapImage::moved, this, &RegionMap::mapaMouseMove);
    connect(mapa, &MapImage::clicked, this, &RegionMap::mapaClick);

    // The detail maps, the list, its button and the hover label are children of the host, not of
    // this widget. They can therefore lie outside the map's rectangle, their positions are in host
    // coordinates, and hiding this widget does not hide them.
    QWidget *host = parent ? parent : this;
    if (options.detailMaps) {
        mapac = new MapImage(bitmaps.mapComarcas, host);
        mapam = new MapImage(bitmaps.mapMadrid, host);
        for (MapImage *m : {mapac, mapam}) {
            place(m, options.detailMapPosition.x(), options.detailMapPosition.y(), mapWidth, detailMapHeight);
            m->hide();
        }
        connect(mapac, &MapImage::moved, this, &RegionMap::mapacMouseMove);
        connect(mapac, &MapImage::clicked, this, &RegionMap::mapacClick);
        connect(mapam, &MapImage::moved, this, &RegionMap::mapamMouseMove);
        connect(mapam, &MapImage::clicked, this, &RegionMap::mapamClick);

        listBarcelona = new QListWidget(host);
        place(listBarcelona, options.subAreaListPosition.x(), options.subAreaListPosition.y(), mapWidth,
              subAreaListHeight);
        setInterfaceFont(listBarcelona, 10);
        setBackground(listBarcelona, colours::panel);
        listBarcelona->setCursor(Qt::PointingHandCursor);
        listBarcelona->hide();
        // Qt counts rows from 0, while the handler counts items from 1.
        connect(listBarcelona, &QListWidget::itemClicked, this,
                [this](QListWidgetItem *item) { listBarcelonaClick(listBarcelona->row(item) + 1); });
        BotCerrar = new QPushButton(it(13), host);
        place(BotCerrar, options.subAreaListPosition.x() + mapWidth - 75,
              options.subAreaListPosition.y() + subAreaListHeight + 3, 75, 25);
        setInterfaceFont(BotCerrar, 10);
        BotCerrar->setCursor(Qt::PointingHandCursor);
        BotCerrar->hide();
        connect(BotCerrar, &QPushButton::clicked, this, &RegionMap::BotCerrarClick);
        fillSubAreaList();
    }

    PanelMapa = new QLabel(host);
    PanelMapa->setTextFormat(Qt::PlainText);
    PanelMapa->setAutoFillBackground(true);
    setBackground(PanelMapa, options.hoverLabelColour);
    if (options.hoverLabelPixelSize > 0)
        setInterfaceFontPixels(PanelMapa, options.hoverLabelPixelSize, true);
    else
        setInterfaceFont(PanelMapa, 8, true);
    // The label follows the pointer; it must not take the map's movements.
    PanelMapa->setAttribute(Qt::WA_TransparentForMouseEvents);
    PanelMapa->resize(hoverLabelWidth, hoverLabelHeight);
    // Kept at full size, because setHoverText shrinks the label's own font.
    hoverFont_ = PanelMapa->font();
    PanelMapa->hide();

    TimerEstrellas = new QTimer(this);
    TimerEstrellas->setInterval(markerInterval);
    connect(TimerEstrellas, &QTimer::timeout, this, &RegionMap::TimerEstrellasTimer);
}

// Sub-area names follow the comarcas in the same table, so the first row is entry comarcaCount +
// 1. listBarcelonaClick turns rows back into entries on that basis, so the order must stay and no
// line may be skipped.
void RegionMap::fillSubAreaList()
{
    if (!listBarcelona)
        return;
    listBarcelona->clear();
    const ComarcaTables &t = comarcaTables();
    for (int n = comarcaCount + 1; n <= qMin(t.comarcaLines, comarcaEntries); ++n)
        listBarcelona->addItem(t.comarcaName(n));
}

// x and y are relative to the picture but the label lives in the host, so the preset's offset
// bridges the two: with {0, 220}, pointer (100, 50) puts the label at (100, 270). The resize
// undoes the wider label of the Madrid zones, so call this before setHoverText, which measures the
// width.
void RegionMap::showHoverLabel(int x, int y)
{
    PanelMapa->resize(hoverLabelWidth, hoverLabelHeight);
    PanelMapa->move(x + options_.hoverLabelOffset.x(), y + options_.hoverLabelOffset.y());
    PanelMapa->show();
    PanelMapa->raise();
}

void RegionMap::hideHoverLabel() { PanelMapa->hide(); }

// The label keeps its width; a name that would be clipped (Castilla-La
// Mancha, Comunitat Valenciana) is drawn a little smaller so it shows whole.
void RegionMap::setHoverText(const QString &text)
{
    // Each name starts from the full-size font, so one long name does not leave the next one
    // small.
    QFont font = hoverFont_;
    const int room = PanelMapa->width() - 2;
    // A font set in points reports a pixel size of -1, so the 5.5 point floor ends its shrinking:
    // from 8 points, at most five half-point steps.
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pixelSize() != 7 && font.pointSizeF() > 5.5) {
        if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() - 1);
        else
            font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    PanelMapa->setFont(font);
    PanelMapa->setText(text);
}

void RegionMap::mapaMouseMove(int x, int y)
{
    // Qt keeps sending moves past the edge while a button is held; those leave the label and
    // hoverCode_ unchanged.
    if (x < 1 || x > mapWidth || y < 1 || y > spainMapHeight)
        return;
    showHoverLabel(x, y);
    hoverCode_ = regionGrids().community(x, y);
    // Any other code is a spot outside the communities: the label stays visible but empty, and a
    // click there does nothing.
    const bool region = hoverCode_ >= 1 && hoverCode_ <= communityCount;
    setHoverText(region ? communityName(placeData().comunida, hoverCode_, options_.hoverNameLimit) : QString());
    if (options_.cursorFollowsRegion)
        mapa->setCursor(region ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void RegionMap::mapaClick()
{
    const int r = hoverCode_;
    if (r < 1 || r > communityCount)
        return;
    hideHoverLabel();
    // The provinces must be resolved before the signal goes out. Both flags are assigned on each
    // such click, so choosing another community also clears them.
    if (options_.selectsCommunity) {
        RegionSelection &s = regionSelection();
        resolveCommunity(placeData().comunida, r, s);
        s.comarcaFlag = r == comarcaCommunity;
        s.madridFlag = r == madridCommunity;
    }
    emit communityClicked(r);
}

void RegionMap::mapacMouseMove(int x, int y)
{
    if (x < 1 || x > mapWidth || y < 1 || y > detailMapHeight)
        return;
    showHoverLabel(x, y);
    hoverCode_ = regionGrids().comarcaAt(x, y);
    const bool region = hoverCode_ >= 1 && hoverCode_ <= comarcaCount;
    setHoverText(region ? comarcaTables().comarcaName(hoverCode_) : QString());
    mapac->setCursor(region ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void RegionMap::mapacClick()
{
    const int n = hoverCode_;
    if (n < 1 || n > comarcaCount)
        return;
    regionSelection().comarca = n;
    hideHoverLabel();
    // This comarca is divided further, so no signal is sent yet: the list opens, and
    // listBarcelonaClick replaces the stored number with the sub-area's and emits.
    if (n == comarcaSubAreaOf) {
        listBarcelona->show();
        listBarcelona->raise();
        BotCerrar->show();
        BotCerrar->raise();
        return;
    }
    emit comarcaClicked(n);
}

void RegionMap::mapamMouseMove(int x, int y)
{
    if (x < 1 || x > mapWidth || y < 1 || y > detailMapHeight)
        return;
    showHoverLabel(x, y);
    hoverCode_ = regionGrids().zone(x, y);
    const bool region = hoverCode_ >= 1 && hoverCode_ <= zoneCount;
    // Must come after showHoverLabel, which resets the width, and before setHoverText, which fits
    // the font to it.
    if (region)
        PanelMapa->resize(zoneLabelWidth, hoverLabelHeight);
    setHoverText(region ? zoneCaption(hoverCode_) : QString());
    mapam->setCursor(region ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void RegionMap::mapamClick()
{
    const int z = hoverCode_;
    if (z < 1 || z > zoneCount)
        return;
    hideHoverLabel();
    regionSelection().zone = z;
    emit zoneClicked(z);
}

void RegionMap::listBarcelonaClick(int item)
{
    // The fifth item heads the districts of the city itself.
    if (item < 1 || item == subAreaHeadingItem)
        return;
    // Sub-areas share the numbering of the comarcas: item 2 becomes comarcaCount + 2, the entry
    // that fillSubAreaList put in that row. The list stays open until BotCerrarClick or
    // hideDetailMaps closes it.
    regionSelection().comarca = comarcaCount + item;
    emit comarcaClicked(comarcaCount + item);
}

void RegionMap::BotCerrarClick()
{
    listBarcelona->hide();
    BotCerrar->hide();
}

void RegionMap::showComarcaMap()
{
    // The detail maps exist only when the options ask for them. Both occupy the same rectangle, so
    // showing one hides the other.
    if (!mapac)
        return;
    mapam->hide();
    mapac->show();
    mapac->raise();
}

void RegionMap::showMadridMap()
{
    if (!mapam)
        return;
    mapac->hide();
    mapam->show();
    mapam->raise();
}

// Takes the sub-area list and its button along, as they are siblings of the maps and would
// otherwise stay on screen. The pointers are null without detail maps.
void RegionMap::hideDetailMaps()
{
    for (QWidget *w : std::initializer_list<QWidget *>{mapac, mapam, listBarcelona, BotCerrar})
        if (w)
            w->hide();
}

// Cleaning first removes rings of the previous title's communities. The ring size and colours are
// not reset, so the animation resumes where it last stopped.
void RegionMap::startMarkers(const CommunityFlags &flags)
{
    marked_ = flags;
    mapa->repaintClean();
    TimerEstrellas->start();
    show();
}

void RegionMap::stopMarkers()
{
    TimerEstrellas->stop();
    mapa->repaintClean();
}

bool RegionMap::markersRunning() const { return TimerEstrellas->isActive(); }

// Rings are drawn over the last ones, so they pile up into small spots; the
// colour chosen in one step is the one the next step draws with.
void RegionMap::TimerEstrellasTimer()
{
    ++a_;
    ++b_;
    {
        // The enclosing braces end the painter before the repaint is requested.
        QPainter p(&mapa->canvas());
        p.setPen(pen_);
        p.setBrush(brush_);
        const SharedBitmaps &bitmaps = sharedBitmaps();
        for (int r = 1; r <= communityCount; ++r) {
            if (!marked_[size_t(r)])
                continue;
            // Marker centres count pixels from 1, like the grids.
            const QPoint c = bitmaps.regionPosition[size_t(r)] - QPoint(1, 1);
            // a_ and b_ act as radii: a position of (51, 61) becomes centre (50, 60), and with
            // both at 3 the box starts at (47, 57) and is 6 by 6.
            p.drawEllipse(QRect(c.x() - a_, c.y() - b_, 2 * a_, 2 * b_));
        }
    }
    mapa->update();
    pen_ = colours::white;
    // The radius just drawn picks the next fill: 1 picks yellow for radius 2, 2 picks navy for
    // radius 3, and 3 picks maroon for the following radius 1.
    switch (a_) {
    case 1: brush_ = QColor(255, 255, 0); break;
    case 2: brush_ = colours::navy; break;
    default: brush_ = colours::maroon; break;
    }
    // Going back to 0 lets the increment at the top start the next round at 1, so the radii repeat
    // 1, 2, 3.
    if (a_ >= 3)
        a_ = 0;
    if (b_ >= 3)
        b_ = 0;
}

} // namespace sendera

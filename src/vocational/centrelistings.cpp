/*
 * Lists the training centres that offer a title or lie in a place, shows them in a grid and sends
 * them to the printer. Free functions turn the place data, a query and a ListingOptions into rows
 * without touching a widget, and CentreListings calls them on clicks. The titles path goes from a
 * community straight to its centres; the places path goes from community to province to
 * municipality, or through a detail map. What must last between clicks is kept in one shared
 * centreListingState(), whose municipalityListShown tells provinceClick() which step it is in.
 */
#include "centrelistings.h"

#include "comarcas.h"
#include "look.h"
#include "navigation.h"
#include "printing.h"
#include "startup.h"
#include "texts.h"
#include "textops.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

namespace sendera {

namespace {

// Registers a function that puts the shared listing state back to its defaults.
const TableRegistration listingReset([] { centreListingState() = CentreListingState(); });

constexpr int rowTextLimit = 65; // characters of a row's text
constexpr int titleIcon = 3;     // of the small icon set: titles
// Number of characters that make up a municipality's key. Lines whose keys agree over this length
// count as one municipality.
constexpr int municipalityKeyShort = 17;
constexpr int municipalityKeyLong = 35;
constexpr int basicEntryFor36 = 35;

char letterOf(const Table60 &t, int line)
{
    // An empty line gives a zero character, so it does not match a province letter.
    return t[line].size() > 0 ? t[line].data[0] : '\0';
}

// Keeps the loops inside the table even if the stored count is negative or larger than the number
// of lines.
int linesOf(const Table60 &t) { return qBound(0, t.count, placeLines); }

QString columns(const QByteArray &line, int from, int n = -1)
{
    return QString::fromUtf8(utf8Mid(line, from, n));
}

// Adds a row unless the listing is full; false when it is.
bool addRow(QList<ListingRow> &rows, const QString &text, const QString &telephone = {}, int title = 0)
{
    if (rows.size() >= listingRowCapacity)
        return false;
    // The cut is made on the stored text, so the grid and the print both get at most 65
    // characters.
    rows.append({text.left(rowTextLimit), telephone, title});
    return true;
}

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The text of title t of a title table as a row shows it; empty for a
// number that names no title.
QString titleRowText(const Table60 &lines, int t, bool fromColumnTwo)
{
    if (!isTitleLine(lines, t))
        return {};
    const QByteArray line = lines[t].bytes();
    return QString::fromUtf8(fromColumnTwo ? utf8Mid(line, 2) : line);
}

QString rightTrimmed(const QString &s)
{
    // Only blanks at the end go; leading ones stay, which trimmed() would remove as well.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

} // namespace

CentreListingState &centreListingState()
{
    // Made on first use and not deleted, so it remains valid while other static objects are
    // destroyed at exit.
    static auto *s = new CentreListingState();
    return *s;
}

// ---- Options ----------------------------------------------------------------------------

ListingOptions ListingOptions::intermediate() { return {}; }

ListingOptions ListingOptions::higher()
{
    // Begins with the defaults, which are the intermediate level, and sets only what differs.
    ListingOptions o;
    o.level = ListingLevel::Higher;
    o.separatorFillsTelephone = true;
    o.ownLevelText = 392;
    o.placesEntryCaption = false;
    // The back button then skips the list of provinces and goes from the municipalities straight
    // to the map.
    o.backThroughProvinces = false;
    o.placesPrintWider = true;
    o.boldCentreRows = true;
    o.unicodeCapitals = true;
    return o;
}

ListingOptions ListingOptions::basic()
{
    ListingOptions o;
    o.level = ListingLevel::Basic;
    // Rows then carry title 0, and botLug2Click() takes the double-click switch from this same
    // flag, so a double click on a row opens nothing.
    o.recordsTitles = false;
    o.titleRowFromColumnTwo = true;
    o.ownLu2 = true;
    o.longKeyMadridCapital = false;
    o.entry36ReadsEntry35 = true;
    o.ownLevelText = 0;
    // Zero makes provinceClick() hide BotTelefono, the button that switches between the level's
    // own titles and all training.
    o.allTrainingText = 0;
    o.placeText = 294;
    o.gridTakesFocus = false;
    // Without detail maps the comarca and zone branches are passed over, and each community goes
    // through its provinces.
    o.detailMaps = false;
    o.printLongList = false;
    return o;
}

// ---- The place data as the screens see it ------------------------------------------------

const Table60 &placeTable(const PlaceData &places, const ListingOptions &o, int set)
{
    // A set outside the range gets a permanent empty table, so callers hold a valid reference and
    // loop over no lines.
    static const Table60 none{};
    if (set < 1 || set > placeSets)
        return none;
    // The titles at a place are looked up by the same set and line number, so a line number from
    // this table must not be used with the ordinary table of set 2.
    if (set == 2 && o.ownLu2)
        return places.lu2Basic;
    return places.lu[size_t(set)];
}

const TitlesAtPlace &ownTitlesAtPlace(const PlaceData &places, const ListingOptions &o)
{
    switch (o.level) {
    case ListingLevel::Higher: return places.datluggs;
    case ListingLevel::Basic: return places.datlugbas;
    case ListingLevel::Intermediate: break;
    }
    return places.datluggm;
}

const Table60 &ownTitleLines(const VocationalData &voc, const ListingOptions &o)
{
    switch (o.level) {
    case ListingLevel::Higher: return voc.fp.lines;
    case ListingLevel::Basic: return voc.fpba;
    case ListingLevel::Intermediate: break;
    }
    return voc.fp2.lines;
}

bool isTitleLine(const Table60 &lines, int t)
{
    // Title 0 fails here, which is how rows that open nothing are turned away. The count is held
    // to the capacity so that the line can be read below.
    if (t < 1 || t > qMin(lines.count, Table60::capacity))
        return false;
    // A line that begins with a dash is a heading of the title file, not a title.
    return !lines[t].bytes().startsWith('-');
}

int municipalityKeyLength(const ListingOptions &o, const QByteArray &entry)
{
    // Entry "2H" keeps the short key at the levels that switch the long one off, whatever
    // isLongKeyProvince() says. A short key merges neighbouring names that differ only after
    // character 17.
    if (!o.longKeyMadridCapital && entry == "2H")
        return municipalityKeyShort;
    return isLongKeyProvince(entry) ? municipalityKeyLong : municipalityKeyShort;
}

// ---- Titles path -------------------------------------------------------------------------

QList<ListingRow> centresForTitle(const PlaceData &places, const RegionSelection &s, const ListingOptions &o,
                                  int title)
{
    QList<ListingRow> rows;
    const int set = s.placeDataSet();
    // No rows at all for a selection without a valid place data set or for a title number below 1.
    if (set < 1 || set > placeSets || title < 1)
        return rows;
    const Table60 &lu = placeTable(places, o, set);
    const TitlesAtPlace &offers = ownTitlesAtPlace(places, o);
    for (int k = 1; k <= s.provinceCount; ++k) {
        const QByteArray entry = s.provinceEntry(k);
        // The second character is the province letter compared below, so a shorter entry cannot be
        // used.
        if (entry.size() < 2)
            continue;
        // Remembers where this province starts, so that its heading can be taken back if no centre
        // follows.
        const qsizetype heading = rows.size();
        // A heading is needed only where several provinces share the listing. Padding gives each
        // one the same length, 2 + 35 + 7 = 44 characters.
        if (s.provinceCount > 1)
            addRow(rows, QStringLiteral("- ") + QString::fromUtf8(padChars(s.provinceHeader[size_t(k)].bytes(), 35))
                             + blanks(7));
        bool centres = false;
        for (int i = 1; i <= linesOf(lu); ++i) {
            if (letterOf(lu, i) != entry.at(1))
                continue;
            const QByteArray line = lu[i].bytes();
            // addRow() stands before the || so that it runs for each match; the other way round,
            // the first centre found would keep the later ones out. The result stays false if the
            // listing was already full.
            for (int n = 1; n <= offers.count(set, i); ++n)
                if (offers.title(set, i, n) == title)
                    centres = addRow(rows, columns(line, 2, centreColumns), columns(line, 46, 9)) || centres;
        }
        // Cuts the list back to where the province began, which removes a heading without centres.
        // A province with centres is closed by a blank row instead.
        if (!centres)
            rows.resize(heading);
        else
            addRow(rows, blanks(60), o.separatorFillsTelephone ? blanks(60) : QString());
    }
    return rows;
}

QString printCapitals(const QString &text, bool unicode)
{
    // The plain form changes only a to z, so an accented letter stays small: "Málaga" becomes
    // "MáLAGA", where toUpper() gives "MÁLAGA".
    if (unicode)
        return text.toUpper();
    QString out = text;
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

QString communityPrintHeading(const Table60 &comunida, int r, bool unicodeCapitals)
{
    // A number outside the table gives an empty name, and the heading is then only its asterisks
    // and blanks.
    const QString name = r >= 1 && r <= communityCount && r <= comunida.count ? columns(comunida[r].bytes(), 3, 30)
                                                                              : QString();
    return QStringLiteral("***  ") + printCapitals(name, unicodeCapitals) + QStringLiteral("  ***");
}

int appendCommunityCentres(PrintBuffer &buffer, const QString &heading, const QList<ListingRow> &rows, int lastLine)
{
    // A community without centres leaves no trace in the print, not even a heading.
    if (rows.isEmpty() || buffer.lines.count > lastLine)
        return 0;
    int added = 0;
    // Counts a line that was stored and tells whether another may follow. The line that crosses
    // the limit is still kept: with a lastLine of 100 the buffer can end at 101. appendCentres()
    // relies on that to see that the print is too long.
    const auto more = [&](int line) {
        added += line > 0;
        return line > 0 && buffer.lines.count <= lastLine;
    };
    // The blank line is tried only if the heading was stored and there is still room.
    if (!more(buffer.appendHeading(heading)) || !more(buffer.append(QString())))
        return added;
    for (const ListingRow &r : rows)
        if (!more(buffer.append(r.text + r.telephone)))
            break;
    return added;
}

static TitleCentresPrint appendCentres(PrintBuffer &buffer, const PlaceData &places, const ListingOptions &o,
                                       int title, const QList<int> &communities, bool all)
{
    TitleCentresPrint result;
    // Over all communities the print stops as soon as it passes the limit,
    // long before it could fill the buffer: the communities are chosen then.
    const int lastLine = all ? titleLinePrintLimit : printLastLine;
    for (int r : communities) {
        if (r < 1 || r > communityCount)
            continue;
        // Each community is resolved into a selection of its own, so printing leaves the selection
        // on the screen alone.
        RegionSelection s;
        resolveCommunity(places.comunida, r, s);
        const QList<ListingRow> rows = centresForTitle(places, s, o, title);
        // Only communities that put at least one line in the buffer are counted.
        if (appendCommunityCentres(buffer, communityPrintHeading(places.comunida, r, o.unicodeCapitals), rows, lastLine) > 0)
            ++result.communityHeadings;
        // Only a print over all communities is reported as too long. With chosen communities the
        // lines just stop at printLastLine.
        if (all && buffer.lines.count > titleLinePrintLimit) {
            result.tooLong = true;
            break;
        }
    }
    return result;
}

TitleCentresPrint appendTitleCentres(PrintBuffer &buffer, const PlaceData &places, const ListingOptions &o, int title)
{
    QList<int> all;
    for (int r = 1; r <= communityCount; ++r)
        all.append(r);
    return appendCentres(buffer, places, o, title, all, true);
}

TitleCentresPrint appendTitleCentres(PrintBuffer &buffer, const PlaceData &places, const ListingOptions &o, int title,
                                     const QList<int> &chosen)
{
    return appendCentres(buffer, places, o, title, chosen, false);
}

// ---- Places path -------------------------------------------------------------------------

QList<Municipality> municipalitiesOf(const PlaceData &places, const ListingOptions &o, const QByteArray &entry,
                                     bool allTraining)
{
    QList<Municipality> out;
    if (entry.size() < 2)
        return out;
    // The first character is the digit of the data set and the second the province letter: "2H"
    // means set 2, letter H. Any other first character gives a number out of range, for which
    // placeTable() returns the empty table.
    const int set = entry.at(0) - '0';
    const Table60 &lu = placeTable(places, o, set);
    const TitlesAtPlace &offers = ownTitlesAtPlace(places, o);
    const int keyLength = municipalityKeyLength(o, entry);
    for (int i = 1; i <= linesOf(lu); ++i) {
        // placeCentres() applies this same filter for a province, so the first line kept for a
        // municipality is also a line that the listing visits.
        if (letterOf(lu, i) != entry.at(1) || (!allTraining && offers.count(set, i) == 0))
            continue;
        const QString key = columns(lu[i].bytes(), 2, keyLength);
        if (!out.isEmpty() && out.last().key == key)
            continue;
        if (out.size() >= municipalityCapacity)
            break;
        out.append({key, i});
    }
    return out;
}

PlaceListing placeCentres(const PlaceData &places, const VocationalData &voc, const ListingOptions &o,
                          const PlaceQuery &q)
{
    PlaceListing listing;
    int set = 0;
    // The work has two stages: the query is first turned into line numbers, and then all kinds of
    // query share the code that makes the rows.
    QList<int> lines;
    switch (q.kind) {
    case PlaceKind::Comarca:
    case PlaceKind::Zone: {
        // A comarca or zone without a code has no centres; the lines outside
        // the coded ranges carry no code either.
        set = q.kind == PlaceKind::Comarca ? 4 : 2;
        if (q.code.isEmpty())
            return listing;
        // The code lists are indexed by the line numbers of the place table, so a matching code
        // picks the centre on the same line.
        const PlaceCodes &codes = q.kind == PlaceKind::Comarca ? places.comarcaCode : places.zoneCode;
        const Table60 &lu = placeTable(places, o, set);
        // Titles are not checked here. A centre without any title to show is dropped further down,
        // when its rows are complete.
        for (int i = 1; i <= linesOf(lu); ++i)
            if (!codes[size_t(i)].isEmpty() && codes[size_t(i)].bytes() == q.code)
                lines.append(i);
        break;
    }
    case PlaceKind::Province: {
        if (q.entry.size() < 2)
            return listing;
        set = q.entry.at(0) - '0';
        const Table60 &lu = placeTable(places, o, set);
        const TitlesAtPlace &offers = ownTitlesAtPlace(places, o);
        // Takes the whole province and not just the clicked municipality, which only decides the
        // row the grid opens at.
        for (int i = 1; i <= linesOf(lu); ++i)
            if (letterOf(lu, i) == q.entry.at(1) && (q.allTraining || offers.count(set, i) > 0))
                lines.append(i);
        break;
    }
    }

    const Table60 &lu = placeTable(places, o, set);
    const TitlesAtPlace &offers = ownTitlesAtPlace(places, o);
    const Table60 &own = ownTitleLines(voc, o);
    QList<ListingRow> &rows = listing.rows;
    for (int i : lines) {
        if (rows.size() >= listingRowCapacity)
            break;
        // Taken before the centre's row is added, so the present size is the index that row will
        // get.
        if (q.kind == PlaceKind::Province && i == q.municipalityLine)
            listing.targetRow = int(rows.size());
        const QByteArray line = lu[i].bytes();
        const qsizetype centre = rows.size();
        // The leading dash marks a centre: CentreGridDelegate paints such rows white on maroon,
        // and appendPlaceRows() can print them as headings.
        addRow(rows, QStringLiteral("-") + columns(line, 2, centreColumns), columns(line, 46, 9));
        if (!q.allTraining) {
            for (int n = 1; n <= offers.count(set, i); ++n) {
                const int t = offers.title(set, i, n);
                const QString text = titleRowText(own, t, o.titleRowFromColumnTwo);
                // A number outside the title file shows an empty row that opens nothing.
                addRow(rows, text, {}, o.recordsTitles && !text.isEmpty() ? t : 0);
            }
        } else {
            // Every level's titles, the higher ones first; separators close
            // the higher and the intermediate groups that have rows.
            const auto addTitles = [&](const TitlesAtPlace &at, const Table60 &lines, const QString &prefix,
                                       bool fromColumnTwo) {
                for (int t : at.titles(set, i, qMin(lines.count, Table60::capacity)))
                    if (isTitleLine(lines, t))
                        addRow(rows, prefix + titleRowText(lines, t, fromColumnTwo));
            };
            // Start of the current group. A separator is added only if the list has grown since:
            // two higher titles and no intermediate one give "GS", "GS", " -----" and no second
            // separator. These rows carry no title number, so a double click on them opens
            // nothing.
            qsizetype sinceSeparator = rows.size();
            addTitles(places.datluggs, voc.fp.lines, QStringLiteral("GS "), false);
            if (rows.size() > sinceSeparator) {
                addRow(rows, QStringLiteral(" -----"));
                sinceSeparator = rows.size();
            }
            addTitles(places.datluggm, voc.fp2.lines, QStringLiteral("GM "), false);
            if (rows.size() > sinceSeparator)
                addRow(rows, QStringLiteral(" -----"));
            addTitles(places.datlugbas, voc.fpba, it(172) + QLatin1Char('/') + it(263) + QLatin1Char(' '), true);
        }
        // Only the centre's own row was added, so it is taken out again. The same happens to a
        // centre whose row filled the listing and left no room for its titles.
        if (rows.size() == centre + 1)
            rows.resize(centre);
        else
            addRow(rows, QString());
    }
    // If the wanted centre was dropped and none came after it, its index lies past the end; the
    // grid then opens at the top.
    if (listing.targetRow >= rows.size())
        listing.targetRow = 0;
    return listing;
}

QString placesPrintHeading(const ListingOptions &o, const QString &place)
{
    // The place comes from padded table text, so its trailing blanks are cut before the level is
    // added.
    QString heading = it(289) + QStringLiteral(": ") + rightTrimmed(place);
    switch (o.level) {
    case ListingLevel::Intermediate: heading += QStringLiteral(" - ") + it(113); break;
    case ListingLevel::Higher: break;
    case ListingLevel::Basic: heading += QStringLiteral(" - ") + it(172) + QStringLiteral(" - ") + it(263); break;
    }
    return heading;
}

int appendPlaceRows(PrintBuffer &buffer, const QList<ListingRow> &rows, const ListingOptions &o)
{
    // Holds the number of the last line stored, which is what the print functions get as length; 0
    // means that nothing went into the buffer.
    int n = 0;
    for (const ListingRow &r : rows) {
        const QString line = r.text.left(centreColumns) + r.telephone;
        const int at = o.boldCentreRows && r.text.startsWith(QLatin1Char('-')) ? buffer.appendHeading(line)
                                                                                : buffer.append(line);
        // A zero from the buffer means that the line was not stored, so the remaining rows are
        // left out.
        if (!at)
            break;
        n = at;
    }
    return n;
}

// ---- The grid ----------------------------------------------------------------------------

namespace {

class CentreGridDelegate : public QStyledItemDelegate {
public:
    // The grid is also the QObject parent, so it deletes the delegate and grid_ stays valid for
    // the delegate's lifetime.
    CentreGridDelegate(CentreGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString text = index.data().toString();
        // Telephones and separator rows get the standard painting. In " -----" the three
        // characters from index 2 are "---", which identifies the separator.
        if (index.column() != 0 || text.mid(2, 3) == QLatin1String("---")) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QRect r = option.rect;
        const QFontMetrics fm(option.font);
        painter->save();
        painter->setFont(option.font);
        // Centre rows keep their maroon background even when selected; only title rows show the
        // selection colours.
        if (text.startsWith(QLatin1Char('-'))) {
            painter->fillRect(r, colours::maroon);
            painter->setPen(colours::white);
            // At a point, drawText() takes y as the baseline, so the ascent is added to get from
            // the top of the cell to it.
            painter->drawText(r.left() + 2, r.top() + 2 + fm.ascent(), text);
        } else {
            painter->fillRect(r, option.state & QStyle::State_Selected ? option.palette.highlight()
                                                                       : option.palette.base());
            // Blank rows get no icon. The text below starts 20 pixels in either way, so rows with
            // and without an icon line up.
            if (!text.trimmed().isEmpty() && !grid_->titleIcon().isNull())
                painter->drawPixmap(r.left(), r.top() + 3, grid_->titleIcon());
            painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                                  : option.palette.text().color());
            painter->drawText(r.left() + 20, r.top() + 2 + fm.ascent(), text);
        }
        painter->restore();
    }

private:
    CentreGrid *grid_;
};

} // namespace

CentreGrid::CentreGrid(QWidget *parent, int textWidth, int telephoneWidth) : QTableWidget(parent)
{
    setColumnCount(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setColumnWidth(0, textWidth);
    setColumnWidth(1, telephoneWidth);
    verticalHeader()->setDefaultSectionSize(20);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setShowGrid(false);
    // Without tracking, move events come only while a button is held; pointerMoved needs them at
    // all times so that the map's hover label goes away when the pointer reaches the grid.
    setMouseTracking(true);
    setInterfaceFont(this, 10);
    setBackground(this, colours::panel);
    setItemDelegate(new CentreGridDelegate(this));
}

void CentreGrid::setTitleIcon(const QPixmap &icon)
{
    titleIcon_ = icon;
    // The cells are drawn in the viewport, so that is the widget to repaint.
    viewport()->update();
}

static QTableWidgetItem *plainItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

void CentreGrid::setRows(const QList<ListingRow> &rows, int current, int textLimit)
{
    clearContents();
    setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // A limit of 0 or less shows the whole text.
        setItem(r, 0, plainItem(textLimit > 0 ? rows[r].text.left(textLimit) : rows[r].text));
        setItem(r, 1, plainItem(rows[r].telephone));
    }
    if (!rows.isEmpty()) {
        // Runs only for a list with rows, since with none the upper bound would be -1. The chosen
        // row becomes current without being selected and is scrolled to the top.
        const int row = qBound(0, current, int(rows.size()) - 1);
        setCurrentCell(row, 0, QItemSelectionModel::NoUpdate);
        scrollToItem(item(row, 0), QAbstractItemView::PositionAtTop);
    }
    // Removes the highlight but keeps the current row, which rejaDblClick() reads.
    clearSelection();
}

void CentreGrid::showOneRow(const QString &text) { setRows({ListingRow{text, {}, 0}}); }

void CentreGrid::empty()
{
    clearContents();
    setRowCount(0);
}

QString CentreGrid::text(int row, int column) const
{
    const QTableWidgetItem *i = item(row, column);
    return i ? i->text() : QString();
}

void CentreGrid::mouseMoveEvent(QMouseEvent *event)
{
    emit pointerMoved();
    QTableWidget::mouseMoveEvent(event);
}

PlaceListDelegate::PlaceListDelegate(const QPixmap &icon, QObject *parent) : QStyledItemDelegate(parent), icon_(icon) {}

void PlaceListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
    if (!icon_.isNull())
        painter->drawPixmap(r.left() + 2, r.top(), icon_);
    painter->setFont(option.font);
    painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
    painter->drawText(r.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data().toString());
    painter->restore();
}

// ---- The controller ----------------------------------------------------------------------

CentreListings::CentreListings(const CentreListingComponents &components, const ListingOptions &options,
                               QObject *parent)
    : QObject(parent), c_(components), o_(options)
{
    // Components may be null, so each is tested before use; a screen hands over only those it has.
    if (c_.map) {
        connect(c_.map, &RegionMap::communityClicked, this, &CentreListings::communityClicked);
        // Both kinds of detail click share one handler, because provinceClick() reads from the
        // region selection whether a comarca or a zone was meant.
        connect(c_.map, &RegionMap::comarcaClicked, this, &CentreListings::detailClicked);
        connect(c_.map, &RegionMap::zoneClicked, this, &CentreListings::detailClicked);
    }
    if (c_.reja) {
        c_.reja->setTitleIcon(c_.titleIcon);
        connect(c_.reja, &QTableWidget::cellDoubleClicked, this, [this] { rejaDblClick(); });
        if (c_.map)
            connect(c_.reja, &CentreGrid::pointerMoved, c_.map, &RegionMap::hideHoverLabel);
    }
    if (c_.ListSelLugFP) {
        c_.ListSelLugFP->setItemDelegate(new PlaceListDelegate(c_.placeIcon, c_.ListSelLugFP));
        c_.ListSelLugFP->setCursor(Qt::PointingHandCursor);
        connect(c_.ListSelLugFP, &QListWidget::itemClicked, this,
                [this](QListWidgetItem *item) { ListSelLugFPClick(c_.ListSelLugFP->row(item)); });
    }
    if (c_.BotAceptar)
        connect(c_.BotAceptar, &QAbstractButton::clicked, this, &CentreListings::BotAceptarClick);
    if (c_.BotTelefono)
        connect(c_.BotTelefono, &QAbstractButton::clicked, this, &CentreListings::BotTelefonoClick);
    if (c_.ListImp)
        connect(c_.ListImp, &QListWidget::itemClicked, this,
                [this](QListWidgetItem *item) { ListImpClick(c_.ListImp->row(item)); });
}

// Accepts a null widget, which spares the callers a test. A shown widget is also raised above its
// siblings, so where widgets overlap the order of the calls decides which is on top.
void CentreListings::setVisible(QWidget *w, bool on)
{
    if (!w)
        return;
    w->setVisible(on);
    if (on)
        w->raise();
}

// Asks for isHidden() rather than isVisible(), so the map still counts as shown while only its
// window is hidden.
bool CentreListings::mapShown() const { return c_.map && !c_.map->isHidden(); }

void CentreListings::communityClicked(int)
{
    // The choice of communities for a print comes first, because it can run while one of the paths
    // is open. The number in the signal is not used: the region selection must already hold the
    // new community.
    if (centreListingState().choosingCommunities)
        chooseCommunity(regionSelection().community);
    else if (navigation().placesPath)
        placesCommunityClick();
    else if (navigation().titlesPath)
        showCentresForTitle();
}

void CentreListings::detailClicked()
{
    if (navigation().placesPath)
        ListSelLugFPClick(c_.ListSelLugFP ? c_.ListSelLugFP->currentRow() : -1);
}

void CentreListings::showCentresForTitle()
{
    CentreListingState &st = centreListingState();
    // The rows are stored and announced even when there are none or no grid exists, so a listener
    // also learns of an empty result.
    st.rows = centresForTitle(placeData(), regionSelection(), o_, title_);
    emit centresForTitleListed(regionSelection().community, st.rows);
    if (c_.PanelSelTit)
        c_.PanelSelTit->setText(it(323));
    setVisible(c_.listSelFP, false);
    if (!c_.reja)
        return;
    setVisible(c_.reja, true);
    // The message goes only to the grid. st.rows stays empty, so a double click on it finds no
    // row.
    if (st.rows.isEmpty())
        c_.reja->showOneRow(it(292));
    else
        c_.reja->setRows(st.rows, 0, centreColumns);
}

void CentreListings::refillProvinces()
{
    if (!c_.ListSelLugFP)
        return;
    const RegionSelection &s = regionSelection();
    c_.ListSelLugFP->clear();
    // Provinces count from 1 and list rows from 0, so row 0 is province 1.
    for (int k = 1; k <= s.provinceCount; ++k)
        c_.ListSelLugFP->addItem(rightTrimmed(s.provinceName[size_t(k)].str()));
}

void CentreListings::botLug2Click()
{
    Navigation &nav = navigation();
    // The two flags exclude each other; communityClicked() looks at them to decide what a click on
    // the map means.
    nav.placesPath = true;
    nav.titlesPath = false;
    CentreListingState &st = centreListingState();
    // Clears what an earlier visit left, so that the next list click is read as a province and not
    // as a municipality.
    st.municipalityListShown = false;
    st.allTraining = false;
    st.doubleClickEnabled = o_.recordsTitles;
    st.rows.clear();
    setVisible(c_.PanelSelec, true);
    setVisible(c_.map, true);
    if (c_.PanelCarSel) {
        c_.PanelCarSel->setText(QString());
        setVisible(c_.PanelCarSel, true);
    }
    if (c_.PanelSelTit) {
        QString caption;
        if (o_.placesEntryCaption)
            caption = o_.ownLevelText ? it(190) + QStringLiteral(" - ") + it(o_.ownLevelText) : it(190);
        c_.PanelSelTit->setText(caption);
        setVisible(c_.PanelSelTit, true);
    }
    if (c_.reja) {
        c_.reja->showOneRow(QString());
        c_.reja->setCursor(Qt::PointingHandCursor);
        setVisible(c_.reja, true);
    }
    setVisible(c_.BotRetrocederFP, true);
}

void CentreListings::placesCommunityClick()
{
    CentreListingState &st = centreListingState();
    const RegionSelection &s = regionSelection();
    st.municipalityListShown = false;
    // Hiding the map also tells BotRetrocederFPClick() that the user has gone one step in, since
    // it asks mapShown() whether to return to the map or leave the path.
    setVisible(c_.map, false);
    if (c_.map) {
        c_.map->hideDetailMaps();
        if (o_.detailMaps && s.comarcaFlag) {
            c_.map->showComarcaMap();
            return;
        }
        if (o_.detailMaps && s.madridFlag) {
            c_.map->showMadridMap();
            return;
        }
    }
    if (s.provinceCount == 1) {
        // With one province there is no list to choose from, so the place title is set here;
        // provinceClick() takes it from the list only when there are several provinces.
        st.placeTitle = rightTrimmed(s.provinceName[1].str());
        ListSelLugFPClick(0);
        return;
    }
    refillProvinces();
    setVisible(c_.ListSelLugFP, true);
}

void CentreListings::ListSelLugFPClick(int row) { provinceClick(row, false); }

// The province click, which also runs in print mode: there it leaves the
// screen as it is and hands the rows to the print.
QList<ListingRow> CentreListings::provinceClick(int row, bool printMode)
{
    CentreListingState &st = centreListingState();
    const RegionSelection &s = regionSelection();
    const bool comarca = o_.detailMaps && s.comarcaFlag;
    const bool madrid = o_.detailMaps && s.madridFlag;
    if (!printMode) {
        setVisible(c_.PanelSelec, true);
        setVisible(c_.BotRetrocederFP, true);
        setVisible(c_.BotImprimir, true);
        setVisible(c_.BotTelefono, o_.allTrainingText != 0);
    }
    const int k = s.provinceCount < 2 || printMode ? 1 : row + 1;
    if (!comarca && !madrid && (k < 1 || k > s.provinceCount))
        return {};
    if (!printMode && o_.allTrainingText) {
        if (c_.PanelSelTit)
            c_.PanelSelTit->setText(it(st.allTraining ? o_.allTrainingText : o_.ownLevelText));
        // The button names the listing it would switch to, so it gets the opposite of the caption
        // above.
        if (c_.BotTelefono)
            c_.BotTelefono->setText(it(st.allTraining ? o_.ownLevelText : o_.allTrainingText));
    }

    PlaceQuery q;
    q.allTraining = st.allTraining;
    if (comarca) {
        q.kind = PlaceKind::Comarca;
        q.code = comarcaTables().comarcaCode(s.comarca);
        st.placeTitle = comarcaTables().comarcaName(s.comarca);
    } else if (madrid) {
        q.kind = PlaceKind::Zone;
        q.code = comarcaTables().zoneCode(s.zone);
        st.placeTitle = QStringLiteral("Madrid");
    } else {
        // The same list holds first provinces and then municipalities, and this flag tells what
        // the clicked row means.
        if (!st.municipalityListShown) {
            // A print asks for the centres of a municipality, never for a list.
            if (printMode)
                return {};
            int e = s.base + k;
            if (o_.entry36ReadsEntry35 && e == 36)
                e = basicEntryFor36;
            // Saved because the list is about to be refilled with municipalities, after which its
            // rows no longer name a province. s.base is the entry before the community's first
            // province: a base of 30 and k = 2 read entry 32.
            st.savedProvince = provinceCodeEntry(e);
        } else {
            st.selectedMunicipality = row + 1;
        }
        // Also taken when BotTelefono has switched the training, because the municipalities with
        // centres may then be others.
        if (!st.municipalityListShown || st.refreshMunicipalities) {
            if (printMode)
                return {};
            st.municipalities = municipalitiesOf(placeData(), o_, st.savedProvince, st.allTraining);
            // The name must be read before the list is cleared below. On a refresh the rows are
            // already municipalities, so the old title is kept.
            if (!st.municipalityListShown && s.provinceCount > 1 && c_.ListSelLugFP && row >= 0
                && row < c_.ListSelLugFP->count())
                st.placeTitle = c_.ListSelLugFP->item(row)->text();
            if (c_.PanelCarSel) {
                c_.PanelCarSel->setText(rightTrimmed(st.placeTitle));
                setVisible(c_.PanelCarSel, true);
            }
            if (c_.ListSelLugFP) {
                c_.ListSelLugFP->clear();
                for (const Municipality &m : st.municipalities)
                    c_.ListSelLugFP->addItem(rightTrimmed(m.key));
                setVisible(c_.ListSelLugFP, true);
            }
            // From now on a click on the list chooses a municipality.
            st.municipalityListShown = true;
            st.refreshMunicipalities = false;
            return {};
        }
        q.kind = PlaceKind::Province;
        q.entry = st.savedProvince;
        // Without a valid municipality the query has no target line, and the listing opens at its
        // first row.
        if (st.selectedMunicipality >= 1 && st.selectedMunicipality <= st.municipalities.size())
            q.municipalityLine = st.municipalities[st.selectedMunicipality - 1].firstLine;
    }

    const PlaceListing listing = placeCentres(placeData(), vocationalData(), o_, q);
    // A print gets its rows without changing st.rows, which must go on matching what the grid
    // shows.
    if (printMode)
        return listing.rows;
    // Grid row and index in st.rows must agree, because rejaDblClick() looks up the title by row
    // number.
    st.rows = listing.rows;
    if (c_.PanelSelTit) {
        c_.PanelSelTit->setText(o_.placeText ? it(o_.placeText)
                                             : it(190) + QStringLiteral(" - ")
                                                   + it(st.allTraining ? o_.allTrainingText : o_.ownLevelText));
        setVisible(c_.PanelSelTit, true);
    }
    if (c_.PanelCarSel) {
        c_.PanelCarSel->setText(rightTrimmed(st.placeTitle));
        setVisible(c_.PanelCarSel, true);
    }
    if (c_.reja) {
        setVisible(c_.reja, true);
        c_.reja->setRows(st.rows, listing.targetRow);
        if (o_.gridTakesFocus && !openedByAssistant_)
            c_.reja->setFocus();
    }
    return {};
}

void CentreListings::BotTelefonoClick()
{
    CentreListingState &st = centreListingState();
    // Makes provinceClick() rebuild the municipality list for the new setting instead of listing
    // centres.
    st.refreshMunicipalities = true;
    st.allTraining = !st.allTraining;
    if (c_.reja)
        c_.reja->showOneRow(QString());
    // With the municipality list shown the saved province is used, whichever
    // row is current.
    int row = c_.ListSelLugFP ? c_.ListSelLugFP->currentRow() : -1;
    if (st.municipalityListShown)
        row = qMax(row, 0);
    provinceClick(row, false);
}

void CentreListings::rejaDblClick()
{
    CentreListingState &st = centreListingState();
    if (!st.doubleClickEnabled || !c_.reja)
        return;
    const int row = c_.reja->currentRow();
    if (row < 0 || row >= st.rows.size())
        return;
    // Centre, blank and separator rows hold title 0, which isTitleLine() rejects, so only a title
    // row goes further.
    const int t = st.rows[row].title;
    if (!isTitleLine(ownTitleLines(vocationalData(), o_), t))
        return;
    Navigation &nav = navigation();
    // From here the title's own path applies, and the next click on a community lists the centres
    // of the opened title.
    nav.titlesPath = true;
    nav.placesPath = false;
    setVisible(c_.ListSelLugFP, false);
    setVisible(c_.BotImprimir, false);
    setVisible(c_.BotTelefono, false);
    if (c_.map) {
        c_.map->hideDetailMaps();
        c_.map->hideHoverLabel();
    }
    setVisible(c_.map, false);
    c_.reja->empty();
    // Emptied together with the grid, so that no old row can be found by number.
    st.rows.clear();
    setVisible(c_.reja, true);
    setVisible(c_.PanelSelec, true);
    setVisible(c_.listSelFP, true);
    setVisible(c_.PanelSelTit, true);
    setVisible(c_.PanelCarSel, true);
    st.doubleClickEnabled = false;
    // Sent last, when widgets and flags are already set for the titles path, so the receiver can
    // fill in the title.
    emit titleOpened(t);
}

// Goes back one step and returns true only when the places path has been left. The steps are
// municipalities to provinces, where the options allow it, then to the map, and then out.
bool CentreListings::BotRetrocederFPClick()
{
    CentreListingState &st = centreListingState();
    const RegionSelection &s = regionSelection();
    if (st.municipalityListShown && s.provinceCount > 1 && o_.backThroughProvinces) {
        // With the flag cleared, the next click on the refilled list is read as a province again.
        st.municipalityListShown = false;
        st.rows.clear();
        if (c_.reja)
            c_.reja->empty();
        refillProvinces();
        return false;
    }
    st.municipalityListShown = false;
    const auto hidePath = [this] {
        for (QWidget *w : std::initializer_list<QWidget *>{c_.ListSelLugFP, c_.BotImprimir, c_.BotTelefono,
                                                           c_.PanelSelec, c_.reja, c_.listSelFP, c_.PanelSelTit,
                                                           c_.PanelCarSel})
            setVisible(w, false);
        if (c_.map)
            c_.map->hideDetailMaps();
        if (c_.PanelSelTit)
            c_.PanelSelTit->setText(QString());
        if (c_.PanelCarSel)
            c_.PanelCarSel->setText(QString());
    };
    // With the map showing there is no step left inside the path, so everything is hidden and the
    // state reset.
    if (mapShown()) {
        c_.map->stopMarkers();
        c_.map->hideHoverLabel();
        hidePath();
        setVisible(c_.map, false);
        setVisible(c_.BotRetrocederFP, false);
        if (c_.reja)
            c_.reja->setCursor(Qt::ArrowCursor);
        st.doubleClickEnabled = false;
        st.allTraining = false;
        st.rows.clear();
        // Cleared before the signal, so a receiver already sees the path as closed.
        navigation().placesPath = false;
        emit placesPathLeft();
        return true;
    }
    // One step in: the lists go and the map returns, while placesPath stays set so that another
    // community can be clicked.
    hidePath();
    setVisible(c_.map, true);
    st.allTraining = false;
    return false;
}

void CentreListings::BotImprimirClick()
{
    CentreListingState &st = centreListingState();
    const RegionSelection &s = regionSelection();
    const bool comarca = o_.detailMaps && s.comarcaFlag;
    const bool madrid = o_.detailMaps && s.madridFlag;
    // A row can be current without being selected, so the selection is tested as well; -1 means
    // that nothing was picked.
    const int row = c_.ListSelLugFP && c_.ListSelLugFP->selectedItems().size() ? c_.ListSelLugFP->currentRow() : -1;
    // A selected row or a comarca is enough at each level. With placesPrintWider a zone, or a
    // municipality list without a selection, may be printed too.
    const bool allowed = row >= 0 || comarca || (o_.placesPrintWider && (madrid || st.municipalityListShown));
    if (!allowed)
        return;
    if (comarca)
        st.placeTitle = comarcaTables().comarcaName(s.comarca);
    PrintBuffer &buffer = printBuffer();
    buffer.clear();
    buffer.setTitle(placesPrintHeading(o_, st.placeTitle));
    // In print mode the province click returns the rows and leaves the widgets alone. If nothing
    // is selected, row 0 is passed.
    const int n = appendPlaceRows(buffer, provinceClick(qMax(row, 0), true), o_);
    // An empty print is dropped without asking. After a refusal the buffer is cleared, so no lines
    // stay behind for a later print.
    if (n == 0 || !confirmPrint(c_.screen)) {
        buffer.clear();
        return;
    }
    if (o_.printLongList)
        printLongList(buffer, n, true);
    else
        printList(buffer, n, true, 10);
}

// ---- Choice of communities to print -------------------------------------------------------

void CentreListings::startCommunityChoice()
{
    CentreListingState &st = centreListingState();
    // The flags and the list describe the same choice and are emptied together. While
    // choosingCommunities is set, map clicks go to chooseCommunity().
    st.chosen = {};
    st.chosenCommunities.clear();
    st.choosingCommunities = true;
    if (c_.ListImp)
        c_.ListImp->clear();
    setVisible(c_.PanelImp, true);
    setVisible(c_.map, true);
}

void CentreListings::chooseCommunity(int r)
{
    CentreListingState &st = centreListingState();
    // A community already chosen is ignored, so it cannot be printed twice.
    if (!st.choosingCommunities || r < 1 || r > communityCount || st.chosen[size_t(r)])
        return;
    st.chosen[size_t(r)] = true;
    // The order of the clicks is kept, and it is the order in which the receiver gets the
    // communities.
    st.chosenCommunities.append(r);
    if (c_.ListImp)
        c_.ListImp->addItem(communityName(placeData().comunida, r));
}

void CentreListings::ListImpClick(int row)
{
    CentreListingState &st = centreListingState();
    if (row < 0 || row >= st.chosenCommunities.size())
        return;
    // List row and index in chosenCommunities are the same number, so flag, number and list item
    // must be removed together. Once its flag is cleared the community can be chosen again.
    st.chosen[size_t(st.chosenCommunities[row])] = false;
    st.chosenCommunities.removeAt(row);
    // takeItem() hands the item over to the caller, who must delete it.
    if (c_.ListImp)
        delete c_.ListImp->takeItem(row);
}

void CentreListings::BotAceptarClick()
{
    CentreListingState &st = centreListingState();
    setVisible(c_.PanelImp, false);
    // A copy, because a receiver of the signal may end the choice, which clears the stored list.
    // With communities chosen, choosingCommunities is left on here until endCommunityChoice() is
    // called.
    const QList<int> chosen = st.chosenCommunities;
    if (c_.ListImp)
        c_.ListImp->clear();
    // Nothing chosen prints nothing.
    if (chosen.isEmpty()) {
        endCommunityChoice();
        return;
    }
    emit communitiesChosen(chosen);
}

void CentreListings::endCommunityChoice()
{
    CentreListingState &st = centreListingState();
    // Map clicks go back to the path that is open, and no choice is left over for the next print.
    st.choosingCommunities = false;
    st.chosen = {};
    st.chosenCommunities.clear();
}

} // namespace sendera

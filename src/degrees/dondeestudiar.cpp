/*
 * Takes the user from a community to its universities, from a university to its titles and marks,
 * and from a title back to the universities that offer it. The free builders read the shared
 * university tables and return text lines; the view puts them into the grid, splitting off the
 * last four characters as the mark column. The two row lists translate a clicked row back into a
 * university or a title, so they are replaced whenever the list or grid changes its subject.
 * DegreeMode and TitleChosen decide what a click means, and a double click on a title leaves
 * through Back and re-enters with that title chosen.
 */
#include "dondeestudiar.h"

#include "gradosload.h"
#include "gradosstate.h"
#include "look.h"
#include "navigation.h"
#include "places.h"
#include "platform.h"
#include "regionmap.h"
#include "rowmarkerdelegate.h"
#include "texts.h"
#include "textops.h"
#include "univfiles.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

#include <cmath>

namespace sendera {

namespace {

// Widths count characters, not bytes. A title line is "<", up to 52 characters of name and the 4
// of the mark.
constexpr int titleNameWidth = 52;
// Shorter than titleNameWidth because the second title of a pair stands after " + " on its line.
constexpr int secondTitleNameWidth = 48;
constexpr int universityNameWidth = 35;
constexpr int ungroupedTitles = 15; // more than this are grouped by branch
constexpr int branches = 5;
constexpr int markWidth = 4;

QString cut(const QString &s, int characters) { return s.left(characters); }

QString fromColumnThree(const Table60 &t, int line) { return QString::fromUtf8(utf8Mid(t.bytes(line), 3)); }

// Also capped by maxTitles, so that a count read from the tables cannot carry a title index past
// the per-title arrays.
int titleCount() { return qMin(universityData().carreran.count, maxTitles); }

// Universities count from 1; 0 stands for none throughout and is rejected here.
bool validUniversity(int u) { return u >= 1 && u <= qMin(universityData().universityCount, maxUniversities); }

QString universityName(int u)
{
    const QString name = validUniversity(u) ? universityData().universityName.text(u) : QString();
    // Pads or cuts to exactly 35 characters, which puts the marks of consecutive lines in one
    // column. An invalid number gives 35 blanks.
    return name.leftJustified(universityNameWidth, QLatin1Char(' '), true);
}

// A pair's mark, right-aligned in the mark column as a single title's is.
QString pairMarkText(const QString &note)
{
    const QString mark = note.trimmed();
    // A pair without a mark looks like a title without one: 10 tenths gives "  - ".
    if (mark.isEmpty() || mark == QLatin1String("-"))
        return markText(10);
    // "9,1" becomes " 9,1". Longer notes are cut to their first 4 characters, since gridColumns()
    // takes exactly 4 as the mark.
    return mark.rightJustified(markWidth, QLatin1Char(' '), true);
}

void setVisible(const QList<QWidget *> &widgets, bool visible)
{
    // Null entries are skipped, so a caller may list components that have not been created.
    for (QWidget *w : widgets)
        if (w)
            w->setVisible(visible);
}

// The screen's components have their own types; the list takes them all.
void setVisible(std::initializer_list<QWidget *> widgets, bool visible) { setVisible(QList<QWidget *>(widgets), visible); }

} // namespace

// ---- Pure builders -------------------------------------------------------------------

QString markText(int tenths)
{
    // Padding to 3 before the comma goes in is what yields 4 characters: 52 becomes " 52" and then
    // " 5,2", while 105 needs no padding and becomes "10,5".
    QString s = QString::number(tenths).rightJustified(3, QLatin1Char(' '));
    s.insert(s.size() - 1, QLatin1Char(','));
    return s == QStringLiteral(" 1,0") ? QStringLiteral("  - ") : s;
}

QString titleNameAtPlace(int title, int placeSlot)
{
    const UniversityData &d = universityData();
    if (title < 1 || title > titleCount())
        return {};
    // The slot holds a row of the specific-name table, not a name. A row of 0, one past the table
    // or one marked invalid falls back to the general name.
    const int specific = d.placeName[size_t(title)].at(placeSlot);
    if (specific >= 1 && specific <= d.carrenue.count && d.carrenue.valid(specific))
        return d.carrenue.text(specific);
    return d.carreran.text(title);
}

QString titleNameAtUniversity(int title, int university)
{
    const UniversityData &d = universityData();
    if (title < 1 || title > titleCount())
        return {};
    // Slots without a specific name are passed over, so a later slot of the same university can
    // still supply one. The first that has one wins.
    const PlaceString &places = d.placeUniversity[size_t(title)];
    for (int j = 1; j <= places.size(); ++j)
        if (places.at(j) == university && d.placeName[size_t(title)].at(j) != 0)
            return titleNameAtPlace(title, j);
    return d.carreran.text(title);
}

QList<int> universitiesOfCommunity(int community)
{
    // Replaced before the scan, so the comparison below is made with 1 and not with 18 or 19.
    if (community == 18 || community == 19)
        community = 1;
    QList<int> found;
    const UniversityData &d = universityData();
    for (int u = 1; u <= qMin(d.universityCount, maxUniversities); ++u)
        if (d.universityCommunity[size_t(u)] == community)
            found << u;
    return found;
}

GridPage universityTitles(int university)
{
    const UniversityData &d = universityData();
    GridPage page;
    // The caller relies on this empty page when the clicked row stands for no university: the grid
    // simply ends up without rows.
    if (!validUniversity(university))
        return page;
    // Runs parallel to page.lines and page.rowTitle; the three must grow together, as the grouping
    // below reads them with one index.
    QList<int> branchOfLine;
    for (int t = 1; t <= titleCount(); ++t) {
        const PlaceString &places = d.placeUniversity[size_t(t)];
        // The loop does not stop at the first match: a title held in two slots of this university
        // gets two lines, each with its own name and mark.
        for (int j = 1; j <= places.size(); ++j) {
            if (places.at(j) != university)
                continue;
            page.lines << QLatin1Char('<') + cut(titleNameAtPlace(t, j), titleNameWidth)
                              + markText(d.placeMark[size_t(t)].at(j));
            page.rowTitle << t;
            branchOfLine << d.titleBranch[size_t(t)];
        }
    }
    // 15 titles stay in one plain list, 16 are grouped. Grouping copies by branch 1-5, so it
    // depends on each title carrying one of those numbers.
    if (page.lines.size() > ungroupedTitles) {
        GridPage grouped;
        for (int b = 1; b <= branches; ++b) {
            if (!branchOfLine.contains(b))
                continue;
            // The trailing blanks matter: gridColumns() moves the last 4 characters to the mark
            // column, which must stay empty beside a heading.
            grouped.lines << QStringLiteral("-   ") + degreesTables().branchName[size_t(b)] + QStringLiteral("     ");
            grouped.rowTitle << 0;
            for (int i = 0; i < page.lines.size(); ++i) {
                if (branchOfLine[i] == b) {
                    grouped.lines << page.lines[i];
                    grouped.rowTitle << page.rowTitle[i];
                }
            }
        }
        // Replaced before the double degrees are added, so these follow the last branch and are
        // not sorted into one.
        page = grouped;
    }
    if (university <= maxDoubleGroups) {
        const DoubleGroup &g = d.dobles.group[size_t(university)];
        // The stored count is clamped to the array, and a negative count becomes 0.
        const int pairs = qBound(0, g.pairCount, maxDoublePairs);
        if (pairs > 0) {
            // An empty line and the heading make two lines, hence two zeros in rowTitle.
            page.lines << QString() << QLatin1Char('-') + QString(16, QLatin1Char(' ')) + it(242) + QStringLiteral("     ");
            page.rowTitle << 0 << 0;
            for (int k = 1; k <= pairs; ++k) {
                const DoublePair &p = g.pair[size_t(k)];
                // Each pair takes three lines: the first title with the pair's mark, the second
                // with 4 blanks in place of a mark, and a separator. All map to 0, so a double
                // click on them opens nothing.
                page.lines << cut(titleNameAtUniversity(p.firstTitle, university), titleNameWidth)
                                  + pairMarkText(p.note.str())
                           << QStringLiteral(" + ") + cut(titleNameAtUniversity(p.secondTitle, university), secondTitleNameWidth)
                                  + QStringLiteral("    ")
                           << QStringLiteral("                 -----     ");
                page.rowTitle << 0 << 0 << 0;
            }
        }
    }
    return page;
}

QStringList titleUniversities(int title, CommunityRows &rows)
{
    const UniversityData &d = universityData();
    // Reset first, so headings of the previous title do not remain when this one has fewer
    // communities or is not valid.
    rows = CommunityRows();
    QStringList universityLine;
    QList<int> communityOfLine;
    if (title >= 1 && title <= titleCount()) {
        const PlaceString &places = d.placeUniversity[size_t(title)];
        for (int j = 1; j <= places.size(); ++j) {
            const int u = places.at(j);
            if (!validUniversity(u))
                continue;
            // Name and mark are 35 + 4 characters; the "<" that goes in front later makes 40.
            universityLine << universityName(u) + markText(d.placeMark[size_t(title)].at(j));
            communityOfLine << d.universityCommunity[size_t(u)];
        }
    }
    // The grid shows line k in row k - 1, after the two header lines.
    QStringList lines{QLatin1Char('-') + QString(17, QLatin1Char(' ')) + it(593), QStringLiteral("Not.")};
    const Table60 &comunida = placeData().comunida;
    for (int c = 1; c <= communityCount; ++c) {
        // A community without entries gets no heading and keeps its reset values in `rows`.
        if (!communityOfLine.contains(c))
            continue;
        lines << QStringLiteral("- ") + fromColumnThree(comunida, c);
        rows.offeredHere[size_t(c)] = true;
        // The first heading is the third line, so it stores 3 while its grid row is 2. Read after
        // the heading is added; any earlier and the number would be one less.
        rows.headingRow[size_t(c)] = int(lines.size()); // its grid row plus one
        for (int i = 0; i < universityLine.size(); ++i)
            if (communityOfLine[i] == c)
                lines << QLatin1Char('<') + universityLine[i];
    }
    return lines;
}

QStringList gridColumns(const QString &line)
{
    // Counted in characters, so an accented name never eats the mark.
    const int keep = qMax(0, int(line.size()) - markWidth);
    // "<Name 5,2" gives "<Name" and "  5,2". A line under 4 characters goes wholly into the second
    // column, and an empty one gives an empty cell and a blank.
    return {line.left(keep), QLatin1Char(' ') + line.mid(keep)};
}

QUrl universityWebAddress(const QByteArray &stored)
{
    if (stored.trimmed().isEmpty())
        return {};
    for (char ch : stored) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F)
            return {};
    }
    QByteArray address = stored;
    const QByteArray lower = stored.toLower();
    if (!lower.startsWith("http://") && !lower.startsWith("https://"))
        address = (lower.startsWith("www.") ? QByteArray("http://") : QByteArray("http://www.")) + stored;
    QByteArray encoded;
    for (char ch : address) {
        const auto b = static_cast<unsigned char>(ch);
        // Other characters pass unchanged, including "%", so escapes already in the stored text
        // are not encoded twice. Byte 0xF1 becomes "%F1".
        if (b == ' ' || b >= 0x80)
            encoded += '%' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
        else
            encoded += ch;
    }
    const QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    // Text that does not parse strictly or has no host gives an empty QUrl, which
    // BotIntUniMouseUp() does not open.
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

// ---- The view ---------------------------------------------------------------------------

WhereToStudy::WhereToStudy(DegreesComponents &components, DegreesState &state, std::function<void()> back,
                           std::function<void()> openTitlesView, QObject *parent)
    : QObject(parent), c_(components), state_(state), back_(std::move(back)),
      openTitlesView_(std::move(openTitlesView))
{
    // Qt views do not take ownership of a delegate, so each delegate gets its view as parent and
    // is deleted with it.
    if (c_.GridNotas) {
        c_.GridNotas->setItemDelegate(new RowMarkerDelegate(RowMarkerDelegate::List::GridNotas, c_.GridNotas));
        c_.GridNotas->setColumnCount(2);
        c_.GridNotas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    if (c_.ListSel)
        c_.ListSel->setItemDelegate(new RowMarkerDelegate(RowMarkerDelegate::List::ListSel, c_.ListSel));
    if (c_.ListComunidad)
        c_.ListComunidad->setItemDelegate(new RowMarkerDelegate(RowMarkerDelegate::List::ListComunidad, c_.ListComunidad));
}

int WhereToStudy::universityOfRow(int row) const
{
    return row >= 1 && row <= universityOfRow_.size() ? universityOfRow_[row - 1] : 0;
}

int WhereToStudy::titleOfGridRow(int row) const
{
    return row >= 0 && row < titleOfRow_.size() ? titleOfRow_[row] : 0;
}

void WhereToStudy::MenuCarUni3Click()
{
    DegreesState &s = state_;
    // Without this reset BotUniClick() would go on using the title of an earlier jump instead of
    // the selected one.
    s.JumpFromGrid = false;
    s.DegreeMode = true;
    s.TitleChosen = false;
    s.OtherStudiesMode = false;
    s.clearPlasticArts();
    s.DoubleDegreeMode = false;
    setVisible({c_.PanelMenu, c_.PanelMenu2}, false);
    setVisible({c_.PanelEstrellas, c_.PanelSel, c_.PanelSelTit, c_.BotRetroceder}, true);
    if (c_.ListSel)
        c_.ListSel->setCursor(Qt::PointingHandCursor);
}

void WhereToStudy::mapaClick(int community)
{
    if (community < 1 || community > communityCount)
        return;
    if (c_.PanelEstrellas)
        c_.PanelEstrellas->hideHoverLabel();
    // Kept in the order of the list items: item k, counted from 0, belongs to entry k, and
    // universityOfRow() subtracts 1 from the clicked row.
    universityOfRow_ = universitiesOfCommunity(community);
    setVisible({c_.PanelEstrellas}, false);
    c_.ListComunidad->clear();
    c_.ListComunidad->show();
    if (universityOfRow_.isEmpty()) {
        // The placeholder stands for no university.
        c_.ListComunidad->addItem(it(292));
        universityOfRow_ = {0};
        return;
    }
    // Without the name field's padding, so the title above the grid centres.
    for (int u : universityOfRow_)
        c_.ListComunidad->addItem(QString::fromUtf8(rightTrim(universityData().universityName.bytes(u))));
}

void WhereToStudy::ListComunidadClick(int row)
{
    const DegreesState &s = state_;
    if (!s.DegreeMode)
        return;
    // Without a chosen title the row is a university whose titles are wanted; with one, the list
    // holds titles and the click asks where that title is taught.
    if (!s.TitleChosen) {
        universityToTitles(row);
        return;
    }
    setVisible(c_.titleButtons(), true);
    if (QListWidgetItem *item = c_.ListComunidad->item(row - 1))
        c_.PanelSelTit->setText(item->text());
    BotUniClick();
}

void WhereToStudy::universityToTitles(int row)
{
    if (QListWidgetItem *item = c_.ListComunidad->item(row - 1))
        c_.PanelSelTit->setText(item->text());
    const int u = universityOfRow(row);
    const GridPage page = universityTitles(u);
    // Replaced together with the grid's content, since GridNotasDblClick() translates rows through
    // it.
    titleOfRow_ = page.rowTitle;
    // Also tells the screen's print button which university the grid shows.
    webUniversity_ = u;
    setVisible({c_.BotIntUni}, u != 0);
    setVisible({c_.PanelSelTit}, true);
    setVisible({c_.ListSel}, false);
    c_.GridNotas->show();
    // Dropping to 0 rows first deletes the old items, so no cell of the previous page survives.
    c_.GridNotas->setRowCount(0);
    c_.GridNotas->setRowCount(int(page.lines.size()));
    for (int r = 0; r < page.lines.size(); ++r) {
        const QStringList columns = gridColumns(page.lines[r]);
        c_.GridNotas->setItem(r, 0, new QTableWidgetItem(columns[0]));
        c_.GridNotas->setItem(r, 1, new QTableWidgetItem(columns[1]));
    }
    c_.GridNotas->scrollToTop();
    setVisible({c_.BotImprimir}, true);
}

void WhereToStudy::BotUniClick()
{
    DegreesState &s = state_;
    s.DoubleDegreeMode = false;
    // After a jump the title comes from the double-clicked grid row, not from the titles view's
    // own selection.
    const int t = s.JumpFromGrid ? s.JumpTitle : s.SelectedTitle;
    c_.PanelSelTit->setText(QString::fromUtf8(trim(universityData().carreran.bytes(t))));
    setVisible({c_.RichSalidas, c_.ListSel}, false);
    TForm7 *stars = starMap();
    if (t == 0) {
        c_.ListSel->clear();
        c_.GridNotas->hide();
        if (stars)
            stars->hideStars();
        return;
    }
    c_.GridNotas->show();
    // Where to study rows no titles here: a double click finds none.
    titleOfRow_.clear();
    // The shared community rows are filled here, before the stars are shown for this title.
    const QStringList lines = titleUniversities(t, communityRows());

    // The title sheet collects the page from the shared artistic table.
    UniversityData &d = universityData();
    // The table counts from 1 and the lines from 0; lines beyond its capacity are not copied.
    const int n = qMin(int(lines.size()), d.artTable.capacity);
    for (int i = 1; i <= n; ++i)
        d.artTable[i].set(lines[i - 1].toUtf8());
    d.artTable.count = n;
    // The table no longer holds an art, and saying so makes the art print button load its file
    // again.
    d.artKind = ArtKind::None;

    // The star map goes with the grid it maps: a view that leaves the grid
    // off screen (the titles view reached by a jump, while it does not show
    // the right-hand column) gets no map floating over it.
    if (stars && c_.GridNotas->isVisible()) {
        stars->setDegreesGrid(c_.GridNotas);
        stars->showStars();
    } else if (stars) {
        stars->hideStars();
    }
    if (!navigation().fromAssistant)
        c_.GridNotas->setFocus();
    // A print run only needs the lines collected above, so the grid is left alone.
    if (s.PrintRun)
        return;
    showGridPage(lines);
}

void WhereToStudy::showGridPage(const QStringList &lines)
{
    QTableWidget *g = c_.GridNotas;
    g->setRowCount(0);
    g->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        QStringList columns;
        // The two header lines are not split: gridColumns() would cut the last 4 characters off
        // the heading, and "Not." belongs to the mark column alone.
        if (r == 0)
            columns = {lines[0], QString()};
        else if (r == 1)
            columns = {QString(), lines[1]};
        else
            columns = gridColumns(lines[r]);
        g->setItem(r, 0, new QTableWidgetItem(columns[0]));
        g->setItem(r, 1, new QTableWidgetItem(columns[1]));
    }
    g->scrollToTop();
}

void WhereToStudy::GridNotasDblClick(int row)
{
    DegreesState &s = state_;
    // Only a grid that lists a university's titles can jump. Once a title is chosen the rows are
    // universities.
    if (!s.DegreeMode || s.TitleChosen)
        return;
    const int t = titleOfGridRow(row);
    if (t == 0)
        return;
    s.JumpTitle = t;
    s.JumpFromGrid = true;
    // Set before Back runs: with a title chosen Back leaves the whole view, where it would
    // otherwise only step from the university list to the map.
    s.TitleChosen = true;
    if (back_)
        back_();
    if (openTitlesView_)
        openTitlesView_();
    // Back has just hidden these buttons, so they are shown after it.
    setVisible(c_.titleButtons(), true);
    c_.PanelSelTit->setText(QString::fromUtf8(trim(universityData().carreran.bytes(t))));
    BotUniClick();
}

void WhereToStudy::BotIntUniMouseUp()
{
    if (!validUniversity(webUniversity_))
        return;
    const QUrl url = universityWebAddress(universityData().universityAddress.bytes(webUniversity_));
    if (url.isValid())
        openWebAddress(url);
}

} // namespace sendera

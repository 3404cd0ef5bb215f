#include "dobles.h"

#include "MapaEstrellas.h"
#include "gradosload.h"
#include "look.h"
#include "platform.h"
#include "texts.h"
#include "textops.h"
#include "univfiles.h"
#include "webhosts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>

namespace sendera {

namespace {

constexpr int branches = 5;
constexpr int listLineWidth = 70;
constexpr int listTitleWidth = 20;
constexpr int gridOtherTitleWidth = 45;
constexpr int gridNameColumn = 47;
constexpr int gridMarkColumn = 4;

int titleCount() { return qMin(universityData().carreran.count, maxTitles); }
bool validTitle(int t) { return t >= 1 && t <= titleCount(); }
QString storedName(int t) { return validTitle(t) ? universityData().carreran.text(t) : QString(); }
QString trimmedName(int t) { return storedName(t).trimmed(); }

// The groups of "dobles" in file order, with their pair counts kept inside
// the table.
int groupCount() { return qBound(0, universityData().dobles.count, maxDoubleGroups); }
int pairCount(const DoubleGroup &g) { return qBound(0, g.pairCount, maxDoublePairs); }

// The other title of a pair that holds t, 0 when t is in neither place.
bool holds(const DoublePair &p, int t) { return t != 0 && (p.firstTitle == t || p.secondTitle == t); }
int otherOf(const DoublePair &p, int t) { return p.firstTitle == t ? p.secondTitle : p.firstTitle; }

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

} // namespace

GridPage doubleDegreeTitles()
{
    const UniversityData &d = universityData();
    std::array<bool, maxTitles + 1> paired{};
    for (int g = 1; g <= groupCount(); ++g) {
        const DoubleGroup &group = d.dobles.group[size_t(g)];
        for (int j = 1; j <= pairCount(group); ++j) {
            const DoublePair &p = group.pair[size_t(j)];
            for (int t : {p.firstTitle, p.secondTitle})
                if (validTitle(t))
                    paired[size_t(t)] = true;
        }
    }
    GridPage page;
    for (int b = 1; b <= branches; ++b) {
        page.lines << QStringLiteral("- ") + degreesTables().branchName[size_t(b)].trimmed();
        page.rowTitle << 0;
        for (int t = 1; t <= titleCount(); ++t) {
            if (paired[size_t(t)] && d.titleBranch[size_t(t)] == b) {
                page.lines << storedName(t);
                page.rowTitle << t;
            }
        }
    }
    return page;
}

QStringList doubleDegreeTextLines(int t)
{
    QStringList lines;
    if (!validTitle(t))
        return lines; // a branch heading lists nothing
    const UniversityData &d = universityData();
    const QString name = storedName(t).left(listTitleWidth).trimmed();
    for (int g = 1; g <= groupCount(); ++g) {
        const DoubleGroup &group = d.dobles.group[size_t(g)];
        bool first = true;
        for (int j = 1; j <= pairCount(group); ++j) {
            const DoublePair &p = group.pair[size_t(j)];
            if (!holds(p, t))
                continue;
            if (first) {
                lines << QString() << (blanks(8) + group.name.str().trimmed()).left(listLineWidth);
                first = false;
            }
            lines << (QLatin1Char(' ') + name + QStringLiteral(". + ") + trimmedName(otherOf(p, t))).left(listLineWidth);
        }
    }
    return lines;
}

CommunityFlags doubleDegreeCommunities(int t)
{
    CommunityFlags flags{};
    const UniversityData &d = universityData();
    for (int g = 1; g <= groupCount(); ++g) {
        const DoubleGroup &group = d.dobles.group[size_t(g)];
        for (int j = 1; j <= pairCount(group); ++j)
            if (holds(group.pair[size_t(j)], t) && group.number >= 1 && group.number <= communityCount)
                flags[size_t(group.number)] = true;
    }
    return flags;
}

QStringList doubleDegreePairLines(int t, int community)
{
    QStringList lines;
    if (!validTitle(t))
        return lines;
    const UniversityData &d = universityData();
    for (int g = 1; g <= groupCount(); ++g) {
        const DoubleGroup &group = d.dobles.group[size_t(g)];
        if (community != 0 && group.number != community)
            continue;
        bool first = true;
        for (int j = 1; j <= pairCount(group); ++j) {
            const DoublePair &p = group.pair[size_t(j)];
            if (!holds(p, t))
                continue;
            if (first) {
                lines << QStringLiteral("- ") + group.name.str().trimmed();
                first = false;
            }
            lines << QStringLiteral("+ ")
                             + trimmedName(otherOf(p, t)).leftJustified(gridOtherTitleWidth, QLatin1Char(' '), true)
                             + p.note.str().rightJustified(gridMarkColumn, QLatin1Char(' '), true);
        }
    }
    return lines;
}

QStringList doubleDegreeGrid(int t)
{
    const QStringList pairs = doubleDegreePairLines(t);
    if (pairs.isEmpty())
        return {blanks(5) + it(242) + QStringLiteral(" de..."), QStringLiteral("- ") + trimmedName(t), QString(),
                blanks(5) + it(393)};
    return QStringList{QStringLiteral("- ") + trimmedName(t), blanks(5) + it(593) + QStringLiteral("..."), QString()}
           + pairs;
}

QStringList doubleDegreeGridOfCommunity(int t, int community)
{
    return QStringList{blanks(5) + it(242) + QStringLiteral(" de..."), QStringLiteral("- ") + trimmedName(t),
                       blanks(5) + it(593) + QStringLiteral("...")}
           + doubleDegreePairLines(t, community);
}

// ---- The view ------------------------------------------------------------------

DoubleDegreesView::DoubleDegreesView(DegreesComponents &components, DegreesState &state, QObject *parent)
    : QObject(parent), c_(components), state_(state)
{
}

int DoubleDegreesView::titleOfRow(int row) const
{
    return row >= 1 && row <= titleOfRow_.size() ? titleOfRow_[row - 1] : 0;
}

void DoubleDegreesView::BotDoblesClick()
{
    c_.PanelMenu2->hide();
    c_.PanelMenu->hide();
    state_.OtherStudiesMode = false;
    state_.clearPlasticArts();
    state_.DoubleDegreeMode = true;
    c_.PanelSelTit->setText(it(242));
    for (QWidget *w : {static_cast<QWidget *>(c_.PanelSelTit), static_cast<QWidget *>(c_.PanelSel),
                       static_cast<QWidget *>(c_.BotRetroceder)})
        w->show();
    const GridPage page = doubleDegreeTitles();
    c_.ListComunidad->clear();
    c_.ListComunidad->addItems(page.lines);
    titleOfRow_ = page.rowTitle;
    c_.ListComunidad->show();
    c_.ListComunidad->scrollToTop();
    c_.BotDoblesCar->hide();
    state_.TitleChosen = true;
}

void DoubleDegreesView::ListComunidadClick(int row)
{
    if (!state_.DoubleDegreeMode || !state_.TitleChosen || state_.OtherStudiesMode)
        return;
    const int t = titleOfRow(row);
    if (t == 0)
        return; // a branch heading is no title
    c_.BotImprimir->show();
    c_.PanelSelTit->setText(it(242));
    c_.ListSel->hide();
    c_.GridNotas->hide();
    c_.listSel2->clear();
    setInterfaceFont(c_.listSel2, 9);
    c_.listSel2->addItems(doubleDegreeTextLines(t));
    c_.listSel2->show();
    c_.listSel2->scrollToTop();
    // The title's button leads on to its double degrees with their marks
    // and the star map.
    state_.SelectedTitle = t;
    state_.JumpFromGrid = false;
    c_.BotDoblesCar->show();
}

void DoubleDegreesView::BotDoblesCarMouseUp()
{
    const int t = state_.JumpFromGrid ? state_.JumpTitle : state_.SelectedTitle;
    if (!validTitle(t))
        return;
    state_.DoubleDegreeMode = true;
    c_.PanelSelTit->setText(it(242));
    c_.RichSalidas->hide();
    c_.ListSel->hide();
    c_.listSel2->hide();
    gridTitle_ = t;

    CommunityRows &rows = communityRows();
    rows = CommunityRows();
    rows.offeredHere = doubleDegreeCommunities(t);
    showGrid(doubleDegreeGrid(t));

    if (TForm7 *stars = starMap()) {
        stars->setDegreesGrid(c_.GridNotas);
        stars->setDoubleDegreesOfCommunity([this](int community) { starMapClick(community); });
        stars->showStars();
    }
}

void DoubleDegreesView::starMapClick(int community)
{
    if (!validTitle(gridTitle_))
        return;
    showGrid(doubleDegreeGridOfCommunity(gridTitle_, community));
}

void DoubleDegreesView::showGrid(const QStringList &lines)
{
    QTableWidget *g = c_.GridNotas;
    g->setRowCount(0);
    g->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        // The three header rows stand whole in the first column.
        const bool header = r < 3;
        g->setItem(r, 0, new QTableWidgetItem(header ? lines[r] : lines[r].left(gridNameColumn)));
        g->setItem(r, 1, new QTableWidgetItem(
                             header ? QString() : QLatin1Char(' ') + lines[r].mid(gridNameColumn, gridMarkColumn)));
    }
    // The title's name takes the whole width, and a second line if it needs one.
    g->clearSpans();
    if (g->rowCount() > 0) {
        g->setSpan(0, 0, 1, 2);
        g->resizeRowToContents(0);
    }
    g->show();
    g->scrollToTop();
    c_.ListSel->hide();
}

void DoubleDegreesView::BotMasterClick()
{
    state_.MasterShown = true;
    c_.PanelMenu->hide();
    c_.PanelMenu2->hide();
    for (QWidget *w : {static_cast<QWidget *>(c_.PanelSel), static_cast<QWidget *>(c_.LabelMaster),
                       static_cast<QWidget *>(c_.LabelMaster2)})
        w->show();
    c_.LabelMaster2->setToolTip(Qt::convertFromPlainText(QStringLiteral("Clic~Clic - ") + it(174)));
    c_.PanelSelTit->setText(it(551));
    c_.PanelSelTit->show();

    QTextEdit *rich = c_.RichSalidas;
    const int top = c_.LabelMaster2->geometry().bottom() + 1 + 5;
    rich->setGeometry(rich->x(), top, rich->width(), qMax(0, c_.PanelSel->height() - top - 10));
    rich->show();
    rich->setFocus();
    loadMasters();
    rich->clear();
    setInterfaceFont(rich, 10);
    // The masters text is data: shown as plain text, never as markup.
    rich->setPlainText(universityTexts().masters.join(QLatin1Char('\n')));
    rich->verticalScrollBar()->setValue(0);
    c_.BotRetroceder->show();
    c_.BotImprimir->show();
}

void DoubleDegreesView::LabelMaster2MouseUp()
{
    openWebAddress(webPage(WebSite::TitlesRegister, QStringLiteral("ListadoTitulos/")));
}

} // namespace sendera

/*
 * Builds the rows of four bar charts, draws them, and runs the window that shows them. The opener
 * calls request() and then entryClick(), which picks a labelEstad function; that one makes the
 * rows and hands them to showChart(), which sets the scroll bar and starts a timer. Painting runs
 * from ChartBox through paintChart() to drawChart(), which reports where the highlighted bar
 * landed. tick() needs that report to move the bar, so painting and animation work together
 * through highlighted_, progress_ and animX_.
 */
#include "estadistica.h"

#include "smallicons.h"
#include "estadisticaload.h"
#include "navigation.h"
#include "places.h"
#include "platform.h"
#include "texts.h"
#include "webhosts.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace sendera {

namespace {

// The drawing limit is one row more than the 14 that pageRows() counts for a one-bar page, so the
// extra row shows only while rows remain below.
constexpr int rowsPerPage = 15;
constexpr int barHeight = 20;
constexpr int defaultFamily = 5;
const QString observatoryPage = QStringLiteral("educa/incual/ice_obsProfesional.html");
const QColor yellow(255, 255, 0);

// Icon number by family number 1-26, and by family-group number 1-25.
constexpr int iconByFamily[27] = {0, 31, 2, 1, 32, 9, 3, 28, 33, 34, 0, 18, 37, 36, 19,
                                  7, 12, 35, 38, 39, 21, 16, 40, 14, 41, 8, 42};
// Entry 0 is never read, because byGroup() indexes the table from 1 to 25; group 2 gives icon 31.
constexpr int iconByGroup[26] = {0, 1, 31, 39, 2, 32, 9, 3, 36, 28, 33, 34, 0, 18,
                                 37, 19, 12, 38, 8, 35, 21, 16, 40, 14, 41, 42};

bool isFamilyChart(StatChart c) { return c != StatChart::Titles; }

// drawChart() and drawGrowingBar() both take their font here, so the value text has the same size
// while the bar grows as when it is at rest.
QFont chartFont() { return interfaceFont(10 + screenLook().fontSizeOffset); }

// A rectangle from (x1, y1) to (x2, y2), the far edges excluded.
void rectangle(QPainter &p, int x1, int y1, int x2, int y2)
{
    // A bar without width or height is left out: from (10, 5) to (10, 25) nothing is drawn.
    if (x2 <= x1 || y2 <= y1)
        return;
    // QRect counts both corner points as inside, so taking one from the far corner gives it a
    // width of x2 - x1.
    p.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void text(QPainter &p, int x, int y, const QString &s)
{
    // With a rectangle, drawText() takes y as the top of the text, not its baseline. The box is
    // wider than either chart box, so it does not clip the names.
    p.drawText(QRect(x, y, 2000, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
}

// Sets pen and brush itself, because drawChart() has just used the pen for the colour of the name.
void bar(QPainter &p, const QColor &colour, int x1, int y1, int x2, int y2)
{
    p.setPen(Qt::black);
    p.setBrush(colour);
    rectangle(p, x1, y1, x2, y2);
}

// Connector and value box of a bar ending at x, the box `width` wide, its
// text at x + textOffset.
void valueBox(QPainter &p, int x, int top, int width, int textOffset, const QString &value)
{
    p.setPen(Qt::black);
    // The connector is 15 pixels long at half the bar height. For x = 186 and top = 30 it runs at
    // y = 40 to x = 201, where the box begins; a text offset of 21 then puts the text 6 pixels
    // inside the box.
    p.drawLine(x, top + barHeight / 2, x + 15, top + barHeight / 2);
    p.setBrush(yellow);
    rectangle(p, x + 15, top, x + 15 + width, top + barHeight);
    text(p, x + textOffset, top + 2, value);
}

QString titleValueText(int value) { return value == 0 ? QStringLiteral("----") : QString::number(value); }

} // namespace

// ---- Rows -----------------------------------------------------------------------

QList<ChartRow> titleChartRows(const QList<StatisticsTitle> &titles, const TitlesAtPlace &places)
{
    // Title numbers start at 1, so the list has one entry more than there are titles and entry 0
    // stays unused.
    QList<int> centres(titles.size() + 1, 0);
    for (int set = 1; set <= placeSets; ++set)
        for (int line = 1; line <= placeLines; ++line) {
            const int n = places.count(set, line);
            for (int k = 1; k <= n; ++k) {
                const int t = places.title(set, line, k);
                // A number that names no title is skipped; without the test it would index outside
                // the list. A title that one place line lists twice counts twice.
                if (t >= 1 && t <= titles.size())
                    ++centres[t];
            }
        }
    QList<ChartRow> rows;
    for (int i = 1; i <= titles.size(); ++i) {
        const StatisticsTitle &t = titles[i - 1];
        ChartRow r;
        r.name = t.name;
        r.value = centres[i];
        r.item = i;
        r.heading = t.heading;
        r.familyGroup = t.familyGroup;
        r.valueText = titleValueText(r.value);
        rows.append(r);
    }
    return rows;
}

QList<ChartRow> familyChartRows(const VocationalStatistics &s, StatChart chart)
{
    QList<ChartRow> rows;
    for (int f = 1; f <= familyCount; ++f) {
        const FamilyFigures &fig = s.familyStatistics.family[size_t(f)];
        ChartRow r;
        r.name = s.familyNames[size_t(f)];
        // Names that begin with a dash are headings, which drawChart() writes in red with a group
        // icon in the one-bar charts.
        r.heading = r.name.startsWith(QLatin1Char('-'));
        r.item = f;
        r.familyGroup = f;
        switch (chart) {
        case StatChart::Jobs:
            r.value = int(std::lround(fig.jobs));
            // The fixed Spanish locale groups the digits the same way on every system: 123456
            // becomes 123.456.
            r.valueText = QLocale(QLocale::Spanish, QLocale::Spain).toString(qint64(r.value));
            break;
        case StatChart::StudentsAndJobs:
            // Shares are kept as tenths of a percent, so one decimal survives in an integer that
            // also serves as the bar length in pixels. A share of 7.4 becomes 74, and the bar ends
            // 74 + 11 = 85 pixels right of the label column.
            r.value = int(std::lround(fig.students * 10));
            r.value2 = int(std::lround(fig.jobsShare * 10));
            r.valueText = fig.studentsText + QLatin1Char('%');
            r.value2Text = QString::number(r.value2 / 10.0, 'f', 1) + QLatin1Char('%');
            break;
        default:
            r.value = int(std::lround(fig.students * 10));
            r.valueText = fig.studentsText + QLatin1Char('%');
            break;
        }
        rows.append(r);
    }
    // Families with equal jobs keep their family order. The item was set before the sort, so the
    // icon and the highlight still follow the family and not its new row.
    if (chart == StatChart::Jobs)
        std::stable_sort(rows.begin(), rows.end(), [](const ChartRow &a, const ChartRow &b) { return a.value > b.value; });
    return rows;
}

int statisticsFamilyOfTitle(const HigherTitleRows &rows, int line)
{
    // A zero from higherFamily() counts as no family, so the family charts still get a row to
    // highlight.
    const int f = higherFamily(rows, line);
    return f ? f : defaultFamily;
}

ChartGeometry chartGeometry(StatChart chart)
{
    // The values are label column, row pitch and value box width. drawChart() uses the pitch for
    // the one-bar charts only and spaces the two-bar rows by its own formula. The jobs box is
    // wider because it holds whole job counts.
    switch (chart) {
    case StatChart::Titles: return {450, 30, 50};
    case StatChart::Students: return {350, 30, 50};
    case StatChart::Jobs: return {350, 30, 70};
    case StatChart::StudentsAndJobs: return {400, 50, 50};
    }
    return {350, 30, 50};
}

int barLength(StatChart chart, int value)
{
    // The bar starts 10 pixels right of the label column, so each formula gives more than 10 for a
    // value of 0 and a thin bar remains. For titles, 0 gives 40 / 3.4, rounded to 12, and 300
    // gives 100. For jobs, one pixel stands for 10000, so 250000 gives 25 + 11 = 36.
    switch (chart) {
    case StatChart::Titles: return int(std::lround((value + 40) / 3.4));
    case StatChart::Jobs: return value / 10000 + 11;
    default: return value + 11;
    }
}

// Page size for the scroll range: 26 families scroll up to position 12 in a one-bar chart and up
// to 17 in the two-bar chart.
static int pageRows(StatChart chart) { return chart == StatChart::StudentsAndJobs ? 9 : 14; }
static int middleOffset(StatChart chart) { return chart == StatChart::StudentsAndJobs ? 5 : 8; }

int chartScrollMaximum(StatChart chart, int rows) { return std::max(0, rows - pageRows(chart)); }

int chartScrollPosition(StatChart chart, int rows, int highlightedRow)
{
    // Turns the 1-based row into the 0-based first row. With 26 rows in a one-bar chart, row 20
    // gives 12 and is drawn eighth, row 3 gives -5 and becomes 0, and row 26 gives 18 and is held
    // at 12. The maximum is never below 0, so the bounds stay in order.
    return std::clamp(highlightedRow - middleOffset(chart), 0, chartScrollMaximum(chart, rows));
}

int FamilyIcons::byFamily(int family)
{
    // The last icon is kept between calls, so what an unknown number gets depends on the rows
    // drawn before it.
    if (family >= 1 && family <= familyCount)
        lastByFamily_ = iconByFamily[family];
    return lastByFamily_;
}

int FamilyIcons::byGroup(int group)
{
    if (group > 25)
        lastByGroup_ = 9;
    else if (group >= 1)
        lastByGroup_ = iconByGroup[group];
    return lastByGroup_;
}

// ---- Drawing --------------------------------------------------------------------

HighlightedBar drawChart(QPainter &p, const QSize &canvas, StatChart chart, const QList<ChartRow> &rows, int first,
                         int highlightedItem, FamilyIcons &icons)
{
    // Stays at shown = false when the highlighted item is not among the rows drawn, which makes
    // tick() stop the animation.
    HighlightedBar out;
    const ChartGeometry g = chartGeometry(chart);
    p.save();
    p.fillRect(QRect(QPoint(0, 0), canvas), colours::helpPanel);
    p.setFont(chartFont());
    const QFontMetrics metrics(p.font());
    // A negative first row would index before the start of the list.
    first = std::max(0, first);
    for (int r = 1; r <= rowsPerPage && first + r - 1 < rows.size(); ++r) {
        const ChartRow &row = rows[first + r - 1];
        const bool twoBars = chart == StatChart::StudentsAndJobs;
        // y is the top of the only bar, or the line where the two bars meet. In the two-bar chart
        // row 1 has y = 30, with its bars from 20 to 40 and from 40 to 60, and row 2 has y = 80.
        const int y = twoBars ? 50 * r - 20 : g.pitch * r;
        // The name, right-aligned at the label column, and its icons.
        const int x = g.labelWidth - metrics.horizontalAdvance(row.name);
        if (isFamilyChart(chart))
            p.drawPixmap(x - 33, y - 10, menuIcon(icons.byFamily(row.item)));
        // The group icon goes to the same place as the family icon, so on a heading row of a
        // family chart it is drawn on top. The two-bar chart marks no headings.
        const bool red = row.heading && !twoBars;
        if (red)
            p.drawPixmap(x - 33, y - 10,
                         menuIcon(chart == StatChart::Titles ? icons.byGroup(row.familyGroup) : icons.byGroup(row.item)));
        p.setPen(red ? colours::red : colours::navy);
        text(p, x, y + 2, row.name);

        int end = 0;
        if (twoBars) {
            end = g.labelWidth + row.value + 11;
            bar(p, colours::darkGreen, g.barStart(), y - 10, end, y + 10);
            valueBox(p, end, y - 11, 50, 18, row.valueText);
            // tick() works out this same end from value2, so a change of the formula must be made
            // in both places. The value boxes sit one pixel outside their bars, which keeps the
            // two boxes of a row apart.
            end = g.labelWidth + row.value2 + 11;
            bar(p, colours::red, g.barStart(), y + 10, end, y + 30);
            valueBox(p, end, y + 11, 50, 18, row.value2Text);
        } else {
            end = g.labelWidth + barLength(chart, row.value);
            bar(p, colours::darkGreen, g.barStart(), y, end, y + barHeight);
            valueBox(p, end, y, g.valueBoxWidth, chart == StatChart::Titles ? 21 : 18, row.valueText);
        }
        // Rows are matched by item and not by position, so the highlight also holds in the sorted
        // jobs chart.
        if (row.item == highlightedItem) {
            out.shown = true;
            out.y = y;
            out.barEnd = end;
            out.row = row;
        }
    }
    p.restore();
    return out;
}

int animationStep(int &progress, int barStart, int barEnd, int overshoot, bool *done)
{
    // Each step is a tenth of the bar, but at least 3 pixels so that short bars still move. From
    // 360 to 560 with an overshoot of 20 the steps are 20 pixels: x reaches 580 on the eleventh
    // call, and the twelfth, at 600, passes the limit and returns 560.
    progress += std::max(barEnd - barStart, 30) / 10;
    int x = barStart + progress;
    *done = x > barEnd + overshoot;
    if (*done)
        x = barEnd;
    return x;
}

void drawGrowingBar(QPainter &p, StatChart chart, const HighlightedBar &b, int x)
{
    const ChartGeometry g = chartGeometry(chart);
    p.save();
    p.setFont(chartFont());
    const bool twoBars = chart == StatChart::StudentsAndJobs;
    // The jobs bar of the two-bar chart: it runs from y + 10 to y + 30.
    const int top = twoBars ? b.y + 10 : b.y;
    const int width = twoBars ? 50 : g.valueBoxWidth;
    p.setPen(colours::helpPanel);
    p.setBrush(colours::helpPanel);
    // drawChart() has already painted the full bar, so the blank must reach the farther of the two
    // bar ends plus connector, value box and outline. For a bar end of 560, x = 380 and a box of
    // 50 it reaches 626.
    const int blankEnd = std::max(b.barEnd, x) + 15 + width + 1;
    p.drawRect(QRect(QPoint(g.barStart(), top), QPoint(blankEnd, top + barHeight)));
    bar(p, twoBars ? colours::red : colours::darkGreen, g.barStart(), top, x, top + barHeight);
    if (twoBars)
        valueBox(p, x, b.y + 11, 50, 18, b.row.value2Text);
    else
        valueBox(p, x, top, width, chart == StatChart::Titles ? 21 : 18, b.row.valueText);
    p.restore();
}

// ---- The window -----------------------------------------------------------------

ChartBox::ChartBox(TEstadisticas *window, QWidget *parent) : QWidget(parent), window_(window)
{
    // Qt does not clear the box before a paint event, so each painting must cover all of it;
    // paintChart() fills the background on both of its paths.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    window_->paintChart(this, p);
}

TEstadisticas::TEstadisticas(QWidget *parent) : ScreenWindow(parent, false)
{
    setWindowColour(colours::panel);
    loadStatisticsScreen();
}

void TEstadisticas::buildComponents()
{
    QWidget *c = client();
    auto label = [](QWidget *parent, int x, int y, int w, int h, const QString &caption, int size = 10) {
        auto *l = new QLabel(caption, parent);
        l->setTextFormat(Qt::PlainText);
        setInterfaceFont(l, size);
        place(l, x, y, w, h);
        return l;
    };
    auto panel = [c](int x, int y, int w, int h) {
        auto *f = new QFrame(c);
        f->setFrameShape(QFrame::Panel);
        f->setFrameShadow(QFrame::Raised);
        setBackground(f, colours::helpPanel);
        place(f, x, y, w, h);
        return f;
    };
    auto square = [](QWidget *parent, int x, int y, const QColor &colour) {
        auto *s = new QLabel(parent);
        setBackground(s, colour);
        s->setFrameShape(QFrame::Box);
        place(s, x, y, 20, 20);
        return s;
    };

    LabelEst1 = label(c, 96, 44, 830, 24, QString());

    PanelEst1 = panel(96, 72, 830, 560);
    LabelEst2 = label(PanelEst1, 12, 8, 800, 24, QString());
    chart1 = new ChartBox(this, PanelEst1);
    place(chart1, 12, 40, 785, 500);
    ScrollBar1 = new QScrollBar(Qt::Vertical, PanelEst1);
    place(ScrollBar1, 800, 40, 20, 500);

    // Overlaps PanelEst1 in the window; showChart() shows one of the two and hides the other.
    PanelEst2 = panel(72, 72, 880, 560);
    Chart2 = new ChartBox(this, PanelEst2);
    place(Chart2, 12, 30, 707, 520);
    ScrollBar2 = new QScrollBar(Qt::Vertical, PanelEst2);
    place(ScrollBar2, 722, 30, 20, 520);
    ShapeVerde = square(PanelEst2, 752, 60, colours::darkGreen);
    LabelVerde = label(PanelEst2, 778, 60, 98, 40, it(400));
    ShapeRojo = square(PanelEst2, 752, 110, colours::red);
    LabelRojo = label(PanelEst2, 778, 110, 98, 40, it(401));
    LabelVerde->setWordWrap(true);
    LabelRojo->setWordWrap(true);
    PanelEst2->hide();
    PanelEst2->installEventFilter(this);

    LabelExplica1 = label(c, 96, 644, 830, 18, it(234) + QLatin1Char(' ') + it(235), 9);
    LabelExplica2 = label(c, 96, 664, 830, 18, it(236) + QLatin1Char(' ') + it(237), 9);
    LabelExplica3 = label(c, 96, 690, 600, 20, it(233));
    LabelInfo2 = label(c, 96, 716, 300, 20, it(43));
    LabelInfo2->setCursor(Qt::PointingHandCursor);
    LabelInfo2->setAccessibleName(it(43));
    setTextColour(LabelInfo2, colours::blue);
    // A QLabel has no click signal, so eventFilter() picks up the mouse release on it.
    LabelInfo2->installEventFilter(this);
    ButtonRetroEsta = new QPushButton(it(82), c);
    setInterfaceFont(ButtonRetroEsta, 10);
    place(ButtonRetroEsta, 826, 700, 100, 30);

    Timer1 = new QTimer(this);
    // Both timers lead to tick(), and showChart() starts only the one of its chart. The two-bar
    // chart steps twice as often.
    Timer1->setInterval(200);
    Timer2 = new QTimer(this);
    Timer2->setInterval(100);

    nameComponents({SENDERA_NAMED(*this, PanelEst1), SENDERA_NAMED(*this, chart1), SENDERA_NAMED(*this, ScrollBar1),
                    SENDERA_NAMED(*this, PanelEst2), SENDERA_NAMED(*this, Chart2), SENDERA_NAMED(*this, ScrollBar2),
                    SENDERA_NAMED(*this, ShapeVerde), SENDERA_NAMED(*this, LabelVerde),
                    SENDERA_NAMED(*this, ShapeRojo), SENDERA_NAMED(*this, LabelRojo),
                    SENDERA_NAMED(*this, ButtonRetroEsta), SENDERA_NAMED(*this, LabelEst1),
                    SENDERA_NAMED(*this, LabelEst2), SENDERA_NAMED(*this, LabelExplica1),
                    SENDERA_NAMED(*this, LabelExplica2), SENDERA_NAMED(*this, LabelExplica3),
                    SENDERA_NAMED(*this, LabelInfo2), SENDERA_NAMED(*this, Timer1), SENDERA_NAMED(*this, Timer2)});

    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TEstadisticas::ScrollBar1Change);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TEstadisticas::ScrollBar2Change);
    connect(ButtonRetroEsta, &QPushButton::clicked, this, &TEstadisticas::ButtonRetroEstaClick);
    connect(Timer1, &QTimer::timeout, this, &TEstadisticas::tick);
    connect(Timer2, &QTimer::timeout, this, &TEstadisticas::tick);
}

void TEstadisticas::request(StatChart chart, int title)
{
    // Only remembers the request; nothing changes on the screen until entryClick().
    requested_ = chart;
    requestedTitle_ = title;
}

void TEstadisticas::entryClick()
{
    const int family = statisticsFamilyOfTitle(vocationalData().datfps, requestedTitle_);
    switch (requested_) {
    case StatChart::Titles: labelEstad1Click(requestedTitle_); break;
    case StatChart::Students: labelEstad3Click(family, false); break;
    case StatChart::Jobs: labelEstad3Click(family, true); break;
    case StatChart::StudentsAndJobs: labelEstad4Click(family); break;
    }
}

void TEstadisticas::labelEstad1Click(int title)
{
    ensureComponents();
    const VocationalStatistics &s = vocationalStatistics();
    QList<ChartRow> rows = titleChartRows(s.titles, placeData().datluggs);
    // The name is copied out here because the rows are moved away below. A title number outside
    // the list leaves the name empty.
    const QString name = title >= 1 && title <= rows.size() ? rows[title - 1].name : QString();
    LabelEst1->setText(it(228));
    LabelEst2->setText(it(325) + QStringLiteral(": ") + name);
    showChart(StatChart::Titles, std::move(rows), title, title);
}

void TEstadisticas::labelEstad3Click(int family, bool jobs)
{
    ensureComponents();
    const VocationalStatistics &s = vocationalStatistics();
    if (jobs) {
        QList<ChartRow> rows = familyChartRows(s, StatChart::Jobs);
        LabelEst1->setText(it(398) + QStringLiteral(": ") + s.familyStatistics.sourceNote);
        LabelEst2->setText(it(399));
        // The jobs chart marks its top row, not the student's family, so the family argument goes
        // unused here. The item must be read before the list is moved.
        const int first = rows.isEmpty() ? 0 : rows.first().item;
        showChart(StatChart::Jobs, std::move(rows), first, 1);
        return;
    }
    const QString name = family >= 1 && family <= familyCount ? s.familyNames[size_t(family)] : QString();
    LabelEst1->setText(it(231));
    LabelEst2->setText(it(583) + QStringLiteral(": ") + name);
    showChart(StatChart::Students, familyChartRows(s, StatChart::Students), family, family);
}

void TEstadisticas::labelEstad4Click(int family)
{
    ensureComponents();
    // LabelEst2 is not set, because it lies on PanelEst1, which this chart hides.
    LabelEst1->setText(it(232));
    showChart(StatChart::StudentsAndJobs, familyChartRows(vocationalStatistics(), StatChart::StudentsAndJobs), family,
         family);
}

void TEstadisticas::showChart(StatChart chart, QList<ChartRow> rows, int highlightedItem, int highlightedRow)
{
    // Must come before the rows change, or a timer still running for the previous chart would go
    // on with the new one.
    stopTimers();
    const bool twoBars = chart == StatChart::StudentsAndJobs;
    PanelEst1->setVisible(!twoBars);
    PanelEst2->setVisible(twoBars);
    chart_ = chart;
    rows_ = std::move(rows);
    highlightedItem_ = highlightedItem;
    highlighted_ = HighlightedBar();
    progress_ = 0;
    // A negative value means that no growing bar exists yet, so the first painting shows the plain
    // chart and records where the highlighted row is.
    animX_ = -1;
    QScrollBar *bar = scrollBarOf(chart);
    {
        // A new range and a new value could each send valueChanged and ask for a repaint; the
        // single update() below serves for both.
        const QSignalBlocker block(bar);
        bar->setRange(0, chartScrollMaximum(chart, int(rows_.size())));
        bar->setValue(chartScrollPosition(chart, int(rows_.size()), highlightedRow));
    }
    boxOf(chart)->update();
    (twoBars ? Timer2 : Timer1)->start();
}

QScrollBar *TEstadisticas::scrollBarOf(StatChart chart) const
{
    return chart == StatChart::StudentsAndJobs ? ScrollBar2 : ScrollBar1;
}

ChartBox *TEstadisticas::boxOf(StatChart chart) const
{
    return chart == StatChart::StudentsAndJobs ? Chart2 : chart1;
}

bool TEstadisticas::animating() const
{
    return componentsBuilt() && (Timer1->isActive() || Timer2->isActive());
}

void TEstadisticas::paintChart(ChartBox *box, QPainter &p)
{
    if (box != boxOf(chart_)) {
        p.fillRect(box->rect(), colours::helpPanel);
        return;
    }
    // Each painting renews the position, so after scrolling the growing bar follows its row or
    // disappears with it.
    highlighted_ = drawChart(p, box->size(), chart_, rows_, scrollBarOf(chart_)->value(), highlightedItem_, icons_);
    if (animX_ >= 0 && highlighted_.shown)
        drawGrowingBar(p, chart_, highlighted_, animX_);
}

void TEstadisticas::tick()
{
    QTimer *timer = chart_ == StatChart::StudentsAndJobs ? Timer2 : Timer1;
    ChartBox *box = boxOf(chart_);
    // The bar's place comes from the last painting; paint now if there was none.
    if (!highlighted_.shown)
        box->repaint();
    // The jobs chart has no growing bar and stops at its first tick. In the other charts a
    // highlighted row outside the drawn rows has no place to grow at.
    if (chart_ == StatChart::Jobs || !highlighted_.shown) {
        timer->stop();
        box->update();
        return;
    }
    const ChartGeometry g = chartGeometry(chart_);
    bool done = false;
    const int overshoot = chart_ == StatChart::StudentsAndJobs ? 10 : 20;
    const int end = chart_ == StatChart::StudentsAndJobs ? g.labelWidth + highlighted_.row.value2 + 11
                                                         : highlighted_.barEnd;
    // After the last step animX_ stays at the true bar end, so later paintings show the finished
    // bar.
    animX_ = animationStep(progress_, g.barStart(), end, overshoot, &done);
    if (done)
        timer->stop();
    box->update();
}

void TEstadisticas::stopTimers()
{
    // The timers do not exist before buildComponents() has run, and a hide event may come earlier.
    if (!componentsBuilt())
        return;
    Timer1->stop();
    Timer2->stop();
}

void TEstadisticas::hideEvent(QHideEvent *event)
{
    stopTimers();
    ScreenWindow::hideEvent(event);
}

void TEstadisticas::ScrollBar1Change() { chart1->update(); }
void TEstadisticas::ScrollBar2Change() { Chart2->update(); }

void TEstadisticas::wheelEvent(QWheelEvent *event)
{
    if (!componentsBuilt())
        return;
    QScrollBar *bar = scrollBarOf(chart_);
    // One wheel notch is 120 units and scrolls one row: a delta of -240 moves two rows down. The
    // scroll bar itself keeps the value within its range.
    bar->setValue(bar->value() - event->angleDelta().y() / 120);
    event->accept();
}

bool TEstadisticas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter && (watched == LabelInfo2 || watched == PanelEst2)) {
        QFont f = LabelInfo2->font();
        // Entering the label strikes its text out and entering PanelEst2 clears that again, so one
        // assignment serves both events.
        f.setStrikeOut(watched == LabelInfo2);
        LabelInfo2->setFont(f);
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == LabelInfo2)
        LabelInfoClick();
    return ScreenWindow::eventFilter(watched, event);
}

void TEstadisticas::LabelInfoClick() { openWebAddress(webPage(WebSite::Ministry, observatoryPage)); }

void TEstadisticas::ButtonRetroEstaClick()
{
    stopTimers();
    // Returns to the higher training screen if there is one, otherwise to the main menu; with
    // neither, the window just hides.
    QWidget *back = navigation().higher ? navigation().higher.data() : navigation().mainMenu.data();
    if (back)
        handOverTo(back);
    else
        hide();
}

} // namespace sendera

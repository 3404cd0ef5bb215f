#pragma once
// Studies and jobs by family: the statistics window the higher vocational
// training screen opens. Four horizontal bar charts (centres per title,
// students per family, jobs per family, students against jobs), fifteen
// rows at a time with a scroll bar and the mouse wheel, and the bar of the
// student's current choice growing into place.

#include "look.h"
#include "vocfiles.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPainter;
class QPushButton;
class QScrollBar;
class QTimer;

namespace sendera {

struct TitlesAtPlace;

enum class StatChart { Titles, Students, Jobs, StudentsAndJobs };

// One row of a chart: `item` is its number before any sorting (title line
// or family number), which picks its icon and the highlight.
struct ChartRow {
    QString name;
    int value = 0;
    int value2 = 0;          // the jobs share of the two-bar chart
    int item = 0;
    bool heading = false;    // a family heading of the titles chart
    int familyGroup = 0;
    QString valueText;       // students' share, jobs, or the two-bar students' share
    QString value2Text;      // the two-bar jobs share
};

// ---- The charts' rows and rules ----------------------------------------------

// Titles: one row per line of "fp" with the number of centres (all four
// place data sets) whose entry lists it.
QList<ChartRow> titleChartRows(const QList<StatisticsTitle> &titles, const TitlesAtPlace &places);
// The 26 families, for the students', jobs' (sorted by jobs, most first) or
// two-bar chart.
QList<ChartRow> familyChartRows(const VocationalStatistics &s, StatChart chart);

// The family number of a title line for the family charts: integer 24 of
// its "datfps" row; family 5 when none, or when out of range.
int statisticsFamilyOfTitle(const HigherTitleRows &rows, int line);

struct ChartGeometry {
    int labelWidth;
    int pitch;
    int valueBoxWidth;
    int barStart() const { return labelWidth + 10; }
};
ChartGeometry chartGeometry(StatChart chart);

// Bar length of a value: from the label column to the bar end.
int barLength(StatChart chart, int value);
// Scroll range and the first row that shows the highlighted row (1-based)
// in the middle, never below 0 nor past the last full page.
int chartScrollMaximum(StatChart chart, int rows);
int chartScrollPosition(StatChart chart, int rows, int highlightedRow);

// The icon tables: by family number (1-26) and by family-group number
// (1-25, above 25 icon 9). A number outside them gives the icon the table
// gave last (icon 0 at first).
class FamilyIcons {
public:
    int byFamily(int family);
    int byGroup(int group);

private:
    int lastByFamily_ = 0;
    int lastByGroup_ = 0;
};

// Where the highlighted row was drawn, for the animation.
struct HighlightedBar {
    bool shown = false;
    int y = 0;
    int barEnd = 0;
    ChartRow row;
};

// Draws rows first .. first + 14 of a chart on a canvas of the help panel
// colour; returns where the row of `highlightedItem` went.
HighlightedBar drawChart(QPainter &p, const QSize &canvas, StatChart chart, const QList<ChartRow> &rows, int first,
                         int highlightedItem, FamilyIcons &icons);

// One step of the growing bar: the new bar end x. `done` is set when the
// bar has overshot its end by more than `overshoot` and x is back at it.
int animationStep(int &progress, int barStart, int barEnd, int overshoot, bool *done);
// Draws the highlighted bar grown to x over its row.
void drawGrowingBar(QPainter &p, StatChart chart, const HighlightedBar &bar, int x);

// ---- The window ---------------------------------------------------------------

class ChartBox;

class TEstadisticas : public ScreenWindow {
    Q_OBJECT
public:
    explicit TEstadisticas(QWidget *parent = nullptr);

    QFrame *PanelEst1 = nullptr;
    ChartBox *chart1 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    QFrame *PanelEst2 = nullptr;
    ChartBox *Chart2 = nullptr;
    QScrollBar *ScrollBar2 = nullptr;
    QLabel *ShapeVerde = nullptr;
    QLabel *LabelVerde = nullptr;
    QLabel *ShapeRojo = nullptr;
    QLabel *LabelRojo = nullptr;
    QPushButton *ButtonRetroEsta = nullptr;
    QLabel *LabelEst1 = nullptr;
    QLabel *LabelEst2 = nullptr;
    QLabel *LabelExplica1 = nullptr;
    QLabel *LabelExplica2 = nullptr;
    QLabel *LabelExplica3 = nullptr;
    QLabel *LabelInfo2 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    // What the opener asks for before it enters the window: a chart and
    // the current title (a line of "fp").
    void request(StatChart chart, int title);
    // The entry operation: draws the requested chart.
    void entryClick();

    void labelEstad1Click(int title);
    void labelEstad3Click(int family, bool jobs);
    void labelEstad4Click(int family);

    void ScrollBar1Change();
    void ScrollBar2Change();
    void ButtonRetroEstaClick();
    void LabelInfoClick();

    // What the charts show, for the tests.
    StatChart chart() const { return chart_; }
    const QList<ChartRow> &rows() const { return rows_; }
    int highlightedItem() const { return highlightedItem_; }
    const HighlightedBar &highlightedBar() const { return highlighted_; }
    int animationX() const { return animX_; }
    bool animating() const;

    // Paints the chart of `box` (its paint event).
    void paintChart(ChartBox *box, QPainter &p);

protected:
    void buildComponents() override;
    void stopTimers() override;
    void hideEvent(QHideEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showChart(StatChart chart, QList<ChartRow> rows, int highlightedItem, int highlightedRow);
    void tick();
    QScrollBar *scrollBarOf(StatChart chart) const;
    ChartBox *boxOf(StatChart chart) const;

    StatChart requested_ = StatChart::Titles;
    int requestedTitle_ = 1;
    StatChart chart_ = StatChart::Titles;
    QList<ChartRow> rows_;
    int highlightedItem_ = 0;
    HighlightedBar highlighted_;
    FamilyIcons icons_;
    int progress_ = 0;
    int animX_ = -1;
};

// The paint box of a chart: its window paints it.
class ChartBox : public QWidget {
    Q_OBJECT
public:
    ChartBox(TEstadisticas *window, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TEstadisticas *window_;
};

} // namespace sendera

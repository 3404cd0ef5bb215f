// Studies and jobs by family: the rows and scaling of the four charts, the
// scroll range, the icon tables, the drawing, the growing bar of the
// current choice, the wheel, Back, and the charts on the sample data.

#include "fakeplatform.h"
#include "fixture.h"

#include "estadistica.h"
#include "estadisticaload.h"
#include "navigation.h"
#include "places.h"
#include "startup.h"
#include "texts.h"
#include "vocfiles.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

using namespace sendera;
using namespace sendera::test;

namespace {

// Gives text n the content "Tn", so that a heading expected as "T228" checks the number of the
// text and not its wording.
QStringList everyText()
{
    QStringList lines;
    for (int n = 1; n <= lastInterfaceText; ++n)
        lines << QStringLiteral("T%1").arg(n);
    return lines;
}

// Three families in a file that stops after its third line: the other 23
// read as empty, so as 0.
const QByteArray shortStatistics = "12.5 10.000012000\n"
                                   "03.0 20.500254000\n"
                                   "07.7 05.250012000\n";

// Each line starts with the family's one-character code, directly followed by its name. The lines
// serve both as the file in the program folder and, joined, as direct input to the name reader.
QStringList familyLines()
{
    QStringList lines;
    for (int f = 1; f <= familyCount; ++f)
        lines << QStringLiteral("%1Familia %2").arg(QChar(familyCodeOfNumber(f))).arg(f);
    return lines;
}

// Title lines: two families with their titles; the second heading is
// marked "-|".
const QStringList titleLines{QStringLiteral("-Agraria"), QStringLiteral("Paisajismo"), QStringLiteral("Ganadería"),
                             QStringLiteral("-|Artes gráficas"), QStringLiteral("Diseño")};

// Titles are numbered by their line in titleLines, headings included: Paisajismo is 2, Ganadería 3
// and Diseño 5. Title 2 appears at three places in two different sets, titles 3 and 5 at one each.
// The old content is cleared first because the target may be the shared placeData().
void fillPlaces(TitlesAtPlace &p)
{
    p = TitlesAtPlace();
    p.setTitles(1, 1, {2, 3});
    p.setTitles(1, 7, {2});
    p.setTitles(4, 1100, {2, 5});
    p.setTitles(3, 20, {0, 77}); // numbers past the file list no title
}

// Draws the rows after the first `first` ones and, when asked, hands back where the highlighted
// bar lies. The icons are created anew for each call, so nothing remembered from one drawing can
// affect the next.
QImage render(StatChart chart, const QList<ChartRow> &rows, int first, int highlighted, HighlightedBar *bar = nullptr)
{
    QImage image(785, 520, QImage::Format_RGB32);
    QPainter p(&image);
    FamilyIcons icons;
    const HighlightedBar b = drawChart(p, image.size(), chart, rows, first, highlighted, icons);
    if (bar)
        *bar = b;
    return image;
}

// Looks for one exact match, which is enough for text: smoothed letter edges are blends, but the
// solid strokes keep the pen colour. bottom() and right() belong to the rectangle, hence the <= in
// both loops.
bool hasColourIn(const QImage &image, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Builds a row by hand for the drawing tests. A leading "-" makes it a heading, but its value text
// stays the plain number, unlike the "----" that titleChartRows gives to headings.
ChartRow row(const QString &name, int value, int item)
{
    ChartRow r;
    r.name = name;
    r.value = value;
    r.item = item;
    r.heading = name.startsWith(QLatin1Char('-'));
    r.valueText = QString::number(value);
    return r;
}

} // namespace

class StatisticsWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> fx;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<TEstadisticas> w;

    // Called by the tests that need a window; the others work on the free functions alone. The
    // files come first because loading reads them, and the fake platform comes before loading and
    // before the window, so that a message from either is recorded. The places are filled last,
    // and the charts count them when they are asked for.
    void createWindow()
    {
        fx = std::make_unique<Fixture>();
        fx->writeStartupFiles(everyText());
        fx->writeLines(QStringLiteral("cas/familias"), familyLines());
        fx->writeLines(QStringLiteral("cas/fp"), titleLines);
        fx->write(QStringLiteral("fami_estad.txt"), shortStatistics);
        fake = std::make_unique<FakePlatform>();
        QVERIFY(startupLoading(fx->programFolder()));
        w = std::make_unique<TEstadisticas>();
        fillPlaces(placeData().datluggs);
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    // The window goes first, while navigation, the platform and the files it may use still exist.
    // Tests that never called createWindow() leave these pointers null, and resetting a null
    // pointer does nothing.
    void cleanup()
    {
        w.reset();
        navigation() = Navigation();
        fake.reset();
        fx.reset();
    }

    void titleRowsCountCentresOfEveryPlaceSet()
    {
        TitlesAtPlace places;
        fillPlaces(places);
        // The lines are joined and turned into Latin-1 bytes because the reader takes raw file
        // content. Accented letters such as the one in "Ganadería" fit into that encoding.
        const QList<ChartRow> rows = titleChartRows(readStatisticsTitles(QStringList(titleLines).join('\n').toLatin1()), places);
        QCOMPARE(rows.size(), 5);
        QList<int> values;
        for (const ChartRow &r : rows)
            values << r.value;
        // Titles 2, 3 and 5 count 3, 1 and 1 places. Headings keep their own row with 0, so a
        // row's position plus one is still its title number. The stray 0 and 77 at one place add
        // nothing.
        QCOMPARE(values, (QList<int>{0, 3, 1, 0, 1}));
        QCOMPARE(rows[0].valueText, QStringLiteral("----"));
        QVERIFY(rows[3].heading);
        // The "|" is dropped from the name but the "-" stays in front. As the second heading it
        // opens family group 2.
        QCOMPARE(rows[3].name, QStringLiteral("-Artes gráficas"));
        QCOMPARE(rows[3].familyGroup, 2);
        QCOMPARE(rows[4].item, 5);
    }

    // A short statistics file: every family is charted, the missing ones
    // at 0; the jobs chart puts the most jobs first and keeps the order of
    // equal ones.
    void familyRowsFromAShortFile_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<QList<int>>("firstItems");
        QTest::addColumn<QList<int>>("firstValues");
        QTest::addColumn<QString>("firstText");
        // Percentages are held in tenths, so 12.5 becomes 125 and 07.7 becomes 77. These rows stay
        // in family order, and the fourth, which the file does not contain, is 0.
        QTest::newRow("students") << int(StatChart::Students) << QList<int>{1, 2, 3, 4} << QList<int>{125, 30, 77, 0}
                                  << QStringLiteral("12.5%");
        // Family 2 leads with 254000. Families 1 and 3 tie at 12000 and stay in that order, which
        // needs a stable sort. The text groups thousands with a point, whereas the point in 12.5%
        // is a decimal one.
        QTest::newRow("jobs") << int(StatChart::Jobs) << QList<int>{2, 1, 3, 4} << QList<int>{254000, 12000, 12000, 0}
                              << QStringLiteral("254.000");
        QTest::newRow("students and jobs") << int(StatChart::StudentsAndJobs) << QList<int>{1, 2, 3, 4}
                                           << QList<int>{125, 30, 77, 0} << QStringLiteral("12.5%");
    }
    void familyRowsFromAShortFile()
    {
        QFETCH(int, chart);
        QFETCH(QList<int>, firstItems);
        QFETCH(QList<int>, firstValues);
        QFETCH(QString, firstText);
        VocationalStatistics s;
        s.familyStatistics = readFamilyStatistics(shortStatistics);
        readStatisticsFamilyNames(familyLines().join('\n').toLatin1(), s.familyNames);
        const QList<ChartRow> rows = familyChartRows(s, StatChart(chart));
        QCOMPARE(rows.size(), familyCount);
        for (int k = 0; k < firstItems.size(); ++k) {
            QCOMPARE(rows[k].item, firstItems[k]);
            QCOMPARE(rows[k].value, firstValues[k]);
        }
        QCOMPARE(rows[0].valueText, firstText);
        if (StatChart(chart) == StatChart::StudentsAndJobs) {
            // The second percentage is in tenths as well: 20.5 gives 205. Index 25 is the last of
            // the 26 families, far past the three that the file holds, and still has a printable
            // text.
            QCOMPARE(rows[1].value2, 205);
            QCOMPARE(rows[1].value2Text, QStringLiteral("20.5%"));
            QCOMPARE(rows[25].value2Text, QStringLiteral("0.0%"));
        }
        // A family the file did not reach draws the shortest bar.
        QCOMPARE(barLength(StatChart(chart), rows[25].value), 11);
    }

    void barLengths_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("length");
        QTest::newRow("no centre") << int(StatChart::Titles) << 0 << 12;
        // 12.65 has to become 13; cutting off the fraction would give 12, the same length as for
        // no centre at all.
        QTest::newRow("centres round to nearest") << int(StatChart::Titles) << 3 << 13; // 12.65
        QTest::newRow("many centres") << int(StatChart::Titles) << 300 << 100;
        // One pixel for each tenth of a percent, plus a base of 11: 125 + 11 = 136.
        QTest::newRow("students") << int(StatChart::Students) << 125 << 136;
        // Jobs are cut down to whole tens of thousands, not rounded: 254999 gives 25, and 25 + 11
        // = 36. Rounding to nearest would give 37.
        QTest::newRow("jobs in tens of thousands") << int(StatChart::Jobs) << 254999 << 36;
        QTest::newRow("no jobs") << int(StatChart::Jobs) << 0 << 11;
    }
    void barLengths()
    {
        QFETCH(int, chart);
        QFETCH(int, value);
        QFETCH(int, length);
        QCOMPARE(barLength(StatChart(chart), value), length);
    }

    // The highlighted row sits in the middle when it can, the position is
    // never negative and never past the last page.
    void scrollRange_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("highlighted");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");
        // For the one-bar charts the maximum is rows - 14 and the position is the highlighted row
        // - 8, both kept in range. With 40 rows the maximum is 26; row 20 gives 12, row 1 would
        // give -7 and becomes 0, and row 40 would give 32 and becomes 26.
        QTest::newRow("top row") << int(StatChart::Titles) << 40 << 1 << 26 << 0;
        QTest::newRow("middle") << int(StatChart::Titles) << 40 << 20 << 26 << 12;
        QTest::newRow("last row") << int(StatChart::Titles) << 40 << 40 << 26 << 26;
        QTest::newRow("fewer rows than a page") << int(StatChart::Students) << 5 << 5 << 0 << 0;
        // Two bars to a row leave room for fewer rows, so the figures are 9 and 5 here: 26 - 9 =
        // 17 for the maximum, and 12 - 5 = 7 for row 12.
        QTest::newRow("two bars, top") << int(StatChart::StudentsAndJobs) << 26 << 2 << 17 << 0;
        QTest::newRow("two bars, middle") << int(StatChart::StudentsAndJobs) << 26 << 12 << 17 << 7;
        QTest::newRow("two bars, last") << int(StatChart::StudentsAndJobs) << 26 << 26 << 17 << 17;
    }
    void scrollRange()
    {
        QFETCH(int, chart);
        QFETCH(int, rows);
        QFETCH(int, highlighted);
        QFETCH(int, maximum);
        QFETCH(int, position);
        QCOMPARE(chartScrollMaximum(StatChart(chart), rows), maximum);
        QCOMPARE(chartScrollPosition(StatChart(chart), rows, highlighted), position);
    }

    void iconTables()
    {
        // All calls go to one object and their order matters: family 0 gives 0 while nothing was
        // chosen before, 27 gives the 42 that 26 has just given, and group 0 the 39 that group 3
        // has just given. A check inserted in between could change what is expected after it.
        FamilyIcons icons;
        QCOMPARE(icons.byFamily(0), 0); // nothing chosen before
        QCOMPARE(icons.byFamily(1), 31);
        QCOMPARE(icons.byFamily(26), 42);
        QCOMPARE(icons.byFamily(27), 42);
        QCOMPARE(icons.byGroup(-1), 0);
        QCOMPARE(icons.byGroup(3), 39);
        QCOMPARE(icons.byGroup(0), 39);
        QCOMPARE(icons.byGroup(25), 42);
        QCOMPARE(icons.byGroup(26), 9);
    }

    // Bars from the bar start, the value box at its offset, the headings
    // red, the rest navy, and only the rows that exist.
    void drawingATitlesChart()
    {
        const QList<ChartRow> rows{row(QStringLiteral("-Agraria"), 0, 1), row(QStringLiteral("Paisajismo"), 3, 2),
                                   row(QStringLiteral("Ganadería"), 300, 3)};
        HighlightedBar bar;
        const QImage image = render(StatChart::Titles, rows, 0, 2, &bar);
        const QColor green = colours::darkGreen;
        QVERIFY(bar.shown);
        // Rows are 30 pixels apart and the first starts at 30, so row 2 lies at 60. Its 3 centres
        // give a length of 13, counted from the bar start at 450.
        QCOMPARE(bar.y, 60);
        QCOMPARE(bar.barEnd, 450 + 13);
        // Row 3 (y 90): the bar ends at 550, its box starts 15 further on.
        QCOMPARE(image.pixelColor(461, 100), green);
        QCOMPARE(image.pixelColor(548, 100), green);
        QVERIFY(image.pixelColor(551, 100) != green);
        // The box begins at 550 + 15 = 565 and is about 50 wide: 567 and 614 lie inside, 616 just
        // outside.
        QCOMPARE(image.pixelColor(567, 93), QColor(255, 255, 0));
        QCOMPARE(image.pixelColor(614, 93), QColor(255, 255, 0));
        QVERIFY(image.pixelColor(616, 93) != QColor(255, 255, 0));
        // The rectangle ends at x 449, one pixel before the bars start, so it holds nothing of the
        // bars. It also stays within the 30 pixels of its own row, which keeps the red of the
        // heading apart from the navy of the next name.
        QVERIFY(hasColourIn(image, QRect(300, 32, 150, 20), colours::red));
        QVERIFY(!hasColourIn(image, QRect(300, 32, 150, 20), colours::navy));
        QVERIFY(hasColourIn(image, QRect(300, 62, 150, 20), colours::navy));
        QVERIFY(!hasColourIn(image, QRect(300, 62, 150, 20), colours::red));
        // Nothing below the third row.
        QVERIFY(!hasColourIn(image, QRect(0, 115, 785, 400), green));
        QVERIFY(!hasColourIn(image, QRect(0, 115, 785, 400), colours::navy));
    }

    void drawingFromTheScrollPosition()
    {
        QList<ChartRow> rows;
        for (int i = 1; i <= 30; ++i)
            rows << row(QStringLiteral("Título %1").arg(i), i * 10, i);
        HighlightedBar bar;
        // The third argument is the number of rows scrolled away, so with 10 the chart shows rows
        // 11 to 25. Row 25 is the fifteenth and lies at 30 + 14 * 30 = 450. For row 26 the
        // returned bar says it is not shown.
        render(StatChart::Titles, rows, 10, 11, &bar);
        QVERIFY(bar.shown);
        QCOMPARE(bar.y, 30); // row 11 is the first drawn
        render(StatChart::Titles, rows, 10, 26, &bar);
        QVERIFY(!bar.shown); // row 26 is past the fifteen drawn
        render(StatChart::Titles, rows, 10, 25, &bar);
        QCOMPARE(bar.y, 450);
    }

    void jobsValueBoxesAreWider()
    {
        const QList<ChartRow> rows{row(QStringLiteral("Informática"), 150000, 1)};
        const QImage image = render(StatChart::Jobs, rows, 0, 1);
        // 150000 jobs give 15 + 11 = 26 pixels, and the bars of this chart start at 350, not 450.
        // The box begins at 376 + 15 = 391 and is about 70 wide, which leaves room for figures
        // such as 254.000.
        const int end = 350 + 26;
        QCOMPARE(image.pixelColor(end + 15 + 68, 35), QColor(255, 255, 0));
        QVERIFY(image.pixelColor(end + 15 + 71, 35) != QColor(255, 255, 0));
    }

    void growingBarOvershootsAndSettles_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("overshoot");
        QTest::newRow("long bar") << 460 << 560 << 20;
        // Here the bar has only 2 pixels to grow. It must still pass its end and come back to 462
        // exactly, without overshooting by more than the 20 allowed.
        QTest::newRow("bar shorter than its step") << 460 << 462 << 20;
        QTest::newRow("two-bar chart") << 410 << 510 << 10;
    }
    void growingBarOvershootsAndSettles()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, overshoot);
        int progress = 0;
        bool done = false;
        int steps = 0, longest = 0, x = 0;
        // animationStep keeps its state in `progress`, which starts at 0 and is carried from call
        // to call. The limit of 100 only stops the loop if `done` never comes; the real demand is
        // the 13 steps checked at the end.
        while (!done && steps < 100) {
            x = animationStep(progress, start, end, overshoot, &done);
            longest = std::max(longest, x);
            ++steps;
        }
        QVERIFY(done);
        QCOMPARE(x, end);
        QVERIFY(longest > end);
        QVERIFY(longest <= end + overshoot);
        QVERIFY(steps <= 13);
    }

    void entriesShowTheirPanelAndHighlight_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<bool>("twoBars");
        QTest::addColumn<int>("highlighted");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("second");
        QTest::newRow("titles") << int(StatChart::Titles) << false << 2 << QStringLiteral("T228")
                                << QStringLiteral("T325: Paisajismo");
        QTest::newRow("students") << int(StatChart::Students) << false << 3 << QStringLiteral("T231")
                                  << QStringLiteral("T583: Familia 3");
        // The jobs chart does not follow the chosen title: it highlights family 2, which has the
        // most jobs. Its heading ends after the colon because the short file carries no source
        // note.
        QTest::newRow("jobs") << int(StatChart::Jobs) << false << 2 << QStringLiteral("T398: ")
                              << QStringLiteral("T399");
        QTest::newRow("students and jobs") << int(StatChart::StudentsAndJobs) << true << 3 << QStringLiteral("T232")
                                           << QString();
    }
    void entriesShowTheirPanelAndHighlight()
    {
        QFETCH(int, chart);
        QFETCH(bool, twoBars);
        QFETCH(int, highlighted);
        QFETCH(QString, heading);
        QFETCH(QString, second);
        createWindow();
        // Puts title 2 into family 3, which is why the students and two-bar entries expect 3 while
        // the titles chart expects the title's own number, 2. It has to be set before the entry
        // runs, since that is when the family is looked up.
        vocationalData().datfps.set(2, fprow::family, 3);
        navigation().statistics.set(w.get(), &TEstadisticas::entryClick);
        // request() names the chart and the title, and enter() then runs the registered entryClick
        // and returns the window. The test thus takes the way through navigation() and does not
        // call a chart's own method.
        w->request(StatChart(chart), 2);
        QCOMPARE(navigation().statistics.enter(), w.get());
        QCOMPARE(w->chart(), StatChart(chart));
        QCOMPARE(w->PanelEst2->isVisibleTo(w.get()), twoBars);
        QCOMPARE(w->PanelEst1->isVisibleTo(w.get()), !twoBars);
        QCOMPARE(w->highlightedItem(), highlighted);
        QCOMPARE(w->LabelEst1->text(), heading);
        if (!twoBars)
            QCOMPARE(w->LabelEst2->text(), second);
        QCOMPARE((twoBars ? w->Timer2 : w->Timer1)->isActive(), true);
        QVERIFY(w->ScrollBar1->value() >= 0 && w->ScrollBar2->value() >= 0);
    }

    // A statistics file that stops after three families: one message, and
    // the charts show the three read and the others at 0.
    void shortStatisticsFile()
    {
        createWindow();
        QCOMPARE(fake->messages, QStringList{QStringLiteral("problema decimales")});
        w->labelEstad4Click(1);
        QCOMPARE(w->rows().size(), familyCount);
        QCOMPARE(w->rows()[2].value, 77);
        // The third line has 5.25 percent, which is 52.5 tenths and is rounded up to 53.
        QCOMPARE(w->rows()[2].value2, 53);
        QCOMPARE(w->rows()[3].value, 0);
        QCOMPARE(w->rows()[3].value2, 0);
        // The flag chooses between the two charts that share this method: true for jobs, false for
        // students.
        w->labelEstad3Click(1, true);
        QCOMPARE(w->LabelEst1->text(), QStringLiteral("T398: ")); // no source note in the file
    }

    // A title without a family in its row is charted with family 5.
    void titleWithoutFamilyShowsFamilyFive()
    {
        createWindow();
        // Nothing in this test gives title 4 a family. The number passed to request() is a title
        // and entryClick turns it into a family, whereas labelEstad3Click and labelEstad4Click
        // take the family number directly.
        w->request(StatChart::Students, 4);
        w->entryClick();
        QCOMPARE(w->highlightedItem(), 5);
    }

    // On screen the highlighted bar grows past its end and settles there;
    // hiding the window stops it.
    void animationRunsOnScreen()
    {
        createWindow();
        w->labelEstad3Click(1, false);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        int longest = 0;
        QElapsedTimer t;
        t.start();
        // The timer fires only while events are processed, which qWait does. The position is
        // sampled every 20 ms, so the overshoot has to last long enough to be seen; keep that in
        // mind when changing the timer's interval. The ten seconds only bound a bar that never
        // settles.
        while (w->animating() && t.elapsed() < 10000) {
            QTest::qWait(20);
            longest = std::max(longest, w->animationX());
        }
        QVERIFY(!w->animating());
        // The students chart starts its bars at 350, and family 1 has 12.5 percent: 125 + 11
        // pixels more give 486.
        const int end = 350 + 125 + 11;
        QCOMPARE(w->highlightedBar().barEnd, end);
        QCOMPARE(w->animationX(), end);
        QVERIFY(longest > end);

        w->labelEstad4Click(2);
        QVERIFY(w->Timer2->isActive());
        w->hide();
        QVERIFY(!w->Timer1->isActive() && !w->Timer2->isActive());
    }

    void jobsChartIsDrawnOnceWithoutGrowing()
    {
        createWindow();
        w->labelEstad3Click(1, true);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Timer1 does start for this chart too, as the entry test shows, but it has to stop by
        // itself soon after the window appears. The animation position stays at -1, the value for
        // a bar that never grew.
        QTRY_VERIFY_WITH_TIMEOUT(!w->Timer1->isActive(), 2000);
        QCOMPARE(w->animationX(), -1);
        QCOMPARE(w->highlightedItem(), 2); // the family with the most jobs
    }

    // Wheel up scrolls up, a notch a row, and never above the first row.
    void wheelMovesTheChartLastShown()
    {
        createWindow();
        w->labelEstad3Click(20, false);
        // Family 20 asks for 20 - 8 = 12, which is also the maximum for 26 rows, 26 - 14. The
        // chart therefore opens on its last page, and the scroll down that follows cannot move it.
        QCOMPARE(w->ScrollBar1->value(), 12);
        // One notch of a common wheel is 120 units, so 360 means three rows. The event goes to the
        // window itself, which has to pass it on to the scroll bar of the chart it shows.
        auto wheel = [this](int delta) {
            QWheelEvent e(QPointF(500, 300), QPointF(500, 300), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w.get(), &e);
        };
        wheel(-240);
        QCOMPARE(w->ScrollBar1->value(), 12); // already at the last page
        wheel(360);
        QCOMPARE(w->ScrollBar1->value(), 9);
        wheel(120 * 20);
        QCOMPARE(w->ScrollBar1->value(), 0);
        w->labelEstad4Click(20);
        // The two-bar chart opens family 20 at 20 - 5 = 15, below its maximum of 17, so one notch
        // up can move it by a full row. ScrollBar1 must stay where the other chart left it.
        const int before = w->ScrollBar2->value();
        wheel(120);
        QCOMPARE(w->ScrollBar2->value(), before - 1);
        QCOMPARE(w->ScrollBar1->value(), 0);
    }

    void backGoesToTheOpener_data()
    {
        QTest::addColumn<bool>("higherExists");
        QTest::newRow("higher screen") << true;
        QTest::newRow("no higher screen: main menu") << false;
    }
    void backGoesToTheOpener()
    {
        QFETCH(bool, higherExists);
        createWindow();
        QWidget menu, higher;
        navigation().mainMenu = &menu;
        // Without this line the pointer keeps the value of a fresh Navigation, and Back has to
        // fall through to the main menu. The checks at the end also make sure that just one of the
        // two screens is shown.
        if (higherExists)
            navigation().higher = &higher;
        w->labelEstad1Click(2);
        w->show();
        w->ButtonRetroEsta->click();
        QVERIFY(!w->isVisible());
        QVERIFY(!w->Timer1->isActive());
        QCOMPARE(higher.isVisible(), higherExists);
        QCOMPARE(menu.isVisible(), !higherExists);
    }

    void informationOpensTheObservatoryPage()
    {
        createWindow();
        w->labelEstad4Click(1);
        w->show();
        // Over the label its font is struck out; over the two-bar panel plain again.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w->LabelInfo2, &enter);
        QVERIFY(w->LabelInfo2->font().strikeOut());
        QApplication::sendEvent(w->PanelEst2, &enter);
        QVERIFY(!w->LabelInfo2->font().strikeOut());
        QTest::mouseClick(w->LabelInfo2, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(fake->openedUrls.size(), 1);
        QVERIFY(fake->openedUrls[0].toString().endsWith(QLatin1String("educa/incual/ice_obsProfesional.html")));
    }

    // The sample folder: every title line charted, centres counted, the
    // families read without a decimal problem, and each entry within a frame.
    void sampleData()
    {
        Fixture sample;
        if (!sample.copySampleData())
            QSKIP("no sample data folder");
        // This test uses a fixture and a fake platform of its own, not the members. The platform
        // has to exist before the loads so that a decimal problem in the sample files would appear
        // in its messages.
        FakePlatform platform;
        QVERIFY(startupLoading(sample.programFolder()));
        QVERIFY(loadStatisticsScreen());
        QVERIFY(loadDatluggs());
        QVERIFY(platform.messages.isEmpty());
        TEstadisticas window;
        const QList<ChartRow> titles = titleChartRows(vocationalStatistics().titles, placeData().datluggs);
        QVERIFY(titles.size() > 100);
        int offered = 0;
        // Headings carry no centres and are not counted, yet they are part of titles.size(). The
        // check below therefore asks for more than half of all rows, headings included, to be
        // titles that some centre offers.
        for (const ChartRow &r : titles)
            offered += r.value > 0 && !r.heading;
        QVERIFY(offered > titles.size() / 2);
        const QList<ChartRow> jobs = familyChartRows(vocationalStatistics(), StatChart::Jobs);
        QVERIFY(jobs.first().value >= jobs.last().value);
        QVERIFY(!vocationalStatistics().familyStatistics.sourceNote.isEmpty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Each lambda has a type of its own, and the braced list needs a single one, hence the
        // std::function around each.
        for (auto entry : {std::function<void()>([&] { window.labelEstad1Click(10); }),
                           std::function<void()>([&] { window.labelEstad3Click(3, false); }),
                           std::function<void()>([&] { window.labelEstad4Click(3); })}) {
            QElapsedTimer t;
            t.start();
            entry();
            // repaint() draws at once, so the time reported includes the painting. update() would
            // only queue it for later.
            window.repaint();
            // Reported, not asserted: a loaded machine is no measure (bench/ is).
            qInfo("chart entry drawn in %lld ms", t.elapsed());
        }
    }
};

// Provides this test's own main() and QApplication. The slots run in the order they are declared,
// with cleanup() after each one, so no test may rely on what an earlier one left behind.
QTEST_MAIN(StatisticsWindow)
#include "tst_estadistica.moc"

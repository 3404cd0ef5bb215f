// The advice screen on the sample data: ticking qualities and interests,
// the scores of the twelve itineraries and their average, an itinerary's
// studies, the restart question, and the print and the save of the results.

#include "fakeplatform.h"
#include "fixture.h"
#include "formconsejo.h"
#include "gradosload.h"
#include "guidefiles.h"
#include "menubutton.h"
#include "navigation.h"
#include "principal.h"
#include "resultsfile.h"
#include "screenloads.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace sendera;
using namespace sendera::test;

namespace {

// The record picks the set of lists, QualityGroups or InterestGroups, and g the itinerary, counted
// from 1. The result is a reference into the loaded guidance tables, so initTestCase must have run
// first.
const NumberList &members(int record, int g) { return guidanceData().groups.members(record, g); }

// Ticks, as the student clicks them, the members of itinerary g that are
// not ticked yet (the graded qualities may have ticked some already).
void tickMembers(TFormCon &w, int record, int g)
{
    const NumberList &m = members(record, g);
    // The list counts its positions from 1, and its entries are numbers from 1 too, while the
    // widgets count rows from 0: entry 3 is row 2.
    for (int j = 1; j <= m.size(); ++j) {
        const int row = m.at(j) - 1;
        // Looked up again for each member, because the click for an earlier one may have ticked
        // this row as well. Clicking it once more would untick it and spoil the full score the
        // caller wants.
        const QList<bool> &ticks = record == QualityGroups ? w.state().chosenQualities : w.state().chosenInterests;
        if (ticks.value(row))
            continue;
        record == QualityGroups ? w.ListCuaMouseUp(row) : w.ListintMouseUp(row);
    }
}

// Reads the cells from top to bottom as shown, so the result follows the ranking. Each cell of the
// column must hold an item, since the pointer is used unchecked.
QStringList gridColumn(const QTableWidget *t, int column)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << t->item(r, column)->text();
    return out;
}

// Runs the pdftotext tool and collects its standard output, which the final "-" selects. The
// layout option keeps a name and its score on one text line, and print() depends on that. If the
// tool cannot start, the text is empty and the caller's checks for contents fail.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The guidance tables are loaded once and shared by the tests, while each test function builds its
// own screen and gets a new fake platform and reset results from init().
class TestFormCon : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fake_ = std::make_unique<FakePlatform>();
    // Gives the current instance. A reference kept from one test would dangle in the next, because
    // init() replaces the object.
    FakePlatform &fake() { return *fake_; }
    QString previousDir_;

private slots:
    void initTestCase()
    {
        // The tests show and hide top-level windows, and closing the last one would otherwise ask
        // the application to quit in the middle of the run.
        QApplication::setQuitOnLastWindowClosed(false);
        if (sampleDataFolder().isEmpty())
            QSKIP("SENDERA_DATA is not set");
        // Taken before the change below, so that cleanupTestCase can go back to it.
        previousDir_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(sampleDataFolder()));
        releaseTables();
        // The start-up of the program beside the sample folder.
        QVERIFY(startupLoading(QFileInfo(sampleDataFolder()).absolutePath()));
        QVERIFY(loadDegreesLanguageFiles());
        prepareDegreesLanguageTables();
        QVERIFY(loadDegreesCommonFiles());
        // A load that returned true but still put up a message fails here.
        QVERIFY(fake().messages.isEmpty());
    }
    void cleanupTestCase() { QDir::setCurrent(previousDir_); }
    void init()
    {
        // The old fake is destroyed before the new one is built. With the assignment alone the new
        // one would be constructed while the old one still existed.
        fake_.reset();
        fake_ = std::make_unique<FakePlatform>();
        resetResultsState();
    }

    // Ticking the qualities and interests of itinerary g puts g first at
    // 10.0 in the average, with its runner-up. (For 7, itinerary 11 at
    // 2.685 comes before 10 at 2.68, though both show 2.7.)
    void itineraryTicksPutItFirst_data()
    {
        QTest::addColumn<int>("itinerary");
        QTest::addColumn<int>("runnerUp");
        // Position g - 1 holds the runner-up of itinerary g: position 6 gives 11 for itinerary 7.
        // The figures belong to the sample data, and the table needs one entry for each of the
        // adviceItineraries.
        const int runnerUp[] = {4, 9, 1, 1, 10, 5, 11, 3, 2, 5, 12, 11};
        for (int g = 1; g <= adviceItineraries; ++g)
            QTest::newRow(qPrintable(QString::number(g))) << g << runnerUp[g - 1];
    }
    // Goes the student's way: open the qualities, tick, see the scores, finish, then the same with
    // the interests, and last the average. Both lists must have been opened before MenuMediaClick
    // will show anything.
    void itineraryTicksPutItFirst()
    {
        QFETCH(int, itinerary);
        QFETCH(int, runnerUp);
        TFormCon w;
        w.FormShow();
        w.MenucuaClick();
        tickMembers(w, QualityGroups, itinerary);
        w.VerResulClick();
        QCOMPARE(w.PanelResCon->text(), it(286) + QStringLiteral("    ") + it(279));
        w.acabarCuaClick();
        w.MenuGusClick();
        tickMembers(w, InterestGroups, itinerary);
        w.VerResulClick();
        // The ranking holds itinerary numbers, best first, so its first entry is compared with the
        // itinerary itself and not with a row.
        QCOMPARE(w.state().ranking.first(), itinerary);
        w.acabarCuaClick();
        w.MenuMediaClick();
        QCOMPARE(w.PanelResCon->text(), it(288));
        // value() gives 0 for a missing position, which is no itinerary number, so a ranking that
        // is too short fails the comparison instead of stopping the program.
        QCOMPARE(w.state().ranking.value(0), itinerary);
        QCOMPARE(w.state().ranking.value(1), runnerUp);
        QCOMPARE(w.ListResul->item(0, 1)->text(), QStringLiteral("10.0"));
        // The name cell is exactly 55 characters wide: shorter names are padded with spaces and
        // longer ones cut.
        QCOMPARE(w.ListResul->item(0, 0)->text(), guidanceData().itinerar.text(itinerary).trimmed().leftJustified(55, ' ', true));
        QVERIFY(!w.ImpResul->isHidden() && !w.grabar->isHidden());
        QVERIFY(w.Menucua->isHidden() && !w.MenuMedia->isHidden());
    }

    // With nothing ticked every itinerary scores 0.1 / its list's length:
    // the shortest lists first, and the grid shows the rounded figure.
    void nothingTicked()
    {
        TFormCon w;
        w.FormShow();
        w.MenucuaClick();
        w.VerResulClick();
        QList<int> expected;
        for (int g = 1; g <= adviceItineraries; ++g)
            expected << g;
        // The sort is stable, so itineraries with lists of equal length stay in number order, and
        // the screen has to settle its ties the same way.
        std::stable_sort(expected.begin(), expected.end(), [](int a, int b) {
            return members(QualityGroups, a).size() < members(QualityGroups, b).size();
        });
        QCOMPARE(w.state().ranking, expected);
        QStringList scores;
        // One decimal in a width of four: a list of ten gives 0.01, shown as " 0.0". The order
        // comes from the unrounded scores, so rows that look equal may still differ.
        for (int g : expected)
            scores << QString::number(0.1 / members(QualityGroups, g).size(), 'f', 1).rightJustified(4);
        QCOMPARE(gridColumn(w.ListResul, 1), scores);
        QVERIFY(w.ListCua->isHidden());
    }

    // An itinerary without qualities scores 0, not a division by zero.
    void emptyGroupScoresZero()
    {
        const NumberList empty;
        QCOMPARE(itineraryScore(empty, {}), 0.0);
        NumberList one;
        // Entries start at index 1, so this list has one member, quality 3, which is the third
        // tick in the call below. One ticked of one gives 10.1, the 10 plus the 0.1 / 1 that an
        // unticked list would also get.
        one.len = 1;
        one.value[1] = 3;
        QCOMPARE(itineraryScore(one, {false, false, true}), 10.1);
        QCOMPARE(resultLine(1, 10.1).right(4), QStringLiteral("10.1"));
        // The score takes the last four characters, rounded to one decimal and padded on the left.
        // With the 55 of the name that makes the 59 checked next.
        QCOMPARE(resultLine(1, 6.66).right(4), QStringLiteral(" 6.7"));
        QCOMPARE(resultLine(1, 0).size(), 59);
    }

    // The graded qualities tick their lower levels; unticking leaves them.
    void gradedQualities_data()
    {
        // Both columns hold rows counted from 0. Rows 0 to 2 form one graded set and rows 3 to 5
        // another, the highest level last.
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("ticked");
        QTest::newRow("third level") << QList<int>{2} << QList<int>{0, 1, 2};
        // The first click ticks rows 0, 1 and 2; the second takes away row 2 alone.
        QTest::newRow("third then untick") << QList<int>{2, 2} << QList<int>{0, 1};
        QTest::newRow("second level") << QList<int>{1} << QList<int>{0, 1};
        QTest::newRow("sixth level") << QList<int>{5} << QList<int>{3, 4, 5};
        QTest::newRow("fifth level") << QList<int>{4} << QList<int>{3, 4};
        // The expected rows are in list order, not click order, because the test collects them
        // from the top down.
        QTest::newRow("plain") << QList<int>{7, 0} << QList<int>{0, 7};
    }
    void gradedQualities()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, ticked);
        TFormCon w;
        w.FormShow();
        w.MenucuaClick();
        for (int p : clicks)
            w.ListCuaMouseUp(p);
        // Read from the widget's selection and not from the state, so this checks what the student
        // sees.
        QList<int> rows;
        for (int i = 0; i < w.ListCua->count(); ++i)
            if (w.ListCua->item(i)->isSelected())
                rows << i;
        QCOMPARE(rows, ticked);
        // Enter inverts the focused quality alone.
        w.ListCua->setCurrentRow(2, QItemSelectionModel::NoUpdate);
        // Kept because it differs between the data rows: ticked after "third level", not ticked
        // after "third then untick". NoUpdate moved the focus without changing the selection.
        const bool before = w.state().chosenQualities[2];
        w.ListCuaKeyPress();
        QCOMPARE(w.state().chosenQualities[2], !before);
        // Enter does not carry down to the lower levels as a click does. After "fifth level", it
        // ticks row 2 and row 0 stays unticked.
        QCOMPARE(w.state().chosenQualities[0], ticked.contains(0));
    }

    // The average waits until both lists have been opened.
    void averageNeedsBothLists()
    {
        TFormCon w;
        w.FormShow();
        w.MenuMediaClick();
        // Topic 18 marks the refusal, and the grid stays hidden.
        QCOMPARE(w.state().helpTopic, 18);
        QVERIFY(w.ListResul->isHidden());
        w.MenucuaClick();
        // Opening a list and finishing is enough to count it; no tick and no look at the scores is
        // needed.
        w.acabarCuaClick();
        w.MenuMediaClick();
        QCOMPARE(w.state().helpTopic, 18);
        w.MenuGusClick();
        w.acabarCuaClick();
        w.MenuMediaClick();
        QCOMPARE(w.state().helpTopic, 8);
        QVERIFY(!w.ListResul->isHidden());
    }

    // A double click lists the degrees and higher titles of the itinerary;
    // the arts itinerary names the higher artistic studies first.
    void itineraryDetails_data()
    {
        QTest::addColumn<int>("itinerary");
        QTest::newRow("health") << 5;
        QTest::newRow("arts") << 11;
    }
    void itineraryDetails()
    {
        QFETCH(int, itinerary);
        TFormCon w;
        w.FormShow();
        w.MenucuaClick();
        w.VerResulClick();
        // With nothing ticked the order depends on the list lengths, so the grid row has to be
        // looked up from the itinerary number.
        const int row = int(w.state().ranking.indexOf(itinerary));
        w.ListResulClick(row);
        QVERIFY(w.ListResul->isHidden() && !w.ListCarreras->isHidden());
        QStringList lines;
        for (int i = 0; i < w.ListCarreras->count(); ++i)
            lines << w.ListCarreras->item(i)->text();
        QCOMPARE(lines.value(0), guidanceData().itinerar.text(itinerary).trimmed());
        QCOMPARE(lines.value(2).trimmed(), it(327));
        const QList<int> degrees = itineraryDegrees(itinerary);
        const QList<int> higher = itineraryHigherTitles(itinerary);
        QVERIFY(!degrees.isEmpty() && !higher.isEmpty());
        QCOMPARE(lines.value(3), universityData().carreran.text(degrees.first()).trimmed());
        // Higher titles are cut to 60 characters, and the last one closes the list.
        QCOMPARE(lines.last(), vocationalData().fp.lines.text(higher.last()).trimmed().left(60));
        const int heading = 3 + int(degrees.size()) + 1;
        // For the arts itinerary five lines are compared at once, the second of them blank.
        // Trailing spaces are stripped first, so padding does not matter.
        if (itinerary == 11)
            QCOMPARE(lines.mid(heading, 5).replaceInStrings(QRegularExpression(QStringLiteral("\\s+$")), QString()),
                     (QStringList{it(386), QString(), it(387), it(388), it(389)}));
        else
            QCOMPARE(lines.value(heading).trimmed(), it(326));
        // A click, or finish, goes back to the grid.
        w.acabarCuaClick();
        QVERIFY(!w.ListResul->isHidden() && w.ListCarreras->isHidden());
    }

    // Showing the screen again with lists filled asks to start again.
    void restartQuestion()
    {
        TFormCon w;
        w.FormShow();
        QVERIFY(fake().notices.isEmpty());
        w.MenucuaClick();
        w.ListCuaMouseUp(7);
        // The answers are used in order: No for the first showing below, Yes for the second.
        fake().noticeAnswers = {NoticeNo, NoticeYes};
        w.FormShow();
        QCOMPARE(fake().notices.last().question, it(329));
        // After No the lists stay filled, which is why the next FormShow asks again.
        QVERIFY(w.state().qualitiesFilled);
        w.FormShow();
        QVERIFY(!w.state().qualitiesFilled);
        w.MenucuaClick();
        QCOMPARE(w.state().chosenQualities.count(true), 0);
    }

    // Saving writes the summary and the details; a failure says so and
    // shows no "saved" help; a cancel says nothing.
    void save_data()
    {
        QTest::addColumn<int>("outcome"); // 0 saved, 1 cancelled, 2 cannot write
        QTest::newRow("saved") << 0;
        QTest::newRow("cancelled") << 1;
        QTest::newRow("folder missing") << 2;
    }
    void save()
    {
        QFETCH(int, outcome);
        QTemporaryDir dir;
        const QString path = outcome == 2 ? dir.filePath(QStringLiteral("no/such/folder/r.txt"))
                                          : dir.filePath(QStringLiteral("r.txt"));
        // When cancelled, no path is queued for the save dialog.
        if (outcome != 1)
            fake().saveAnswers = {path};
        fake().noticeAnswers = {NoticeYes};
        // The slash cannot stay in a file name, so the dialog must be offered Ana_Luis, as checked
        // below.
        fake().noticeFieldAnswers = {QStringLiteral("Ana/Luis")};
        TFormCon w;
        w.FormShow();
        w.MenucuaClick();
        tickMembers(w, QualityGroups, 5);
        w.VerResulClick();
        w.acabarCuaClick();
        w.MenuGusClick();
        w.VerResulClick();
        w.acabarCuaClick();
        w.MenuMediaClick();
        w.grabarClick();
        // Checked for all three outcomes, since the dialog is asked before the result is known.
        // The lists also show that it was asked just once.
        QCOMPARE(fake().saveExtensions, QStringList{QStringLiteral("TXT")});
        QCOMPARE(fake().saveFileNames, QStringList{QStringLiteral("Ana_Luis")});
        switch (outcome) {
        case 0: {
            QVERIFY(fake().messages.isEmpty());
            QCOMPARE(w.state().helpTopic, 19);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QStringList lines = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
            QCOMPARE(lines.value(0), it(596) + QLatin1Char(' ') + it(597));
            QVERIFY(lines.contains(it(340)));
            // The average is half of each score. The qualities give 10 and so add 5; the
            // interests, with nothing ticked, add half of 0.1 / length. For a list of ten that is
            // 5.005, printed as 5.0. The scores are indexed by itinerary number.
            QVERIFY(lines.contains(QString(8, QLatin1Char(' ')) + resultLine(5, 10.0 * 0.5 + w.state().interestScores[5] * 0.5)));
            QVERIFY(w.ListResul->isHidden());
            break;
        }
        case 1:
            QVERIFY(fake().messages.isEmpty());
            // Topic 8 is the one the average view set, so a cancel leaves the help as it was.
            QCOMPARE(w.state().helpTopic, 8);
            break;
        default:
            QCOMPARE(fake().messages, QStringList{QStringLiteral("Lo siento. No puedo grabar.")});
            QCOMPARE(w.state().helpTopic, 8);
            QVERIFY(!QFile::exists(path));
        }
    }

    // The print: the summary, then on request the details, each to PDF.
    void print_data()
    {
        QTest::addColumn<bool>("details");
        QTest::newRow("summary only") << false;
        QTest::newRow("with details") << true;
    }
    void print()
    {
        QFETCH(bool, details);
        QTemporaryDir dir;
        fake().printToPdf = dir.filePath(QStringLiteral("advice.pdf"));
        // The first answer goes with the name, the second with the question whether to print the
        // details.
        fake().noticeAnswers = {NoticeYes, details ? NoticeYes : NoticeNo};
        fake().noticeFieldAnswers = {QStringLiteral("Marta")};
        TFormCon w;
        w.FormShow();
        w.MenucuaClick();
        w.acabarCuaClick();
        w.MenuGusClick();
        w.acabarCuaClick();
        w.MenuMediaClick();
        w.ImpResulClick();
        QCOMPARE(fake().notices.value(1).question, it(274) + QStringLiteral(" ??"));
        QCOMPARE(w.state().helpTopic, 17);
        const QString text = pdfText(fake().printToPdf);
        // The details print over the summary's file.
        if (details) {
            // Both prints go to the same path, so the text read back here is that of the details.
            QVERIFY2(text.contains(it(340)), qPrintable(text));
            QVERIFY(text.contains(it(327)));
        } else {
            QVERIFY2(text.contains(QStringLiteral("Marta")), qPrintable(text));
            QVERIFY(text.contains(it(596)));
            // Every itinerary's score is printed, however long its name.
            const QStringList printed = text.split(QLatin1Char('\n'));
            // With nothing ticked a score is 0.1 / length, which rounds to 0.0 for lists of three
            // or more, hence the ".0" looked for at the line's end.
            for (int g = 1; g <= adviceItineraries; ++g) {
                // Only the first 20 characters are searched, so a name cut by the print is still
                // found. Two itineraries that began alike would be counted together and break the
                // count of three.
                const QString start = guidanceData().itinerar.text(g).trimmed().left(20);
                int withScore = 0;
                for (const QString &l : printed)
                    if (l.contains(start) && l.trimmed().endsWith(QStringLiteral(".0")))
                        ++withScore;
                QVERIFY2(withScore == 3, qPrintable(start));
            }
            QVERIFY(text.contains(it(285).trimmed()));
        }
    }
    // The main menu's door runs the entry operation and shows the screen;
    // leaving shows the menu again.
    void doorOpensTheScreen()
    {
        Tform0 m;
        TFormCon w;
        navigation().advice.set(&w, &TFormCon::FormShow);
        navigation().mainMenu = &m;
        navigation().fromAssistant = false;
        // A name left over from before, so that the check further down proves that entering
        // through the door clears it.
        resultsState().studentName = QStringLiteral("Antes");
        m.show();
        QTest::mouseClick(m.LabelCuesB, Qt::LeftButton, {}, QPoint(5, 5));
        // The timer handlers are called directly instead of waiting for real time. The limit on
        // the count ends the loop even if the timer never stops.
        for (int i = 0; i < 10 && m.TimerPuerta->isActive(); ++i)
            m.TimerPuertaTimer();
        for (int i = 0; i < 30 && m.TimerZoom->isActive(); ++i)
            m.TimerZoomTimer();
        QVERIFY(w.isVisible());
        QVERIFY(!m.isVisible());
        QVERIFY(resultsState().studentName.isEmpty());
        w.MenuRetroConClick();
        QVERIFY(m.isVisible());
        QVERIFY(!w.isVisible());
        // The menu is a local object, so the navigation must not keep its address after this
        // function.
        navigation().mainMenu = nullptr;
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include below is required
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestFormCon)
#include "tst_formconsejo.moc"

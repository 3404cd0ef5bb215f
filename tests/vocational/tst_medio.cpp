// The intermediate vocational training screen: its menu and entry, the
// titles path from a group of families to a title's requirements, jobs and
// modules, the map and the centre listings it carries, Back at every step,
// and the print of a title read back from PDF. The pure parts of the titles
// path run on small tables; the screen runs on the built sample folder.

#include "centrelistings.h"
#include "fakeplatform.h"
#include "fixture.h"
#include "gradosload.h"
#include "guidefiles.h"
#include "medio.h"
#include "mediostate.h"
#include "menubutton.h"
#include "navigation.h"
#include "places.h"
#include "printing.h"
#include "regiongrids.h"
#include "shadowlabel.h"
#include "regionmap.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "titlespath.h"
#include "vocfiles.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

using namespace sendera;
using namespace sendera::test;

namespace {

// Row k of the list, counted from 0, becomes line k + 1 of the table, because the tables count
// their lines from 1. The text goes through Latin-1, so one accented letter stays one byte within
// the 60-byte width.
void fill(Table60 &t, const QStringList &lines)
{
    fillPadded(lines.join(QLatin1Char('\n')).toLatin1(), t, 60);
}

// Takes the rows in order and keeps the empty ones, so the position in the result is the row
// number in the list. Tests that look at the line after a heading rely on this.
QStringList items(const QListWidget &l)
{
    QStringList out;
    for (int i = 0; i < l.count(); ++i)
        out << l.item(i)->text();
    return out;
}

// A pixel of community r on the map of Spain.
QPoint pixelOf(int r)
{
    // Both coordinates start at 1, so a hit can never be the point (0, 0). That leaves the null
    // point free to mean that the community has no pixel on the map.
    for (int x = 1; x <= mapWidth; ++x)
        for (int y = 1; y <= spainMapHeight; ++y)
            if (regionGrids().community(x, y) == r)
                return {x, y};
    return {};
}

// Drives the map through its own handlers instead of real mouse events. The click handler takes no
// coordinates, so the move has to come first to tell the map where the pointer is.
void clickCommunity(RegionMap &map, int r)
{
    const QPoint p = pixelOf(r);
    // A failed check here returns from this helper only. The test is marked as failed, but the
    // calling function runs on with no community clicked.
    QVERIFY2(!p.isNull(), "community not on the map");
    map.mapaMouseMove(p.x(), p.y());
    map.mapaClick();
}

// Sends a real mouse click to the middle of a row, so the list's own event handling is tested too.
// A row outside the list has no item and fails the check before anything is clicked.
void clickRow(QListWidget &l, int row)
{
    QListWidgetItem *item = l.item(row);
    QVERIFY(item);
    // visualItemRect() answers in coordinates of the viewport, so the click must go to the
    // viewport and not to the list widget itself.
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(item).center());
}

// One text element of the converted PDF. It counts as bold as soon as one part of it is bold.
struct PdfLine {
    QString text;
    bool bold = false;
};

// Converts the PDF to XML with the external pdftohtml tool and collects its text elements in the
// order the tool writes them. The list is empty when the tool can't be started, takes over a
// minute or ends with an error, so a missing tool shows up as a failed test and not as a skipped
// one.
QList<PdfLine> readPdf(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"),
                                          QStringLiteral("-stdout"), path});
    QList<PdfLine> out;
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return out;
    QXmlStreamReader r(p.readAllStandardOutput());
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("text"))
            continue;
        PdfLine line;
        // Reads on to the closing tag of this text element. The characters may come in several
        // pieces, some inside nested tags, so they are added up here instead of being read in one
        // go.
        while (!r.atEnd() && !(r.readNext() == QXmlStreamReader::EndElement && r.name() == QLatin1String("text"))) {
            if (r.isStartElement() && r.name() == QLatin1String("b"))
                line.bold = true;
            else if (r.isCharacters())
                line.text += r.text();
        }
        // Runs of spaces shrink to one, so whatever is compared with these lines has to go through
        // simplified() as well.
        line.text = line.text.simplified();
        if (!line.text.isEmpty())
            out.append(line);
    }
    return out;
}

// The titles of the sample's "fp2" that some community teaches, with the
// number of communities.
QList<std::pair<int, int>> taughtTitles()
{
    // Each pair is the title's line number in fp2 and its number of communities. The titles stay
    // in file order, so callers that take the first one get the same title on every run over the
    // same data.
    QList<std::pair<int, int>> out;
    const Table60 &lines = vocationalData().fp2.lines;
    for (int t = 1; t <= lines.count; ++t) {
        // Lines that start with a hyphen are family headings, not titles.
        if (lines.text(t).startsWith(QLatin1Char('-')))
            continue;
        const CommunityFlags f = communitiesOffering(t, TrainingLevel::Intermediate);
        // Communities are numbered from 1, so entry 0 of the flags is left out of the count.
        const int n = int(std::count(f.begin() + 1, f.end(), true));
        if (n > 0)
            out.append({t, n});
    }
    return out;
}

} // namespace

// Runs the screen against a fake platform that stands in for message boxes and print dialogs. The
// application's state lives in global objects reached through functions such as navigation(), so
// init() resets the parts a test changes, while the tables loaded in initTestCase() are shared by
// all the tests.
class TestMedio : public QObject {
    Q_OBJECT

    FakePlatform platform_;
    // The working directory before the tests, empty until initTestCase() has saved it.
    QString previousDir_;
    // Receives the PDFs of the print tests and is deleted with the test object.
    QTemporaryDir out_;
    // Owns the screen of the running test. References returned by enterFromMainMenu() are valid
    // until cleanup() resets this pointer.
    std::unique_ptr<TForm3> screen_;

    // Registers a new screen with the navigation and then enters it the way the main menu does, so
    // that entryClick() runs before the screen is shown. Tests that need the screen without that
    // entry have to build it themselves.
    TForm3 &enterFromMainMenu()
    {
        screen_ = std::make_unique<TForm3>();
        navigation().intermediate.set(screen_.get(), &TForm3::entryClick);
        QWidget *w = navigation().intermediate.enter();
        w->show();
        return *screen_;
    }

    // Menu, a group, a family, a title: the path a student clicks.
    void chooseTitle(TForm3 &s, int title)
    {
        // Works backwards from the title's line number to its family, and from there to the rows
        // that have to be clicked. This lets a test ask for a title without knowing where the
        // sample data lists it.
        const TitleFile &fp2 = vocationalData().fp2;
        const int family = fp2.familyOfLine(title);
        // The group listing the family (the "other" families included).
        int group = 0, row = 0;
        for (int g = 1; g <= familyGroupCount && !group; ++g) {
            // Builds the same list the screen will show for this group, with the screen's own
            // options, so the row found here is the row to click there.
            const QList<FamilyItem> list = familyList(s.titles->groups()[size_t(g)], g, s.titles->options(), fp2,
                                                      it(82));
            // Row 0 is the back row, so the search for families starts at 1.
            for (int r = 1; r < list.size(); ++r)
                if (list[r].family == family) {
                    group = g;
                    row = r;
                    break;
                }
        }
        QVERIFY2(group, "family in no group");
        QTest::mouseClick(s.botTit2, Qt::LeftButton);
        // The list of groups has no back row, so group 1 is row 0. After this click the same
        // widget holds the group's families below a back row, which is why the next click uses the
        // row as it was found.
        clickRow(*s.ListPreFam, group - 1);
        clickRow(*s.ListPreFam, row);
        int first = 0, last = 0;
        fp2.titleRange(family, &first, &last);
        clickRow(*s.ListTit, title - first);
        QCOMPARE(s.titles->state().title, title);
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole test case, so without the sample folder not
        // even the tests on small tables run.
        if (sampleDataFolder().isEmpty())
            QSKIP("SENDERA_DATA is not set");
        QVERIFY(out_.isValid());
        previousDir_ = QDir::currentPath();
        // The language folder set below is a relative path, so the working directory has to be the
        // sample folder before anything is loaded.
        QVERIFY(QDir::setCurrent(sampleDataFolder()));
        releaseTables();
        dataStore().languageFolder = QStringLiteral("cas/");
        dataStore().centreName = QStringLiteral("IES Prueba");
        QVERIFY(loadInterfaceTexts());
        distributeInterfaceTexts();
        QVERIFY(loadRegionGrids());
        QVERIFY(loadDegreesLanguageFiles());
        QVERIFY(loadDegreesCommonFiles());
        // The screen's creation loads the rest (no itineraries or higher
        // screen exists here).
        TForm3 probe;
        // The loads report trouble through the platform's messages. An empty list here shows that
        // the texts, grids, degree files and the files loaded by the screen raised none.
        QCOMPARE(platform_.messages, QStringList());
        QVERIFY(vocationalData().fp2.lines.count > 0);
        QVERIFY(vocationalData().asignagm.count > 0);
    }
    void cleanupTestCase()
    {
        screen_.reset();
        // previousDir_ is still empty when initTestCase() stopped before saving it, and then there
        // is no directory to go back to.
        if (!previousDir_.isEmpty())
            QDir::setCurrent(previousDir_);
    }
    // Runs before each test function and before each row of its data, so no path, chosen title or
    // community list carries over from the test before. Print dialogs count from 0 again, and a
    // test that wants a PDF must set printToPdf itself.
    void init()
    {
        navigation() = Navigation();
        intermediateState() = IntermediateState();
        centreListingState() = CentreListingState();
        platform_.printDialogs = 0;
        platform_.printConfirm = true;
        platform_.printToPdf.clear();
    }
    // Runs after a failed test too, so the screen is gone before init() replaces the global state
    // for the next one.
    void cleanup() { screen_.reset(); }

    // Pure parts on small tables.
    void familyGroups_data();
    void familyGroups();
    void detailLines();

    // The screen on the sample folder.
    void menuAtOnceFromTheMainMenu();
    void flyInFromTheAssistant();
    void titlesPathToTheDetails();
    void noRowChoosesNothing();
    void mapListsCentresWithTelephones();
    void backWalksOutStepByStep();
    void placesPathToAMunicipality();
    void detailMapsOnThePlacesPath();
    void exitReturnsToItsCaller_data();
    void exitReturnsToItsCaller();
    void tooLongPrintOffersTheChoice();
    void printOfATitleWithThreeCommunities();
    void printOfAProvincesCentres();
};

// ---- Pure parts -------------------------------------------------------------------------

void TestMedio::familyGroups_data()
{
    // "line" is a line of the families table: three two-character family numbers followed by the
    // group's name. "families" holds the family each row opens, with 0 for the back row.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("group");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("families");

    QTest::newRow("three families") << "010203Tres" << 1 << QStringList{"Atrás", "Agraria", "Comercio", "Sanidad"}
                                    << QList<int>{0, 1, 2, 3};
    // The rows follow the order of the numbers in the line, here 2 before 1, and not the order of
    // the families in the title file. The pair 00 adds no row.
    QTest::newRow("third number 00") << "020100Dos" << 1 << QStringList{"Atrás", "Comercio", "Agraria"}
                                     << QList<int>{0, 2, 1};
    // A zero between two families leaves no gap: every row opens its own family.
    QTest::newRow("zero in the middle") << "010003Dos" << 1 << QStringList{"Atrás", "Agraria", "Sanidad"}
                                        << QList<int>{0, 1, 3};
    // The pair 0A is not a number and 99 is beyond the five families of the table, so only 02
    // leaves a row.
    QTest::newRow("numbers that name no family") << "0A9902Uno" << 1 << QStringList{"Atrás", "Comercio"}
                                                 << QList<int>{0, 2};
    // The other families follow the group's own, whatever their number.
    QTest::newRow("group six, two own families") << "0102  Otras" << 6
        << QStringList{"Atrás", "Agraria", "Comercio", "Química", "Vidrio"} << QList<int>{0, 1, 2, 4, 5};
    // The pairs 00 add nothing, so Sanidad is followed directly by families 4 and 5, the two whose
    // headings start with "-|".
    QTest::newRow("group six, one own family") << "030000Otras" << 6
        << QStringList{"Atrás", "Sanidad", "Química", "Vidrio"} << QList<int>{0, 3, 4, 5};
}

void TestMedio::familyGroups()
{
    QFETCH(QString, line);
    QFETCH(int, group);
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, families);

    TitleFile titles;
    fillTitleFile(QStringLiteral("-Agraria\nJardinería\n-Comercio\nActividades Comerciales\n-Sanidad\nFarmacia\n"
                                 "-|Química\nLaboratorio\n-|Vidrio\nCerámica")
                      .toLatin1(),
                  titles);
    QStringList lines;
    for (int i = 1; i < 30 + group - 1; ++i)
        lines << QString();
    lines << line;
    Table60 familias;
    fill(familias, lines);
    const auto groups = readFamilyGroups(familias, 30, titles);
    const QList<FamilyItem> list = familyList(groups[size_t(group)], group, TitlesPathOptions::intermediate(),
                                              titles, QStringLiteral("Atrás"));
    QStringList texts;
    QList<int> numbers;
    for (const FamilyItem &i : list) {
        texts << i.text;
        numbers << i.family;
    }
    QCOMPARE(texts, rows);
    QCOMPARE(numbers, families);
    // Each family row opens the titles under its heading.
    for (const FamilyItem &i : list)
        if (i.family)
            QCOMPARE(titlesOfFamily(titles, i.family), QList<int>{titles.headingLine[size_t(i.family)] + 1});
}

void TestMedio::detailLines()
{
    // Each title has 25 lines: 1 to 5 are its jobs and 6 to 25 its modules. The texts carry their
    // line number, so a shifted index shows at once in the comparison.
    Groups25 blocks;
    // Title 2: line 7 written, so an empty row goes before it on screen;
    // title 3: line 7 blank, so none. Title 300 is past the table.
    for (int e = 1; e <= 25; ++e) {
        blocks.at(2, e)->set(QByteArray("L") + QByteArray::number(e));
        blocks.at(3, e)->set(e == 7 ? QByteArray() : QByteArray("M") + QByteArray::number(e));
    }
    QCOMPARE(jobLines(blocks, 2), (QStringList{"L1", "L2", "L3", "L4", "L5"}));
    const QStringList two = moduleLines(blocks, 2, true);
    QCOMPARE(two.size(), 21);
    QCOMPARE(two.mid(0, 3), (QStringList{"L6", "", "L7"}));
    // With the last argument false, no empty row is added.
    QCOMPARE(moduleLines(blocks, 2, false).size(), 20);
    const QStringList three = moduleLines(blocks, 3, true);
    QCOMPARE(three.size(), 20);
    QCOMPARE(three.mid(0, 3), (QStringList{"M6", "", "M8"}));
    // A title outside the table gives the full number of empty lines and not an empty list, so the
    // number of rows stays the same for any title.
    QCOMPARE(jobLines(blocks, 300), QStringList(5, QString()));
    QCOMPARE(moduleLines(blocks, 300, true).size(), 20);
    QCOMPARE(moduleLines(blocks, 0, false), QStringList(20, QString()));

    Table60 informa;
    // Each line starts with a two-digit code. Only lines whose code is 17 may come back, in table
    // order and without the code, while "x7" must not be taken for a number.
    fill(informa, {QStringLiteral("17Graduado en ESO"), QStringLiteral("18Otra etapa"), QStringLiteral("x7Roto"),
                   QStringLiteral("17Prueba de acceso")});
    QCOMPARE(requirementLines(informa, 17), (QStringList{"Graduado en ESO", "Prueba de acceso"}));
}

// ---- The screen -----------------------------------------------------------------------------

void TestMedio::menuAtOnceFromTheMainMenu()
{
    intermediateState().flyIn = true; // as at start-up; the main menu's entry clears it
    TForm3 &s = enterFromMainMenu();
    QCOMPARE(s.windowTitle(), it(338) + QStringLiteral("  IES Prueba"));
    QCOMPARE(s.LabelFP1->text(), it(512));
    QCOMPARE(s.LabelAno->text(), it(175) + QStringLiteral("  2015/16"));
    const std::array<MenuButton *, 3> menu = {s.botTit2, s.botLug2, s.botSalir};
    const std::array<int, 3> texts = {190, 276, 54};
    for (size_t k = 0; k < 3; ++k) {
        QVERIFY(menu[k]->isVisible());
        // The three buttons stand in one column, 104 pixels apart, and are already in their final
        // places with no animation to wait for.
        QCOMPARE(menu[k]->geometry(), QRect(250, std::array{136, 240, 344}[k], 158, 45));
        QCOMPARE(menu[k]->text(), it(texts[k]));
    }
    QVERIFY(!s.heli->isActive());
    for (QWidget *w : std::initializer_list<QWidget *>{s.PanelSelec, s.PanelEstrellas, s.BotRetrocederFP,
                                                       s.BotImprimir, s.PanelImp})
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void TestMedio::flyInFromTheAssistant()
{
    // The screen is shown without going through navigation().intermediate, because that entry
    // would clear flyIn before the animation could start.
    screen_ = std::make_unique<TForm3>();
    TForm3 &s = *screen_;
    intermediateState().flyIn = true;
    s.show();
    QVERIFY(!s.botLug2->isVisible());
    QVERIFY(!s.botSalir->isVisible());
    QVERIFY(s.heli->isActive());
    // The timer is stopped and its handler called by hand, so the animation runs to its end
    // without waiting for real time. Forty ticks must be enough to bring the button in.
    s.heli->stop();
    for (int i = 0; i < 40; ++i)
        s.heliTimer();
    QVERIFY(s.botTit2->isVisible());
    // The flight ends at (240, 130), which is not the (250, 136) of the menu that appears at once.
    QCOMPARE(s.botTit2->pos(), QPoint(240, 130));
    QVERIFY(!intermediateState().flyIn);
}

void TestMedio::titlesPathToTheDetails()
{
    TForm3 &s = enterFromMainMenu();
    QTest::mouseClick(s.botTit2, Qt::LeftButton);
    QVERIFY(!s.botTit2->isVisible());
    QCOMPARE(s.PanelSelTit->text(), it(595));
    QCOMPARE(s.ListPreFam->count(), 9);
    QCOMPARE(s.ListPreFam->height(), 301);
    // The first six characters of a group's line are its three family numbers, and the rest is the
    // name shown.
    QCOMPARE(s.ListPreFam->item(0)->text(), vocationalData().familias.text(30).mid(6).trimmed());

    // The first group: the back row and its families.
    clickRow(*s.ListPreFam, 0);
    // The list shrinks from 301 to 169 pixels when it changes from groups to families, and must
    // grow again on the way back.
    QCOMPARE(s.ListPreFam->height(), 169);
    QCOMPARE(s.ListPreFam->item(0)->text(), it(82));
    QCOMPARE(s.PanelSelTit->text(), it(578));
    const QList<FamilyItem> &families = s.titles->state().families;
    QVERIFY(families.size() >= 2);
    // Entry 0 is the back row. The number is copied because families refers to the path's live
    // state, which later clicks may change.
    const int family = families[1].family;
    const TitleFile &fp2 = vocationalData().fp2;
    QCOMPARE(s.ListPreFam->item(1)->text(), fp2.families.text(family).trimmed());

    clickRow(*s.ListPreFam, 1);
    QVERIFY(s.ListTit->isVisible());
    QCOMPARE(s.Labeltitulo->text(), fp2.families.text(family).trimmed() + QStringLiteral(" - ") + it(307) +
                                        QStringLiteral("..."));
    // QRect::bottom() is y + height - 1, so the caption's height cancels out: the list starts 25
    // pixels below the caption's top, however many lines the caption takes.
    QCOMPARE(s.Labeltitulo->geometry().bottom() + 1 + 25 - s.Labeltitulo->height(), s.ListTit->y());
    // The first title row is the line after the family's heading.
    const int first = fp2.headingLine[size_t(family)] + 1;
    QCOMPARE(s.ListTit->item(0)->text(), fp2.lines.text(first).trimmed());
    clickRow(*s.ListTit, 0);
    QCOMPARE(s.titles->state().title, first);
    QCOMPARE(s.PanelCarSel->text(), fp2.lines.text(first).trimmed());
    QVERIFY(s.PanelEstrellas->isVisible());
    QCOMPARE(s.PanelEstrellas->pos(), QPoint(72, 150));
    for (QWidget *w : std::initializer_list<QWidget *>{s.botRequisitos, s.BotPuesto, s.botAsig, s.BotImprimir,
                                                       s.BotRetrocederFP})
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    // The caption blinks nine ticks and ends shown.
    QVERIFY(s.TimerParpadeo->isActive());
    // The real timer is stopped so that it can't add ticks of its own to the nine counted here.
    s.TimerParpadeo->stop();
    QStringList blink;
    for (int i = 0; i < 9; ++i) {
        s.TimerParpadeoTimer();
        blink << s.PanelCarSel->text();
    }
    // Nine ticks with four blanks leave five with the text, and the last of them has to be one of
    // those.
    QCOMPARE(blink.count(QString()), 4);
    QCOMPARE(s.PanelCarSel->text(), fp2.lines.text(first).trimmed());

    QTest::mouseClick(s.botRequisitos, Qt::LeftButton);
    const QStringList requirements = items(*s.listSelFP);
    QVERIFY(!requirements.isEmpty());
    QCOMPARE(requirements, requirementLines(guidanceData().informa, 17));
    // Heading detection belongs to the modules only. It must be off for this list and is checked
    // to be on again after botAsig.
    QVERIFY(!s.listSelFPDelegate->headingDetection());

    QTest::mouseClick(s.BotPuesto, Qt::LeftButton);
    QCOMPARE(s.PanelSelTit->text(), it(199));
    QCOMPARE(items(*s.listSelFP).size(), 5);
    QCOMPARE(items(*s.listSelFP).first(), vocationalData().asignagm.text(first, 1).trimmed());
    // Without this check the comparison above would also pass if both texts were blank.
    QVERIFY(!items(*s.listSelFP).first().trimmed().isEmpty());

    QTest::mouseClick(s.botAsig, Qt::LeftButton);
    QCOMPARE(s.PanelSelTit->text(), it(312));
    QVERIFY(s.listSelFPDelegate->headingDetection());
    QCOMPARE(items(*s.listSelFP).first(), vocationalData().asignagm.text(first, 6).trimmed());
    QVERIFY(items(*s.listSelFP).join(QString()).contains(vocationalData().asignagm.text(first, 8).trimmed()));
}

void TestMedio::noRowChoosesNothing()
{
    TForm3 &s = enterFromMainMenu();
    QTest::mouseClick(s.botTit2, Qt::LeftButton);
    // Calls the handler directly with -1, the row number for a click beside the rows, since
    // clickRow() needs an existing item.
    s.titles->ListPreFamMouseUp(-1);
    QCOMPARE(s.ListPreFam->count(), 9); // still the groups
    clickRow(*s.ListPreFam, 0);
    clickRow(*s.ListPreFam, 1);
    QVERIFY(!s.titles->ListTitMouseUp(-1));
    QCOMPARE(s.titles->state().title, 0);
    QVERIFY(!s.PanelEstrellas->isVisible());
    // A preselected heading line is no title either.
    const int heading = vocationalData().fp2.headingLine[1];
    // The preselected title replaces the row, so the call below would open this line if headings
    // were not refused.
    s.titles->state().preselectedTitle = heading;
    s.titles->state().usePreselected = true;
    QVERIFY(!s.titles->ListTitMouseUp(-1));
    // A preselected title opens without a row.
    s.openTitle(heading + 1);
    QCOMPARE(s.titles->state().title, heading + 1);
    QVERIFY(s.PanelEstrellas->isVisible());
}

void TestMedio::mapListsCentresWithTelephones()
{
    const QList<std::pair<int, int>> taught = taughtTitles();
    QVERIFY(!taught.isEmpty());
    const int title = taught.first().first;
    TForm3 &s = enterFromMainMenu();
    chooseTitle(s, title);
    const CommunityFlags flags = communitiesOffering(title, TrainingLevel::Intermediate);
    QCOMPARE(s.PanelEstrellas->markedCommunities(), flags);
    int r = 1;
    // Looks for a community that teaches the title but is neither of the two with a detail map of
    // their own, so that the click leads straight to the grid.
    while (r <= communityCount && (!flags[size_t(r)] || r == comarcaCommunity || r == madridCommunity))
        ++r;
    QVERIFY(r <= communityCount);
    clickCommunity(*s.PanelEstrellas, r);
    QVERIFY(s.reja->isVisible());
    QCOMPARE(s.PanelSelTit->text(), it(323));
    int centres = 0;
    for (int row = 0; row < s.reja->rowCount(); ++row) {
        const QString phone = s.reja->text(row, 1).trimmed();
        // Only rows with a telephone in the second column are counted as centres.
        if (phone.isEmpty())
            continue;
        ++centres;
        bool digits = false;
        phone.toLongLong(&digits);
        // Both conditions are needed: the conversion accepts numbers of any length and a leading
        // sign, while the size alone would accept letters.
        QVERIFY2(digits && phone.size() == 9, qPrintable(phone));
    }
    QVERIFY(centres > 0);
    // A community that does not teach it says so.
    int none = 1;
    // Ends past communityCount when every community teaches the title, and then there is no
    // community to try the message on.
    while (none <= communityCount && flags[size_t(none)])
        ++none;
    if (none <= communityCount) {
        clickCommunity(*s.PanelEstrellas, none);
        QCOMPARE(s.reja->rowCount(), 1);
        QCOMPARE(s.reja->text(0, 0), it(292));
    }
}

void TestMedio::backWalksOutStepByStep()
{
    TForm3 &s = enterFromMainMenu();
    chooseTitle(s, taughtTitles().first().first);
    clickCommunity(*s.PanelEstrellas, pixelOf(1).isNull() ? 1 : 1);
    QTest::mouseClick(s.BotRetrocederFP, Qt::LeftButton);
    // Back to the family list with its titles; the map and the grid go.
    QVERIFY(s.ListPreFam->isVisible());
    QVERIFY(s.ListTit->isVisible());
    QVERIFY(!s.PanelEstrellas->isVisible());
    QVERIFY(!s.PanelEstrellas->markersRunning());
    QVERIFY(!s.reja->isVisible());
    QVERIFY(!s.BotImprimir->isVisible());
    // One step back from the details leads to the families with the titles still listed, and not
    // to the groups.
    QCOMPARE(s.titles->state().level, TitlesLevel::Families);
    // Row 0 goes back to the groups at full height.
    clickRow(*s.ListPreFam, 0);
    QCOMPARE(s.ListPreFam->count(), 9);
    QCOMPARE(s.ListPreFam->height(), 301);
    QVERIFY(!s.ListTit->isVisible());
    // Back from the groups: the menu.
    QTest::mouseClick(s.BotRetrocederFP, Qt::LeftButton);
    QVERIFY(!s.PanelSelec->isVisible());
    QVERIFY(!s.BotRetrocederFP->isVisible());
    QVERIFY(s.botTit2->isVisible() && s.botLug2->isVisible() && s.botSalir->isVisible());
    QVERIFY(!navigation().titlesPath);
}

void TestMedio::placesPathToAMunicipality()
{
    TForm3 &s = enterFromMainMenu();
    QTest::mouseClick(s.botLug2, Qt::LeftButton);
    QVERIFY(navigation().placesPath);
    QVERIFY(s.PanelEstrellas->isVisible());
    QVERIFY(!s.botTit2->isVisible());
    clickCommunity(*s.PanelEstrellas, 1); // Andalucía: eight provinces
    QVERIFY(s.ListSelLugFP->isVisible());
    QCOMPARE(s.ListSelLugFP->count(), regionSelection().provinceCount);
    QVERIFY(s.ListSelLugFP->count() > 1);
    clickRow(*s.ListSelLugFP, 0);
    // The municipalities of the province, and its centres in the grid.
    QVERIFY(centreListingState().municipalityListShown);
    // The provinces and the municipalities use the same list widget, so the count has to be read
    // again after the click.
    const int towns = s.ListSelLugFP->count();
    QVERIFY(towns > 0);
    // The last municipality is chosen because its centres can't be at the top of the grid when
    // there are several. A first one could leave the current row at 0 and prove nothing about the
    // scrolling.
    clickRow(*s.ListSelLugFP, towns - 1);
    QVERIFY(s.reja->isVisible());
    QVERIFY(s.reja->rowCount() > 1);
    QVERIFY(s.reja->currentRow() > 0); // scrolled to the chosen municipality
    bool centreRow = false, titleRow = false;
    for (int row = 0; row < s.reja->rowCount(); ++row) {
        const QString text = s.reja->text(row, 0);
        // In the grid a centre's row starts with a hyphen and a title's row does not. Blank rows
        // count as neither.
        centreRow |= text.startsWith(QLatin1Char('-'));
        titleRow |= !text.startsWith(QLatin1Char('-')) && !text.trimmed().isEmpty();
    }
    QVERIFY(centreRow && titleRow);
    // Back: provinces, then the map, then the menu.
    QTest::mouseClick(s.BotRetrocederFP, Qt::LeftButton);
    QVERIFY(s.ListSelLugFP->isVisible());
    QCOMPARE(s.ListSelLugFP->count(), regionSelection().provinceCount);
    QTest::mouseClick(s.BotRetrocederFP, Qt::LeftButton);
    QVERIFY(s.PanelEstrellas->isVisible());
    QVERIFY(!s.ListSelLugFP->isVisible());
    QTest::mouseClick(s.BotRetrocederFP, Qt::LeftButton);
    QVERIFY(!navigation().placesPath);
    QVERIFY(!s.PanelEstrellas->isVisible());
    QVERIFY(s.botTit2->isVisible() && s.botLug2->isVisible() && s.botSalir->isVisible());
}

void TestMedio::detailMapsOnThePlacesPath()
{
    TForm3 &s = enterFromMainMenu();
    QTest::mouseClick(s.botLug2, Qt::LeftButton);
    clickCommunity(*s.PanelEstrellas, comarcaCommunity);
    QVERIFY(s.mapac->isVisible());
    QVERIFY(!s.mapam->isVisible());
    // Back closes the detail map and returns to the map of Spain, from which the other detail map
    // can be opened. Only one of the two may be visible at a time.
    QTest::mouseClick(s.BotRetrocederFP, Qt::LeftButton);
    QVERIFY(s.PanelEstrellas->isVisible());
    QVERIFY(!s.mapac->isVisible());
    clickCommunity(*s.PanelEstrellas, madridCommunity);
    QVERIFY(s.mapam->isVisible());
    QVERIFY(!s.mapac->isVisible());
}

void TestMedio::exitReturnsToItsCaller_data()
{
    QTest::addColumn<int>("caller");
    QTest::newRow("main menu") << 0;
    QTest::newRow("assistant") << 1;
    QTest::newRow("itineraries") << 2;
    QTest::newRow("itineraries over itself: hide only") << 3;
}

void TestMedio::exitReturnsToItsCaller()
{
    QFETCH(int, caller);
    // Plain widgets stand in for the other screens, because only whether they become visible
    // matters here.
    QWidget menu, assistant, itineraries;
    navigation().mainMenu = &menu;
    navigation().assistant = &assistant;
    navigation().itineraries = &itineraries;
    TForm3 &s = enterFromMainMenu();
    // The flags are set after the screen has been entered, so nothing the entry does can change
    // them before the exit button is clicked.
    navigation().fromAssistant = caller == 1;
    navigation().returnToItineraries = caller == 2;
    navigation().hideOnly = caller == 3;
    QTest::mouseClick(s.botSalir, Qt::LeftButton);
    QVERIFY(!s.isVisible());
    QCOMPARE(menu.isVisible(), caller == 0);
    QCOMPARE(assistant.isVisible(), caller == 1);
    QCOMPARE(itineraries.isVisible(), caller == 2);
    // hideOnly holds for one exit. If it stayed set, the next exit would hide the screen and show
    // no other.
    QVERIFY(!navigation().hideOnly);
    // The three widgets are local and go away at the end of this function, so navigation() must
    // not keep pointers to them.
    navigation() = Navigation();
}

void TestMedio::tooLongPrintOffersTheChoice()
{
    // The title taught in most communities: its print over all of them is the longest.
    QList<std::pair<int, int>> taught = taughtTitles();
    std::sort(taught.begin(), taught.end(), [](auto a, auto b) { return a.second > b.second; });
    int title = 0;
    for (const auto &[t, n] : taught) {
        PrintBuffer probe;
        // Every title gets a buffer of its own, because lines left from the title before would
        // count towards the limit.
        if (appendTitleCentres(probe, placeData(), ListingOptions::intermediate(), t).tooLong) {
            title = t;
            break;
        }
    }
    if (!title)
        QSKIP("no title of the sample folder passes the line limit");
    TForm3 &s = enterFromMainMenu();
    chooseTitle(s, title);
    QTest::mouseClick(s.BotImprimir, Qt::LeftButton);
    // The choice of communities is offered before any print dialog opens.
    QCOMPARE(platform_.printDialogs, 0);
    QVERIFY(s.PanelImp->isVisible());
    QVERIFY(centreListingState().choosingCommunities);
    QCOMPARE(s.LabelSelCom1->text(), it(558) + QLatin1Char(' ') + it(559));
    // Never more than the limit was written while it was built.
    QCOMPARE(printBuffer().lines.count, 0);
}

void TestMedio::printOfATitleWithThreeCommunities()
{
    QList<std::pair<int, int>> taught = taughtTitles();
    int title = 0;
    for (const auto &[t, n] : taught)
        if (n >= 3) {
            title = t;
            break;
        }
    QVERIFY(title);
    TForm3 &s = enterFromMainMenu();
    chooseTitle(s, title);
    const CommunityFlags flags = communitiesOffering(title, TrainingLevel::Intermediate);
    QList<int> three;
    for (int r = 1; r <= communityCount && three.size() < 3; ++r)
        if (flags[size_t(r)])
            three << r;
    // Chosen on the map, one removed and chosen again: the order of choice counts.
    s.listings->startCommunityChoice();
    // The choice is started directly, since a title with only a few communities may be short
    // enough to print without offering it.
    for (int r : three)
        clickCommunity(*s.PanelEstrellas, r);
    clickCommunity(*s.PanelEstrellas, three[0]); // already chosen: nothing
    QCOMPARE(s.ListImp->count(), 3);
    // Removing the first of the three leaves the second and third. Choosing it again adds it at
    // the end, so first, second, third becomes second, third, first.
    s.listings->ListImpClick(0);
    clickCommunity(*s.PanelEstrellas, three[0]);
    const QList<int> order{three[1], three[2], three[0]};
    QCOMPARE(centreListingState().chosenCommunities, order);

    const QString pdf = out_.filePath(QStringLiteral("title.pdf"));
    // The path must be set before BotAceptar is clicked, because that click does the printing.
    platform_.printToPdf = pdf;
    QTest::mouseClick(s.BotAceptar, Qt::LeftButton);
    QCOMPARE(platform_.printDialogs, 1);
    QVERIFY(!centreListingState().choosingCommunities);
    // The preview starts with the requirements heading; the title is the heading of the print.
    QCOMPARE(s.listSelFP->item(0)->text(), QStringLiteral("** ") + it(29) + QStringLiteral(" **"));
    QCOMPARE(s.listSelFP->font().family(), QStringLiteral("Courier New"));

    const QList<PdfLine> lines = readPdf(pdf);
    QVERIFY(!lines.isEmpty());
    // The heading as the buffer holds it (a long title's level is cut off).
    PrintBuffer cut;
    // The expected heading goes through setTitle() too, so it is cut at the same place as the
    // printed one.
    cut.setTitle(vocationalData().fp2.lines.text(title).trimmed() + QStringLiteral(" (") + it(113) +
                 QStringLiteral(")"));
    const QString heading = cut.title();
    QStringList bold, texts;
    for (const PdfLine &l : lines) {
        texts << l.text;
        if (l.bold)
            bold << l.text;
    }
    // The lines are joined with spaces because a long heading may be split over several text
    // elements of the PDF.
    QVERIFY2(texts.join(QLatin1Char(' ')).contains(heading.simplified()), qPrintable(texts.mid(0, 8).join('\n')));
    QStringList expectedBold{QStringLiteral("** ") + it(29) + QStringLiteral(" **"),
                             QStringLiteral("** ") + it(199) + QStringLiteral(" **"),
                             QStringLiteral("** ") + it(312) + QStringLiteral(" **")};
    for (int r : order)
        expectedBold << communityPrintHeading(placeData().comunida, r, false).simplified();
    for (const QString &b : expectedBold)
        QVERIFY2(bold.contains(b.simplified()), qPrintable(b + QStringLiteral(" not bold in: ") + bold.join('|')));
    // Communities in the order of their choice (the preview keeps the
    // lines' order; the printout sets them in columns).
    const QStringList preview = items(*s.listSelFP);
    // Starting from 0 with a strict comparison puts the first community below row 0, which holds
    // the requirements heading, and makes each later one come after the one before it. A heading
    // that is not found gives -1 and fails as well.
    qsizetype at = 0;
    for (int r : order) {
        const qsizetype i = preview.indexOf(communityPrintHeading(placeData().comunida, r, false));
        QVERIFY(i > at);
        at = i;
        // Each is followed by an empty line and a centre line ending in its telephone.
        QVERIFY(preview.value(i + 1).isEmpty());
        // The telephone is the last nine characters of a line. toLongLong() gives 0 for text that
        // is not a number, and either of the two lines after the empty one may hold the telephone.
        QVERIFY2(preview.value(i + 2).right(9).toLongLong() > 0 || preview.value(i + 3).right(9).toLongLong() > 0,
                 qPrintable(preview.value(i + 2)));
    }
    QVERIFY(texts.indexOf(QStringLiteral("-") + printCapitals(it(317), false).simplified()) > 0);
}

// The places path's print: the province's centres with their telephones
// and titles, under the heading of the place.
void TestMedio::printOfAProvincesCentres()
{
    TForm3 &s = enterFromMainMenu();
    QTest::mouseClick(s.botLug2, Qt::LeftButton);
    clickCommunity(*s.PanelEstrellas, 1);
    clickRow(*s.ListSelLugFP, 0); // the province
    clickRow(*s.ListSelLugFP, 0); // its first municipality
    QVERIFY(s.BotImprimir->isVisible());
    // Provinces are counted from 1, so row 0 of the list is province 1.
    const QString province = regionSelection().provinceName[1].str().trimmed();
    QStringList phones, titleRows;
    for (int row = 0; row < s.reja->rowCount(); ++row) {
        const QString phone = s.reja->text(row, 1).trimmed();
        // Sorts the grid's rows by their second column: a telephone marks a centre, and the other
        // rows that are not blank go to the titles.
        if (!phone.isEmpty())
            phones << phone;
        else if (!s.reja->text(row, 0).trimmed().isEmpty())
            titleRows << s.reja->text(row, 0).trimmed();
    }
    QVERIFY(!phones.isEmpty());
    QVERIFY(!titleRows.isEmpty());

    const QString pdf = out_.filePath(QStringLiteral("places.pdf"));
    platform_.printToPdf = pdf;
    QTest::mouseClick(s.BotImprimir, Qt::LeftButton);
    QCOMPARE(platform_.printDialogs, 1);
    QStringList texts;
    for (const PdfLine &l : readPdf(pdf))
        texts << l.text;
    const QString all = texts.join(QLatin1Char(' '));
    QVERIFY2(all.contains(placesPrintHeading(ListingOptions::intermediate(), province).simplified()),
             qPrintable(texts.mid(0, 6).join(QLatin1Char('|'))));
    // The print has to hold every telephone seen in the grid, so a centre dropped between the
    // screen and the paper is noticed.
    for (const QString &phone : phones)
        QVERIFY2(all.contains(phone), qPrintable(phone));
    QVERIFY(all.contains(titleRows.first().simplified()));
}

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// defined in this source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestMedio)
#include "tst_medio.moc"

// Where to study degrees: a community's universities, a university's titles
// with their marks (grouped by branch when there are many) and double
// degrees, a title's universities by community, the mark text, the grid and
// the web button.

#include "MapaEstrellas.h"
#include "dondeestudiar.h"
#include "fakeplatform.h"
#include "gradosload.h"
#include "gradosstate.h"
#include "navigation.h"
#include "places.h"
#include "regionmap.h"
#include "startup.h"
#include "texts.h"
#include "univfiles.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace sendera;

namespace {

// Sixty-nine characters, so the name is cut wherever a line takes 52. Its first 52 hold five
// accented letters and end in the space after "Electrónica"; the mark column's expected text
// relies on that space.
const QString accented = QStringLiteral("Enseñanza Pública Técnica en Ingeniería Electrónica Óptica y Acústica");

// Interface texts are stored as UTF-8, whereas the data tables below are filled from Latin-1
// lines, so the two need different conversions.
void setText(int n, const QString &text) { interfaceTexts().slot[size_t(n)].set(text.toUtf8()); }

QByteArray latin1(const QStringList &lines) { return latin1Lines(lines); }

// One place where a title is taught. The mark is in tenths, 52 for 5,2, and 10 means there is no
// cut-off mark. A specificName of 0 keeps the title's generic name; another number picks a line of
// carrenue, counted from 1.
struct Offer {
    int university;
    int mark;
    int specificName = 0;
};

// Title t is taught at the places of offers[t - 1].
void setPlaces(const QList<QList<Offer>> &offers)
{
    // The three lists written for a title run in parallel: position k of placeUniversity,
    // placeMark and placeName describes the same offer. A title without offers gets three empty
    // lists, so nothing older stays in its slot.
    UniversityData &d = universityData();
    for (int t = 1; t <= offers.size(); ++t) {
        QList<int> u, m, n;
        for (const Offer &o : offers[t - 1]) {
            u << o.university;
            m << o.mark;
            n << o.specificName;
        }
        d.placeUniversity[size_t(t)].set(u);
        d.placeMark[size_t(t)].set(m);
        d.placeName[size_t(t)].set(n);
    }
}

// Universities: 1 and 3 in Andalucía, 2 in Aragón, 4 in Ceuta; none in
// Canarias. Odd titles are of branch 1, even ones of branch 3.
void writeData()
{
    // The tables count from 1 and the Qt lists here from 0, hence the shifts by one throughout
    // this function. Many expected values in the tests are derived from these numbers, so a change
    // here reaches most of them.
    UniversityData &d = universityData();
    QStringList titles;
    for (int t = 1; t <= 20; ++t)
        titles << QStringLiteral("Grado en Título %1").arg(t);
    // Index 19 is title 20, the one taught at Seville with mark 5,2.
    titles[19] = accented;
    fillPadded(latin1(titles), d.carreran, 60);
    // The table has a single specific name, so number 1 is valid and a larger one, such as the 77
    // tried later, lies past its end.
    fillPadded(latin1({QStringLiteral("Grado en Nombre Propio")}), d.carrenue, 60);
    // A university's number is its position in this list, while the first value of each line is
    // its community. Seville and Granada share community 1 but are numbers 1 and 3, so a list row
    // can't be mistaken for a university number.
    fillUniversities(latin1({universityLine({1, QStringLiteral("Universidad de Sevilla"), QStringLiteral("us.es")}),
                             universityLine({2, QStringLiteral("Universidad de Zaragoza"), QStringLiteral("unizar.es")}),
                             universityLine({1, QStringLiteral("Universidad de Granada"), QStringLiteral("ugr.es")}),
                             universityLine({18, QStringLiteral("Universidad en Ceuta"), QStringLiteral("ceuta.es")})}),
                     d);
    // Titles 1-15 at Zaragoza (marks 5,1 up) and Granada; 16 at Granada
    // only; 17 and 18 nowhere; 20 at Seville. Title 1 also at Seville and,
    // under its specific name, at Ceuta.
    QList<QList<Offer>> offers(20);
    // Marks run from 51 to 65 tenths, a different one for each title, so a mark printed beside the
    // wrong title is noticed.
    for (int t = 1; t <= 15; ++t)
        offers[t - 1] << Offer{2, 50 + t};
    // Granada gets sixteen titles, one more than Zaragoza, which is what turns on the grouping by
    // branch. Title 1 has 10 here, the value for no mark; the others have 12,0.
    for (int t = 1; t <= 16; ++t)
        offers[t - 1] << Offer{3, t == 1 ? 10 : 120};
    offers[19] = {Offer{1, 52}};
    // Appended last, these give title 1 the slot order 2, 3, 1, 4. It follows neither university
    // number nor community, so the listing has to sort by itself. Ceuta's offer is the fourth slot
    // and the one with a specific name.
    offers[0] << Offer{1, 105} << Offer{4, 90, 1};
    setPlaces(offers);
    for (int t = 1; t <= 20; ++t)
        d.titleBranch[size_t(t)] = t % 2 ? 1 : 3;

    DegreesTables &dt = degreesTables();
    // All five branches get a name although the titles use just 1 and 3, so a heading printed for
    // an empty branch would show up as text.
    for (int b = 1; b <= 5; ++b)
        dt.branchName[size_t(b)] = QStringLiteral("Rama %1").arg(b);
    setText(242, QStringLiteral("Dobles grados"));
    setText(292, QStringLiteral("No hay universidades"));
    setText(593, QStringLiteral("Universidades"));

    QStringList comunida;
    // A community line starts with its number in two digits, as in "05Comunidad 5". The headings
    // expected later show the name without those digits.
    for (int r = 1; r <= 19; ++r)
        comunida << QStringLiteral("%1Comunidad %2").arg(r, 2, 10, QLatin1Char('0')).arg(r);
    comunida[0] = QStringLiteral("01Andalucía");
    fillPadded(latin1(comunida), placeData().comunida, 55);
}

// Reads a grid column from top to bottom. A cell without an item gives an empty string, so the
// result has one entry per row and can be compared with a plain list.
QStringList columnTexts(const QTableWidget *g, int column)
{
    QStringList texts;
    for (int r = 0; r < g->rowCount(); ++r)
        texts << (g->item(r, column) ? g->item(r, column)->text() : QString());
    return texts;
}

// The degrees screen's components where to study works on.
struct Screen {
    // Declared first and owned by value, so it outlives the raw pointers below; the widgets are
    // its children and are deleted with it. The form starts off screen, and a test that needs it
    // visible shows it itself.
    QWidget form;
    RegionMap *map = new RegionMap(&form, RegionMapOptions::degrees());
    QListWidget *ListComunidad = new QListWidget(&form);
    QListWidget *ListSel = new QListWidget(&form);
    QTableWidget *GridNotas = new QTableWidget(&form);
    QLabel *PanelSelTit = new QLabel(&form);
    QPushButton *BotIntUni = new QPushButton(&form);
    QPushButton *BotImprimir = new QPushButton(&form);
    QPushButton *BotUni = new QPushButton(&form);
    QFrame *PanelMenu = new QFrame(&form);
    // The two counters record how often the view asks to go back or to open the title view. A test
    // can check the request without the real degrees screen behind it.
    int backs = 0;
    int titleViews = 0;
    DegreesComponents c; // the screen's set, of which the view uses these
    WhereToStudy *view = nullptr;

    Screen()
    {
        // The set has to be filled before the view is built, because the constructor below
        // receives it.
        c.PanelEstrellas = map;
        c.ListComunidad = ListComunidad;
        c.ListSel = ListSel;
        c.GridNotas = GridNotas;
        c.PanelSelTit = PanelSelTit;
        c.PanelMenu = PanelMenu;
        c.BotIntUni = BotIntUni;
        c.BotImprimir = BotImprimir;
        c.BotUni = BotUni;
        view = new WhereToStudy(c, degreesState(), [this] { ++backs; }, [this] { ++titleViews; }, &form);
        // The web button starts hidden, so a test that finds it shown knows that a click on a
        // university did it.
        BotIntUni->hide();
    }
    QStringList items() const
    {
        QStringList texts;
        for (int i = 0; i < ListComunidad->count(); ++i)
            texts << ListComunidad->item(i)->text();
        return texts;
    }
};

} // namespace

// Tests of the where to study functions and view. They work on global tables and state, which init
// rebuilds before each test and each data row, so a test may change the tables without undoing it.
// The fake platform is the exception: it lasts for the whole run.
class TestWhereToStudy : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The tables are emptied before they are written, so entries a previous test added, such
        // as a double degree, don't reach the next one.
        releaseTables();
        writeData();
        degreesState() = DegreesState();
        navigation().fromAssistant = false;
    }

    void markText_data();
    void markText();
    void communityToUniversities_data();
    void communityToUniversities();
    void placeholderListsNoTitles();
    void universityTitles_data();
    void universityTitles();
    void accentedNameKeepsItsMark();
    void doubleDegrees_data();
    void doubleDegrees();
    void titleUniversities_data();
    void titleUniversities();
    void titleGridAndStarMap();
    void printRunKeepsTheLinesForTheSheet();
    void doubleClickJumpsToTitle_data();
    void doubleClickJumpsToTitle();
    void webAddress_data();
    void webAddress();
    void webButtonOpensThePlatform();
    void rowMarkers();

private:
    // One platform serves every test, and the addresses it records are not cleared by init. Two
    // tests depend on this: placeholderListsNoTitles expects no address at all and
    // webButtonOpensThePlatform expects exactly one. A new test that opens a page should therefore
    // come after them or clear the record.
    test::FakePlatform platform_;
};

void TestWhereToStudy::markText_data()
{
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QString>("text");
    // The text has four characters, with the whole part right-aligned in two: 52 gives a blank,
    // then 5,2. Columns line up because the width stays the same with one digit or two.
    QTest::newRow("52") << 52 << QStringLiteral(" 5,2");
    // Ten tenths would read 1,0 but is the value for no mark. The row for 11 below shows that the
    // next tenth is an ordinary mark again.
    QTest::newRow("no cut-off mark") << 10 << QStringLiteral("  - ");
    QTest::newRow("100") << 100 << QStringLiteral("10,0");
    QTest::newRow("105") << 105 << QStringLiteral("10,5");
    QTest::newRow("255") << 255 << QStringLiteral("25,5");
    QTest::newRow("11") << 11 << QStringLiteral(" 1,1");
}

void TestWhereToStudy::markText()
{
    QFETCH(int, tenths);
    QFETCH(QString, text);
    // The qualifier is needed because inside the class markText names the test slot, which hides
    // the function under test.
    QCOMPARE(sendera::markText(tenths), text);
}

void TestWhereToStudy::communityToUniversities_data()
{
    QTest::addColumn<int>("community");
    QTest::addColumn<QStringList>("universities");
    QTest::addColumn<QList<int>>("rowMap");
    // Communities 1, 18 and 19 share this list. University 4 belongs to community 18 and is still
    // absent from that community's row, since Ceuta and Melilla show Andalucía's universities.
    const QStringList andalucia{QStringLiteral("Universidad de Sevilla"), QStringLiteral("Universidad de Granada")};
    QTest::newRow("Andalucía") << 1 << andalucia << QList<int>{1, 3};
    QTest::newRow("Ceuta lists Andalucía") << 18 << andalucia << QList<int>{1, 3};
    QTest::newRow("Melilla lists Andalucía") << 19 << andalucia << QList<int>{1, 3};
    QTest::newRow("Aragón") << 2 << QStringList{QStringLiteral("Universidad de Zaragoza")} << QList<int>{2};
    // The placeholder row maps to 0, which is no university's number.
    QTest::newRow("Canarias, none") << 5 << QStringList{QStringLiteral("No hay universidades")} << QList<int>{0};
}

void TestWhereToStudy::communityToUniversities()
{
    QFETCH(int, community);
    QFETCH(QStringList, universities);
    QFETCH(QList<int>, rowMap);
    Screen s;
    // The menu entry has to come first: it turns on the degree mode and shows the map, and the
    // click on a community then swaps the map for the list. The checks use isHidden because the
    // form is off screen, where isVisible would be false for all its children.
    s.view->MenuCarUni3Click();
    QVERIFY(degreesState().DegreeMode);
    QVERIFY(!s.map->isHidden());
    QVERIFY(s.PanelMenu->isHidden());
    s.view->mapaClick(community);
    QVERIFY(s.map->isHidden());
    QVERIFY(!s.ListComunidad->isHidden());
    QCOMPARE(s.items(), universities);
    // List rows are counted from 1 in the view's operations, while the expected list counts from
    // 0.
    for (int row = 1; row <= rowMap.size(); ++row)
        QCOMPARE(s.view->universityOfRow(row), rowMap[row - 1]);
}

// A community without universities, after one with them: its placeholder
// row stands for no university, so a click lists nothing and offers no web page.
void TestWhereToStudy::placeholderListsNoTitles()
{
    Screen s;
    s.view->MenuCarUni3Click();
    // Aragón goes first, so that row 1 stands for university 2 before the placeholder takes its
    // place. Without this step a row map left over from the earlier community would go unnoticed.
    s.view->mapaClick(2);
    s.view->ListComunidadClick(1);
    QVERIFY(s.GridNotas->rowCount() > 0);
    QVERIFY(!s.BotIntUni->isHidden());

    s.view->mapaClick(5);
    s.view->ListComunidadClick(1);
    QCOMPARE(s.PanelSelTit->text(), QStringLiteral("No hay universidades"));
    QCOMPARE(s.GridNotas->rowCount(), 0);
    // The grid stays on view with no rows; it is the web button that goes away.
    QVERIFY(!s.GridNotas->isHidden());
    QVERIFY(s.BotIntUni->isHidden());
    QCOMPARE(s.view->webUniversity(), 0);
    // The handler is called directly, past the hidden button, so it has to refuse a university
    // number of 0 itself.
    s.view->BotIntUniMouseUp();
    QVERIFY(platform_.openedUrls.isEmpty());
}

void TestWhereToStudy::universityTitles_data()
{
    QTest::addColumn<int>("university");
    QTest::addColumn<QStringList>("headings");
    // Lines include the headings: sixteen titles and two branch headings make 18. The two rows sit
    // on either side of the limit for grouping.
    QTest::addColumn<int>("lines");
    // Fifteen titles stay in title order without headings.
    QTest::newRow("15 titles") << 2 << QStringList{} << 15;
    // Sixteen are grouped: branches 1 and 3 only, no heading for 2, 4 or 5.
    QTest::newRow("16 titles") << 3 << QStringList{QStringLiteral("-   Rama 1     "), QStringLiteral("-   Rama 3     ")} << 18;
}

void TestWhereToStudy::universityTitles()
{
    QFETCH(int, university);
    QFETCH(QStringList, headings);
    QFETCH(int, lines);
    // A page holds its lines and, in parallel, the title each row stands for. Title numbers are
    // what a double click on the grid needs, as a name that has been cut can't be looked up again.
    const GridPage page = sendera::universityTitles(university);
    QCOMPARE(page.lines.size(), lines);
    QCOMPARE(page.rowTitle.size(), lines);
    QStringList found;
    int lastBranch = 0;
    for (int i = 0; i < page.lines.size(); ++i) {
        const QString &line = page.lines[i];
        if (line.startsWith(QLatin1Char('-'))) {
            found << line;
            // A heading stands for no title, which is written as 0.
            QCOMPARE(page.rowTitle[i], 0);
            continue;
        }
        QVERIFY(line.startsWith(QLatin1Char('<')));
        const int t = page.rowTitle[i];
        QVERIFY(t > 0);
        // The name takes 52 characters and the mark follows at once. Title 3 gives " 5,3" at
        // Zaragoza, from 50 + 3, and "12,0" at Granada, where just title 1 differs with no mark.
        QCOMPARE(line, QLatin1Char('<') + universityData().carreran.text(t).left(52)
                           + sendera::markText(university == 2 ? 50 + t : (t == 1 ? 10 : 120)));
        // Grouped lines follow their branch; ungrouped ones title order.
        if (!headings.isEmpty()) {
            // Branches may repeat but not go down. The order of titles within a branch is not
            // checked here.
            QVERIFY(universityData().titleBranch[size_t(t)] >= lastBranch);
            lastBranch = universityData().titleBranch[size_t(t)];
        } else if (i > 0) {
            QVERIFY(t > page.rowTitle[i - 1]);
        }
    }
    // Headings are compared as a whole and in order, so a missing, repeated or extra one fails, as
    // does any heading in the ungrouped page.
    QCOMPARE(found, headings);
}

void TestWhereToStudy::accentedNameKeepsItsMark()
{
    // Fifty-two characters of a name with accents take more than 60 bytes.
    const GridPage page = sendera::universityTitles(1);
    const QString expectedName = QLatin1Char('<') + accented.left(52);
    // The count is 1 for the sign, 52 characters and 5 extra bytes for the accents, 58 in all; the
    // 4 of the mark make 62. A line held in 60 bytes would lose the end of its mark.
    QVERIFY(expectedName.toUtf8().size() + 4 > 60);
    int row = page.rowTitle.indexOf(20);
    QVERIFY(row >= 0);
    // The two columns overlap by one character: the first is the line without its last four, the
    // second its last five. That is why the mark has five characters here and four in markText.
    QCOMPARE(sendera::gridColumns(page.lines[row]), (QStringList{expectedName, QStringLiteral("  5,2")}));

    // The specific name at Ceuta's university replaces the generic one there;
    // at Seville the generic name and the mark 10,5 stand.
    const GridPage ceuta = sendera::universityTitles(4);
    // "Grado en Nombre Propio" has 22 characters, so 30 blanks fill it up to the 52 of the name.
    QCOMPARE(ceuta.lines, QStringList{QStringLiteral("<Grado en Nombre Propio") + QString(52 - 22, QLatin1Char(' ')) + QStringLiteral(" 9,0")});
    QVERIFY(page.lines.contains(QLatin1Char('<') + universityData().carreran.text(1).left(52) + QStringLiteral("10,5")));

    // A specific-name number past the table falls back to the generic name.
    universityData().placeName[1].set({0, 0, 0, 77});
    QVERIFY(sendera::universityTitles(4).lines.at(0).startsWith(QStringLiteral("<Grado en Título 1 ")));
}

void TestWhereToStudy::doubleDegrees_data()
{
    // A pair's mark is stored as text, not as tenths like a single title's, and may carry blanks
    // that have to be realigned.
    QTest::addColumn<QByteArray>("note");
    QTest::addColumn<QString>("mark");
    // The pair's mark stands right-aligned in the mark column, as a single title's.
    QTest::newRow("two digits") << QByteArray("11,8") << QStringLiteral(" 11,8");
    QTest::newRow("one digit") << QByteArray("7,7") << QStringLiteral("  7,7");
    QTest::newRow("no mark") << QByteArray(" -  ") << QStringLiteral("   - ");
}

void TestWhereToStudy::doubleDegrees()
{
    QFETCH(QByteArray, note);
    QFETCH(QString, mark);
    // Pairs count from 1 up to pairCount. The group has the same number as the university whose
    // page is asked for below.
    DoubleGroup &g = universityData().dobles.group[1];
    g.pairCount = 1;
    g.pair[1].firstTitle = 20;
    g.pair[1].secondTitle = 1;
    g.pair[1].note.set(note);
    const GridPage page = sendera::universityTitles(1);
    // Titles 1 and 20 at Seville, then the double degree.
    QCOMPARE(page.lines.size(), 2 + 2 + 3);
    // mid(1) drops the first of the five column characters, because the line itself carries a mark
    // of four; the space that ends the name supplies the fifth.
    QCOMPARE(page.lines.mid(2), (QStringList{QString(), QStringLiteral("-                Dobles grados     "),
                                             accented.left(52) + mark.mid(1),
                                             QStringLiteral(" + ") + universityData().carreran.text(1).left(48) + QStringLiteral("    "),
                                             QStringLiteral("                 -----     ")}));
    // None of the added rows stands for a title, not even the two that show a title's name.
    QCOMPARE(page.rowTitle.mid(2), (QList<int>{0, 0, 0, 0, 0}));
    QCOMPARE(sendera::gridColumns(page.lines[4]).at(1), mark);
    // The single titles above it end the same way.
    QCOMPARE(sendera::gridColumns(page.lines[0]).at(1).size(), mark.size());
}

void TestWhereToStudy::titleUniversities_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<QList<int>>("headingRows");
    const QString header = QLatin1Char('-') + QString(17, QLatin1Char(' ')) + QStringLiteral("Universidades");
    // The name is padded to 53, so with the dash and the blank the heading has 55 characters, the
    // same as the justified headings of the other communities.
    const QString andalucia = QStringLiteral("- Andalucía") + QString(53 - 9, QLatin1Char(' '));
    // Names take 35 characters in this list, against 52 for titles in a university's page.
    auto uni = [](const QString &name, const QString &mark) { return QLatin1Char('<') + name.leftJustified(35) + mark; };
    QTest::newRow("offered nowhere") << 18 << QStringList{header, QStringLiteral("Not.")} << QList<int>{} << QList<int>{};
    // Slot order: Zaragoza, Granada, Sevilla, Ceuta; listed by community,
    // Ceuta under its own heading.
    QTest::newRow("four communities")
        << 1
        << QStringList{header, QStringLiteral("Not."), andalucia, uni(QStringLiteral("Universidad de Granada"), QStringLiteral("  - ")),
                       uni(QStringLiteral("Universidad de Sevilla"), QStringLiteral("10,5")),
                       QStringLiteral("- Comunidad 2").leftJustified(55),
                       uni(QStringLiteral("Universidad de Zaragoza"), QStringLiteral(" 5,1")),
                       QStringLiteral("- Comunidad 18").leftJustified(55),
                       uni(QStringLiteral("Universidad en Ceuta"), QStringLiteral(" 9,0"))}
        << QList<int>{1, 2, 18} << QList<int>{3, 6, 8};
}

void TestWhereToStudy::titleUniversities()
{
    QFETCH(int, title);
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, offered);
    QFETCH(QList<int>, headingRows);
    CommunityRows rows;
    rows.headingRow[5] = 9; // left over from an earlier title
    // Communities go up while places keep their slot order within one: Granada, slot 2, comes
    // before Seville, slot 3. The title offered nowhere still gets its two header lines.
    QCOMPARE(sendera::titleUniversities(title, rows), lines);
    QList<int> flagged, headings;
    for (int c = 1; c <= 19; ++c) {
        if (rows.offeredHere[size_t(c)])
            flagged << c;
        if (rows.headingRow[size_t(c)])
            headings << rows.headingRow[size_t(c)];
    }
    QCOMPARE(flagged, offered);
    QCOMPARE(headings, headingRows);
}

void TestWhereToStudy::titleGridAndStarMap()
{
    TForm7 stars;
    // The star map is reached through the navigation record, so it has to be registered before the
    // view is asked for a title.
    navigation().starMap = &stars;
    Screen s;
    // Off screen, the grid gets no star map.
    degreesState().SelectedTitle = 1;
    s.view->BotUniClick();
    QVERIFY(stars.isHidden());
    // Nine rows don't fit in 60 pixels, which gives the grid room to scroll. Otherwise a heading
    // could not be brought to the top.
    s.GridNotas->resize(300, 60);
    s.form.show();
    // An old entry shows that this list gives way to the grid and is empty by the end.
    s.ListSel->addItem(QStringLiteral("left over"));
    s.view->BotUniClick();
    QCOMPARE(s.PanelSelTit->text(), QStringLiteral("Grado en Título 1"));
    QVERIFY(s.ListSel->isHidden());
    const QTableWidget *g = s.GridNotas;
    QCOMPARE(g->rowCount(), 9);
    // The header line has no mark part and stays whole in the first column, whereas "Not." goes to
    // the second alone. A heading of 55 characters leaves 51 in the first.
    QCOMPARE(columnTexts(g, 0).mid(0, 3),
             (QStringList{QStringLiteral("-                 Universidades"), QString(), QStringLiteral("- Andalucía") + QString(40, QLatin1Char(' '))}));
    QCOMPARE(columnTexts(g, 1).mid(0, 5),
             (QStringList{QString(), QStringLiteral("Not."), QString(5, QLatin1Char(' ')), QStringLiteral("   - "), QStringLiteral(" 10,5")}));
    QVERIFY(!stars.isHidden());
    QVERIFY(stars.TimerEstrellas->isActive());
    // Ceuta has its own star here, although on the map of communities it lists Andalucía's
    // universities.
    QVERIFY(stars.map->markedCommunities()[18]);
    QVERIFY(!stars.map->markedCommunities()[5]);

    // A community on the star map brings its heading to the grid's top, its
    // universities below it.
    stars.MapaEstrellasClick(2);
    QCOMPARE(g->rowAt(0), 5);
    QCOMPARE(g->item(5, 0)->text(), QStringLiteral("- Comunidad 2").leftJustified(51));
    stars.MapaEstrellasClick(1);
    QCOMPARE(g->item(g->rowAt(0), 0)->text(), QStringLiteral("- Andalucía") + QString(40, QLatin1Char(' ')));

    // A title offered nowhere: the two header rows and a map without stars.
    degreesState().SelectedTitle = 18;
    s.view->BotUniClick();
    QCOMPARE(g->rowCount(), 2);
    QCOMPARE(stars.map->markedCommunities(), CommunityFlags{});

    // No title: the grid and the star map go.
    degreesState().SelectedTitle = 0;
    s.view->BotUniClick();
    QVERIFY(g->isHidden());
    QVERIFY(stars.isHidden());
    QVERIFY(!stars.TimerEstrellas->isActive());
    QCOMPARE(s.ListSel->count(), 0);
    // The star map is a local of this test, so the global pointer to it is cleared before it goes.
    navigation().starMap = nullptr;
}

void TestWhereToStudy::printRunKeepsTheLinesForTheSheet()
{
    Screen s;
    s.view->MenuCarUni3Click();
    s.view->mapaClick(2);
    s.view->ListComunidadClick(1);
    // Zaragoza's fifteen titles fill the grid first, so a print run that wrote to it would change
    // the row count to nine.
    const int rowsBefore = s.GridNotas->rowCount();
    QCOMPARE(rowsBefore, 15);
    // With this flag on, the same click that normally fills the grid puts the title's lines in
    // artTable.
    degreesState().PrintRun = true;
    degreesState().SelectedTitle = 1;
    s.view->BotUniClick();
    QCOMPARE(s.GridNotas->rowCount(), rowsBefore);
    const Table60 &art = universityData().artTable;
    QCOMPARE(art.count, 9);
    QCOMPARE(art.text(2), QStringLiteral("Not."));
    QVERIFY(art.text(9).startsWith(QStringLiteral("<Universidad en Ceuta")));
}

void TestWhereToStudy::doubleClickJumpsToTitle_data()
{
    // Grid rows count from 0, unlike the list rows and heading rows elsewhere. Row 0 is the first
    // branch heading and row 40 is past the 18 rows.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("title"); // 0: nothing happens
    QTest::newRow("heading of branch 1") << 0 << 0;
    QTest::newRow("first title of branch 1") << 1 << 1;
    QTest::newRow("past the last row") << 40 << 0;
}

void TestWhereToStudy::doubleClickJumpsToTitle()
{
    QFETCH(int, row);
    QFETCH(int, title);
    Screen s;
    s.view->MenuCarUni3Click();
    s.view->mapaClick(1);
    s.view->ListComunidadClick(2); // Granada: 16 titles, grouped
    QCOMPARE(s.GridNotas->item(0, 0)->text(), QStringLiteral("-   Rama 1 "));
    s.view->GridNotasDblClick(row);
    // A jump asks once to go back and once for the title view; a heading or a row past the end
    // asks for neither.
    QCOMPARE(s.backs, title ? 1 : 0);
    QCOMPARE(s.titleViews, title ? 1 : 0);
    QCOMPARE(degreesState().JumpFromGrid, title != 0);
    if (!title)
        return;
    QCOMPARE(degreesState().JumpTitle, title);
    QVERIFY(degreesState().TitleChosen);
    QVERIFY(!s.BotUni->isHidden());
    // The title's universities, from the jump title.
    QCOMPARE(s.PanelSelTit->text(), QStringLiteral("Grado en Título 1"));
    // The grid now holds title 1's nine lines in place of Granada's eighteen, so the jump also
    // refilled it.
    QCOMPARE(s.GridNotas->rowCount(), 9);
}

void TestWhereToStudy::webAddress_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("opened"); // empty: nothing opens
    QTest::newRow("domain") << QByteArray("ucm.es") << QByteArray("http://www.ucm.es");
    // The question mark, ampersand and hash keep their meaning; encoding them would turn the query
    // into part of the path.
    QTest::newRow("path and query kept") << QByteArray("uv.es/grados?a=1&b=2#c") << QByteArray("http://www.uv.es/grados?a=1&b=2#c");
    QTest::newRow("www already there") << QByteArray("www.us.es") << QByteArray("http://www.us.es");
    QTest::newRow("scheme already there") << QByteArray("https://www.ugr.es") << QByteArray("https://www.ugr.es");
    QTest::newRow("space") << QByteArray("unizar.es/mi grado") << QByteArray("http://www.unizar.es/mi%20grado");
    // The byte is encoded as it stands, %E0, and not first turned into UTF-8, which would give
    // %C3%A0 and a different address.
    QTest::newRow("Latin-1 byte") << QByteArray("uab.cat/estudis/m\xE0ster") << QByteArray("http://www.uab.cat/estudis/m%E0ster");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("blank") << QByteArray("   ") << QByteArray();
    // A control character makes the whole address unusable rather than being removed, even at the
    // very end as with the tab below.
    QTest::newRow("line feed") << QByteArray("ucm.es\nevil") << QByteArray();
    QTest::newRow("tab") << QByteArray("ucm.es\t") << QByteArray();
    QTest::newRow("delete") << QByteArray("ucm\x7F.es") << QByteArray();
}

void TestWhereToStudy::webAddress()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, opened);
    const QUrl url = universityWebAddress(stored);
    // The encoded bytes are compared, since a decoded form could hide a wrong escape. A rejected
    // address is an empty URL, which encodes to nothing.
    QCOMPARE(url.toEncoded(), opened);
}

void TestWhereToStudy::webButtonOpensThePlatform()
{
    Screen s;
    s.view->MenuCarUni3Click();
    s.view->mapaClick(1);
    s.view->ListComunidadClick(1);
    QCOMPARE(s.PanelSelTit->text(), QStringLiteral("Universidad de Sevilla"));
    QCOMPARE(s.view->webUniversity(), 1);
    QVERIFY(!s.BotIntUni->isHidden());
    s.view->BotIntUniMouseUp();
    QCOMPARE(platform_.openedUrls, QList<QUrl>{QUrl(QStringLiteral("http://www.us.es"))});
    QCOMPARE(platform_.messages, QStringList());
    // Without a browser the user is told so.
    setText(607, QStringLiteral("No se puede abrir"));
    platform_.openSucceeds = false;
    s.view->BotIntUniMouseUp();
    // The attempt is recorded even when it fails, so the count rises to two while the message
    // tells the user.
    QCOMPARE(platform_.openedUrls.size(), 2);
    QCOMPARE(platform_.messages, QStringList{QStringLiteral("No se puede abrir")});
    // The platform is shared by the tests, so its answer and its messages are put back.
    platform_.openSucceeds = true;
    platform_.messages.clear();
}

namespace {
// Whether some pixel of row `row` of a rendered list, between x0 and x1, has `colour`.
bool rowHas(const QImage &image, QRect row, int x0, int x1, const QColor &colour)
{
    // Both ends of the range are included and the colour has to match exactly, so blended pixels
    // at the edge of a letter or an icon don't count.
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = x0; x <= x1; ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}
} // namespace

// Headings, items with an icon and plain lines, as each list draws them.
void TestWhereToStudy::rowMarkers()
{
    Screen s;
    // Decides how the community list draws a plain line: in this mode it gets the university icon.
    degreesState().DegreeMode = true;
    s.ListComunidad->resize(300, 100);
    s.ListComunidad->addItems({QStringLiteral("-Cabecera"), QStringLiteral("Universidad")});
    s.ListSel->resize(300, 100);
    s.ListSel->addItems({QStringLiteral("-Cabecera"), QStringLiteral("<Título")});
    s.ListComunidad->show();
    s.ListSel->show();
    s.form.show();
    // Waiting until the window is on screen lets the lists be laid out before their rows are
    // measured and drawn.
    QVERIFY(QTest::qWaitForWindowExposed(&s.form));
    const QImage comunidad = s.ListComunidad->viewport()->grab().toImage();
    const QRect heading = s.ListComunidad->visualItemRect(s.ListComunidad->item(0));
    const QRect university = s.ListComunidad->visualItemRect(s.ListComunidad->item(1));
    // A heading is filled with coral; in where to study a plain line is a
    // university with its icon (maroon) before the text.
    QCOMPARE(comunidad.pixelColor(heading.right() - 2, heading.center().y()), colours::coral);
    QVERIFY(rowHas(comunidad, university, 2, 17, colours::maroon));
    QVERIFY(!rowHas(comunidad, university, 0, 299, colours::coral));

    const QImage sel = s.ListSel->viewport()->grab().toImage();
    const QRect selHeading = s.ListSel->visualItemRect(s.ListSel->item(0));
    const QRect title = s.ListSel->visualItemRect(s.ListSel->item(1));
    QVERIFY(rowHas(sel, selHeading, 0, 100, colours::maroon)); // maroon text
    QVERIFY(rowHas(sel, title, 2, 17, colours::red));          // the title icon's ribbon
    // From column 18 on there is text and background; red there would mean that the icon had
    // spread or the text had taken its colour.
    QVERIFY(!rowHas(sel, title, 18, 299, colours::red));
}

QTEST_MAIN(TestWhereToStudy)
#include "tst_dondeestudiar.moc"

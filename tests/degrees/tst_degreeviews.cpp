// The information views of the degrees screen: the titles with double
// degrees and one title's double degrees (as text, and in the grid with the
// star map), the masters text, the four artistic studies and the other
// studies, run on the real screen with a small data folder.

#include "MapaEstrellas.h"
#include "artes.h"
#include "dobles.h"
#include "fakeplatform.h"
#include "fixture.h"
#include "grados.h"
#include "gradosload.h"
#include "gradosstate.h"
#include "menubutton.h"
#include "menulabel.h"
#include "navigation.h"
#include "otros.h"
#include "places.h"
#include "startup.h"
#include "texts.h"
#include "univfiles.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QDir>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolTip>
#include <QHelpEvent>

#include <memory>

using namespace sendera;
using namespace sendera::test;

namespace {

// Text n becomes "T" followed by n, with text 1 at index 0, so an expected string such as "T242"
// elsewhere in the tests shows that the screen took interface text number 242.
QStringList everyText()
{
    QStringList lines;
    for (int n = 1; n <= lastInterfaceText; ++n)
        lines << QStringLiteral("T%1").arg(n);
    return lines;
}

// Headings and blank rows are kept, so an index into the result is also the row in the widget,
// counted from 0.
QStringList items(const QListWidget *l)
{
    QStringList texts;
    for (int i = 0; i < l->count(); ++i)
        texts << l->item(i)->text();
    return texts;
}

// A cell that has no item yields a null string, which compares equal to an empty one, so
// expectations can write QString() for both.
QStringList column(const QTableWidget *g, int c)
{
    QStringList texts;
    for (int r = 0; r < g->rowCount(); ++r)
        texts << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return texts;
}

QString title(int t) { return QStringLiteral("Grado en Título %1").arg(t); }
// A title's name as the table holds it.
QString stored(int t) { return universityData().carreran.text(t); }

// Titles 1-5 (codes 101-105) of branches 1, 2, 2, 4, 5. University A
// (Andalucía) pairs 1+2 (mark 9,5), 2 with a code no title has, and 3+1;
// university B (Aragón) has no pairs; university C (Madrid) pairs 2+1
// without a mark. Titles 4 and 5 have no double degree.
void writeDoubleDegrees()
{
    // This is a reference to the shared data that the screen reads, so everything assigned through
    // it takes effect without a further step.
    UniversityData &d = universityData();
    QStringList names;
    for (int t = 1; t <= 5; ++t)
        names << title(t);
    fillPadded(latin1Lines(names), d.carreran, 60);
    // Index 0 is filler so that titles can count from 1. Titles 2 and 3 share branch 2 and no
    // title has branch 3, which gives the listing a heading with nothing under it.
    const int branch[] = {0, 1, 2, 2, 4, 5};
    for (int t = 1; t <= 5; ++t) {
        // Title 1 gets code 101 and title 5 gets 105. The pairs below name titles by these codes,
        // so 999 matches none of them.
        d.title[size_t(t)][FieldCode] = 100 + t;
        d.titleBranch[size_t(t)] = branch[t];
    }
    // The table starts empty, so the groups below are the whole content that the tests have to
    // account for.
    d.dobles = DoubleDegrees();
    // Each record holds a community number, a university name and its pairs, and each pair holds
    // two title codes and a mark. A null mark stands for a pair without one, which the grid prints
    // as a dash.
    const QList<DoubleGroupRecord> groups = {
        {1, QStringLiteral("Universidad A"), {{101, 102, QStringLiteral("9,5")}, {102, 999, QString()}, {103, 101, QStringLiteral("12,0")}}},
        {2, QStringLiteral("Universidad B"), {}},
        {13, QStringLiteral("Universidad C"), {{102, 101, QString()}}},
    };
    // The groups are turned into file lines and read back, so the parsing is exercised too. The
    // title codes must be set before this call because d.title is passed to it, together with the
    // number of titles, 5.
    fillDoubleDegrees(latin1Lines(doubleDegreeLines(groups)), d.dobles, d.title, 5);
    // The branch names are stored with two trailing blanks while the expected headings have none,
    // so the listing has to trim them.
    DegreesTables &dt = degreesTables();
    for (int b = 1; b <= 5; ++b)
        dt.branchName[size_t(b)] = QStringLiteral("Rama %1  ").arg(b);
}

// The layout is a heading, general text, the marker "f1", the numbered specialities, and then
// centre and detail lines in alternation. The odd centre line at the end has no detail after it,
// which is the case the layout test relies on.
QStringList plasticArtLines()
{
    QStringList lines = {QStringLiteral("-Artes Plásticas"), QStringLiteral("Texto general"), QStringLiteral("f1")};
    // Specialities are numbered from 00, so the last one carries plasticSpecialities - 1, which
    // the layout test expects to be 16.
    for (int s = 0; s < plasticSpecialities; ++s)
        lines << QStringLiteral("%1Especialidad %2").arg(s, 2, 10, QLatin1Char('0')).arg(s);
    // Columns: community, name (22), telephone (9), a blank, codes.
    const auto centre = [](const char *community, const char *name, const char *codes) {
        // Padding the name to 22 puts the telephone at offset 24 and the codes at 34.
        // leftJustified does not cut longer text, so a name of more than 22 characters would shift
        // both columns.
        return QLatin1String(community) + QString::fromUtf8(name).leftJustified(22) + QStringLiteral("900000000 ")
               + QLatin1String(codes);
    };
    // The codes are read two characters at a time: "0303xx17" splits into 03, 03, xx and 17, and
    // "0500" into 5 and 0.
    lines << centre("01", "Escuela Uno", "0303xx17") << QStringLiteral("Detalle uno")
          << centre("01", "Escuela Dos", "0500") << QStringLiteral("Detalle dos")
          << centre("13", "Escuela Tres", "03") << QStringLiteral("Detalle tres")
          << centre("18", "Escuela Ceuta", "16") << QStringLiteral("Detalle Ceuta")
          // The last line is only ever a detail line.
          << centre("13", "Escuela Ultima", "03");
    return lines;
}

// The specialities stand between "f1" and "f2". After "f2" come a heading line, the labels, and
// the centres, each starting with a dash and optionally followed by a line with its web address.
QStringList dramaArtLines()
{
    QStringList lines = {QStringLiteral("-Arte Dramático"), QStringLiteral("f1"), QStringLiteral("Interpretación"),
                         QStringLiteral("f2"), QStringLiteral("Centros")};
    // A centre's digits select these labels by number, counted from 0, so the 7 in "7893" picks
    // "Etiqueta 7".
    for (int k = 0; k < dramaLabels; ++k)
        lines << QStringLiteral(" Etiqueta %1").arg(k);
    const auto centre = [](const char *name, const char *digits) {
        // With the dash in front, the telephone starts at offset 25, and the nine digits and six
        // blanks after it put the label digits at offset 40.
        return QLatin1Char('-') + QString::fromUtf8(name).leftJustified(24) + QStringLiteral("910000000")
               + QString(6, QLatin1Char(' ')) + QLatin1String(digits);
    };
    // The first centre has an address line and the second has none, so both shapes pass through
    // dramaPlaces in one run.
    lines << centre("ESAD Uno", "1x2") << QStringLiteral("http://www.esad-uno.es") << centre("ESAD Dos", "7893");
    return lines;
}

// A centre line starts with a two-digit community number, or with two blanks when it belongs to
// the community above. The final line has no address and is expected to be missing from the
// places.
QStringList musicArtLines()
{
    return {QStringLiteral("-Música"), QStringLiteral("f1"), QStringLiteral("Composición"), QStringLiteral("f2"),
            QStringLiteral("01CSM Uno http://www.csm-uno.es"), QStringLiteral("  CSM Dos http://www.csm-dos.es"),
            QStringLiteral("13RCSM https://www.rcsm.es"), QStringLiteral("  sin dirección")};
}

// Whether the list's hint comes up when the mouse rests over it: the
// tooltip event reaches the list (the viewport has no hint of its own and
// passes it up), unless it was held back on the way.
class ToolTipSpy : public QObject {
public:
    int seen = 0;
    // Returning false lets the event go on to its receiver, so counting it does not stop the hint
    // from appearing.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip)
            ++seen;
        return false;
    }
};

// The event is sent to the viewport because that is the widget under the mouse. It reaches the
// list, and so the spy, when neither a filter nor the viewport itself consumes it first.
bool hintShows(QListWidget *list)
{
    ToolTipSpy spy;
    list->installEventFilter(&spy);
    // The point is in viewport coordinates near the top left corner. QHelpEvent also needs the
    // global position, hence the mapping below.
    const QPoint at(20, 5);
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &help);
    list->removeEventFilter(&spy);
    // A tip on display counts as well, since code that shows the tip itself and consumes the event
    // would leave the counter at 0.
    return spy.seen > 0 || QToolTip::isVisible();
}

// Replaces the list of other studies and their description table. descriptions[0] becomes group 1,
// as groups and entries both count from 1.
void setOtherStudies(const QStringList &list, const QList<QStringList> &descriptions)
{
    UniversityData &d = universityData();
    fillPadded(latin1Lines(list), d.otros, 55);
    // Clearing the table first leaves blank every entry that the given descriptions do not reach.
    d.asignaot = Groups50();
    // Lines beyond Groups50::entries are dropped by the loop condition, so a description that is
    // too long cannot be written past its group.
    for (int g = 1; g <= descriptions.size(); ++g)
        for (int e = 1; e <= descriptions[g - 1].size() && e <= Groups50::entries; ++e)
            d.asignaot.at(g, e)->set(descriptions[g - 1][e - 1].toUtf8());
}

} // namespace

// Each test, and each data row of a test, runs between its own init() and cleanup(), so it starts
// with a new screen, star map, platform and data folder. The tests fill the shared tables or write
// files, act through clicks or direct calls to the handlers, and then compare the widgets, the
// shared state and what the fake platform recorded.
class DegreeViews : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> fx;
    // Records messages and the addresses and documents that would be opened, so a test can check
    // them without starting another program.
    std::unique_ptr<FakePlatform> fake;
    // The star map window is owned here, while navigation() holds a plain pointer to it.
    std::unique_ptr<TForm7> stars;
    std::unique_ptr<TForm1> screen;
    // Belongs to the test object rather than to a single test, so the settings folder exists until
    // the whole run has ended.
    QTemporaryDir settingsDir;

    // The order matters: the files must exist before startupLoading reads them, the fake platform
    // must be there to catch messages, and the star map must be registered before the screen is
    // built. A failing QVERIFY leaves just this helper, not the test run.
    void createScreen()
    {
        fx = std::make_unique<Fixture>();
        fx->writeStartupFiles(everyText());
        fx->writeDegreesFiles();
        fake = std::make_unique<FakePlatform>();
        QVERIFY(startupLoading(fx->programFolder()));
        stars = std::make_unique<TForm7>();
        navigation().starMap = stars.get();
        screen = std::make_unique<TForm1>();
        // Any message raised while starting makes the comparison fail and prints its text.
        QCOMPARE(fake->messages, QStringList());
        screen->botinformacionClick();
        screen->show();
        // Each line is a two-digit number followed by the name, for example "13Comunidad 13". The
        // views drop the number and print the name in their headings.
        QStringList comunida;
        for (int r = 1; r <= 19; ++r)
            comunida << QStringLiteral("%1Comunidad %2").arg(r, 2, 10, QLatin1Char('0')).arg(r);
        fillPadded(latin1Lines(comunida), placeData().comunida, 55);
    }

    // The file name comes from the kind of art. A file written again during a test is picked up
    // when its view is next opened from the menu, as the music part of the arts test shows.
    void writeArt(ArtKind kind, const QStringList &lines) { fx->writeLines(languagePath(artFileName(kind)), lines); }

private slots:
    // Where native settings are files, this sends them to the temporary folder and keeps the
    // tester's own settings untouched. It runs once, ahead of the first init(), so no screen is
    // created before the redirection.
    void initTestCase() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path()); }

    void init() { createScreen(); }

    // Takes things down in the reverse order of createScreen(), so the windows go while the
    // platform and the data folder still exist. Resetting navigation() then drops its pointer to
    // the destroyed star map.
    void cleanup()
    {
        screen.reset();
        stars.reset();
        fake.reset();
        fx.reset();
        navigation() = Navigation();
    }

    // ---- Double degrees ----

    void doubleDegreeTitlesByBranch()
    {
        writeDoubleDegrees();
        screen->BotDoblesCar->show(); // left from a title view
        screen->BotDobles->click();
        QVERIFY(!screen->PanelMenu->isVisible());
        QVERIFY(screen->ListComunidad->isVisible());
        QVERIFY(!screen->BotDoblesCar->isVisible());
        QCOMPARE(screen->PanelSelTit->text(), QStringLiteral("T242"));
        // A branch without double degrees keeps its heading; the unknown code adds no title.
        QCOMPARE(items(screen->ListComunidad),
                 (QStringList{QStringLiteral("- Rama 1"), stored(1), QStringLiteral("- Rama 2"),
                              stored(2), stored(3), QStringLiteral("- Rama 3"),
                              QStringLiteral("- Rama 4"), QStringLiteral("- Rama 5")}));
        const DegreesState &s = degreesState();
        QVERIFY(s.DoubleDegreeMode && s.TitleChosen && !s.OtherStudiesMode);
        // Rows count from 1 here. Row 1 is the heading "- Rama 1" and gives 0, while row 4 comes
        // after two headings and title 1, so it is title 2.
        QCOMPARE(screen->doubleDegrees->titleOfRow(1), 0);
        QCOMPARE(screen->doubleDegrees->titleOfRow(4), 2);
    }

    // The rows are those of the title listing, counted from 1: row 1 is a heading, row 2 is title
    // 1 and row 4 is title 2.
    void doubleDegreesOfListedTitle_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("heading lists nothing") << 1 << QStringList();
        // Title 1 is first in 101+102 and second in 103+101 at university A, and second in 102+101
        // at university C. The other title of the pair is printed in each case, which gives 2, 3
        // and 2, and university B gets no heading.
        QTest::newRow("title as first and second of pairs")
            << 2
            << QStringList{QString(), QStringLiteral("        Universidad A"), QStringLiteral(" Grado en Título 1. + ") + title(2),
                           QStringLiteral(" Grado en Título 1. + ") + title(3), QString(),
                           QStringLiteral("        Universidad C"), QStringLiteral(" Grado en Título 1. + ") + title(2)};
        // Code 999 belongs to no title, so the pair 102+999 still gets its line but with nothing
        // after the plus sign.
        QTest::newRow("pair with an unknown second code")
            << 4
            << QStringList{QString(), QStringLiteral("        Universidad A"), QStringLiteral(" Grado en Título 2. + ") + title(1),
                           QStringLiteral(" Grado en Título 2. + "), QString(), QStringLiteral("        Universidad C"),
                           QStringLiteral(" Grado en Título 2. + ") + title(1)};
    }
    void doubleDegreesOfListedTitle()
    {
        QFETCH(int, row);
        QFETCH(QStringList, lines);
        writeDoubleDegrees();
        screen->BotDoblesClick();
        screen->ListComunidadClick(row);
        QCOMPARE(items(screen->listSel2), lines);
        // A heading is no title: nothing is shown for it.
        QCOMPARE(screen->listSel2->isVisible(), !lines.isEmpty());
        QCOMPARE(screen->BotDoblesCar->isVisible(), !lines.isEmpty());
    }

    void gridWithMarksAndStars()
    {
        writeDoubleDegrees();
        screen->BotDoblesClick();
        screen->ListComunidadClick(2);
        QTest::mouseClick(screen->BotDoblesCar, Qt::LeftButton);
        QTableWidget *g = screen->GridNotas;
        QVERIFY(g->isVisible());
        QVERIFY(!screen->listSel2->isVisible());
        // Titles are padded to 45 characters in the grid, so the 17 characters of this name are
        // followed by 28 blanks.
        const QString pad2 = title(2).leftJustified(45);
        QCOMPARE(column(g, 0), (QStringList{QStringLiteral("- ") + title(1), QStringLiteral("     T593..."), QString(),
                                            QStringLiteral("- Universidad A"), QStringLiteral("+ ") + pad2,
                                            QStringLiteral("+ ") + title(3).leftJustified(45), QStringLiteral("- Universidad C"),
                                            QStringLiteral("+ ") + pad2}));
        // Marks take five characters, aligned to the right: "9,5" gets two blanks in front and
        // "12,0" one. A pair without a mark shows a centred dash, and a university row holds a
        // single blank.
        QCOMPARE(column(g, 1), (QStringList{QString(), QString(), QString(), QStringLiteral(" "), QStringLiteral("  9,5"),
                                            QStringLiteral(" 12,0"), QStringLiteral(" "), QStringLiteral("  -  ")}));
        // The star map pulses on the communities of universities A and C.
        QVERIFY(stars->isVisible());
        // The braces set every flag to false, and the index is the community number. Community 2
        // stays false because university B has no pairs.
        CommunityFlags expected{};
        expected[1] = expected[13] = true;
        QCOMPARE(communityRows().offeredHere, expected);

        // A community of the star map keeps only its universities.
        stars->MapaEstrellasClick(13);
        // Choosing community 13 removes university A and its pairs, and the grid now opens with an
        // extra line built from text 242.
        QCOMPARE(column(g, 0), (QStringList{QStringLiteral("     T242 de..."), QStringLiteral("- ") + title(1),
                                            QStringLiteral("     T593..."), QStringLiteral("- Universidad C"),
                                            QStringLiteral("+ ") + pad2}));
    }

    void gridOfTitleWithoutDoubleDegrees()
    {
        writeDoubleDegrees();
        // Title 4 has no double degrees and so is absent from the list. The test therefore sets
        // the selection by hand and calls the handler directly.
        degreesState().SelectedTitle = 4;
        screen->doubleDegrees->BotDoblesCarMouseUp();
        QCOMPARE(column(screen->GridNotas, 0), (QStringList{QStringLiteral("     T242 de..."), QStringLiteral("- ") + title(4),
                                                            QString(), QStringLiteral("     T393")}));
        // With no university to show, no community is marked on the star map, and the grid carries
        // text 393 in place of the universities.
        QCOMPARE(communityRows().offeredHere, CommunityFlags{});
        // Outside the titles nothing changes.
        degreesState().SelectedTitle = 6;
        // Emptying the grid first makes an unwanted refill visible, as any row added by the call
        // would turn the count away from 0.
        screen->GridNotas->setRowCount(0);
        screen->doubleDegrees->BotDoblesCarMouseUp();
        QCOMPARE(screen->GridNotas->rowCount(), 0);
    }

    void backFromDoubleDegrees()
    {
        writeDoubleDegrees();
        screen->BotDoblesClick();
        screen->ListComunidadClick(2);
        QTest::mouseClick(screen->BotRetroceder, Qt::LeftButton);
        QVERIFY(screen->PanelMenu->isVisible());
        // The casts give the list a single element type, which the loop needs because the widgets
        // belong to different classes.
        for (QWidget *w : {static_cast<QWidget *>(screen->ListComunidad), static_cast<QWidget *>(screen->listSel2),
                           static_cast<QWidget *>(screen->PanelSel), static_cast<QWidget *>(screen->BotDoblesCar)})
            QVERIFY(!w->isVisible());
        QVERIFY(!degreesState().DoubleDegreeMode);
    }

    // ---- Masters ----

    void mastersTextAndLink()
    {
        // Markup in the text stays text.
        fx->writeLines(languagePath(QStringLiteral("master.txt")),
                       {QStringLiteral("-MÁSTERES"), QStringLiteral("<b>no es negrita</b>"), QStringLiteral("Fin")});
        screen->BotinfoClick();
        QTest::mouseClick(screen->BotMaster, Qt::LeftButton);
        QVERIFY(degreesState().MasterShown);
        QCOMPARE(screen->PanelSelTit->text(), QStringLiteral("T551"));
        QCOMPARE(screen->RichSalidas->toPlainText(), QStringLiteral("-MÁSTERES\n<b>no es negrita</b>\nFin"));
        // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first free
        // row below the label, and the 5 is the gap left between the two.
        QCOMPARE(screen->RichSalidas->y(), screen->LabelMaster2->geometry().bottom() + 1 + 5);
        QVERIFY(screen->RichSalidas->geometry().bottom() < screen->PanelSel->height());
        QVERIFY(screen->LabelMaster2->isVisible() && screen->BotImprimir->isVisible());
        // convertFromPlainText keeps the hint literal, since Qt would otherwise treat text that
        // looks like markup as rich text.
        QCOMPARE(screen->LabelMaster2->toolTip(), Qt::convertFromPlainText(QStringLiteral("Clic~Clic - T174")));
        QTest::mouseClick(screen->LabelMaster2, Qt::LeftButton);
        QCOMPARE(fake->openedUrls.size(), 1);
        QVERIFY(fake->openedUrls[0].toString().endsWith(QLatin1String("/ListadoTitulos/")));
        screen->BotRetrocederClick();
        QVERIFY(screen->PanelMenu->isVisible() && !screen->RichSalidas->isVisible());
    }

    // ---- Artistic studies ----

    void plasticArtsLayout()
    {
        const QStringList lines = plasticArtLines();
        // The general part is what stands before the "f1" marker, here the heading and one line.
        QCOMPARE(artGeneralPart(lines), lines.mid(0, 2));
        const QStringList names = plasticSpecialityNames(lines);
        QCOMPARE(names.size(), plasticSpecialities);
        QCOMPARE(names.last(), QStringLiteral("Especialidad 16"));
        const QList<PlasticCentre> centres = plasticCentres(lines);
        // The last line is never a centre line.
        QCOMPARE(centres.size(), 4);
        QCOMPARE(centres.last().name, QStringLiteral("Escuela Ceuta"));
        QCOMPARE(centres.last().detail, QStringLiteral("Detalle Ceuta"));
        // "xx" is no number and 17 no speciality: both are left out.
        QCOMPARE(centres[0].specialities, (QList<int>{3, 3}));
        QCOMPARE(centres[0].telephone, QStringLiteral("900000000"));
    }

    void plasticCentresBySpeciality()
    {
        // A centre whose codes repeat the speciality is listed once per code.
        QCOMPARE(plasticCentresOfSpeciality(plasticArtLines(), 3),
                 (QStringList{QStringLiteral("- Comunidad 1"), QStringLiteral("   Escuela Uno  -  Tel. 900000000"),
                              QStringLiteral("     Detalle uno"), QString(), QStringLiteral("   Escuela Uno  -  Tel. 900000000"),
                              QStringLiteral("     Detalle uno"), QString(), QStringLiteral("- Comunidad 13"),
                              QStringLiteral("   Escuela Tres  -  Tel. 900000000"), QStringLiteral("     Detalle tres"),
                              QString()}));
        // Specialities end at 16, so 17 gives an empty list even though "Escuela Uno" carries that
        // number in its codes.
        QCOMPARE(plasticCentresOfSpeciality(plasticArtLines(), 17), QStringList());
    }

    void plasticCentresByCommunity_data()
    {
        QTest::addColumn<int>("community");
        QTest::addColumn<QStringList>("lines");
        // The speciality names stand between the centre and its detail, in the order of the codes:
        // "0500" gives speciality 5 and then 0. A repeated code repeats the name.
        QTest::newRow("Andalucía") << 1
                                   << QStringList{QStringLiteral("-  Escuela Uno  -  Tel. 900000000"), QStringLiteral("Especialidad 3"),
                                                  QStringLiteral("Especialidad 3"), QStringLiteral("     Detalle uno"), QString(),
                                                  QStringLiteral("-  Escuela Dos  -  Tel. 900000000"), QStringLiteral("Especialidad 5"),
                                                  QStringLiteral("Especialidad 0"), QStringLiteral("     Detalle dos"), QString()};
        // Ceuta counts as community 1, so its own centre line is not listed under it.
        QTest::newRow("Ceuta as Andalucía") << 18 << QStringList{QStringLiteral("-  Escuela Uno  -  Tel. 900000000"),
                                                                 QStringLiteral("Especialidad 3"), QStringLiteral("Especialidad 3"),
                                                                 QStringLiteral("     Detalle uno"), QString(),
                                                                 QStringLiteral("-  Escuela Dos  -  Tel. 900000000"),
                                                                 QStringLiteral("Especialidad 5"), QStringLiteral("Especialidad 0"),
                                                                 QStringLiteral("     Detalle dos"), QString()};
        QTest::newRow("none") << 5 << QStringList();
    }
    void plasticCentresByCommunity()
    {
        QFETCH(int, community);
        QFETCH(QStringList, lines);
        QCOMPARE(plasticCentresOfCommunity(plasticArtLines(), community), lines);
    }

    void dramaAndMusicPlaces()
    {
        // Label digits stop at the first non-digit; 8 and 9 name no label.
        QCOMPARE(dramaPlaces(dramaArtLines()),
                 (QStringList{QStringLiteral("-ESAD Uno  Etiqueta 0"), QStringLiteral("   Etiqueta 1"), QStringLiteral("Tel. 910000000"),
                              QStringLiteral("http://www.esad-uno.es"), QString(), QStringLiteral("-ESAD Dos  Etiqueta 0"),
                              QStringLiteral("   Etiqueta 7"), QStringLiteral("   Etiqueta 3"), QStringLiteral("Tel. 910000000")}));
        // "CSM Dos" has no number of its own and stays under "Comunidad 1". Name and address
        // become separate lines, so a double click can act on the address by itself.
        QCOMPARE(musicPlaces(musicArtLines()),
                 (QStringList{QStringLiteral("- Comunidad 1"), QStringLiteral("  CSM Uno"), QStringLiteral("http://www.csm-uno.es"),
                              QStringLiteral("  CSM Dos"), QStringLiteral("http://www.csm-dos.es"), QStringLiteral("- Comunidad 13"),
                              QStringLiteral("  RCSM"), QStringLiteral("https://www.rcsm.es")}));
        QCOMPARE(artSpecialityLines(musicArtLines()), QStringList{QStringLiteral("Composición")});
    }

    void artWebAddress_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("url"); // empty: opens nothing
        // Blanks around an address are removed before it is accepted.
        QTest::newRow("http") << QStringLiteral("  http://www.esad.es  ") << QStringLiteral("http://www.esad.es");
        // The scheme and host come back in lower case, while the path keeps its spelling and has
        // its blank encoded as %20.
        QTest::newRow("HTTPS any case") << QStringLiteral("HTTPS://www.Esad.es/a b") << QStringLiteral("https://www.esad.es/a%20b");
        QTest::newRow("non-ASCII") << QStringLiteral("http://www.esad.es/música") << QStringLiteral("http://www.esad.es/m%C3%BAsica");
        // Starting with "http" is not enough: the scheme must be exactly http or https, and the
        // next row shows that the slashes are required too.
        QTest::newRow("httpx") << QStringLiteral("httpx://www.esad.es") << QString();
        QTest::newRow("http without slashes") << QStringLiteral("http:www.esad.es") << QString();
        QTest::newRow("centre name") << QStringLiteral("  CSM Uno") << QString();
        QTest::newRow("control character") << QStringLiteral("http://www.esad.es/\tx") << QString();
    }
    void artWebAddress()
    {
        QFETCH(QString, item);
        QFETCH(QString, url);
        // The qualifier is needed because this test method has the same name and would hide the
        // function. A rejected item gives an empty QUrl, whose text equals the empty string in the
        // table.
        QCOMPARE(sendera::artWebAddress(item).toString(QUrl::FullyEncoded), url);
    }

    void artsViewsFromTheirFiles()
    {
        writeArt(ArtKind::PlasticArts, plasticArtLines());
        writeArt(ArtKind::Music, musicArtLines());
        writeArt(ArtKind::Drama, dramaArtLines());
        screen->Menui4Click();
        QTest::mouseClick(screen->BotArtesPlas, Qt::LeftButton);
        QCOMPARE(screen->PanelCarSel->text(), QStringLiteral("T529"));
        QCOMPARE(items(screen->ListSel), plasticArtLines().mid(0, 2));
        QTest::mouseClick(screen->BotArtesEsp, Qt::LeftButton);
        QVERIFY(screen->ListComunidad->isVisible());
        QCOMPARE(screen->ListComunidad->count(), plasticSpecialities);
        // List rows count from 1 and specialities from 0, so row 4 is speciality 3.
        screen->ListComunidadClick(4); // speciality 3
        QCOMPARE(screen->PanelSelTit->text(), QStringLiteral("Especialidad 3"));
        QCOMPARE(items(screen->ListSel), plasticCentresOfSpeciality(plasticArtLines(), 3));
        QTest::mouseClick(screen->BotArtesLug, Qt::LeftButton);
        QVERIFY(screen->PanelEstrellas->isVisible() && !screen->ListComunidad->isVisible());
        screen->mapaClick(13);
        QCOMPARE(screen->PanelSelTit->text(), QStringLiteral("Comunidad 13"));
        QCOMPARE(items(screen->ListSel).first(), QStringLiteral("-  Escuela Tres  -  Tel. 900000000"));

        // Music after plastic arts reads its own file into the shared table.
        screen->BotRetrocederClick();
        QVERIFY(screen->PanelMenu->isVisible() && !screen->PanelEstrellas->isVisible());
        screen->Menui4Click();
        QTest::mouseClick(screen->BotMusica, Qt::LeftButton);
        QCOMPARE(screen->PanelCarSel->text(), QStringLiteral("T530"));
        // In the music file "f1" follows the heading directly, so the general part is that single
        // line.
        QCOMPARE(items(screen->ListSel), QStringList{QStringLiteral("-Música")});
        QTest::mouseClick(screen->BotArtesEsp, Qt::LeftButton);
        QCOMPARE(items(screen->ListSel), QStringList{QStringLiteral("Composición")});
        QTest::mouseClick(screen->BotArtesLug, Qt::LeftButton);
        QCOMPARE(items(screen->ListSel), musicPlaces(musicArtLines()));
        QCOMPARE(screen->ListSel->cursor().shape(), Qt::PointingHandCursor);
        // The double-click hint shows over the places, whose lines open, and
        // not over the specialities.
        QVERIFY(hintShows(screen->ListSel));
        QTest::mouseClick(screen->BotArtesEsp, Qt::LeftButton);
        QVERIFY(!hintShows(screen->ListSel));
        QTest::mouseClick(screen->BotArtesLug, Qt::LeftButton);

        // Double clicks: a centre name and an "httpx:" line open nothing, an address opens.
        writeArt(ArtKind::Music, musicArtLines() << QStringLiteral("  Falsa httpx://www.falsa.es"));
        // Leaving the view and opening it again makes it read the file that was just rewritten
        // with the extra line.
        screen->BotRetrocederClick();
        screen->BotMusicaClick();
        screen->arts->BotArtesLugClick();
        const QStringList shown = items(screen->ListSel);
        for (const QString &text : {QStringLiteral("  CSM Uno"), QStringLiteral("httpx://www.falsa.es"), QStringLiteral("https://www.rcsm.es")}) {
            const int row = int(shown.indexOf(text));
            // indexOf gives -1 for a missing line. Stopping here reports that line and keeps the
            // signal from being sent with a null item.
            QVERIFY2(row >= 0, qPrintable(text));
            // Emitting the signal runs the connected handler without depending on where the row is
            // drawn or whether it is scrolled into view.
            emit screen->ListSel->itemDoubleClicked(screen->ListSel->item(row));
        }
        // Comparing the whole list shows both that the valid address was opened and that the other
        // two lines opened nothing.
        QCOMPARE(fake->openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://www.rcsm.es"))});

        screen->BotRetrocederClick();
        screen->BotDramaticoClick();
        QCOMPARE(screen->PanelCarSel->text(), QStringLiteral("T532"));
        screen->arts->BotArtesLugClick();
        QCOMPARE(items(screen->ListSel), dramaPlaces(dramaArtLines()));
        screen->BotRetrocederClick();
        QVERIFY(!degreesState().ArtsMode && screen->PanelMenu->isVisible());
    }

    // The four art files of the sample data, laid out as the view reads them.
    void sampleArtFiles_data()
    {
        QTest::addColumn<int>("kind");
        // An empty value switches off the check on the last line, so just the music row uses it.
        QTest::addColumn<QString>("lastPlace");
        QTest::newRow("plastic arts") << int(ArtKind::PlasticArts) << QString();
        QTest::newRow("music") << int(ArtKind::Music) << QStringLiteral("http");
        QTest::newRow("dance") << int(ArtKind::Dance) << QString();
        QTest::newRow("drama") << int(ArtKind::Drama) << QString();
    }
    void sampleArtFiles()
    {
        QFETCH(int, kind);
        QFETCH(QString, lastPlace);
        Fixture sample;
        if (!sample.copySampleData())
            QSKIP("the built sample data folder is not available");
        // loadArtFile receives nothing but the kind of art, so the current folder is moved to the
        // sample data before the call.
        QVERIFY(QDir::setCurrent(sample.dataFolder()));
        QVERIFY(loadArtFile(ArtKind(kind)));
        const QStringList lines = artTableLines();
        QVERIFY(!artGeneralPart(lines).isEmpty());
        QVERIFY(artMarker(lines, "f1") > 0);
        if (ArtKind(kind) == ArtKind::PlasticArts) {
            const QList<PlasticCentre> centres = plasticCentres(lines);
            QCOMPARE(plasticSpecialityNames(lines).size(), plasticSpecialities);
            // Every line after the specialities pairs a centre with its detail.
            QCOMPARE(int(centres.size()) * 2, int(lines.size()) - artMarker(lines, "f1") - 18);
            for (const PlasticCentre &c : centres) {
                QVERIFY2(c.community >= 1 && !c.specialities.isEmpty() && c.telephone.size() == 9, qPrintable(c.name));
                QVERIFY(!c.detail.isEmpty());
            }
            // The checks below need an "f2" section and a list of places, which the plastic arts
            // layout does not have.
            return;
        }
        QVERIFY(artMarker(lines, "f2") > artMarker(lines, "f1"));
        QVERIFY(!artSpecialityLines(lines).isEmpty());
        const QStringList places = ArtKind(kind) == ArtKind::Music ? musicPlaces(lines)
                                   : ArtKind(kind) == ArtKind::Dance ? dancePlaces(lines)
                                                                      : dramaPlaces(lines);
        QVERIFY(places.size() > 10);
        // Every address line opens.
        for (const QString &place : places)
            if (place.startsWith(QLatin1String("http")))
                QVERIFY2(sendera::artWebAddress(place).isValid(), qPrintable(place));
        // In the music places a centre name starts with two blanks and an address with "http", so
        // equal counts mean one address for each name.
        if (ArtKind(kind) == ArtKind::Music)
            QCOMPARE(places.filter(QRegularExpression(QStringLiteral("^http"))).size(),
                     places.filter(QRegularExpression(QStringLiteral("^  \\S"))).size());
        if (ArtKind(kind) == ArtKind::Drama)
            QVERIFY(places.filter(QRegularExpression(QStringLiteral("^Tel\\. \\d{9}$"))).size() >= 10);
        if (!lastPlace.isEmpty())
            QVERIFY(places.last().startsWith(lastPlace));
    }

    // ---- Other studies ----

    void otherStudiesEntries_data()
    {
        // Rows count from 1 in the list that otherStudiesEntries() sets up, so row 3 is "Deportes"
        // and rows 5 and 7 are the lines numbered 1 and 3.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("documentThere");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("urlEnds");
        QTest::addColumn<QStringList>("description");
        const QStringList none;
        QTest::newRow("description ends at a blank gap")
            << 1 << false << none << none << QStringList{QStringLiteral("-Primero"), QStringLiteral("uno")};
        QTest::newRow("continuation line") << 2 << false << none << none << QStringList();
        // This row and the next choose the same entry. With the file in the data folder the
        // document is opened, and without it a web address with the same ending is opened instead.
        QTest::newRow("sports document there") << 3 << true << QStringList{QStringLiteral("pdf/est/DeportesCentros.pdf")}
                                               << none << QStringList();
        QTest::newRow("sports document missing")
            << 3 << false << none << QStringList{QStringLiteral("/materiales/est/DeportesCentros.pdf")} << QStringList();
        QTest::newRow("portal 1") << 5 << false << none << QStringList{QStringLiteral("/cursos-superiores/")} << QStringList();
        QTest::newRow("portal 3") << 7 << false << none
                                  << QStringList{QStringLiteral("/centros/centros-estudios-no-reglados/")} << QStringList();
    }
    void otherStudiesEntries()
    {
        QFETCH(int, row);
        QFETCH(bool, documentThere);
        QFETCH(QStringList, documents);
        QFETCH(QStringList, urlEnds);
        QFETCH(QStringList, description);
        setOtherStudies({QStringLiteral("Primero"), QStringLiteral("   sigue"), QStringLiteral("Deportes"),
                         QStringLiteral("Cuarto"), QStringLiteral("- 1 Cursos"), QStringLiteral("- 2 Formación"),
                         QStringLiteral("- 3 Centros")},
                        {{QStringLiteral("-Primero"), QStringLiteral("uno"), QString(),
                          // Blank in its first 16 characters: the gap ends the description.
                          QString(16, QLatin1Char(' ')) + QStringLiteral("oculto"), QStringLiteral("oculto")}});
        if (documentThere)
            fx->write(QStringLiteral("pdf/est/DeportesCentros.pdf"), "%PDF-1.4\n");
        screen->menui6Click();
        QVERIFY(degreesState().OtherStudiesMode);
        QCOMPARE(screen->ListComunidad->count(), 7);
        // Emptied so that lines left from opening the view cannot pass for a description in the
        // comparison below.
        screen->ListSel->clear();
        screen->ListComunidadClick(row);
        QStringList opened;
        // Paths are made relative to the current folder, so the expected names do not depend on
        // where the temporary folder lies.
        for (const QString &d : fake->openedDocuments)
            opened << QDir::current().relativeFilePath(d);
        QCOMPARE(opened, documents);
        // The sizes are compared first because a mismatch ends the test here, which keeps the
        // index in the loop below within openedUrls.
        QCOMPARE(fake->openedUrls.size(), urlEnds.size());
        for (int i = 0; i < urlEnds.size(); ++i)
            QVERIFY2(fake->openedUrls[i].toString().endsWith(urlEnds[i]), qPrintable(fake->openedUrls[i].toString()));
        QCOMPARE(items(screen->ListSel), description);
        QCOMPARE(screen->BotImprimir->isVisible(), !description.isEmpty());
        if (!description.isEmpty()) {
            QCOMPARE(screen->PanelSelTit->text(), QStringLiteral("Primero"));
            // For other studies SelectedTitle holds the row of the entry, not the number of a
            // degree title.
            QCOMPARE(degreesState().SelectedTitle, row);
        }
    }

    void descriptionWithoutGapKeepsFiftyLines()
    {
        QStringList block;
        // Odd entries are blank and even ones have text, so no two blank lines are adjacent and no
        // gap ends the description. Entry 50 has text, so the full block has to come back.
        for (int e = 1; e <= 50; ++e)
            block << (e % 2 ? QString() : QStringLiteral("línea %1").arg(e));
        setOtherStudies({QStringLiteral("Uno")}, {block});
        QCOMPARE(otherStudiesDescription(1).size(), 50);
        QCOMPARE(otherStudiesDescription(51), QStringList());
    }
};

// The macro supplies main() with the application object that the widgets need. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DegreeViews)
#include "tst_degreeviews.moc"

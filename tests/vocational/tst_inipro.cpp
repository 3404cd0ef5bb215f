// The basic vocational training screen: the group and title lists with their
// hover and click rules, a chosen title's details, the centres of a clicked
// community, the places path, and both prints read back from PDF. The pure
// parts run on small tables; the screen runs on the built sample folder.

#include "centrelistings.h"
#include "fakeplatform.h"
#include "fixture.h"
#include "gradosload.h"
#include "guidefiles.h"
#include "inipro.h"
#include "menubutton.h"
#include "navigation.h"
#include "places.h"
#include "printing.h"
#include "regiongrids.h"
#include "regionmap.h"
#include "shadowlabel.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "vocfiles.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

using namespace sendera;
using namespace sendera::test;

namespace {

QStringList items(const QListWidget &l)
{
    QStringList out;
    for (int i = 0; i < l.count(); ++i)
        out << l.item(i)->text();
    return out;
}

QPoint pixelOf(int r)
{
    for (int x = 1; x <= mapWidth; ++x)
        for (int y = 1; y <= spainMapHeight; ++y)
            if (regionGrids().community(x, y) == r)
                return {x, y};
    return {};
}

void clickCommunity(RegionMap &map, int r)
{
    const QPoint p = pixelOf(r);
    QVERIFY2(!p.isNull(), "community not on the map");
    map.mapaMouseMove(p.x(), p.y());
    map.mapaClick();
}

// Pointer events as the list's viewport gets them.
void sendMouse(QListWidget &l, QEvent::Type type, const QPoint &at)
{
    QMouseEvent e(type, QPointF(at), l.viewport()->mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::NoButton), {});
    QCoreApplication::sendEvent(l.viewport(), &e);
}

QPoint rowCentre(QListWidget &l, int row) { return l.visualItemRect(l.item(row)).center(); }

void hover(QListWidget &l, int row) { sendMouse(l, QEvent::MouseMove, rowCentre(l, row)); }
void release(QListWidget &l, int row) { sendMouse(l, QEvent::MouseButtonRelease, rowCentre(l, row)); }

QList<int> selectedRows(const QListWidget &l)
{
    QList<int> out;
    for (int i = 0; i < l.count(); ++i)
        if (l.item(i)->isSelected())
            out << i;
    return out;
}

QStringList readPdf(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"),
                                          QStringLiteral("-stdout"), path});
    QStringList out;
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return out;
    QXmlStreamReader r(p.readAllStandardOutput());
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("text"))
            continue;
        QString line;
        while (!r.atEnd() && !(r.readNext() == QXmlStreamReader::EndElement && r.name() == QLatin1String("text")))
            if (r.isCharacters())
                line += r.text();
        line = line.simplified();
        if (!line.isEmpty())
            out << line;
    }
    return out;
}

} // namespace

class TestIniPro : public QObject {
    Q_OBJECT

    FakePlatform platform_;
    QString previousDir_;
    QTemporaryDir out_;
    std::unique_ptr<TFIniPro> screen_;
    BasicGroups sampleGroups_;

    TFIniPro &enterFromMainMenu()
    {
        screen_ = std::make_unique<TFIniPro>();
        navigation().basic.set(screen_.get(), &TFIniPro::entryClick);
        QWidget *w = navigation().basic.enter();
        w->show();
        return *screen_;
    }

    // The first group that lists titles, and its first title row.
    void chooseFirstTitle(TFIniPro &s, int *group, int *row)
    {
        *group = 0;
        for (int g = 1; g <= basicHeadLines && !*group; ++g)
            if (!isPlacesGroup(vocationalData().basicGroups, g))
                *group = g;
        release(*s.ListSelFp, *group - 1);
        const QList<BasicTitleRow> &rows = basicState().rows;
        *row = 0;
        while (*row < rows.size() && rows[*row].heading)
            ++*row;
        QVERIFY(*row < rows.size());
        release(*s.ListTitFP, *row);
        QCOMPARE(basicState().title, rows[*row].title);
    }

private slots:
    void initTestCase()
    {
        if (sampleDataFolder().isEmpty())
            QSKIP("SENDERA_DATA is not set");
        QVERIFY(out_.isValid());
        previousDir_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(sampleDataFolder()));
        releaseTables();
        dataStore().languageFolder = QStringLiteral("cas/");
        dataStore().centreName = QStringLiteral("IES Prueba");
        QVERIFY(loadInterfaceTexts());
        distributeInterfaceTexts();
        QVERIFY(loadRegionGrids());
        QVERIFY(loadDegreesLanguageFiles());
        QVERIFY(loadDegreesCommonFiles());
        QVERIFY(loadPaddedBytes(languagePath(QStringLiteral("informa_l")), startupTables().informaL, 60));
        TFIniPro probe;
        QCOMPARE(platform_.messages, QStringList());
        QVERIFY(vocationalData().fpba.count > 0);
        QVERIFY(vocationalData().asignaba.count > 0);
    }
    void cleanupTestCase()
    {
        screen_.reset();
        if (!previousDir_.isEmpty())
            QDir::setCurrent(previousDir_);
    }
    void init()
    {
        navigation() = Navigation();
        basicState() = BasicState();
        centreListingState() = CentreListingState();
        platform_.messages.clear();
        platform_.printDialogs = 0;
        platform_.printConfirm = true;
        platform_.printToPdf.clear();
    }
    void cleanup() { screen_.reset(); }

    void titleRowsOfAGroup_data();
    void titleRowsOfAGroup();
    void rowUnderThePointer_data();
    void rowUnderThePointer();

    void titlePrintHeadings();
    void groupsFromTheMainMenu();
    void helpRunsOnceThenTheHeadingBlinks();
    void hoverFollowsUntilAGroupIsClicked();
    void releaseOnNoRowChoosesNothing();
    void hoveringATitleShowsItsJobs();
    void chosenTitleShowsItsDetails();
    void communityListsCentresWithTelephones();
    void printNeedsACommunity();
    void printOfATitleWithTheLastCommunity();
    void placesGroupOpensThePlacesPath();
    void printOfAPlacesCentres();
    void backLeavesForTheMainMenu();
    void closingStepsBackToTheMainMenu();
};

// ---- Pure parts ---------------------------------------------------------------------

void TestIniPro::titleRowsOfAGroup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QList<int>>("titles");
    // Lines after renumbering: 1 "A-" heading, 2 A, 3 B, 4 A, 5 C-, 6 C.
    QTest::newRow("one letter") << QStringLiteral("A   ") << QList<int>{1, 2, 4};
    QTest::newRow("letters in the code's order") << QStringLiteral("CBA ") << QList<int>{5, 6, 3, 1, 2, 4};
    QTest::newRow("a repeated letter lists once") << QStringLiteral("AA  ") << QList<int>{1, 2, 4};
    QTest::newRow("a letter no title has") << QStringLiteral("Z   ") << QList<int>{};
}

void TestIniPro::titleRowsOfAGroup()
{
    QFETCH(QString, code);
    QFETCH(QList<int>, titles);
    QStringList lines;
    for (int g = 1; g <= basicHeadLines; ++g)
        lines << (g == 1 ? code + QStringLiteral("Group one") : QStringLiteral("X   Group"));
    lines << QStringLiteral("A-   Family A") << QStringLiteral("ATitle A1") << QStringLiteral("BTitle B1")
          << QStringLiteral("ATitle A2") << QStringLiteral("C-   Family C") << QStringLiteral("CTitle C1");
    Table60 fpba;
    fillPadded(lines.join(QLatin1Char('\n')).toLatin1(), fpba, 60);
    BasicGroups groups;
    renumberBasicTitles(fpba, groups);
    QCOMPARE(fpba.count, 6);
    const QList<BasicTitleRow> rows = basicTitleRows(fpba, groups, 1);
    QList<int> got;
    for (const BasicTitleRow &r : rows) {
        got << r.title;
        QCOMPARE(r.heading, isBasicHeading(fpba, r.title));
        // Headings lose their dash; titles show from column 2.
        QVERIFY(!r.text.startsWith(QLatin1Char('-')));
        QVERIFY(!r.text.endsWith(QLatin1Char(' ')));
    }
    QCOMPARE(got, titles);
    QVERIFY(basicTitleRows(fpba, groups, 0).isEmpty());
    QVERIFY(basicTitleRows(fpba, groups, 10).isEmpty());
}

void TestIniPro::rowUnderThePointer_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("row");
    QTest::newRow("first row") << 0 << 0 << 1;
    QTest::newRow("last pixel of row 1") << 26 << 0 << 1;
    QTest::newRow("row 2") << 27 << 0 << 2;
    QTest::newRow("scrolled by two") << 5 << 2 << 3;
    QTest::newRow("below the last row") << 27 * 9 << 0 << 0;
    QTest::newRow("above the list") << -1 << 0 << 0;
}

void TestIniPro::rowUnderThePointer()
{
    QFETCH(int, y);
    QFETCH(int, first);
    QFETCH(int, row);
    QCOMPARE(rowUnderPointer(y, 27, first, 9), row);
}

// The bold lines of a title's print: the three section headings and the
// community's, with a grid row that opens with "***" too.
void TestIniPro::titlePrintHeadings()
{
    Table100 informa;
    fillPadded(QByteArray(" 8Requirement one\n 9Module note\n10Job note\n 8Requirement two"), informa, 60);
    Groups25 asignaba;
    QStringList block;
    for (int e = 1; e <= 25; ++e)
        block << QStringLiteral("entry %1").arg(e);
    block << QStringLiteral("--") << QString();
    fillGrouped(block.join(QLatin1Char('\n')).toLatin1(), asignaba, 26, groupedWorkingLines25);
    PrintBuffer buffer;
    const QString community = QStringLiteral("***  ARAGON  ***");
    const int n = appendBasicTitlePrint(buffer, QStringLiteral("Title"), informa, asignaba, 1, community,
                                        {{QStringLiteral("-Centre"), QStringLiteral("976000000")},
                                         {QStringLiteral("***"), QString()}});
    QStringList lines;
    QStringList bold;
    for (int i = 1; i <= n; ++i) {
        lines << buffer.lines.text(i);
        if (buffer.isHeading(i))
            bold << buffer.lines.text(i);
    }
    QCOMPARE(buffer.title(), QStringLiteral("Title (") + it(172) + QStringLiteral(" - ") + it(263) +
                                 QStringLiteral(")"));
    QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("** ") + it(29) + QStringLiteral(" **"),
                                           QStringLiteral("Requirement one"), QStringLiteral("Requirement two")}));
    QVERIFY(lines.contains(QStringLiteral("Module note")));
    QVERIFY(lines.indexOf(QStringLiteral("entry 6")) > lines.indexOf(QStringLiteral("Module note")));
    QVERIFY(lines.indexOf(QStringLiteral("Job note")) > lines.indexOf(QStringLiteral("entry 5")));
    QCOMPARE(lines.value(lines.indexOf(community) - 1), it(323));
    QCOMPARE(lines.value(lines.indexOf(community) + 1), QStringLiteral("-Centre  976000000"));
    QCOMPARE(bold, (QStringList{QStringLiteral("** ") + it(29) + QStringLiteral(" **"),
                                QStringLiteral("** ") + it(312) + QStringLiteral(" **"),
                                QStringLiteral("** ") + it(199) + QStringLiteral(" **"), community,
                                QStringLiteral("***  ")}));
}

// ---- The screen on the sample folder -------------------------------------------------------

void TestIniPro::groupsFromTheMainMenu()
{
    TFIniPro &s = enterFromMainMenu();
    QVERIFY(s.ListSelFp->isVisible());
    QCOMPARE(s.ListSelFp->count(), basicHeadLines);
    QCOMPARE(s.ListSelFp->item(0)->text(), vocationalData().basicGroups.name[1].str().trimmed());
    QVERIFY(s.PanelSelTit0->isVisible());
    QVERIFY(s.BotLug->isVisible());
    QVERIFY(!s.ListTitFP->isVisible());
    QVERIFY(!s.LabelFPIp1->text().isEmpty());
    QVERIFY(navigation().titlesPath);
}

void TestIniPro::helpRunsOnceThenTheHeadingBlinks()
{
    TFIniPro &s = enterFromMainMenu();
    QVERIFY(s.TimerAyuda->isActive());
    for (int k = 0; k < 9; ++k)
        s.TimerAyudaTimer();
    QVERIFY(s.PanelAyuda->isVisible());
    for (int n = 1; n <= 6; ++n)
        QCOMPARE(s.LabelAyu[size_t(n - 1)]->text(), it(568 + n));
    QCOMPARE(s.LabelAyu[6]->text(), QString());
    QVERIFY(!s.TimerAyuda->isActive());
    QVERIFY(s.TimerAyu->isActive());
    for (int k = 0; k < 13; ++k)
        s.TimerAyuTimer();
    QVERIFY(!s.TimerAyu->isActive());
    QCOMPARE(s.PanelSelTit0->text(), it(577).trimmed());
    // A chosen title hides the help.
    int group = 0, row = 0;
    chooseFirstTitle(s, &group, &row);
    QVERIFY(!s.PanelAyuda->isVisible());
}

void TestIniPro::hoverFollowsUntilAGroupIsClicked()
{
    TFIniPro &s = enterFromMainMenu();
    hover(*s.ListSelFp, 2);
    QCOMPARE(selectedRows(*s.ListSelFp), QList<int>{2});
    hover(*s.ListSelFp, 4);
    QCOMPARE(selectedRows(*s.ListSelFp), QList<int>{4});
    release(*s.ListSelFp, 1);
    QCOMPARE(selectedRows(*s.ListSelFp), QList<int>{1});
    // The click froze the list: hovering moves nothing.
    hover(*s.ListSelFp, 5);
    QCOMPARE(selectedRows(*s.ListSelFp), QList<int>{1});
    // The titles sit level with the clicked row, as high as their rows.
    const int n = int(basicState().rows.size());
    QVERIFY(n > 0);
    QCOMPARE(s.ListTitFP->height(), 18 * n + 16);
    QCOMPARE(s.ListTitFP->y(), s.ListSelFp->y() + s.ListSelFp->visualItemRect(s.ListSelFp->item(1)).top());
    QCOMPARE(s.Labeltitulo->y(), s.ListTitFP->y() - 25);
    QCOMPARE(s.ListFPExpli->y(), s.ListTitFP->y() + s.ListTitFP->height() + 5);
    // Another group replaces the titles.
    release(*s.ListSelFp, 3);
    QCOMPARE(basicState().group, 4);
    QCOMPARE(items(*s.ListTitFP).size(), basicState().rows.size());
}

void TestIniPro::releaseOnNoRowChoosesNothing()
{
    TFIniPro &s = enterFromMainMenu();
    s.ListSelFp->setCurrentRow(3);
    // Below the last group row.
    sendMouse(*s.ListSelFp, QEvent::MouseButtonRelease, QPoint(10, s.ListSelFp->viewport()->height() - 2));
    QVERIFY(!basicState().groupChosen);
    QVERIFY(!s.ListTitFP->isVisible());
    release(*s.ListSelFp, 1);
    const int rows = s.ListTitFP->count();
    sendMouse(*s.ListTitFP, QEvent::MouseButtonRelease, QPoint(10, 18 * rows + 12));
    QCOMPARE(basicState().title, 0);
    QVERIFY(s.ListTitFP->isVisible());
}

void TestIniPro::hoveringATitleShowsItsJobs()
{
    TFIniPro &s = enterFromMainMenu();
    release(*s.ListSelFp, 1);
    const QList<BasicTitleRow> rows = basicState().rows;
    int heading = -1, title = -1, other = -1;
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].heading && heading < 0)
            heading = r;
        else if (!rows[r].heading && title < 0)
            title = r;
        else if (!rows[r].heading && other < 0)
            other = r;
    }
    QVERIFY(title >= 0 && other >= 0);
    hover(*s.ListTitFP, title);
    const QStringList jobs = items(*s.ListFPExpli);
    QCOMPARE(jobs.size(), 6);
    QCOMPARE(jobs.first(), QStringLiteral("    ") + it(271));
    QCOMPARE(jobs.value(1), vocationalData().asignaba.text(rows[title].title, 1).trimmed());
    QVERIFY(!jobs.value(1).isEmpty());
    hover(*s.ListTitFP, other);
    QCOMPARE(items(*s.ListFPExpli).value(1), vocationalData().asignaba.text(rows[other].title, 1).trimmed());
    QCOMPARE(selectedRows(*s.ListTitFP), QList<int>{other});
    if (heading >= 0) {
        hover(*s.ListTitFP, heading);
        QVERIFY(items(*s.ListFPExpli).isEmpty());
        release(*s.ListTitFP, heading);
        QCOMPARE(basicState().title, 0); // a heading chooses nothing
    }
}

void TestIniPro::chosenTitleShowsItsDetails()
{
    TFIniPro &s = enterFromMainMenu();
    int group = 0, row = 0;
    chooseFirstTitle(s, &group, &row);
    const int t = basicState().title;
    QVERIFY(!s.ListSelFp->isVisible());
    QVERIFY(s.PanelEstrellas->isVisible());
    QVERIFY(s.BotImprimir->isVisible());
    QCOMPARE(s.PanelCarSel->text(), basicTitleText(vocationalData().fpba, t));
    // The caption blinks nine ticks and stays shown.
    for (int k = 0; k < 9; ++k)
        s.TimerParpadeoTimer();
    QVERIFY(!s.TimerParpadeo->isActive());
    QCOMPARE(s.PanelCarSel->text(), basicTitleText(vocationalData().fpba, t));

    QTest::mouseClick(s.BotRequisitos, Qt::LeftButton);
    QCOMPARE(s.PanelSelTit->text(), it(29));
    const QStringList requirements = items(*s.Listsel);
    QVERIFY(!requirements.isEmpty());
    QCOMPARE(requirements, basicInformationLines(startupTables().informaL, 8));

    QTest::mouseClick(s.BotAsig, Qt::LeftButton);
    QCOMPARE(s.PanelSelTit->text(), it(312));
    const QStringList notes = basicInformationLines(startupTables().informaL, 9);
    const QStringList modules = items(*s.Listsel);
    QCOMPARE(modules.size(), notes.size() + 1 + 20);
    QCOMPARE(modules.value(notes.size()), QString());
    QCOMPARE(modules.value(notes.size() + 1), vocationalData().asignaba.text(t, 6).trimmed());

    QTest::mouseClick(s.BotTra, Qt::LeftButton);
    const QStringList jobs = items(*s.Listsel);
    QCOMPARE(jobs.value(0), QString());
    QCOMPARE(jobs.value(1), QStringLiteral("  ") + it(199));
    QCOMPARE(jobs.value(2), vocationalData().asignaba.text(t, 1).trimmed());
}

void TestIniPro::communityListsCentresWithTelephones()
{
    TFIniPro &s = enterFromMainMenu();
    int group = 0, row = 0;
    chooseFirstTitle(s, &group, &row);
    int withCentres = 0, without = 0;
    for (int r = 1; r <= communityCount; ++r) {
        clickCommunity(*s.PanelEstrellas, r);
        QVERIFY(s.reja->isVisible());
        QCOMPARE(s.PanelSelTit->text(), it(323));
        if (s.reja->rowCount() == 1 && s.reja->text(0, 0) == it(292)) {
            ++without;
            continue;
        }
        int phones = 0;
        for (int k = 0; k < s.reja->rowCount(); ++k) {
            const QString phone = s.reja->text(k, 1).trimmed();
            if (phone.isEmpty())
                continue;
            bool digits = false;
            phone.toLongLong(&digits);
            QVERIFY2(digits && phone.size() == 9, qPrintable(phone));
            ++phones;
        }
        QVERIFY(phones > 0);
        ++withCentres;
    }
    QVERIFY(withCentres > 0);
    // A title taught nowhere lists no centre in any community.
    s.listings->setTitle(vocationalData().fpba.count + 1);
    for (int r = 1; r <= communityCount; ++r) {
        clickCommunity(*s.PanelEstrellas, r);
        QCOMPARE(s.reja->rowCount(), 1);
        QCOMPARE(s.reja->text(0, 0), it(292));
    }
}

void TestIniPro::printNeedsACommunity()
{
    TFIniPro &s = enterFromMainMenu();
    int group = 0, row = 0;
    chooseFirstTitle(s, &group, &row);
    QTest::mouseClick(s.BotImprimir, Qt::LeftButton);
    QCOMPARE(platform_.messages, QStringList{it(585)});
    QCOMPARE(platform_.printDialogs, 0);
    QVERIFY(!basicState().printMode);
    // A community clicked for an earlier title does not count for the next one.
    clickCommunity(*s.PanelEstrellas, 1);
    QTest::mouseClick(s.BotRetrocederFP, Qt::LeftButton);
    QVERIFY(s.ListSelFp->isVisible());
    release(*s.ListSelFp, group - 1);
    release(*s.ListTitFP, row);
    platform_.messages.clear();
    QTest::mouseClick(s.BotImprimir, Qt::LeftButton);
    QCOMPARE(platform_.messages, QStringList{it(585)});
    QCOMPARE(platform_.printDialogs, 0);
}

void TestIniPro::printOfATitleWithTheLastCommunity()
{
    TFIniPro &s = enterFromMainMenu();
    int group = 0, row = 0;
    chooseFirstTitle(s, &group, &row);
    for (int k = 0; k < 9; ++k)
        s.TimerParpadeoTimer();
    // Two communities clicked: only the last one prints.
    int last = 0, first = 0;
    for (int r = 1; r <= communityCount && !last; ++r) {
        clickCommunity(*s.PanelEstrellas, r);
        if (s.reja->text(0, 0) != it(292)) {
            if (!first)
                first = r;
            else
                last = r;
        }
    }
    QVERIFY(first);
    if (!last)
        last = first;
    clickCommunity(*s.PanelEstrellas, last);
    QStringList phones;
    for (int k = 0; k < s.reja->rowCount(); ++k)
        if (!s.reja->text(k, 1).trimmed().isEmpty())
            phones << s.reja->text(k, 1).trimmed();
    const QString pdf = out_.filePath(QStringLiteral("title.pdf"));
    platform_.printToPdf = pdf;
    QTest::mouseClick(s.BotImprimir, Qt::LeftButton);
    QCOMPARE(platform_.printDialogs, 1);
    QCOMPARE(platform_.messages, QStringList());
    const QString heading = communityPrintHeading(placeData().comunida, last, false);
    const QStringList preview = items(*s.Listsel);
    QCOMPARE(preview.value(0), QStringLiteral("** ") + it(29) + QStringLiteral(" **"));
    QVERIFY(preview.contains(heading));
    if (first != last)
        QVERIFY(!preview.contains(communityPrintHeading(placeData().comunida, first, false)));
    QCOMPARE(s.Listsel->font().family(), QStringLiteral("Courier New"));

    const QString all = readPdf(pdf).join(QLatin1Char(' '));
    QVERIFY(!all.isEmpty());
    QVERIFY2(all.contains(printBuffer().title().simplified()), qPrintable(all.left(300)));
    QVERIFY(all.contains(heading.simplified()));
    QVERIFY(all.contains(it(323).simplified()));
    for (const QString &phone : phones)
        QVERIFY2(all.contains(phone), qPrintable(phone));
}

void TestIniPro::placesGroupOpensThePlacesPath()
{
    TFIniPro &s = enterFromMainMenu();
    int places = 0;
    for (int g = 1; g <= basicHeadLines && !places; ++g)
        if (isPlacesGroup(vocationalData().basicGroups, g))
            places = g;
    QVERIFY(places);
    release(*s.ListSelFp, places - 1);
    QVERIFY(navigation().placesPath);
    QVERIFY(!navigation().titlesPath);
    QVERIFY(s.PanelEstrellas->isVisible());
    QVERIFY(!s.ListSelFp->isVisible());
    QCOMPARE(s.PanelSelTit->text(), it(190));
    QCOMPARE(s.reja->rowCount(), 1);
    QCOMPARE(s.reja->text(0, 0), QString());
    // Back from the map leaves the screen.
    QTest::mouseClick(s.BotRetrocederFP, Qt::LeftButton);
    QVERIFY(!s.isVisible());
}

void TestIniPro::printOfAPlacesCentres()
{
    TFIniPro &s = enterFromMainMenu();
    QTest::mouseClick(s.BotLug, Qt::LeftButton);
    clickCommunity(*s.PanelEstrellas, 1);
    QVERIFY(s.ListSelLugFP->isVisible());
    QListWidgetItem *province = s.ListSelLugFP->item(0);
    QVERIFY(province);
    QTest::mouseClick(s.ListSelLugFP->viewport(), Qt::LeftButton, {},
                      s.ListSelLugFP->visualItemRect(province).center());
    QListWidgetItem *municipality = s.ListSelLugFP->item(0);
    QVERIFY(municipality);
    QTest::mouseClick(s.ListSelLugFP->viewport(), Qt::LeftButton, {},
                      s.ListSelLugFP->visualItemRect(municipality).center());
    QStringList phones, titleRows;
    for (int k = 0; k < s.reja->rowCount(); ++k) {
        const QString phone = s.reja->text(k, 1).trimmed();
        if (!phone.isEmpty())
            phones << phone;
        else if (!s.reja->text(k, 0).trimmed().isEmpty())
            titleRows << s.reja->text(k, 0).trimmed();
    }
    QVERIFY(!phones.isEmpty());
    QVERIFY(!titleRows.isEmpty());
    const QString pdf = out_.filePath(QStringLiteral("places.pdf"));
    platform_.printToPdf = pdf;
    QTest::mouseClick(s.BotImprimir, Qt::LeftButton);
    QCOMPARE(platform_.printDialogs, 1);
    const QString all = readPdf(pdf).join(QLatin1Char(' '));
    QVERIFY2(all.contains(placesPrintHeading(ListingOptions::basic(), centreListingState().placeTitle).simplified()),
             qPrintable(all.left(300)));
    for (const QString &phone : phones)
        QVERIFY2(all.contains(phone), qPrintable(phone));
    // Lines are cut to 44 characters before their telephone.
    QVERIFY(all.contains(titleRows.first().left(30).simplified()));
}

void TestIniPro::backLeavesForTheMainMenu()
{
    QWidget menu;
    navigation().mainMenu = &menu;
    TFIniPro &s = enterFromMainMenu();
    int group = 0, row = 0;
    chooseFirstTitle(s, &group, &row);
    QTest::mouseClick(s.BotRetrocederFP, Qt::LeftButton);
    QVERIFY(s.ListSelFp->isVisible());
    QVERIFY(!s.PanelEstrellas->isVisible());
    QVERIFY(s.isVisible());
    QTest::mouseClick(s.BotRetrocederFP, Qt::LeftButton);
    QVERIFY(!s.isVisible());
    QVERIFY(menu.isVisible());
    navigation().mainMenu = nullptr;
}

// The window manager's close asks no quit question: the screen steps back
// once, hides and the main menu shows.
void TestIniPro::closingStepsBackToTheMainMenu()
{
    QWidget menu;
    navigation().mainMenu = &menu;
    TFIniPro &s = enterFromMainMenu();
    int group = 0, row = 0;
    chooseFirstTitle(s, &group, &row);
    platform_.notices.clear();
    QVERIFY(!s.close()); // ignored: the screen is only hidden
    QVERIFY(platform_.notices.isEmpty());
    QVERIFY(!s.isVisible());
    QVERIFY(menu.isVisible());
    QVERIFY(!s.TimerParpadeo->isActive() && !s.TimerAyuda->isActive());
    // Back ran once: the next entry finds the group list, not the title.
    QVERIFY(!s.ListSelFp->isHidden());
    navigation().mainMenu = nullptr;
}

QTEST_MAIN(TestIniPro)
#include "tst_inipro.moc"

// The higher vocational training screen: the pure rows of its sub-menu and
// the education page address on small fixtures; on the built sample folder
// the door of the main menu, the seven actions of a title's sub-menu, the
// "other families" group, the education page of the places path, the
// statistics it opens and the print of a title read back from PDF.

#include "centrelistings.h"
#include "estadistica.h"
#include "fakeplatform.h"
#include "fixture.h"
#include "gradosload.h"
#include "menubutton.h"
#include "navigation.h"
#include "places.h"
#include "printing.h"
#include "regiongrids.h"
#include "regionmap.h"
#include "shadowlabel.h"
#include "startup.h"
#include "state.h"
#include "superior.h"
#include "superiorstate.h"
#include "texts.h"
#include "titlespath.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QFontMetrics>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <memory>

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

void clickRow(QListWidget &l, int row)
{
    QListWidgetItem *item = l.item(row);
    QVERIFY(item);
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(item).center());
}

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A title of "fp" taught in at least one community.
int taughtTitle()
{
    const Table60 &lines = vocationalData().fp.lines;
    for (int t = 1; t <= lines.count; ++t) {
        if (lines.text(t).startsWith(QLatin1Char('-')))
            continue;
        const CommunityFlags f = communitiesOffering(t, TrainingLevel::Higher);
        if (std::count(f.begin() + 1, f.end(), true) > 0)
            return t;
    }
    return 0;
}

} // namespace

class TestSuperior : public QObject {
    Q_OBJECT

    FakePlatform platform_;
    QString previousDir_;
    QTemporaryDir out_;
    std::unique_ptr<TForm8> screen_;
    std::unique_ptr<TEstadisticas> statistics_;

    TForm8 &enterFromMainMenu()
    {
        screen_ = std::make_unique<TForm8>();
        navigation().higher.set(screen_.get(), &TForm8::entryClick);
        QWidget *w = navigation().higher.enter();
        w->show();
        return *screen_;
    }

    // Menu, a group, a family, a title.
    void chooseTitle(TForm8 &s, int title)
    {
        const TitleFile &fp = vocationalData().fp;
        const int family = fp.familyOfLine(title);
        int group = 0, row = 0;
        for (int g = 1; g <= familyGroupCount && !group; ++g) {
            const QList<FamilyItem> list = familyList(s.titles->groups()[size_t(g)], g, s.titles->options(), fp,
                                                      it(82));
            for (int r = 1; r < list.size(); ++r)
                if (list[r].family == family) {
                    group = g;
                    row = r;
                    break;
                }
        }
        QVERIFY2(group, "family in no group");
        QTest::mouseClick(s.MenuFP1, Qt::LeftButton);
        QVERIFY(s.PanelFP->isHidden());
        clickRow(*s.ListPreFam, group - 1);
        clickRow(*s.ListPreFam, row);
        int first = 0, last = 0;
        fp.titleRange(family, &first, &last);
        clickRow(*s.ListTitFP, title - first);
        QCOMPARE(s.titles->state().title, title);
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
        TForm8 probe;
        QCOMPARE(platform_.messages, QStringList());
        QVERIFY(vocationalData().fp.lines.count > 0);
        QVERIFY(vocationalData().asignafp.count > 0);
        statistics_ = std::make_unique<TEstadisticas>();
    }
    void cleanupTestCase()
    {
        screen_.reset();
        statistics_.reset();
        if (!previousDir_.isEmpty())
            QDir::setCurrent(previousDir_);
    }
    void init()
    {
        navigation() = Navigation();
        higherState() = HigherState();
        centreListingState() = CentreListingState();
        navigation().statistics.set(statistics_.get(), &TEstadisticas::entryClick);
        platform_.printDialogs = 0;
        platform_.printConfirm = true;
        platform_.printToPdf.clear();
        platform_.openedUrls.clear();
    }
    void cleanup() { screen_.reset(); }

    void moduleRows_data();
    void moduleRows();
    void requirementRows();
    void educationAddress_data();
    void educationAddress();
    void otherFamiliesGroup();

    void doorOpensTheMenu();
    void subMenuActions();
    void whereToStudyListsCentresAndBackReturns();
    void statisticsOpenForTheTitle();
    void educationPageOfTheChosenCommunity();
    void printOfATitle();
};

void TestSuperior::moduleRows_data()
{
    QTest::addColumn<QStringList>("block");
    QTest::addColumn<QStringList>("expected");
    const QStringList five{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                           QStringLiteral("e")};
    QStringList full = five + QStringList{QStringLiteral("f")};
    for (int k = 7; k <= 25; ++k)
        full << QStringLiteral("m%1").arg(k);
    QStringList withGap = QStringList{QStringLiteral("0")} + five + QStringList{QString()};
    for (int k = 6; k <= 25; ++k)
        withGap << (k == 6 ? QStringLiteral("f") : QStringLiteral("m%1").arg(k));
    QTest::newRow("full block, gap after the fifth") << full << withGap;
    // A blank fifth line: no gap; trailing blanks dropped to 15 rows.
    QStringList blankFifth{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                           QString(), QStringLiteral("f")};
    QStringList expected{QStringLiteral("0"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                         QStringLiteral("d"), QString(), QStringLiteral("f")};
    while (expected.size() < 15)
        expected << QString();
    QTest::newRow("blank fifth, short block") << blankFifth << expected;
    QTest::newRow("empty block keeps fifteen rows")
        << QStringList() << (QStringList{QStringLiteral("0")} + QStringList(14, QString()));
}

void TestSuperior::moduleRows()
{
    QFETCH(QStringList, block);
    QFETCH(QStringList, expected);
    auto blocks = std::make_unique<Groups25>();
    for (qsizetype e = 0; e < block.size(); ++e)
        blocks->group[2][size_t(e + 1)].set(block[e].toUtf8());
    blocks->count = 2;
    QCOMPARE(higherModuleRows(*blocks, 2, QStringLiteral("0")), expected);
}

void TestSuperior::requirementRows()
{
    Table60 reqfp;
    fillPadded(QByteArray("uno\ndos\ntres\n"), reqfp, 60);
    HigherTitleRows rows;
    rows.set(4, 5, 3);
    rows.set(4, 9, 1);
    rows.set(4, 17, 2);  // the seventeenth is read on this screen
    rows.set(4, 18, 1);  // beyond the requirement integers
    rows.set(4, 10, 99); // no such line
    QCOMPARE(higherRequirementRows(rows, reqfp, 4),
             (QStringList{QStringLiteral("tres"), QStringLiteral("uno"), QStringLiteral("dos")}));
    QCOMPARE(higherRequirementRows(rows, reqfp, 5), QStringList());
}

void TestSuperior::educationAddress_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QByteArray("www.educa.example/fp") << QStringLiteral("http://www.educa.example/fp");
    QTest::newRow("accented, Latin-1") << QByteArray("www.educa.example/formaci\xf3n")
                                       << QStringLiteral("http://www.educa.example/formaci%F3n");
    QTest::newRow("spaces") << QByteArray("www.educa.example/fp superior")
                            << QStringLiteral("http://www.educa.example/fp%20superior");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("blanks only") << QByteArray("   ") << QString();
    QTest::newRow("control character") << QByteArray("www.educa.example/\nfile:///etc") << QString();
}

void TestSuperior::educationAddress()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);
    const QUrl url = communityEducationAddress(stored);
    QCOMPARE(QString::fromLatin1(url.toEncoded()), expected);
}

void TestSuperior::otherFamiliesGroup()
{
    // Group 6 lists its own families, then every family from the "|" entry
    // on, without the bar, each row with its own family.
    const TitlesPathOptions o = TitlesPathOptions::higher();
    const TitleFile &fp = o.titles();
    const int marker = fp.markerPosition();
    QVERIFY2(marker > 0, "the sample's fp has no marker entry");
    const auto groups = readFamilyGroups(vocationalData().familias, o.firstGroupLine, fp);
    const QList<FamilyItem> list = familyList(groups[6], 6, o, fp, QStringLiteral("back"));
    const int own = int(std::count_if(groups[6].family.begin(), groups[6].family.end(), [](int f) { return f > 0; }));
    QCOMPARE(list.size(), 1 + own + (fp.families.count - marker + 1));
    for (int k = 1 + own; k < list.size(); ++k) {
        const int f = marker + k - 1 - own;
        QCOMPARE(list[k].family, f);
        QVERIFY(!list[k].text.startsWith(QLatin1Char('|')));
        QCOMPARE(list[k].text, fp.families.text(f).mid(1).trimmed());
    }
    // Another group has no others.
    const QList<FamilyItem> first = familyList(groups[1], 1, o, fp, QStringLiteral("back"));
    for (const FamilyItem &i : first.mid(1))
        QVERIFY(i.family < marker);
}

void TestSuperior::doorOpensTheMenu()
{
    TForm8 &s = enterFromMainMenu();
    QVERIFY(s.isVisible());
    QVERIFY(s.PanelFP->isVisible());
    QVERIFY(s.LabelFP1->isVisible());
    QCOMPARE(s.MenuFP1->text(), it(316));
    QCOMPARE(s.LabelFP1->text(), it(513));
    QVERIFY(s.PanelSel->isHidden());
    // Back to the caller: the main menu.
    QWidget menu;
    navigation().mainMenu = &menu;
    QTest::mouseClick(s.MenuFP3, Qt::LeftButton);
    QVERIFY(!s.isVisible());
    QVERIFY(menu.isVisible());
}

void TestSuperior::subMenuActions()
{
    TForm8 &s = enterFromMainMenu();
    const int title = taughtTitle();
    QVERIFY(title);
    chooseTitle(s, title);
    QVERIFY(s.PanelFpTit->isVisible());
    QCOMPARE(s.PanelCarSel->text(), vocationalData().fp.lines.text(title).trimmed());
    QCOMPARE(s.MenuFpTit4->text(), it(298) + QLatin1Char(' ') + it(46));

    const VocationalData &v = vocationalData();
    QTest::mouseClick(s.MenuFpTit2, Qt::LeftButton);
    QCOMPARE(s.PanelSelTit->text(), it(277));
    QCOMPARE(items(*s.listSelFP), higherRequirementRows(v.datfps, v.reqfp, title));
    QVERIFY(!s.listSelFPDelegate->headingDetection());

    QTest::mouseClick(s.MenuFpTit3, Qt::LeftButton);
    QCOMPARE(s.PanelSelTit->text(), it(312));
    QCOMPARE(items(*s.listSelFP), higherModuleRows(v.asignafp, title, QStringLiteral("     ") + it(271)));
    QVERIFY(s.listSelFPDelegate->headingDetection());
    QVERIFY(s.listSelFP->count() >= 15);

    QTest::mouseClick(s.MenuFpTit4, Qt::LeftButton);
    QCOMPARE(s.PanelSelTit->text(), it(717));
    QCOMPARE(items(*s.listSelFP), furtherStudiesRows());
    QCOMPARE(s.listSelFP->count(), 5);

    // The visited buttons turn purple italic; the others keep their look.
    for (MenuButton *b : {s.MenuFpTit2, s.MenuFpTit3, s.MenuFpTit4}) {
        QVERIFY(b->font().italic());
        QCOMPARE(b->palette().color(QPalette::ButtonText), QColor(128, 0, 128));
    }
    QVERIFY(!s.MenuFpTit1->font().italic());

    QTest::mouseClick(s.MenuFPTitEst, Qt::LeftButton);
    QVERIFY(s.PanelEstadistica->isVisible());
    // Any other action hides the statistics buttons.
    QTest::mouseClick(s.MenuFpTit2, Qt::LeftButton);
    QVERIFY(s.PanelEstadistica->isHidden());

    // Back to the titles of the family.
    QTest::mouseClick(s.MenuFpTit6, Qt::LeftButton);
    QVERIFY(s.ListTitFP->isVisible());
    QVERIFY(s.ListPreFam->isVisible());
    QVERIFY(s.PanelFpTit->isHidden());
    QVERIFY(s.listSelFP->isHidden());
    QCOMPARE(s.titles->state().level, TitlesLevel::Families);

    // Choosing it again offers a fresh sub-menu.
    const int first = s.titles->state().titles.indexOf(title);
    clickRow(*s.ListTitFP, int(first));
    QVERIFY(s.PanelFpTit->isVisible());
    QVERIFY(!s.MenuFpTit2->font().italic());
}

void TestSuperior::whereToStudyListsCentresAndBackReturns()
{
    TForm8 &s = enterFromMainMenu();
    const int title = taughtTitle();
    chooseTitle(s, title);
    QTest::mouseClick(s.MenuFpTit1, Qt::LeftButton);
    QVERIFY(s.PanelEstrellas->isVisible());
    QVERIFY(s.PanelFpTit->isHidden());
    const CommunityFlags flags = communitiesOffering(title, TrainingLevel::Higher);
    int r = 1;
    while (r <= communityCount && !flags[size_t(r)])
        ++r;
    QVERIFY(r <= communityCount);
    clickCommunity(*s.PanelEstrellas, r);
    QVERIFY(s.reja->isVisible());
    QVERIFY(s.reja->rowCount() > 0);
    QCOMPARE(s.PanelSelTit->text(), it(323));
    QCOMPARE(s.reja->rowCount(),
             int(centresForTitle(placeData(), regionSelection(), s.listings->options(), title).size()));
    // Every telephone shows whole in its column, within the view's own text
    // margins on both sides and a few pixels to spare for another screen's
    // font hinting (on a real X display 80 px cut the number).
    const QFontMetrics metrics(s.reja->font());
    const int margins = 2 * (s.reja->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, s.reja) + 1);
    int telephones = 0;
    for (int row = 0; row < s.reja->rowCount(); ++row) {
        const QTableWidgetItem *cell = s.reja->item(row, 1);
        const QString number = cell ? cell->text().trimmed() : QString();
        if (number.isEmpty())
            continue;
        ++telephones;
        QVERIFY2(metrics.horizontalAdvance(number) + margins + 4 <= s.reja->columnWidth(1),
                 qPrintable(QStringLiteral("%1: %2 + %3 px in %4").arg(number).arg(metrics.horizontalAdvance(number)).arg(margins).arg(s.reja->columnWidth(1))));
    }
    QVERIFY(telephones > 0);
    // Back: the map closes and the sub-menu returns; again: the menu.
    QTest::mouseClick(s.BotRetrocederFP, Qt::LeftButton);
    QVERIFY(s.PanelEstrellas->isHidden());
    QVERIFY(s.reja->isHidden());
    QVERIFY(s.PanelFpTit->isVisible());
    QTest::mouseClick(s.BotRetrocederFP, Qt::LeftButton);
    QVERIFY(s.PanelFpTit->isHidden());
    QVERIFY(s.PanelSel->isHidden());
    QVERIFY(s.PanelFP->isVisible());
}

void TestSuperior::statisticsOpenForTheTitle()
{
    TForm8 &s = enterFromMainMenu();
    const int title = taughtTitle();
    chooseTitle(s, title);
    QTest::mouseClick(s.MenuFPTitEst, Qt::LeftButton);
    QTest::mouseClick(s.ButtonEstad2, Qt::LeftButton);
    QVERIFY(statistics_->isVisible());
    QVERIFY(!s.isVisible());
    // Its own back button returns here, the title still chosen.
    statistics_->ButtonRetroEstaClick();
    QVERIFY(s.isVisible());
    QCOMPARE(s.titles->state().title, title);
}

void TestSuperior::educationPageOfTheChosenCommunity()
{
    TForm8 &s = enterFromMainMenu();
    QTest::mouseClick(s.MenuFP2, Qt::LeftButton);
    QVERIFY(s.PanelEstrellas->isVisible());
    QVERIFY(s.BotInternetC->isHidden());
    int r = 1;
    while (r <= communityCount && universityData().communityAddress.bytes(r).trimmed().isEmpty())
        ++r;
    QVERIFY2(r <= communityCount, "no community has an education page");
    clickCommunity(*s.PanelEstrellas, r);
    QVERIFY(s.BotInternetC->isVisible());
    QTest::mouseClick(s.BotInternetC, Qt::LeftButton);
    QCOMPARE(platform_.openedUrls.size(), 1);
    QCOMPARE(platform_.openedUrls[0], communityEducationAddress(universityData().communityAddress.bytes(r)));
    QVERIFY(platform_.openedUrls[0].toString().startsWith(QStringLiteral("http://")));
}

void TestSuperior::printOfATitle()
{
    // The title taught in the fewest communities; a print over every
    // community that runs too long asks for them first.
    int title = 0;
    long fewest = communityCount + 1;
    const Table60 &lines = vocationalData().fp.lines;
    for (int t = 1; t <= lines.count; ++t) {
        if (lines.text(t).startsWith(QLatin1Char('-')))
            continue;
        const CommunityFlags f = communitiesOffering(t, TrainingLevel::Higher);
        const long n = long(std::count(f.begin() + 1, f.end(), true));
        if (n >= 1 && n < fewest) {
            fewest = n;
            title = t;
        }
    }
    QVERIFY(title);
    TForm8 &s = enterFromMainMenu();
    chooseTitle(s, title);
    const QString pdf = out_.filePath(QStringLiteral("higher.pdf"));
    platform_.printToPdf = pdf;
    QTest::mouseClick(s.MenuFpTit5, Qt::LeftButton);
    if (centreListingState().choosingCommunities) {
        QCOMPARE(platform_.printDialogs, 0);
        QVERIFY(s.PanelImp->isVisible());
        const CommunityFlags f = communitiesOffering(title, TrainingLevel::Higher);
        int r = 1;
        while (!f[size_t(r)])
            ++r;
        clickCommunity(*s.PanelEstrellas, r);
        QTest::mouseClick(s.BotAceptar, Qt::LeftButton);
    }
    QCOMPARE(platform_.printDialogs, 1);
    QCOMPARE(s.listSelFP->item(0)->text(), QStringLiteral("- ") + it(277));
    const QString text = pdfText(pdf);
    QVERIFY(!text.isEmpty());
    const QString flat = text.simplified();
    QVERIFY(flat.contains((QStringLiteral("- ") + it(277)).simplified()));
    QVERIFY(flat.contains((QStringLiteral("- ") + it(717)).simplified()));
    QVERIFY(flat.contains(it(711).simplified()));
    QVERIFY(flat.contains((QStringLiteral("-") + it(317).toUpper()).simplified()));
}

QTEST_MAIN(TestSuperior)
#include "tst_superior.moc"

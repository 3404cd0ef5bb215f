// The certificates screen on a small data folder: the area, family and
// certificate lists with their hover and freeze, a certificate's panel, the
// print of a family's certificates read back from PDF, the web page, Back
// and the window's close.

#include "fakeplatform.h"
#include "fixture.h"
#include "pdftext.h"

#include "certifiU.h"
#include "menubutton.h"
#include "navigation.h"
#include "printing.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "vocfiles.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace sendera;
using namespace sendera::test;

namespace {

// Text n reads "Tn", so an expected caption such as "T577" shows directly which text number the
// screen must use.
QStringList everyText()
{
    QStringList lines;
    for (int n = 1; n <= lastInterfaceText; ++n)
        lines << QStringLiteral("T%1").arg(n);
    return lines;
}

constexpr int manyCertificates = 20; // more than a family had room for in print

// Nine areas: 1 holds families A and B, 2 no family, 3 family C; nine
// requirement kinds, the seventh and ninth both of code 9.
QStringList certificaLines()
{
    // An area line has eight columns of family letters, then the name: "AB" gives area 1 the
    // families A and B, while no family has the letter Z or Y.
    QStringList l{QStringLiteral("AB      Área uno"), QStringLiteral("Z       Área sin familias"),
                  QStringLiteral("C       Área tres")};
    for (int a = 4; a <= 9; ++a)
        l << QStringLiteral("Y       Área %1").arg(a);
    l << QStringLiteral("A-Familia A") << QStringLiteral("ACertificado A uno") << QStringLiteral("ACertificado A dos")
      << QStringLiteral("B-Familia B sin certificados") << QStringLiteral("C-Familia C");
    for (int c = 1; c <= manyCertificates; ++c)
        l << QStringLiteral("CCertificado C %1").arg(c);
    return l;
}

QStringList certificahLines()
{
    // Runs parallel to certificaLines, line by line. The first nine lines hold the requirement
    // kinds, a code digit followed by its wording, in place of the nine areas.
    QStringList l{QStringLiteral("1Sin requisitos académicos"), QStringLiteral("2Título de ESO"),
                  QStringLiteral("3Certificado de nivel 2"),    QStringLiteral("4Certificado de nivel 1"),
                  QStringLiteral("5Prueba de acceso"),          QStringLiteral("6Título de Bachiller"),
                  QStringLiteral("9Competencias clave nivel 2"),
                  QStringLiteral("8Prueba acceso grado superior"),
                  QStringLiteral("9Competencias clave de nivel3")};
    // The blank lines stand opposite the family lines and keep the numbering in step; without them
    // a certificate would get its neighbour's details. In "1 3120" the first three columns are the
    // codes 1, blank and 3, and the next three are the 120 hours.
    l << QString() << QStringLiteral("1 3120 Descripción de A uno") << QStringLiteral("x  300 Descripción de A dos")
      << QString() << QString();
    // Hours run from 101 to 120, a different value for each certificate, so the print test can
    // recognise the last one by its hours.
    for (int c = 1; c <= manyCertificates; ++c)
        l << QStringLiteral("9  %1 Descripción C %2").arg(100 + c).arg(c);
    return l;
}

} // namespace

class Certificates : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir, out;
    // The screen works on tables loaded from the fixture's folder, talks to the fake platform and
    // returns to the menu, so cleanup destroys the screen before these three.
    std::unique_ptr<Fixture> fx;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<TCertifica> screen;
    std::unique_ptr<QWidget> menu;

    // Builds the whole program state anew. The data files must be written before startup reads
    // them, and the fake platform must exist by then to collect its messages. A failed check in
    // here leaves this helper at once, and Qt then does not run the test function.
    void createScreen()
    {
        fx = std::make_unique<Fixture>();
        fx->writeStartupFiles(everyText());
        fx->writeLines(QStringLiteral("cas/certifica"), certificaLines());
        fx->writeLines(QStringLiteral("cas/certificah"), certificahLines());
        fake = std::make_unique<FakePlatform>();
        QVERIFY(startupLoading(fx->programFolder()));
        menu = std::make_unique<QWidget>();
        // Navigation holds plain pointers to the menu and the screen; the unique_ptr members here
        // stay the owners.
        navigation().mainMenu = menu.get();
        screen = std::make_unique<TCertifica>();
        navigation().certificates.set(screen.get(), &TCertifica::FormActivate);
        QCOMPARE(fake->messages, QStringList());
        QVERIFY(!dataStore().startupFailed);
        // Goes in through navigation, as a user would, so FormActivate has run before a test looks
        // at the screen.
        QCOMPARE(navigation().certificates.enter(), screen.get());
        screen->show();
    }

    QStringList rows(const QListWidget *l) const
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }

private slots:
    // Where native settings are files, this sends them to a temporary folder, so the tests neither
    // read nor change the user's own.
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QVERIFY(out.isValid());
    }

    void init() { createScreen(); }

    void cleanup()
    {
        // The order matters: the screen goes while the objects it uses still exist. Navigation is
        // replaced afterwards, which drops its pointers to the deleted widgets and resets flags
        // such as hoverListsFrozen that would otherwise leak into the next test. The tables are
        // released so that the next startup loads its own.
        screen.reset();
        menu.reset();
        fake.reset();
        fx.reset();
        navigation() = Navigation();
        releaseTables();
    }

    void creationAndCaptions()
    {
        // The title joins text 338 and the centre's name with two spaces.
        QCOMPARE(screen->windowTitle(), QStringLiteral("T338  IES Prueba"));
        QCOMPARE(screen->ListSelFp->count(), 9);
        QCOMPARE(screen->ListSelFp->item(0)->text(), QStringLiteral("Área uno"));
        QCOMPARE(screen->LabelTit1->text(), QStringLiteral("T577"));
        QCOMPARE(screen->LabelTit3->text(), QStringLiteral("T579"));
        QCOMPARE(screen->BotRetrocederFP->text(), QStringLiteral("T82"));
        // At the start the area list is the visible one; the families, the result panel and the
        // print button appear as choices are made.
        QVERIFY(screen->ListSelFp->isVisible());
        QVERIFY(!screen->ListTitFP->isVisible());
        QVERIFY(!screen->PanelResul->isVisible());
        QVERIFY(!screen->BotImprimir->isVisible());
    }

    // The help lines come one per tick, then the headings slide to rest.
    void helpAndHeadingSlide()
    {
        // The timer slots are called directly, so the test does not wait for real time. Tick 1
        // fills the first label with T562 and tick 7 the seventh with T568.
        QVERIFY(screen->TimerAyuda->isActive());
        for (int tick = 1; tick <= 7; ++tick) {
            screen->TimerAyudaTimer();
            QCOMPARE(screen->LabelAyu[tick - 1]->text(), QStringLiteral("T%1").arg(561 + tick));
        }
        QVERIFY(!screen->chica->pixmap().isNull());
        // Eight further ticks pass before the help timer stops; by then the slide timer is
        // running.
        for (int tick = 8; tick <= 15; ++tick)
            screen->TimerAyudaTimer();
        QVERIFY(!screen->TimerAyuda->isActive());
        QVERIFY(screen->TimerAyu->isActive());
        screen->ListSelFpMouseUp(0); // the family heading slides too
        // The limit of 1000 steps turns a heading that does not come to rest into a failure
        // instead of an endless loop.
        for (int i = 0; i < 1000 && screen->TimerAyu->isActive(); ++i)
            screen->TimerAyuTimer();
        QVERIFY(!screen->TimerAyu->isActive());
        QCOMPARE(screen->LabelTit1->x(), 30);
        QCOMPARE(screen->LabelTit2->x(), 50);
        QCOMPARE(screen->LabelTit3->x(), 80);
        // Entering again starts it over.
        screen->FormActivate();
        QVERIFY(screen->TimerAyuda->isActive());
        // Re-entry must clear the help text and push the headings back out, or the second run
        // would start from its own end state.
        QVERIFY(screen->LabelAyu[0]->text().isEmpty());
        QVERIFY(screen->LabelTit3->x() > 80);
    }

    void areaListsItsFamilies_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("families");
        QTest::newRow("two families") << 0 << QStringList{"Familia A", "Familia B sin certificados"};
        QTest::newRow("no family") << 1 << QStringList{};
        QTest::newRow("one family") << 2 << QStringList{"Familia C"};
    }
    void areaListsItsFamilies()
    {
        QFETCH(int, row);
        QFETCH(QStringList, families);
        screen->ListSelFpMouseUp(row);
        // Rows count from 0 and areas from 1, which leaves area 0 to mean that none is chosen.
        QCOMPARE(screen->state().area, row + 1);
        QCOMPARE(rows(screen->ListTitFP), families);
        QVERIFY(screen->ListTitFP->isVisible());
        QVERIFY(!screen->ListSelFp->isVisible());
        // Twenty pixels for each family plus 25: two families give 65, and an area without
        // families still gives a list 25 high.
        QCOMPARE(screen->ListTitFP->height(), int(families.size()) * 20 + 25);
        // Certificates wait for a family to be hovered or clicked, so choosing an area must not
        // show them.
        QVERIFY(!screen->ListFPExpli->isVisible());
    }

    // A mouse-up on no row chooses nothing anywhere.
    void noRowChoosesNothing()
    {
        screen->ListSelFpMouseUp(-1);
        QCOMPARE(screen->state().area, 0);
        QVERIFY(screen->ListSelFp->isVisible());
        screen->ListSelFpMouseUp(0);
        screen->ListTitFPMouseUp(-1);
        QVERIFY(!navigation().hoverListsFrozen);
        QVERIFY(!screen->BotImprimir->isVisible());
        // Lists the two certificates of family A, rows 0 and 1, so row 2 in the check below is the
        // first one out of range.
        screen->ListTitFPMouseMove(0);
        screen->ListFPExpliMouseUp(-1);
        screen->ListFPExpliMouseUp(2); // past the last certificate
        QVERIFY(!screen->PanelResul->isVisible());
        QCOMPARE(screen->state().chosenCertificate, 0);
    }

    // Events on the family list of area 1 (A: two certificates, B: none):
    // "m<row>" the mouse over a family, "c<row>" a click on it, "x<row>" a
    // click on a certificate.
    void hoverAndFreeze_data()
    {
        // Each case starts with area 1 open. Shown is the family row whose certificates are
        // listed, -1 for none.
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("frozen");
        QTest::addColumn<int>("certificates");
        QTest::newRow("nothing yet") << QStringList{} << -1 << false << 0;
        QTest::newRow("hover lists") << QStringList{"m0"} << 0 << false << 2;
        QTest::newRow("hover follows") << QStringList{"m0", "m1"} << 1 << false << 0;
        // The click on the family already shown freezes it, so moving over B changes nothing and A
        // keeps its two certificates. One more click on A, as in the next case, lets the hover
        // follow again.
        QTest::newRow("click freezes") << QStringList{"m0", "c0", "m1"} << 0 << true << 2;
        QTest::newRow("second click unfreezes") << QStringList{"m0", "c0", "c0", "m1"} << 1 << false << 0;
        // Here B is shown when A is clicked. The click both lists A and freezes it, so the last
        // move over B is ignored.
        QTest::newRow("click on another row lists and keeps it") << QStringList{"m1", "c0", "m1"} << 0 << true << 2;
        QTest::newRow("a chosen certificate unfreezes") << QStringList{"m0", "c0", "x1", "m1"} << 1 << false << 0;
        // Row 5 does not exist, so the move is ignored and the previous family stays listed.
        QTest::newRow("a row past the list") << QStringList{"m0", "m5"} << 0 << false << 2;
    }
    void hoverAndFreeze()
    {
        QFETCH(QStringList, events);
        QFETCH(int, shown);
        QFETCH(bool, frozen);
        QFETCH(int, certificates);
        screen->ListSelFpMouseUp(0);
        for (const QString &e : events) {
            // "m1" splits into the letter m and row 1.
            const int row = e.mid(1).toInt();
            switch (e.at(0).toLatin1()) {
            case 'm': screen->ListTitFPMouseMove(row); break;
            case 'c': screen->ListTitFPMouseUp(row); break;
            case 'x': screen->ListFPExpliMouseUp(row); break;
            }
        }
        QCOMPARE(screen->state().shownFamily, shown);
        QCOMPARE(navigation().hoverListsFrozen, frozen);
        QCOMPARE(screen->ListFPExpli->count(), certificates);
        // With nothing shown the certificate list has no position to check. Otherwise it moves
        // down 16 pixels per family row, so family B's list starts 16 below the top of the family
        // list.
        if (shown >= 0) {
            // Beside its family, its heading just above it.
            QCOMPARE(screen->ListFPExpli->y(), screen->ListTitFP->y() + shown * 16);
            // QRect::bottom() is the last pixel row inside the panel, so the heading overlaps the
            // list's top edge by one pixel and leaves no gap.
            QCOMPARE(screen->PanelSelTit2->geometry().bottom(), screen->ListFPExpli->y());
            QCOMPARE(screen->ListFPExpli->height(), certificates * 20 + 25);
            QCOMPARE(screen->ListTitFP->currentRow(), shown);
        }
    }

    // Real mouse moves over the list reach the hover.
    void pointerHoverReachesTheList()
    {
        screen->ListSelFpMouseUp(0);
        QListWidget *l = screen->ListTitFP;
        // The events go to the viewport, which is the widget that receives the mouse in a list
        // view; the other tests call the handlers directly and would not notice a lost connection.
        QTest::mouseMove(l->viewport(), l->visualItemRect(l->item(0)).center());
        // Waits, because the move may arrive through the event loop after mouseMove has returned.
        QTRY_COMPARE(screen->state().shownFamily, 0);
        QCOMPARE(rows(screen->ListFPExpli), (QStringList{"Certificado A uno", "Certificado A dos"}));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
        QVERIFY(navigation().hoverListsFrozen);
    }

    void certificatePanel_data()
    {
        // The requirements are joined with line breaks into one label, so the expected value is a
        // single string.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("requirements");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("description");
        // Codes 1 and 3 with a blank between: two lines in column order.
        QTest::newRow("codes 1 and 3") << 0 << "Sin requisitos académicos\nCertificado de nivel 2" << "120"
                                       << "Descripción de A uno";
        // Code x matches none of the nine kinds, so the requirements stay empty while hours and
        // description are still read.
        QTest::newRow("a code no kind has") << 1 << "" << "300" << "Descripción de A dos";
    }
    void certificatePanel()
    {
        QFETCH(int, row);
        QFETCH(QString, requirements);
        QFETCH(QString, hours);
        QFETCH(QString, description);
        // The path of a user: area, hover, the click that freezes the family, then the
        // certificate.
        screen->ListSelFpMouseUp(0);
        screen->ListTitFPMouseMove(0);
        screen->ListTitFPMouseUp(0);
        screen->ListFPExpliMouseUp(row);
        QVERIFY(screen->PanelResul->isVisible());
        QVERIFY(screen->BotImprimir->isVisible());
        QVERIFY(screen->BotInternet->isVisible());
        QCOMPARE(screen->LabelTitulo->text(), screen->ListFPExpli->item(row)->text());
        QCOMPARE(screen->LabelRequisitos->text(), requirements);
        QCOMPARE(screen->LabelHoras->text(), hours);
        QCOMPARE(screen->LabelDes->text(), description);
        // Plain text keeps characters such as < in the data files from being taken as markup.
        QCOMPARE(screen->LabelTitulo->textFormat(), Qt::PlainText);
    }

    // Two kinds share code 9: both are listed, each cut to 28 on screen and
    // 25 in print.
    void everyKindOfACode()
    {
        // Areas count from 1 here, so 3 is the area with family C. value(0) yields 0 on an empty
        // list where an index would be out of range, and the size check then fails.
        const QList<int> c = certificatesOfFamily(familiesOfArea(3).value(0));
        QCOMPARE(c.size(), manyCertificates);
        QCOMPARE(certificateRequirements(c[0]),
                 (QStringList{"Competencias clave nivel 2", "Competencias clave de nivel3"}));
        // At 25 characters the first wording ends in a space, which is trimmed away, leaving 24;
        // the second is cut inside its last word, at "niv". On screen both fit, with 26 and 28
        // characters.
        QCOMPARE(certificateRequirements(c[0], 25), (QStringList{"Competencias clave nivel", "Competencias clave de niv"}));
    }

    // The print of a family of 20 certificates holds them all, across its
    // pages, names and family in bold.
    void printReadBack()
    {
        // Row 2 is area 3, whose family C has the 20 certificates.
        screen->ListSelFpMouseUp(2);
        screen->ListTitFPMouseMove(0);
        screen->ListTitFPMouseUp(0);
        // Must be set before the click, since the fake platform sends the print to this path and
        // the PDF is read back from it.
        fake->printToPdf = out.filePath(QStringLiteral("certificates.pdf"));
        screen->BotImprimirClick();
        QCOMPARE(fake->printDialogs, 1);
        QString error;
        const QList<PdfText> pdf = readPdfText(fake->printToPdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // 4 heading lines and 6 per certificate, 51 lines a page at size 12.
        const int lines = 4 + 6 * manyCertificates;
        // Rounds up: 4 + 120 gives 124 lines, and (124 + 50) / 51 is 3 pages.
        QCOMPARE(pdfPages(pdf), (lines + 50) / 51);
        // Page header texts are left out by exact wording, so what remains is the listing in
        // reading order across the page breaks.
        const QStringList header{it(175), QStringLiteral("2015/16"), QStringLiteral("IES Prueba"), QStringLiteral("T580")};
        QStringList bold, plain;
        for (const PdfText &t : pdf) {
            if (header.contains(t.text))
                continue;
            (t.bold ? bold : plain) << t.text;
        }
        QStringList expectedBold{QStringLiteral("Familia C")};
        for (int c = 1; c <= manyCertificates; ++c)
            expectedBold << QStringLiteral("Certificado C %1").arg(c);
        // Compares the order too: the family first, then the twenty names as the data file has
        // them.
        QCOMPARE(bold, expectedBold);
        QCOMPARE(plain.mid(0, 5), (QStringList{"T583:", "Descripción C 1", "T581", "Competencias clave nivel",
                                               "Competencias clave de niv"}));
        // The twentieth certificate alone has 120 hours, so one hit, at the very end, shows that
        // it was neither lost nor printed twice.
        QCOMPARE(plain.count(QStringLiteral("T582: 120")), 1);
        QCOMPARE(plain.last(), QStringLiteral("T582: %1").arg(100 + manyCertificates));
    }

    // A print larger than the buffer keeps what fits and stops there.
    void printStopsAtCapacity()
    {
        const QList<int> c = certificatesOfFamily(familiesOfArea(3).value(0));
        PrintBuffer &b = printBuffer();
        // Repeats one certificate 400 times; at six lines each that asks for some 2400 lines.
        const int n = fillCertificatesPrint(b, familiesOfArea(3).value(0), QList<int>(400, c[0]));
        QCOMPARE(n, printLastLine);
        QCOMPARE(b.lines.count, printLastLine);
        // The headings have their own count, which must stop with the lines and may exceed the
        // last line number by no more than one.
        QVERIFY(b.headingCount <= printLastLine + 1);
        QCOMPARE(b.lines.text(2), QStringLiteral("Familia C"));
    }

    void noPrintWithoutCertificates()
    {
        // Family B has no certificates, so its list is empty and has just the base height of 25.
        screen->ListSelFpMouseUp(0);
        screen->ListTitFPMouseMove(1);
        screen->ListTitFPMouseUp(1);
        QCOMPARE(screen->ListFPExpli->count(), 0);
        QCOMPARE(screen->ListFPExpli->height(), 25);
        // The click is made although there is nothing to print; the handler itself must refuse
        // before a print dialog opens.
        screen->BotImprimirClick();
        QCOMPARE(fake->printDialogs, 0);
    }

    void webPage()
    {
        // The fake platform records the address instead of opening a browser. The scheme and the
        // end of the path are checked, so the host may change without failing the test.
        screen->BotInternetMouseUp();
        QCOMPARE(fake->openedUrls.size(), 1);
        const QUrl u = fake->openedUrls[0];
        QCOMPARE(u.scheme(), QStringLiteral("https"));
        QVERIFY(u.path().endsWith(
            QStringLiteral("/contenidos/personas/formacion/certificados_de_profesionalidad/certificados_profesionalidad.html")));
    }

    void backWalksOut()
    {
        // Goes down to an open certificate without freezing the family, so the way back starts
        // with the lists and the panel showing.
        screen->ListSelFpMouseUp(0);
        screen->ListTitFPMouseMove(0);
        screen->ListFPExpliMouseUp(0);
        // Families to areas: the result panel stays.
        screen->BotRetrocederFPClick();
        // The first Back goes up one level: areas return, and both lower lists leave together with
        // the print button.
        QVERIFY(screen->ListSelFp->isVisible());
        QVERIFY(screen->PanelSelTit0->isVisible());
        QVERIFY(!screen->ListTitFP->isVisible());
        QVERIFY(!screen->ListFPExpli->isVisible());
        QVERIFY(!screen->BotImprimir->isVisible());
        QVERIFY(screen->PanelResul->isVisible());
        QVERIFY(screen->isVisible());
        // Areas to the main menu.
        screen->BotRetrocederFPClick();
        // The second Back leaves the screen, and now the result panel is put away as well.
        QVERIFY(!screen->isVisible());
        QVERIFY(!screen->PanelResul->isVisible());
        QVERIFY(menu->isVisible());
    }

    void backOverTheItinerariesOnlyHides()
    {
        // The flag asks Back to hide this screen without showing the menu. Back also clears it, so
        // it applies to one use and the next Back behaves normally.
        navigation().hideOnly = true;
        screen->BotRetrocederFPClick();
        QVERIFY(!screen->isVisible());
        QVERIFY(!menu->isVisible());
        QVERIFY(!navigation().hideOnly);
    }

    void backToTheAssistant()
    {
        // A local widget, destroyed when the test returns; cleanup then replaces navigation and
        // with it the pointer to this widget.
        QWidget assistant;
        navigation().assistant = &assistant;
        navigation().fromAssistant = true;
        screen->BotRetrocederFPClick();
        QVERIFY(assistant.isVisible());
        QVERIFY(!menu->isVisible());
    }

    // The window's close returns to the main menu without the quit question.
    void closeReturnsToTheMenu()
    {
        // Closes from the family level, so the test also shows that closing goes back to the area
        // list for the next visit.
        screen->ListSelFpMouseUp(0);
        screen->close();
        QVERIFY(fake->notices.isEmpty());
        QVERIFY(!screen->isVisible());
        QVERIFY(menu->isVisible());
        // Both timers must stop, or they would go on moving the headings of a hidden screen.
        QVERIFY(!screen->TimerAyuda->isActive());
        QVERIFY(!screen->TimerAyu->isActive());
        // isVisibleTo asks whether the list would show if its window did; isVisible would be false
        // here because the window is hidden.
        QVERIFY(screen->ListSelFp->isVisibleTo(screen.get()));
    }

    void buttonsAreNamed()
    {
        // A button passes with an accessible name or, failing that, a text, so one that carries
        // just a picture needs the accessible name.
        for (QWidget *b : {static_cast<QWidget *>(screen->BotRetrocederFP), static_cast<QWidget *>(screen->BotImprimir),
                           static_cast<QWidget *>(screen->BotInternet)})
            QVERIFY(!b->accessibleName().isEmpty() || !static_cast<QAbstractButton *>(b)->text().isEmpty());
        // Finds the list by its object name, so the name must be set on the widget and not just on
        // the member.
        QVERIFY(screen->findChild<QListWidget *>(QStringLiteral("ListFPExpli")));
    }
};

QTEST_MAIN(Certificates)
#include "tst_certificados.moc"

// The title catalogue on the sample data: the families, the five lists of a
// family's titles, a title's detail panel, the print of a family's whole
// catalogue read back from PDF, Back and the window's close.

#include "fakeplatform.h"
#include "fixture.h"
#include "pdftext.h"

#include "catU.h"
#include "certifiU.h"
#include "gradosload.h"
#include "navigation.h"
#include "printing.h"
#include "requisitos.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace sendera;
using namespace sendera::test;

namespace {

// Family numbers count from 1 while the rows of ListFam count from 0, so the tests click on the
// number minus one: family 15 is row 14.
constexpr int extractiveIndustries = 15; // family F
constexpr int artsAndCrafts = 5;         // family 5
constexpr int glassAndCeramics = 26;     // family Q

QStringList rows(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

} // namespace

// Navigation, the store and the loaded tables are reached through global functions, so each test
// gets them built anew in init and cleared in cleanup. A test therefore starts with the screen
// entered, shown and on family 1. The two temporary folders last for the whole run.
class Catalogue : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir, out;
    // Owns the copied sample data. init loads from its folder, so the copy has to succeed before
    // startupLoading is called.
    std::unique_ptr<Fixture> fx;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<TFormCat> screen;
    std::unique_ptr<QWidget> menu;

    QListWidget *list(CatalogueLevel l) const { return screen->list(l); }

private slots:
    // Runs once, before the first init. Where the native format is a file, user settings opened
    // from here on go to the temporary folder instead of the user's own. setPath does not affect
    // QSettings objects that already exist, so it has to come first.
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QVERIFY(out.isValid());
    }

    void init()
    {
        fx = std::make_unique<Fixture>();
        if (!fx->copySampleData())
            QSKIP("the built sample data folder is not available");
        // Has to exist before anything is loaded, since the messages it collects during loading
        // are compared with an empty list further down.
        fake = std::make_unique<FakePlatform>();
        QVERIFY(startupLoading(fx->programFolder()));
        // What the screens created before the catalogue load.
        QVERIFY(loadDegreesLanguageFiles());
        prepareDegreesLanguageTables();
        QVERIFY(loadDegreesCommonFiles());
        // A bare widget is enough for the main menu, as the tests look only at whether it is
        // visible. Navigation keeps a plain pointer; the test class stays the owner.
        menu = std::make_unique<QWidget>();
        navigation().mainMenu = menu.get();
        screen = std::make_unique<TFormCat>();
        navigation().catalogue.set(screen.get(), &TFormCat::FormActivate);
        // Comparing the whole list, rather than its size, makes a failed run print the messages
        // themselves.
        QCOMPARE(fake->messages, QStringList());
        QVERIFY(!dataStore().startupFailed);
        // Entering comes before show. The tests rely on the state this leaves: family 1 chosen,
        // its lists filled and the caption at the start of its slide.
        QCOMPARE(navigation().catalogue.enter(), screen.get());
        screen->show();
    }

    void cleanup()
    {
        screen.reset();
        menu.reset();
        fake.reset();
        fx.reset();
        // The old object still holds the addresses of the screen and menu deleted above, and after
        // backAndClose that of a local widget. A fresh Navigation drops them before the next init.
        navigation() = Navigation();
        releaseTables();
    }

    // Looks at what init leaves, with no further action. Rows 0 and 25 are the first and the last
    // family, number 26.
    void creation()
    {
        QCOMPARE(screen->ListFam->count(), familyCount);
        QCOMPARE(screen->ListFam->item(0)->text(), QStringLiteral("Actividades Físicas y Deportivas"));
        QCOMPARE(screen->ListFam->item(25)->text(), QStringLiteral("Vidrio y Cerámica"));
        QCOMPARE(screen->family(), 1);
        QCOMPARE(screen->Label4->text(), it(172) + QStringLiteral(" / ") + it(263));
        QCOMPARE(screen->Label5->text(), it(580));
        QCOMPARE(screen->LabelAyu0->text(), it(578) + QLatin1Char(' ') + it(442));
        QVERIFY(screen->windowTitle().startsWith(it(338) + QStringLiteral("  ")));
        // The first family's lists are filled, each with its first row selected.
        for (int l = 0; l < catalogueLevels; ++l) {
            QVERIFY2(list(CatalogueLevel(l))->count() > 0, qPrintable(QString::number(l)));
            QCOMPARE(list(CatalogueLevel(l))->currentRow(), 0);
        }
        // The caption slides from 300 to its rest on each entry.
        QCOMPARE(screen->LabelAyu0->x(), 300);
        QVERIFY(screen->TimerAyu->isActive());
        // Calls the timer's handler directly, so the test does not wait on real time. The bound of
        // 100 stops a slide that never ends from hanging the run; the check after the loop then
        // fails. The way from 300 to 100 is 200 pixels, so the steps must average at least 2.
        for (int i = 0; i < 100 && screen->TimerAyu->isActive(); ++i)
            screen->TimerAyuTimer();
        QVERIFY(!screen->TimerAyu->isActive());
        QCOMPARE(screen->LabelAyu0->x(), 100);
    }

    // A family with titles at some levels only: the empty list stays empty
    // and its section is not printed.
    void familyWithSomeLevelsOnly()
    {
        screen->ListFamClick(extractiveIndustries - 1);
        QVERIFY(rows(list(CatalogueLevel::Degrees)).contains(QStringLiteral("Geología")));
        QCOMPARE(list(CatalogueLevel::Higher)->count(), 0);
        QVERIFY(rows(list(CatalogueLevel::Certificates))
                    .contains(QStringLiteral("Operaciones auxiliares en excavaciones mineras")));
        // One holds the caption of every level, as the print call takes them; the other just those
        // whose list has rows, which is what the print should show as headings.
        QStringList captions, shownCaptions;
        for (int l = 0; l < catalogueLevels; ++l) {
            captions << screen->caption(CatalogueLevel(l))->text();
            if (list(CatalogueLevel(l))->count() > 0)
                shownCaptions << captions.last();
        }
        PrintBuffer &b = printBuffer();
        // The result is used as the number of the last line filled, with lines counted from 1. The
        // rows are named level by level while captions follows the numbers of CatalogueLevel, so
        // the two orders have to agree.
        const int n = fillCataloguePrint(b, extractiveIndustries, {screen->rows(CatalogueLevel::Degrees),
                                                                   screen->rows(CatalogueLevel::Higher),
                                                                   screen->rows(CatalogueLevel::Intermediate),
                                                                   screen->rows(CatalogueLevel::Basic),
                                                                   screen->rows(CatalogueLevel::Certificates)},
                                         captions);
        QStringList headings;
        for (int i = 1; i <= n; ++i)
            if (b.isHeading(i))
                headings << b.lines.text(i);
        // Checks order as well as content: the caption of the empty higher list must be missing
        // and the others must keep their sequence.
        QCOMPARE(headings, shownCaptions);
        QCOMPARE(b.title(), it(103).trimmed() + QStringLiteral(": Industrias Extractivas"));
    }

    // The art and design family ends its higher and intermediate lists with
    // the row standing for the last title of each file; its detail lists no jobs.
    void artsFamilyRows()
    {
        screen->ListFamClick(artsAndCrafts - 1);
        const VocationalData &v = vocationalData();
        const QList<CatalogueRow> &higher = screen->rows(CatalogueLevel::Higher);
        QVERIFY(!higher.isEmpty());
        QCOMPARE(higher.last().text, it(176));
        // The closing row shows a fixed text but carries a real title number, the count of lines
        // in the file, which is the last one when counting from 1. The detail below is looked up
        // by that number.
        QCOMPARE(higher.last().title, v.fp.lines.count);
        QCOMPARE(screen->rows(CatalogueLevel::Intermediate).last().text, it(177));
        QCOMPARE(screen->rows(CatalogueLevel::Intermediate).last().title, v.fp2.lines.count);
        const QStringList detail = catalogueDetail(CatalogueLevel::Higher, artsAndCrafts, higher.last().title);
        // value(0) gives an empty string for an empty list, so a missing detail fails the
        // comparison instead of reading out of range.
        QCOMPARE(detail.value(0), QLatin1Char(' ') + it(277));
        // contains compares whole rows, so the leading blank is part of the heading looked for.
        // The certificate detail in detailPanel does carry this same heading.
        QVERIFY(!detail.contains(QLatin1Char(' ') + it(271)));
    }

    // The last family lists the degrees of family number 26.
    void lastFamilyListsItsDegrees()
    {
        UniversityData &d = universityData();
        const int t = 7;
        // Writes into the loaded table so that family 26 has at least one degree whatever the
        // sample data holds. It has to precede the click, which fills the lists. The next init
        // loads the tables again.
        d.title[size_t(t)][FieldFamily] = glassAndCeramics;
        screen->ListFamClick(glassAndCeramics - 1);
        const QList<CatalogueRow> &degrees = screen->rows(CatalogueLevel::Degrees);
        QVERIFY(!degrees.isEmpty());
        bool found = false;
        // Two checks in one pass: no degree of another family may appear, and the one planted
        // above must.
        for (const CatalogueRow &r : degrees) {
            QCOMPARE(d.title[size_t(r.title)][FieldFamily], glassAndCeramics);
            found = found || r.title == t;
        }
        QVERIFY(found);
    }

    // A row breaks at the first blank after its 30th character, and that blank is dropped. With
    // "ab cd" added to the 30 characters the blank is the 33rd, so the first row keeps 32
    // characters and "cd" follows. A text of 35 characters whose one blank is the 6th stays whole.
    // Empty text gives one empty row, not an empty list.
    void descriptionSplit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        const QString thirty = QStringLiteral("abcde fghij klmno pqrst uvwxyz");
        // The other cases add to this text and count on its length.
        QCOMPARE(thirty.size(), 30);
        QTest::newRow("exactly 30 stays one row") << thirty << QStringList{thirty};
        QTest::newRow("31 with a blank at 31") << thirty + QStringLiteral(" z") << QStringList{thirty, "z"};
        QTest::newRow("blank only before 31") << QStringLiteral("abcde fghijklmnopqrstuvwxyz12345678")
                                              << QStringList{"abcde fghijklmnopqrstuvwxyz12345678"};
        QTest::newRow("split at the first blank after 30")
            << thirty + QStringLiteral("ab cd") << QStringList{thirty + "ab", "cd"};
        QTest::newRow("empty") << QString() << QStringList{QString()};
    }
    void descriptionSplit()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QCOMPARE(splitDescription(text), rows);
    }

    void detailPanel_data()
    {
        QTest::addColumn<int>("level");
        // True where the panel opens under the clicked list, false where it opens above it.
        QTest::addColumn<bool>("below");
        QTest::newRow("degree") << int(CatalogueLevel::Degrees) << true;
        QTest::newRow("higher") << int(CatalogueLevel::Higher) << true;
        QTest::newRow("intermediate") << int(CatalogueLevel::Intermediate) << true;
        QTest::newRow("basic") << int(CatalogueLevel::Basic) << false;
        QTest::newRow("certificate") << int(CatalogueLevel::Certificates) << false;
    }
    void detailPanel()
    {
        QFETCH(int, level);
        QFETCH(bool, below);
        const auto l = CatalogueLevel(level);
        QListWidget *w = list(l);
        QVERIFY(w->count() > 0);
        // An item view receives mouse events on its viewport, and visualItemRect answers in
        // viewport coordinates, so the click goes there and not to the list itself.
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(0)).center());
        QVERIFY(screen->PanListSel->isVisible());
        // right() is the last pixel inside, x + width - 1, hence the 1 before the gap of 10. A
        // list at x 20 and 200 wide has right 219 and puts the panel at 230.
        QCOMPARE(screen->PanListSel->x(), screen->ListFam->geometry().right() + 1 + 10);
        if (below)
            QCOMPARE(screen->PanListSel->y(), w->geometry().bottom() + 1);
        else
            QCOMPARE(screen->PanListSel->geometry().bottom() + 1, w->y());
        const QStringList detail = catalogueDetail(l, screen->family(), screen->rows(l)[0].title);
        QCOMPARE(screen->ListSel->count(), detail.size());
        // Without this, a detail that came back empty would match an empty panel.
        QVERIFY(screen->ListSel->count() > 1);
        if (l == CatalogueLevel::Degrees) {
            QCOMPARE(detail, requirementsPage(universityData(), screen->rows(l)[0].title, true));
        } else {
            // The first row is a heading, drawn in blue.
            QCOMPARE(screen->ListSel->item(0)->text(), detail[0].trimmed());
            QCOMPARE(screen->ListSel->item(0)->foreground().color(), QColor(0, 0, 255));
        }
        if (l == CatalogueLevel::Certificates) {
            // The access heading, one row per requirement kind, the hours, the description.
            const QStringList kinds = certificateRequirements(screen->rows(l)[0].title);
            QVERIFY(!kinds.isEmpty());
            // These rows number the kinds plus 3. With two kinds the heading is row 0, the kinds 1
            // and 2, the hours 3 and 4, and the description heading comes at index 5, again the
            // kinds plus 3.
            const QStringList expected = QStringList{QLatin1Char(' ') + it(29)} + kinds
                                         + QStringList{QLatin1Char(' ') + it(582),
                                                       certificateHours(screen->rows(l)[0].title)};
            QCOMPARE(detail.mid(0, int(kinds.size()) + 3), expected);
            QCOMPARE(detail.value(int(kinds.size()) + 3), QLatin1Char(' ') + it(271));
        }
        // A click on the floor closes it; so does its button.
        QCOMPARE(screen->degradeMapa2->accessibleName(), screen->botcerrar->text());
        QTest::mouseClick(screen->degradeMapa2, Qt::LeftButton, {}, QPoint(5, 700));
        QVERIFY(!screen->PanListSel->isVisible());
        // Opens the panel again by calling the handler with row 0, since the button can be tested
        // only on an open panel.
        screen->ListCatMouseUp(l, 0);
        QVERIFY(screen->PanListSel->isVisible());
        QTest::mouseClick(screen->botcerrar, Qt::LeftButton);
        QVERIFY(!screen->PanListSel->isVisible());
    }

    // The rows tried lie just outside the valid range, 0 to count - 1, on either side. -1 is also
    // what Qt reports when no row is current. The panel must stay closed and the family unchanged.
    void noRowChoosesNothing()
    {
        screen->ListCatMouseUp(CatalogueLevel::Higher, -1);
        screen->ListCatMouseUp(CatalogueLevel::Higher, list(CatalogueLevel::Higher)->count());
        QVERIFY(!screen->PanListSel->isVisible());
        screen->ListFamClick(-1);
        QCOMPARE(screen->family(), 1);
    }

    // The family with the most titles prints across pages: every list that
    // has rows under its caption in bold, every row in order.
    void printOfTheLargestFamily()
    {
        // Starting at -1 lets the first family win even with no titles. The strict comparison
        // below keeps the lowest number on a tie.
        int largest = 0, most = -1;
        for (int f = 1; f <= familyCount; ++f) {
            int titles = 0;
            for (int l = 0; l < catalogueLevels; ++l)
                titles += int(catalogueRows(CatalogueLevel(l), f).size());
            if (titles > most) {
                most = titles;
                largest = f;
            }
        }
        screen->ListFamClick(largest - 1);
        // Set before the print button is used, so that the output goes to a file that can be read
        // back.
        fake->printToPdf = out.filePath(QStringLiteral("catalogue.pdf"));
        screen->BotImprimirMouseUp();
        QCOMPARE(fake->printDialogs, 1);
        QString error;
        const QList<PdfText> pdf = readPdfText(fake->printToPdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        QStringList expected, expectedBold;
        for (int l = 0; l < catalogueLevels; ++l) {
            const QList<CatalogueRow> &r = screen->rows(CatalogueLevel(l));
            if (r.isEmpty())
                continue;
            expectedBold << screen->caption(CatalogueLevel(l))->text();
            expected << expectedBold.last();
            // simplified() removes the leading blank and joins runs of blanks, so " -A  B" is
            // expected as "-A B".
            for (const CatalogueRow &row : r)
                expected << (QStringLiteral(" -") + row.text).simplified();
        }
        // The blank lines take up room on the page but are not in expected, because they give no
        // text when read back. Three lists with 60 titles make 63 texts and 66 lines.
        const int lines = int(expected.size()) + int(expectedBold.size()); // and a blank line per list
        QVERIFY2(lines > 51, "the largest family fills more than a page");
        // Rounds up at 51 lines a page: 102 lines give 152 / 51 = 2 pages, 103 give 153 / 51 = 3.
        QCOMPARE(pdfPages(pdf), (lines + 50) / 51);
        const QString title = it(103).trimmed() + QStringLiteral(": ") + catalogueFamilyName(largest);
        const QStringList header{it(175), QStringLiteral("2015/16"), dataStore().centreName.trimmed(), title};
        QStringList body, bold;
        // The header texts are left out on page 1 only. If they came up again on a later page they
        // would land in body and fail the comparison.
        for (const PdfText &t : pdf) {
            if (t.page == 1 && header.contains(t.text))
                continue;
            body << t.text;
            if (t.bold)
                bold << t.text;
        }
        QCOMPARE(body, expected);
        QCOMPARE(bold, expectedBold);
    }

    void backAndClose()
    {
        screen->BotRetrocederMouseUp();
        QVERIFY(!screen->isVisible());
        QVERIFY(menu->isVisible());
        QVERIFY(!screen->TimerAyu->isActive());

        // Hidden again so that its visibility after the next Back tells where that one led.
        menu->hide();
        QWidget assistant;
        navigation().assistant = &assistant;
        // With this flag set, Back must show the assistant and leave the menu hidden.
        navigation().fromAssistant = true;
        navigation().catalogue.enter();
        screen->show();
        screen->BotRetrocederMouseUp();
        QVERIFY(assistant.isVisible());
        QVERIFY(!menu->isVisible());

        // Closing the window must lead to the menu, without a notice, although the Back before it
        // went to the assistant.
        screen->show();
        screen->close();
        QVERIFY(fake->notices.isEmpty());
        QVERIFY(!screen->isVisible());
        QVERIFY(menu->isVisible());
    }
};

QTEST_MAIN(Catalogue)
#include "tst_catalogue.moc"

// The titles view of the degrees screen on the built sample folder: the
// branch list and a branch's titles, the four groupings of the box, choosing
// a title (and what a mouse-up on a heading or on no row leaves alone), the
// profile and requirements pages, the jump from a university's grid, and
// the window of cut-off marks and weighting documents.

#include "fakeplatform.h"
#include "fixture.h"
#include "MapaEstrellas.h"

#include "dondeestudiar.h"
#include "grados.h"
#include "gradosload.h"
#include "gradosstate.h"
#include "navigation.h"
#include "pasarelaFP.h"
#include "printing.h"
#include "requisitos.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "titletree.h"
#include "titulosview.h"
#include "univfiles.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <memory>

using namespace sendera;
using namespace sendera::test;

namespace {

// Trims the stored bytes and only then decodes them as UTF-8, giving the caption PanelSelTit is
// expected to show. Title numbers count from 1; the tests use 0 for no title.
QString titleName(int t) { return QString::fromUtf8(trim(universityData().carreran.bytes(t))); }

// Takes the rows from top to bottom, so comparing the result with an expected list checks the
// number of rows and their order as well as the texts.
QStringList rowTexts(const QListWidget *l)
{
    QStringList texts;
    for (int r = 0; r < l->count(); ++r)
        texts << l->item(r)->text();
    return texts;
}

// A cell without an item gives a null string, which QCOMPARE holds equal to an empty one. The list
// therefore has one entry per grid row, and entry r belongs to row r.
QStringList columnTexts(const QTableWidget *g, int column)
{
    QStringList texts;
    for (int r = 0; r < g->rowCount(); ++r)
        texts << (g->item(r, column) ? g->item(r, column)->text() : QString());
    return texts;
}

// The event goes to the viewport because an item view receives its mouse there, and visualItemRect
// gives viewport coordinates. A mouseClick is a press and a release, so the grid also moves its
// current cell before the mouse-up is handled.
void mouseUpOn(QTableWidget *g, const QPoint &at)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// All tests share one set of windows and the global degreesState(). Qt Test runs initTestCase
// once, then init and cleanup around each test and each data row, so a test must start by opening
// what it needs and cannot count on what another one chose.
class TitlesViewTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir;
    // The members are declared in the order they are made. If cleanupTestCase did not release
    // them, C++ would still destroy them in reverse, the screen first and the fixture last.
    std::unique_ptr<Fixture> fx;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<TForm7> stars;
    std::unique_ptr<TForm6> cutOff;
    std::unique_ptr<TForm1> screen;

    // The titles view just opened from the screen menu.
    void openTitlesView()
    {
        screen->botinformacionClick();
        screen->menunuevo1Click();
    }

    // The first row of the titles grid that is a title.
    int firstTitleRow() const
    {
        // A row is a title when titleOfGridRow is not zero, so headings are passed over. With no
        // title row the result is -1, the value listgradosMouseUp also gets for a mouse-up on no
        // row.
        for (int r = 0; r < screen->listgrados->rowCount(); ++r)
            if (screen->titlesView->titleOfGridRow(r))
                return r;
        return -1;
    }

private slots:
    // The order matters: settings path, data folder, platform, start-up loading, then the windows.
    // A failed QVERIFY or a skip in here keeps Qt Test from running the tests, so they need not
    // check that the windows exist.
    void initTestCase()
    {
        // Must come before the first QSettings object is made, since a path set later does not
        // reach objects that already exist. It keeps the run away from the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        fx = std::make_unique<Fixture>();
        if (!fx->copySampleData())
            QSKIP("the built sample data folder is not available");
        fake = std::make_unique<FakePlatform>();
        // Loads the tables that the expected values are later read from through universityData().
        // The windows are made only after it has succeeded.
        QVERIFY(startupLoading(fx->programFolder()));
        stars = std::make_unique<TForm7>();
        // The navigation gets a plain pointer while the unique_ptr here keeps ownership. The
        // pointer must be dropped again once the window is destroyed, which cleanupTestCase does.
        navigation().starMap = stars.get();
        cutOff = std::make_unique<TForm6>();
        navigation().cutOffMarks.set(cutOff.get(), &TForm6::showCutOffMarks);
        screen = std::make_unique<TForm1>();
        // Neither the loading nor the making of the windows may have produced a message, so a
        // sample folder that raises a complaint stops the run here and not in some later test.
        QCOMPARE(fake->messages, QStringList());
        screen->botinformacionClick();
        // A child widget's isVisible() is true only while its window is shown as well. Without
        // this call the visibility checks in the tests would see false whatever the view did.
        screen->show();
    }

    // The screen goes first because it reaches the other windows through navigation(). The
    // platform and the fixture stay until the windows are gone. After a skipped initTestCase some
    // pointers are still null, and reset() on those does nothing.
    void cleanupTestCase()
    {
        screen.reset();
        cutOff.reset();
        stars.reset();
        // Replaces the whole object, so the plain pointers to the star map and the cut-off window
        // do not outlive the windows they point to.
        navigation() = Navigation();
        fake.reset();
        fx.reset();
    }

    // The fake platform lives through the whole run and its records pile up. Clearing them lets a
    // test compare the exact list of what it opened, and openSucceeds is put back because
    // weightingDocuments turns it off.
    void init()
    {
        fake->openedDocuments.clear();
        fake->openedUrls.clear();
        fake->openSucceeds = true;
    }

    void cleanup()
    {
        // Out of the view by its own Back, whatever it shows.
        if (screen && screen->PanelTree->isVisible()) {
            // Back from a branch's titles or from a tree leads only to the branch list, so one
            // Back would not leave the view from there. This call comes first so that the Back
            // after it closes the panel.
            screen->titlesView->menunuevo1Click();
            screen->titlesView->ButtonRetroNClick();
        }
        if (cutOff)
            cutOff->hide();
    }

    // Checks what is shown and hidden on opening, the contents of the list and the box, and that
    // Back undoes the shift of the right column.
    void openingShowsTheBranchList()
    {
        openTitlesView();
        QVERIFY(screen->PanelTree->isVisible());
        QVERIFY(screen->Listramas->isVisible());
        QVERIFY(!screen->listgrados->isVisible());
        QVERIFY(!screen->tree->isVisible());
        QVERIFY(!screen->PanelMenu->isVisible());
        QCOMPARE(screen->Labelgrados->text(), it(375));
        QStringList branches;
        // Branch numbers count from 1 and list rows from 0, so branches 1 to 5 fill rows 0 to 4.
        // One more entry, text 523, follows in row 5.
        for (int b = 1; b <= 5; ++b)
            branches << degreesTables().branchName[size_t(b)].trimmed();
        QCOMPARE(rowTexts(screen->Listramas), branches << it(523));
        QCOMPARE(screen->ComboAgru->count(), 5);
        QCOMPARE(screen->ComboAgru->itemText(0), it(375));
        // The box has five entries but none is chosen on opening, although its first entry has the
        // same text as the heading label.
        QCOMPARE(screen->ComboAgru->currentIndex(), -1);
        // While the view is open, the widgets of the right column stand 100 pixels below their
        // saved tops. A widget saved at 40 is expected at 140, and at 40 again after Back.
        for (QWidget *w : screen->rightColumn())
            QCOMPARE(w->y(), screen->savedTop(w) + 100);

        // Back from the branch list: the menu, the column at its tops.
        screen->titlesView->ButtonRetroNClick();
        QVERIFY(!screen->PanelTree->isVisible());
        QVERIFY(screen->PanelMenu->isVisible());
        for (QWidget *w : screen->rightColumn()) {
            QVERIFY(!w->isVisible());
            QCOMPARE(w->y(), screen->savedTop(w));
        }
        QVERIFY(!degreesState().DegreeMode);
    }

    // One data row for each of the six list entries: the five branches and the extra entry after
    // them.
    void branchListsItsTitles_data()
    {
        QTest::addColumn<int>("item");
        for (int i = 0; i < 6; ++i)
            QTest::newRow(qPrintable(QStringLiteral("item %1").arg(i))) << i;
    }
    void branchListsItsTitles()
    {
        QFETCH(int, item);
        openTitlesView();
        screen->Listramas->setCurrentRow(item);
        QTest::mouseClick(screen->Listramas->viewport(), Qt::LeftButton, {},
                          screen->Listramas->visualItemRect(screen->Listramas->item(item)).center());
        QVERIFY(screen->listgrados->isVisible());
        QVERIFY(!screen->Listramas->isVisible());
        QVERIFY(!degreesState().BranchListShown);
        // List row 0 is branch 1, hence the + 1; row 5 asks for number 6, the entry after the five
        // branches. The expected rows come from the same tables the view reads, so the test
        // follows the data and holds no fixed names.
        const QList<TitleGridRow> rows = branchTitleRows(universityData(), item + 1);
        QVERIFY(!rows.isEmpty());
        QStringList names, marks;
        for (const TitleGridRow &r : rows) {
            names << r.text;
            marks << r.mark;
        }
        QCOMPARE(columnTexts(screen->listgrados, 0), names);
        QCOMPARE(columnTexts(screen->listgrados, 1), marks);
        for (int r = 0; r < rows.size(); ++r) {
            QCOMPARE(screen->titlesView->isHeadingRow(r), rows[r].heading);
            QCOMPARE(screen->titlesView->titleOfGridRow(r), rows[r].title);
            // The hint of a marked row names its alternative names, as plain text.
            if (!rows[r].mark.isEmpty()) {
                QCOMPARE(screen->titlesView->hintOfGridRow(r), alternativeNameHint(universityData(), rows[r].title));
                // A tooltip that starts with a paragraph tag is taken by Qt as rich text, which
                // wraps long lines. hintOfGridRow gives the hint without that markup, so the two
                // are checked separately.
                QVERIFY(screen->listgrados->item(r, 0)->toolTip().startsWith(QLatin1String("<p")));
            }
        }
        // Back from a branch's titles: the branch list again.
        screen->titlesView->ButtonRetroNClick();
        QVERIFY(screen->Listramas->isVisible());
        QVERIFY(screen->PanelTree->isVisible());
    }

    // A mouse-up chooses only a title row: a heading or the empty space
    // below the last row leaves the column as it was.
    void mouseUpChoosesOnlyATitle()
    {
        openTitlesView();
        // The grouped branch with the fewest rows, so that there is space below them.
        int fewest = 0;
        // The comparison is strict, so on a tie the earlier item stays: with 30, 20 and 20 rows,
        // item 2 is taken. Item 0 is compared with itself first, which changes nothing.
        for (int item : {0, 2, 3})
            if (branchTitleRows(universityData(), item + 1).size() < branchTitleRows(universityData(), fewest + 1).size())
                fewest = item;
        screen->titlesView->ListramasClick(fewest); // a heading first
        QTableWidget *g = screen->listgrados;
        QVERIFY(screen->titlesView->isHeadingRow(0));
        // Clears the choice and hides the buttons by hand, so that any reaction to the next two
        // mouse-ups would show up as a changed title or a visible button.
        degreesState().SelectedTitle = 0;
        for (QWidget *b : screen->titleButtons())
            b->hide();

        mouseUpOn(g, g->visualItemRect(g->item(0, 0)).center());
        QCOMPARE(degreesState().SelectedTitle, 0);
        QVERIFY(!screen->BotUni->isVisible());

        const int last = g->rowCount() - 1;
        // The last row must be scrolled into view before its rectangle says where the empty space
        // begins. The click lands 8 pixels below the row when there is room for it; otherwise the
        // handler is called directly with -1, the row number for no row.
        g->scrollToBottom();
        const QRect lastRect = g->visualItemRect(g->item(last, 0));
        if (lastRect.bottom() + 10 < g->viewport()->height())
            mouseUpOn(g, QPoint(lastRect.center().x(), lastRect.bottom() + 8));
        else
            screen->titlesView->listgradosMouseUp(-1);
        QCOMPARE(degreesState().SelectedTitle, 0);
        QVERIFY(!screen->BotUni->isVisible());

        // Brings the top rows back into the viewport; after the scroll to the bottom a click at
        // the first title's rectangle could fall outside it.
        g->scrollToTop();
        const int row = firstTitleRow();
        const int t = screen->titlesView->titleOfGridRow(row);
        // Set on purpose, so that the check after the click proves that choosing a title in this
        // grid clears the flag.
        degreesState().JumpFromGrid = true;
        mouseUpOn(g, g->visualItemRect(g->item(row, 0)).center());
        QCOMPARE(degreesState().SelectedTitle, t);
        QVERIFY(!degreesState().JumpFromGrid);
        for (QWidget *b : screen->titleButtons())
            QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
        QCOMPARE(screen->PanelSelTit->text(), titleName(t));
        // Where it is taught, with the star map.
        QVERIFY(screen->GridNotas->isVisible());
        // An emptied grid keeps one row, as groupingBoxBuildsItsTree checks, so more than two rows
        // means that places were really listed.
        QVERIFY(screen->GridNotas->rowCount() > 2);
        QVERIFY(stars->isVisible());
    }

    // The enum values are stored as int because the same number serves as the index in the combo
    // box and, cast back, as the grouping passed to titleTree.
    void groupingBoxBuildsItsTree_data()
    {
        QTest::addColumn<int>("entry");
        QTest::newRow("by subgroup") << int(TitleGrouping::BySubgroup);
        QTest::newRow("by activity") << int(TitleGrouping::ByActivity);
        QTest::newRow("by itinerary") << int(TitleGrouping::ByItinerary);
        QTest::newRow("alphabetical") << int(TitleGrouping::Alphabetical);
    }
    void groupingBoxBuildsItsTree()
    {
        QFETCH(int, entry);
        openTitlesView();
        screen->ComboAgru->setCurrentIndex(entry);
        // Changing the index from code does not make a QComboBox emit activated, which is kept for
        // a user's choice. The signal is therefore emitted by hand after the index is set.
        emit screen->ComboAgru->activated(entry);
        QTreeWidget *tr = screen->tree;
        QVERIFY(tr->isVisible());
        QVERIFY(!screen->Listramas->isVisible());
        QCOMPARE(screen->Labelgrados->text(), it(groupingText(TitleGrouping(entry))));

        const QList<TitleNode> nodes = titleTree(TitleGrouping(entry));
        QCOMPARE(tr->topLevelItemCount(), int(nodes.size()));
        QTreeWidgetItem *firstChild = nullptr;
        QTreeWidgetItem *group = nullptr;
        for (int i = 0; i < nodes.size(); ++i) {
            QTreeWidgetItem *top = tr->topLevelItem(i);
            QCOMPARE(top->text(0), nodes[i].text);
            QCOMPARE(TitlesView::titleOfNode(top), nodes[i].title);
            // Top-level nodes are maroon whether or not they have children; nodes below them are
            // navy and carry an icon.
            QCOMPARE(top->foreground(0).color(), colours::maroon);
            QCOMPARE(top->childCount(), int(nodes[i].children.size()));
            for (int c = 0; c < top->childCount(); ++c) {
                QCOMPARE(TitlesView::titleOfNode(top->child(c)), nodes[i].children[c].title);
                QCOMPARE(top->child(c)->foreground(0).color(), colours::navy);
                QVERIFY(!top->child(c)->icon(0).isNull());
            }
            // Remembers the first child found and its parent. A grouping without children leaves
            // both null; the test then chooses the first top-level node, which must be a title
            // itself, and passes over the group check.
            if (!firstChild && top->childCount()) {
                firstChild = top->child(0);
                group = top;
            }
        }

        // A title node chooses its title; a group node empties the column.
        QTreeWidgetItem *titleNode = firstChild ? firstChild : tr->topLevelItem(0);
        const int t = TitlesView::titleOfNode(titleNode);
        QVERIFY(t > 0);
        screen->titlesView->TreeClick(titleNode);
        QCOMPARE(degreesState().SelectedTitle, t);
        QCOMPARE(screen->PanelSelTit->text(), titleName(t));
        QVERIFY(screen->GridNotas->rowCount() > 2);
        if (group) {
            screen->titlesView->TreeClick(group);
            QCOMPARE(screen->PanelSelTit->text(), QString());
            QCOMPARE(screen->GridNotas->rowCount(), 1);
            QVERIFY(!stars->isVisible());
            // Clicking a group empties the caption and the grid and hides the star map, yet
            // SelectedTitle still holds the title chosen before.
            QCOMPARE(degreesState().SelectedTitle, t);
        }

        // Back from a tree: the branch list.
        screen->titlesView->ButtonRetroNClick();
        QVERIFY(screen->Listramas->isVisible());
        QVERIFY(!tr->isVisible());
    }

    void profilePage()
    {
        openTitlesView();
        // A title with its description, and one whose section is missing.
        int described = 0, blank = 0;
        // Stops as soon as one title of each kind is found. A page counts as blank only if it has
        // exactly blankProfileLines lines and nothing but white space in them. A described title
        // is required, while a blank one is tested only if the data has it.
        for (int t = 1; t <= universityData().carreran.count && (!described || !blank); ++t) {
            const QStringList page = titleProfile(t);
            const bool empty = page.size() == blankProfileLines && page.join(QString()).trimmed().isEmpty();
            if (empty && !blank)
                blank = t;
            else if (!empty && !described)
                described = t;
        }
        QVERIFY(described);
        screen->titlesView->TreeClick(nullptr); // no node: nothing
        // The button reads the title from the shared state, so setting the number here stands for
        // choosing a title and no row has to be clicked.
        degreesState().SelectedTitle = described;
        screen->BotSal->click();
        QVERIFY(screen->RichSalidas->isVisible());
        QVERIFY(!screen->ListSel->isVisible());
        QVERIFY(!screen->GridNotas->isVisible());
        QVERIFY(!stars->isVisible());
        QCOMPARE(screen->PanelSelTit->text(), titleName(described));
        QCOMPARE(screen->RichSalidas->toPlainText(), titleProfile(described).join(QLatin1Char('\n')));
        QVERIFY(!screen->RichSalidas->toPlainText().trimmed().isEmpty());
        if (blank) {
            degreesState().SelectedTitle = blank;
            screen->BotSal->click();
            QVERIFY(screen->RichSalidas->isVisible());
            QVERIFY(screen->RichSalidas->toPlainText().trimmed().isEmpty());
        }
        // Not a title: nothing more than the lists hidden.
        const QString caption = screen->PanelSelTit->text();
        const QString text = screen->RichSalidas->toPlainText();
        // One past the last valid number: with 200 titles this is 201. Caption and text were saved
        // just before, because this click must leave both as they are.
        degreesState().SelectedTitle = universityData().carreran.count + 1;
        screen->BotSal->click();
        QCOMPARE(screen->PanelSelTit->text(), caption);
        QCOMPARE(screen->RichSalidas->toPlainText(), text);
    }

    // Follows one title from the grid to its requirements, then asks for the same page during a
    // print run and compares where the lines went.
    void requirementsPage()
    {
        openTitlesView();
        screen->titlesView->ListramasClick(1);
        const int row = firstTitleRow();
        const int t = screen->titlesView->titleOfGridRow(row);
        screen->titlesView->listgradosMouseUp(row);
        // The star map must be on show at this point, otherwise the later check that it is hidden
        // would prove nothing about the requirements button.
        QVERIFY(stars->isVisible());
        screen->BotReq->click();
        QVERIFY(screen->ListSel->isVisible());
        QVERIFY(!screen->GridNotas->isVisible());
        QVERIFY(!screen->RichSalidas->isVisible());
        QVERIFY(!stars->isVisible());
        // The namespace is needed: inside the class the plain name finds this test method, which
        // hides the function.
        const QStringList page = sendera::requirementsPage(universityData(), t);
        QCOMPARE(rowTexts(screen->ListSel), page);
        // The marks summed up and the weighting subjects are on it.
        QVERIFY(page.contains(QStringLiteral("-     ") + it(277)));
        // Without this check an empty result would let the loop below pass without comparing a
        // single line.
        QVERIFY(!weightingSubjectLines(universityData(), t).isEmpty());
        for (const QString &line : weightingSubjectLines(universityData(), t))
            QVERIFY(page.contains(line));
        // The title sheet reads the same lines from the shared table.
        QCOMPARE(universityData().artTable.count, int(page.size()));

        // While a printout collects its lines, the page goes to the print
        // buffer and the list keeps what it shows.
        screen->ListSel->clear();
        printBuffer().clear();
        // The flag is on for this one click and off again before any check. A failing QCOMPARE
        // leaves the method at once, and the flag would otherwise stay set for the tests that
        // follow.
        degreesState().PrintRun = true;
        screen->BotReq->click();
        degreesState().PrintRun = false;
        QCOMPARE(screen->ListSel->count(), 0);
        QStringList printed;
        // The lines of the print buffer count from 1 up to and including count.
        for (int line = 1; line <= printBuffer().lines.count; ++line)
            printed << printBuffer().lines.text(line);
        QCOMPARE(printed.size(), int(page.size()));
        QCOMPARE(printed.first(), page.first());
        printBuffer().clear();
    }

    // The double click in a university's grid lands on the title, whose
    // pages then follow the jumped-to title.
    void jumpFromAUniversityGrid()
    {
        screen->botinformacionClick();
        screen->MenuCarUni3Click();
        screen->mapaClick(1);
        QVERIFY(screen->ListComunidad->isVisible());
        screen->ListComunidadClick(1);
        int row = -1;
        // Stops at the first row that holds a title, since the condition ends the loop once row is
        // no longer negative.
        for (int r = 0; r < screen->GridNotas->rowCount() && row < 0; ++r)
            if (screen->whereToStudy->titleOfGridRow(r))
                row = r;
        QVERIFY(row >= 0);
        const int t = screen->whereToStudy->titleOfGridRow(row);
        // Emptied first, so that the title shown afterwards can only come from the double click
        // and not from an earlier test.
        degreesState().SelectedTitle = 0;
        screen->whereToStudy->GridNotasDblClick(row);
        QVERIFY(screen->PanelTree->isVisible());
        QVERIFY(screen->Listramas->isVisible());
        QVERIFY(!screen->ListComunidad->isVisible());
        QCOMPARE(screen->PanelSelTit->text(), titleName(t));
        QVERIFY(screen->BotSal->isVisible());
        QVERIFY(screen->GridNotas->isVisible());
        screen->BotSal->click();
        QCOMPARE(screen->RichSalidas->toPlainText(), titleProfile(t).join(QLatin1Char('\n')));
        screen->BotReq->click();
        QCOMPARE(rowTexts(screen->ListSel), sendera::requirementsPage(universityData(), t));
    }

    // The threshold is the mark times ten, so 6.0 is 60. The button names do not follow the marks:
    // Buttoncorte7 is 8.0 and ButtonCorte8 is 10.0. findChild matches the exact name, including
    // the capital C in the last one.
    void thresholdButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("threshold");
        QTest::newRow("6.0") << "Buttoncorte6" << 60;
        QTest::newRow("8.0") << "Buttoncorte7" << 80;
        QTest::newRow("10.0") << "ButtonCorte8" << 100;
    }
    void thresholdButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, threshold);
        openTitlesView();
        screen->titlesView->ListramasClick(5);
        screen->titlesView->listgradosMouseUp(firstTitleRow());
        screen->BotCorte->click();
        QVERIFY(cutOff->isVisible());
        QVERIFY(cutOff->PanelCorte->isVisible());
        QVERIFY(!cutOff->PanelPonderacion->isVisible());
        QVERIFY(!screen->GridNotas->isVisible());
        QVERIFY(!stars->isVisible());

        auto *b = cutOff->findChild<QPushButton *>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(cutOff->LabelMasde->text(), b->text());
        QVERIFY(cutOff->L->isVisible());
        const UniversityData &d = universityData();
        const QList<ThresholdEntry> expected = titlesAboveThreshold(d, threshold);
        // Also guards the code further down, which takes the entry at size - 1 and would index
        // before the start of an empty list.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(cutOff->L->rowCount(), int(expected.size()));
        for (int r = 0; r < expected.size(); ++r) {
            QCOMPARE(cutOff->L->item(r, 0)->text(), expected[r].nameText(d));
            QCOMPARE(cutOff->L->item(r, 1)->text(), expected[r].countText());
        }
        // Pressing a threshold button lists the titles only; the universities appear once a row is
        // chosen and LClick runs.
        QCOMPARE(cutOff->listCalc->rowCount(), 0);

        // No row chosen: nothing to show.
        cutOff->L->setCurrentCell(-1, -1);
        cutOff->LClick();
        QCOMPARE(cutOff->listCalc->rowCount(), 0);
        QCOMPARE(cutOff->LabelCorte3->text(), QString());

        // The last row is used because, with more than one entry, it tells a handler that follows
        // the chosen row from one that always takes the first.
        const int last = int(expected.size()) - 1;
        cutOff->L->setCurrentCell(last, 0);
        cutOff->LClick();
        const QList<QStringList> universities = expected[last].universityRows(d);
        QCOMPARE(cutOff->listCalc->rowCount(), int(universities.size()));
        QCOMPARE(cutOff->listCalc->item(0, 0)->text(), universities[0][0]);
        QCOMPARE(cutOff->listCalc->item(0, 1)->text(), universities[0][1]);
        // The label shows the name trimmed, whereas the cells compared above hold it exactly as
        // nameText gives it.
        QCOMPARE(cutOff->LabelCorte3->text(), expected[last].nameText(d).trimmed());

        cutOff->BotCerrar3->click();
        QVERIFY(!cutOff->isVisible());
    }

    // The listing of a folder with upper- and lower-case extensions, other
    // files, a folder named like a document and a name with blanks: each
    // row opens the file it names, exactly, as a document.
    void weightingDocuments()
    {
        // The folder is looked up under the current directory, so that must already be the data
        // folder when this test runs.
        const QString folder = QDir::current().filePath(QStringLiteral("pdf"));
        // The file named just pdf ends in the right letters but has no dot, so it must stay out of
        // the list, while the three spellings of the extension must all get in.
        const QStringList extra{QStringLiteral("AAA UPPER.PDF"), QStringLiteral(" leading blank.pdf"),
                                QStringLiteral("notes.txt"), QStringLiteral("pdf"), QStringLiteral("zzz.Pdf")};
        for (const QString &name : extra) {
            QFile f(QDir(folder).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(folder).mkdir(QStringLiteral("folder.pdf")));

        openTitlesView();
        screen->titlesView->ListramasClick(5);
        screen->titlesView->listgradosMouseUp(firstTitleRow());
        screen->BotPonde->click();
        QVERIFY(cutOff->isVisible());
        QVERIFY(cutOff->PanelPonderacion->isVisible());
        QVERIFY(!cutOff->PanelCorte->isVisible());

        const QStringList listed = rowTexts(cutOff->ListUnis);
        QVERIFY(listed.size() > 40); // one per public university, and ours
        QVERIFY(listed.contains(QStringLiteral("AAA UPPER.PDF")));
        QVERIFY(listed.contains(QStringLiteral(" leading blank.pdf")));
        QVERIFY(listed.contains(QStringLiteral("zzz.Pdf")));
        QVERIFY(!listed.contains(QStringLiteral("notes.txt")));
        QVERIFY(!listed.contains(QStringLiteral("pdf")));
        QVERIFY(!listed.contains(QStringLiteral("folder.pdf")));

        // The name was checked to be in the list, so the index is not -1. rowTexts keeps the order
        // of the rows, which makes it the row number too.
        const int blankRow = int(listed.indexOf(QStringLiteral(" leading blank.pdf")));
        auto *item = cutOff->ListUnis->item(blankRow);
        QVERIFY(QTest::qWaitForWindowExposed(cutOff.get()));
        cutOff->ListUnis->scrollToItem(item);
        // A click, then the second press as a double click, as the window system delivers it.
        const QPoint at = cutOff->ListUnis->visualItemRect(item).center();
        QTest::mouseClick(cutOff->ListUnis->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(cutOff->ListUnis->viewport(), Qt::LeftButton, {}, at);
        // Exactly one document: the single click before the double click opened nothing. The
        // leading blank has to survive in the path, or another file name would be asked for.
        QCOMPARE(fake->openedDocuments, QStringList{QDir(folder).filePath(QStringLiteral(" leading blank.pdf"))});
        QCOMPARE(fake->openedUrls, QList<QUrl>());

        // A document that does not open: the publisher's page instead.
        fake->openSucceeds = false;
        // The attempt is recorded even though it fails, so the count rises from 1 to 2 and the
        // fallback address is opened once.
        cutOff->ListUnisDblClick(0);
        QCOMPARE(fake->openedDocuments.size(), 2);
        QCOMPARE(fake->openedUrls, QList<QUrl>{weightingFallbackUrl()});
        // No row: nothing opens.
        cutOff->ListUnisDblClick(-1);
        QCOMPARE(fake->openedDocuments.size(), 2);

        // The window-manager close hides the window without the quit question.
        QCloseEvent close;
        QCoreApplication::sendEvent(cutOff.get(), &close);
        QVERIFY(close.isAccepted());
        QVERIFY(!cutOff->isVisible());
        // init() does not clear the notices, unlike the opened documents and addresses.
        QVERIFY(fake->notices.isEmpty());

        // The other tests work in the same folder, so the added entries are taken out again. rmdir
        // removes only an empty folder, and nothing was put into this one.
        for (const QString &name : extra)
            QFile::remove(QDir(folder).filePath(name));
        QDir(folder).rmdir(QStringLiteral("folder.pdf"));
    }
};

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TitlesViewTest)
#include "tst_titulosview.moc"

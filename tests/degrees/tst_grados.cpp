// The degrees screen: creation with its loads and headings, the menu and its
// drop-downs, Back out of every view, leaving, closing, the web pages of the
// information drop-down and the new-titles presentation.

#include "fakeplatform.h"
#include "fixture.h"
#include "pdftext.h"
#include "MapaEstrellas.h"

#include "grados.h"
#include "gradosload.h"
#include "gradosstate.h"
#include "guidefiles.h"
#include "menubutton.h"
#include "navigation.h"
#include "nuevostitulos.h"
#include "places.h"
#include "shadowlabel.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <QCloseEvent>
#include <QFrame>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace sendera;
using namespace sendera::test;

namespace {

// Text n is simply "Tn", so an expected value such as "T338" tells which interface text the screen
// used, and a mix-up of two texts shows in the failure.
QStringList everyText()
{
    QStringList lines;
    for (int n = 1; n <= lastInterfaceText; ++n)
        lines << QStringLiteral("T%1").arg(n);
    return lines;
}

// The whole message a user gets for a file that can't be read, with the path relative to the data
// folder.
QString missing(const char *path)
{
    return QStringLiteral("Faltan ficheros (%1). Vuelva a instalar el programa").arg(QLatin1String(path));
}

} // namespace

// Tests of the whole degrees screen on a data folder written for each of them. Most call
// createScreen, then drive the screen through its click operations; cleanup takes everything down
// after each data row. Those that check the creation itself build their own fixture and form.
class DegreesScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> fx;
    // Takes the place of the system's services: it records messages, questions, opened addresses
    // and print dialogs, and gives the answers a test has set.
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<TForm1> screen;
    std::unique_ptr<TForm7> stars; // the star map window, when a test wants it
    // Has to be set before createScreen, which reads it once; cleanup turns it off again.
    bool withStarMap = false;
    QTemporaryDir settingsDir;

    // A data folder the screen loads without a message, and the screen on it.
    void createScreen()
    {
        fx = std::make_unique<Fixture>();
        fx->writeStartupFiles(everyText());
        fx->writeDegreesFiles();
        // Installed before the loading, so that a message about a file is recorded instead of
        // being shown.
        fake = std::make_unique<FakePlatform>();
        QVERIFY(startupLoading(fx->programFolder()));
        if (withStarMap) {
            // The star map is registered before the screen is created, because the screen shares
            // its timer with it.
            stars = std::make_unique<TForm7>();
            navigation().starMap = stars.get();
        }
        screen = std::make_unique<TForm1>();
        // An empty message list shows that the written files satisfy the loading, so a later
        // failure is not about missing data.
        QCOMPARE(fake->messages, QStringList());
        QVERIFY(!dataStore().startupFailed);
        // Entering the screen builds its components and shows the menu; tests may use the
        // component pointers from here on.
        screen->botinformacionClick();
        screen->show();
    }

    bool menuAsAfterBack() const
    {
        return screen->PanelMenu->isVisible();
    }

private slots:
    void initTestCase()
    {
        // The web hosts are read from the settings; keep the user's out of it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    }

    void cleanup()
    {
        // The screen goes first, since it works with the star map, the platform and the files
        // below. The navigation record is reset last and so drops pointers to windows that no
        // longer exist. Resetting an empty pointer does nothing, which suits the tests that never
        // called createScreen.
        screen.reset();
        stars.reset();
        withStarMap = false;
        fake.reset();
        fx.reset();
        navigation() = Navigation();
    }

    void creation()
    {
        createScreen();
        // The title is text 338, two blanks and the name of the centre from the start-up files.
        QCOMPARE(screen->windowTitle(), QStringLiteral("T338  IES Prueba"));
        QCOMPARE(screen->labelCentro->text(), QStringLiteral("IES Prueba - 2015/16"));
        QCOMPARE(screen->labelCentro->shadowSize(), 2);
        QCOMPARE(screen->menunuevo1->text(), QStringLiteral("T523"));
        QCOMPARE(screen->menui5->text(), QStringLiteral("T82"));
        QCOMPARE(screen->botinfo2->text(), QStringLiteral("T111  T178"));
        QCOMPARE(screen->botinfo3->text(), QStringLiteral("T346  T347"));
        // Becoming the active window clears the hover lists' frozen flag.
        navigation().hoverListsFrozen = true;
        // The flag was set just before, so finding it off afterwards can only come from the
        // activation.
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        QVERIFY(!navigation().hoverListsFrozen);
        // Plain rows of the right-hand lists are not maroon: maroon marks a heading.
        for (QWidget *list : {static_cast<QWidget *>(screen->ListSel), static_cast<QWidget *>(screen->GridNotas)})
            QVERIFY(list->palette().color(QPalette::Text) != QColor(128, 0, 0));
        QCOMPARE(screen->PanelSelTit->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        QCOMPARE(screen->LabelMaster->text(), QStringLiteral("T535 ?"));
        QCOMPARE(screen->size(), QSize(1024, 768));

        // Only the menu shows; the right-hand column waits for a view.
        QVERIFY(screen->PanelMenu->isVisible());
        // These widgets exist already and are merely hidden; rightColumn is also what the tests of
        // Back go through.
        for (QWidget *w : screen->rightColumn())
            QVERIFY(!w->isVisible());
        QVERIFY(!screen->PanelMenu2->isVisible());
        QVERIFY(!screen->PanelMenu4->isVisible());
        QVERIFY(!screen->PanelGradosT->isVisible());
        QVERIFY(screen->PanelSelTit->text().isEmpty());

        // The headings in slot 0, also of the tables read after the language files.
        QCOMPARE(universityData().carreran.text(0), QStringLiteral("T48"));
        QCOMPARE(guidanceData().itinerar.text(0), QStringLiteral("T281"));
        QCOMPARE(vocationalData().fp.lines.text(0), QStringLiteral("T294"));
        QCOMPARE(vocationalData().reqfp.text(0), QStringLiteral("T277"));
        QCOMPARE(placeData().comunida.text(0), QStringLiteral("T275"));
        for (int set = 1; set <= 4; ++set)
            QCOMPARE(placeData().lu[size_t(set)].text(0), QStringLiteral("T276"));
        QCOMPARE(degreesTables().branchName[1], QStringLiteral("T515"));
        QCOMPARE(degreesTables().branchName[5], QStringLiteral("T519"));
        QCOMPARE(degreesTables().fpMarkerPosition, 2);
        // Table lines are padded with blanks to a fixed width, so the name is trimmed before
        // comparing.
        QCOMPARE(universityData().carreran.text(2).trimmed(), QStringLiteral("Grado en Historia"));

        // No view is active, the branch list is what the title browser shows first.
        const DegreesState &s = degreesState();
        QVERIFY(!s.DegreeMode && !s.TitleChosen && !s.ArtsMode && !s.DoubleDegreeMode && !s.MasterShown);
        // The one flag that starts on; the others stand for views that have not been entered.
        QVERIFY(s.BranchListShown);
        QCOMPARE(s.SelectedTitle, 0);
    }

    // Creating the screen reads its files and builds no component; the first
    // entry or show builds them, once.
    void componentsWaitForFirstUse_data()
    {
        QTest::addColumn<bool>("byEntry");
        QTest::newRow("entry operation") << true;
        QTest::newRow("first show") << false;
    }
    void componentsWaitForFirstUse()
    {
        QFETCH(bool, byEntry);
        // This test makes its own form because createScreen enters the screen at once, which would
        // already have built the components.
        Fixture f;
        f.writeStartupFiles(everyText());
        f.writeDegreesFiles();
        FakePlatform p;
        QVERIFY(startupLoading(f.programFolder()));
        TForm1 form;
        // The two titles are loaded as soon as the form exists, although there is no widget yet to
        // show them.
        QCOMPARE(universityData().carreran.count, 2);
        QVERIFY(!form.componentsBuilt());
        QVERIFY(!form.PanelMenu);
        QVERIFY(form.findChildren<QPushButton *>().isEmpty());
        // Either way in has to build the components by itself, without the other having run.
        if (byEntry)
            form.botinformacionClick();
        else
            form.show();
        QVERIFY(form.componentsBuilt());
        QVERIFY(form.PanelMenu);
        QCOMPARE(form.menunuevo1->text(), QStringLiteral("T523"));
        // Each component carries its layout name.
        QCOMPARE(form.findChild<QFrame *>(QStringLiteral("PanelMenu")), form.PanelMenu);
        QCOMPARE(form.findChild<QTableWidget *>(QStringLiteral("GridNotas")), form.GridNotas);
        QCOMPARE(form.BotImprimirN->objectName(), QStringLiteral("BotImprimirN"));
        QCOMPARE(form.windowTitle(), QStringLiteral("T338  IES Prueba"));
        // The buttons and the menu frame are noted before the screen is shown and asked for its
        // components again. The same frame and the same number of buttons prove that nothing was
        // built twice.
        const QList<QPushButton *> buttons = form.findChildren<QPushButton *>();
        QFrame *menu = form.PanelMenu;
        form.show();
        form.ensureComponents();
        QCOMPARE(form.PanelMenu, menu);
        QCOMPARE(form.findChildren<QPushButton *>().size(), buttons.size());
        QCOMPARE(p.messages, QStringList());
    }

    // The sample data holds every file of the screen's list, each with content.
    void creationWithSampleData()
    {
        Fixture f;
        // Without the sample folder the test is skipped and not failed, as the folder comes from
        // the build.
        if (!f.copySampleData())
            QSKIP("the built sample data folder is not available");
        FakePlatform p;
        QVERIFY(startupLoading(f.programFolder()));
        TForm1 form;
        QCOMPARE(p.messages, QStringList());
        QVERIFY(!dataStore().startupFailed);
        const UniversityData &u = universityData();
        // Lower bounds where the amount of data may vary; the itineraries and families further
        // down have fixed counts that the program relies on.
        QVERIFY(u.carreran.count > 100);
        QVERIFY(u.universityCount > 40);
        QVERIFY(u.dobles.count > 0);
        QCOMPARE(guidanceData().itinerar.count, degreesItineraryCount);
        QCOMPARE(vocationalData().familias.count, familyCount);
        QVERIFY(vocationalData().fp.families.count > 20);
        for (int set = 1; set <= 4; ++set)
            QVERIFY(placeData().lu[size_t(set)].count > 0);
        QVERIFY(placeData().comunida.count >= 19);
        // Every title has its branch.
        for (int t = 1; t <= qMin(u.carreran.count, maxTitles); ++t)
            QVERIFY2(u.titleBranch[size_t(t)] >= 1 && u.titleBranch[size_t(t)] <= 5, qPrintable(QString::number(t)));
        // The label below is one of the components, so they have to be built before it is read.
        form.ensureComponents();
        // The label joins the centre and the school year with a dash. Starting with the dash would
        // mean an empty centre name.
        QVERIFY(!form.labelCentro->text().startsWith(QLatin1String(" - ")));
    }

    // A missing file is reported with its path and fails the start-up; a
    // missing language file leaves the common files unread.
    void missingFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("language file") << QStringLiteral("cas/reqfp") << QStringList{missing("cas/reqfp")};
        QTest::newRow("place set") << QStringLiteral("lu3") << QStringList{missing("lu3")};
        // The file is there but holds 100 bytes, too few, and is reported with the same message as
        // one that is absent.
        QTest::newRow("short binary") << QStringLiteral("datgrados") << QStringList{missing("datgrados")};
    }
    void missingFile()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, messages);
        Fixture f;
        f.writeStartupFiles(everyText());
        f.writeDegreesFiles();
        if (file == QLatin1String("datgrados"))
            f.write(file, QByteArray(100, '\0'));
        else
            f.remove(file);
        FakePlatform p;
        // The start-up loading still succeeds: these files are read when the form is created, so
        // the message and the failure appear only after the next line.
        QVERIFY(startupLoading(f.programFolder()));
        TForm1 form;
        // One message and no more, even though files that follow the missing one may be left
        // unread.
        QCOMPARE(p.messages, messages);
        QVERIFY(dataStore().startupFailed);
        // The community table comes from the common files, so its count of 0 shows that they were
        // not read after the language file failed.
        if (file.startsWith(QLatin1String("cas/")))
            QCOMPARE(placeData().comunida.count, 0);
    }

    void dropDowns()
    {
        createScreen();
        TForm1 &f = *screen;
        // Beside the menu, level with their entries.
        QCOMPARE(f.PanelMenu2->x(), f.PanelMenu->x() + f.PanelMenu->width());
        QCOMPARE(f.PanelMenu2->y(), f.PanelMenu->y() + f.Botinfo->y() - 30);
        QCOMPARE(f.PanelMenu4->y(), f.PanelMenu->y() + f.Menui4->y() - 30);

        f.BotinfoClick();
        QVERIFY(f.PanelMenu2->isVisible());
        f.Menui4Click();
        QVERIFY(f.PanelMenu4->isVisible());
        QVERIFY(!f.PanelMenu2->isVisible());
        // Over the information drop-down the arts drop-down closes.
        QMouseEvent overMenu2(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // The event is sent straight to the panel, so the test needs no real pointer and depends
        // on no window position.
        QCoreApplication::sendEvent(f.PanelMenu2, &overMenu2);
        QVERIFY(f.PanelMenu2->isVisible());
        QVERIFY(!f.PanelMenu4->isVisible());
        // Over the background both close.
        f.Menui4Click();
        QMouseEvent overFloor(QEvent::MouseMove, QPointF(900, 700), QPointF(900, 700), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(f.degradeini, &overFloor);
        QVERIFY(!f.PanelMenu2->isVisible());
        QVERIFY(!f.PanelMenu4->isVisible());
    }

    // Back out of each view, as far as it takes, ends on the menu with the
    // right-hand column hidden and where it was created.
    void backToMenu_data()
    {
        // An entry is the name of a screen operation, with "+list" added when the view also shows
        // the left-hand list.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("backs");
        QTest::newRow("titles") << QStringLiteral("menunuevo1Click") << 1;
        QTest::newRow("where to study, map") << QStringLiteral("MenuCarUni3Click") << 1;
        // One Back leads from the list to the map and a second one to the menu. The other views
        // with a list leave in one.
        QTest::newRow("where to study, university list") << QStringLiteral("MenuCarUni3Click+list") << 2;
        QTest::newRow("double degrees") << QStringLiteral("BotDoblesClick+list") << 1;
        QTest::newRow("masters") << QStringLiteral("BotMasterClick") << 1;
        QTest::newRow("plastic arts") << QStringLiteral("BotArtesPlasClick") << 1;
        QTest::newRow("music") << QStringLiteral("BotMusicaClick") << 1;
        QTest::newRow("drama") << QStringLiteral("BotDramaticoClick") << 1;
        QTest::newRow("other studies") << QStringLiteral("menui6Click+list") << 1;
    }
    void backToMenu()
    {
        QFETCH(QString, entry);
        QFETCH(int, backs);
        createScreen();
        TForm1 &f = *screen;
        const QStringList parts = entry.split(QLatin1Char('+'));
        // The operation is called by its name, so it has to be known to Qt's meta-object system; a
        // misspelt one returns false and fails here.
        QVERIFY(QMetaObject::invokeMethod(&f, parts.first().toLatin1().constData()));
        // What the view shows once it is built: the menu gives way to the
        // right-hand column with every list of it, and the left-hand list
        // when the view has one.
        f.PanelMenu->hide();
        for (QWidget *w : {static_cast<QWidget *>(f.PanelSel), static_cast<QWidget *>(f.PanelSelTit),
                           static_cast<QWidget *>(f.ListSel),
                           static_cast<QWidget *>(f.GridNotas), static_cast<QWidget *>(f.RichSalidas),
                           static_cast<QWidget *>(f.listSel2), static_cast<QWidget *>(f.BotRetroceder),
                           static_cast<QWidget *>(f.BotImprimir)})
            w->show();
        // Only the arts write a heading above the column.
        f.PanelCarSel->setVisible(degreesState().ArtsMode);
        // The left side shows either the list or, in where to study with no title chosen, the map.
        // Back decides its step by which of them it finds.
        if (parts.size() > 1)
            f.ListComunidad->show();
        else if (degreesState().DegreeMode && !degreesState().TitleChosen)
            f.PanelEstrellas->show();
        if (entry == QLatin1String("menunuevo1Click"))
            QCOMPARE(f.PanelSel->y(), f.savedTop(f.PanelSel) + 100);

        for (int i = 0; i < backs; ++i) {
            // Checked before each Back, so the number of steps has to be exact: a view that
            // returned to the menu early would fail.
            QVERIFY2(!f.PanelMenu->isVisible(), "the menu came back too early");
            f.BotRetrocederClick();
        }
        QVERIFY(f.PanelMenu->isVisible());
        for (QWidget *w : f.rightColumn()) {
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
            // Position matters as well as visibility, since the next view starts from these
            // places.
            QCOMPARE(w->y(), f.savedTop(w));
        }
        QVERIFY(!f.BotRetroceder->isVisible());
        QVERIFY(!f.ListComunidad->isVisible());
        QVERIFY(!f.PanelEstrellas->isVisible());
        QCOMPARE(f.ListSel->count(), 0);
        const DegreesState &s = degreesState();
        // A mode left on would make the next view act as if the old one were still open.
        QVERIFY(!s.DegreeMode && !s.ArtsMode && !s.DoubleDegreeMode && !s.OtherStudiesMode && !s.MasterShown);
        QVERIFY(s.artKind == ArtKind::None);
    }

    // The university list of where to study goes back to the map first.
    void backFromUniversityListShowsMap()
    {
        createScreen();
        TForm1 &f = *screen;
        f.MenuCarUni3Click();
        f.PanelMenu->hide();
        f.PanelSel->show();
        f.ListComunidad->show();
        f.BotRetrocederClick();
        QVERIFY(f.PanelEstrellas->isVisible());
        QVERIFY(!f.ListComunidad->isVisible());
        QVERIFY(!f.PanelMenu->isVisible());
        // The mode stays on, because the map is still part of where to study; it is the next Back
        // that ends it.
        QVERIFY(degreesState().DegreeMode);
    }

    void leaving_data()
    {
        QTest::addColumn<bool>("fromAssistant");
        QTest::newRow("to the main menu") << false;
        QTest::newRow("to the assistant") << true;
    }
    void leaving()
    {
        QFETCH(bool, fromAssistant);
        createScreen();
        // Plain widgets are enough for the two windows, as the screen is only expected to show one
        // of them.
        QWidget mainMenu, assistant;
        navigation().mainMenu = &mainMenu;
        navigation().assistant = &assistant;
        navigation().fromAssistant = fromAssistant;
        screen->menui5Click();
        QVERIFY(!screen->isVisible());
        QVERIFY(!screen->PanelMenu->isVisible());
        // Exactly one of the two windows appears, whichever the user came from.
        QCOMPARE(mainMenu.isVisible(), !fromAssistant);
        QCOMPARE(assistant.isVisible(), fromAssistant);
        // The next entry shows the menu again.
        screen->botinformacionClick();
        // isHidden is used because the screen itself is still off screen, where isVisible would be
        // false for the menu in any case.
        QVERIFY(!screen->PanelMenu->isHidden());
    }

    // The star map is a window of its own: it leaves with the list it maps,
    // and with the screen.
    void starMapLeaves_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("back") << QStringLiteral("back");
        QTest::newRow("new-titles presentation") << QStringLiteral("presentation");
        QTest::newRow("exit to the main menu") << QStringLiteral("exit");
        QTest::newRow("screen hidden") << QStringLiteral("hidden");
        QTest::newRow("screen entered again") << QStringLiteral("entry");
    }
    void starMapLeaves()
    {
        QFETCH(QString, how);
        withStarMap = true;
        createScreen();
        screen->MenuCarUni3Click();
        // The stars are shown directly, without choosing a title, as the test is about their
        // leaving.
        stars->showStars();
        QVERIFY(stars->isVisible());
        if (how == QLatin1String("back"))
            screen->BotRetrocederClick();
        else if (how == QLatin1String("presentation"))
            screen->botinfo1Click();
        else if (how == QLatin1String("exit"))
            screen->menui5Click();
        else if (how == QLatin1String("hidden"))
            screen->hide();
        else
            screen->botinformacionClick();
        QVERIFY(!stars->isVisible());
        // The timer has to stop too, or it would go on ticking for a window nobody sees.
        QVERIFY(!stars->TimerEstrellas->isActive());
    }

    // Enter on the university list picks the current university as a click
    // does; in the grid it does what a double click does.
    void listsAnswerEnter()
    {
        createScreen();
        screen->MenuCarUni3Click();
        // The data written for the test has one university in community 1, so row 0 is the only
        // one.
        screen->mapaClick(1);
        QCOMPARE(screen->ListComunidad->count(), 1);
        screen->ListComunidad->setCurrentRow(0);
        // Moving to a row does not pick it yet; the titles appear with the key.
        QVERIFY(screen->GridNotas->isHidden());
        // The main Enter key is used here and the keypad's in the grid below, so both key codes
        // are covered between the two.
        QTest::keyClick(screen->ListComunidad, Qt::Key_Return);
        QVERIFY(screen->PanelSelTit->text().startsWith(QStringLiteral("Universidad de Sevilla")));
        QVERIFY(!screen->GridNotas->isHidden());

        QSignalSpy doubleClicks(screen->GridNotas, &QTableWidget::cellDoubleClicked);
        // The grid gets three rows by hand, so that row 2 exists whatever the university offers.
        screen->GridNotas->setRowCount(3);
        screen->GridNotas->setCurrentCell(2, 0);
        QTest::keyClick(screen->GridNotas, Qt::Key_Enter);
        QCOMPARE(doubleClicks.size(), 1);
        // The signal's first argument is the row, which has to be the current one and not the
        // first.
        QCOMPARE(doubleClicks.first().first().toInt(), 2);
    }

    void closingAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << int(NoticeNo);
        QTest::newRow("yes") << int(NoticeYes);
    }
    void closingAsks()
    {
        QFETCH(int, answer);
        withStarMap = true;
        createScreen();
        // The stars pulsing on the star map are this screen's to stop.
        QCOMPARE(screen->TimerEstrellas, stars->TimerEstrellas);
        int quits = 0;
        // The hook replaces the real end of the program with a counter. It holds a reference to a
        // local variable, so it is replaced by an empty one before the test ends.
        ScreenWindow::setQuitHook([&quits] { ++quits; });
        // The answer has to be ready before the close event, which asks its question while it is
        // being handled.
        fake->noticeAnswers = {answer};
        // Opening the presentation starts its timer, and the star timer is started by hand, so
        // there are running timers to stop.
        screen->botinfo1Click();
        screen->TimerEstrellas->start();
        QVERIFY(screen->Timergrado->isActive());

        // Sending the event alone, without calling close, leaves the window up. Its accepted flag
        // then tells what the screen decided.
        QCloseEvent close;
        QCoreApplication::sendEvent(screen.get(), &close);

        QCOMPARE(fake->notices.size(), 1);
        QCOMPARE(fake->notices.first().question, QStringLiteral("T49"));
        QVERIFY(!fake->notices.first().withField);
        // The timers stop with either answer, so staying in the screen does not set them going
        // again.
        QVERIFY(!screen->Timergrado->isActive());
        QVERIFY(!screen->Timerfrase->isActive());
        QVERIFY(!screen->TimerEstrellas->isActive());
        QCOMPARE(close.isAccepted(), answer == NoticeYes);
        QCOMPARE(quits, answer == NoticeYes ? 1 : 0);
        QVERIFY(screen->isVisible());
        ScreenWindow::setQuitHook([] {});
    }

    void publisherPages_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("selectividad");
        QTest::addColumn<QString>("grants");
        // An empty host stands for no setting at all, which makes the screen use the one built in.
        QTest::newRow("built-in host") << QString() << QStringLiteral("https://www.sendera.es/elsendera/static.php?page=Selectividad")
                                       << QStringLiteral("https://www.sendera.es/elsendera/static.php?page=BecasUniversitarias");
        QTest::newRow("host from the settings") << QStringLiteral("http://example.org/guia")
                                                << QStringLiteral("http://example.org/guia/elsendera/static.php?page=Selectividad")
                                                << QStringLiteral("http://example.org/guia/elsendera/static.php?page=BecasUniversitarias");
    }
    void publisherPages()
    {
        QFETCH(QString, host);
        QFETCH(QString, selectividad);
        QFETCH(QString, grants);
        // The same names the program uses for its settings, in the temporary folder chosen by
        // initTestCase.
        QSettings settings(QStringLiteral("Sendera"), QStringLiteral("sendera"));
        if (host.isEmpty())
            settings.remove(QStringLiteral("web/publisher"));
        else
            settings.setValue(QStringLiteral("web/publisher"), host);
        // Written out now, so that the screen reads the new value when it asks for the host.
        settings.sync();
        createScreen();
        screen->botinfo2Click();
        screen->botinfo3Click();
        QCOMPARE(fake->openedUrls.size(), 2);
        QCOMPARE(fake->openedUrls[0].toString(), selectividad);
        QCOMPARE(fake->openedUrls[1].toString(), grants);
        // The folder is shared by all the tests, so the setting is removed to give the later ones
        // the built-in host.
        settings.remove(QStringLiteral("web/publisher"));
    }

    // Without a browser the user is told the page did not open.
    void publisherPageThatDoesNotOpen()
    {
        createScreen();
        fake->openSucceeds = false;
        screen->botinfo3Click();
        QCOMPARE(fake->openedUrls.size(), 1);
        QCOMPARE(fake->messages, QStringList{it(607)});
        // Guards the comparison above: with an empty text it would also accept a message that says
        // nothing.
        QVERIFY(!it(607).isEmpty());
    }

    // Steps 0 to 9: each sentence in turn, revealed from the left; the
    // covers slide away; at 9 the arrow is disabled and the step stays.
    void presentationSteps()
    {
        createScreen();
        NewTitlesPresentation &p = *screen->PanelGradosT;
        screen->BotinfoClick();
        screen->botinfo1Click();
        QVERIFY(p.isVisible());
        QVERIFY(!screen->PanelMenu2->isVisible());
        QCOMPARE(p.geometry(), QRect(0, 0, 1024, 768));
        const QImage background = p.ImageGrados->pixmap().toImage();
        // The background runs from white at the top to green at the bottom, so the two corners are
        // enough to show that it was drawn.
        QCOMPARE(background.pixelColor(0, 0), QColor(255, 255, 255));
        QCOMPARE(background.pixelColor(0, 767), QColor(0, 128, 0));

        // Calls the timers' handlers directly, so a step takes no real time. The cover's timer
        // runs to its end first and the sentence's after it. The limit of 2000 ticks keeps a timer
        // that never stops from hanging the test.
        const auto runStep = [&p] {
            for (int tick = 0; p.Timergrado->isActive() && tick < 2000; ++tick)
                p.TimergradoTimer();
            for (int tick = 0; p.Timerfrase->isActive() && tick < 2000; ++tick)
                p.TimerfraseTimer();
        };
        // One sentence for each of the steps 0 to 8. The third and the last are made of two
        // interface texts joined by a blank.
        const QStringList sentences = {
            QStringLiteral("T539"), QStringLiteral("T540"), QStringLiteral("T541 T542"), QStringLiteral("T543"),
            QStringLiteral("T544"), QStringLiteral("T545"), QStringLiteral("T546"), QStringLiteral("T547"),
            QStringLiteral("T548 T549"),
        };
        for (int s = 0; s <= 8; ++s) {
            // Opening the presentation already starts step 0, so the arrow is pressed from the
            // second round on.
            if (s > 0)
                p.BotAvanzaClick();
            QCOMPARE(p.step(), s);
            runStep();
            QCOMPARE(p.LabelGTexto->text(), sentences[s]);
            // The label grows as the sentence is revealed; a width past sentenceWidth means that
            // it has been uncovered in full.
            QVERIFY(p.LabelGTexto->width() > NewTitlesPresentation::sentenceWidth);
            QVERIFY(p.BotAvanza->isEnabled());
        }
        // Every cover but the last is gone; the sliding ones ended where they slid to.
        for (int k = 1; k <= 7; ++k)
            QCOMPARE(p.PanelMueve[size_t(k)]->width(), 0);
        // This cover shrinks towards its right edge. QRect's right is the last column inside, so
        // one more is where a width of 0 ends up.
        QCOMPARE(p.PanelMueve[6]->x(), NewTitlesPresentation::coverGeometry(6).right() + 1);

        p.BotAvanzaClick();
        QCOMPARE(p.step(), 9);
        runStep();
        QVERIFY(!p.Timergrado->isActive());
        QVERIFY(!p.BotAvanza->isEnabled());
        // The handler is called past the disabled button, so it has to hold the last step by
        // itself.
        p.BotAvanzaClick();
        QCOMPARE(p.step(), 9);
        QVERIFY(!p.Timergrado->isActive());

        // Closing it gives the arrow back; opening again starts covered.
        p.BotAcabarGClick();
        QVERIFY(!p.isVisible());
        QVERIFY(p.BotAvanza->isEnabled());
        screen->botinfo1Click();
        QCOMPARE(p.step(), 0);
        // Cover 7 had shrunk to nothing, so its full geometry shows that the covers were put back
        // on opening.
        QCOMPARE(p.PanelMueve[7]->geometry(), NewTitlesPresentation::coverGeometry(7));
    }

    // Quick presses skip steps but never run past the last one, and the
    // stepping timer stops there.
    void presentationQuickPresses()
    {
        createScreen();
        NewTitlesPresentation &p = *screen->PanelGradosT;
        screen->botinfo1Click();
        // Twenty presses are more than the nine steps, and one tick after each is too few for a
        // cover to finish sliding. A skipped step therefore has to clear its own cover.
        for (int i = 0; i < 20; ++i) {
            p.BotAvanzaClick();
            p.TimergradoTimer();
        }
        QCOMPARE(p.step(), 9);
        QVERIFY(!p.Timergrado->isActive());
        QVERIFY(!p.BotAvanza->isEnabled());
        // The skipped steps' covers are gone all the same.
        QCOMPARE(p.PanelMueve[7]->width(), 0);
        QCOMPARE(p.PanelMueve[1]->width(), 0);
    }

    // The print buttons print what the screen shows, read back from the PDF.
    void printButtons()
    {
        createScreen();
        QTemporaryDir out;
        QVERIFY(out.isValid());
        screen->MenuCarUni3Click();
        screen->mapaClick(1);
        screen->ListComunidadClick(1);
        QVERIFY(!screen->BotImprimir->isHidden());
        // The fake dialog sends the print to this file, which has to be set before each click.
        fake->printToPdf = out.filePath(QStringLiteral("university.pdf"));
        screen->BotImprimir->click();
        QCOMPARE(fake->printDialogs, 1);
        QString error;
        QList<PdfText> pdf = readPdfText(fake->printToPdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Holds pdf by reference, so the same helper searches each document read into it later.
        auto has = [&pdf](const QString &text) {
            return std::any_of(pdf.begin(), pdf.end(), [&](const PdfText &t) { return t.text.contains(text); });
        };
        QVERIFY(has(QStringLiteral("T289: Universidad de Sevilla")));
        QVERIFY(has(QStringLiteral("IES Prueba")));

        // The title's sheet, from the right-hand column.
        degreesState().SelectedTitle = 1;
        const QString name = universityData().carreran.text(1).trimmed();
        fake->printToPdf = out.filePath(QStringLiteral("sheet.pdf"));
        screen->BotImprimirN->click();
        QCOMPARE(fake->printDialogs, 2);
        // Printing the sheet takes the university's list away, while the cancelled print further
        // down leaves the view as it is.
        QVERIFY(screen->GridNotas->isHidden());
        pdf = readPdfText(fake->printToPdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(has(QStringLiteral("T522: ") + name));
        QVERIFY(has(QStringLiteral("T278")));
        // A flag left on would send the next title's lines to the print table instead of the grid.
        QVERIFY(!degreesState().PrintRun);

        // Cancelled: nothing printed, the list stays.
        fake->printConfirm = false;
        fake->printToPdf = out.filePath(QStringLiteral("cancelled.pdf"));
        screen->BotImprimirN->click();
        // The dialog was opened, so the count rises, but no file was made.
        QCOMPARE(fake->printDialogs, 3);
        QVERIFY(!QFileInfo::exists(fake->printToPdf));

        // An art's text: shown whether printed or not.
        fx->writeLines(QStringLiteral("cas/musica"),
                       {QStringLiteral("Enseñanzas de música"), QStringLiteral("f1"), QStringLiteral("Grado superior"),
                        QStringLiteral("f2"), QStringLiteral("01Conservatorio de Sevilla   http://csm.es")});
        screen->BotRetrocederClick();
        screen->BotMusicaClick();
        QVERIFY(degreesState().ArtsMode);
        // The answer is still to cancel, so the text can't have reached the list by way of a
        // finished print.
        screen->BotImprimirN->click();
        QCOMPARE(fake->printDialogs, 4);
        QVERIFY(!QFileInfo::exists(fake->printToPdf));
        // Three rows from five lines: the f1 and f2 lines are not shown as text, and the school
        // loses the two digits in front of its name.
        QCOMPARE(screen->ListSel->count(), 3);
        QCOMPARE(screen->ListSel->item(2)->text(), QStringLiteral("Conservatorio de Sevilla   http://csm.es"));
        fake->printConfirm = true;
        fake->printToPdf = out.filePath(QStringLiteral("music.pdf"));
        screen->BotImprimirN->click();
        // Read again after the confirmed print, to find the heading, the school and the section in
        // the document as well as on the screen.
        pdf = readPdfText(fake->printToPdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(has(QStringLiteral("T530")));
        QVERIFY(has(QStringLiteral("Conservatorio de Sevilla")));
        QVERIFY(has(QStringLiteral("Grado superior")));
    }
};

// Starts a Qt application and runs the slots in their order. The class is declared in a source
// file and not in a header, so the code generated for it is included below.
QTEST_MAIN(DegreesScreen)
#include "tst_grados.moc"

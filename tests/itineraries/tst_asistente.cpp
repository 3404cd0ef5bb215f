// The assistant on the sample data: every door of both panels leads to its
// screen through the screen's entry operation and back, the helicopter's
// flight shows the buttons of its arrow, the text sequence, the two list
// panels, Back, and no timer left running on the hidden window.

#include "fakeplatform.h"
#include "fixture.h"

#include "asistente.h"
#include "gradosload.h"
#include "guidefiles.h"
#include "itinerarios.h"
#include "menubutton.h"
#include "menulabel.h"
#include "look.h"
#include "navigation.h"
#include "startup.h"
#include "texts.h"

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

// A screen a door opens: it counts the runs of its entry operation.
class Probe : public ScreenWindow {
public:
    int entries = 0;
    void entry() { ++entries; }
};

enum class Target { Certificates, Basic, Intermediate, Itineraries, Catalogue, Questionnaire, Degrees, Higher, Advice };

ScreenEntry &entryOf(Target t)
{
    Navigation &n = navigation();
    switch (t) {
    case Target::Certificates: return n.certificates;
    case Target::Basic: return n.basic;
    case Target::Intermediate: return n.intermediate;
    case Target::Itineraries: return n.itineraries;
    case Target::Catalogue: return n.catalogue;
    case Target::Questionnaire: return n.questionnaire;
    case Target::Degrees: return n.degrees;
    case Target::Higher: return n.higher;
    case Target::Advice: return n.advice;
    }
    return n.degrees;
}

constexpr Target allTargets[] = {Target::Certificates, Target::Basic, Target::Intermediate,
                                 Target::Itineraries, Target::Catalogue, Target::Questionnaire,
                                 Target::Degrees, Target::Higher, Target::Advice};

} // namespace

Q_DECLARE_METATYPE(Target)

class Assistant : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir;
    std::unique_ptr<Fixture> fx;
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<TForm5> screen;
    std::unique_ptr<QWidget> menu;
    std::map<Target, std::unique_ptr<Probe>> probes;

    QPushButton *button(const char *name) const { return screen->findChild<QPushButton *>(QLatin1String(name)); }

    // Every timer as fast as the event loop allows.
    void quickTimers()
    {
        for (QTimer *t : screen->findChildren<QTimer *>())
            t->setInterval(0);
    }

    void flyTo(int choice)
    {
        screen->arrowClick(choice);
        QTRY_VERIFY(!screen->TimerVuela->isActive() && !screen->TimerVuela2->isActive());
    }

private slots:
    void initTestCase() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path()); }

    void init()
    {
        fx = std::make_unique<Fixture>();
        if (!fx->copySampleData())
            QSKIP("the built sample data folder is not available");
        fake = std::make_unique<FakePlatform>();
        QVERIFY(startupLoading(fx->programFolder()));
        QVERIFY(loadInformationLines()); // read by the itineraries screen, created before
        navigation() = Navigation();
        menu = std::make_unique<QWidget>();
        navigation().mainMenu = menu.get();
        screen = std::make_unique<TForm5>();
        navigation().assistant.set(screen.get(), &TForm5::entryClick);
        for (Target t : allTargets) {
            probes[t] = std::make_unique<Probe>();
            entryOf(t).set(probes[t].get(), &Probe::entry);
        }
        // As the main menu's door opens it.
        QCOMPARE(navigation().assistant.enter(), screen.get());
        navigation().fromAssistant = true;
        screen->show();
        quickTimers();
    }

    void cleanup()
    {
        screen.reset();
        probes.clear();
        menu.reset();
        fake.reset();
        fx.reset();
    }

    void startPanelRunsTheIntroText()
    {
        QVERIFY(screen->PInicio->isVisible());
        QCOMPARE(screen->arrowChoice(), 9);
        QVERIFY(screen->TimerMueTexBotBACHI->isActive());
        QVERIFY(screen->Textoinicio->text().startsWith(it(457)));
        // Ticks by hand: 2 pixels up each, back to 57 once the text has
        // left the panel at the top.
        screen->TimerMueTexBotBACHI->setInterval(100000);
        QLabel *text = screen->Textoinicio;
        const int top = text->y();
        QMetaObject::invokeMethod(screen->TimerMueTexBotBACHI, "timeout", Qt::DirectConnection);
        QCOMPARE(text->y(), top - 2);
        int ticks = 1;
        while (text->y() != 57 && ticks < 10000) {
            QVERIFY(text->y() + text->height() > 0); // never beyond the top unseen
            QMetaObject::invokeMethod(screen->TimerMueTexBotBACHI, "timeout", Qt::DirectConnection);
            ++ticks;
        }
        QCOMPARE(text->y(), 57);
        QCOMPARE(ticks, (top + text->height() + 1) / 2);
    }

    void doors_data()
    {
        QTest::addColumn<int>("arrow");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Target>("target");
        QTest::newRow("ESO, certificates") << 2 << "BDejar" << Target::Certificates;
        QTest::newRow("ESO, basic training") << 2 << "BGarantia" << Target::Basic;
        QTest::newRow("ESO, itineraries") << 3 << "Biti" << Target::Itineraries;
        QTest::newRow("ESO, intermediate") << 3 << "BtGM" << Target::Intermediate;
        QTest::newRow("ESO, catalogue") << 3 << "CatTit" << Target::Catalogue;
        QTest::newRow("ESO, ESO questionnaire") << 4 << "BcBachi" << Target::Itineraries;
        QTest::newRow("ESO, questionnaire") << 4 << "BotProfe" << Target::Questionnaire;
        QTest::newRow("Bachillerato, degrees") << 7 << "BiCar" << Target::Degrees;
        QTest::newRow("Bachillerato, higher") << 7 << "BFpTitGsAsis" << Target::Higher;
        QTest::newRow("Bachillerato, itineraries") << 7 << "BitiB" << Target::Itineraries;
        QTest::newRow("Bachillerato, catalogue") << 7 << "CatTitB" << Target::Catalogue;
        QTest::newRow("Bachillerato, advice") << 8 << "BConsejoAsis" << Target::Advice;
        QTest::newRow("Bachillerato, questionnaire") << 8 << "BotProfeB" << Target::Questionnaire;
    }

    // Each button opens its screen through the screen's entry operation,
    // with the assistant flag set; that screen's Back returns here.
    void doors()
    {
        QFETCH(int, arrow);
        QFETCH(QString, button);
        QFETCH(Target, target);
        if (arrow <= 4)
            screen->L41Click();
        else
            screen->Lb1Click();
        flyTo(arrow);
        QPushButton *b = screen->findChild<QPushButton *>(button);
        QVERIFY(b);
        QVERIFY(b->isVisible());
        QVERIFY(!screen->TimerMueTexFleESO->isActive()); // the arrow ended the sequence
        QTest::mouseClick(b, Qt::LeftButton);
        Probe *p = probes[target].get();
        QCOMPARE(p->entries, 1);
        QVERIFY(p->isVisible());
        QVERIFY(!screen->isVisible());
        QVERIFY(navigation().fromAssistant);
        QVERIFY(screen->runningTimers().isEmpty());
        for (Target other : allTargets)
            if (other != target)
                QCOMPARE(probes[other]->entries, 0);
        // Back on that screen, with the flag set.
        p->handOverTo(navigation().fromAssistant ? navigation().assistant.data() : navigation().mainMenu.data());
        QVERIFY(screen->isVisible());
        QVERIFY(b->isVisible()); // as it was left
        QVERIFY(!screen->PInicio->isVisible());
    }

    // The real itineraries screen: Biti opens its itineraries at once,
    // BcBachi its menu with the ESO questionnaire's button; its Back returns
    // to the assistant.
    void itinerariesDoors()
    {
        QVERIFY(loadDegreesLanguageFiles());
        prepareDegreesLanguageTables();
        QVERIFY(loadDegreesCommonFiles());
        TForm2 itineraries;
        navigation().itineraries.set(&itineraries, &TForm2::openItineraryMode);
        screen->L41Click();
        flyTo(3);
        QTest::mouseClick(screen->Biti, Qt::LeftButton);
        QVERIFY(itineraries.isVisible());
        QVERIFY(itineraries.PanelItiner->isVisible());
        itineraries.BitAcabarLogseClick();
        QVERIFY(screen->isVisible());
        QVERIFY(!itineraries.isVisible());
        flyTo(4);
        QTest::mouseClick(screen->BcBachi, Qt::LeftButton);
        QVERIFY(itineraries.isVisible());
        QVERIFY(itineraries.botCuestio->isVisible());
        QVERIFY(itineraries.PanelMenu->isVisible());
    }

    void aMissingScreenLeavesItsButtonDoingNothing()
    {
        navigation().higher = static_cast<QWidget *>(nullptr);
        screen->Lb1Click();
        flyTo(7);
        QTest::mouseClick(screen->BFpTitGsAsis, Qt::LeftButton);
        QVERIFY(screen->isVisible());
        QCOMPARE(probes[Target::Higher]->entries, 0);
    }

    void basicAndIntermediateDoorsSetTheirPaths()
    {
        navigation().placesPath = true;
        navigation().intermediateQuestionnaire = true;
        screen->L41Click();
        flyTo(2);
        QTest::mouseClick(screen->BGarantia, Qt::LeftButton);
        QVERIFY(navigation().titlesPath);
        QVERIFY(!navigation().placesPath);
        probes[Target::Basic]->handOverTo(screen.get());
        flyTo(3);
        QTest::mouseClick(screen->BtGM, Qt::LeftButton);
        QVERIFY(!navigation().intermediateQuestionnaire);
    }

    void flight_data()
    {
        QTest::addColumn<int>("arrow");
        QTest::addColumn<int>("down");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("Image2") << 2 << 0 << QStringList{"BGarantia", "BDejar", "BotDiversi"};
        QTest::newRow("Image3") << 3 << 0 << QStringList{"BtGM", "Biti", "CatTit"};
        QTest::newRow("Image4") << 4 << 52 << QStringList{"BcBachi", "BotProfe"};
        QTest::newRow("Image6") << 6 << 0 << QStringList{"BotFP", "BotFP2"};
        QTest::newRow("Image7") << 7 << 52 << QStringList{"BFpTitGsAsis", "BiCar", "CatTitB", "BitiB"};
        QTest::newRow("Image8") << 8 << 52 << QStringList{"BConsejoAsis", "BotProfeB"};
    }

    // The buttons appear when the helicopter arrives, 26 ticks later:
    // 104 pixels to the right, and 52 down for the lower arrows.
    void flight()
    {
        QFETCH(int, arrow);
        QFETCH(int, down);
        QFETCH(QStringList, buttons);
        const bool eso = arrow <= 4;
        eso ? screen->L41Click() : screen->Lb1Click();
        QTimer *timer = eso ? screen->TimerVuela : screen->TimerVuela2;
        timer->setInterval(100000); // ticks by hand
        screen->arrowClick(arrow);
        QVERIFY(timer->isActive());
        QLabel *heli = eso ? screen->he : screen->HeB;
        const QPoint start = heli->pos();
        QCOMPARE(start.x(), (eso ? screen->p4 : screen->Pb)->width());
        for (int tick = 1; tick <= TForm5::flightTicks; ++tick) {
            for (const QString &name : buttons)
                QVERIFY2(!button(name.toLatin1())->isVisible(), qPrintable(name));
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        }
        QVERIFY(!timer->isActive());
        QCOMPARE(heli->pos(), start + QPoint(104, down));
        for (const QString &name : buttons)
            QVERIFY2(button(name.toLatin1())->isVisible(), qPrintable(name));
        QCOMPARE(screen->buttonsOfChoice(arrow).size(), buttons.size());
    }

    void textSequenceShowsTheThreeTextsAndEnds()
    {
        screen->L41Click();
        QTRY_VERIFY_WITH_TIMEOUT(screen->textStage() == 0 && !screen->TimerMueTexFleESO->isActive(), 20000);
        for (QWidget *w : {static_cast<QWidget *>(screen->LabelT1), static_cast<QWidget *>(screen->LabelT2),
                           static_cast<QWidget *>(screen->LabelT3), static_cast<QWidget *>(screen->Image2),
                           static_cast<QWidget *>(screen->Image3), static_cast<QWidget *>(screen->Image4)})
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(!screen->Panel1->isVisible());
        QCOMPARE(screen->LabelT3->text(), it(485) + QLatin1Char('\n') + it(486));
        QVERIFY(!screen->introPending());
    }

    void listPanels()
    {
        screen->Lb1Click();
        screen->BotFP2Click();
        QVERIFY(screen->PanelFP2->isVisible());
        QCOMPARE(screen->ListFP2->count() >= 5, true);
        QCOMPARE(screen->ListFP2->item(0)->text(), it(480));
        QCOMPARE(screen->ListFP2->item(3)->text(), QString());
        QCOMPARE(screen->ListFP2->item(4)->text(), it(483));
        screen->BotFPClick();
        QCOMPARE(screen->ListFP2->count(), 5);
        QCOMPARE(screen->ListFP2->item(4)->text(), it(715));
        QTest::mouseClick(screen->BotCerrar2, Qt::LeftButton);
        QVERIFY(!screen->PanelFP2->isVisible());
        screen->L41Click();
        screen->BotDiversiClick();
        QVERIFY(screen->PanelDiversifi->isVisible());
        for (int i = 0; i < screen->ListBox1->count(); ++i)
            QVERIFY(!screen->ListBox1->item(i)->text().isEmpty());
    }

    void backLeavesForTheMainMenu()
    {
        QTest::mouseClick(screen->BotRetroAsis, Qt::LeftButton);
        QVERIFY(!navigation().fromAssistant);
        QVERIFY(menu->isVisible());
        QVERIFY(!screen->isVisible());
        QVERIFY(screen->runningTimers().isEmpty());
    }

    void quickArrowPressesKeepOneFlight()
    {
        screen->L41Click();
        for (int arrow : {2, 3, 4, 2, 3})
            screen->arrowClick(arrow);
        QCOMPARE(screen->runningTimers(), QList<QTimer *>{screen->TimerVuela});
        QTRY_VERIFY(!screen->TimerVuela->isActive());
        // Only the last arrow's flight arrived.
        for (QPushButton *b : screen->buttonsOfChoice(3))
            QVERIFY(b->isVisible());
        for (int arrow : {2, 4})
            for (QPushButton *b : screen->buttonsOfChoice(arrow))
                QVERIFY(!b->isVisible());
    }
};

QTEST_MAIN(Assistant)
#include "tst_asistente.moc"

// Click benchmark: the program started in this process, as far as its main
// menu, then driven with synthetic clicks. For every action it prints the
// time from the click to the end of the repaint that answers it: the first
// time, and the median and worst of the later rounds.
//
//   bench_clicks [rounds [program folder]]   (default 3 rounds; offscreen)
//   bench_clicks --x11 [rounds [folder]]     the same on $DISPLAY (e.g. Xvfb)
//   --precreate (after --x11 if both)        every screen's native window
//                                            created before the clicks, its cost shown
//
// The actions, per door of the main menu: the opening of the module's screen
// as the last frame of the door's animation does it (entry operation, shown,
// painted), then the module's main path (degrees: the titles view, a branch,
// a title, its cut-off marks, where to study, a community, a university's
// marks, the print, back; the vocational levels: a family, a title, the
// map, a community, its centre listing, back; and so on for every module),
// clicks on the first rows of up to two lists the screen shows, the menu
// shown again, and then the click on the door itself (the menu starts its
// walk; the walk and the door's animation run on their own timers to the
// screen's opening, which is not counted again).
// Besides the doors: the statistics window, and the configuration panel
// opened and closed.
//
// The path's components are found by name when each step runs, so a screen
// whose components are built on first use, or changed, still runs: a step
// whose component or handler is not there (or not shown) is listed as skipped.
// Print dialogs are answered "no" (the click up to the dialog is measured).
//
// The end of the repaint is the point where the events the action posted
// (the update requests among them) have been handled; a window that got no
// paint by then is repainted, so every figure includes one paint at least.

#include "desktopplatform.h"
#include "look.h"
#include "menubutton.h"
#include "navigation.h"
#include "platform.h"
#include "principal.h"
#include "programstart.h"
#include "regiongrids.h"
#include "regionmap.h"
#include "startup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMetaMethod>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace sendera;

// Counts the paints of any widget while an action is measured.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

PaintCounter *counter = nullptr;

// Action name -> the time of every round, in order.
std::vector<std::string> order;
std::map<std::string, std::vector<double>> timings;

void record(const std::string &name, double ms)
{
    if (!timings.count(name))
        order.push_back(name);
    timings[name].push_back(ms);
}

// The frame that answers an action: the posted events handled, and a paint
// forced on the window in front when none happened.
template <typename Action>
void measure(const std::string &name, Action action)
{
    counter->paints = 0;
    QElapsedTimer clock;
    clock.start();
    QWidget *front = action();
    QCoreApplication::processEvents();
    if (counter->paints == 0 && front && front->isVisible())
        front->repaint();
    record(name, double(clock.nsecsElapsed()) / 1e6);
}

struct Door {
    const char *name;
    MenuLabel *Tform0::*label;
    ScreenEntry Navigation::*screen;
};

const Door doors[] = {
    {"degrees", &Tform0::LabelCarreras, &Navigation::degrees},
    {"catalogue", &Tform0::LabelCat, &Navigation::catalogue},
    {"higher", &Tform0::LabelFpS, &Navigation::higher},
    {"itineraries", &Tform0::LabelIti, &Navigation::itineraries},
    {"intermediate", &Tform0::LabelFPM, &Navigation::intermediate},
    {"basic", &Tform0::LabelFPip, &Navigation::basic},
    {"questionnaire", &Tform0::LabelProfe, &Navigation::questionnaire},
    {"advice", &Tform0::LabelCuesB, &Navigation::advice},
    {"eso questionnaire", &Tform0::LabelCuesE, &Navigation::esoQuestionnaire},
    {"assistant", &Tform0::LabelAsistente, &Navigation::assistant},
    {"certificates", &Tform0::LabelDejar, &Navigation::certificates},
};

void waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QTest::qWait(10);
}

QList<QWidget *> otherWindows(QWidget *menu)
{
    QList<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != menu && w->isVisible())
            shown.append(w);
    return shown;
}

// Back to the menu as a screen's way back ends: the screens hidden, the menu shown.
void backToMenu(Tform0 *menu, const std::string &name)
{
    measure(name, [menu] {
        for (QWidget *w : otherWindows(menu))
            w->hide();
        menu->show();
        menu->raise();
        menu->activateWindow();
        return static_cast<QWidget *>(menu);
    });
}

// The desktop platform with its modal dialogs answered at once: a print or
// save dialog is cancelled, a question answered "no", nothing is opened, so
// the clicks that lead to them are measured up to the dialog.
class BenchPlatform final : public Platform {
public:
    Platform *desktop = nullptr;
    void messageBox(const QString &text) override { desktop->messageBox(text); }
    int notice(NoticeRequest &) override { return NoticeNo; }
    bool printDialog(QPrinter &, QWidget *) override { return false; }
    QString saveDialog(const QString &, const QString &, QWidget *) override { return {}; }
    bool openUrl(const QUrl &) override { return true; }
    bool openDocument(const QString &) override { return true; }
};

// One step of a module's main path. The component `name` is clicked when
// it is shown: a button or label at its centre, an item view at row `row`
// (from 0); without such a component the handler `slot` of the screen (or
// of one of its parts) is called, with `row` when it takes an int. A map
// step moves over community `row` of the region map shown and clicks it.
// A step with only a wait lets the screen's own timers run, unmeasured.
struct Step {
    const char *label;
    const char *name = nullptr;
    const char *slot = nullptr;
    int row = -1;
    int waitMs = 0;
    bool map = false;
};

Step click(const char *label, const char *name, const char *slot = nullptr) { return {label, name, slot}; }
Step row(const char *label, const char *name, int row, const char *slot = nullptr) { return {label, name, slot, row}; }
Step handler(const char *label, const char *slot, int arg = -1) { return {label, nullptr, slot, arg}; }
Step mapCommunity(const char *label, int community) { return {label, nullptr, nullptr, community, 0, true}; }
Step settle(int ms) { return {nullptr, nullptr, nullptr, -1, ms}; }

// Steps that found nothing to click, by action name (reported once).
std::set<std::string> skipped;

QWidget *shownChild(QWidget *screen, const char *name)
{
    for (QWidget *w : screen->findChildren<QWidget *>(QString::fromLatin1(name)))
        if (w->isVisible())
            return w;
    return nullptr;
}

// The object among the screen and its parts that has the handler, and
// whether it takes an int.
QObject *handlerOwner(QWidget *screen, const char *slot, bool *takesInt)
{
    QList<QObject *> objects{screen};
    objects += screen->findChildren<QObject *>();
    for (QObject *o : objects) {
        const QMetaObject *m = o->metaObject();
        for (int i = m->methodOffset(); i < m->methodCount(); ++i) {
            const QMetaMethod method = m->method(i);
            if (method.name() != slot)
                continue;
            if (method.parameterCount() == 0 || (method.parameterCount() == 1 && method.parameterType(0) == QMetaType::Int)) {
                *takesInt = method.parameterCount() == 1;
                return o;
            }
        }
    }
    return nullptr;
}

// A point of community r on the Spain map, in the map's own pixels.
QPoint communityPoint(int r)
{
    for (int x = 1; x <= mapWidth; ++x)
        for (int y = 1; y <= spainMapHeight; ++y)
            if (regionGrids().community(x, y) == r)
                return {x, y};
    return {};
}

// Runs one step on `screen`; false when it found nothing to act on.
bool runStep(QWidget *screen, const Step &step, const std::string &name)
{
    if (step.map) {
        RegionMap *map = nullptr;
        for (RegionMap *m : screen->findChildren<RegionMap *>())
            if (m->isVisible())
                map = m;
        const QPoint p = communityPoint(step.row);
        if (!map || p.isNull())
            return false;
        measure(name, [map, p] {
            map->mapaMouseMove(p.x(), p.y());
            map->mapaClick();
            return map->window();
        });
        return true;
    }
    if (step.name) {
        if (QWidget *w = shownChild(screen, step.name)) {
            if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
                const int r = std::max(step.row, 0);
                if (view->model() && r < view->model()->rowCount()) {
                    view->scrollTo(view->model()->index(r, 0));
                    const QRect rect = view->visualRect(view->model()->index(r, 0));
                    if (rect.isValid()) {
                        measure(name, [view, rect] {
                            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
                            return view->window();
                        });
                        return true;
                    }
                }
            } else {
                measure(name, [w] {
                    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
                    return w->window();
                });
                return true;
            }
        }
    }
    if (step.slot) {
        bool takesInt = false;
        if (QObject *owner = handlerOwner(screen, step.slot, &takesInt)) {
            const int arg = std::max(step.row, 0);
            measure(name, [owner, slot = step.slot, takesInt, arg, screen] {
                if (takesInt)
                    QMetaObject::invokeMethod(owner, slot, Qt::DirectConnection, Q_ARG(int, arg));
                else
                    QMetaObject::invokeMethod(owner, slot, Qt::DirectConnection);
                // The handler may have handed over to another window.
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->isActiveWindow())
                        return w;
                return screen->isVisible() ? screen : screen->window();
            });
            return true;
        }
    }
    return false;
}

// The window in front after a step (a step may hand over to another screen).
QWidget *frontScreen(QWidget *menu, QWidget *current)
{
    if (current && current->isVisible())
        return current;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != menu && w->isVisible() && qobject_cast<ScreenWindow *>(w))
            return w;
    return current;
}

void runPath(QWidget *menu, QWidget *screen, const std::string &base, const std::vector<Step> &path)
{
    for (const Step &step : path) {
        if (!step.label) {
            QTest::qWait(step.waitMs);
            continue;
        }
        screen = frontScreen(menu, screen);
        const std::string name = base + ": " + step.label;
        if (!screen || !runStep(screen, step, name))
            skipped.insert(name);
    }
}

// Each module's main path, from its screen just opened.
const std::map<std::string, std::vector<Step>> &mainPaths()
{
    static const std::map<std::string, std::vector<Step>> paths{
        {"degrees",
         {settle(300), click("titles view", "menunuevo1", "menunuevo1Click"),
          row("a branch", "Listramas", 0, "ListramasClick"), row("a title", "listgrados", 1, "listgradosMouseUp"),
          click("the title's cut-off marks", "BotCorte", "BotCorteMouseUp"),
          click("back", "ButtonRetroN", "ButtonRetroNClick"), click("back again", "BotRetroceder", "BotRetrocederClick"),
          settle(100), click("where to study", "MenuCarUni3", "MenuCarUni3Click"),
          handler("a community", "mapaClick", 1), handler("a university's marks", "ListComunidadClick", 1),
          click("print (dialog cancelled)", "BotImprimir", "BotImprimirClick"),
          click("back", "BotRetroceder", "BotRetrocederClick")}},
        {"higher",
         {settle(300), click("families", "MenuFP1", "MenuFP1Click"), row("a group of families", "ListPreFam", 0),
          row("a family", "ListPreFam", 1), row("a title", "ListTitFP", 0),
          click("the map", "MenuFpTit1", "MenuFpTit1Click"), mapCommunity("a community", 1),
          row("its centre listing, a row", "reja", 0), click("back", "BotRetrocederFP", "BotRetrocederFPClick"),
          click("back again", "BotRetrocederFP", "BotRetrocederFPClick")}},
        {"intermediate",
         {settle(300), click("families", "botTit2"), row("a group of families", "ListPreFam", 0),
          row("a family", "ListPreFam", 1), row("a title (its map)", "ListTit", 0), mapCommunity("a community", 1), row("its centre listing, a row", "reja", 0),
          click("back", "BotRetrocederFP", "BotRetrocederFPClick"),
          click("back again", "BotRetrocederFP", "BotRetrocederFPClick")}},
        {"basic",
         {settle(300), row("a family", "ListSelFp", 0, "ListSelFpMouseUp"),
          row("a title", "ListTitFP", 0, "ListTitFPMouseUp"), click("the map", "BotLug", "BotLugClick"),
          mapCommunity("a community", 1), row("its centre listing, a row", "reja", 0),
          click("back", "BotRetrocederFP", "BotRetrocederFPClick")}},
        {"catalogue",
         {settle(300), row("a family", "ListFam", 0, "ListFamClick"), row("a title", "ListCat1", 0),
          click("back", "BotRetroceder", "BotRetrocederMouseUp")}},
        {"itineraries",
         {settle(300), click("itineraries", "BotItinerarios", "BotItinerariosClick"), settle(300),
          handler("an itinerary (its subjects)", "entryClick", 3), handler("another itinerary", "entryClick", 7),
          handler("close", "FormClick"), click("LOMCE", "BotLOMCE", "BotLOMCEClick"), settle(200),
          click("LOMCE: next", "BitFleDe", "BitFleDeClick"), click("LOMCE: next again", "BitFleDe", "BitFleDeClick"),
          click("LOMCE: previous", "BitFleIz", "BitFleIzClick"), click("LOMCE: close", "BotCerrar", "BotCerrarClick")}},
        {"questionnaire",
         {settle(300), click("start", "BotCuestio", "BotCuestioClick"), handler("a page: an answer", "ListSelMouseUp", 1),
          handler("next page", "BotFraSigClick"), handler("an answer", "ListSelMouseUp", 2),
          handler("previous page", "BotFraRetClick"), handler("the results", "BotAcabarClick")}},
        {"advice",
         {settle(300), handler("qualities", "MenucuaClick"), handler("a quality", "ListCuaMouseUp", 1),
          handler("the results", "VerResulClick"), handler("back", "MenuRetroConClick")}},
        {"eso questionnaire",
         {settle(300), click("the first part", "BotCuestio1", "BotCuestio1Click"),
          row("an answer", "Gcuestio", 1, "GcuestioClick"), row("another answer", "Gcuestio", 2, "GcuestioClick"),
          click("the results", "BotResCues", "BotResCuesClick"), click("close", "BotCerrar", "BotCerrarMouseUp")}},
        {"certificates",
         {settle(300), row("a family", "ListSelFp", 0, "ListSelFpMouseUp"),
          row("a certificate", "ListTitFP", 0, "ListTitFPMouseUp"),
          click("back", "BotRetrocederFP", "BotRetrocederFPClick")}},
        {"assistant",
         {settle(300), handler("next step", "arrowClick", 1), settle(100), handler("next step again", "arrowClick", 1),
          settle(100), click("back", "BotRetroAsis", "BotRetroAsisClick")}},
    };
    return paths;
}

void oneRound(Tform0 *menu)
{
    Navigation &nav = navigation();
    for (const Door &door : doors) {
        const std::string base = door.name;
        MenuLabel *label = menu->*door.label;
        QWidget *screen = (nav.*door.screen).data();
        if (!label || !screen) {
            std::fprintf(stderr, "bench_clicks: no door or screen for %s\n", door.name);
            continue;
        }
        // The last frame of the animation, timed: the entry, the screen shown.
        measure(base + ": screen opened", [menu, &nav, &door] {
            QWidget *next = (nav.*door.screen).enter();
            if (next) {
                next->show();
                next->raise();
                next->activateWindow();
                menu->hide();
            }
            return next;
        });
        if (const auto path = mainPaths().find(base); path != mainPaths().end())
            runPath(menu, screen, base, path->second);
        for (QWidget *w : otherWindows(menu))
            if (w != screen)
                w->hide();
        if (!screen->isVisible()) {
            // The path handed the screen back: open it again for the lists.
            if (QWidget *next = (nav.*door.screen).enter()) {
                next->show();
                menu->hide();
            }
        }
        QTest::qWait(50);
        // The first rows of every list it shows.
        const QList<QAbstractItemView *> lists = screen->findChildren<QAbstractItemView *>();
        int listNumber = 0;
        for (QAbstractItemView *list : lists) {
            if (!list->isVisible() || !list->model() || list->model()->rowCount() == 0)
                continue;
            ++listNumber;
            for (int row = 0; row < std::min(3, list->model()->rowCount()); ++row) {
                const QRect r = list->visualRect(list->model()->index(row, 0));
                if (!r.isValid() || !list->viewport()->rect().contains(r.center()))
                    continue;
                measure(base + ": list " + std::to_string(listNumber) + " row " + std::to_string(row + 1),
                        [list, r] {
                            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
                            return list->window();
                        });
            }
            if (listNumber == 2)
                break;
        }
        backToMenu(menu, base + ": menu again");
        QTest::qWait(20);
        // The door clicked: the menu's own answer. The screen was opened once
        // already above, so that opening's first time is the real first one.
        measure(base + ": door click", [menu, label] {
            QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
            return static_cast<QWidget *>(menu);
        });
        // Its animation runs to the end and opens the screen by itself.
        waitFor([menu] { return !menu->isVisible(); }, 8000);
        if (menu->isVisible())
            std::fprintf(stderr, "bench_clicks: the %s door did not open its screen\n", door.name);
        for (QWidget *w : otherWindows(menu))
            w->hide();
        menu->show();
        QTest::qWait(50);
    }
    // The statistics window, as the higher screen opens it.
    if (navigation().statistics.data()) {
        measure("statistics: opened", [menu] {
            QWidget *next = navigation().statistics.enter();
            if (next) {
                next->show();
                next->raise();
                menu->hide();
            }
            return next;
        });
        QWidget *stats = navigation().statistics.data();
        runPath(menu, stats, "statistics",
                {settle(200), click("the next page of families", "ScrollBar1"), click("the figures", "LabelInfo"),
                 click("back", "ButtonRetroEsta")});
        backToMenu(menu, "statistics: menu again");
        QTest::qWait(50);
    }
    if (menu->LabelConfig && menu->ButtonRetroConf) {
        measure("configuration: open", [menu] {
            QTest::mouseClick(menu->LabelConfig, Qt::LeftButton, {}, menu->LabelConfig->rect().center());
            return static_cast<QWidget *>(menu);
        });
        measure("configuration: back", [menu] {
            QTest::mouseClick(menu->ButtonRetroConf, Qt::LeftButton, {}, menu->ButtonRetroConf->rect().center());
            return static_cast<QWidget *>(menu);
        });
    }
}

void report(int rounds, bool x11)
{
    std::printf("Clicks to the end of their repaint, %s; %d rounds (first, then the later ones)\n\n",
                x11 ? qPrintable(QStringLiteral("on X display ") + qEnvironmentVariable("DISPLAY")) : "offscreen",
                rounds);
    std::printf("%-36s %10s %12s %10s\n", "action", "first (ms)", "median (ms)", "worst (ms)");
    int over = 0;
    for (const std::string &name : order) {
        const std::vector<double> &all = timings[name];
        std::vector<double> later(all.begin() + 1, all.end());
        std::sort(later.begin(), later.end());
        const double median = later.empty() ? -1 : later[later.size() / 2];
        const double worst = later.empty() ? -1 : later.back();
        const bool slow = all.front() > 16.0 || median > 16.0;
        over += slow;
        std::printf("%-36s %10.2f %12.2f %10.2f%s\n", name.c_str(), all.front(), median, worst, slow ? "  > 16" : "");
    }
    int overMedian = 0, overFirst = 0;
    for (const std::string &name : order) {
        const std::vector<double> &all = timings[name];
        std::vector<double> later(all.begin() + 1, all.end());
        std::sort(later.begin(), later.end());
        overMedian += !later.empty() && later[later.size() / 2] > 16.0;
        overFirst += all.front() > 16.0;
    }
    if (!skipped.empty()) {
        std::printf("\nskipped (nothing to click, or not shown):");
        for (const std::string &name : skipped)
            std::printf("\n  %s", name.c_str());
        std::printf("\n");
    }
    std::printf("\n%d of %zu actions over one frame (16 ms) first time or at the median\n", over, order.size());
    std::printf("summary: %d actions over 16 ms at the median, %d first-time cases over 16 ms (of %zu actions)\n",
                overMedian, overFirst, order.size());
}

} // namespace

int main(int argc, char **argv)
{
    int arg = 1;
    const bool x11 = argc > 1 && std::strcmp(argv[1], "--x11") == 0;
    if (x11)
        ++arg;
    // What creating the native windows ahead of their first show would buy:
    // measured here only, the program itself creates them when shown.
    const bool precreate = argc > arg && std::strcmp(argv[arg], "--precreate") == 0;
    if (precreate)
        ++arg;
    double precreateMs = -1;
    const int rounds = argc > arg ? std::max(2, std::atoi(argv[arg])) : 3;
    std::string folder = SENDERA_PROGRAM;
    folder = argc > arg + 1 ? std::string(argv[arg + 1]) : folder.substr(0, folder.rfind('/') + 1);

    if (x11)
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    else
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A message box closes by itself when the messages go to a log.
    setenv("SENDERA_MESSAGE_LOG", "/tmp/bench_clicks_messages.log", 1);
    // A window waiting for an answer nobody gives ends the run, not the machine.
    alarm(600);

    // Only the figures on the screen: the platform's notes (raise() is not
    // supported offscreen ...) would bury them.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    useDesktopPlatform();
    static BenchPlatform benchPlatform;
    benchPlatform.desktop = &platform();
    setPlatform(&benchPlatform);
    if (!startupLoading(QString::fromLocal8Bit(folder.c_str()))) {
        std::fprintf(stderr, "bench_clicks: the start-up loading failed in %s\n", folder.c_str());
        return 1;
    }
    bool ran = false;
    startupHooks().mainMenuShown = [&ran, rounds, precreate, &precreateMs] {
        QTimer::singleShot(200, qApp, [&ran, rounds, precreate, &precreateMs] {
            auto *menu = qobject_cast<Tform0 *>(navigation().mainMenu.data());
            if (menu && precreate) {
                QElapsedTimer clock;
                clock.start();
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w != menu && !w->testAttribute(Qt::WA_WState_Created))
                        w->winId();
                precreateMs = double(clock.nsecsElapsed()) / 1e6;
            }
            if (menu) {
                PaintCounter paints;
                counter = &paints;
                qApp->installEventFilter(&paints);
                for (int i = 0; i < rounds; ++i)
                    oneRound(menu);
                qApp->removeEventFilter(&paints);
                counter = nullptr;
                ran = true;
            }
            endProgram();
        });
    };
    runProgram();
    if (!ran) {
        std::fprintf(stderr, "bench_clicks: the main menu never showed\n");
        return 1;
    }
    report(rounds, x11);
    if (precreate)
        std::printf("native windows created ahead of the clicks: %.2f ms for them all\n", precreateMs);
    return 0;
}

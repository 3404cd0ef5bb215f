// The whole program, driven for a while: every door of the main menu is
// opened in turn, and on each screen a user's main path is clicked (its
// lists and menus, a title, its map or detail, a print, the questionnaires'
// answers and results, the way back), then the screen is handed back to
// the menu; the configuration panel is opened, its languages chosen and
// left without saving. Over and over, with a fixed seed, so a run can be
// repeated click by click.
//
// Every 10 s a line gives the memory, the heap in use, open files and
// threads, so a leak shows as a line that keeps growing after the warm-up.
// Everything the program asks of the desktop goes to a log instead
// (prints to one PDF file, saves cancelled, questions answered no).
//   soak_driver <seconds> <data folder> [log]

#include "desktopplatform.h"
#include "estadistica.h"
#include "look.h"
#include "menulabel.h"
#include "navigation.h"
#include "programstart.h"
#include "programwalk.h"
#include "startup.h"
#include "texts.h"

// The pixmap cache's size (Qt exports it for its own tests).
#define Q_TEST_QPIXMAPCACHE
#include <QPixmapCache>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <malloc.h>

// The sanitizer's own count of the heap in use, when it is there.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

// The sanitizer's list of the live heap by allocating stack, biggest first.
extern "C" void __sanitizer_print_memory_profile(size_t top_percent, size_t max_contexts) __attribute__((weak));

using namespace sendera;

namespace {

const QStringList doors{"LabelCarreras", "LabelCat", "LabelFpS", "LabelIti", "LabelFPM", "LabelFPip",
                        "LabelProfe", "LabelCuesB", "LabelCuesE", "LabelAsistente", "LabelDejar", "LabelConfig",
                        // Not a door: the statistics of a higher title's family, opened as
                        // the higher screen's statistics buttons open it.
                        "FamilyStatistics"};

// Clicks per visit of a screen, one every tick (SOAK_CLICKS; 0: the doors
// only, each screen handed back as soon as it shows).
int clicksPerVisit = 60;
constexpr int tickMs = 120;

long statusKb(const char *key)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}

long heapKb()
{
    if (__sanitizer_get_current_allocated_bytes)
        return long(__sanitizer_get_current_allocated_bytes() / 1024);
    return long(mallinfo2().uordblks / 1024);
}

qsizetype entries(const char *folder)
{
    return QDir(QString::fromLatin1(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size();
}

// What a user would take for a way out of the view or the screen.
bool looksLikeWayBack(const QString &name)
{
    for (const char *part : {"Retro", "retro", "Salir", "salir", "Exit", "exit", "Cerrar", "cerrar", "Dejar", "Volver",
                             "Atras"})
        if (name.contains(QLatin1String(part)))
            return true;
    return false;
}

// Never clicked: saving the configuration would change the next start.
bool forbidden(const QString &name) { return name == QLatin1String("ButtonGrabar"); }

struct Driver {
    int seconds = 300;
    QElapsedTimer clock;
    qint64 nextReport = 0;
    QRandomGenerator random{2015};
    walk::RecordingPlatform *recorder = nullptr;
    int door = 0;
    int clicksLeft = 0;
    // The components that led from a screen back to the menu before the
    // visit's clicks were spent: avoided afterwards, so later visits get
    // deeper into the screen. A door is opened again (at most twice) when
    // a click left its screen early.
    QSet<QString> leadsOut;
    QString lastClick;
    QMap<QString, int> clicksOn; // by window class
    bool visitSawScreen = false;
    int reopened = 0;
    qint64 waitUntil = 0;
    long opened = 0, shown = 0, clicks = 0, rows = 0;

    void report()
    {
        std::printf("%5lld s  rss %ld kB  heap %ld kB  pixmap cache %d kB  fds %lld  threads %lld  doors %ld  screens %ld  "
                    "clicks %ld  rows %ld  messages %d\n",
                    static_cast<long long>(clock.elapsed() / 1000), statusKb("VmRSS:"), heapKb(),
                    QCoreApplication::instance() ? QPixmapCache::totalUsed() : 0,
                    static_cast<long long>(entries("/proc/self/fd")),
                    static_cast<long long>(entries("/proc/self/task")), opened, shown, clicks, rows,
                    recorder ? recorder->messageCount() : -1);
        std::fflush(stdout);
        // SOAK_HEAP_PROFILE=<s>: the live heap by stack after s seconds and at
        // the end, in the sanitizer build; what grew between them is the leak.
        bool ok = false;
        const int at = qEnvironmentVariableIntValue("SOAK_HEAP_PROFILE", &ok);
        if (ok && __sanitizer_print_memory_profile
            && (clock.elapsed() / 10000 == at / 10 || clock.elapsed() >= qint64(seconds) * 1000)) {
            std::fprintf(stderr, "==== heap profile at %lld s\n", static_cast<long long>(clock.elapsed() / 1000));
            __sanitizer_print_memory_profile(90, 60);
        }
    }

    // The window a click goes to: one of those shown in front of the menu
    // (a screen, and the window it opened over itself, such as the star map).
    QWidget *front(QWidget *menu)
    {
        QList<QWidget *> shownNow;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != menu && w->isVisible() && w->isWindow() && w->windowType() != Qt::ToolTip
                && w->windowType() != Qt::Popup)
                shownNow << w;
        if (shownNow.isEmpty())
            return nullptr;
        return shownNow[int(random.bounded(int(shownNow.size())))];
    }

    static QString keyOf(QWidget *w)
    {
        const QRect g = w->geometry();
        return QStringLiteral("%1 %2 %3 %4,%5")
            .arg(QLatin1String(w->window()->metaObject()->className()), w->objectName(),
                 QLatin1String(w->metaObject()->className()))
            .arg(g.x())
            .arg(g.y());
    }

    static void trace(QWidget *w)
    {
        if (qEnvironmentVariableIsSet("SOAK_TRACE"))
            std::fprintf(stderr, "click %s %s\n", w->window()->metaObject()->className(), qPrintable(w->objectName()));
    }

    // One click of a user on `window`: a row of a list, a button, or any
    // component that shows the hand (clickable labels, pictures, the maps).
    void clickSomething(QWidget *window)
    {
        QList<QAbstractItemView *> lists;
        QList<QWidget *> buttons, waysBack;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (!w->isVisible() || !w->isEnabled() || forbidden(w->objectName()))
                continue;
            if (auto *list = qobject_cast<QAbstractItemView *>(w)) {
                if (list->model() && list->model()->rowCount() > 0)
                    lists << list;
                continue;
            }
            const bool clickable = qobject_cast<QAbstractButton *>(w) || qobject_cast<MenuLabel *>(w)
                                   || (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor);
            if (!clickable)
                continue;
            (looksLikeWayBack(w->objectName()) || leadsOut.contains(keyOf(w)) ? waysBack : buttons) << w;
        }
        ++clicks;
        ++clicksOn[QString::fromLatin1(window->metaObject()->className()).section(QLatin1String("::"), -1)];
        // Mostly forward: a row or a button; now and then a way back.
        const int pick = int(random.bounded(10));
        if (pick < 5 && !lists.isEmpty()) {
            QAbstractItemView *list = lists[int(random.bounded(int(lists.size())))];
            const int row = int(random.bounded(list->model()->rowCount()));
            lastClick = keyOf(list);
            rows += walk::clickRow(list, row, random.bounded(4) == 0);
            return;
        }
        if ((pick < 9 || waysBack.isEmpty()) && !buttons.isEmpty()) {
            QWidget *b = buttons[int(random.bounded(int(buttons.size())))];
            const QRect r = b->rect();
            // Anywhere on it: a map answers where it is clicked.
            const QPoint at(r.left() + int(random.bounded(qMax(1, r.width()))), r.top() + int(random.bounded(qMax(1, r.height()))));
            trace(b);
            lastClick = keyOf(b);
            QTest::mouseClick(b, Qt::LeftButton, {}, at);
            return;
        }
        if (!waysBack.isEmpty()) {
            QWidget *b = waysBack[int(random.bounded(int(waysBack.size())))];
            trace(b);
            lastClick = keyOf(b);
            walk::click(b);
        }
    }

    // Back to the menu as a screen's way back ends: every other window hidden.
    static void backToMenu(QWidget *menu)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != menu && w->isVisible()) {
                if (auto *screen = qobject_cast<ScreenWindow *>(w))
                    screen->handOverTo(menu);
                else
                    w->hide();
            }
        if (!menu->isVisible())
            menu->show();
    }

    // Each chart in turn, for the next of the first twenty higher titles.
    void openFamilyStatistics(QWidget *menu)
    {
        auto *statistics = qobject_cast<TEstadisticas *>(navigation().statistics.data());
        auto *screen = qobject_cast<ScreenWindow *>(menu);
        if (!statistics || !screen)
            return;
        static int round = 0;
        const StatChart charts[] = {StatChart::Titles, StatChart::Students, StatChart::Jobs, StatChart::StudentsAndJobs};
        statistics->request(charts[round % 4], 1 + round % 20);
        ++round;
        screen->handOverTo(navigation().statistics.enter());
        ++opened;
    }

    void tick()
    {
        if (clock.elapsed() >= nextReport) {
            report();
            nextReport += 10000;
        }
        if (clock.elapsed() >= qint64(seconds) * 1000) {
            endProgram();
            return;
        }
        auto *menu = navigation().mainMenu.data();
        if (!menu)
            return;
        auto *config = menu->findChild<QWidget *>(QStringLiteral("PanelConfig"));
        QWidget *screen = front(menu);
        const bool configOpen = config && config->isVisible() && menu->isVisible();
        if (screen || configOpen) {
            visitSawScreen = true;
            if (clicksLeft > 0) {
                --clicksLeft;
                clickSomething(configOpen && !screen ? config : screen);
                return;
            }
            if (configOpen && !screen) {
                walk::click(menu->findChild<QWidget *>(QStringLiteral("ButtonRetroConf")));
            } else {
                if (qEnvironmentVariableIsSet("SOAK_TRACE"))
                    std::fprintf(stderr, "back from %s\n", screen->metaObject()->className());
                backToMenu(menu);
            }
            ++shown;
            reopened = 0;
            visitSawScreen = false;
            waitUntil = 0;
            return;
        }
        // Back on the menu with clicks left: the last click led out.
        if (visitSawScreen && clicksLeft > 0) {
            visitSawScreen = false;
            ++shown;
            if (!lastClick.isEmpty())
                leadsOut.insert(lastClick);
            if (reopened < 2) {
                ++reopened;
                --door; // the same door again
            } else {
                reopened = 0;
            }
            waitUntil = 0;
        }
        // On the menu: the next door, once the last one has had its time to
        // open (the walk, the door and the zoom), or its screen was left.
        if (clock.elapsed() < waitUntil)
            return;
        if (!menu->isVisible())
            menu->show();
        if (doors[door % doors.size()] == QLatin1String("FamilyStatistics")) {
            openFamilyStatistics(menu);
        } else if (auto *label = menu->findChild<MenuLabel *>(doors[door % doors.size()])) {
            walk::click(label);
            ++opened;
        }
        ++door;
        clicksLeft = clicksPerVisit;
        visitSawScreen = false;
        lastClick.clear();
        waitUntil = clock.elapsed() + 10000;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "soak_driver <seconds> <data folder> [log]\n");
        return 2;
    }
    static Driver driver;
    driver.seconds = QByteArray(argv[1]).toInt();
    bool clicksSet = false;
    const int clicks = qEnvironmentVariableIntValue("SOAK_CLICKS", &clicksSet);
    if (clicksSet && clicks >= 0)
        clicksPerVisit = clicks;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString log = argc > 3 ? QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath() : QString();
    const QString pdf = QDir::temp().filePath(QStringLiteral("soak_print_%1.pdf").arg(QCoreApplication::applicationPid()));
    walk::RecordingPlatform recorder(log, pdf);
    driver.recorder = &recorder;
    // Yes to every question (a questionnaire finished, a name given, a
    // restart) but the quit question.
    recorder.answer = [](NoticeRequest &request) {
        if (request.question == it(49))
            return int(NoticeNo);
        if (request.withField)
            request.answer = QStringLiteral("Alumna de prueba");
        return int(NoticeYes);
    };
    useDesktopPlatform();
    if (!startupLoading(QString(), folder))
        return 1;
    startupHooks().mainMenuShown = [] {
        // SOAK_KEEP_THREADS: the pooled threads Qt's image and text work
        // start never expire, so no thread is created after the warm-up.
        if (qEnvironmentVariableIsSet("SOAK_KEEP_THREADS"))
            QThreadPool::globalInstance()->setExpiryTimeout(-1);
        driver.clock.start();
        auto *timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [] { driver.tick(); });
        timer->start(tickMs);
    };
    const int code = runProgram();
    driver.report();
    std::printf("clicks by window:");
    for (auto it = driver.clicksOn.cbegin(); it != driver.clicksOn.cend(); ++it)
        std::printf(" %s %d", qPrintable(it.key()), it.value());
    std::printf("\n");
    QFile::remove(pdf);
    return code;
}

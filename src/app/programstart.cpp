#include "programstart.h"

#include "asistente.h"
#include "aviso.h"
#include "bienvenidaU.h"
#include "buscador.h"
#include "catU.h"
#include "certifiU.h"
#include "desktopplatform.h"
#include "est_grados.h"
#include "estadistica.h"
#include "formconsejo.h"
#include "formlomce.h"
#include "MapaEstrellas.h"
#include "grados.h"
#include "itinerarios.h"
#include "look.h"
#include "menulabel.h"
#include "inipro.h"
#include "medio.h"
#include "navigation.h"
#include "pasarelaFP.h"
#include "platform.h"
#include "principal.h"
#include "profeU.h"
#include "startup.h"
#include "state.h"
#include "superior.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace sendera {

namespace {

using Creator = std::function<QWidget *()>;

// One row of the creation table: the screens of a step, and where the
// splash's progress bar stands once they exist (0: where it was).
struct CreationRow {
    char step;
    int progressAfter;
    std::vector<Creator> screens;
};

// The screens in the order they are created, which is also the order in
// which their data files are read. A module joins its row when it is built.
std::vector<CreationRow> creationTable()
{
    return {
        {'a', 10, {[] {
             auto *w = new Tform0;
             navigation().mainMenu = w;
             return static_cast<QWidget *>(w);
         }}},
        {'b', 20, {[] { // cut-off marks, the two statistics windows, star map
             auto *w = new TForm6;
             navigation().cutOffMarks.set(w, &TForm6::showCutOffMarks);
             return static_cast<QWidget *>(w);
         }, [] {
             auto *w = new TEstadisticas;
             navigation().statistics.set(w, &TEstadisticas::entryClick);
             return static_cast<QWidget *>(w);
         }, [] {
             auto *w = new TFormEstGra;
             navigation().degreeStats.set(w, &TFormEstGra::FormShow);
             return static_cast<QWidget *>(w);
         }, [] {
             auto *w = new TForm7;
             navigation().starMap = w;
             return static_cast<QWidget *>(w);
         }}},
        {'c', 30, {[] { // degrees, higher vocational training
             auto *w = new TForm1;
             navigation().degrees.set(w, &TForm1::botinformacionClick);
             return static_cast<QWidget *>(w);
         }, [] {
             auto *w = new TForm8;
             navigation().higher.set(w, &TForm8::entryClick);
             return static_cast<QWidget *>(w);
         }}},
        {'d', 40, {[] { // advice, itineraries
             auto *w = new TFormCon;
             navigation().advice.set(w, &TFormCon::FormShow);
             return static_cast<QWidget *>(w);
         }, [] {
             auto *w = new TForm2;
             navigation().itineraries.set(w, &TForm2::openItineraryMode);
             navigation().esoQuestionnaire.set(w, &TForm2::openQuestionnaireMode);
             return static_cast<QWidget *>(w);
         }}},
        {'e', 50, {[] { // assistant
             auto *w = new TForm5;
             navigation().assistant.set(w, &TForm5::entryClick);
             return static_cast<QWidget *>(w);
         }}},
        {'f', 60, {[] { // intermediate vocational training
             auto *w = new TForm3;
             navigation().intermediate.set(w, &TForm3::entryClick);
             return static_cast<QWidget *>(w);
         }}},
        {'g', 70, {[] {
             auto *d = new TForm4;
             d->registerAsNoticeHandler();
             navigation().noticeDialog = d;
             return static_cast<QWidget *>(d);
         }}},
        {'h', 80, {[] { // basic vocational training
             auto *w = new TFIniPro;
             navigation().basic.set(w, &TFIniPro::entryClick);
             return static_cast<QWidget *>(w);
         }}},
        {'i', 90, {[] { // professional certificates
             auto *w = new TCertifica;
             navigation().certificates.set(w, &TCertifica::FormActivate);
             return static_cast<QWidget *>(w);
         }}},
        {'j', 100, {[] { // professional-interest questionnaire
             auto *w = new Tprofe;
             navigation().questionnaire.set(w, &Tprofe::BotCuestioClick);
             return static_cast<QWidget *>(w);
         }}},
        {'k', 0, {[] { // title catalogue, LOMCE presentation; the bar stays at 100
             auto *w = new TFormCat;
             navigation().catalogue.set(w, &TFormCat::FormActivate);
             return static_cast<QWidget *>(w);
         }, [] {
             auto *w = new Flomce;
             navigation().lomce.set(w, &Flomce::entryClick);
             return static_cast<QWidget *>(w);
         }}},
    };
}

// The splash's bar moves at every step, but is painted at most once per
// screen refresh: a fast start goes through its steps far quicker than a
// screen shows them, and each painting of the bar costs about as much as
// creating a small screen. On a slow start every step is painted.
class SplashProgress {
public:
    explicit SplashProgress(QProgressBar *bar) : bar_(bar)
    {
        if (bar_)
            bar_->setUpdatesEnabled(false); // until the splash closes
        sincePainted_.start();
    }
    void setValue(int value)
    {
        if (!bar_)
            return;
        bar_->setValue(value);
        if (sincePainted_.elapsed() < refreshMs)
            return;
        bar_->setUpdatesEnabled(true);
        bar_->repaint();
        bar_->setUpdatesEnabled(false);
        sincePainted_.restart();
    }

private:
    static constexpr qint64 refreshMs = 16;
    QPointer<QProgressBar> bar_;
    QElapsedTimer sincePainted_;
};

struct ProgramWindows {
    QPointer<TBienvenida> splash;
    std::vector<QPointer<QWidget>> screens;
    bool mainMenuShown = false;
    bool quitConfirmed = false;
};

ProgramWindows &windows()
{
    static ProgramWindows w;
    return w;
}

// The windows go first, newest first, and only then the tables they read.
void destroyWindowsThenTables()
{
    ProgramWindows &w = windows();
    delete w.splash.data();
    for (auto it = w.screens.rbegin(); it != w.screens.rend(); ++it)
        delete it->data();
    w.screens.clear();
    releaseTables();
}

// SIGTERM (a session ending, a service manager) ends the program like a
// confirmed quit, so the windows and tables are freed in the same order.
int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(terminationPipe[1], &byte, 1);
}

void installTerminationHandler()
{
    static bool installed = false;
    if (installed || ::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) != 0)
        return;
    installed = true;
    auto *notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte;
        [[maybe_unused]] auto n = ::read(terminationPipe[0], &byte, 1);
        endProgram();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

// The start-up benchmark's end: once the main menu has painted, the moment
// (CLOCK_MONOTONIC, in nanoseconds) goes to the file the variable names, if
// it names one, and the program ends.
void quitAtMainMenu()
{
    if (QWidget *menu = navigation().mainMenu)
        menu->repaint();
    const QByteArray stampFile = qgetenv("SENDERA_QUIT_AT_MAIN_MENU");
    if (stampFile.startsWith('/')) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (FILE *f = std::fopen(stampFile.constData(), "w")) {
            std::fprintf(f, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(f);
        }
    }
    endProgram();
}

// For scripted runs of the whole program: the main menu's components named
// in SENDERA_CLICK_AT_MAIN_MENU (separated by spaces) are clicked in turn
// once it shows, as the keyboard would click them.
void clickAtMainMenu()
{
    QWidget *menu = navigation().mainMenu;
    if (!menu)
        return;
    const QStringList names = qEnvironmentVariable("SENDERA_CLICK_AT_MAIN_MENU").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        QWidget *w = menu->findChild<QWidget *>(name);
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->click();
        else if (auto *label = qobject_cast<MenuLabel *>(w))
            label->activate();
        else
            std::fprintf(stderr, "sendera: no component %s to click\n", qPrintable(name));
    }
}

// The screens' native windows, created one per turn of the event loop once
// the main menu has painted, while the student reads it: a screen's first
// opening then only maps its window. On X a new top-level window costs a
// few milliseconds, most of them in handing it the program's icon in every
// size; one at a time, the menu's own animation is never held up for long.
constexpr int nativeWindowsDelayMs = 100;

void createNextNativeWindow(const std::shared_ptr<std::deque<QPointer<QWidget>>> &pending)
{
    while (!pending->empty()) {
        auto *screen = qobject_cast<ScreenWindow *>(pending->front().data());
        pending->pop_front();
        if (screen && !screen->isVisible() && !dataStore().startupFailed) {
            screen->createNativeWindow();
            break;
        }
    }
    if (!pending->empty())
        QTimer::singleShot(0, qApp, [pending] { createNextNativeWindow(pending); });
}

void createNativeWindowsAhead(QWidget *mainMenu, const std::vector<QPointer<QWidget>> &screens)
{
    auto pending = std::make_shared<std::deque<QPointer<QWidget>>>(screens.begin(), screens.end());
    QTimer::singleShot(nativeWindowsDelayMs, mainMenu, [pending] { createNextNativeWindow(pending); });
}

} // namespace

StartupHooks &startupHooks()
{
    static StartupHooks h;
    return h;
}

TBienvenida *splash() { return windows().splash.data(); }

void closeSplash()
{
    ProgramWindows &w = windows();
    if (w.splash) {
        w.splash->close();
        delete w.splash.data();
    }
    if (w.mainMenuShown)
        return;
    w.mainMenuShown = true;
    if (startupHooks().mainMenuShown)
        startupHooks().mainMenuShown();
    if (qEnvironmentVariableIsSet("SENDERA_CLICK_AT_MAIN_MENU"))
        QMetaObject::invokeMethod(qApp, &clickAtMainMenu, Qt::QueuedConnection);
    if (qEnvironmentVariableIsSet("SENDERA_QUIT_AT_MAIN_MENU"))
        QMetaObject::invokeMethod(qApp, &quitAtMainMenu, Qt::QueuedConnection);
}

namespace {
// The program's icon for the window list: from the data folder (the working
// directory by now) when it carries the icons, else from the icon theme the
// install put them in.
// The icon's files are decoded when a window system first asks for the icon
// (an X server at the first window's mapping), not at every start: a
// platform that shows no icon never reads them.
class ProgramIconEngine : public QIconEngine {
public:
    explicit ProgramIconEngine(QList<std::pair<QString, QSize>> files) : files_(std::move(files)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!loaded_) {
            loaded_ = true;
            for (const auto &[file, size] : files_)
                icon_.addFile(file, size);
        }
        return icon_;
    }

    QList<std::pair<QString, QSize>> files_;
    QIcon icon_;
    bool loaded_ = false;
};

void useProgramIcon()
{
    // The files as absolute paths: they are read later, wherever the
    // working directory is by then.
    QList<std::pair<QString, QSize>> files;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QFileInfo file(QStringLiteral("iconos/%1x%1/apps/sendera.png").arg(size));
        if (!file.isFile())
            continue;
        // Read as PNG only: guessing the format would load every image
        // plugin of the system at each start.
        QImageReader reader(file.absoluteFilePath(), "png");
        reader.setAutoDetectImageFormat(false);
        if (reader.canRead())
            files.append({file.absoluteFilePath(), QSize(size, size)});
    }
    QGuiApplication::setWindowIcon(files.isEmpty() ? QIcon::fromTheme(QStringLiteral("sendera"))
                                                   : QIcon(new ProgramIconEngine(std::move(files))));
    QGuiApplication::setDesktopFileName(QStringLiteral("es.sendera.Sendera"));
}
} // namespace

void useFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
}

void endProgram()
{
    dataStore().startupFailed = true;
    windows().quitConfirmed = true;
    // Queued, so a quit asked for before the loop runs still ends it; exit()
    // rather than quit() so no window is asked to close a second time.
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

int runProgram()
{
    ProgramWindows &w = windows();
    w = ProgramWindows();

    // 2. The GUI; the screen values need it.
    useDesktopPlatform();
    ensureGuiApplication();
    useFontSubstitutes();
    setScreenValues();
    // 3. Refused: no splash, no screen.
    if (dataStore().startupFailed) {
        releaseTables();
        return 1;
    }
    installTerminationHandler();
    useProgramIcon();

    // 4. The splash, visible while the screens are built.
    w.splash = new TBienvenida;
    setBackground(w.splash, colours::panel);
    w.splash->show();
    w.splash->repaint();
    QCoreApplication::processEvents();
    QProgressBar *bar = w.splash->ProgressBar1;
    if (startupHooks().progress) {
        QObject::connect(bar, &QProgressBar::valueChanged, bar, startupHooks().progress);
        startupHooks().progress(bar->value());
    }

    // Every screen's confirmed quit ends the program here.
    ScreenWindow::setQuitHook(endProgram);

    // 5. The main menu reads its return flag when it is created.
    navigation().mainMenuReturn = false;

    // 6. Every screen once, in the table's order.
    SplashProgress progress(bar);
    for (const CreationRow &row : creationTable()) {
        for (const Creator &create : row.screens)
            w.screens.emplace_back(create());
        for (const auto &[step, create] : startupHooks().extraScreens)
            if (step == row.step)
                w.screens.emplace_back(create());
        if (row.progressAfter > 0)
            progress.setValue(row.progressAfter);
    }

    // Failed during creation: the loop would return at once, so it is not
    // entered and no quit question is asked. Without a main menu there is
    // nothing to run either.
    QWidget *mainMenu = navigation().mainMenu;
    if (dataStore().startupFailed || !mainMenu) {
        destroyWindowsThenTables();
        return 1;
    }

    // The search over every level's titles reads the tables the screens
    // have just loaded; its window goes with the screens.
    w.screens.emplace_back(installSearch());
    createNativeWindowsAhead(mainMenu, w.screens);

    // 7. The event loop; the main menu shows as soon as it runs.
    QTimer::singleShot(0, mainMenu, [mainMenu] { mainMenu->show(); });
    const int loopResult = QApplication::exec();
    const bool confirmed = w.quitConfirmed;
    const bool failed = dataStore().startupFailed;
    destroyWindowsThenTables();
    return confirmed ? 0 : (failed ? 1 : loopResult);
}

} // namespace sendera

// The program's start: the splash and its progress, every screen created
// before the event loop, the splash closed at the main menu's first show,
// the failure paths, and the end that frees the tables after the windows.

#include "bienvenidaU.h"
#include "MapaEstrellas.h"
#include "bitmaps.h"
#include "gradosload.h"
#include "gradosstate.h"
#include "look.h"
#include "fakeplatform.h"
#include "fixture.h"
#include "navigation.h"
#include "programstart.h"
#include "regionmap.h"
#include "startup.h"
#include "state.h"
#include "texts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontInfo>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace sendera;
using namespace sendera::test;

namespace {
// A window standing in for a module screen, telling whether the tables it
// reads still existed when it was destroyed.
class ProbeScreen : public QWidget {
public:
    explicit ProbeScreen(bool *tablesAtDestruction) : tablesAtDestruction_(tablesAtDestruction) {}
    ~ProbeScreen() override
    {
        *tablesAtDestruction_ = !it(1).isEmpty() && !sharedBitmaps().startPicture.isNull();
    }

private:
    bool *tablesAtDestruction_;
};

const QList<int> everyPosition{5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
} // namespace

class Startup : public QObject {
    Q_OBJECT
    QList<int> positions;
    QPointer<TBienvenida> theSplash;

private slots:
    void init()
    {
        positions.clear();
        theSplash = nullptr;
        startupHooks() = StartupHooks();
        startupHooks().progress = [this](int p) {
            positions << p;
            if (!theSplash)
                theSplash = splash();
        };
    }
    void cleanup() { startupHooks() = StartupHooks(); }

    // Whatever a run left in the process-wide state, a release starts over:
    // the next run (or test) sees every struct as it was before first use.
    void releaseResetsEveryProcessWideStruct()
    {
        QWidget screen;
        navigation().degrees = &screen;
        navigation().fromAssistant = true;
        degreesState().DegreeMode = true;
        degreesTables().fpMarkerPosition = 7;
        communityRows().headingRow[3] = 5;
        regionSelection().community = 4;
        sharedBitmaps().menuPicture = QImage(4, 4, QImage::Format_RGB32);
        sharedBitmaps().regionPosition[2] = QPoint(1, 1);
        screenLook().fontSizeOffset = -2;
        releaseTables();
        QVERIFY(navigation().degrees.isNull());
        QVERIFY(!navigation().fromAssistant);
        QVERIFY(!degreesState().DegreeMode);
        QCOMPARE(degreesTables().fpMarkerPosition, 0);
        QCOMPARE(communityRows().headingRow[3], 0);
        QCOMPARE(regionSelection().community, 0);
        QVERIFY(sharedBitmaps().menuPicture.isNull());
        QCOMPARE(sharedBitmaps().regionPosition[2], QPoint());
        QCOMPARE(screenLook().fontSizeOffset, 0);
    }

    void allDataPresent()
    {
        Fixture fx;
        QVERIFY(fx.copySampleData());
        FakePlatform fake;
        QVERIFY(startupLoading(fx.programFolder()));

        bool splashGoneAtMenu = false, menuVisible = false, everyScreenExisted = false;
        bool tablesAtDestruction = false;
        QList<QSize> iconSizes;
        startupHooks().extraScreens.emplace_back('k', [&] { return new ProbeScreen(&tablesAtDestruction); });
        QImage icon32;
        startupHooks().mainMenuShown = [&] {
            // The icon's files are read only now, wherever the working
            // directory has gone meanwhile.
            const QString dataFolder = QDir::currentPath();
            QDir::setCurrent(QDir::rootPath());
            iconSizes = QGuiApplication::windowIcon().availableSizes();
            icon32 = QGuiApplication::windowIcon().pixmap(QSize(32, 32)).toImage();
            QDir::setCurrent(dataFolder);
            splashGoneAtMenu = theSplash.isNull() && splash() == nullptr;
            menuVisible = navigation().mainMenu && navigation().mainMenu->isVisible();
            everyScreenExisted = positions.size() == everyPosition.size() && navigation().noticeDialog;
            endProgram();
        };
        QCOMPARE(runProgram(), 0);

        QCOMPARE(positions, everyPosition);
        QVERIFY(theSplash.isNull());
        QVERIFY(splashGoneAtMenu);
        QVERIFY(menuVisible);
        QVERIFY(everyScreenExisted);
        // The window icon is the data folder's, at every size it has.
        QCOMPARE(iconSizes.size(), 8);
        QVERIFY(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(256, 256)));
        const QImage file32(dataStore().dataFolder + QStringLiteral("iconos/32x32/apps/sendera.png"));
        QVERIFY(!file32.isNull());
        QCOMPARE(icon32.convertToFormat(QImage::Format_ARGB32), file32.convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(fake.messages, QStringList());
        // The windows went first, then the tables.
        QVERIFY(tablesAtDestruction);
        QVERIFY(it(1).isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        QVERIFY(navigation().mainMenu.isNull());
    }

    // While the main menu shows, every screen's native window is made ready
    // for its first opening, one at a time; none of them shows, and the menu
    // stays the window in front.
    void screensWindowsReadyBehindTheMenu()
    {
        Fixture fx;
        QVERIFY(fx.copySampleData());
        FakePlatform fake;
        QVERIFY(startupLoading(fx.programFolder()));

        int screens = -1, ready = -1;
        QStringList shown;
        startupHooks().mainMenuShown = [&] {
            auto check = [&] {
                screens = ready = 0;
                shown.clear();
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (w->isVisible())
                        shown << QString::fromLatin1(w->metaObject()->className());
                    if (qobject_cast<ScreenWindow *>(w) && w != navigation().mainMenu) {
                        ++screens;
                        ready += w->testAttribute(Qt::WA_WState_Created);
                    }
                }
                return screens > 0 && ready == screens;
            };
            auto *poll = new QTimer(qApp);
            QObject::connect(poll, &QTimer::timeout, poll, [poll, check, started = QDeadlineTimer(5000)] {
                if (check() || started.hasExpired()) {
                    poll->deleteLater();
                    endProgram();
                }
            });
            poll->start(20);
            // Before the menu has painted, nothing is created yet.
            check();
            QCOMPARE(ready, 0);
        };
        QCOMPARE(runProgram(), 0);
        QVERIFY(screens >= 10);
        QCOMPARE(ready, screens);
        QCOMPARE(shown, QStringList{QStringLiteral("sendera::Tform0")});
        QCOMPARE(fake.messages, QStringList());
    }

    // Every language folder of the sample data: with the language set, the
    // start-up and every screen's creation loads read that folder without a
    // message, up to the main menu.
    void everyLanguageLoadsSilently_data()
    {
        QTest::addColumn<int>("code");
        const QDir sample(sampleDataFolder());
        for (int code = 0; code <= 3; ++code)
            if (sample.exists(languageFolderFor(code)))
                QTest::newRow(qPrintable(languageFolderFor(code))) << code;
    }
    void everyLanguageLoadsSilently()
    {
        QFETCH(int, code);
        Fixture fx;
        QVERIFY(fx.copySampleData());
        fx.setLanguage(code);
        FakePlatform fake;
        QVERIFY(startupLoading(fx.programFolder()));
        QCOMPARE(dataStore().languageFolder, languageFolderFor(code));
        // The texts are this language's: line 49 of its own "textos".
        QFile texts(fx.path(languageFolderFor(code) + QStringLiteral("textos")));
        QVERIFY(texts.open(QIODevice::ReadOnly));
        QCOMPARE(it(49), QString::fromLatin1(texts.readAll().split('\n').value(48)).trimmed());
        bool menuShown = false;
        startupHooks().mainMenuShown = [&] {
            menuShown = true;
            endProgram();
        };
        QCOMPARE(runProgram(), 0);
        QVERIFY(menuShown);
        QCOMPARE(fake.messages, QStringList());
    }

    // The degrees list missing: the degrees screen reports it while the
    // splash shows; the other screens are still created, and the program
    // ends without the event loop and without the quit question.
    void languageFileMissing()
    {
        Fixture fx;
        QVERIFY(fx.copySampleData());
        fx.remove(QStringLiteral("cas/carreran"));
        FakePlatform fake;
        QVERIFY(startupLoading(fx.programFolder()));

        // Messages seen by each position of the progress bar, and whether the splash showed.
        QList<int> messagesAt;
        bool splashShown = true;
        startupHooks().progress = [&](int p) {
            positions << p;
            messagesAt << int(fake.messages.size());
            splashShown = splashShown && splash() && splash()->isVisible();
        };
        bool menuShown = false;
        startupHooks().mainMenuShown = [&] { menuShown = true; };

        QCOMPARE(runProgram(), 1);
        QCOMPARE(positions, everyPosition);
        QVERIFY(splashShown);
        // Nothing before the degrees screen (step c, position 30); its message after it.
        QCOMPARE(messagesAt.mid(0, 3), (QList<int>{0, 0, 0}));
        QVERIFY(messagesAt.at(3) >= 1);
        QCOMPARE(fake.messages.value(0), QStringLiteral("Faltan ficheros (cas/carreran). Vuelva a instalar el programa"));
        QVERIFY(!menuShown);
        QVERIFY(fake.notices.isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // SIGTERM ends the program like a confirmed quit, without the question.
    void terminationSignal()
    {
        Fixture fx;
        QVERIFY(fx.copySampleData());
        FakePlatform fake;
        QVERIFY(startupLoading(fx.programFolder()));
        startupHooks().mainMenuShown = [] { ::raise(SIGTERM); };
        QCOMPARE(runProgram(), 0);
        QVERIFY(fake.notices.isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        QVERIFY(it(1).isEmpty());
    }

    // The fonts the screens name, as the program resolves them: their free
    // twins, never whatever italic happens to be installed.
    void namedFontsResolveToTheirTwins_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("degrees caption") << "Comic Sans MS" << "Comic Neue";
        QTest::newRow("Arial") << "Arial" << "Liberation Sans";
        QTest::newRow("Courier New") << "Courier New" << "Liberation Mono";
        QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
        QTest::newRow("interface font") << "Sans" << "DejaVu Sans";
    }
    void namedFontsResolveToTheirTwins()
    {
        QFETCH(QString, named);
        QFETCH(QString, resolved);
        useFontSubstitutes();
        QFont f(named);
        f.setPixelSize(15);
        f.setBold(true);
        QCOMPARE(QFontInfo(f).family(), resolved);
    }

    void dataFolderMissing()
    {
        Fixture fx;
        FakePlatform fake;
        QVERIFY(!startupLoading(fx.programFolder() + QStringLiteral("elsewhere/")));
        QCOMPARE(runProgram(), 1);
        QCOMPARE(fake.messages,
                 QStringList{QStringLiteral("El progama no funcionará correctamente. Falta la carpeta sendera15_16 con los archivos necesarios.")});
        QVERIFY(positions.isEmpty()); // no splash
        QVERIFY(fake.notices.isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }
};

QTEST_MAIN(Startup)
#include "tst_startup.moc"

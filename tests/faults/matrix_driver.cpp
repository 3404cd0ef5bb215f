// One case of the broken-folder matrix: the program started as its own
// entry starts it (the command line, the start-up loading, the start), with
// every desktop call written to a log instead of shown; at the main menu
// one walk of the screens is made with a user's clicks, and the program
// ends. What the log gets, besides the platform's lines:
//   menu <n> <windows>     the windows on show at the main menu
//   screen <n> <windows>   the windows on show once the walk's door opened
//   walked <walk>          the walk's clicks all found their components
//   walk-failed <why>
//   flag <0|1>             the start-up failure flag after the walk
//   shown <windows>        every window shown during the run
//   exit <code>
//
//   matrix_driver <log> <walk> --data-folder <folder>

#include "commandline.h"
#include "desktopplatform.h"
#include "programstart.h"
#include "programwalk.h"
#include "startup.h"
#include "state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace sendera;

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "matrix_driver <log> <walk> [program options]\n");
        return 2;
    }
    // A case that waits for something nobody gives ends, as a hang.
    alarm(60);
    // The start enters the data folder: the log stays where it was named.
    const QString logFile = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const walk::Walk route = walk::walkFor(QString::fromLocal8Bit(argv[2]));
    QStringList arguments{QStringLiteral("sendera")};
    for (int i = 3; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = parseCommandLine(arguments);
    if (!command.run) {
        std::fputs(command.output.toLocal8Bit().constData(), stderr);
        return command.exitCode;
    }
    walk::RecordingPlatform recorder(logFile, QDir::temp().filePath(QStringLiteral("matrix_driver_%1.pdf").arg(::getpid())));
    useDesktopPlatform();
    startupLoading(QString(), command.dataFolder);
    ensureGuiApplication();
    walk::watchShownWindows();

    startupHooks().mainMenuShown = [&recorder, &route] {
        // After the main menu's first paint, as a user's first click comes.
        QTimer::singleShot(0, qApp, [&recorder, &route] {
            QStringList now = walk::visibleWindows();
            recorder.log(QStringLiteral("menu %1 %2").arg(now.size()).arg(now.join(QLatin1Char(','))));
            QWidget *screen = walk::openDoor(route.door);
            now = walk::visibleWindows();
            recorder.log(QStringLiteral("screen %1 %2").arg(now.size()).arg(now.join(QLatin1Char(','))));
            QString why;
            if (!screen)
                recorder.log(QStringLiteral("walk-failed the door ") + route.door + QStringLiteral(" opened no screen"));
            else if (route.steps(screen, &why))
                recorder.log(QStringLiteral("walked ") + route.name);
            else
                recorder.log(QStringLiteral("walk-failed ") + why);
            QCoreApplication::processEvents();
            recorder.log(QStringLiteral("flag %1").arg(dataStore().startupFailed ? 1 : 0));
            endProgram();
        });
    };
    const int code = runProgram();
    recorder.log(QStringLiteral("shown ") + walk::windowsShownSoFar().join(QLatin1Char(',')));
    recorder.log(QStringLiteral("exit %1").arg(code));
    QFile::remove(QDir::temp().filePath(QStringLiteral("matrix_driver_%1.pdf").arg(::getpid())));
    return code;
}

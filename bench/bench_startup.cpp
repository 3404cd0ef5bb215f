// Start-up benchmark: the time from process start to the main menu shown,
// and the peak memory, next to the same figures for a Qt Widgets window
// with one label (the baseline: any program that shows text pays for the
// font configuration) and an empty one, measured in the same run.
//
//   bench_startup [options] [rounds [program]]   (default 7 rounds of build/sendera)
//     --x11               on $DISPLAY (e.g. Xvfb) instead of offscreen: the
//                         program and both windows alike
//     --data-folder DIR   the program started with this data folder
//     --no-full           without the full-size folder's figures
//
// The same start is also measured with the full-size data folder, every
// table the start-up reads filled to its capacity (generated once with
// "senderac fill" into the build folder, again when the sample folder is
// newer), and its time set against the sample folder's.
//
// It also shows what each row of the creation table costs: the same start
// in a child of this program (which links the screens), with the time taken
// from one position of the splash's bar to the next.
//
// Each figure comes from a child process: the program itself, asked to quit
// once its main menu has first been shown and painted, and this program in
// its empty-window mode, which does the same with its window. The time runs
// from fork to the moment the child stamps (CLOCK_MONOTONIC, shared by both
// processes); the time to the child's end is shown beside it. The memory is
// the child's peak resident set (ru_maxrss).

#include "desktopplatform.h"
#include "navigation.h"
#include "programstart.h"
#include "startup.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

const char *stampVariable = "SENDERA_QUIT_AT_MAIN_MENU";

// The empty window ends as the program does at its main menu: shown,
// painted, the moment stamped.
class EmptyWindow : public QWidget {
protected:
    void showEvent(QShowEvent *) override
    {
        QMetaObject::invokeMethod(qApp, [this] {
            repaint();
            const char *file = getenv(stampVariable);
            if (file && file[0] == '/')
                if (FILE *f = std::fopen(file, "w")) {
                    std::fprintf(f, "%lld\n", monotonicNs());
                    std::fclose(f);
                }
            QCoreApplication::exit(0);
        }, Qt::QueuedConnection);
    }
};

// `withText`: one line of text on it, the baseline: the first text shown
// pays for the font configuration, which any screen with words needs.
int emptyWindow(int argc, char **argv, bool withText)
{
    QApplication app(argc, argv);
    EmptyWindow w;
    w.resize(1024, 768);
    if (withText)
        (new QLabel(QStringLiteral("Sendera 2015/16"), &w))->move(10, 10);
    w.show();
    return app.exec();
}

// The creation-table rows in the order they are created, by the bar's
// position once they exist.
const int rowPositions[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
const char rowSteps[] = "abcdefghij";

// In the child: the program's start, stamping the time at every position of
// the bar; the file gets one line per row, its cost in milliseconds, and the
// loading before any window as the first line.
int creationRows(const char *programFolder, const char *file, const char *dataFolder)
{
    QElapsedTimer clock;
    clock.start();
    sendera::useDesktopPlatform();
    sendera::startupLoading(QString::fromLocal8Bit(programFolder), QString::fromLocal8Bit(dataFolder));
    const qint64 loaded = clock.nsecsElapsed();
    std::vector<std::pair<int, qint64>> marks;
    sendera::startupHooks().progress = [&](int value) { marks.emplace_back(value, clock.nsecsElapsed()); };
    // What the creation no longer pays: the degrees screen's first entry,
    // its components built and painted.
    double firstEntryMs = -1;
    sendera::startupHooks().mainMenuShown = [&firstEntryMs] {
        QElapsedTimer entry;
        entry.start();
        if (QWidget *degrees = sendera::navigation().degrees.enter()) {
            degrees->show();
            degrees->repaint();
            firstEntryMs = double(entry.nsecsElapsed()) / 1e6;
            degrees->hide();
        }
        sendera::endProgram();
    };
    sendera::runProgram();
    FILE *f = std::fopen(file, "w");
    if (!f)
        return 1;
    std::fprintf(f, "%.3f\n", double(loaded) / 1e6);
    for (int position : rowPositions) {
        double ms = -1;
        for (size_t k = 1; k < marks.size(); ++k)
            if (marks[k].first == position)
                ms = double(marks[k].second - marks[k - 1].second) / 1e6;
        std::fprintf(f, "%.3f\n", ms);
    }
    std::fprintf(f, "%.3f\n", firstEntryMs);
    std::fclose(f);
    return 0;
}

struct Run {
    double shownMs = -1; // fork to the stamp; -1 when the child stamped nothing
    double ms = 0;       // fork to the child's end
    long maxRssKb = 0;
    int exitCode = -1;
};

const std::string stampFile = "/tmp/bench_startup_stamp";

Run runChild(const std::vector<std::string> &args)
{
    Run r;
    std::remove(stampFile.c_str());
    setenv(stampVariable, stampFile.c_str(), 1);
    QElapsedTimer clock;
    clock.start();
    const long long forkNs = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        if (FILE *quiet = std::fopen("/dev/null", "w"))
            dup2(fileno(quiet), STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0)
        return r;
    r.ms = double(clock.nsecsElapsed()) / 1e6;
    r.maxRssKb = usage.ru_maxrss;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (FILE *f = std::fopen(stampFile.c_str(), "r")) {
        long long stamp = 0;
        if (std::fscanf(f, "%lld", &stamp) == 1)
            r.shownMs = double(stamp - forkNs) / 1e6;
        std::fclose(f);
    }
    return r;
}

struct Figures {
    double medianShownMs = 0;
    double medianMs = 0;
    double peakMb = 0;
    int failures = 0;
    int lastExit = 0;
};

Figures summarise(const std::vector<Run> &runs)
{
    Figures f;
    std::vector<double> times, shown;
    for (const Run &r : runs) {
        times.push_back(r.ms);
        shown.push_back(r.shownMs);
        f.peakMb = std::max(f.peakMb, double(r.maxRssKb) / 1024.0);
        if (r.exitCode != 0 || r.shownMs < 0) {
            ++f.failures;
            f.lastExit = r.exitCode;
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(shown.begin(), shown.end());
    if (!times.empty()) {
        f.medianMs = times[times.size() / 2];
        f.medianShownMs = shown[shown.size() / 2];
    }
    return f;
}

// The newest modification time of any file under `folder` (0 when none).
qint64 newestFile(const QString &folder)
{
    qint64 newest = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        newest = std::max(newest, it.nextFileInfo().lastModified().toMSecsSinceEpoch());
    return newest;
}

// The full-size folder, made from the sample folder when missing or older
// than it; empty when the compiler failed (its output is shown then).
std::string fullSizeFolder(const std::string &sample)
{
    const QString out = QStringLiteral(SENDERA_FULL_DATA_FOLDER);
    const QString stamp = out + QStringLiteral("/.complete");
    const QString source = QString::fromStdString(sample);
    const QFileInfo made(stamp);
    if (made.exists() && made.lastModified().toMSecsSinceEpoch() >= newestFile(source)
        && made.lastModified() >= QFileInfo(QStringLiteral(SENDERA_COMPILER)).lastModified())
        return out.toStdString();
    std::printf("making the full-size data folder %s ...\n", qPrintable(out));
    std::fflush(stdout);
    QDir(out).removeRecursively();
    QProcess fill;
    fill.setProcessChannelMode(QProcess::ForwardedChannels);
    fill.start(QStringLiteral(SENDERA_COMPILER), {QStringLiteral("fill"), source, out});
    if (!fill.waitForFinished(300000) || fill.exitStatus() != QProcess::NormalExit || fill.exitCode() != 0)
        return {};
    QFile f(stamp);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    return out.toStdString();
}

// The program's messages of the last runs (a message box logs instead of
// waiting), then the log emptied.
std::string takeMessages(const std::string &log)
{
    std::string text;
    if (FILE *f = std::fopen(log.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, f))
            text += buffer;
        std::fclose(f);
    }
    std::remove(log.c_str());
    return text;
}

const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1.0 : v[v.size() / 2];
};

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0)
        return emptyWindow(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--text-window") == 0)
        return emptyWindow(argc, argv, true);
    if (argc > 4 && std::strcmp(argv[1], "--creation-rows") == 0)
        return creationRows(argv[2], argv[3], argv[4]);

    bool x11 = false, withFull = true;
    std::string dataFolder;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--x11") == 0)
            x11 = true;
        else if (std::strcmp(argv[i], "--no-full") == 0)
            withFull = false;
        else if (std::strcmp(argv[i], "--data-folder") == 0 && i + 1 < argc)
            dataFolder = argv[++i];
        else if (argv[i][0] == '-') {
            std::fprintf(stderr, "usage: bench_startup [--x11] [--data-folder DIR] [--no-full] [rounds [program]]\n");
            return 2;
        } else
            rest.push_back(argv[i]);
    }
    const int rounds = !rest.empty() ? std::max(1, std::atoi(rest[0].c_str())) : 7;
    const std::string program = rest.size() > 1 ? rest[1] : SENDERA_PROGRAM;
    char selfPath[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", selfPath, sizeof selfPath - 1);
    const std::string me = n > 0 ? std::string(selfPath, size_t(n)) : std::string(argv[0]);
    const std::string programFolder = program.substr(0, program.rfind('/') + 1);
    const std::string sample = !dataFolder.empty() ? dataFolder : programFolder + "sendera15_16";

    if (x11) {
        if (!getenv("DISPLAY")) {
            std::fprintf(stderr, "bench_startup: --x11 needs DISPLAY (e.g. Xvfb :83 -screen 0 1024x768x24 &)\n");
            return 2;
        }
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // A message box would wait for an answer; with a log it closes by itself.
    const std::string log = "/tmp/bench_startup_messages.log";
    std::remove(log.c_str());
    setenv("SENDERA_MESSAGE_LOG", log.c_str(), 1);

    std::string full;
    if (withFull) {
        // QProcess and the file checks need an application object; the
        // children are started with fork and exec as before.
        int noArgc = 1;
        QCoreApplication core(noArgc, argv);
        full = fullSizeFolder(sample);
        if (full.empty())
            std::printf("WARNING: the full-size folder could not be made; only the sample folder is measured\n");
    }
    const auto programArgs = [&program](const std::string &folder) {
        return std::vector<std::string>{program, "--data-folder", folder};
    };

    std::vector<Run> programRuns, fullRuns, empty, text;
    // Warm-up of each, so the file cache treats them alike.
    runChild({me, "--empty-window"});
    runChild({me, "--text-window"});
    runChild(programArgs(sample));
    const std::string warmUpMessages = takeMessages(log);
    if (!full.empty())
        runChild(programArgs(full));
    const std::string fullWarmUpMessages = takeMessages(log);
    // Round by round, so that a change in the machine's load falls on all
    // four alike; the messages are kept apart by folder.
    std::string sampleMessages, fullMessages;
    for (int i = 0; i < rounds; ++i) {
        empty.push_back(runChild({me, "--empty-window"}));
        text.push_back(runChild({me, "--text-window"}));
        programRuns.push_back(runChild(programArgs(sample)));
        sampleMessages += takeMessages(log);
        if (!full.empty()) {
            fullRuns.push_back(runChild(programArgs(full)));
            fullMessages += takeMessages(log);
        }
    }

    // The creation table's rows, from the same number of starts.
    const auto rowsOf = [&](const std::string &folder) {
        std::vector<std::vector<double>> rowMs(std::size(rowPositions) + 2);
        for (int i = 0; i < rounds; ++i) {
            runChild({me, "--creation-rows", programFolder, stampFile + ".rows", folder});
            if (FILE *f = std::fopen((stampFile + ".rows").c_str(), "r")) {
                double ms = 0;
                for (size_t k = 0; k < rowMs.size() && std::fscanf(f, "%lf", &ms) == 1; ++k)
                    rowMs[k].push_back(ms);
                std::fclose(f);
            }
        }
        return rowMs;
    };
    const std::vector<std::vector<double>> rowMs = rowsOf(sample);
    const std::vector<std::vector<double>> fullRowMs = full.empty() ? std::vector<std::vector<double>>() : rowsOf(full);
    takeMessages(log);

    const Figures e = summarise(empty);
    const Figures p = summarise(programRuns);
    const Figures t = summarise(text);
    const Figures fp = summarise(fullRuns);

    const QString where = x11 ? QStringLiteral("on X display ") + qEnvironmentVariable("DISPLAY") : QStringLiteral("offscreen");
    std::printf("Start-up to the main menu shown and painted, %s: %s\n", qPrintable(where), program.c_str());
    std::printf("data folder %s\n", sample.c_str());
    std::printf("%d rounds; times are medians, memory the highest peak resident set\n\n", rounds);
    std::printf("%-18s %12s %12s %10s %10s\n", "", "shown (ms)", "ended (ms)", "peak (MB)", "/ text");
    std::printf("%-18s %12.1f %12.1f %10.1f %10.2f\n", "empty window", e.medianShownMs, e.medianMs, e.peakMb,
                t.medianShownMs > 0 ? e.medianShownMs / t.medianShownMs : 0.0);
    std::printf("%-18s %12.1f %12.1f %10.1f %10.2f   (the baseline: one label)\n", "text window", t.medianShownMs,
                t.medianMs, t.peakMb, 1.0);
    const auto programLine = [&](const char *name, const Figures &f) {
        std::printf("%-18s %12.1f %12.1f %10.1f %10.2f\n", name, f.medianShownMs, f.medianMs, f.peakMb,
                    t.medianShownMs > 0 ? f.medianShownMs / t.medianShownMs : 0.0);
    };
    programLine("sendera", p);
    if (!full.empty())
        programLine("sendera, full size", fp);
    std::printf("\nratio to the text window %.2f (target <= 1.50); to the empty window %.2f\n",
                t.medianShownMs > 0 ? p.medianShownMs / t.medianShownMs : 0.0,
                e.medianShownMs > 0 ? p.medianShownMs / e.medianShownMs : 0.0);
    std::printf("memory over the empty window's peak %+.1f MB (target <= 25)\n", p.peakMb - e.peakMb);
    if (!full.empty())
        std::printf("full size / sample folder %.3f (target <= 1.10); its memory over the empty window's %+.1f MB\n",
                    p.medianShownMs > 0 ? fp.medianShownMs / p.medianShownMs : 0.0, fp.peakMb - e.peakMb);

    const auto printRows = [](const char *name, const std::vector<std::vector<double>> &rows) {
        std::printf("\nin-process start, %s, medians (ms): loading before any window %.1f\n", name, median(rows[0]));
        std::printf("creation-table rows:");
        for (size_t k = 0; k < std::size(rowPositions); ++k)
            std::printf(" %c %.1f", rowSteps[k], median(rows[k + 1]));
        std::printf("\nthe degrees screen's first entry (components built, shown, painted): %.1f\n",
                    median(rows.back()));
    };
    printRows("sample folder", rowMs);
    if (!full.empty())
        printRows("full-size folder", fullRowMs);

    int result = 0;
    const auto messages = [&result](const char *folder, const std::string &text) {
        if (text.empty())
            return;
        std::printf("WARNING: the program showed messages with the %s:\n%s", folder, text.c_str());
        result = 1;
    };
    messages("sample folder", warmUpMessages.empty() ? sampleMessages : warmUpMessages);
    if (!full.empty())
        messages("full-size folder", fullWarmUpMessages.empty() ? fullMessages : fullWarmUpMessages);
    if (p.failures > 0 || fp.failures > 0) {
        std::printf("WARNING: sendera did not reach its main menu in %d of %d runs (exit code %d)\n",
                    p.failures + fp.failures, rounds * (full.empty() ? 1 : 2), p.failures ? p.lastExit : fp.lastExit);
        std::printf("(the data folder, e.g. %s, must be complete)\n", SENDERA_DATA_FOLDER);
        result = 1;
    }
    if (e.failures > 0 || t.failures > 0) {
        std::printf("WARNING: the empty or the text window failed in %d runs\n", e.failures + t.failures);
        result = 1;
    }
    return result;
}

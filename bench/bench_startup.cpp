// Start-up benchmark: the time from process start to the main menu shown,
// and the peak memory, next to the same figures for an empty Qt Widgets
// window measured in the same run.
//
//   bench_startup [rounds [program]]   (default 7 rounds of build/sendera; offscreen)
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
#include <QElapsedTimer>
#include <QLabel>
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

// `withText`: one line of text on it, for context: the first text shown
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
int creationRows(const char *programFolder, const char *file)
{
    QElapsedTimer clock;
    clock.start();
    sendera::useDesktopPlatform();
    sendera::startupLoading(QString::fromLocal8Bit(programFolder));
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

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0)
        return emptyWindow(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--text-window") == 0)
        return emptyWindow(argc, argv, true);
    if (argc > 3 && std::strcmp(argv[1], "--creation-rows") == 0)
        return creationRows(argv[2], argv[3]);

    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string program = argc > 2 ? argv[2] : SENDERA_PROGRAM;
    const std::string self = argv[0][0] == '/' ? argv[0] : std::string(getenv("PWD") ? getenv("PWD") : ".") + "/" + argv[0];
    char selfPath[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", selfPath, sizeof selfPath - 1);
    const std::string me = n > 0 ? std::string(selfPath, size_t(n)) : self;

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A message box would wait for an answer; with a log it closes by itself.
    const std::string log = "/tmp/bench_startup_messages.log";
    std::remove(log.c_str());
    setenv("SENDERA_MESSAGE_LOG", log.c_str(), 1);

    std::vector<Run> programRuns, empty, text;
    // Warm-up of both, so the file cache treats them alike.
    runChild({me, "--empty-window"});
    runChild({program});
    for (int i = 0; i < rounds; ++i) {
        empty.push_back(runChild({me, "--empty-window"}));
        text.push_back(runChild({me, "--text-window"}));
        programRuns.push_back(runChild({program}));
    }
    // The creation table's rows, from the same number of starts.
    std::string folder = program.substr(0, program.rfind('/') + 1);
    std::vector<std::vector<double>> rowMs(std::size(rowPositions) + 2);
    for (int i = 0; i < rounds; ++i) {
        runChild({me, "--creation-rows", folder, stampFile + ".rows"});
        if (FILE *f = std::fopen((stampFile + ".rows").c_str(), "r")) {
            double ms = 0;
            for (size_t k = 0; k < rowMs.size() && std::fscanf(f, "%lf", &ms) == 1; ++k)
                rowMs[k].push_back(ms);
            std::fclose(f);
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? -1.0 : v[v.size() / 2];
    };

    const Figures e = summarise(empty);
    const Figures p = summarise(programRuns);
    const Figures t = summarise(text);

    std::printf("Start-up to the main menu shown, offscreen: %s\n", program.c_str());
    std::printf("%d rounds; times are medians, memory the highest peak resident set\n\n", rounds);
    std::printf("%-16s %14s %14s %12s\n", "", "shown (ms)", "ended (ms)", "peak (MB)");
    std::printf("%-16s %14.1f %14.1f %12.1f\n", "empty window", e.medianShownMs, e.medianMs, e.peakMb);
    std::printf("%-16s %14.1f %14.1f %12.1f   (context: an empty window with one label)\n", "text window",
                t.medianShownMs, t.medianMs, t.peakMb);
    std::printf("%-16s %14.1f %14.1f %12.1f\n", "sendera", p.medianShownMs, p.medianMs, p.peakMb);
    std::printf("%-16s %14.2f %14.2f %+12.1f\n", "ratio / extra",
                e.medianShownMs > 0 ? p.medianShownMs / e.medianShownMs : 0.0,
                e.medianMs > 0 ? p.medianMs / e.medianMs : 0.0, p.peakMb - e.peakMb);
    std::printf("\ntargets: ratio <= 1.50, extra memory <= 25 MB\n");
    std::printf("\nin-process start, medians (ms): loading before any window %.1f\n", median(rowMs[0]));
    std::printf("creation-table rows:");
    for (size_t k = 0; k < std::size(rowPositions); ++k)
        std::printf(" %c %.1f", rowSteps[k], median(rowMs[k + 1]));
    std::printf("\nthe degrees screen's first entry (components built, shown, painted): %.1f\n",
                median(rowMs.back()));
    if (p.failures > 0) {
        std::printf("WARNING: sendera did not reach its main menu in %d of %d runs (exit code %d); see %s\n",
                    p.failures, rounds, p.lastExit, log.c_str());
        std::printf("(the data folder beside it, e.g. %s, must be complete)\n", SENDERA_DATA_FOLDER);
        return 1;
    }
    if (e.failures > 0) {
        std::printf("WARNING: the empty window failed in %d runs\n", e.failures);
        return 1;
    }
    return 0;
}

// The real program against a broken data folder: every file of the built
// folder (common files and every language folder present) broken in each
// way. The program either refuses at once with that file's message, or
// starts to its main menu and says nothing; it never crashes or hangs. A
// file read only when a screen needs it is then needed: the driver opens
// that screen with a user's clicks, and the program names the file (or
// reads what is there) without setting the start-up failure flag. At the
// main menu exactly one window shows, after a door exactly one (its
// screen); a refused start shows none but the splash.
//
// Each case runs matrix_driver (the program's own start, its screens
// walked by clicks, every desktop call logged); a refusal is repeated with
// the program itself, which must say the same within the time allowed.
//
// The cases are dealt over several CTest tests (SENDERA_MATRIX_SHARD=k/n)
// so they run in parallel. Each case line goes to the log as
//   case <file> <break> <outcome>
// for the table of results.

#include "programwalk.h"
#include "settings.h"
#include "state.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sendera;

namespace {

// The account the "unreadable" column runs the program as, when the test
// runs as root (root reads a file whatever its mode).
const char *const unprivilegedUser = "senderamatrix";

const QStringList breaks{"missing", "empty", "truncated", "directory", "unreadable", "random"};

// Files read only when a screen needs them, or opened by the desktop: a
// broken one never stops the start.
bool onDemand(const QString &rel)
{
    const QString name = rel.section(QLatin1Char('/'), -1);
    return rel.startsWith(QLatin1String("pdf/")) || rel.startsWith(QLatin1String("iconos/"))
        || name == QLatin1String("master.txt") || name == QLatin1String("grados.txt")
        || name == QLatin1String("artesplas") || name == QLatin1String("musica") || name == QLatin1String("danza")
        || name == QLatin1String("dramatico");
}

QString missingMessage(const QString &rel)
{
    return QStringLiteral("Faltan ficheros (") + rel + QStringLiteral("). Vuelva a instalar el programa");
}

// The refusals a broken file may give: its own missing-file message, or
// the message its reader gives instead of naming it.
QStringList refusalMessages(const QString &rel)
{
    if (rel == QLatin1String("ajustes"))
        // Random bytes choose an unknown language code, whose texts are then
        // looked for in the data folder itself.
        return {QStringLiteral("El programa no funcionará correctamente. Faltan ficheros. Vuelva a instalarlo."),
                missingMessage(QStringLiteral("textos"))};
    if (rel == QLatin1String("puntos3") || rel == QLatin1String("mapa") || rel == QLatin1String("mapac")
        || rel == QLatin1String("mapam"))
        return {QStringLiteral("Faltan ficheros")};
    return {missingMessage(rel)};
}

// Readers that check what they read and say so, and carry on: the comarca
// files name their first bad line, the family figures their bad numbers.
QRegularExpression contentMessage(const QString &rel)
{
    if (rel == QLatin1String("comarcas") || rel == QLatin1String("comarcasm"))
        return QRegularExpression(QStringLiteral("^mal \\d+$"));
    if (rel == QLatin1String("fami_estad.txt"))
        return QRegularExpression(QStringLiteral("^problema decimales$"));
    return QRegularExpression(QStringLiteral("(?!)"));
}

// What the screen that needs a file loaded on demand must show once its
// walk has clicked through: the file's message, the document handed to
// the viewer, its web copy instead, or no row for it.
struct OnDemandNeed {
    QString message;
    enum Opens { Nothing, Document, WebCopy, NotListed } opens = Nothing;
};

OnDemandNeed onDemandNeed(const QString &rel, const QString &how, bool commonDescriptions)
{
    OnDemandNeed need;
    const QString name = rel.section(QLatin1Char('/'), -1);
    const bool unread = how == "missing" || how == "directory" || how == "unreadable";
    if (rel.startsWith(QLatin1String("pdf/"))) {
        const QString walk = walk::walkNameFor(rel);
        if (walk.startsWith(QLatin1String("weighting:")))
            // The weighting window lists the folder's files: a missing one,
            // or a folder of that name, is no row.
            need.opens = how == "missing" || how == "directory" ? OnDemandNeed::NotListed : OnDemandNeed::Document;
        else if (walk.startsWith(QLatin1String("statistics:")) || walk == QLatin1String("sports"))
            // A file goes to the viewer, whatever its bytes; no file there
            // (nothing, or a folder of that name), the web copy.
            need.opens = how == "missing" || how == "directory" ? OnDemandNeed::WebCopy : OnDemandNeed::Document;
        return need;
    }
    if (!onDemand(rel) || rel.startsWith(QLatin1String("iconos/")) || !unread)
        return need;
    // Without its language copy the common description file is read, and
    // named when it is missing too.
    if (name == QLatin1String("grados.txt") && how == "missing")
        need.message = commonDescriptions ? QString() : missingMessage(name);
    else
        need.message = missingMessage(rel);
    return need;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

void makeOpen(const QString &path, mode_t mode) { ::chmod(QFile::encodeName(path).constData(), mode); }

// Creates the unprivileged account when missing; other shards may be
// creating it at the same moment, so a busy password file is retried.
bool ensureUser(uid_t *uid, gid_t *gid)
{
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (const passwd *pw = ::getpwnam(unprivilegedUser)) {
            *uid = pw->pw_uid;
            *gid = pw->pw_gid;
            return true;
        }
        QProcess::execute(QStringLiteral("useradd"),
                          {QStringLiteral("--system"), QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
                           QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(unprivilegedUser)});
        QTest::qWait(100);
    }
    return false;
}

} // namespace

class Matrix : public QObject {
    Q_OBJECT
    QTemporaryDir root_;
    QString program_, driver_, folder_, runDir_;
    QStringList files_;
    bool root_user_ = ::geteuid() == 0;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool canRunUnprivileged_ = false;
    int refusalMs_ = 2000;
    QMap<QString, int> outcomes_;

    struct Run {
        bool finished = false;
        bool crashed = false;
        int exitCode = 0;
        qint64 ms = 0;
        bool reachedMenu = false;
        QStringList messages;
        QString errors;
        // From the driver's log.
        QStringList log;
        QString lineOf(const QString &key) const
        {
            for (const QString &l : log)
                if (l.startsWith(key + QLatin1Char(' ')))
                    return l.mid(key.size() + 1);
            return {};
        }
        QStringList linesOf(const QString &key) const
        {
            QStringList found;
            for (const QString &l : log)
                if (l.startsWith(key + QLatin1Char(' ')))
                    found << l.mid(key.size() + 1);
            return found;
        }
    };

    // The real program (walk empty) or the driver with that walk.
    Run runProgram(bool unprivileged, const QString &walk = QString())
    {
        const QString logFile = runDir_ + "/run.log";
        QFile::remove(runDir_ + "/messages.log");
        QFile::remove(runDir_ + "/menu");
        QFile::remove(logFile);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SENDERA_MESSAGE_LOG", runDir_ + "/messages.log");
        if (walk.isEmpty())
            env.insert("SENDERA_QUIT_AT_MAIN_MENU", runDir_ + "/menu");
        // The user's own settings record would choose the language.
        env.insert("HOME", runDir_);
        env.insert("XDG_CONFIG_HOME", runDir_ + "/config");
        env.insert("TMPDIR", runDir_);
        env.remove("XDG_RUNTIME_DIR");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(runDir_);
        QString exe = program_;
        QStringList args{"--data-folder", folder_};
        if (!walk.isEmpty()) {
            exe = driver_;
            args = QStringList{logFile, walk} + args;
        }
        if (unprivileged) {
            args.prepend(exe);
            args = QStringList{QStringLiteral("--reuid=%1").arg(uid_), QStringLiteral("--regid=%1").arg(gid_),
                               "--clear-groups", "--"}
                + args;
            p.start("setpriv", args);
        } else {
            p.start(exe, args);
        }
        QElapsedTimer clock;
        clock.start();
        Run r;
        r.finished = p.waitForFinished(30000);
        r.ms = clock.elapsed();
        if (!r.finished) {
            p.kill();
            p.waitForFinished(5000);
        }
        r.crashed = p.exitStatus() == QProcess::CrashExit;
        r.exitCode = p.exitCode();
        r.errors = QString::fromLocal8Bit(p.readAllStandardError());
        if (walk.isEmpty()) {
            r.reachedMenu = QFile::exists(runDir_ + "/menu");
            r.messages = QString::fromUtf8(readAll(runDir_ + "/messages.log")).split('\n', Qt::SkipEmptyParts);
        } else {
            r.log = QString::fromUtf8(readAll(logFile)).split('\n', Qt::SkipEmptyParts);
            r.reachedMenu = !r.lineOf("menu").isNull();
            r.messages = r.linesOf("message");
        }
        return r;
    }

    int languageOf(const QString &rel) const
    {
        for (int code = 0; code < 4; ++code)
            if (rel.startsWith(languageFolderFor(code)))
                return code;
        return 0;
    }

    // The language chosen in the folder's settings record.
    void setLanguage(int code)
    {
        QByteArray record = readAll(folder_ + "/ajustes");
        if (record.size() >= settingsRecordSize) {
            record[settingsLanguageOffset] = char(code);
            writeAll(folder_ + "/ajustes", record);
        }
    }

private slots:
    void initTestCase()
    {
        const QString from = qEnvironmentVariable("SENDERA_DATA");
        if (from.isEmpty() || !QFileInfo(from + "/ajustes").isFile())
            QSKIP("the sample data folder has not been built");
        QVERIFY(root_.isValid());
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("SENDERA_MATRIX_REFUSAL_MS", &ok);
        if (ok && ms > 0)
            refusalMs_ = ms;
        // Everything under the fixture is open to the unprivileged account.
        makeOpen(root_.path(), 0755);
        folder_ = root_.path() + "/sendera15_16";
        runDir_ = root_.path() + "/run";
        QVERIFY(QDir().mkpath(runDir_ + "/config"));
        makeOpen(runDir_, 0777);
        makeOpen(runDir_ + "/config", 0777);
        program_ = root_.path() + "/sendera";
        QVERIFY(QFile::copy(qEnvironmentVariable("SENDERA_BUILD") + "/sendera", program_));
        makeOpen(program_, 0755);
        driver_ = root_.path() + "/matrix_driver";
        QVERIFY(QFile::copy(qEnvironmentVariable("SENDERA_BUILD") + "/tests/faults/matrix_driver", driver_));
        makeOpen(driver_, 0755);
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString src = it.next();
            const QString rel = QDir(from).relativeFilePath(src);
            QVERIFY(QDir().mkpath(QFileInfo(folder_ + "/" + rel).absolutePath()));
            QVERIFY(QFile::copy(src, folder_ + "/" + rel));
            makeOpen(folder_ + "/" + rel, 0644);
            files_ << rel;
        }
        QDirIterator dirs(folder_, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        makeOpen(folder_, 0755);
        while (dirs.hasNext())
            makeOpen(dirs.next(), 0755);
        files_.sort();
        if (root_user_)
            canRunUnprivileged_ = ensureUser(&uid_, &gid_);

        // The unbroken folder starts silently, or no case can tell anything.
        const Run r = runProgram(false);
        QVERIFY2(r.reachedMenu && r.messages.isEmpty() && r.exitCode == 0,
                 qPrintable("the whole folder: " + r.messages.join(" | ") + r.errors));
        // Nor if a walk fails on the whole folder.
        for (const QString &walk : {QStringLiteral("degrees"), QStringLiteral("masters")}) {
            const Run d = runProgram(false, walk);
            QVERIFY2(d.reachedMenu && d.messages.isEmpty() && d.exitCode == 0 && !d.lineOf("walked").isNull(),
                     qPrintable("the whole folder, walk " + walk + ": " + d.log.join(" | ") + d.errors));
        }
    }

    void cleanupTestCase()
    {
        for (auto it = outcomes_.cbegin(); it != outcomes_.cend(); ++it)
            qInfo("total %s %d", qPrintable(it.key()), it.value());
    }

    void brokenFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("how");
        int shard = 0, shards = 1;
        const QStringList s = qEnvironmentVariable("SENDERA_MATRIX_SHARD").split('/');
        if (s.size() == 2 && s[1].toInt() > 0) {
            shard = s[0].toInt();
            shards = s[1].toInt();
        }
        // A file's breaks stay together, so every shard sees every break.
        for (qsizetype i = shard; i < files_.size(); i += shards)
            for (const QString &how : breaks)
                QTest::newRow(qPrintable(files_[i] + " " + how)) << files_[i] << how;
    }
    void brokenFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, how);
        const QString path = folder_ + "/" + file;
        const QByteArray original = readAll(path);
        const int language = languageOf(file);
        bool unprivileged = false;
        if (how == "unreadable" && root_user_) {
            if (!canRunUnprivileged_)
                QSKIP("no unprivileged account to run as (useradd failed), so no file is unreadable to root");
            unprivileged = true;
        }
        if (file != "ajustes")
            setLanguage(language);

        if (how == "missing") {
            QVERIFY(QFile::remove(path));
        } else if (how == "empty") {
            QVERIFY(writeAll(path, {}));
        } else if (how == "truncated") {
            QVERIFY(writeAll(path, original.left(original.size() / 2)));
        } else if (how == "directory") {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        } else if (how == "unreadable") {
            makeOpen(path, 0);
        } else if (how == "random") {
            QRandomGenerator random(qHash(file));
            QByteArray bytes(original.size(), Qt::Uninitialized);
            for (char &c : bytes)
                c = char(random.bounded(256));
            QVERIFY(writeAll(path, bytes));
        }

        const QString walk = walk::walkNameFor(file);
        const Run r = runProgram(unprivileged, walk);
        // A refusal is the program's own: it must refuse the same way.
        Run real;
        if (r.finished && !r.reachedMenu)
            real = runProgram(unprivileged);

        // Put the file back before any check can end the case.
        QDir().rmdir(path);
        writeAll(path, original);
        makeOpen(path, 0644);
        setLanguage(0);

        const auto crashed = [](const Run &run) {
            return run.crashed || run.exitCode >= 128 || run.errors.contains("Sanitizer")
                || run.errors.contains("runtime error");
        };
        const OnDemandNeed need = onDemandNeed(file, how, QFileInfo(folder_ + "/grados.txt").isFile());
        QString outcome;
        if (!r.finished)
            outcome = "hang";
        else if (crashed(r))
            outcome = "crash";
        else if (r.reachedMenu && !r.messages.isEmpty() && !need.message.isEmpty())
            outcome = "started-then-on-demand-message";
        else if (r.reachedMenu)
            outcome = r.messages.isEmpty() && r.exitCode == 0 ? "started" : "started-with-message";
        else if (r.exitCode != 0 && !r.messages.isEmpty())
            outcome = "refused";
        else
            outcome = "ended-silently";
        // One window at the main menu (the menu), one once the door opened
        // (its screen); a refusal shows nothing but the splash.
        const QStringList atMenu = r.lineOf("menu").split(' ').value(1).split(',', Qt::SkipEmptyParts);
        const QStringList atScreen = r.lineOf("screen").split(' ').value(1).split(',', Qt::SkipEmptyParts);
        QStringList shown = r.lineOf("shown").split(',', Qt::SkipEmptyParts);
        shown.removeAll("TBienvenida");
        const bool secondWindow = r.reachedMenu
                                      ? atMenu != QStringList{"Tform0"} || atScreen.size() != 1 || atScreen.contains("Tform0")
                                      : !shown.isEmpty();
        outcomes_[outcome]++;
        if (secondWindow)
            outcomes_["second-window"]++;
        qInfo("case %s %s %s %lldms%s", qPrintable(file), qPrintable(how), qPrintable(outcome), r.ms,
              secondWindow ? " second-window" : "");

        const QString detail = QStringLiteral("%1, walk %2 (code %3, %4 ms): %5 %6")
                                   .arg(outcome, walk).arg(r.exitCode).arg(r.ms)
                                   .arg(r.log.join(" | "), r.errors.left(2000));
        QVERIFY2(outcome == "started" || outcome == "refused" || outcome == "started-with-message"
                     || outcome == "started-then-on-demand-message",
                 qPrintable(detail));
        QVERIFY2(!secondWindow, qPrintable("windows: " + detail));

        if (outcome == "refused") {
            QVERIFY2(!onDemand(file), qPrintable("a file loaded on demand stopped the start: " + detail));
            // One message, the same one however many loaders read the file.
            const QSet<QString> said(r.messages.cbegin(), r.messages.cend());
            QCOMPARE(said.size(), 1);
            QVERIFY2(refusalMessages(file).contains(r.messages.constFirst()), qPrintable(detail));
            // The program itself: the same message, within the time allowed.
            const QString realDetail = QStringLiteral("the program (code %1, %2 ms): %3 %4")
                                           .arg(real.exitCode).arg(real.ms)
                                           .arg(real.messages.join(" | "), real.errors.left(2000));
            QVERIFY2(real.finished && !crashed(real) && !real.reachedMenu && real.exitCode != 0, qPrintable(realDetail));
            QCOMPARE(QSet<QString>(real.messages.cbegin(), real.messages.cend()), said);
            QVERIFY2(real.ms <= refusalMs_, qPrintable(realDetail));
            return;
        }

        // Started: the walk went through its clicks, and whatever it loaded
        // on demand left the start-up flag alone.
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(!r.lineOf("walked").isNull(), qPrintable(detail));
        QVERIFY2(r.lineOf("flag") == "0", qPrintable("the start-up flag after the walk: " + detail));
        if (outcome == "started-with-message") {
            // Only the file's own content check may speak, and only once.
            QCOMPARE(r.messages.size(), 1);
            QVERIFY2(contentMessage(file).match(r.messages.constFirst()).hasMatch(), qPrintable(detail));
        }
        if (!need.message.isEmpty()) {
            // The screen's need names the file, however often it reads it.
            QVERIFY2(!r.messages.isEmpty(), qPrintable("no message for the file its screen needed: " + detail));
            QCOMPARE(QSet<QString>(r.messages.cbegin(), r.messages.cend()), QSet<QString>{need.message});
        } else if (outcome != "started-with-message") {
            QVERIFY2(r.messages.isEmpty(), qPrintable(detail));
        }
        const QStringList documents = r.linesOf("document");
        const QStringList urls = r.linesOf("url");
        switch (need.opens) {
        case OnDemandNeed::Document:
            QVERIFY2(documents == QStringList{folder_ + "/" + file} && urls.isEmpty(), qPrintable(detail));
            break;
        case OnDemandNeed::WebCopy:
            QVERIFY2(documents.isEmpty() && urls.size() == 1 && urls[0].endsWith("/" + file.section('/', -1)),
                     qPrintable(detail));
            break;
        case OnDemandNeed::NotListed:
            QVERIFY2(documents.isEmpty() && urls.isEmpty() && r.linesOf("not listed").size() == 1, qPrintable(detail));
            break;
        case OnDemandNeed::Nothing:
            break;
        }
    }
};

QTEST_GUILESS_MAIN(Matrix)
#include "tst_matrix.moc"

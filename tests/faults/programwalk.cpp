/*
 * Drives the running program with synthetic clicks and records what it asks of the desktop instead
 * of carrying it out. A RecordingPlatform installs itself as the process's platform when built,
 * and its overrides log each request. walkNameFor turns a data file's relative path into a walk
 * name, and walkFor turns that name into a door and a steps function. The screen openDoor returns
 * is what the steps take; they find widgets by object name and stop at the first that is absent or
 * hidden. The weighting walk casts platform() to RecordingPlatform, so one must be installed
 * before it runs.
 */
#include "programwalk.h"

#include "look.h"
#include "menulabel.h"
#include "navigation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QSet>
#include <QTableWidget>
#include <QTest>

namespace sendera::walk {

// ---- The recording platform ----------------------------------------------------

RecordingPlatform::RecordingPlatform(const QString &logFile, const QString &pdfFile)
    : logFile_(logFile), pdfFile_(pdfFile)
{
    setPlatform(this);
}

// Withdraws the pointer to this object before it dies. No earlier platform is remembered, so none
// is put back.
RecordingPlatform::~RecordingPlatform() { setPlatform(nullptr); }

void RecordingPlatform::log(const QString &line)
{
    // An empty file name turns the log off; counting messages and answering requests go on as
    // usual.
    if (logFile_.isEmpty())
        return;
    // Opened and closed again for each line, so the text has left this process's buffers before
    // the caller goes on. If the file cannot be opened the line is dropped silently.
    QFile f(logFile_);
    if (f.open(QIODevice::Append))
        f.write(line.toUtf8() + '\n');
}

void RecordingPlatform::messageBox(const QString &text)
{
    ++messages_;
    // One line per message, whatever it holds.
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    log(QStringLiteral("message ") + flat);
}

int RecordingPlatform::notice(NoticeRequest &request)
{
    log(QStringLiteral("notice ") + request.question);
    return answer ? answer(request) : NoticeNo;
}

bool RecordingPlatform::printDialog(QPrinter &printer, QWidget *)
{
    log(QStringLiteral("print"));
    // With no PDF file set, the request is still logged but answered like a cancelled dialog.
    if (pdfFile_.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile_);
    return true;
}

QString RecordingPlatform::saveDialog(const QString &, const QString &, QWidget *)
{
    log(QStringLiteral("save"));
    return {};
}

bool RecordingPlatform::openUrl(const QUrl &url)
{
    // The encoded form keeps blanks and accents out of the log line; the true below reports
    // success although nothing was opened.
    log(QStringLiteral("url ") + url.toString(QUrl::FullyEncoded));
    return true;
}

bool RecordingPlatform::openDocument(const QString &path)
{
    // As the desktop layer: only a file goes to the viewer.
    if (!QFileInfo(path).isFile())
        return false;
    // Made absolute so that a reader of the log can compare it with the full path of the file,
    // however the program wrote it.
    log(QStringLiteral("document ") + QFileInfo(path).absoluteFilePath());
    return true;
}

// ---- Windows -------------------------------------------------------------------

namespace {

// The class without the program's namespace.
QString windowName(const QWidget *w)
{
    // Takes the piece after the last "::", so "sendera::Tform0" gives "Tform0"; a name without a
    // namespace stays whole.
    return QString::fromLatin1(w->metaObject()->className()).section(QLatin1String("::"), -1);
}

bool countsAsWindow(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && type != Qt::ToolTip && type != Qt::Popup && type != Qt::Desktop;
}

// Sees the events of the whole application once installed on qApp. A window hidden and shown again
// is listed once, at its first showing, while two windows of one class give two entries. The
// pointers in seen are only compared, never followed, so a window may be destroyed after it was
// noted.
class ShowWatcher : public QObject {
public:
    QStringList shown;
    QSet<const QObject *> seen;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (countsAsWindow(w) && !seen.contains(w)) {
                seen.insert(w);
                shown << windowName(w);
            }
        }
        // The event is only observed: true here would keep it from the widget.
        return false;
    }
};

// Returns a reference to the pointer, so that watchShownWindows can set it through the call; it is
// null until then.
ShowWatcher *&watcher()
{
    static ShowWatcher *w = nullptr;
    return w;
}

} // namespace

QStringList visibleWindows()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && countsAsWindow(w))
            names << windowName(w);
    // topLevelWidgets promises no order, so sorting makes two lists comparable.
    names.sort();
    return names;
}

void watchShownWindows()
{
    // A second call keeps the first watcher and its list. The filter goes on qApp, so the
    // application object must exist by now.
    if (!watcher()) {
        watcher() = new ShowWatcher;
        qApp->installEventFilter(watcher());
    }
}

QStringList windowsShownSoFar() { return watcher() ? watcher()->shown : QStringList(); }

bool waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds even with ms at
    // 0. It may be called many times, about every 10 ms, with events handled in between.
    while (!done()) {
        if (clock.elapsed() >= ms)
            return false;
        QTest::qWait(10);
    }
    return true;
}

void click(QWidget *w)
{
    // Null is accepted, so the result of a lookup can be passed straight in.
    if (!w)
        return;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    // Work the click has queued runs here, before the next step looks at what is visible.
    QCoreApplication::processEvents();
}

bool clickRow(QWidget *widget, int row, bool doubleClick)
{
    auto *list = qobject_cast<QAbstractItemView *>(widget);
    if (!list || !list->model() || row < 0 || row >= list->model()->rowCount())
        return false;
    const QModelIndex index = list->model()->index(row, 0);
    // Scrolling comes first because visualRect is relative to the current scroll position: a row
    // further down would otherwise lie outside the viewport and fail the check below.
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    if (!list->viewport()->rect().contains(at))
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // The second press as a double click, as the window system delivers it.
    if (doubleClick)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    return true;
}

// The text must match exactly, case and blanks included; of several equal rows the first is
// clicked.
bool clickRowNamed(QWidget *widget, const QString &text, bool doubleClick)
{
    auto *list = qobject_cast<QListWidget *>(widget);
    if (!list)
        return false;
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->text() == text)
            return clickRow(list, r, doubleClick);
    return false;
}

namespace {

QWidget *frontScreen()
{
    QWidget *menu = navigation().mainMenu;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != menu && w->isVisible() && qobject_cast<ScreenWindow *>(w))
            return w;
    return nullptr;
}

} // namespace

QWidget *openDoor(const QString &doorName)
{
    QWidget *menu = navigation().mainMenu;
    if (!menu)
        return nullptr;
    auto *door = menu->findChild<MenuLabel *>(doorName);
    if (!door)
        return nullptr;
    click(door);
    QWidget *screen = nullptr;
    // The screen is looked up only once the menu is hidden, and the assignment is part of the
    // condition. On a timeout screen is therefore still null, which is why the result of waitUntil
    // can be ignored.
    waitUntil([&] { return !menu->isVisible() && (screen = frontScreen()) != nullptr; }, 10000);
    return screen;
}

// ---- The walks to the files read on demand ---------------------------------------

namespace {

template <typename W = QWidget>
W *named(QWidget *in, const char *name)
{
    // A null parent gives null, so lookups can be chained without a check between them.
    return in ? in->findChild<W *>(QString::fromLatin1(name)) : nullptr;
}

// A step's component, shown, or the walk stops saying which is missing.
bool clickNamed(QWidget *in, const char *name, QString *why)
{
    QWidget *w = named(in, name);
    // isVisible also needs every ancestor shown, so an earlier click that failed to open its panel
    // is noticed here.
    if (!w || !w->isVisible()) {
        *why = QStringLiteral("no visible ") + QLatin1String(name);
        return false;
    }
    click(w);
    return true;
}

// The titles view, its first branch, the first title of that branch.
bool chooseFirstTitle(QWidget *degrees, QString *why)
{
    if (!clickNamed(degrees, "menunuevo1", why))
        return false;
    if (!clickRow(named(degrees, "Listramas"), 0)) {
        *why = QStringLiteral("no branch to click");
        return false;
    }
    auto *grid = named<QTableWidget>(degrees, "listgrados");
    if (!grid || !grid->isVisible()) {
        *why = QStringLiteral("no titles grid");
        return false;
    }
    // Heading rows choose nothing: the first row that shows the title buttons.
    QWidget *profile = named(degrees, "BotSal");
    // At most 20 rows are tried. If row 0 is a heading, BotSal stays hidden and row 1 is clicked
    // next; without any BotSal the loop runs out and the walk fails.
    for (int r = 0; r < grid->rowCount() && r < 20; ++r) {
        const QModelIndex index = grid->model()->index(r, 0);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        QCoreApplication::processEvents();
        if (profile && profile->isVisible())
            return true;
    }
    *why = QStringLiteral("no title row chose a title");
    return false;
}

// Null means "not an art file", and walkNameFor uses it as that test.
const char *artButton(const QString &file)
{
    if (file == QLatin1String("artesplas"))
        return "BotArtesPlas";
    if (file == QLatin1String("musica"))
        return "BotMusica";
    if (file == QLatin1String("danza"))
        return "BotDanza";
    if (file == QLatin1String("dramatico"))
        return "BotDramatico";
    return nullptr;
}

// The university statistics' documents: the chart that offers each and its button.
struct StatisticsDocument {
    // The chart's button is clicked first, since the document's button must be visible before
    // clickNamed accepts it.
    const char *file, *chart, *button;
};
const StatisticsDocument statisticsDocuments[] = {
    {"Precios_Grado_Master.pdf", "ButtonMatricula", "ButtonMas1"},
    {"NotaMedia.pdf", "ButtonMatricula", "ButtonMas2"},
    {"Movilidad_2014.pdf", "ButtonMatricula", "ButtonMas3"},
    {"Tasa_Rendimiento.pdf", "ButtonDific", "ButtonMas21"},
    {"Becas.pdf", "ButtonDific", "ButtonMas22"},
    {"insercionLaboral.pdf", "ButtonTrabajo", "ButtonMas31"},
};

const StatisticsDocument *statisticsDocument(const QString &file)
{
    for (const StatisticsDocument &d : statisticsDocuments)
        if (file == QLatin1String(d.file))
            return &d;
    return nullptr;
}

const QString degreesDoor = QStringLiteral("LabelCarreras");

} // namespace

Walk walkFor(const QString &name)
{
    // Splits at the first colon only: "weighting:a:b.pdf" gives "weighting" and "a:b.pdf", and
    // "masters" leaves file empty. The lambdas below copy file because they outlive this call.
    const QString what = name.section(QLatin1Char(':'), 0, 0);
    const QString file = name.section(QLatin1Char(':'), 1);
    Walk w{name, degreesDoor, {}};
    if (what == QLatin1String("art")) {
        w.steps = [file](QWidget *degrees, QString *why) {
            const char *button = artButton(file);
            if (!button) {
                *why = QStringLiteral("no art line for ") + file;
                return false;
            }
            // The second click is tried only if the first worked, so why names the step that
            // failed.
            return clickNamed(degrees, "Menui4", why) && clickNamed(degrees, button, why);
        };
    } else if (what == QLatin1String("masters")) {
        w.steps = [](QWidget *degrees, QString *why) {
            return clickNamed(degrees, "Botinfo", why) && clickNamed(degrees, "BotMaster", why);
        };
    } else if (what == QLatin1String("descriptions")) {
        w.steps = [](QWidget *degrees, QString *why) {
            return chooseFirstTitle(degrees, why) && clickNamed(degrees, "BotSal", why);
        };
    } else if (what == QLatin1String("weighting")) {
        w.steps = [file](QWidget *degrees, QString *why) {
            if (!chooseFirstTitle(degrees, why) || !clickNamed(degrees, "BotPonde", why))
                return false;
            QWidget *cutOff = navigation().cutOffMarks;
            if (!cutOff || !cutOff->isVisible()) {
                *why = QStringLiteral("the weighting window did not show");
                return false;
            }
            // A document the folder does not list as a file is not offered.
            if (!clickRowNamed(named(cutOff, "ListUnis"), file, true))
                static_cast<RecordingPlatform &>(platform()).log(QStringLiteral("not listed ") + file);
            // An unlisted row is a result, not a failure: the line in the log tells the two apart,
            // and the walk still counts as completed.
            return true;
        };
    } else if (what == QLatin1String("statistics")) {
        w.steps = [file](QWidget *degrees, QString *why) {
            const StatisticsDocument *d = statisticsDocument(file);
            if (!d) {
                *why = QStringLiteral("no statistics document ") + file;
                return false;
            }
            if (!clickNamed(degrees, "Botinfo", why) || !clickNamed(degrees, "ButEstadisticas", why))
                return false;
            // The pointer is read once and copied into the wait, so the window must be registered
            // by now; only its showing may come later, within 2 s.
            QWidget *stats = navigation().degreeStats;
            if (!waitUntil([stats] { return stats && stats->isVisible(); }, 2000)) {
                *why = QStringLiteral("the statistics window did not show");
                return false;
            }
            return clickNamed(stats, d->chart, why) && clickNamed(stats, d->button, why);
        };
    } else if (what == QLatin1String("sports")) {
        w.steps = [](QWidget *degrees, QString *why) {
            if (!clickNamed(degrees, "menui6", why))
                return false;
            // Rows count from 0, so this is the third.
            if (!clickRow(named(degrees, "ListComunidad"), 2)) {
                *why = QStringLiteral("no sports studies row");
                return false;
            }
            return true;
        };
    } else {
        // Unknown names end here too. The name is rewritten so that the caller sees which walk it
        // really got.
        w.name = QStringLiteral("degrees");
        w.steps = [](QWidget *, QString *) { return true; };
    }
    return w;
}

QString walkNameFor(const QString &rel)
{
    // Only the last part of the path is compared for the art, masters and description files, so
    // copies in any folder get the same walk.
    const QString name = rel.section(QLatin1Char('/'), -1);
    if (artButton(name))
        return QStringLiteral("art:") + name;
    if (name == QLatin1String("master.txt"))
        return QStringLiteral("masters");
    if (name == QLatin1String("grados.txt"))
        return QStringLiteral("descriptions");
    // Tested on the whole path, ahead of the other documents under pdf/est/.
    if (rel == QLatin1String("pdf/est/DeportesCentros.pdf"))
        return QStringLiteral("sports");
    if (rel.startsWith(QLatin1String("pdf/est/")) && statisticsDocument(name))
        return QStringLiteral("statistics:") + name;
    // One slash means directly inside pdf/: "pdf/a.pdf" becomes "weighting:a.pdf", while a file
    // under pdf/est/ that the statistics table lacks has two and falls through to "degrees".
    if (rel.startsWith(QLatin1String("pdf/")) && rel.count(QLatin1Char('/')) == 1)
        return QStringLiteral("weighting:") + name;
    return QStringLiteral("degrees");
}

} // namespace sendera::walk

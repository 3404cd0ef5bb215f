#pragma once
// The whole program started in this process, as the program's own entry
// starts it, and then walked with the clicks a user makes: the doors of the
// main menu and the views of each screen. Used by the broken-folder
// matrix's driver and by the soak driver.

#include "platform.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace sendera::walk {

// Everything the program asks of the desktop, one line per call, appended
// to a log file at once (so a crash leaves what came before it):
//   message <text> | document <path> | url <address> | print | save | notice <question>
// Nothing is shown: prints go to one PDF file, saves are cancelled, every
// question is answered no (so no quit is ever confirmed).
class RecordingPlatform final : public Platform {
public:
    RecordingPlatform(const QString &logFile, const QString &pdfFile);
    ~RecordingPlatform() override;

    void messageBox(const QString &text) override;
    int notice(NoticeRequest &request) override;
    bool printDialog(QPrinter &printer, QWidget *parent) override;
    QString saveDialog(const QString &defaultExtension, const QString &fileName, QWidget *parent) override;
    bool openUrl(const QUrl &url) override;
    // As the desktop does: a path that does not exist is not handed to the viewer.
    bool openDocument(const QString &path) override;

    // How questions are answered; unset, every one is answered no.
    std::function<int(NoticeRequest &)> answer;

    void log(const QString &line);
    int messageCount() const { return messages_; }

private:
    QString logFile_, pdfFile_;
    int messages_ = 0;
};

// The windows the program shows now (tool tips and pop-ups aside), each
// named by its class.
QStringList visibleWindows();

// Counts every window shown from the moment it is installed (once the GUI
// exists), by class, tool tips and pop-ups aside.
void watchShownWindows();
QStringList windowsShownSoFar();

// Waits, handling events, until `done` or `ms` milliseconds.
bool waitUntil(const std::function<bool()> &done, int ms);

// A user's click on a button or a clickable label, and on a list row.
void click(QWidget *w);
bool clickRow(QWidget *list, int row, bool doubleClick = false);
bool clickRowNamed(QWidget *list, const QString &text, bool doubleClick = false);

// Clicks the main menu's door (its object name) and waits for its screen:
// the screen in front, or nullptr after 10 s.
QWidget *openDoor(const QString &doorName);

// One way through the screens, from the main menu: `steps` are run in turn;
// a step that cannot go on says why in `why` and the walk stops.
struct Walk {
    QString name;
    QString door; // the main menu's door that starts it
    std::function<bool(QWidget *screen, QString *why)> steps;
};

// The walks that reach a file read on demand: by name (see walkFor).
//   art:<file>        the arts drop-down of the degrees screen, that art line
//   masters           the information drop-down, the masters entry
//   descriptions      the titles view, a branch, its first title, its profile
//   weighting:<file>  a title's weighting documents, that row double-clicked
//   statistics:<file> the university statistics, the chart and its document button
//   sports            other studies, the sports studies row
//   degrees           the degrees screen opened, nothing else
Walk walkFor(const QString &name);

// The walk that needs a file of the data folder (relative path), or the
// plain opening of the degrees screen for a file no screen reads later.
QString walkNameFor(const QString &relativePath);

} // namespace sendera::walk

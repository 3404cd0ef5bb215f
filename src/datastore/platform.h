#pragma once
// The thin layer between the screens and the desktop: message boxes, the
// notice dialog, print and save dialogs, opening URLs and documents. Screens
// call platform(); tests install a recording fake with setPlatform().

#include <QString>
#include <QUrl>
#include <functional>

class QPrinter;
class QWidget;

namespace sendera {

// One question of the notice dialog: a question, optionally a second line or
// a one-line text field. `answer` carries the field's text in and out.
struct NoticeRequest {
    QString question;
    QString secondLine;   // shown when not empty
    bool withField = false;
    QString answer;
};

// Modal results of the notice dialog.
enum NoticeResult { NoticeYes = 6, NoticeNo = 2 };

class Platform {
public:
    virtual ~Platform() = default;
    // Modal message box with one fixed text and an OK button.
    virtual void messageBox(const QString &text) = 0;
    // The modal yes/no notice dialog; returns NoticeYes or NoticeNo.
    virtual int notice(NoticeRequest &request) = 0;
    // The print dialog on `printer`; true when the user confirmed.
    virtual bool printDialog(QPrinter &printer, QWidget *parent) = 0;
    // The save dialog; the chosen path, empty when cancelled.
    virtual QString saveDialog(const QString &defaultExtension, const QString &fileName, QWidget *parent) = 0;
    // Opens a web address in the system browser; true on success.
    virtual bool openUrl(const QUrl &url) = 0;
    // Opens a local document in the system viewer; true on success.
    virtual bool openDocument(const QString &path) = 0;
};

// The platform in use: the one a test installed, else the default one (the
// desktop platform once useDesktopPlatform() of the screen kit has run, else
// a console platform that writes messages to standard error and answers no).
Platform &platform();

// What the web and document buttons call. A web address that does not open
// (no browser) is told to the user; a document that does not open is looked
// for at `webCopy` instead, and when that does not open either, told too.
bool openWebAddress(const QUrl &url);
bool openDocumentOrWebCopy(const QString &path, const QUrl &webCopy);
// Installs `p` (not owned); nullptr restores the default platform.
void setPlatform(Platform *p);
// The default platform (not owned, lives until the process ends).
void setDefaultPlatform(Platform *p);

// The notice dialog window registers itself here; until then the desktop
// platform asks with a plain yes/no box.
void setNoticeHandler(std::function<int(NoticeRequest &)> handler);
// Asks the registered notice handler; false (and `answer` untouched) when
// none is registered.
bool askNoticeHandler(NoticeRequest &request, int *answer);

} // namespace sendera

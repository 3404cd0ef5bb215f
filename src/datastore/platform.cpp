/*
 * Routes desktop requests to one current Platform object and tells the user when an address or
 * document cannot be opened. platform() is looked up at each call: an installed platform wins,
 * otherwise the default answers, which is the console one until it is replaced. The notice handler
 * is kept apart from both, so it survives a change of platform.
 */
#include "platform.h"

#include "texts.h"

#include <QFile>

#include <cstdio>

namespace sendera {

namespace {

std::function<int(NoticeRequest &)> &noticeHandler()
{
    static std::function<int(NoticeRequest &)> handler;
    return handler;
}

// Without the screen kit's desktop platform (the data compiler, the readers'
// tests): messages go to standard error, and every question is answered no.
class ConsolePlatform final : public Platform {
public:
    void messageBox(const QString &text) override
    {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        const QString log = qEnvironmentVariable("SENDERA_MESSAGE_LOG");
        if (!log.isEmpty()) {
            QFile f(log);
            if (f.open(QIODevice::Append))
                f.write(text.toUtf8() + '\n');
        }
    }
    int notice(NoticeRequest &request) override
    {
        // A registered handler decides even here; the answer stays no only when there is none.
        int answer = NoticeNo;
        askNoticeHandler(request, &answer);
        return answer;
    }
    bool printDialog(QPrinter &, QWidget *) override { return false; }
    QString saveDialog(const QString &, const QString &, QWidget *) override { return {}; }
    bool openUrl(const QUrl &) override { return false; }
    bool openDocument(const QString &) override { return false; }
};

Platform *&current()
{
    static Platform *p = nullptr;
    return p;
}

Platform *&fallback()
{
    static ConsolePlatform console;
    static Platform *p = &console;
    return p;
}

} // namespace

Platform &platform() { return current() ? *current() : *fallback(); }

void setPlatform(Platform *p) { current() = p; }

void setDefaultPlatform(Platform *p)
{
    // Ignoring nullptr keeps the default pointer set, so platform() can always dereference it.
    if (p)
        fallback() = p;
}

namespace {
void sayNotOpened() { platform().messageBox(it(607)); }
} // namespace

bool openWebAddress(const QUrl &url)
{
    if (platform().openUrl(url))
        return true;
    sayNotOpened();
    return false;
}

bool openDocumentOrWebCopy(const QString &path, const QUrl &webCopy)
{
    // The order matters: the web copy is tried only after the document fails, and one message
    // covers both failures.
    if (platform().openDocument(path) || (webCopy.isValid() && platform().openUrl(webCopy)))
        return true;
    sayNotOpened();
    return false;
}

void setNoticeHandler(std::function<int(NoticeRequest &)> handler) { noticeHandler() = std::move(handler); }

bool askNoticeHandler(NoticeRequest &request, int *answer)
{
    // An empty handler must not be called, so the caller's preset answer stands.
    if (!noticeHandler())
        return false;
    *answer = noticeHandler()(request);
    return true;
}

} // namespace sendera

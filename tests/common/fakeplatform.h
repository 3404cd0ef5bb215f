#pragma once
// A platform that records what the program asked for and answers from a
// script, so no test ever blocks on a modal window.

#include "platform.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace sendera::test {

class FakePlatform final : public Platform {
public:
    FakePlatform() { setPlatform(this); }
    ~FakePlatform() override { setPlatform(nullptr); }

    // Recorded calls.
    QStringList messages;
    QList<NoticeRequest> notices;
    QList<QUrl> openedUrls;
    QStringList openedDocuments;
    int printDialogs = 0;
    int saveDialogs = 0;
    QStringList saveExtensions; // asked of each save dialog
    QStringList saveFileNames;  // suggested to each save dialog

    // Scripted answers, taken in order; when a list runs dry the default applies.
    QList<int> noticeAnswers;       // default NoticeNo
    QStringList noticeFieldAnswers; // text typed into the notice field
    bool printConfirm = true;
    QString printToPdf;             // when set, the printer writes this PDF file
    QStringList saveAnswers;        // default: cancelled
    bool openSucceeds = true;

    void messageBox(const QString &text) override { messages.append(text); }
    int notice(NoticeRequest &request) override;
    bool printDialog(QPrinter &printer, QWidget *parent) override;
    QString saveDialog(const QString &defaultExtension, const QString &fileName, QWidget *parent) override;
    bool openUrl(const QUrl &url) override
    {
        openedUrls.append(url);
        return openSucceeds;
    }
    bool openDocument(const QString &path) override
    {
        openedDocuments.append(path);
        return openSucceeds;
    }
};

} // namespace sendera::test

#include "desktopplatform.h"

#include "platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace sendera {

namespace {

class DesktopPlatform final : public Platform {
public:
    void messageBox(const QString &text) override
    {
        ensureGuiApplication();
        QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        // For scripted runs of the whole program (the program-entry tests):
        // each message is appended to this file and its box closes by itself.
        const QString log = qEnvironmentVariable("SENDERA_MESSAGE_LOG");
        if (!log.isEmpty()) {
            QFile f(log);
            if (f.open(QIODevice::Append))
                f.write(text.toUtf8() + '\n');
            QTimer::singleShot(200, &box, &QMessageBox::accept);
        }
        box.exec();
    }

    int notice(NoticeRequest &request) override
    {
        if (int answer = 0; askNoticeHandler(request, &answer))
            return answer;
        ensureGuiApplication();
        QMessageBox box(QMessageBox::Question, QString(), request.question,
                        QMessageBox::Yes | QMessageBox::No);
        box.setTextFormat(Qt::PlainText);
        if (!request.secondLine.isEmpty())
            box.setInformativeText(request.secondLine);
        return box.exec() == QMessageBox::Yes ? NoticeYes : NoticeNo;
    }

    bool printDialog(QPrinter &printer, QWidget *parent) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    QString saveDialog(const QString &defaultExtension, const QString &fileName, QWidget *parent) override
    {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultExtension);
        dialog.selectFile(fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }

    bool openDocument(const QString &path) override
    {
        // Only a document is handed to the viewer: a folder of that name
        // would open a file manager instead, and count as shown.
        if (!QFileInfo(path).isFile())
            return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    }
};

} // namespace

void useDesktopPlatform()
{
    static DesktopPlatform desktop;
    setDefaultPlatform(&desktop);
}

void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "sendera";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives until the process ends
}

} // namespace sendera

#include "fakeplatform.h"

#include <QPrinter>

namespace sendera::test {

int FakePlatform::notice(NoticeRequest &request)
{
    if (request.withField && !noticeFieldAnswers.isEmpty())
        request.answer = noticeFieldAnswers.takeFirst();
    notices.append(request);
    return noticeAnswers.isEmpty() ? NoticeNo : noticeAnswers.takeFirst();
}

bool FakePlatform::printDialog(QPrinter &printer, QWidget *)
{
    ++printDialogs;
    if (!printToPdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToPdf);
    }
    return printConfirm;
}

QString FakePlatform::saveDialog(const QString &extension, const QString &fileName, QWidget *)
{
    ++saveDialogs;
    saveExtensions.append(extension);
    saveFileNames.append(fileName);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

} // namespace sendera::test

#include "pdftext.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace sendera::test {

QList<PdfText> readPdfText(const QString &path, QString *error)
{
    QProcess p;
    p.start(QStringLiteral("pdftohtml"),
            {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"), QStringLiteral("-stdout"), path});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("pdftohtml could not read ") + path;
        return {};
    }
    QList<PdfText> out;
    int page = 0;
    QXmlStreamReader r(p.readAllStandardOutput());
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == QLatin1String("page")) {
            page = r.attributes().value(QLatin1String("number")).toInt();
            continue;
        }
        if (r.name() != QLatin1String("text"))
            continue;
        PdfText t;
        t.page = page;
        while (!r.atEnd() && !(r.readNext() == QXmlStreamReader::EndElement && r.name() == QLatin1String("text"))) {
            if (r.isStartElement() && r.name() == QLatin1String("b"))
                t.bold = true;
            else if (r.isCharacters())
                t.text += r.text();
        }
        t.text = t.text.simplified();
        if (!t.text.isEmpty())
            out.append(t);
    }
    if (r.hasError())
        *error = r.errorString();
    return out;
}

int pdfPages(const QList<PdfText> &pieces) { return pieces.isEmpty() ? 0 : pieces.last().page; }

} // namespace sendera::test

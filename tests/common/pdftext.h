#pragma once
// The text of a printed PDF as poppler reads it back: each piece of text in
// reading order with its page and whether it is bold.

#include <QList>
#include <QString>

namespace sendera::test {

struct PdfText {
    int page = 0; // from 1
    QString text; // blanks simplified
    bool bold = false;
};

// Empty, with *error set, when poppler cannot read the file.
QList<PdfText> readPdfText(const QString &path, QString *error);
// The number of pages of the last piece read, 0 for none.
int pdfPages(const QList<PdfText> &pieces);

} // namespace sendera::test

// The weighting documents of the folder "pdf/": one PDF per public
// university with the subjects that weigh for each title it teaches, taken
// from the title records and places just built. The weights (0,1 or 0,2)
// are illustrative, chosen by a hash. Formats: data/univ/README.md.

#include "univbuild.h"

#include "univfiles.h"

#include <QBuffer>
#include <QFile>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace senderac {
namespace univ {

namespace {

const QString folder = QStringLiteral("pdf");

QString documentName(const University &u)
{
    QString key;
    for (const QChar c : u.key)
        key += c.isLetterOrNumber() && c.unicode() < 0x80 ? c : QLatin1Char('_');
    return QStringLiteral("Ponderaciones_%1.pdf").arg(key);
}

// The compiled files the documents are made from.
struct Sources {
    std::unique_ptr<sendera::TitleRecords> titles = sendera::allocateTable<sendera::TitleRecords>();
    std::array<int, sendera::maxTitles + 1> branch{};
    std::unique_ptr<sendera::PlaceRecord> universities = sendera::allocateTable<sendera::PlaceRecord>();
    std::unique_ptr<sendera::PlaceRecord> marks = sendera::allocateTable<sendera::PlaceRecord>();
    std::unique_ptr<sendera::Table60> names = sendera::allocateTable<sendera::Table60>();
    std::unique_ptr<sendera::SubjectTable> subjects = sendera::allocateTable<sendera::SubjectTable>();
};

bool readBuilt(Build &b, const QString &relative, QByteArray *bytes)
{
    QFile f(b.outputDir().filePath(relative));
    if (!f.open(QIODevice::ReadOnly)) {
        b.error(relative, 0, QStringLiteral("the weighting documents need this file"));
        return false;
    }
    *bytes = f.readAll();
    return true;
}

bool readSources(Build &b, Sources &s)
{
    QByteArray datgrados, datcarn, carreran, materiasp;
    if (!readBuilt(b, QStringLiteral("datgrados"), &datgrados) || !readBuilt(b, QStringLiteral("datcarn"), &datcarn)
        || !readBuilt(b, QStringLiteral("cas/carreran"), &carreran)
        || !readBuilt(b, QStringLiteral("cas/materiasp"), &materiasp))
        return false;
    sendera::fillTitleRecords(datgrados, *s.titles, s.branch);
    sendera::fillPlacePairs(datcarn, *s.universities, *s.marks);
    sendera::fillPadded(carreran, *s.names, 60);
    sendera::fillSubjects(materiasp, *s.subjects);
    return true;
}

struct Weighting {
    QString title;
    QStringList subjects;
    QStringList weights;
};

// The titles university u teaches, in title order, with their weighting
// subjects (the general note ends them and weighs nothing itself).
QList<Weighting> weightings(const Sources &s, const University &u)
{
    QList<Weighting> out;
    const int titles = qMin(s.names->count, sendera::maxTitles);
    for (int t = 1; t <= titles; ++t) {
        const sendera::PlaceString &places = (*s.universities)[size_t(t)];
        bool taught = false;
        for (int j = 1; j <= places.size() && !taught; ++j)
            taught = places.at(j) == u.line;
        if (!taught)
            continue;
        Weighting w;
        w.title = s.names->text(t).trimmed();
        const auto &record = (*s.titles)[size_t(t)];
        for (int f = sendera::FieldSubject1; f <= sendera::FieldSubject4; ++f) {
            const int k = record[size_t(f)];
            if (k == sendera::generalNoteSubject)
                break;
            if (k <= 0)
                continue;
            w.subjects << s.subjects->text(k).trimmed();
            const quint32 h = stableHash(QStringLiteral("%1|%2|%3").arg(u.key).arg(record[sendera::FieldCode]).arg(k));
            w.weights << (h % 2 ? QStringLiteral("0,2") : QStringLiteral("0,1"));
        }
        if (!w.subjects.isEmpty())
            out << w;
    }
    return out;
}

// One A4 document: heading, note, then per title its subjects and weights.
QByteArray document(const University &u, const QList<Weighting> &list)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        pdf.setResolution(144);
        pdf.setTitle(QStringLiteral("Ponderaciones 2015/16 - %1").arg(u.name));
        pdf.setCreator(QStringLiteral("Sendera"));
        QPainter p(&pdf);
        const QRect page = p.viewport();
        const int width = page.width();
        QFont heading(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
        QFont bold(QStringLiteral("DejaVu Sans"), 9, QFont::Bold);
        QFont plain(QStringLiteral("DejaVu Sans"), 9);
        int y = 0;
        auto line = [&](const QFont &font, const QString &text, int indent = 0, const QString &right = QString()) {
            p.setFont(font);
            const int h = QFontMetrics(font, &pdf).height();
            if (y + h > page.height()) {
                pdf.newPage();
                y = 0;
            }
            p.drawText(QRect(indent, y, width - indent, h), Qt::AlignLeft | Qt::AlignVCenter, text);
            if (!right.isEmpty())
                p.drawText(QRect(0, y, width, h), Qt::AlignRight | Qt::AlignVCenter, right);
            y += h;
        };
        line(heading, u.name);
        line(plain, QStringLiteral("Parámetros de ponderación de las materias de modalidad de Bachillerato"));
        line(plain, QStringLiteral("para la fase específica de la prueba de acceso. Curso 2015/16."));
        line(plain, QStringLiteral("Datos ilustrativos: ponderaciones de ejemplo (0,1 o 0,2), no oficiales."));
        y += QFontMetrics(plain, &pdf).height();
        if (list.isEmpty())
            line(plain, QStringLiteral("No hay títulos con materias de ponderación propias."));
        for (const Weighting &w : list) {
            // A title starts a new page rather than leave its subjects behind.
            if (y + int(w.subjects.size() + 1) * QFontMetrics(plain, &pdf).height() > page.height()) {
                pdf.newPage();
                y = 0;
            }
            line(bold, w.title);
            for (int k = 0; k < w.subjects.size(); ++k)
                line(plain, w.subjects[k], width / 20, w.weights[k]);
            y += QFontMetrics(plain, &pdf).height() / 2;
        }
    }
    // The writer stamps the time of the build; a fixed date of the same
    // length keeps the document the same from build to build (and its
    // cross-reference offsets right).
    QByteArray bytes = buffer.data();
    static const QRegularExpression stamp(QStringLiteral("/CreationDate \\(D:\\d{14}Z\\)"));
    const QRegularExpressionMatch m = stamp.match(QString::fromLatin1(bytes.left(1024)));
    if (m.hasMatch())
        bytes.replace(m.capturedStart(), m.capturedLength(), "/CreationDate (D:20150901000000Z)");
    return bytes;
}

} // namespace

void buildWeightingDocuments(Build &b, const QList<University> &universities)
{
    Sources s;
    if (!readSources(b, s))
        return;
    // The embedded font subsets follow the order of hash tables; a fixed
    // seed while drawing makes them, and so the documents, the same in
    // every build.
    QHashSeed::setDeterministicGlobalSeed();
    for (const University &u : universities)
        if (u.isPublic())
            b.writeBinary(folder + QLatin1Char('/') + documentName(u), document(u, weightings(s, u)));
    QHashSeed::resetRandomGlobalSeed();
}

void validateWeightingDocuments(Validate &v)
{
    const QDir dir(v.folder().filePath(folder));
    const QStringList documents = dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    if (documents.isEmpty())
        v.problem(folder, 0, QStringLiteral("no weighting documents"));
    for (const QString &name : documents) {
        const QByteArray bytes = v.read(folder + QLatin1Char('/') + name);
        if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
            v.problem(folder + QLatin1Char('/') + name, 0, QStringLiteral("not a PDF document"));
    }
}

} // namespace univ
} // namespace senderac

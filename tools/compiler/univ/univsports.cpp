// The document of sports-studies centres, "pdf/est/DeportesCentros.pdf",
// which the degrees screen's other studies open for the sports studies.
// Source and what in it is illustrative: data/univ/deportes.txt.

#include "univbuild.h"

#include <QBuffer>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace senderac {
namespace univ {

namespace {

const QString documentPath = QStringLiteral("pdf/est/DeportesCentros.pdf");

struct Community {
    QString name;
    QStringList cities;
};

struct SportsSource {
    QStringList intro;
    QStringList modalities;
    QList<Community> communities;
};

SportsSource readSportsSource(Build &b)
{
    const QString source = QStringLiteral("univ/deportes.txt");
    const QString file = QStringLiteral("data/") + source;
    SportsSource s;
    for (const SourceLine &l : b.readSourceRecords(source)) {
        const QString key = l.text.section(QLatin1Char(':'), 0, 0);
        const QString value = l.text.section(QLatin1Char(':'), 1).trimmed();
        if (l.text.startsWith(QLatin1String("== ")))
            s.communities.append({l.text.mid(3).trimmed(), {}});
        else if (key == QLatin1String("intro"))
            s.intro << value;
        else if (key == QLatin1String("modalidad"))
            s.modalities << value;
        else if (key == QLatin1String("ciudad") && !s.communities.isEmpty())
            s.communities.last().cities << value;
        else
            b.error(file, l.line, QStringLiteral("expected \"intro:\", \"modalidad:\", \"== community\" or \"ciudad:\""));
    }
    if (s.modalities.isEmpty() || s.communities.isEmpty())
        b.error(file, 0, QStringLiteral("the document needs modalities and communities"));
    for (const Community &c : s.communities)
        if (c.cities.isEmpty())
            b.error(file, 0, QStringLiteral("%1 has no city").arg(c.name));
    return s;
}

// The modalities taught in a city: about one in three, at least one.
QStringList modalitiesOf(const SportsSource &s, const QString &city)
{
    QStringList out;
    for (const QString &m : s.modalities)
        if (stableHash(city + QLatin1Char('|') + m) % 100 < 30)
            out << m;
    if (out.isEmpty())
        out << s.modalities[int(stableHash(city) % quint32(s.modalities.size()))];
    return out;
}

QByteArray document(const SportsSource &s)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        pdf.setResolution(144);
        pdf.setTitle(QStringLiteral("Enseñanzas deportivas 2015/16: centros"));
        pdf.setCreator(QStringLiteral("Sendera"));
        QPainter p(&pdf);
        const QRect page = p.viewport();
        const QFont heading(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
        const QFont bold(QStringLiteral("DejaVu Sans"), 9, QFont::Bold);
        const QFont plain(QStringLiteral("DejaVu Sans"), 9);
        int y = 0;
        const auto line = [&](const QFont &font, const QString &text, int indent = 0) {
            p.setFont(font);
            const QRect room(indent, 0, page.width() - indent, page.height());
            const int h = p.boundingRect(room, Qt::TextWordWrap, text).height();
            if (y + h > page.height()) {
                pdf.newPage();
                y = 0;
            }
            p.drawText(QRect(indent, y, room.width(), h), Qt::TextWordWrap, text);
            y += h;
        };
        const int gap = QFontMetrics(plain, &pdf).height() / 2;
        line(heading, QStringLiteral("Enseñanzas Deportivas: centros por comunidad autónoma"));
        line(plain, QStringLiteral("Curso 2015/16"));
        y += gap;
        line(plain, s.intro.join(QLatin1Char(' ')));
        y += gap;
        line(bold, QStringLiteral("Modalidades"));
        line(plain, s.modalities.join(QStringLiteral(", ")) + QLatin1Char('.'), page.width() / 30);
        y += gap;
        line(plain, QStringLiteral("Datos ilustrativos: los centros y las modalidades que imparte cada uno son "
                                   "ejemplos, no la oferta oficial. Consulte la consejería de educación de su "
                                   "comunidad."));
        for (const Community &c : s.communities) {
            y += gap;
            line(bold, c.name);
            for (const QString &city : c.cities)
                line(plain, QStringLiteral("Centro de Enseñanzas Deportivas de %1 (ejemplo): %2.")
                                .arg(city, modalitiesOf(s, city).join(QStringLiteral(", "))),
                     page.width() / 30);
        }
    }
    // A fixed creation date keeps the bytes the same from build to build.
    QByteArray bytes = buffer.data();
    static const QRegularExpression stamp(QStringLiteral("/CreationDate \\(D:\\d{14}Z\\)"));
    const QRegularExpressionMatch m = stamp.match(QString::fromLatin1(bytes.left(1024)));
    if (m.hasMatch())
        bytes.replace(m.capturedStart(), m.capturedLength(), "/CreationDate (D:20150901000000Z)");
    return bytes;
}

} // namespace

void buildSportsCentresDocument(Build &b)
{
    const SportsSource s = readSportsSource(b);
    if (s.modalities.isEmpty() || s.communities.isEmpty())
        return;
    QHashSeed::setDeterministicGlobalSeed(); // the font subsets, in a fixed order
    b.writeBinary(documentPath, document(s));
    QHashSeed::resetRandomGlobalSeed();
}

void validateSportsCentresDocument(Validate &v)
{
    const QByteArray bytes = v.read(documentPath);
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
        v.problem(documentPath, 0, QStringLiteral("not a PDF document"));
}

} // namespace univ
} // namespace senderac

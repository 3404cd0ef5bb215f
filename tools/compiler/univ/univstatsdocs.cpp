// The documents of the university statistics window ("pdf/est/"): one A4
// page or two per more-information button, written from the figures the
// window draws (src/statistics/degreefigures.h), so the two agree. Which
// of them are public and which illustrative: data/univ/README.md.

#include "univbuild.h"

#include "degreefigures.h"
#include "textops.h"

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

namespace fig = sendera::degreefigures;

const QString folder = QStringLiteral("pdf/est/");
const QString illustrative =
    QStringLiteral("Cifras ilustrativas de Sendera 2015/16: no sustituyen a la publicación oficial del ministerio.");

// The interface texts just built (cas/textos, line n = text n).
QStringList builtTexts(Build &b)
{
    QFile f(b.outputDir().filePath(QStringLiteral("cas/textos")));
    QStringList texts;
    if (!f.open(QIODevice::ReadOnly)) {
        b.error(QStringLiteral("cas/textos"), 0, QStringLiteral("the statistics documents need this file"));
        return texts;
    }
    for (const QByteArray &line : sendera::splitLines(f.readAll()))
        texts << QString::fromLatin1(line).trimmed();
    return texts;
}

struct Row {
    QString name;
    QString value;
    bool heading = false;
};

struct Document {
    QString file;
    QString title;
    QStringList introduction;
    QList<Row> rows;
};

QByteArray render(const Document &d)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        pdf.setResolution(144);
        pdf.setTitle(d.title);
        pdf.setCreator(QStringLiteral("Sendera"));
        QPainter p(&pdf);
        const QRect page = p.viewport();
        const QFont heading(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
        const QFont bold(QStringLiteral("DejaVu Sans"), 10, QFont::Bold);
        const QFont plain(QStringLiteral("DejaVu Sans"), 10);
        int y = 0;
        auto line = [&](const QFont &font, const QString &text, const QString &right = QString()) {
            p.setFont(font);
            const int h = QFontMetrics(font, &pdf).height();
            if (y + h > page.height()) {
                pdf.newPage();
                y = 0;
            }
            p.drawText(QRect(0, y, page.width() * 3 / 4, h), Qt::AlignLeft | Qt::AlignVCenter, text);
            if (!right.isEmpty())
                p.drawText(QRect(0, y, page.width(), h), Qt::AlignRight | Qt::AlignVCenter, right);
            y += h;
        };
        line(heading, d.title);
        for (const QString &s : d.introduction)
            line(plain, s);
        line(plain, illustrative);
        y += QFontMetrics(plain, &pdf).height();
        for (const Row &r : d.rows)
            line(r.heading ? bold : plain, r.name, r.value);
    }
    // A fixed creation date keeps the document the same from build to build.
    QByteArray bytes = buffer.data();
    static const QRegularExpression stamp(QStringLiteral("/CreationDate \\(D:\\d{14}Z\\)"));
    const QRegularExpressionMatch m = stamp.match(QString::fromLatin1(bytes.left(1024)));
    if (m.hasMatch())
        bytes.replace(m.capturedStart(), m.capturedLength(), "/CreationDate (D:20150901000000Z)");
    return bytes;
}

QList<Row> branchRows(const QStringList &t, const std::array<fig::BranchValue, 5> &values, const QString &heading)
{
    QList<Row> rows{{heading, QString(), true}};
    for (size_t e = 0; e < values.size(); ++e)
        rows.append({t.value(fig::branchText[e] - 1), QString::fromUtf8(values[e].label)});
    return rows;
}

Row figureRow(const QStringList &t, const fig::Figure &f, const QString &suffix = QString())
{
    return {t.value(f.text - 1) + suffix, QString::fromUtf8(f.label)};
}

QList<Document> documents(const QStringList &t)
{
    auto text = [&t](int n) { return t.value(n - 1); };
    const QList<Row> enrolment = branchRows(t, fig::enrolment, text(418) + QStringLiteral(", 2014-15"))
                                 << Row{text(421), QString(), true} << figureRow(t, fig::enrolmentPublic)
                                 << figureRow(t, fig::enrolmentPrivate);
    QList<Document> out;
    out << Document{QString::fromLatin1(fig::documents[0]), text(603),
                    {QStringLiteral("Los precios públicos del crédito de grado y de máster los fija cada"),
                     QStringLiteral("comunidad autónoma para sus universidades públicas cada curso."),
                     QStringLiteral("Consulta los de tu comunidad en su universidad o en su consejería.")},
                    enrolment};
    out << Document{QString::fromLatin1(fig::documents[1]), text(604),
                    {QStringLiteral("La nota de acceso combina la fase general y la específica de la prueba"),
                     QStringLiteral("de acceso; cada universidad publica sus notas de corte cada curso.")},
                    enrolment};
    out << Document{QString::fromLatin1(fig::documents[2]), text(605),
                    {QStringLiteral("Estudiantes que cursan su grado en otra comunidad o en el extranjero"),
                     QStringLiteral("(programas de intercambio), curso 2014-15.")},
                    enrolment};
    out << Document{QString::fromLatin1(fig::documents[3]), text(422),
                    {text(423) + QLatin1Char('.')},
                    branchRows(t, fig::performance, text(422))
                        << figureRow(t, fig::performanceNational) << Row{text(421), QString(), true}
                        << figureRow(t, fig::performancePublic) << figureRow(t, fig::performancePrivate)};
    out << Document{QString::fromLatin1(fig::documents[4]), text(346),
                    {QStringLiteral("Becas y ayudas al estudio para estudios universitarios: las convoca"),
                     QStringLiteral("cada curso el ministerio, y las comunidades y universidades las suyas."),
                     text(422) + QLatin1Char(':')},
                    branchRows(t, fig::performance, text(375))};
    QList<Row> employment = branchRows(t, fig::employment, text(427) + QStringLiteral(" 2010"));
    employment << figureRow(t, fig::employmentMean, QStringLiteral(" 2014"))
               << Row{text(429), QString::fromUtf8(fig::employmentFirstYear)}
               << Row{text(435) + QLatin1Char(' ') + text(488), QStringLiteral("España / UE / OCDE"), true};
    for (const fig::ThreePart &u : fig::unemployment)
        employment << Row{text(u.text), QStringLiteral("%1% / %2% / %3%").arg(u.percent[0]).arg(u.percent[1]).arg(u.percent[2])};
    employment << Row{text(489), QString()};
    out << Document{QString::fromLatin1(fig::documents[5]), text(404), {text(428) + QLatin1Char('.')}, employment};
    return out;
}

} // namespace

void buildStatisticsDocuments(Build &b)
{
    const QStringList texts = builtTexts(b);
    if (texts.isEmpty())
        return;
    QHashSeed::setDeterministicGlobalSeed();
    for (const Document &d : documents(texts))
        b.writeBinary(folder + d.file, render(d));
    QHashSeed::resetRandomGlobalSeed();
}

void validateStatisticsDocuments(Validate &v)
{
    for (const char *name : fig::documents) {
        const QString file = folder + QString::fromLatin1(name);
        const QByteArray bytes = v.read(file);
        if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
            v.problem(file, 0, QStringLiteral("not a PDF document"));
    }
}

} // namespace univ
} // namespace senderac

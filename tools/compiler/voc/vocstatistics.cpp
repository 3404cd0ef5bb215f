// Students and jobs per family (fami_estad.txt).

#include "voc.h"

#include "textops.h"
#include "vocfiles.h"

namespace senderac::voc {

void buildFamilyStatistics(Build &b)
{
    sendera::FamilyStatistics s;
    int f = 0;
    const QString file = QStringLiteral("data/voc/fami_estad.txt");
    for (const Record &r : readRecords(b, QStringLiteral("voc/fami_estad.txt"))) {
        if (r.key == QLatin1String("note")) {
            s.sourceNote = r.fields.value(0);
            continue;
        }
        if (r.key != QLatin1String("family") || r.fields.size() < 4) {
            b.error(r.file, r.line, QStringLiteral("expected \"family | code | students %% | jobs %% | jobs\""));
            continue;
        }
        ++f;
        if (f > sendera::familyCount || r.fields[0] != QString(QChar::fromLatin1(sendera::familyCodeOfNumber(f)))) {
            b.error(r.file, r.line, QStringLiteral("families go in the order of familias.txt"));
            continue;
        }
        bool ok1 = false, ok2 = false, ok3 = false;
        sendera::FamilyFigures &fig = s.family[size_t(f)];
        fig.students = r.fields[1].toDouble(&ok1);
        fig.jobsShare = r.fields[2].toDouble(&ok2);
        fig.jobs = r.fields[3].toDouble(&ok3);
        if (!ok1 || !ok2 || !ok3 || fig.students >= 100 || fig.jobsShare >= 100 || fig.jobs > 9999999 || fig.jobs < 0)
            b.error(r.file, r.line, QStringLiteral("shares below 100 with a point, jobs up to seven digits"));
    }
    if (f != sendera::familyCount || s.sourceNote.isEmpty())
        b.error(file, 0, QStringLiteral("26 families and a note are needed"));
    QList<OutputLine> out;
    const QList<QByteArray> lines = sendera::splitLines(sendera::writeFamilyStatistics(s));
    for (const QByteArray &l : lines)
        out.append({QString::fromLatin1(l), file, 0});
    b.writeText(QStringLiteral("fami_estad.txt"), out);
}

void validateFamilyStatistics(Validate &v)
{
    const QString file = QStringLiteral("fami_estad.txt");
    bool ok = false;
    const QByteArray bytes = v.read(file, &ok);
    if (!ok)
        return;
    const QList<QByteArray> lines = v.readLines(file);
    for (int i = 0; i < 27; ++i)
        if (i >= lines.size() || sendera::trim(lines[i]).isEmpty())
            v.problem(file, i + 1, QStringLiteral("lines 1-27 must not be empty"));
    const sendera::FamilyStatistics s = sendera::readFamilyStatistics(bytes);
    for (int f = 1; f <= sendera::familyCount; ++f) {
        const sendera::FamilyFigures &fig = s.family[size_t(f)];
        if (!fig.studentsOk || !fig.jobsShareOk || !fig.jobsOk)
            v.problem(file, f, QStringLiteral("a value does not read as a decimal number"));
    }
}

} // namespace senderac::voc

#include "requisitos.h"

#include "dondeestudiar.h"
#include "gradosload.h"
#include "platform.h"
#include "textops.h"
#include "texts.h"
#include "webhosts.h"

#include <QDir>
#include <QFileInfo>

namespace sendera {

namespace {

constexpr int lowestCountedMark = 11; // 10 is no cut-off mark, 11 is left out too
constexpr int highAverage = 60;
constexpr int passMark = 50;
constexpr double spreadShare = 0.2;
constexpr int thresholdNameWidth = 60;

const QString subjectPrefix = QStringLiteral("<  ");

int titleCount(const UniversityData &d) { return qBound(0, d.carreran.count, maxTitles); }
bool validTitle(const UniversityData &d, int t) { return t >= 1 && t <= titleCount(d); }

// Subjects and notes that also weigh for a branch, in order: a subject of
// "materiasp", or an interface text.
struct BranchLine {
    int subject = 0;
    int text = 0;
};
QList<BranchLine> branchLines(int branch)
{
    auto subjects = [](std::initializer_list<int> list) {
        QList<BranchLine> lines;
        for (int s : list)
            lines << BranchLine{s, 0};
        return lines;
    };
    switch (branch) {
    case 1: return {BranchLine{0, 728}};
    case 2: return subjects({3, 21, 4, 10, 23});
    case 3: return subjects({9, 16, 13, 15, 18}) << BranchLine{0, 729} << BranchLine{0, 728};
    case 4: return subjects({4, 21, 7, 3, 10, 23, 8, 9});
    case 5: return subjects({19, 11, 4});
    default: return {};
    }
}

QString subjectName(const UniversityData &d, int k) { return d.materiasp.text(k); }

} // namespace

// ---- Cut-off statistics ------------------------------------------------------------

CutOffStatistic cutOffStatistic(const UniversityData &d, int title)
{
    CutOffStatistic s;
    if (!validTitle(d, title))
        return s;
    const PlaceString &places = d.placeUniversity[size_t(title)];
    const PlaceString &marks = d.placeMark[size_t(title)];
    int sum = 0, aboveFive = 0, aboveSix = 0;
    for (int j = 1; j <= places.size(); ++j) {
        const int m = marks.at(j);
        if (m <= lowestCountedMark)
            continue;
        ++s.marks;
        sum += m;
        aboveFive += m > passMark;
        aboveSix += m > highAverage;
    }
    if (s.marks == 0)
        return s;
    s.average = double(sum) / s.marks;
    if (s.average >= highAverage) {
        s.outcome = CutOffStatistic::Outcome::High;
    } else {
        s.outcome = CutOffStatistic::Outcome::Moderate;
        s.spread = aboveSix > 0 && double(aboveFive) / s.marks > spreadShare;
    }
    return s;
}

QStringList statisticLines(const CutOffStatistic &s)
{
    switch (s.outcome) {
    case CutOffStatistic::Outcome::None: return {};
    case CutOffStatistic::Outcome::High:
        return {it(721) + QLatin1Char(' ') + QString::number(s.average / 10.0, 'f', 1).rightJustified(3)};
    case CutOffStatistic::Outcome::Moderate:
        return s.spread ? QStringList{it(720), it(722)} : QStringList{it(720)};
    }
    return {};
}

// ---- The requirements page -----------------------------------------------------

QStringList weightingSubjectLines(const UniversityData &d, int title, QList<int> *listed)
{
    QStringList lines;
    if (!validTitle(d, title))
        return lines;
    for (int f = FieldSubject1; f <= FieldSubject4; ++f) {
        const int k = d.title[size_t(title)][size_t(f)];
        if (k == generalNoteSubject) {
            lines << QStringLiteral("    ") + it(55);
            break;
        }
        if (k > 0) {
            lines << subjectPrefix + subjectName(d, k);
            if (listed)
                *listed << k;
        }
    }
    return lines;
}

QStringList branchSubjectLines(const UniversityData &d, int branch, const QList<int> &listed)
{
    const QList<BranchLine> further = branchLines(branch);
    if (further.isEmpty())
        return {};
    QStringList lines{it(727)};
    for (const BranchLine &l : further) {
        if (l.text)
            lines << subjectPrefix + it(l.text);
        else if (!listed.contains(l.subject))
            lines << subjectPrefix + subjectName(d, l.subject);
    }
    return lines;
}

QStringList requirementsPage(const UniversityData &d, int title, bool measuring)
{
    if (!validTitle(d, title))
        return {};
    const int branch = d.title[size_t(title)][FieldBranch];
    QStringList lines;
    lines << QStringLiteral("-     ") + it(277) << QString() << it(674);
    lines << statisticLines(cutOffStatistic(d, title));
    lines << QString() << it(723) << it(724)
          << (branch >= 1 && branch <= 5 ? degreesTables().branchName[size_t(branch)] : QString()) << QString()
          << QStringLiteral("-  ") + it(725) << it(726);
    QList<int> listed;
    lines << weightingSubjectLines(d, title, &listed);
    lines << QString() << branchSubjectLines(d, branch, listed);
    lines << QString() << it(730);
    if (measuring)
        return lines;
    lines << it(731) << it(732) << QString() << QStringLiteral("- ") + it(717);
    for (int n = 711; n <= 715; ++n)
        lines << it(n);
    return lines;
}

int storeLines(const QStringList &lines, Table60 &table)
{
    const int n = qMin(int(lines.size()), table.capacity);
    for (int i = 1; i <= n; ++i)
        table[i].set(lines[i - 1].toUtf8());
    table.count = n;
    return n;
}

// ---- Titles above a threshold ------------------------------------------------

QString ThresholdEntry::nameText(const UniversityData &d) const
{
    return d.carreran.text(title).left(thresholdNameWidth);
}

QString ThresholdEntry::countText() const
{
    return QString::number(count).rightJustified(2) + QStringLiteral("  (") + QString::number(marks).rightJustified(2)
           + QLatin1Char(')');
}

QList<QStringList> ThresholdEntry::universityRows(const UniversityData &d) const
{
    QList<QStringList> rows;
    const int universities = qMin(d.universityCount, maxUniversities);
    for (int k = 1; k <= qBound(0, count, maxPlacesPerTitle); ++k) {
        const ThresholdUniversity &u = university[size_t(k)];
        const QString name = u.university >= 1 && u.university <= universities
                                 ? QString::fromUtf8(rightTrim(d.universityName.bytes(u.university)))
                                 : QString();
        rows << QStringList{name, markText(u.mark)};
    }
    return rows;
}

QList<ThresholdEntry> titlesAboveThreshold(const UniversityData &d, int threshold)
{
    QList<ThresholdEntry> entries;
    for (int t = 1; t <= titleCount(d); ++t) {
        ThresholdEntry e;
        e.title = t;
        const PlaceString &places = d.placeUniversity[size_t(t)];
        const PlaceString &marks = d.placeMark[size_t(t)];
        for (int j = 1; j <= places.size(); ++j) {
            const int m = marks.at(j);
            if (m == noCutOffMark)
                continue;
            ++e.marks;
            if (m >= threshold && e.count < maxPlacesPerTitle)
                e.university[size_t(++e.count)] = {places.at(j), m};
        }
        if (e.count > 0)
            entries << e;
    }
    return entries;
}

// ---- Weighting documents -------------------------------------------------------

QString weightingFolder() { return QDir::current().filePath(QStringLiteral("pdf")); }

QStringList weightingDocuments(const QString &folder)
{
    QStringList names;
    const QDir dir(folder);
    // Hidden and system entries count too: the listing takes every entry.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &f : entries) {
        if (f.isDir())
            continue;
        const QString n = f.fileName();
        const qsizetype dot = n.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && n.mid(dot).compare(QLatin1String(".pdf"), Qt::CaseInsensitive) == 0)
            names << n;
    }
    return names;
}

QString weightingDocumentPath(const QString &folder, const QString &fileName)
{
    // Joined as it stands: a name from the listing is a name in the folder.
    return QDir(folder).absolutePath() + QLatin1Char('/') + fileName;
}

QUrl weightingDocumentUrl(const QString &folder, const QString &fileName)
{
    return QUrl::fromLocalFile(weightingDocumentPath(folder, fileName));
}

QUrl weightingFallbackUrl() { return webPage(WebSite::Publisher, QStringLiteral("materiales/Ponderacion/")); }

bool openWeightingDocument(const QString &folder, const QString &fileName)
{
    if (!fileName.isEmpty() && platform().openDocument(weightingDocumentPath(folder, fileName)))
        return true;
    platform().openUrl(weightingFallbackUrl());
    return false;
}

} // namespace sendera

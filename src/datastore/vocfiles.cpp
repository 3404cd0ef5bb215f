/*
 * Turns the vocational-training files into tables and answers questions about their rows. The fill
 * and read functions work on bytes alone; the load functions read a file, return false before
 * touching the table when the read fails, and otherwise store the result in vocationalData() or
 * vocationalStatistics(). Tables count lines from 1, and the binary title rows are matched to
 * title lines by that number. Basic titles are renumbered as part of their load, while the
 * certificate files need renumberCertificates once after both are in. The writers produce the
 * layouts that the readers expect.
 */
#include "vocfiles.h"

#include "places.h"
#include "platform.h"
#include "startup.h"

#include <cmath>

namespace sendera {

namespace {
ZeroedTable<VocationalData> vocational;
const TableRegistration vocationalReset([] { vocational.release(); });
// The statistics hold Qt strings and lists, so they are reset by assigning a newly constructed
// value instead of being released like the zeroed tables.
const TableRegistration statisticsReset([] { vocationalStatistics() = VocationalStatistics(); });
} // namespace

VocationalData &vocationalData() { return vocational.get(); }

VocationalStatistics &vocationalStatistics()
{
    // Created on first use and never deleted, so references stay valid to the end of the program.
    // The reset above assigns into this same object.
    static auto *s = new VocationalStatistics();
    return *s;
}

int familyNumberOfCode(char code)
{
    if (code >= '1' && code <= '9')
        return code - '0';
    // Letters continue after the nine digits: 'A' is 10 and 'Q' is 16 + 10 = 26. A '0' matches
    // neither range and gives 0.
    if (code >= 'A' && code <= 'Q')
        return code - 'A' + 10;
    return 0;
}

char familyCodeOfNumber(int family)
{
    if (family >= 1 && family <= 9)
        return char('0' + family);
    // The inverse of familyNumberOfCode: 26 gives 'A' + 16 = 'Q'. The blank returned for other
    // numbers reads back as 0.
    if (family >= 10 && family <= familyCount)
        return char('A' + family - 10);
    return ' ';
}

// ---- Title rows -------------------------------------------------------------

template <typename Rows>
static QList<int> referencesOf(const Rows &rows, int line, int first, int last, int max)
{
    // Keeps field order and duplicates but drops values outside 1..max, so a position in the
    // result is not a field number. With max 13, fields 4, 0, 15, 2 give the list 4, 2. A line
    // outside the table reads as zeros and gives an empty list.
    QList<int> out;
    for (int k = first; k <= last; ++k) {
        const int v = rows.value(line, k);
        if (v >= 1 && v <= max)
            out.append(v);
    }
    return out;
}

QList<int> higherItineraries(const HigherTitleRows &rows, int line)
{
    return referencesOf(rows, line, fprow::firstItinerary, fprow::lastItinerary, 13);
}

QList<int> higherRequirements(const HigherTitleRows &rows, int line, int requirementLines, bool withSeventeenth)
{
    // The row's last requirement field is read only on request; otherwise the range stops at 16.
    // With no requirement lines loaded the list is empty.
    return referencesOf(rows, line, fprow::firstRequirement, withSeventeenth ? 17 : 16, requirementLines);
}

QList<int> higherProfessions(const HigherTitleRows &rows, int line)
{
    return referencesOf(rows, line, fprow::firstProfession, fprow::lastProfession, 250);
}

int higherFamily(const HigherTitleRows &rows, int line)
{
    const int f = rows.value(line, fprow::family);
    return f >= 1 && f <= familyCount ? f : 0;
}

QList<int> intermediateProfessions(const IntermediateTitleRows &rows, int line)
{
    return referencesOf(rows, line, fpmrow::firstProfession, fpmrow::lastProfession, 250);
}

int intermediateFamily(const IntermediateTitleRows &rows, int line)
{
    const int f = rows.value(line, fpmrow::family);
    return f >= 1 && f <= familyCount ? f : 0;
}

QList<int> intermediateItems(const IntermediateTitleRows &rows, int line, int items)
{
    return referencesOf(rows, line, fpmrow::firstItem, fpmrow::lastItem, items);
}

// ---- Title files ------------------------------------------------------------

int TitleFile::markerPosition() const
{
    // The size is tested first because an empty entry has no first character to compare.
    for (int k = 1; k <= families.count; ++k)
        if (families[k].size() > 0 && families[k].data[0] == '|')
            return k;
    return 0;
}

void TitleFile::titleRange(int f, int *first, int *last) const
{
    *first = 1;
    *last = 0;
    if (f < 1 || f > families.count)
        return;
    *first = headingLine[size_t(f)] + 1;
    // Lines past the table's last slot were not stored.
    *last = f < families.count ? qMin(headingLine[size_t(f + 1)] - 1, lines.count) : lines.count;
}

int TitleFile::familyOfLine(int i) const
{
    // Relies on heading lines rising with the family position, since the loop stops at the first
    // heading past line i. A heading line belongs to its own family; lines before the first
    // heading give 0.
    int f = 0;
    for (int k = 1; k <= families.count && headingLine[size_t(k)] <= i; ++k)
        f = k;
    return f;
}

void fillTitleFile(const QByteArray &content, TitleFile &t)
{
    // Both readings must come from the same bytes, because headingLine holds line numbers that are
    // used as indexes into lines.
    fillPadded(content, t.lines, 60);
    fillDashList(content, t.families, t.headingLine.data(), 60);
}

void renumberBasicTitles(Table60 &fpba, BasicGroups &groups)
{
    // The head lines are copied out before the shift below overwrites them. Heads absent from a
    // short file are set to empty text, so nothing from an earlier load remains. Run this once per
    // load: a second run would take nine titles for heads.
    for (int g = 1; g <= basicHeadLines; ++g) {
        const QByteArray line = g <= fpba.count ? fpba[g].bytes() : QByteArray();
        groups.code[size_t(g)].set(utf8Left(line, 4));
        groups.name[size_t(g)].set(utf8Mid(line, 5, 60));
    }
    const int titles = qMax(0, fpba.count - basicHeadLines);
    for (int i = 1; i <= titles; ++i)
        fpba[i] = fpba[i + basicHeadLines];
    fpba.count = titles;
}

void renumberCertificates(Table60 &certifica, Table90 &certificah, CertificateHeads &heads)
{
    // Both files must already be loaded, because line a of each supplies one half of head a. As
    // with the basic titles, the heads are saved before the shift and a second run would lose real
    // lines.
    for (int a = 1; a <= certificateHeadLines; ++a) {
        const QByteArray area = a <= certifica.count ? certifica[a].bytes() : QByteArray();
        heads.areaLetters[size_t(a)].set(utf8Left(area, 8));
        heads.areaName[size_t(a)].set(utf8Mid(area, 9, 52));
        const QByteArray kind = a <= certificah.count ? certificah[a].bytes() : QByteArray();
        heads.kind[size_t(a)].set(utf8Left(kind, 30));
    }
    const int lines = qMax(0, certifica.count - certificateHeadLines);
    for (int i = 1; i <= lines; ++i)
        certifica[i] = certifica[i + certificateHeadLines];
    certifica.count = lines;
    // The long-text file is shifted by its own count, so the two files may differ in length.
    const int longLines = qMax(0, certificah.count - certificateHeadLines);
    for (int i = 1; i <= longLines; ++i)
        certificah[i] = certificah[i + certificateHeadLines];
    certificah.count = longLines;
}

void fillFamilies(const QByteArray &content, Table60 &familias)
{
    fillRaw(content, familias);
    // The count is 26 whatever the file's length, so it does not tell how many names were actually
    // read.
    familias.count = familyCount;
}

// ---- The statistics window's readings --------------------------------------

// Trimmed, converted lines up to the first one that is empty after trimming.
static QList<QByteArray> statisticsLines(const QByteArray &content)
{
    QList<QByteArray> out;
    for (const QByteArray &line : splitLines(content)) {
        const QByteArray t = trim(latin1ToUtf8(line));
        // A blank line ends the reading, even if more text follows it.
        if (t.isEmpty())
            break;
        out.append(t);
    }
    return out;
}

QList<StatisticsTitle> readStatisticsTitles(const QByteArray &content)
{
    QList<StatisticsTitle> out;
    int headings = 0;
    for (QByteArray line : statisticsLines(content)) {
        // Only the bar goes, so "-|X" becomes "-X" and still counts as a heading below.
        if (line.startsWith("-|"))
            line.remove(1, 1);
        StatisticsTitle t;
        t.heading = line.startsWith('-');
        if (t.heading)
            ++headings;
        t.name = QString::fromUtf8(line);
        // The lines "-A", "x", "-|B", "y" get groups 1, 1, 2, 2. Titles before the first heading
        // get 0.
        t.familyGroup = headings;
        out.append(t);
    }
    return out;
}

int readStatisticsFamilyNames(const QByteArray &content, std::array<QString, 27> &names)
{
    const QList<QByteArray> lines = statisticsLines(content);
    int n = 0;
    for (const QByteArray &line : lines) {
        // Stops at 26 so that the index stays inside the 27 slots. With fewer lines the later
        // names keep their previous contents, and the returned count tells which are current.
        if (n >= familyCount)
            break;
        ++n;
        names[size_t(n)] = QString::fromUtf8(utf8Mid(line, 2, 60));
    }
    return n;
}

// "inf" and "nan" are no decimal numbers, and the charts could not scale them.
static double decimalField(const QByteArray &utf8, int from, int n, bool *ok)
{
    // Positions count characters from 1. Padding is trimmed before parsing, and an empty field
    // fails to parse, so a line that is too short ends with its flag false and the value 0.
    const QByteArray field = trim(utf8Mid(utf8, from, n));
    const double v = field.toDouble(ok);
    *ok = *ok && std::isfinite(v);
    return *ok ? v : 0;
}

FamilyStatistics readFamilyStatistics(const QByteArray &content)
{
    FamilyStatistics s;
    const QList<QByteArray> lines = statisticsLines(content);
    // "12.5 45.300123456" gives students 12.5, share 45.30 and jobs 123456: the last two fields
    // touch, so only the column positions separate them. Families without a line keep their flags
    // false.
    for (int f = 1; f <= familyCount && f <= lines.size(); ++f) {
        const QByteArray &line = lines[f - 1];
        FamilyFigures &fig = s.family[size_t(f)];
        fig.studentsText = QString::fromUtf8(utf8Left(line, 4));
        fig.students = decimalField(line, 1, 4, &fig.studentsOk);
        fig.jobsShare = decimalField(line, 6, 5, &fig.jobsShareOk);
        fig.jobs = decimalField(line, 11, 7, &fig.jobsOk);
    }
    // The list counts from 0, so this index is the 27th line, just after the last family.
    if (lines.size() > familyCount)
        s.sourceNote = QString::fromUtf8(lines[familyCount]);
    return s;
}

// ---- Writers ----------------------------------------------------------------

QByteArray writeLatin1Lines(const QList<QByteArray> &utf8Lines)
{
    QByteArray out;
    for (const QByteArray &line : utf8Lines) {
        QByteArray latin1;
        if (!utf8ToLatin1(QString::fromUtf8(line), &latin1))
            latin1 = QString::fromUtf8(line).toLatin1(); // unrepresentable characters become "?"
        out += latin1;
        out += '\n';
    }
    return out;
}

QByteArray writeGrouped25(const Groups25 &t, int groups)
{
    QList<QByteArray> lines;
    // Limits the group number to what the table can hold; a negative number writes nothing.
    groups = qBound(0, groups, Groups25::capacity);
    for (int g = 1; g <= groups; ++g) {
        for (int e = 1; e <= Groups25::entries; ++e)
            lines.append(rightTrim(t.group[size_t(g)][size_t(e)].bytes()));
        // The separator makes each group 26 lines long, so two groups take 52 lines.
        lines.append(QByteArray());
    }
    return writeLatin1Lines(lines);
}

QByteArray writeFamilyStatistics(const FamilyStatistics &s)
{
    QList<QByteArray> lines;
    for (int f = 1; f <= familyCount; ++f) {
        const FamilyFigures &fig = s.family[size_t(f)];
        // The fixed widths keep the columns that readFamilyStatistics cuts at: 12.5 is written as
        // "12.5", a share of 5.5 as "05.50" and 123456 jobs as "0123456".
        QByteArray students = QByteArray::number(fig.students, 'f', 2).left(4);
        QByteArray share = QByteArray::number(fig.jobsShare, 'f', 2).rightJustified(5, '0');
        QByteArray jobs = QByteArray::number(qint64(fig.jobs)).rightJustified(7, '0');
        lines.append(students + ' ' + share.left(5) + jobs.left(7));
    }
    // Written even when the note is empty, so the file has 27 lines.
    lines.append(s.sourceNote.toUtf8());
    return writeLatin1Lines(lines);
}

// ---- Load functions ----------------------------------------------------------

static bool loadTitleFile(const QString &name, TitleFile &t)
{
    const QString path = languagePath(name);
    QByteArray content;
    if (!readDataLines(path, &content, Report::Startup, t.lines.capacity))
        return false;
    fillTitleFile(content, t);
    // Slot 0 is no title line; titles start at 1, which leaves it free for the path.
    setSlotZeroPath(t.lines, path);
    return true;
}

bool loadFp() { return loadTitleFile(QStringLiteral("fp"), vocationalData().fp); }
bool loadFp2() { return loadTitleFile(QStringLiteral("fp2"), vocationalData().fp2); }

bool loadFpba()
{
    VocationalData &v = vocationalData();
    if (!loadPadded(languagePath(QStringLiteral("fpba")), v.fpba, 60))
        return false;
    renumberBasicTitles(v.fpba, v.basicGroups);
    return true;
}

bool loadAsignafp() { return loadGrouped25(languagePath(QStringLiteral("asignafp")), vocationalData().asignafp); }
bool loadAsignagm() { return loadGrouped25(languagePath(QStringLiteral("asignagm")), vocationalData().asignagm); }
bool loadAsignaba() { return loadGrouped25(languagePath(QStringLiteral("asignaba")), vocationalData().asignaba); }
bool loadReqfp() { return loadPadded(languagePath(QStringLiteral("reqfp")), vocationalData().reqfp, 55); }
bool loadFps() { return loadPadded(languagePath(QStringLiteral("fps")), vocationalData().fps, 50); }
// The nine area lines are still in place after this load; renumberCertificates removes them once
// the partner file is loaded too.
bool loadCertifica() { return loadPadded(languagePath(QStringLiteral("certifica")), vocationalData().certifica, 60); }
bool loadCertificah() { return loadRaw(languagePath(QStringLiteral("certificah")), vocationalData().certificah); }

bool loadFamilias()
{
    const QString path = languagePath(QStringLiteral("familias"));
    QByteArray content;
    if (!readDataLines(path, &content, Report::Startup, Table60::capacity))
        return false;
    Table60 &t = vocationalData().familias;
    fillFamilies(content, t);
    setSlotZeroPath(t, path);
    return true;
}

template <typename Rows>
static bool loadRows(const QString &path, Rows &rows)
{
    // The numbers are copied out of the file's bytes while it is open, so the table does not
    // depend on it afterwards. The required size is rows * integers * 4: 20000 bytes for "datfps"
    // and 5600 for "datfpm".
    MappedDataFile file(path);
    if (!file.readable(Report::Startup, Rows::fileSize))
        return false;
    return fillTitleRows(file.bytes(), rows);
}

// The row files are opened without languagePath, unlike the title files, so row i has to fit line
// i of whichever title file was loaded.
bool loadDatfps() { return loadRows(QStringLiteral("datfps"), vocationalData().datfps); }
bool loadDatfpm() { return loadRows(QStringLiteral("datfpm"), vocationalData().datfpm); }

bool loadStatisticsTitles()
{
    QByteArray content;
    // As many lines as the title file's table holds.
    if (!readDataLines(languagePath(QStringLiteral("fp")), &content, Report::Startup, Table60::capacity))
        return false;
    // This list ends at the first blank line and counts from 0, so its positions are not line
    // numbers of the title table.
    vocationalStatistics().titles = readStatisticsTitles(content);
    return true;
}

bool loadStatisticsFamilies()
{
    QByteArray content;
    if (!readDataLines(languagePath(QStringLiteral("familias")), &content, Report::Startup, familyCount))
        return false;
    VocationalStatistics &s = vocationalStatistics();
    s.familyNameCount = readStatisticsFamilyNames(content, s.familyNames);
    return true;
}

bool loadFamilyStatistics()
{
    QByteArray content;
    // A line per family and the source note.
    if (!readDataLines(QStringLiteral("fami_estad.txt"), &content, Report::Startup, familyCount + 1))
        return false;
    FamilyStatistics s = readFamilyStatistics(content);
    // One message for the file, however many of its figures are unreadable.
    bool allOk = true;
    // All 26 families are checked, so a file with too few lines also triggers the message through
    // its unset flags.
    for (int f = 1; f <= familyCount; ++f) {
        const FamilyFigures &fig = s.family[size_t(f)];
        allOk = allOk && fig.studentsOk && fig.jobsShareOk && fig.jobsOk;
    }
    if (!allOk)
        platform().messageBox(QStringLiteral("problema decimales"));
    // Unreadable figures do not fail the load: they are stored as 0 with their flags false, and
    // users of the figures must look at the flags.
    vocationalStatistics().familyStatistics = s;
    return true;
}

} // namespace sendera

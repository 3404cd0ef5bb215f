// senderac fill SAMPLE OUTPUT: a copy of a built data folder in which the
// tables the program reads at start-up are filled to their fixed capacities,
// for measuring what the start-up costs with full tables.
//
// The added lines are copies of the folder's own lines (a line, its
// binary row and its group copied together), so every format stays what
// the readers expect; the names repeat. Most are appended after the
// existing lines; where a copy must sit among them (a centre's copies after
// it, so that a municipality's centres stay together; a family's titles and
// certificates inside the family), the files that point to the lines that
// moved are renumbered with them. The validator accepts the result.

#include "compiler.h"
#include "fullsize.h"

#include "comarcas.h"
#include "guidefiles.h"
#include "places.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <QDirIterator>
#include <QtEndian>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QSet>

#include <array>
#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>

namespace senderac {

namespace {

using Lines = QList<QByteArray>;

// The lines of a vocational title file that its job and module lists (and
// the validator) allow.
constexpr int vocationalTitleLines = 170;

struct Filler {
    QDir out;
    QStringList languages;
    int failures = 0;

    void fail(const QString &what)
    {
        std::fprintf(stderr, "senderac fill: %s\n", what.toUtf8().constData());
        ++failures;
    }

    bool read(const QString &file, QByteArray *bytes)
    {
        QFile f(out.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("cannot read %1").arg(file));
            return false;
        }
        *bytes = f.readAll();
        return true;
    }
    void write(const QString &file, const QByteArray &bytes)
    {
        QSaveFile f(out.filePath(file));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            fail(QStringLiteral("cannot write %1").arg(file));
    }
    bool readLines(const QString &file, Lines *lines)
    {
        QByteArray bytes;
        if (!read(file, &bytes))
            return false;
        *lines = bytes.split('\n');
        if (!lines->isEmpty() && lines->last().isEmpty())
            lines->removeLast();
        return true;
    }
    void writeLines(const QString &file, const Lines &lines)
    {
        QByteArray bytes;
        for (const QByteArray &l : lines)
            bytes += l + '\n';
        write(file, bytes);
    }
};

// Line numbers (from 1) of the lines to add: line `count + k` copies
// `sources[(k - 1) % sources.size()]`, up to `capacity` lines. Index 0 of
// the result is unused; lines up to `count` copy themselves.
QList<int> appendedCopies(int count, int capacity, const QList<int> &sources)
{
    QList<int> from(capacity + 1, 0);
    for (int l = 1; l <= count && l <= capacity; ++l)
        from[l] = l;
    if (sources.isEmpty())
        return from.mid(0, qMin(count, capacity) + 1);
    for (int l = count + 1, k = 0; l <= capacity; ++l, ++k)
        from[l] = sources[k % sources.size()];
    return from;
}

QList<int> range(int first, int last)
{
    QList<int> r;
    for (int i = first; i <= last; ++i)
        r.append(i);
    return r;
}

// A text file's lines extended by the copies in `from`.
void extendLines(Filler &f, const QString &file, const QList<int> &from)
{
    Lines lines;
    if (!f.readLines(file, &lines))
        return;
    Lines out;
    for (int l = 1; l < from.size(); ++l)
        out.append(from[l] >= 1 && from[l] <= lines.size() ? lines[from[l] - 1] : QByteArray());
    f.writeLines(file, out);
}

// The same for a file of fixed-size records, record l for line l.
void extendRecords(Filler &f, const QString &file, qsizetype recordOffset, qsizetype recordSize,
                   const QList<int> &from)
{
    QByteArray bytes;
    if (!f.read(file, &bytes))
        return;
    for (int l = 1; l < from.size(); ++l) {
        const qsizetype to = recordOffset + (l - 1) * recordSize;
        const qsizetype source = recordOffset + (from[l] - 1) * recordSize;
        if (from[l] == l || to + recordSize > bytes.size() || source + recordSize > bytes.size())
            continue;
        bytes.replace(to, recordSize, bytes.mid(source, recordSize));
    }
    f.write(file, bytes);
}

// Grouped files: `block` lines per line of their title file, the separator
// last, group g copied from group from[g].
void extendGroups(Filler &f, const QString &file, int block, const QList<int> &from)
{
    Lines lines;
    if (!f.readLines(file, &lines))
        return;
    Lines out;
    for (int g = 1; g < from.size(); ++g)
        for (int e = 0; e < block; ++e) {
            const int at = (from[g] - 1) * block + e;
            out.append(at < lines.size() ? lines[at] : QByteArray());
        }
    f.writeLines(file, out);
}

int lineCount(Filler &f, const QString &file)
{
    Lines lines;
    return f.readLines(file, &lines) ? int(lines.size()) : 0;
}

// Universities to their 255 lines, each new one with the double degrees of
// the one it copies, and every university's group of double degrees to its
// 50 pairs (its own pairs again, or the first group's when it has none).
void fillUniversities(Filler &f)
{
    const int count = lineCount(f, QStringLiteral("lugar"));
    const QList<int> from = appendedCopies(count, sendera::maxUniversities, range(1, count));
    extendLines(f, QStringLiteral("lugar"), from);
    Lines dobles;
    if (!f.readLines(QStringLiteral("dobles"), &dobles))
        return;
    QList<Lines> groups; // heading first, then its pairs
    for (const QByteArray &l : dobles) {
        if (l.startsWith("--") && !groups.isEmpty())
            groups.last().append(l);
        else
            groups.append(Lines{l});
    }
    Lines anyPairs;
    for (const Lines &g : groups)
        if (g.size() > 1 && anyPairs.isEmpty())
            anyPairs = g.mid(1);
    Lines out;
    for (int u = 1; u < from.size(); ++u) {
        if (from[u] > groups.size())
            continue;
        const Lines &g = groups[from[u] - 1];
        const Lines pairs = g.size() > 1 ? g.mid(1) : anyPairs;
        out.append(g.first());
        for (int k = 0; k < sendera::maxDoublePairs && !pairs.isEmpty(); ++k)
            out.append(pairs[k % pairs.size()]);
    }
    f.writeLines(QStringLiteral("dobles"), out);
}

// Every degree title taught at its 100 places: universities it is not yet
// taught at added in turn, with the title's own marks again (no more than
// 80 at or above 6.0, "no cut-off mark" beyond) and the generic name.
void fillTitlePlaces(Filler &f)
{
    const int titles = lineCount(f, QStringLiteral("cas/carreran"));
    const int universities = lineCount(f, QStringLiteral("lugar"));
    QByteArray carn, carnue;
    if (!f.read(QStringLiteral("datcarn"), &carn) || !f.read(QStringLiteral("datcarnue"), &carnue)
        || carn.size() != sendera::placePairSize || carnue.size() != sendera::placePairSize) {
        f.fail(QStringLiteral("datcarn and datcarnue must hold one pair of records each"));
        return;
    }
    constexpr int room = sendera::maxPlacesPerTitle;
    const qsizetype second = sendera::placeRecordSize;
    const auto byte = [](const QByteArray &b, qsizetype at) { return int(quint8(b[at])); };
    for (int t = 1; t <= qMin(titles, sendera::maxTitles); ++t) {
        const qsizetype at = qsizetype(t - 1) * (room + 1);
        const int len = qMin(byte(carn, at), room);
        if (len < 1)
            continue;
        QSet<int> taught;
        QList<int> marks;
        int high = 0;
        for (int j = 1; j <= len; ++j) {
            taught.insert(byte(carn, at + j));
            marks.append(byte(carn, second + at + j));
            high += marks.last() >= 60 && marks.last() != sendera::noCutOffMark;
        }
        int j = len, next = 0;
        for (int u = 1; u <= universities && j < room; ++u) {
            if (taught.contains(u))
                continue;
            int mark = marks[next++ % marks.size()];
            if (mark >= 60 && mark != sendera::noCutOffMark && ++high > 80)
                mark = sendera::noCutOffMark;
            ++j;
            carn[at + j] = char(u);
            carn[second + at + j] = char(mark);
            carnue[at + j] = char(u);
            carnue[second + at + j] = 0;
        }
        for (qsizetype record : {qsizetype(0), second}) {
            carn[record + at] = char(j);
            carnue[record + at] = char(j);
        }
    }
    f.write(QStringLiteral("datcarn"), carn);
    f.write(QStringLiteral("datcarnue"), carnue);
}

// The certificates and their partner file, line for line, to 250 lines:
// after its own family's lines, copies of a family's certificates while the
// family holds fewer than 15.
void fillCertificates(Filler &f)
{
    constexpr int capacity = 250, perFamily = 15;
    Lines lines;
    if (!f.readLines(QStringLiteral("cas/certifica"), &lines))
        return;
    const int count = int(lines.size());
    const auto isHeading = [&lines](int l) { return lines[l - 1].size() > 1 && lines[l - 1].at(1) == '-'; };
    QMap<char, int> held;
    for (int l = sendera::certificateHeadLines + 1; l <= count; ++l)
        if (!isHeading(l) && !lines[l - 1].isEmpty())
            ++held[lines[l - 1].at(0)];
    QList<int> from{0};
    from += range(1, sendera::certificateHeadLines);
    int extra = capacity - count;
    QList<int> block;
    const auto closeBlock = [&] {
        for (int k = 0; extra > 0 && !block.isEmpty(); ++k) {
            const int source = block[k % block.size()];
            const char family = lines[source - 1].at(0);
            if (held[family] >= perFamily)
                break;
            ++held[family];
            from.append(source);
            --extra;
        }
        block.clear();
    };
    for (int l = sendera::certificateHeadLines + 1; l <= count; ++l) {
        if (isHeading(l))
            closeBlock();
        from.append(l);
        if (!isHeading(l) && !lines[l - 1].isEmpty())
            block.append(l);
    }
    closeBlock();
    for (const QString &language : f.languages)
        for (const char *file : {"/certifica", "/certificah"})
            extendLines(f, language + QString::fromLatin1(file), from);
}

// The description of every added degree title (read when its sheet is
// shown): its source title's section again under its own code.
void fillDescriptions(Filler &f, const QList<int> &from, const QList<int> &codes)
{
    for (const QString &language : f.languages) {
        const QString file = language + QStringLiteral("/grados.txt");
        Lines lines;
        if (!QFileInfo::exists(f.out.filePath(file)) || !f.readLines(file, &lines))
            continue;
        Lines added;
        for (int t = 1; t < from.size(); ++t) {
            if (from[t] == t || from[t] >= codes.size() || t >= codes.size())
                continue;
            const QByteArray marker = sendera::descriptionMarker(codes[from[t]]);
            int at = -1;
            for (int i = 0; i < lines.size() && at < 0; ++i)
                if (lines[i].contains(marker) && (lines[i].size() == marker.size() || !std::isdigit(static_cast<unsigned char>(lines[i].at(marker.size())))))
                    at = i;
            if (at < 0)
                continue;
            added.append(QByteArray(lines[at]).replace(marker, sendera::descriptionMarker(codes[t])));
            // Up to the next line holding "<<" (the next marker, or the end).
            for (int i = at + 1; i < lines.size() && !(i > at + 1 && lines[i].contains("<<")); ++i)
                added.append(lines[i]);
        }
        // Before the file's last line when that closes the last section.
        Lines out = lines;
        const qsizetype end = !out.isEmpty() && out.last().startsWith("<<") ? out.size() - 1 : out.size();
        for (qsizetype k = 0; k < added.size(); ++k)
            out.insert(end + k, added[k]);
        f.writeLines(file, out);
    }
}

// Degree titles to the per-title records' capacity: a new title copies an
// existing one's line in every language, its "datgrados" record and its
// place strings (universities, marks, specific names).
void fillDegreeTitles(Filler &f)
{
    const int titles = lineCount(f, QStringLiteral("cas/carreran"));
    const QList<int> from = appendedCopies(titles, sendera::maxTitles, range(1, titles));
    for (const QString &language : f.languages)
        extendLines(f, language + QStringLiteral("/carreran"), from);
    extendRecords(f, QStringLiteral("datgrados"), 0, sendera::datgradosFields * 4, from);
    // Each copy takes a code of its own, after the highest one in use.
    QByteArray records;
    if (f.read(QStringLiteral("datgrados"), &records)) {
        const auto codeAt = [](int t) { return (qsizetype(t - 1) * sendera::datgradosFields + sendera::FieldCode - 1) * 4; };
        qint32 highest = 0;
        for (int t = 1; t <= titles; ++t)
            highest = qMax(highest, qFromLittleEndian<qint32>(records.constData() + codeAt(t)));
        for (int t = titles + 1; t <= sendera::maxTitles; ++t)
            qToLittleEndian<qint32>(++highest, records.data() + codeAt(t));
        f.write(QStringLiteral("datgrados"), records);
        QList<int> codes{0};
        for (int t = 1; t <= sendera::maxTitles; ++t)
            codes.append(qFromLittleEndian<qint32>(records.constData() + codeAt(t)));
        fillDescriptions(f, from, codes);
    }
    for (const char *file : {"datcarn", "datcarnue"}) {
        QByteArray bytes;
        if (!f.read(QString::fromLatin1(file), &bytes))
            continue;
        // The readers take the last pair of records.
        const qsizetype last = (bytes.size() / sendera::placePairSize - 1) * sendera::placePairSize;
        for (qsizetype record : {last, last + sendera::placeRecordSize})
            extendRecords(f, QString::fromLatin1(file), record, sendera::maxPlacesPerTitle + 1, from);
    }
}

// What the vocational title files' filling did: the new number of every old
// title line (index 0 unused), and the lines added, for the place entries.
struct TitleRenumbering {
    QList<int> newLine;
    QList<int> added;
};

// A vocational title file to `capacity` lines, in every language: copies of
// the titles of the last family before the first "-|" heading (the groups
// of other families) are inserted in that family, so each copy stays under
// a heading of its own family; the lines after it move down. Their rows of
// the binary companion and their job and module groups move with them.
TitleRenumbering fillVocationalTitles(Filler &f, const QString &file, const QString &rows, qsizetype rowSize,
                                      const QString &groups, int capacity)
{
    TitleRenumbering r;
    Lines lines;
    if (!f.readLines(QStringLiteral("cas/") + file, &lines))
        return r;
    const int count = int(lines.size());
    int insertAt = count + 1; // the line the copies go before
    for (int i = 0; i < count; ++i)
        if (lines[i].startsWith("-|")) {
            insertAt = i + 1;
            break;
        }
    int heading = insertAt - 1;
    while (heading >= 1 && !lines[heading - 1].startsWith('-'))
        --heading;
    const QList<int> sources = range(heading + 1, insertAt - 1);
    const int extra = qMax(0, capacity - count);
    QList<int> from{0};
    from += range(1, insertAt - 1);
    for (int k = 0; k < extra && !sources.isEmpty(); ++k) {
        from.append(sources[k % sources.size()]);
        r.added.append(int(from.size()) - 1);
    }
    r.newLine = QList<int>(count + 1, 0);
    for (int l = 1; l <= count; ++l)
        r.newLine[l] = l < insertAt ? l : l + int(r.added.size());
    from += range(insertAt, count);
    for (const QString &language : f.languages) {
        extendLines(f, language + QLatin1Char('/') + file, from);
        extendGroups(f, language + QLatin1Char('/') + groups, 26, from);
    }
    QByteArray bytes;
    if (f.read(rows, &bytes)) {
        QByteArray out(bytes.size(), '\0');
        for (int l = 1; l < from.size(); ++l)
            if ((l - 1) * rowSize + rowSize <= out.size())
                out.replace((l - 1) * rowSize, rowSize, bytes.mid((from[l] - 1) * rowSize, rowSize));
        f.write(rows, out);
    }
    return r;
}

// The centres of the four place sets, each to its 1100 lines: every centre
// line is followed by its copies, so the lines of a province and of a
// municipality stay together. The entries of the "titles at a place" files
// go with their lines, their title numbers renumbered as the title files
// were; the added titles are offered at the copied centres.
void fillPlaceSets(Filler &f, const TitleRenumbering &higher, const TitleRenumbering &intermediate)
{
    struct Level {
        const char *file = nullptr;
        const TitleRenumbering *titles = nullptr;
        sendera::TitlesAtPlace before, after;
        int nextAdded = 0;
    };
    // Six tables of half a megabyte each: on the heap.
    auto store = std::make_unique<std::array<Level, 3>>();
    std::array<Level, 3> &levels = *store;
    levels[0].file = "datluggs";
    levels[0].titles = &higher;
    levels[1].file = "datluggm";
    levels[1].titles = &intermediate;
    levels[2].file = "datlugbas";
    levels[2].titles = nullptr;
    for (Level &level : levels) {
        QByteArray bytes;
        if (!f.read(QString::fromLatin1(level.file), &bytes) || !sendera::fillTitlesAtPlace(bytes, level.before))
            f.fail(QStringLiteral("%1 is not a titles-at-a-place file").arg(QString::fromLatin1(level.file)));
        level.after = sendera::TitlesAtPlace();
    }
    for (int set = 1; set <= sendera::placeSets; ++set) {
        const QString file = QStringLiteral("lu%1").arg(set);
        const int count = qMin(lineCount(f, file), sendera::placeLines);
        // The copies of each line, spread over the lines; a province's
        // listing of every level's titles holds 1500 rows (a centre, its
        // titles, a separator after the higher and the intermediate ones,
        // an empty row, and one more for a title added to a copy).
        Lines text;
        f.readLines(file, &text);
        const auto province = [&text, set](int i) {
            const char letter = text[i - 1].isEmpty() ? ' ' : text[i - 1].at(0);
            return (set == 4 && letter == 'A') ? '5' : (set == 2 && letter == 'H') ? '8' : letter;
        };
        const auto rowsOf = [&levels, set](int i) {
            int rows = 2;
            for (int level = 0; level < 3; ++level) {
                const int n = qBound(0, int(levels[size_t(level)].before.entry[size_t(set)][size_t(i)][0]),
                                     sendera::titlesPerPlace);
                rows += n + (level < 2 && n > 0 ? 1 : 0);
            }
            return rows;
        };
        constexpr int listingRows = 1500;
        QMap<char, int> rowsOfProvince;
        for (int i = 1; i <= count; ++i)
            rowsOfProvince[province(i)] += rowsOf(i);
        QList<int> copies(count + 1, 0);
        for (int extra = sendera::placeLines - count, added = 1; extra > 0 && added > 0;) {
            added = 0;
            for (int i = 1; i <= count && extra > 0; ++i)
                if (rowsOfProvince[province(i)] + rowsOf(i) + 1 <= listingRows) {
                    rowsOfProvince[province(i)] += rowsOf(i) + 1;
                    ++copies[i];
                    --extra;
                    ++added;
                }
        }
        QList<int> from{0};
        QList<bool> copy{false};
        for (int i = 1; i <= count; ++i) {
            from.append(i);
            copy.append(false);
            for (int k = 0; k < copies[i]; ++k) {
                from.append(i);
                copy.append(true);
            }
        }
        extendLines(f, file, from);
        for (Level &level : levels)
            for (int l = 1; l < from.size(); ++l) {
                auto &entry = level.after.entry[size_t(set)][size_t(l)];
                entry = level.before.entry[size_t(set)][size_t(from[l])];
                const int n = qBound(0, int(entry[0]), sendera::titlesPerPlace);
                if (level.titles) {
                    const QList<int> &newLine = level.titles->newLine;
                    for (int k = 1; k <= n; ++k)
                        if (entry[size_t(k)] >= 1 && entry[size_t(k)] < newLine.size())
                            entry[size_t(k)] = newLine[entry[size_t(k)]];
                    const QList<int> &added = level.titles->added;
                    if (copy[l] && n < sendera::titlesPerPlace && level.nextAdded < added.size()) {
                        entry[size_t(n + 1)] = added[level.nextAdded++];
                        entry[0] = n + 1;
                    }
                }
            }
    }
    for (Level &level : levels)
        f.write(QString::fromLatin1(level.file), sendera::writeTitlesAtPlace(level.after));
}

// A language file to `capacity` lines, copying the lines first..count (the
// lines before `first` are headings that stay once).
void fillLanguageLines(Filler &f, const QString &file, int capacity, int first = 1)
{
    const int count = lineCount(f, QStringLiteral("cas/") + file);
    const QList<int> from = appendedCopies(count, capacity, range(first, count));
    for (const QString &language : f.languages)
        extendLines(f, language + QLatin1Char('/') + file, from);
}

void fillCommonLines(Filler &f, const QString &file, int capacity, int first = 1)
{
    const int count = lineCount(f, file);
    extendLines(f, file, appendedCopies(count, capacity, range(first, count)));
}

bool copyFolder(const QString &from, const QString &to)
{
    const QDir source(QFileInfo(from).absoluteFilePath());
    QDirIterator it(source.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        if (!QFile::copy(path, target))
            return false;
    }
    return true;
}

} // namespace

int fillToCapacity(const QString &sample, const QString &output)
{
    if (!QFileInfo(sample + QStringLiteral("/cas/carreran")).exists()) {
        std::fprintf(stderr, "senderac fill: %s is not a built data folder\n", sample.toUtf8().constData());
        return 1;
    }
    if (!copyFolder(sample, output)) {
        std::fprintf(stderr, "senderac fill: cannot copy %s to %s\n", sample.toUtf8().constData(),
                     output.toUtf8().constData());
        return 1;
    }
    Filler f;
    f.out = QDir(output);
    for (const QString &language : languageFolders())
        if (f.out.exists(language))
            f.languages.append(language);

    fillDegreeTitles(f);
    // Higher and intermediate vocational titles, to the lines their job and
    // module lists hold, then the centres that offer them.
    const TitleRenumbering higher = fillVocationalTitles(f, QStringLiteral("fp"), QStringLiteral("datfps"),
                                                         sendera::HigherTitleRows::ints * 4,
                                                         QStringLiteral("asignafp"), vocationalTitleLines);
    const TitleRenumbering intermediate = fillVocationalTitles(
        f, QStringLiteral("fp2"), QStringLiteral("datfpm"), sendera::IntermediateTitleRows::ints * 4,
        QStringLiteral("asignagm"), vocationalTitleLines);
    fillPlaceSets(f, higher, intermediate);
    // Universities, and the specific names and weighting subjects.
    fillUniversities(f);
    fillTitlePlaces(f);
    fillLanguageLines(f, QStringLiteral("carrenue"), sendera::maxSpecificNameLines);
    fillLanguageLines(f, QStringLiteral("materiasp"), sendera::maxSubjects);
    fillCertificates(f);
    // Professions and the places of the Madrid zones. (The comarcas stay as
    // they are: each entry's code must be its own, and the centres name them.)
    fillLanguageLines(f, QStringLiteral("profesio"), sendera::maxProfessions);
    fillCommonLines(f, QStringLiteral("comarcasm"), sendera::zonePlaces);
    return f.failures == 0 ? 0 : 1;
}

} // namespace senderac

/*
 * Holds the place tables for the whole process and turns their files into lookups by data set,
 * line and title. The load functions fill placeData(); the title files are decoded into fixed
 * entries whose accessors check the indexes and clamp the count. The rewrite then changes loaded
 * tables in place, moving one character of each line of a block into a code and leaving a blank
 * behind. It needs fresh text, so prepareCodedPlaceTables() comes after sets 2 and 4 are loaded.
 */
#include "places.h"

#include "startup.h"

namespace sendera {

namespace {
ZeroedTable<PlaceData> places;
const TableRegistration placesReset([] { places.release(); });
} // namespace

PlaceData &placeData() { return places.get(); }

// ---- Province code table ------------------------------------------------------

static const char *const provinceCodes[] = {
    "37", "38", "39", "3A", "3B", "3C", "3G", "3D", "3E", "3F", "16", "1I", "1J", "1K", "11", "2E",
    "36", "3J", "14", "21", "24", "2D", "26", "27", "12", "13", "17", "1A", "1D", "1E", "1F", "1G",
    "1H", "45", "4A", "46", "47", "48", "49", "2K", "2L", "15", "18", "19", "1B", "2J", "28", "2H", "29",
    "2A", "2B", "2C", "33", "2I", "42", "43", "41", "44", "22", "25", "23", "2G", "31", "32",
};
// Ties the table to its first and last entry numbers: adding or dropping a code without moving
// them stops the build.
static_assert(sizeof(provinceCodes) / sizeof(provinceCodes[0]) == lastProvinceEntry - firstProvinceEntry + 1);

QByteArray provinceCodeEntry(int e)
{
    // Entries are numbered from 2, so entry 2 is "37" at index 0 and entry 65 is "32" at index 63.
    if (e < firstProvinceEntry || e > lastProvinceEntry)
        return {};
    return QByteArray(provinceCodes[e - firstProvinceEntry]);
}

bool isLongKeyProvince(const QByteArray &code)
{
    static const char *const longKeys[] = {"1J", "2H", "2G", "3G", "3E", "41", "45", "4A"};
    for (const char *k : longKeys)
        if (code == k)
            return true;
    return false;
}

// ---- Titles at place ------------------------------------------------------------

int TitlesAtPlace::count(int set, int line) const
{
    if (set < 1 || set > placeSets || line < 1 || line > placeLines)
        return 0;
    // The stored count is raw file data: 40 reads as 25 and -3 as 0, which keeps loops over k
    // inside the entry.
    return qBound(0, int(entry[size_t(set)][size_t(line)][0]), titlesPerPlace);
}

int TitlesAtPlace::title(int set, int line, int k) const
{
    if (k < 1 || k > count(set, line))
        return 0;
    return entry[size_t(set)][size_t(line)][size_t(k)];
}

bool TitlesAtPlace::offers(int set, int line, int t) const
{
    for (int k = 1; k <= count(set, line); ++k)
        if (title(set, line, k) == t)
            return true;
    return false;
}

QList<int> TitlesAtPlace::titles(int set, int line, int lastLine) const
{
    QList<int> out;
    for (int k = 1; k <= count(set, line); ++k) {
        const int t = title(set, line, k);
        // A raw number can lie past the level's file: with lastLine 30, a stored 31 is left out.
        if (t >= 1 && t <= lastLine)
            out.append(t);
    }
    return out;
}

void TitlesAtPlace::setTitles(int set, int line, const QList<int> &titles)
{
    if (set < 1 || set > placeSets || line < 1 || line > placeLines)
        return;
    auto &e = entry[size_t(set)][size_t(line)];
    // Clearing first keeps numbers of a longer earlier list from staying behind the new count.
    e.fill(0);
    const int n = qMin(int(titles.size()), titlesPerPlace);
    e[0] = n;
    for (int k = 1; k <= n; ++k)
        e[size_t(k)] = titles[k - 1];
}

bool fillTitlesAtPlace(const QByteArray &content, TitlesAtPlace &t)
{
    // Short content leaves the table as it was; bytes past fileSize are ignored.
    if (content.size() < TitlesAtPlace::fileSize)
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(content.constData());
    qsizetype o = 0;
    for (int set = 1; set <= placeSets; ++set)
        for (int line = 1; line <= placeLines; ++line)
            for (int i = 0; i < TitlesAtPlace::intsPerEntry; ++i, o += 4)
                t.entry[size_t(set)][size_t(line)][size_t(i)] = std::int32_t(
                    std::uint32_t(p[o]) | std::uint32_t(p[o + 1]) << 8 | std::uint32_t(p[o + 2]) << 16
                    | std::uint32_t(p[o + 3]) << 24);
    return true;
}

// The inverse of fillTitlesAtPlace. It writes the raw integers, not the clamped ones, so a filled
// table gives back the same bytes.
QByteArray writeTitlesAtPlace(const TitlesAtPlace &t)
{
    QByteArray out(TitlesAtPlace::fileSize, '\0');
    qsizetype o = 0;
    for (int set = 1; set <= placeSets; ++set)
        for (int line = 1; line <= placeLines; ++line)
            for (int i = 0; i < TitlesAtPlace::intsPerEntry; ++i, o += 4) {
                const auto v = std::uint32_t(t.entry[size_t(set)][size_t(line)][size_t(i)]);
                out[o] = char(v & 0xFF);
                out[o + 1] = char((v >> 8) & 0xFF);
                out[o + 2] = char((v >> 16) & 0xFF);
                out[o + 3] = char((v >> 24) & 0xFF);
            }
    return out;
}

// ---- The rewrite of the coded data sets -------------------------------------------

static char letterOf(const Table60 &t, int line)
{
    // An empty line yields a zero character, which matches none of the block letters.
    return t[line].size() > 0 ? t[line].data[0] : '\0';
}

static void setLetter(Table60 &t, int line, char letter)
{
    if (t[line].size() > 0)
        t[line].data[0] = letter;
}

// Takes the character of column 45 as the code's second character and
// leaves a blank in its place.
static void takeCodeColumn(Table60 &t, int line, PlaceCode &code)
{
    // The code is built from this copy before the line changes. A line that ends before column 45
    // gets a blank as its second code character and stays as it is. On a second run the column is
    // already blank, so the code would lose its second character.
    const QByteArray text = t[line].bytes();
    const QByteArray column = utf8Mid(text, 45, 1);
    QByteArray c(1, letterOf(t, line));
    c += column.isEmpty() ? QByteArray(" ") : column;
    code.set(c);
    if (!column.isEmpty())
        t[line].set(utf8Left(text, 44) + ' ' + utf8Mid(text, 46));
}

void codeCatalanPlaces(Table60 &lu4, PlaceCodes &codes)
{
    const int n = qMin(lu4.count, placeLines);
    for (auto &c : codes)
        c.clear();
    // This comes before the search below, since a former "A" line can be the first of the block.
    for (int i = 1; i <= n; ++i)
        if (letterOf(lu4, i) == 'A')
            setLetter(lu4, i, '5');
    int first = 0;
    for (int i = 1; i <= n && !first; ++i)
        if (letterOf(lu4, i) == '5')
            first = i;
    if (!first)
        return;
    // Runs to the end whatever letters follow; lines before the block keep the empty codes set
    // above.
    for (int i = first; i <= n; ++i)
        takeCodeColumn(lu4, i, codes[size_t(i)]);
}

// Lines of the Madrid block: from the first "8" line up to the line before
// the first "D" line (to the last line when there is none after it).
static void madridBlock(const Table60 &lu2, int *first, int *last)
{
    const int n = qMin(lu2.count, placeLines);
    *first = 0;
    *last = -1;
    for (int i = 1; i <= n && !*first; ++i)
        if (letterOf(lu2, i) == '8')
            *first = i;
    if (!*first)
        return;
    int d = 0;
    for (int i = 1; i <= n && !d; ++i)
        if (letterOf(lu2, i) == 'D')
            d = i;
    *last = d > *first ? d - 1 : (d ? *first - 1 : n);
}

void codeMadridPlaces(Table60 &lu2, PlaceCodes &codes)
{
    const int n = qMin(lu2.count, placeLines);
    for (auto &c : codes)
        c.clear();
    for (int i = 1; i <= n; ++i)
        if (letterOf(lu2, i) == 'H')
            setLetter(lu2, i, '8');
    int first = 0, last = -1;
    madridBlock(lu2, &first, &last);
    for (int i = first; first && i <= last; ++i)
        takeCodeColumn(lu2, i, codes[size_t(i)]);
}


void blankMadridZoneColumn(Table60 &lu2)
{
    // "H" lines are not turned into "8" here, so the block starts at the first line that already
    // has an "8".
    int first = 0, last = -1;
    madridBlock(lu2, &first, &last);
    PlaceCode unused;
    for (int i = first; first && i <= last; ++i)
        takeCodeColumn(lu2, i, unused);
}

static int twoDigits(const Table60 &t, int line)
{
    if (line < 1 || line > t.count)
        return 0;
    bool ok = false;
    // Trimming lets a one-digit number padded with a blank count: " 7" gives 7. Text that is not a
    // number gives 0.
    const int v = utf8Left(t[line].bytes(), 2).trimmed().toInt(&ok);
    return ok ? v : 0;
}

int communityOfProvinceLine(const Table60 &comunida, int line)
{
    const int r = twoDigits(comunida, line);
    return r >= 1 && r <= 19 ? r : 0;
}

// Reads the same two columns as communityOfProvinceLine, but on line r itself, where they hold the
// base index; that value is not limited to 1..19.
int communityBase(const Table60 &comunida, int r) { return r >= 1 && r <= 19 ? twoDigits(comunida, r) : 0; }

// ---- Load functions -------------------------------------------------------------

bool loadComunida() { return loadPadded(QStringLiteral("comunida"), placeData().comunida, 55); }

bool loadPlaceSet(int set)
{
    // Checked before the set number is used as an index into the tables.
    if (set < 1 || set > placeSets)
        return false;
    return loadPadded(QStringLiteral("lu%1").arg(set), placeData().lu[size_t(set)], 60);
}

bool loadBasicLu2()
{
    Table60 &t = placeData().lu2Basic;
    if (!loadPadded(QStringLiteral("lu2"), t, 60))
        return false;
    // Works on the basic screen's own table, so column 45 of lu[2] is still there for
    // codeMadridPlaces.
    blankMadridZoneColumn(t);
    return true;
}

static bool loadTitlesAtPlace(const QString &path, TitlesAtPlace &t)
{
    MappedDataFile file(path);
    if (!file.readable(Report::Startup, TitlesAtPlace::fileSize))
        return false;
    return fillTitlesAtPlace(file.bytes(), t);
}

bool loadDatluggs() { return loadTitlesAtPlace(QStringLiteral("datluggs"), placeData().datluggs); }
bool loadDatluggm() { return loadTitlesAtPlace(QStringLiteral("datluggm"), placeData().datluggm); }
bool loadDatlugbas() { return loadTitlesAtPlace(QStringLiteral("datlugbas"), placeData().datlugbas); }

void prepareCodedPlaceTables()
{
    // Run this once after each load of sets 2 and 4: it clears all codes first, and a repeat would
    // find column 45 already blank.
    PlaceData &p = placeData();
    codeCatalanPlaces(p.lu[4], p.comarcaCode);
    codeMadridPlaces(p.lu[2], p.zoneCode);
}

} // namespace sendera

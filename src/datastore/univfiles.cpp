#include "univfiles.h"

#include "platform.h"
#include "startup.h"
#include "state.h"

#include <QFile>
#include <QtEndian>
#include <memory>
#include <optional>

namespace sendera {

namespace {
ZeroedTable<UniversityData> university;
const TableRegistration universityReset([] { university.release(); });
const TableRegistration textsReset([] { universityTexts() = UniversityTexts(); });
} // namespace

UniversityData &universityData() { return university.get(); }

UniversityTexts &universityTexts()
{
    static auto *t = new UniversityTexts();
    return *t;
}

namespace {

// Highest line numbers of the tables the "datgrados" fields point into.
constexpr int subgroupLines = Table60::capacity;
constexpr int itineraryLines = Table60::capacity;
constexpr int professionLines = 250;
constexpr int familyCount = 26;
constexpr int maxTitleCode = 999;

// A field of columns read as an integer: optional blanks, an optional sign,
// digits, optional blanks. Blanks only, or anything else, is not a number.
std::optional<int> readInteger(QByteArrayView field)
{
    const QByteArrayView s = field.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    const bool negative = s[0] == '-';
    if (s[0] == '-' || s[0] == '+')
        i = 1;
    if (i >= s.size())
        return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
        v = qMin(v * 10 + (s[i] - '0'), 1000000000LL);
    }
    return int(negative ? -v : v);
}

// Columns from..from+n-1 (from 0) of a line, as far as the line goes.
QByteArrayView columns(QByteArrayView line, qsizetype from, qsizetype n)
{
    if (from >= line.size())
        return {};
    return line.sliced(from, qMin(n, line.size() - from));
}

int inRangeOrZero(int v, int low, int high) { return v >= low && v <= high ? v : 0; }

qint32 readInt32(const QByteArray &content, qsizetype offset)
{
    if (offset < 0 || offset + 4 > content.size())
        return 0;
    return qFromLittleEndian<qint32>(content.constData() + offset);
}

void appendInt32(QByteArray &out, qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.append(b, 4);
}

void fillPlaceRecord(const QByteArray &content, qsizetype offset, PlaceRecord &record)
{
    for (int t = 1; t <= maxTitles; ++t) {
        const qsizetype at = offset + qsizetype(t - 1) * (maxPlacesPerTitle + 1);
        PlaceString &s = record[size_t(t)];
        s = PlaceString();
        if (at >= content.size())
            continue;
        // A length byte beyond the string's room is clamped to it.
        const int len = qMin(int(static_cast<unsigned char>(content[at])), maxPlacesPerTitle);
        s.len = std::uint8_t(len);
        for (int j = 1; j <= maxPlacesPerTitle && at + j < content.size(); ++j)
            s.data[size_t(j)] = static_cast<unsigned char>(content[at + j]);
    }
}

QByteArray placeRecordBytes(const QList<QList<PlaceEntry>> &places, int PlaceEntry::*field)
{
    QByteArray out(placeRecordSize, '\0');
    for (int t = 1; t <= maxTitles && t <= places.size(); ++t) {
        const QList<PlaceEntry> &list = places[t - 1];
        const qsizetype at = qsizetype(t - 1) * (maxPlacesPerTitle + 1);
        const int len = qMin(int(list.size()), maxPlacesPerTitle);
        out[at] = char(len);
        for (int j = 1; j <= len; ++j)
            out[at + j] = char(std::uint8_t(list[j - 1].*field));
    }
    return out;
}


} // namespace

QString artFileName(ArtKind kind)
{
    switch (kind) {
    case ArtKind::PlasticArts: return QStringLiteral("artesplas");
    case ArtKind::Music: return QStringLiteral("musica");
    case ArtKind::Dance: return QStringLiteral("danza");
    case ArtKind::Drama: return QStringLiteral("dramatico");
    case ArtKind::None: break;
    }
    return {};
}

// ---- readers ----

void fillSubjects(const QByteArray &content, SubjectTable &t)
{
    const QByteArrayList lines = splitLines(content);
    int n = 0;
    for (const QByteArray &line : lines) {
        if (n + 1 > t.capacity)
            break;
        ++n;
        t[n].set(latin1ToUtf8(line));
    }
    t.count = n;
}

void fillUniversities(const QByteArray &content, UniversityData &d)
{
    const QByteArrayList lines = splitLines(content);
    int n = 0;
    for (const QByteArray &line : lines) {
        if (n + 1 > maxUniversities)
            break;
        ++n;
        d.universityCommunity[size_t(n)] = readInteger(line.left(2)).value_or(0);
        d.universityName[n].set(latin1ToUtf8(line.mid(2, 35)));
        // The address keeps all its bytes (it is a host name, not text).
        d.universityAddress[n].set(rightTrim(line.mid(37, addressBytes)));
    }
    d.universityCount = n;
    d.universityName.count = n;
    d.universityAddress.count = n;
}

void fillCommunityAddresses(const QByteArray &content, CommunityAddresses &t)
{
    const QByteArrayList lines = splitLines(content);
    int n = 0;
    for (const QByteArray &line : lines) {
        if (n + 1 > t.capacity)
            break;
        ++n;
        t[n].set(rightTrim(line.mid(14, addressBytes)));
    }
    t.count = n;
}

void fillTitleRecords(const QByteArray &content, TitleRecords &t, std::array<int, maxTitles + 1> &branch)
{
    for (int title = 1; title <= maxTitles; ++title) {
        auto &r = t[size_t(title)];
        for (int f = 1; f <= datgradosFields; ++f)
            r[size_t(f)] = readInt32(content, (qsizetype(title - 1) * datgradosFields + (f - 1)) * 4);
        // Fields that point into a table read as none when they fall outside it.
        r[FieldBranch] = inRangeOrZero(r[FieldBranch], 1, 5);
        r[FieldSubgroup] = inRangeOrZero(r[FieldSubgroup], 1, subgroupLines);
        for (int f = FieldItinerary1; f <= FieldItinerary2; ++f)
            r[size_t(f)] = inRangeOrZero(r[size_t(f)], 1, itineraryLines);
        for (int f = FieldProfession1; f <= FieldProfession4; ++f)
            r[size_t(f)] = inRangeOrZero(r[size_t(f)], 1, professionLines);
        r[FieldFamily] = inRangeOrZero(r[FieldFamily], 1, familyCount);
        r[FieldCode] = inRangeOrZero(r[FieldCode], 1, maxTitleCode);
        for (int f = FieldSubject1; f <= FieldSubject4; ++f)
            r[size_t(f)] = inRangeOrZero(r[size_t(f)], 1, maxSubjects);
        branch[size_t(title)] = r[FieldBranch];
    }
}

void fillPlacePairs(const QByteArray &content, PlaceRecord &first, PlaceRecord &second)
{
    const qsizetype pairs = content.size() / placePairSize;
    if (pairs == 0)
        return;
    const qsizetype last = (pairs - 1) * placePairSize;
    fillPlaceRecord(content, last, first);
    fillPlaceRecord(content, last + placeRecordSize, second);
}

void deriveSpecificNames(UniversityData &d)
{
    for (int t = 1; t <= maxTitles; ++t) {
        auto &names = d.specificName[size_t(t)];
        names.fill(0);
        int count = 0;
        const int places = d.placeUniversity[size_t(t)].size();
        for (int j = 1; j <= places && count < maxSpecificNames; ++j) {
            const int line = d.placeName[size_t(t)].at(j);
            // A line beyond the specific-names table names nothing.
            if (line < 1 || line > maxSpecificNameLines)
                continue;
            bool seen = false;
            for (int k = 1; k <= count; ++k)
                seen = seen || names[size_t(k)] == line;
            if (!seen)
                names[size_t(++count)] = line;
        }
        d.specificNameCount[size_t(t)] = count;
    }
}

int titleOfCode(const TitleRecords &titles, int titleCount, int code)
{
    if (code <= 0)
        return 0;
    const int last = qMin(titleCount, maxTitles);
    for (int t = 1; t <= last; ++t)
        if (titles[size_t(t)][FieldCode] == code)
            return t;
    return 0;
}

int fillDoubleDegrees(const QByteArray &content, DoubleDegrees &t, const TitleRecords &titles, int titleCount)
{
    // The pairs' codes have three digits: their titles are looked up once
    // each rather than by a search of the titles for every pair.
    std::array<int, 1000> titleByCode{};
    for (int code = 1; code < int(titleByCode.size()); ++code)
        titleByCode[size_t(code)] = -1; // not looked up yet
    const auto titleFor = [&](int code) {
        if (code <= 0 || code >= int(titleByCode.size()))
            return titleOfCode(titles, titleCount, code);
        int &title = titleByCode[size_t(code)];
        if (title < 0)
            title = titleOfCode(titles, titleCount, code);
        return title;
    };
    int badCodes = 0;
    int groups = 0;
    DoubleGroup *current = nullptr;
    // A full file has thousands of pairs: its lines are read in place.
    char utf8[2 * 35];
    for (QByteArrayView line : lineViews(content)) {
        if (const std::optional<int> v = readInteger(columns(line, 0, 2))) {
            if (*v <= 0 || *v >= 100)
                continue; // not a group line and not a pair: ignored
            if (groups >= maxDoubleGroups) {
                current = nullptr; // no room: its pairs are dropped with it
                continue;
            }
            current = &t.group[size_t(++groups)];
            current->number = *v;
            current->name.set(utf8, latin1ToUtf8Into(columns(line, 2, 35), utf8));
            current->pairCount = 0;
            continue;
        }
        // A pair before any group belongs to no university.
        if (!current || current->pairCount >= maxDoublePairs)
            continue;
        DoublePair &p = current->pair[size_t(++current->pairCount)];
        int *title[2] = {&p.firstTitle, &p.secondTitle};
        for (int k = 0; k < 2; ++k) {
            const std::optional<int> code = readInteger(columns(line, 4 + 3 * k, 3));
            if (!code)
                ++badCodes;
            *title[k] = code ? titleFor(*code) : 0;
        }
        // The mark text without the blanks and control bytes around it.
        QByteArrayView note = columns(line, 10, 4);
        while (!note.isEmpty() && static_cast<unsigned char>(note.front()) < 33)
            note = note.sliced(1);
        while (!note.isEmpty() && static_cast<unsigned char>(note.back()) < 33)
            note.chop(1);
        if (note.isEmpty())
            p.note.set(" -  ", 4);
        else
            p.note.set(utf8, latin1ToUtf8Into(note, utf8));
    }
    t.count = groups;
    return badCodes;
}

QByteArray descriptionMarker(int code) { return "<<" + QByteArray::number(code).rightJustified(3, ' '); }

bool findDescription(const QByteArrayList &lines, int code, QStringList *page)
{
    page->clear();
    if (code <= 0)
        return false;
    const QByteArray key = descriptionMarker(code);
    qsizetype i = -1;
    for (qsizetype k = 0; k < lines.size() && i < 0; ++k)
        if (lines[k].contains(key))
            i = k;
    if (i < 0)
        return false;
    const qsizetype start = i + 3;
    qsizetype stop = -1;
    for (qsizetype k = start; k < lines.size() && stop < 0; ++k)
        if (lines[k].contains("<<"))
            stop = k;
    if (stop < 0)
        return false;
    for (qsizetype k = start - 1; k < stop; ++k)
        if (!lines[k].startsWith("<<"))
            page->append(QString::fromUtf8(latin1ToUtf8(lines[k])));
    return true;
}

QStringList convertLines(const QByteArray &content)
{
    QStringList out;
    for (const QByteArray &line : splitLines(content))
        out.append(QString::fromUtf8(latin1ToUtf8(line)));
    return out;
}

// ---- writers ----

QByteArray latin1Lines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines) {
        QByteArray latin1;
        if (!utf8ToLatin1(l, &latin1))
            latin1 = l.toLatin1();
        out += latin1 + '\n';
    }
    return out;
}

QString universityLine(const UniversityRecord &u)
{
    return QString::number(u.community).rightJustified(2, QLatin1Char('0'), true)
        + u.name.leftJustified(35, QLatin1Char(' '), true) + u.address;
}

QString communityAddressLine(const QString &label, const QString &address)
{
    return label.leftJustified(14, QLatin1Char(' '), true) + address;
}

QStringList doubleDegreeLines(const QList<DoubleGroupRecord> &groups)
{
    QStringList out;
    const auto code = [](int c) { return QString::number(c).rightJustified(3, QLatin1Char('0'), true); };
    for (const DoubleGroupRecord &g : groups) {
        out.append(QString::number(g.community).rightJustified(2, QLatin1Char('0'), true)
                   + g.name.leftJustified(35, QLatin1Char(' '), true));
        for (const DoublePairRecord &p : g.pairs)
            out.append(QStringLiteral("--  ") + code(p.firstCode) + code(p.secondCode)
                       + p.note.leftJustified(4, QLatin1Char(' '), true));
    }
    return out;
}

QStringList descriptionLines(const QList<DescriptionRecord> &sections)
{
    QStringList out;
    for (const DescriptionRecord &s : sections) {
        out.append(QString::fromLatin1(descriptionMarker(s.code)));
        out.append(s.heading);
        out.append(s.lines);
    }
    out.append(QStringLiteral("<<<"));
    return out;
}

QStringList groupedLines(const QList<QStringList> &groups, int entries)
{
    QStringList out;
    for (const QStringList &g : groups) {
        for (int e = 0; e < entries; ++e)
            out.append(e < g.size() ? g[e] : QString());
        out.append(QStringLiteral("-----"));
    }
    return out;
}

QByteArray writeTitleRecords(const TitleRecords &t)
{
    QByteArray out;
    out.reserve(datgradosSize);
    for (int title = 1; title <= maxTitles; ++title)
        for (int f = 1; f <= datgradosFields; ++f)
            appendInt32(out, t[size_t(title)][size_t(f)]);
    return out;
}

QByteArray writePlaces(const QList<QList<PlaceEntry>> &placesByTitle)
{
    return placeRecordBytes(placesByTitle, &PlaceEntry::university) + placeRecordBytes(placesByTitle, &PlaceEntry::mark);
}

QByteArray writeSpecificNamePlaces(const QList<QList<PlaceEntry>> &placesByTitle)
{
    return placeRecordBytes(placesByTitle, &PlaceEntry::university)
        + placeRecordBytes(placesByTitle, &PlaceEntry::specificName);
}

// ---- loaders ----

namespace {

bool readFill(const QString &path, qsizetype minimumSize, Report report, const auto &fill)
{
    QByteArray content;
    if (!readDataFile(path, &content, report, minimumSize))
        return false;
    fill(content);
    return true;
}

// Text files read up to the lines their table holds.
bool readFillLines(const QString &path, qsizetype lines, const auto &fill)
{
    QByteArray content;
    if (!readDataLines(path, &content, Report::Startup, lines))
        return false;
    fill(content);
    return true;
}

// Files of pairs of records, of which the last pair counts.
bool readPairs(const QString &path, const auto &fill)
{
    QByteArray content;
    if (!readLastRecord(path, &content, Report::Startup, placePairSize))
        return false;
    fill(content);
    return true;
}

} // namespace

bool loadSubjects()
{
    return readFillLines(languagePath(QStringLiteral("materiasp")), SubjectTable::capacity,
                         [](const QByteArray &c) { fillSubjects(c, universityData().materiasp); });
}

bool loadTitles() { return loadPadded(languagePath(QStringLiteral("carreran")), universityData().carreran, 60); }

bool loadSpecificNames()
{
    return loadPaddedNoName(languagePath(QStringLiteral("carrenue")), universityData().carrenue, 60);
}

bool loadSubgroups() { return loadPadded(languagePath(QStringLiteral("carreranb")), universityData().carreranb, 60); }

bool loadOtherStudies() { return loadPadded(languagePath(QStringLiteral("otros")), universityData().otros, 55); }

bool loadOtherStudiesDescriptions()
{
    return loadGrouped50(languagePath(QStringLiteral("asignaot")), universityData().asignaot);
}

bool loadUniversities()
{
    const QString path = QStringLiteral("lugar");
    return readFillLines(path, maxUniversities, [&](const QByteArray &c) {
        fillUniversities(c, universityData());
        setSlotZeroPath(universityData().universityName, path);
    });
}

bool loadCommunityAddresses()
{
    return readFillLines(QStringLiteral("comuint"), CommunityAddresses::capacity,
                         [](const QByteArray &c) { fillCommunityAddresses(c, universityData().communityAddress); });
}

bool loadPlaces()
{
    UniversityData &d = universityData();
    return readPairs(QStringLiteral("datcarn"),
                     [&](const QByteArray &c) { fillPlacePairs(c, d.placeUniversity, d.placeMark); });
}

bool loadPlaceNames()
{
    UniversityData &d = universityData();
    return readPairs(QStringLiteral("datcarnue"), [&](const QByteArray &c) {
        auto unused = std::make_unique<PlaceRecord>(); // the first record is not used
        fillPlacePairs(c, *unused, d.placeName);
        deriveSpecificNames(d);
    });
}

bool loadTitleRecords()
{
    UniversityData &d = universityData();
    MappedDataFile file(QStringLiteral("datgrados"));
    if (!file.readable(Report::Startup, datgradosSize))
        return false;
    fillTitleRecords(file.bytes(), d.title, d.titleBranch);
    return true;
}

bool loadDoubleDegrees()
{
    UniversityData &d = universityData();
    const QString path = QStringLiteral("dobles");
    return readFill(path, 0, Report::Startup, [&](const QByteArray &c) {
        const int bad = fillDoubleDegrees(c, d.dobles, d.title, d.carreran.count);
        d.dobles.path.set(path.toUtf8());
        // One message for the file, however many of its codes are bad.
        if (bad > 0)
            platform().messageBox(QStringLiteral("ERROR en fichero de dobles"));
    });
}

bool loadArtFile(ArtKind kind)
{
    UniversityData &d = universityData();
    if (kind == ArtKind::None)
        return false;
    if (!loadPadded(languagePath(artFileName(kind)), d.artTable, 90, Report::OnDemand))
        return false;
    d.artKind = kind;
    return true;
}

bool loadMasters()
{
    return readFill(languagePath(QStringLiteral("master.txt")), 0, Report::OnDemand,
                    [](const QByteArray &c) { universityTexts().masters = convertLines(c); });
}

bool loadDescriptions()
{
    const QString language = languagePath(QStringLiteral("grados.txt"));
    const QString path = QFile::exists(language) ? language : QStringLiteral("grados.txt");
    return readFill(path, 0, Report::OnDemand,
                    [](const QByteArray &c) { universityTexts().descriptions = splitLines(c); });
}

QStringList titleDescription(int title)
{
    UniversityData &d = universityData();
    QStringList page;
    if (title < 1 || title > qMin(d.carreran.count, maxTitles) || !loadDescriptions())
        return page;
    findDescription(universityTexts().descriptions, d.title[size_t(title)][FieldCode], &page);
    return page;
}

} // namespace sendera

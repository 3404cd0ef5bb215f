/*
 * Keeps the guidance tables in one shared object and converts between them and the bytes of their
 * files. A load function reads its file and hands the bytes to a fill function, which writes into
 * the tables of guidanceData(); when the read fails nothing is filled, so the table keeps what it
 * held. The writers go the other way, building lines at the columns the readers expect, with
 * guideLatin1Lines turning them into file bytes. Two of the files, "itinerar" and "activida", have
 * two tables each, filled by separate loaders, so loading one reading leaves the other as it was.
 */
#include "guidefiles.h"

#include "startup.h"
#include "state.h"

#include <QVarLengthArray>
#include <cstring>

namespace sendera {

namespace {
ZeroedTable<GuidanceData> guidance;
// The guidance tables are released together, as one object, not file by file.
const TableRegistration registration([] { guidance.release(); });
} // namespace

GuidanceData &guidanceData() { return guidance.get(); }

namespace {

// Both ends count from 1 and are included, hence the + 1: columns 6 to 9 are four characters.
QByteArray columns(const QByteArray &utf8, int from, int to) { return utf8Mid(utf8, from, to - from + 1); }

// A trimmed field read as a number; anything else, and negative numbers, 0.
int fieldNumber(const QByteArray &field)
{
    // A blank field fails the conversion and so gives 0, which stands for no number.
    bool ok = false;
    const int n = trim(field).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QString padRight(const QString &s, int width)
{
    // Cuts as well as pads, so the field after it starts at its fixed column whatever the length
    // of `s`.
    return s.size() >= width ? s.left(width) : s + QString(width - s.size(), QLatin1Char(' '));
}
} // namespace

QString LongStatement::code(int k) const
{
    // Codes lie five positions apart, four characters and a separator: code 3 starts at 1 + 2 * 5
    // = 11.
    if (k < 1 || k > 4)
        return {};
    // Kept as four characters, like the codes it is compared with; a blank
    // code is none.
    const QByteArray field = utf8Mid(codes.bytes(), 1 + (k - 1) * 5, 4);
    return isBlank(field) ? QString() : QString::fromUtf8(field);
}

bool NumberList::contains(int n) const
{
    // Stops at the length, so the zeros that fill the unused entries do not make contains(0) true.
    for (int j = 1; j <= len; ++j)
        if (value[size_t(j)] == n)
            return true;
    return false;
}

const NumberList &ItineraryGroups::members(int record, int group) const
{
    // A static empty list, so that the reference returned for a record or group out of range stays
    // valid.
    static const NumberList none;
    if (record < 1 || record > 3 || group < 1 || group > datgrubGroups)
        return none;
    return list[size_t(record)][size_t(group)];
}

// ---- readers ----

namespace {
// The questionnaire's own reading: every line extended by 22 blanks and
// converted, handed with its number (from 1) to `read`; at most `max` lines.
// Returns the number of lines read.
template <typename Read>
int readExtendedLines(const QByteArray &content, int max, Read read)
{
    // Each line converted and extended in one buffer, seen as a byte array
    // without a copy; `read` keeps only copies of its fields.
    constexpr qsizetype extension = 22;
    // Lines of up to 501 bytes fit the stack buffer (2 * 501 + 22 = 1024); longer ones make it
    // grow on the heap.
    QVarLengthArray<char, 1024> buffer;
    int n = 0;
    for (QByteArrayView raw : lineViews(content)) {
        // Tested before `read` is called, which keeps its number within the tables' max + 1 slots.
        if (n + 1 > max)
            break;
        // A Latin-1 byte becomes at most two bytes of UTF-8, so twice the line's size is room
        // enough.
        buffer.resize(2 * raw.size() + extension);
        const int length = latin1ToUtf8Into(raw, buffer.data());
        // The blanks follow the converted length, not the raw size, since accented letters have
        // made the text longer.
        std::memset(buffer.data() + length, ' ', size_t(extension));
        read(++n, QByteArray::fromRawData(buffer.data(), length + extension));
    }
    return n;
}
} // namespace

void fillDegreesItineraries(const QByteArray &content, Table60 &t)
{
    fillPadded(content, t, 60);
    // Set whatever the file holds: with nine lines the count is still 12, and slots 10 to 12 keep
    // their earlier contents.
    t.count = degreesItineraryCount;
}

void fillItineraryTexts(const QByteArray &content, Table60 &t) { fillPadded(content, t, 54); }

void fillCuesgm(const QByteArray &content, Table75 &t)
{
    fillPadded(content, t, 75);
    // Must follow fillPadded, which sets the count to the lines read. The lines are not moved: 40
    // lines give 29 items, the first in slot 12. A file of fewer than 11 lines gives 0.
    t.count = qMax(0, t.count - cuesgmStatementLines);
}

void fillProfessions(const QByteArray &content, ProfessionTable &t, ProfessionReading reading)
{
    t.count = readExtendedLines(content, maxProfessions, [&](int n, const QByteArray &line) {
        Profession &p = t.item[size_t(n)];
        p.code1.set(columns(line, 1, 4));
        p.code2.set(columns(line, 6, 9));
        p.name.set(columns(line, 11, 50));
        // A 40-character line reaches column 62 with its added blanks, so both fields are blank
        // and read as 0.
        if (reading == ProfessionReading::Questionnaire) {
            p.statement1 = fieldNumber(columns(line, 51, 53));
            p.statement2 = fieldNumber(columns(line, 54, 56));
        }
    });
}

void fillActivities(const QByteArray &content, ActivityTable &t)
{
    // The 60 characters of the text take at most 120 bytes, the size of the slot.
    t.count = readExtendedLines(content, maxStatementLines, [&](int n, const QByteArray &line) {
        t.item[size_t(n)].code.set(columns(line, 1, 4));
        t.item[size_t(n)].name.set(columns(line, 6, 65));
    });
}

void fillShortStatements(const QByteArray &content, ShortStatementTable &t)
{
    // Columns 5 and 10 are separators and are not stored.
    t.count = readExtendedLines(content, maxStatementLines, [&](int n, const QByteArray &line) {
        ShortStatement &s = t.item[size_t(n)];
        s.codeA.set(columns(line, 1, 4));
        s.codeB.set(columns(line, 6, 9));
        s.text.set(columns(line, 11, 70));
    });
}

void fillLongStatements(const QByteArray &content, LongStatementTable &t)
{
    t.count = readExtendedLines(content, maxStatementLines, [&](int n, const QByteArray &line) {
        t.item[size_t(n)].text.set(columns(line, 1, 115));
        // Four codes and three separators are 19 characters, at most 38 bytes, so the slot holds
        // them whole and code() can rely on their positions.
        t.item[size_t(n)].codes.set(columns(line, 116, 134));
    });
}

bool fillItineraryGroups(const QByteArray &content, ItineraryGroups &t)
{
    // Whole triples only: 7000 bytes make two, and the 880 bytes after them are ignored.
    const qsizetype triples = content.size() / datgrubSize;
    if (triples < 1)
        return false;
    // Each triple overwrites the one before: the last complete one stays.
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(content.constData());
    // With two triples this is 3060, the first byte of the second.
    const qsizetype start = (triples - 1) * datgrubSize;
    for (int record = 1; record <= 3; ++record) {
        for (int g = 1; g <= datgrubGroups; ++g) {
            // s[0] is the length and s[j] number j. Record 2, group 3 starts 1020 + 2 * 51 = 1122
            // bytes into the triple.
            const std::uint8_t *s = bytes + start + (record - 1) * datgrubRecordSize + (g - 1) * (datgrubEntries + 1);
            NumberList &list = t.list[size_t(record)][size_t(g)];
            list.len = std::uint8_t(qMin(int(s[0]), datgrubEntries));
            // Clears the numbers of an earlier load that a shorter list would not overwrite.
            list.value.fill(0);
            for (int j = 1; j <= list.len; ++j)
                list.value[size_t(j)] = s[j];
        }
    }
    return true;
}

int lineCode(const QByteArray &line)
{
    const QByteArray field = line.left(2).trimmed();
    if (field.isEmpty())
        return -1;
    // Checked digit by digit because toInt would also take a sign and read "-3" or "+3" as a
    // number.
    for (char c : field)
        if (c < '0' || c > '9')
            return -1;
    return field.toInt();
}

// ---- writers ----

QString professionLine(const ProfessionRecord &p)
{
    QString line = padRight(p.code1, 4) + QLatin1Char(' ') + padRight(p.code2, 4) + QLatin1Char(' ');
    // Without numbers the line ends at the name; the blanks the reader adds stand for the missing
    // columns.
    if (p.statement1 == 0 && p.statement2 == 0)
        return line + p.name;
    // A missing number still takes three blanks, so the second stays at column 54. Numbers above
    // 999 would not fit their columns.
    const auto number = [](int n) { return n > 0 ? QStringLiteral("%1").arg(n, 3) : QStringLiteral("   "); };
    return line + padRight(p.name, 40) + number(p.statement1) + number(p.statement2);
}

QString activityLine(const QString &code, const QString &text) { return padRight(code, 4) + QLatin1Char(' ') + text; }

QString shortStatementLine(const ShortStatementRecord &s)
{
    return padRight(s.codeA, 4) + QLatin1Char(' ') + padRight(s.codeB, 4) + QLatin1Char(' ') + s.text;
}

QString longStatementLine(const LongStatementRecord &s)
{
    QString line = padRight(s.text, 115);
    // Missing codes are written as blanks, which code() reads as none. The full line is 115 + 4 *
    // 4 + 3 = 134 characters.
    for (int k = 0; k < 4; ++k)
        line += padRight(k < s.codes.size() ? s.codes[k] : QString(), 4) + (k < 3 ? QStringLiteral(" ") : QString());
    // A statement with neither text nor codes becomes an empty line instead of 134 blanks.
    return line.trimmed().isEmpty() ? QString() : line;
}

QString informationLine(int code, const QString &text) { return QStringLiteral("%1").arg(code, 2) + text; }

QString questionLine(int weightClass, int scale, const QString &text)
{
    // Only the last digit is kept, so that the text starts at column 3: a scale of 12 is written
    // as 2.
    return QString::number(weightClass % 10) + QString::number(scale % 10) + text;
}

QString cuesgmItemLine(int code1, int code2, const QString &text)
{
    // Unlike questionLine, a value outside 0-9 becomes a blank, not its last digit.
    const auto digit = [](int c) { return c >= 0 && c <= 9 ? QString::number(c) : QStringLiteral(" "); };
    return digit(code1) + digit(code2) + text;
}

QString subjectLine(int category, int group, const QString &text)
{
    return QString::number(category % 10) + QString::number(group % 10) + text;
}

QByteArray guideLatin1Lines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines) {
        QByteArray latin1;
        if (!utf8ToLatin1(l, &latin1)) {
            latin1.clear();
            for (QChar c : l)
                latin1 += c.unicode() <= 0xFF ? char(c.unicode()) : '?';
        }
        out += latin1;
        out += '\n';
    }
    return out;
}

QByteArray writeItineraryGroups(const std::array<GroupMembers, 3> &records)
{
    // Starting from zeros, a group without members needs no writing: its length byte is already 0.
    QByteArray out(datgrubSize, '\0');
    for (int record = 1; record <= 3; ++record) {
        for (int g = 1; g <= datgrubGroups; ++g) {
            // Records count from 0 here but groups from 1, so element 0 of each GroupMembers is
            // ignored.
            const QList<int> &members = records[size_t(record - 1)][size_t(g)];
            const int len = qMin(int(members.size()), datgrubEntries);
            // The same layout as in fillItineraryGroups. Record 3, group 20 starts at 2040 + 969 =
            // 3009, and its 50th number is byte 3059, the last.
            const qsizetype at = (record - 1) * datgrubRecordSize + (g - 1) * (datgrubEntries + 1);
            out[at] = char(len);
            for (int j = 0; j < len; ++j)
                out[at + 1 + j] = char(std::uint8_t(members[j]));
        }
    }
    return out;
}

// ---- loaders ----

namespace {
// Text files read up to the lines their table holds.
template <typename Fill>
bool loadLanguageFile(const char *name, qsizetype lines, Fill fill)
{
    QByteArray content;
    if (!readDataLines(languagePath(QLatin1String(name)), &content, Report::Startup, lines))
        return false;
    fill(content);
    return true;
}
} // namespace

bool loadDegreesItineraries()
{
    GuidanceData &d = guidanceData();
    // Slot 0 is free for the path because the lines are stored from slot 1.
    return loadLanguageFile("itinerar", Table60::capacity, [&](const QByteArray &c) {
        fillDegreesItineraries(c, d.itinerar);
        setSlotZeroPath(d.itinerar, languagePath(QStringLiteral("itinerar")));
    });
}

bool loadItineraryTexts()
{
    GuidanceData &d = guidanceData();
    return loadLanguageFile("itinerar", Table60::capacity, [&](const QByteArray &c) {
        fillItineraryTexts(c, d.itineraryTexts);
        setSlotZeroPath(d.itineraryTexts, languagePath(QStringLiteral("itinerar")));
    });
}

bool loadActivitiesRaw() { return loadRaw(languagePath(QStringLiteral("activida")), guidanceData().activida); }

bool loadActivities()
{
    return loadLanguageFile("activida", maxStatementLines,
                            [](const QByteArray &c) { fillActivities(c, guidanceData().activities); });
}

bool loadProfessions(ProfessionReading reading)
{
    return loadLanguageFile("profesio", maxProfessions,
                            [reading](const QByteArray &c) { fillProfessions(c, guidanceData().professions, reading); });
}

bool loadItineraryGroups()
{
    QByteArray content;
    // Records come in triples of which the last counts; a file cut inside one is reported.
    if (!readLastRecord(QStringLiteral("datgrub"), &content, Report::Startup, datgrubSize))
        return false;
    // The content is the last triple alone, so the fill takes it from offset 0.
    return fillItineraryGroups(content, guidanceData().groups);
}

bool loadQualities() { return loadPadded(languagePath(QStringLiteral("cualidad")), guidanceData().cualidad, 60); }
bool loadInterests() { return loadPadded(languagePath(QStringLiteral("interes")), guidanceData().interes, 60); }
bool loadItinerarySubjects() { return loadPadded(languagePath(QStringLiteral("materias")), guidanceData().materias, 60); }
bool loadInformationLines() { return loadPadded(languagePath(QStringLiteral("informa")), guidanceData().informa, 60); }
bool loadEsoQuestions() { return loadPadded(languagePath(QStringLiteral("cuestion")), guidanceData().cuestion, 50); }

bool loadIntermediateQuestionnaire()
{
    GuidanceData &d = guidanceData();
    // The capacity counts the 11 statement lines too, as they are stored in the table with the
    // items.
    return loadLanguageFile("cuesgm", Table75::capacity, [&](const QByteArray &c) {
        fillCuesgm(c, d.cuesgm);
        setSlotZeroPath(d.cuesgm, languagePath(QStringLiteral("cuesgm")));
    });
}

bool loadShortStatements()
{
    return loadLanguageFile("fracortas", maxStatementLines,
                            [](const QByteArray &c) { fillShortStatements(c, guidanceData().shortStatements); });
}

bool loadLongStatements()
{
    return loadLanguageFile("fralargas", maxStatementLines,
                            [](const QByteArray &c) { fillLongStatements(c, guidanceData().longStatements); });
}

} // namespace sendera

/*
 * Maps a diagram entry number to its place, hint and action through fixed tables, and builds the
 * text that the entry shows or prints. An entry's information or subject code selects lines from
 * the loaded guidance table by their leading characters, while a track number selects degrees and
 * titles from the university and vocational tables. A print entry's value picks a plan in
 * itineraryDocument, which joins the same kinds of list into one document. Nothing is kept between
 * calls, so the tables must be loaded before a list is asked for. The loaded tables are read from
 * index 1.
 */
#include "itinerarioslists.h"

#include "guidefiles.h"
#include "state.h"
#include "texts.h"
#include "textops.h"
#include "univfiles.h"
#include "vocfiles.h"

namespace sendera {

namespace {

using A = EntryAction;

// The 50 diagram buttons in the order they are created: entry 2 onward.
constexpr std::array<DiagramEntry, diagramButtonCount> entries = {{
    {"b1", 7, 32, A::Print, 8, nullptr, 0, 0},
    {"B2", 10, 32, A::Information, 41, nullptr, 0, 0},
    {"BitBtn3", 13, 32, A::Information, 23, nullptr, 0, 0},
    {"BitBtn4", 7, 38, A::Print, 1, nullptr, 0, 0},
    {"BitBtn5", 7, 44, A::Print, 3, nullptr, 0, 0},
    {"BitBtn6", 10, 38, A::Information, 42, nullptr, 0, 0},
    {"BitBtn7", 10, 44, A::Information, 43, nullptr, 0, 0},
    {"BitBtn2", 13, 38, A::Information, 21, nullptr, 0, 0},
    {"BitBtn8", 13, 44, A::Information, 22, nullptr, 0, 0},
    {"BitBtn9", 7, 52, A::Print, 4, nullptr, 0, 0},
    {"BitBtn10", 7, 58, A::Print, 5, nullptr, 0, 0},
    {"BitBtn11", 10, 52, A::Information, 44, nullptr, 0, 0},
    {"BitBtn12", 10, 58, A::Information, 45, nullptr, 0, 0},
    {"BitBtn13", 13, 52, A::Information, 25, nullptr, 0, 0},
    {"BitBtn14", 13, 58, A::Information, 24, nullptr, 0, 0},
    {"BitBtn15", 15, 72, A::Print, 7, nullptr, 0, 0},
    {"BitBtn16", 7, 64, A::Print, 6, nullptr, 0, 0},
    {"BitBtn17", 22, 64, A::Information, 15, nullptr, 0, 0},
    {"BitBtn18", 10, 64, A::Information, 46, nullptr, 0, 0},
    {"BitBtn19", 18, 72, A::Information, 19, nullptr, 0, 0},
    {"BitBtn20", 13, 64, A::Information, 26, nullptr, 0, 0},
    {"BitBtn21", 22, 32, A::Information, 10, nullptr, 0, 0},
    {"BitBtn22", 22, 38, A::Information, 11, nullptr, 0, 0},
    {"BitBtn23", 17, 32, A::Subjects, 0, "2014038", 65, 0},
    {"BitBtn24", 22, 44, A::Information, 12, nullptr, 0, 0},
    {"BitBtn25", 17, 38, A::Subjects, 0, "2054058", 59, 0},
    {"BitBtn26", 17, 44, A::Subjects, 0, "2064058", 60, 0},
    {"BitBtn27", 17, 52, A::Subjects, 0, "2034048", 99, 104},
    {"BitBtn28", 17, 58, A::Subjects, 0, "2044048", 99, 105},
    {"BitBtn29", 27, 58, A::Subjects, 0, "1173048", 99, 105},
    {"BitBtn30", 17, 64, A::Subjects, 0, "2074068", 99, 0},
    {"BitBtn31", 27, 32, A::Subjects, 0, "1123038", 65, 0},
    {"BitBtn32", 27, 38, A::Subjects, 0, "1143058", 59, 0},
    {"BitBtn33", 27, 44, A::Subjects, 0, "1153058", 60, 0},
    {"BitBtn34", 27, 52, A::Subjects, 0, "1133048", 99, 104},
    {"BitBtn35", 27, 64, A::Subjects, 0, "1163068", 99, 0},
    {"BitBtn36", 27, 72, A::Information, 36, nullptr, 0, 0},
    {"BitBtn37", 35, 48, A::Information, 16, nullptr, 0, 0},
    {"BitBtn38", 35, 72, A::Information, 17, nullptr, 0, 0},
    {"BitBtn39", 37, 41, A::Subjects, 0, "501", 118, 0},
    {"BitBtn40", 23, 48, A::Information, 18, nullptr, 0, 0},
    {"BitBtn41", 37, 55, A::Subjects, 0, "502", 118, 0},
    {"BitBtn42", 22, 80, A::Information, 99, nullptr, 0, 0},
    {"BitBtn43", 41, 67, A::Information, 34, nullptr, 0, 0},
    {"BitBtn44", 37, 75, A::Information, 35, nullptr, 0, 0},
    {"BitBtn48", 22, 72, A::Information, 37, nullptr, 0, 0},
    {"BitBtn45", 41, 75, A::Information, 31, nullptr, 0, 0},
    {"BitBtn46", 22, 52, A::Information, 13, nullptr, 0, 0},
    {"b48", 22, 58, A::Information, 14, nullptr, 0, 0},
    {"BitBtn51", 13, 48, A::Information, 30, nullptr, 0, 0},
}};

// Hint lines by entry 1 to 51: interface texts, 0 for an empty line, -1 for
// entry 40's second line ("de los" out of text 252, a blank, text 85).
constexpr std::array<std::array<int, 3>, lastDiagramEntry + 1> hints = {{
    {0, 0, 0},
    {83, 85, 106},
    {83, 107, 92}, {200, 107, 92}, {111, 107, 92}, {83, 107, 97}, {83, 99, 100},
    {200, 107, 97}, {200, 99, 100}, {111, 107, 97}, {111, 99, 100}, {83, 99, 104},
    {83, 99, 112}, {200, 99, 104}, {200, 99, 112}, {111, 99, 104}, {111, 99, 112},
    {83, 113, 0}, {83, 107, 99}, {108, 99, 0}, {200, 107, 99}, {85, 106, 113},
    {111, 107, 99}, {108, 92, 0}, {108, 97, 0}, {87, 92, 0}, {108, 99, 100},
    {87, 97, 0}, {87, 99, 100}, {87, 99, 104}, {87, 99, 112}, {86, 99, 112},
    {87, 99, 0}, {86, 0, 92}, {86, 0, 97}, {86, 99, 100}, {86, 0, 99},
    {86, 99, 0}, {85, 106, 113}, {114, 115, 88}, {114, -1, 106}, {118, 107, 102},
    {121, 107, 0}, {118, 107, 101}, {587, 588, 0}, {555, 0, 0}, {119, 120, 0},
    {85, 106, 113}, {119, 120, 0}, {108, 99, 104}, {108, 99, 112}, {111, 0, 0},
}};

constexpr int hintCharacters = 25;
constexpr int helpCharacters = 26;

// The marks 0 and -1 are dealt with before the general lookup because they are not text numbers.
QString hintText(int text)
{
    if (text == 0)
        return {};
    if (text == -1)
        return it(252).mid(3, 4) + QLatin1Char(' ') + it(85);
    return it(text);
}

// Characters 3 to 60 of a coded line, without the padding.
QString fromColumnThree(const QByteArray &line)
{
    return QString::fromUtf8(rightTrim(utf8Mid(line, 3, listLineCharacters)));
}

// Once the list holds listCapacity lines, further ones are dropped without any signal, so a caller
// that needs to know about a cut must compare the size itself.
void append(QStringList &lines, const QString &line)
{
    if (lines.size() < listCapacity)
        lines << line;
}

// The limit is checked line by line, so a block that does not fit is cut where the list fills up
// rather than left out whole.
void appendAll(QStringList &lines, const QStringList &more)
{
    for (const QString &l : more)
        append(lines, l);
}

// A "materias" line belongs to (category, group) by its first two bytes.
void appendSubjects(QStringList &lines, QChar category, const QString &groups)
{
    const Table60 &t = guidanceData().materias;
    const int count = qMin(t.count, listCapacity);
    for (int i = 1; i <= count; ++i) {
        const QByteArray line = t.bytes(i);
        // The size test comes first because both code bytes are read by index, and a blank or
        // one-byte line would not have them.
        if (line.size() < 2 || line.at(0) != category.toLatin1())
            continue;
        // The outer loop runs over the table, so matches keep the table's order, not the order of
        // the group digits. With category '3' and groups "058", lines starting 30, 35 and 38 are
        // taken. A digit repeated in groups would add its lines twice.
        for (QChar g : groups)
            if (line.at(1) == g.toLatin1())
                append(lines, fromColumnThree(line));
    }
}

const QString separatorLine = QStringLiteral("     ------------------");

// Adds five lines: the rule with a blank on each side, then the heading text and another blank.
void appendSeparator(QStringList &doc, int text)
{
    appendAll(doc, {QString(), separatorLine, QString(), it(text), QString()});
}

} // namespace

const DiagramEntry *diagramEntry(int entry)
{
    if (entry < firstDiagramEntry || entry > lastDiagramEntry)
        return nullptr;
    // Entry numbers start at 2 and the array at 0: entry 2 is entries[0] and entry 51 is
    // entries[49]. Reordering the table therefore renumbers the buttons, and hints and
    // hasMoreInformation would have to follow.
    return &entries[size_t(entry - firstDiagramEntry)];
}

QPoint entryPosition(int entry)
{
    const DiagramEntry *e = diagramEntry(entry);
    // Entry 2, at row 7 and column 32, gives (360, 90). An unknown entry gives (0, 0), which no
    // entry in the table occupies.
    return e ? QPoint(gridX(e->column), gridY(e->row)) : QPoint();
}

std::array<QString, 3> hintLines(int entry)
{
    std::array<QString, 3> lines;
    // Row 0 of hints only fills the index, so it is refused here. Entry 1 does have hint lines,
    // although diagramEntry has no button for it.
    if (entry < 1 || entry > lastDiagramEntry)
        return lines;
    for (size_t k = 0; k < 3; ++k)
        lines[k] = hintText(hints[size_t(entry)][k]).left(hintCharacters);
    return lines;
}

// Both blanks are added even when a part is empty: entry 33 has two blanks in the middle, and
// entry 51 ends in two.
QString entryHint(int entry)
{
    const auto lines = hintLines(entry);
    return lines[0] + QLatin1Char(' ') + lines[1] + QLatin1Char(' ') + lines[2];
}

// These cases must match those of helpTopicLines. A topic added only there would be reported as
// unknown, and one added only here would give eight empty lines.
bool helpTopicKnown(int topic)
{
    switch (topic) {
    case 9: case 12: case 13: case 14: case 15: case 16: case 17: case 19: case 20: case 22: case 31: case 32:
        return true;
    default:
        return false;
    }
}

std::array<QString, 8> helpTopicLines(int topic)
{
    // Each position is a fixed line of the panel, and 0 leaves that line empty. Topic 14 thus
    // starts on the second line, and topic 12 puts texts 197 and 198 on the last two.
    std::array<int, 8> texts{};
    switch (topic) {
    case 9: texts = {192, 193, 194, 195, 196, 0, 197, 198}; break;
    case 12: texts = {245, 246, 0, 0, 0, 0, 197, 198}; break;
    case 13: texts = {247}; break;
    case 14: texts = {0, 248}; break;
    case 15: texts = {0, 249, 250, 0, 0, 0, 197, 198}; break;
    case 16: texts = {0, 251}; break;
    case 17: texts = {255, 0, 0, 0, 0, 0, 197, 198}; break;
    case 19: texts = {258, 259}; break;
    case 20: texts = {22, 23, 24, 25, 26, 27, 28}; break;
    case 22: texts = {260, 261, 262}; break;
    case 31: texts = {207, 208, 209, 210, 211, 212}; break;
    case 32: texts = {213, 214, 215, 216, 217, 218, 219, 220}; break;
    default: break;
    }
    std::array<QString, 8> lines;
    for (size_t k = 0; k < lines.size(); ++k)
        lines[k] = texts[k] ? it(texts[k]).left(helpCharacters) : QString();
    return lines;
}

// The cases are entry numbers, not information codes: entry 44, for example, is the one that shows
// code 99.
bool hasMoreInformation(int entry)
{
    switch (entry) {
    case 3: case 7: case 8: case 13: case 14: case 20: case 44: case 46: case 47: case 48:
        return true;
    default:
        return false;
    }
}

QStringList informationList(int code)
{
    QStringList lines;
    if (code < 0 || code > 99)
        return lines;
    // Padding to two characters lets the code be compared with the first two bytes of a line: 7
    // becomes " 7". It also keeps code 2 out of the twenties, since its first character is then a
    // blank.
    const QByteArray own = QByteArray::number(code).rightJustified(2, ' ');
    const bool withTwenty = own.at(0) == '2';
    const Table60 &t = guidanceData().informa;
    const int count = qMin(t.count, listCapacity);
    for (int i = 1; i <= count; ++i) {
        const QByteArray line = t.bytes(i);
        const QByteArray lineCode = line.left(2);
        // For code 21 this takes the "21" and "20" lines in a single pass, mixed as the table has
        // them. For code 20 both tests hold, but the line is still added once.
        if (lineCode == own || (withTwenty && lineCode == "20"))
            append(lines, fromColumnThree(line));
    }
    if (code == 99) {
        append(lines, it(580));
        append(lines, QString());
        for (int n = 562; n <= 568; ++n)
            append(lines, it(n));
    }
    return lines;
}

QStringList degreeAndTitleList(const QString &header, int track, bool print)
{
    // Track 0 has no number of its own in either table, so it is translated separately for each: 1
    // for the degrees and 7 for the titles.
    const int degreeTrack = track == 0 ? 1 : track;
    const int titleTrack = track == 0 ? 7 : track;
    QStringList lines{it(58), print ? QStringLiteral("    ") : QLatin1Char('-') + header, it(168), it(169), QString(),
                      it(170), QString()};
    const UniversityData &u = universityData();
    // The row number d is shared by the degree names and the title array, so the loop must stay
    // within both.
    const int titles = qMin(u.carreran.count, maxTitles);
    for (int d = 1; d <= titles; ++d)
        if (u.title[size_t(d)][1] == degreeTrack)
            append(lines, u.carreran.text(d).trimmed());
    appendAll(lines, {QString(), QStringLiteral("       ------------"), QString(), it(171), QString()});
    const Table60 &fps = vocationalData().fps;
    // The first seven columns of a vocational line are one flag per track, and a flag is set when
    // it holds its own column number. For track 3 the third byte must be '3'. The name starts in
    // column 8, so a track above 7 would test the name instead of a flag.
    const char digit = char('0' + titleTrack);
    const int count = qMin(fps.count, listCapacity);
    for (int i = 1; i <= count; ++i) {
        const QByteArray line = fps.bytes(i);
        if (titleTrack >= 1 && line.size() >= titleTrack && line.at(titleTrack - 1) == digit)
            append(lines, QString::fromUtf8(rightTrim(utf8Mid(line, 8, 43))));
    }
    return lines;
}

QStringList subjectList(const QString &header, const QString &code)
{
    QStringList lines;
    if (code.size() != 3 && code.size() != 7)
        return lines;
    if (code.size() == 7)
        lines << header << QString(32, QLatin1Char(' '));
    // "1143058" splits into category 1 with groups 1 and 4, then category 3 with groups 0, 5 and
    // 8. A 3-digit code such as "501" has just the first pair: category 5 with groups 0 and 1.
    appendSubjects(lines, code.at(0), code.mid(1, 2));
    if (code.size() == 7)
        appendSubjects(lines, code.at(3), code.mid(4, 3));
    return lines;
}

QString subjectHeader(int entry)
{
    const DiagramEntry *e = diagramEntry(entry);
    if (!e || e->action != EntryAction::Subjects)
        return {};
    return e->header2 ? it(e->header1) + QLatin1Char(' ') + it(e->header2) : it(e->header1);
}

ItineraryDocument itineraryDocument(int k)
{
    struct Plan {
        int line4, line6;
        const char *first, *second;
        int information;
        int track;
    };
    // The itineraries the diagram prints; 2 and 7 are handled apart.
    const auto plan = [](int k) -> Plan {
        switch (k) {
        case 1: return {68, 59, "1143058", "2054058", 21, 1};
        case 3: return {68, 60, "1153058", "2064058", 22, 3};
        case 4: return {69, 61, "1133048", "2034048", 25, 4};
        case 5: return {69, 62, "1173048", "2044048", 24, 5};
        // This print takes the optional groups 4 and 8 of the track, its
        // lists on screen 6 and 8; the data fills both.
        case 6: return {69, 63, "1163048", "2074048", 26, 2};
        case 8: return {71, 64, "1123038", "2014038", 23, 0};
        default: return {0, 0, nullptr, nullptr, 0, 0};
        }
    };
    ItineraryDocument doc;
    QStringList &l = doc.lines;
    l << dataStore().centreName.trimmed();
    if (k == 7) {
        const auto addInformation = [&l](int code) {
            appendAll(l, {QString(), separatorLine, QString()});
            appendAll(l, informationList(code));
        };
        addInformation(36);
        addInformation(19);
        // Index 4 is the first line of information 36, after the centre name, a blank, the rule
        // and a blank. Adding a line before it would change the title.
        doc.title = l.value(4);
        return doc;
    }
    l << QString() << it(66);
    const Plan p = plan(k);
    // Itinerary 2 and unknown numbers stop here with three lines. Index 5 does not exist then, and
    // value() returns an empty title where at() would be out of range.
    if (!p.first) {
        doc.title = l.value(5);
        return doc;
    }
    l << it(p.line4) << QString() << it(p.line6) << QString();
    appendSeparator(l, 56);
    // mid(1) drops the header, so text 73 never reaches the document, but the line of 32 blanks
    // below it stays.
    appendAll(l, subjectList(it(73), QString::fromLatin1(p.first)).mid(1));
    append(l, QString());
    appendSeparator(l, 57);
    appendAll(l, subjectList(it(73), QString::fromLatin1(p.second)).mid(1));
    append(l, QString());
    if (k == 8)
        append(l, QString());
    appendAll(l, {QString(), separatorLine, QString()});
    appendAll(l, informationList(p.information));
    appendAll(l, {QString(), separatorLine, QString()});
    appendAll(l, degreeAndTitleList(QString(), p.track, true));
    appendAll(l, {QString(), separatorLine, QString()});
    // Index 5 is the text of p.line6, for example text 59 for itinerary 1, so the lines added at
    // the start must keep their order and number.
    doc.title = l.value(5);
    return doc;
}

} // namespace sendera

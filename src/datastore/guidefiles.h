#pragma once
// The guidance files: itineraries and their result texts, the itineraries
// screen's subjects and information lines, the ESO and intermediate-level
// questionnaires, the advice screen's qualities and interests, the
// professional-interest questionnaire's statements, activities and
// professions, and "datgrub", which ties qualities, interests and questions
// to the itinerary groups.
//
// Each reader is a pure function from bytes to a table (fill*), with its
// writer beside it; the load* wrappers read the file and report a missing or
// short one.

#include "loaders.h"

#include <QList>
#include <QStringList>
#include <array>
#include <cstdint>

namespace sendera {

constexpr int maxProfessions = 250;       // the study indexes run over 1..250
constexpr int maxStatementLines = 1100;   // the questionnaire's own tables
constexpr int degreesItineraryCount = 12; // "itinerar" as the degrees screen keeps it
constexpr int cuesgmStatementLines = 11;  // lines 1-11 of "cuesgm" are not items
constexpr int habitQuestions = 35;        // ESO questions 1-35 measure study habits

// "datgrub": three records of 20 length-prefixed strings of up to 50 numbers.
constexpr int datgrubGroups = 20;
constexpr int datgrubEntries = 50;
constexpr int datgrubRecordSize = datgrubGroups * (datgrubEntries + 1); // 1020
constexpr int datgrubSize = 3 * datgrubRecordSize;                      // 3060
enum GroupRecord { QualityGroups = 1, InterestGroups = 2, QuestionGroups = 3 };

// Activity codes: four characters, held with room for accented letters.
using ActivityCode = ShortString<16>;

// "profesio": code 1 and code 2 (activity codes), the name (columns 11-50)
// and, in the questionnaire reading, two short-statement numbers (0 none).
struct Profession {
    ActivityCode code1;
    ActivityCode code2;
    ShortString<50> name;
    int statement1 = 0;
    int statement2 = 0;
};
struct ProfessionTable {
    std::array<Profession, maxProfessions + 1> item{}; // from 1
    int count = 0;
};
enum class ProfessionReading { Degrees, Questionnaire };

// "activida", own reading (mode 3): code (columns 1-4), text (6-65).
struct Activity {
    ActivityCode code;
    ShortString<120> name;
};
struct ActivityTable {
    std::array<Activity, maxStatementLines + 1> item{};
    int count = 0;
};

// "fracortas" (mode 1): codes A (1-4) and B (6-9, may be blank), text 11-70.
struct ShortStatement {
    ActivityCode codeA;
    ActivityCode codeB;
    ShortString<120> text;
};
struct ShortStatementTable {
    std::array<ShortStatement, maxStatementLines + 1> item{};
    int count = 0;
};

// "fralargas" (mode 2): the text (columns 1-115, a 135-byte slot) and the
// second part (116-134), which holds four activity codes at its positions
// 1, 6, 11 and 16.
struct LongStatement {
    ShortString<135> text;
    ShortString<40> codes;
    // Code k (1-4) as its four characters; empty when blank.
    QString code(int k) const;
};
struct LongStatementTable {
    std::array<LongStatement, maxStatementLines + 1> item{};
    int count = 0;
};

// A length-prefixed list of up to 50 numbers of "datgrub".
struct NumberList {
    std::uint8_t len = 0;
    std::array<std::uint8_t, datgrubEntries + 1> value{}; // value[j], j from 1

    int size() const { return len; }
    // Number j (from 1), 0 beyond the length.
    int at(int j) const { return j >= 1 && j <= len ? value[size_t(j)] : 0; }
    bool contains(int n) const;
};
struct ItineraryGroups {
    // list[record][group], record 1-3, group 1-20.
    std::array<std::array<NumberList, datgrubGroups + 1>, 4> list{};
    const NumberList &members(int record, int group) const;
};

struct GuidanceData {
    Table60 itinerar;       // degrees screen's reading: width 60, count 12
    Table60 itineraryTexts; // itineraries screen's reading: width 54, lines 1-52
    Table60 activida;       // raw reading of the activities
    ActivityTable activities; // the questionnaire's reading of them
    ProfessionTable professions;
    ItineraryGroups groups; // "datgrub"

    Table60 cualidad;  // qualities of the advice screen
    Table60 interes;   // interests of the advice screen
    Table60 materias;  // subjects of the itinerary courses
    Table60 informa;   // information lines by two-digit code
    Table60 cuestion;  // ESO questionnaire, width 50
    Table75 cuesgm;    // intermediate-level questionnaire; count = items

    ShortStatementTable shortStatements; // "fracortas"
    LongStatementTable longStatements;   // "fralargas"
};
GuidanceData &guidanceData();

// ---- readers (pure) ----

// Padded, width 60; the count is then fixed at 12 (the lines beyond stay).
void fillDegreesItineraries(const QByteArray &content, Table60 &t);
// Padded, width 54.
void fillItineraryTexts(const QByteArray &content, Table60 &t);
// Padded, width 75; the count is then reduced by the 11 statement lines.
void fillCuesgm(const QByteArray &content, Table75 &t);
// Every line extended by 22 blanks and converted; columns count characters.
// The degrees reading leaves the statement numbers as they were.
void fillProfessions(const QByteArray &content, ProfessionTable &t, ProfessionReading reading);
void fillActivities(const QByteArray &content, ActivityTable &t);
void fillShortStatements(const QByteArray &content, ShortStatementTable &t);
void fillLongStatements(const QByteArray &content, LongStatementTable &t);
// Triples of 1020-byte records to the end; the last complete triple stays.
// False (table unchanged) when the content is shorter than one triple.
// A length byte above 50 is clamped to 50.
bool fillItineraryGroups(const QByteArray &content, ItineraryGroups &t);

// The code of an "informa" or "informa_l"/"materias_l" line: its first two
// characters as a number, -1 when they do not read as one.
int lineCode(const QByteArray &line);

// ---- writers ----

struct ProfessionRecord {
    QString code1;
    QString code2; // empty for none
    QString name;
    int statement1 = 0;
    int statement2 = 0;
};
struct ShortStatementRecord {
    QString codeA;
    QString codeB;
    QString text;
};
struct LongStatementRecord {
    QString text;
    QStringList codes; // up to four
};
// Members of every group of one "datgrub" record, groups 1-20.
using GroupMembers = std::array<QList<int>, datgrubGroups + 1>;

// UTF-8 lines of the text files, as the readers expect them.
QString professionLine(const ProfessionRecord &p);
QString activityLine(const QString &code, const QString &text);
QString shortStatementLine(const ShortStatementRecord &s);
QString longStatementLine(const LongStatementRecord &s);
// "informa": the code right-aligned in two columns, then the text.
QString informationLine(int code, const QString &text);
// "cuestion": weight class, answer scale, text.
QString questionLine(int weightClass, int scale, const QString &text);
// "cuesgm" item: two statement codes (digits, 0-9 or blank), text.
QString cuesgmItemLine(int code1, int code2, const QString &text);
// "materias": category digit, group digit, text.
QString subjectLine(int category, int group, const QString &text);

// Latin-1 bytes of UTF-8 lines, LF-terminated (characters without a Latin-1
// form become "?"; the compiler checks them first).
QByteArray guideLatin1Lines(const QStringList &lines);
// Exactly three records (3060 bytes); numbers beyond 50 per group dropped.
QByteArray writeItineraryGroups(const std::array<GroupMembers, 3> &records);

// ---- loaders (read the file, report a missing or short one) ----

bool loadDegreesItineraries();  // "itinerar", width 60, count 12
bool loadItineraryTexts();      // "itinerar", width 54
bool loadActivitiesRaw();       // "activida", raw 60
bool loadActivities();          // "activida", the questionnaire's reading
bool loadProfessions(ProfessionReading reading);
bool loadItineraryGroups();     // "datgrub"
bool loadQualities();           // "cualidad"
bool loadInterests();           // "interes"
bool loadItinerarySubjects();   // "materias"
bool loadInformationLines();    // "informa"
bool loadEsoQuestions();        // "cuestion", width 50
bool loadIntermediateQuestionnaire(); // "cuesgm"
bool loadShortStatements();     // "fracortas"
bool loadLongStatements();      // "fralargas"

// The screens read these files through their own load lists (the degrees
// screen's in src/degrees/gradosload.h, the others' in screenloads.h).

} // namespace sendera

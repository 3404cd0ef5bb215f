#pragma once
// The vocational-training files: the title files of the three levels with
// their job and module lists, the access requirements, the families, the
// certificates, the vocational lists of the itineraries, the title rows of
// "datfps"/"datfpm" and the statistics window's own readings.
//
// Each file has a pure reader (bytes to table) with its writer beside it, and
// a load function that reads the file through readDataFile (a missing file,
// or a binary one shorter than its layout, is reported, never a crash).

#include "loaders.h"

#include <QList>
#include <array>
#include <cstdint>

namespace sendera {

// Rows of integers of a title file's binary companion: row i for line i of the
// title file (1..Rows), integer k from 1 (1..Ints). Unset values are 0.
template <int Rows, int Ints>
struct TitleRows {
    static constexpr int rows = Rows;
    static constexpr int ints = Ints;
    static constexpr qsizetype fileSize = qsizetype(Rows) * Ints * 4;
    std::array<std::array<std::int32_t, Ints + 1>, Rows + 1> row{};

    // 0 for a row or integer outside the table.
    int value(int i, int k) const
    {
        return i >= 1 && i <= Rows && k >= 1 && k <= Ints ? row[size_t(i)][size_t(k)] : 0;
    }
    void set(int i, int k, int v)
    {
        if (i >= 1 && i <= Rows && k >= 1 && k <= Ints)
            row[size_t(i)][size_t(k)] = v;
    }
};

// "datfps": integers 1-4 itineraries, 5-16 (17) "reqfp" lines, 18-23
// professions, 24 the family number, 25 unused.
using HigherTitleRows = TitleRows<200, 25>;
// "datfpm": integers 1-3 professions, 4 the family number, 5-7 "cuesgm" items.
using IntermediateTitleRows = TitleRows<200, 7>;

namespace fprow {
constexpr int firstItinerary = 1, lastItinerary = 4;
constexpr int firstRequirement = 5, lastRequirement = 17; // 17 is read by the higher screen only
constexpr int firstProfession = 18, lastProfession = 23;
constexpr int family = 24;
} // namespace fprow
namespace fpmrow {
constexpr int firstProfession = 1, lastProfession = 3;
constexpr int family = 4;
constexpr int firstItem = 5, lastItem = 7;
} // namespace fpmrow

template <int Rows, int Ints>
bool fillTitleRows(const QByteArray &content, TitleRows<Rows, Ints> &t)
{
    if (content.size() < t.fileSize)
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(content.constData());
    for (int i = 1; i <= Rows; ++i)
        for (int k = 1; k <= Ints; ++k) {
            const qsizetype o = (qsizetype(i - 1) * Ints + (k - 1)) * 4;
            t.row[size_t(i)][size_t(k)] = std::int32_t(std::uint32_t(p[o]) | std::uint32_t(p[o + 1]) << 8
                                                       | std::uint32_t(p[o + 2]) << 16 | std::uint32_t(p[o + 3]) << 24);
        }
    return true;
}

template <int Rows, int Ints>
QByteArray writeTitleRows(const TitleRows<Rows, Ints> &t)
{
    QByteArray out(t.fileSize, '\0');
    for (int i = 1; i <= Rows; ++i)
        for (int k = 1; k <= Ints; ++k) {
            const auto v = std::uint32_t(t.row[size_t(i)][size_t(k)]);
            const qsizetype o = (qsizetype(i - 1) * Ints + (k - 1)) * 4;
            out[o] = char(v & 0xFF);
            out[o + 1] = char((v >> 8) & 0xFF);
            out[o + 2] = char((v >> 16) & 0xFF);
            out[o + 3] = char((v >> 24) & 0xFF);
        }
    return out;
}

// The references of a title row, each kept only when it names a line that
// can exist (itineraries 1-13, requirements 1..`requirementLines`,
// professions 1-250, families 1-26, items 1..`items`); others read as none.
// The higher screen reads requirement integers 5-17, the catalogue 5-16.
QList<int> higherItineraries(const HigherTitleRows &rows, int line);
QList<int> higherRequirements(const HigherTitleRows &rows, int line, int requirementLines, bool withSeventeenth);
QList<int> higherProfessions(const HigherTitleRows &rows, int line);
int higherFamily(const HigherTitleRows &rows, int line);
QList<int> intermediateProfessions(const IntermediateTitleRows &rows, int line);
int intermediateFamily(const IntermediateTitleRows &rows, int line);
QList<int> intermediateItems(const IntermediateTitleRows &rows, int line, int items);

// A title file read whole and as its family list: `families` slot k is the
// k-th heading without its dash, `headingLine[k]` its line in the file.
struct TitleFile {
    Table60 lines;
    Table60 families;
    std::array<int, 1101> headingLine{};

    // Position of the first family entry starting with "|" (the families of
    // the sixth group from there on); 0 when there is none.
    int markerPosition() const;
    // Lines of the titles of family position f (1..families.count): from the
    // heading's next line to the line before the next heading, for the last
    // family to the last line; never beyond the last stored line. first >
    // last when the family has none.
    void titleRange(int f, int *first, int *last) const;
    // Family position of line i (the last heading at or before it), 0 if none.
    int familyOfLine(int i) const;
};

// The nine groups (lines 1-9) of "fpba": a four-character code whose first
// three characters are family codes ("0" first = the places entry) and a name.
struct BasicGroups {
    std::array<ShortString<8>, 10> code{};
    std::array<ShortString<60>, 10> name{};
};

// The head lines of the certificate files: nine areas (family letters and
// name) and nine requirement kinds (code character and text).
struct CertificateHeads {
    std::array<ShortString<8>, 10> areaLetters{};
    std::array<ShortString<60>, 10> areaName{};
    std::array<ShortString<60>, 10> kind{}; // the first 30 characters of the kind line
};

// The statistics window's reading of "fp": trimmed lines up to the first
// empty one; "-|" loses its bar; `familyGroup` is the number of headings seen
// up to and including the line.
struct StatisticsTitle {
    QString name;
    bool heading = false;
    int familyGroup = 0;
};

// One family of "fami_estad.txt" (line f = family f). A value that does not
// read as a decimal number stays unset (0) and its ok flag false.
struct FamilyFigures {
    QString studentsText; // characters 1-4, shown followed by "%"
    double students = 0;
    double jobsShare = 0;
    double jobs = 0;
    bool studentsOk = false, jobsShareOk = false, jobsOk = false;
};

struct FamilyStatistics {
    std::array<FamilyFigures, 27> family{}; // 1..26
    QString sourceNote;                     // line 27
};

constexpr int familyCount = 26;
constexpr int basicHeadLines = 9;
constexpr int certificateHeadLines = 9;

// Family number 1-26 of a family code character ("1"-"9", "A"-"Q"); 0 else.
int familyNumberOfCode(char code);
char familyCodeOfNumber(int family);

struct VocationalData {
    TitleFile fp;   // higher level
    TitleFile fp2;  // intermediate level
    Table60 fpba;   // basic level, title lines renumbered from 1
    BasicGroups basicGroups;
    Groups25 asignafp, asignagm, asignaba;
    Table60 reqfp;
    Table60 familias; // raw reading, count fixed at 26
    Table60 fps;
    Table60 certifica;  // renumbered after the nine area lines
    Table90 certificah; // renumbered after the nine kind lines
    CertificateHeads certificateHeads;
    HigherTitleRows datfps;
    IntermediateTitleRows datfpm;
};
VocationalData &vocationalData();

// The statistics window's own readings. They hold Qt strings and lists, so
// they live apart from the plain tables above, which come from zeroed memory.
struct VocationalStatistics {
    QList<StatisticsTitle> titles;
    std::array<QString, 27> familyNames{}; // 1..26 used
    int familyNameCount = 0;
    FamilyStatistics familyStatistics;
};
VocationalStatistics &vocationalStatistics();

// ---- Pure readers and writers ----------------------------------------------

// Fills both readings of a title file (padded 60 and dash list, W 60).
void fillTitleFile(const QByteArray &content, TitleFile &t);
// Lines 1-9 of "fpba" become the groups; lines from 10 are renumbered from 1
// and the count is reduced by 9 (0 when the file is shorter).
void renumberBasicTitles(Table60 &fpba, BasicGroups &groups);
// The certificate files drop their nine head lines into `heads` and are
// renumbered from 1.
void renumberCertificates(Table60 &certifica, Table90 &certificah, CertificateHeads &heads);
// The raw reading of "familias" with the count fixed at 26.
void fillFamilies(const QByteArray &content, Table60 &familias);

QList<StatisticsTitle> readStatisticsTitles(const QByteArray &content);
// Names from character 2 of each trimmed line, up to the first empty line;
// returns the number of names (at most 26 kept).
int readStatisticsFamilyNames(const QByteArray &content, std::array<QString, 27> &names);
FamilyStatistics readFamilyStatistics(const QByteArray &content);

// Line files: UTF-8 lines to Latin-1 bytes, LF-terminated (characters outside
// Latin-1 become "?"); the writers of every text file of this module.
QByteArray writeLatin1Lines(const QList<QByteArray> &utf8Lines);
// A grouped-25 file: `groups` blocks of 25 entries (right-trimmed) and one
// separator line each.
QByteArray writeGrouped25(const Groups25 &t, int groups);
// "fami_estad.txt" from its figures: "SS.S JJ.JJ0000000" lines and the note.
QByteArray writeFamilyStatistics(const FamilyStatistics &s);

// ---- Load functions (relative to the data folder) --------------------------

bool loadFp();            // "fp" whole and dash list (W 60)
bool loadFp2();           // "fp2" whole and dash list
bool loadFpba();          // "fpba" (W 60), renumbered
bool loadAsignafp();
bool loadAsignagm();
bool loadAsignaba();
bool loadReqfp();         // W 55; slot 0 is the path until the degrees screen sets its heading
bool loadFamilias();      // raw 60, count 26
bool loadFps();           // W 50
bool loadCertifica();     // W 60, renumbered with its partner by renumberCertificates
bool loadCertificah();    // raw 90
bool loadDatfps();
bool loadDatfpm();
bool loadStatisticsTitles();    // own reading of "fp"
bool loadStatisticsFamilies();  // own reading of "familias"
bool loadFamilyStatistics();    // "fami_estad.txt"; "problema decimales" once for any bad or missing value

// The screens read these files through their own load lists (the degrees
// screen's in src/degrees/gradosload.h, the others' in screenloads.h).

} // namespace sendera

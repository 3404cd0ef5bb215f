#pragma once
// The university-degree files: titles, subgroups, specific names, other
// studies, weighting subjects, universities, community education pages, the
// per-title binary tables (where taught, marks, specific names, title data),
// double degrees, the artistic-studies files, masters and title descriptions.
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

// Capacities of the degree tables.
constexpr int maxTitles = 350;          // the per-title binary records
constexpr int maxPlacesPerTitle = 100;  // bytes of a place string
constexpr int maxSpecificNames = 10;    // distinct specific names per title
constexpr int maxUniversities = 255;    // universities are bytes in "datcarn"
constexpr int maxDoublePairs = 50;      // pairs per university group
constexpr int maxDoubleGroups = 255;    // one group per university
constexpr int maxCommunities = 19;
constexpr int maxSubjects = 103;        // "materiasp"
constexpr int maxSpecificNameLines = 200; // "carrenue"
constexpr int addressBytes = 100;       // web addresses of "lugar" and "comuint"

constexpr int datgradosFields = 14;
constexpr int datgradosSize = maxTitles * datgradosFields * 4;     // 19600
constexpr int placeRecordSize = maxTitles * (maxPlacesPerTitle + 1); // 35350
constexpr int placePairSize = 2 * placeRecordSize;                  // 70700

// The value of a "datgrados" weighting field that stands for the general note
// and ends the list.
constexpr int generalNoteSubject = 50;
// A mark byte meaning "no cut-off mark".
constexpr int noCutOffMark = 10;

using SubjectTable = LineTable<70, maxSubjects + 1>;
using UniversityNames = LineTable<60, maxUniversities + 1>;
using AddressTable = LineTable<addressBytes, maxUniversities + 1>;
using CommunityAddresses = LineTable<addressBytes, maxCommunities + 1>;

// A length-prefixed byte string of a binary record. Unlike ShortString the
// bytes are numbers, never text, so nothing is cut at a character boundary.
template <int N>
struct ByteString {
    std::uint8_t len = 0;
    std::array<std::uint8_t, N + 1> data{}; // data[j] is byte j, from 1

    int size() const { return len; }
    // Byte j (from 1..N). The second record of a pair is read by the length
    // of the first, whatever its own length byte says, so every byte of the
    // string's room is kept; 0 outside it.
    int at(int j) const { return j >= 1 && j <= N ? data[size_t(j)] : 0; }
    void set(const QList<int> &values)
    {
        len = std::uint8_t(qMin(int(values.size()), N));
        for (int j = 1; j <= len; ++j)
            data[size_t(j)] = std::uint8_t(values[j - 1]);
    }
};
using PlaceString = ByteString<maxPlacesPerTitle>;
using PlaceRecord = std::array<PlaceString, maxTitles + 1>; // string t for title t

// "datgrados": fields 1..14 of title t.
enum TitleField {
    FieldBranch = 1,
    FieldSubgroup = 2,
    FieldItinerary1 = 3,
    FieldItinerary2 = 4,
    FieldProfession1 = 5,
    FieldProfession4 = 8,
    FieldFamily = 9,
    FieldCode = 10,
    FieldSubject1 = 11,
    FieldSubject4 = 14,
};
using TitleRecords = std::array<std::array<int, datgradosFields + 1>, maxTitles + 1>;

// "dobles": one group per university, each with its pairs of titles.
struct DoublePair {
    int firstTitle = 0;  // carreran line, 0 when the code names no title
    int secondTitle = 0;
    ShortString<4> note; // the pair's mark text, " -  " when empty
};
struct DoubleGroup {
    int number = 0;         // the community of the university
    ShortString<40> name;
    int pairCount = 0;
    std::array<DoublePair, maxDoublePairs + 1> pair{}; // pairs from 1
};
struct DoubleDegrees {
    ShortString<60> path; // slot 0: the file's path
    std::array<DoubleGroup, maxDoubleGroups + 1> group{}; // groups from 1
    int count = 0;
};

// The kinds of artistic studies that share one table.
enum class ArtKind { None, PlasticArts, Music, Dance, Drama };
QString artFileName(ArtKind kind);

struct UniversityData {
    SubjectTable materiasp;  // weighting subjects
    Table60 carreran;        // degree titles, title t = line t
    Table120 carrenue;       // specific names at universities
    Table60 carreranb;       // subgroups
    Table60 otros;           // other studies
    Groups50 asignaot;       // their descriptions

    // "lugar": university u on line u.
    UniversityNames universityName;   // slot 0 holds the path
    AddressTable universityAddress;   // all 100 bytes, no scheme, no "www."
    std::array<int, maxUniversities + 1> universityCommunity{};
    int universityCount = 0;

    // "comuint": community r's education page, without the scheme.
    CommunityAddresses communityAddress;

    TitleRecords title{};                       // "datgrados"
    std::array<int, maxTitles + 1> titleBranch{}; // field 1 copied on load

    PlaceRecord placeUniversity{}; // "datcarn" first record
    PlaceRecord placeMark{};       // "datcarn" second record, tenths
    PlaceRecord placeName{};       // "datcarnue" second record: carrenue lines
    // Derived from "datcarnue": distinct specific names per title.
    std::array<std::array<int, maxSpecificNames + 1>, maxTitles + 1> specificName{};
    std::array<int, maxTitles + 1> specificNameCount{};

    DoubleDegrees dobles;

    // The artistic table: the art file last opened, and the requirements page.
    Table60 artTable;
    ArtKind artKind = ArtKind::None;
};
UniversityData &universityData();

// The on-demand text files, held as Qt lists; apart from the plain tables
// above, which come from zeroed memory.
struct UniversityTexts {
    QStringList masters;         // "master.txt", converted
    QByteArrayList descriptions; // "grados.txt", Latin-1 lines as read
};
UniversityTexts &universityTexts();

// ---- readers (pure) ----

// "materiasp": each line converted and cut to 70 bytes, not padded.
void fillSubjects(const QByteArray &content, SubjectTable &t);
// "lugar": columns 1-2 the community (0 when not a number), 3-37 the name
// (converted), 38-137 the address (right-trimmed, kept as read).
void fillUniversities(const QByteArray &content, UniversityData &d);
// "comuint": line r, columns 15-114 right-trimmed, kept as read.
void fillCommunityAddresses(const QByteArray &content, CommunityAddresses &t);
// "datgrados": values outside the table a field points into read as 0.
void fillTitleRecords(const QByteArray &content, TitleRecords &t, std::array<int, maxTitles + 1> &branch);
// Pairs of place records, read to the end; the last complete pair stays.
void fillPlacePairs(const QByteArray &content, PlaceRecord &first, PlaceRecord &second);
// The distinct specific names of every title: non-zero carrenue lines among
// the first L bytes of its "datcarnue" string (L = its number of places).
void deriveSpecificNames(UniversityData &d);
// "dobles". `codeTitle` turns a title code into its title number (0 none).
// Returns how many pair codes were not numbers.
int fillDoubleDegrees(const QByteArray &content, DoubleDegrees &t, const TitleRecords &titles, int titleCount);
// Title number of a "datgrados" code among titles 1..titleCount, 0 when none.
int titleOfCode(const TitleRecords &titles, int titleCount, int code);
// "grados.txt": the description of the title with `code`: every line from
// two after the first line holding the marker up to the next line holding
// "<<", leaving out lines that begin with "<<". False (and no lines) when the
// marker or the end of the section is missing.
bool findDescription(const QByteArrayList &lines, int code, QStringList *page);
QByteArray descriptionMarker(int code);
// "master.txt": every line converted.
QStringList convertLines(const QByteArray &content);

// ---- writers ----

struct UniversityRecord {
    int community = 0;
    QString name;
    QString address; // without scheme and "www."
};
struct DoublePairRecord {
    int firstCode = 0;
    int secondCode = 0;
    QString note;
};
struct DoubleGroupRecord {
    int community = 0;
    QString name;
    QList<DoublePairRecord> pairs;
};
struct PlaceEntry {
    int university = 0;
    int mark = 0;
    int specificName = 0; // carrenue line, 0 for the generic name
};
struct DescriptionRecord {
    int code = 0;
    QString heading;     // the skipped line after the marker
    QStringList lines;
};

// Lines (UTF-8 text) of the text files, as the readers expect them.
QString universityLine(const UniversityRecord &u);
QString communityAddressLine(const QString &label, const QString &address);
QStringList doubleDegreeLines(const QList<DoubleGroupRecord> &groups);
QStringList descriptionLines(const QList<DescriptionRecord> &sections);
// Blocks of `entries` lines and a separator each (the grouped files).
QStringList groupedLines(const QList<QStringList> &groups, int entries);

// Latin-1 bytes of UTF-8 lines, LF-terminated (characters without a Latin-1
// form become "?"; the compiler checks them first).
QByteArray latin1Lines(const QStringList &lines);
QByteArray writeTitleRecords(const TitleRecords &t);
// One pair of place records: universities and marks, or (datcarnue) the
// universities again and the specific names.
QByteArray writePlaces(const QList<QList<PlaceEntry>> &placesByTitle);
QByteArray writeSpecificNamePlaces(const QList<QList<PlaceEntry>> &placesByTitle);

// ---- loaders (read the file, report a missing or short one) ----

bool loadSubjects();
bool loadTitles();
bool loadSpecificNames();
bool loadSubgroups();
bool loadOtherStudies();
bool loadOtherStudiesDescriptions();
bool loadUniversities();
bool loadCommunityAddresses();
bool loadPlaces();          // "datcarn"
bool loadPlaceNames();      // "datcarnue", then the derived specific names
bool loadTitleRecords();    // "datgrados"
bool loadDoubleDegrees();   // "dobles"; needs "carreran" and "datgrados"

// The degrees screen reads these files through its own load list
// (src/degrees/gradosload.h).

// Loaded on demand while the program runs (reported, never fatal).
bool loadArtFile(ArtKind kind);
bool loadMasters();
bool loadDescriptions(); // the language copy, else the common one
// The description page of title t (a carreran line), empty when none.
QStringList titleDescription(int title);

} // namespace sendera

#pragma once
// The place files: communities and provinces ("comunida"), the four place
// data sets "lu1" to "lu4" (one centre per line), the titles each centre
// offers per level ("datluggs", "datluggm", "datlugbas"), the built-in
// province code table, and the rewrite of "lu4"/"lu2" that gives each
// Catalan and Madrid centre its comarca or zone code.

#include "loaders.h"

#include <QList>
#include <array>
#include <cstdint>

namespace sendera {

constexpr int placeSets = 4;
constexpr int placeLines = 1100;
constexpr int titlesPerPlace = 25;

// Entry e (2..65) of the province code table: data-set digit + province
// letter; empty outside the table.
QByteArray provinceCodeEntry(int e);
constexpr int firstProvinceEntry = 2;
constexpr int lastProvinceEntry = 65;
// Provinces whose municipality key is 35 characters long (17 otherwise).
bool isLongKeyProvince(const QByteArray &code);

// For each data set k (1..4) and line p (1..1100): a count and up to 25 title
// numbers. The raw integers are kept as read; the accessors clamp.
struct TitlesAtPlace {
    static constexpr int intsPerEntry = 1 + titlesPerPlace;
    static constexpr qsizetype recordSize = qsizetype(placeLines) * intsPerEntry * 4; // 114400
    static constexpr qsizetype fileSize = recordSize * placeSets;                      // 457600
    std::array<std::array<std::array<std::int32_t, intsPerEntry>, placeLines + 1>, placeSets + 1> entry{};

    // Count clamped to 0..25; 0 for a set or line outside the table.
    int count(int set, int line) const;
    // Title k (1..count) of the entry, 0 otherwise.
    int title(int set, int line, int k) const;
    bool offers(int set, int line, int title) const;
    // The entry's titles that are lines 1..lastLine of the level's file, in
    // order; numbers beyond the file read as none.
    QList<int> titles(int set, int line, int lastLine) const;
    // Sets an entry (the writers and tests use it); extra titles are dropped.
    void setTitles(int set, int line, const QList<int> &titles);
};

bool fillTitlesAtPlace(const QByteArray &content, TitlesAtPlace &t);
QByteArray writeTitlesAtPlace(const TitlesAtPlace &t);

// The comarca or zone code of each place line (1..1100): two characters,
// the second of which may take two bytes.
using PlaceCode = ShortString<4>;
using PlaceCodes = std::array<PlaceCode, placeLines + 1>;

struct PlaceData {
    Table60 comunida;                     // W 55
    std::array<Table60, placeSets + 1> lu; // 1..4, W 60
    Table60 lu2Basic;                     // the basic screen's own copy of "lu2"
    // Two-character codes made by prepareCodedPlaceTables: comarca of each
    // "lu4" line, Madrid zone of each "lu2" line; empty outside the ranges.
    PlaceCodes comarcaCode{};
    PlaceCodes zoneCode{};
    TitlesAtPlace datluggs, datluggm, datlugbas;
};
PlaceData &placeData();

// ---- Pure operations ---------------------------------------------------------

// The higher screen's rewrite. lu4: letter "A" becomes "5"; from the first
// "5" line on, code := letter + column 45, and column 45 becomes a blank.
// lu2: "H" becomes "8"; from the first "8" line up to the line before the
// first "D" line, the same with the zone code.
void codeCatalanPlaces(Table60 &lu4, PlaceCodes &codes);
void codeMadridPlaces(Table60 &lu2, PlaceCodes &codes);
// The basic screen's copy of "lu2": letters kept; column 45 blanked from the
// first "8" line up to the line before the first "D" line.
void blankMadridZoneColumn(Table60 &lu2);

// Community r (1..19) of a province line of "comunida" (columns 1-2), 0 if none.
int communityOfProvinceLine(const Table60 &comunida, int line);
// Base index of community r (columns 1-2 of line r), 0 when not a number.
int communityBase(const Table60 &comunida, int r);

// ---- Load functions ---------------------------------------------------------

bool loadComunida();          // W 55
bool loadPlaceSet(int set);   // "lu1".."lu4", W 60
bool loadBasicLu2();          // the basic screen's copy, with its blanking
bool loadDatluggs();
bool loadDatluggm();
bool loadDatlugbas();

// Higher screen creation, after "comarcas" and "comarcasm": the rewrite.
void prepareCodedPlaceTables();

} // namespace sendera

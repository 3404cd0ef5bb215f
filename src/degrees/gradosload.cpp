#include "gradosload.h"

#include "guidefiles.h"
#include "places.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <functional>

namespace sendera {

namespace {

ProcessState<DegreesTables> tables;

template <typename Table>
void setHeading(Table &t, int text)
{
    t[0].set(itBytes(text));
}

} // namespace

DegreesTables &degreesTables() { return tables.get(); }

bool loadDegreesLanguageFiles()
{
    // Every file is tried, so one start reports every missing language file.
    const std::function<bool()> loads[] = {
        loadSubjects,           // materiasp
        loadTitles,             // carreran
        loadSpecificNames,      // carrenue
        loadSubgroups,          // carreranb
        loadOtherStudies,       // otros
        loadDegreesItineraries, // itinerar, count 12
        loadFp,                 // fp whole and as a family list
        loadReqfp,
        loadAsignafp,
        loadOtherStudiesDescriptions, // asignaot
        loadActivitiesRaw,      // activida
        loadFamilias,           // count 26
        [] { return loadProfessions(ProfessionReading::Degrees); },
    };
    bool ok = true;
    for (const auto &load : loads)
        ok = load() && ok;
    return ok;
}

void prepareDegreesLanguageTables()
{
    if (dataStore().startupFailed)
        return;
    DegreesTables &d = degreesTables();
    for (int b = 1; b <= 5; ++b)
        d.branchName[size_t(b)] = it(514 + b);
    d.fpMarkerPosition = vocationalData().fp.markerPosition();
    setHeading(universityData().carreran, 48);
    setHeading(guidanceData().itinerar, 281);
    setHeading(vocationalData().fp.lines, 294);
    setHeading(vocationalData().reqfp, 277);
}

bool loadDegreesCommonFiles()
{
    const std::function<bool()> loads[] = {
        loadComunida,
        loadUniversities,        // lugar
        loadCommunityAddresses,  // comuint
        [] { return loadPlaceSet(1); },
        [] { return loadPlaceSet(2); },
        [] { return loadPlaceSet(3); },
        [] { return loadPlaceSet(4); },
        loadItineraryGroups,     // datgrub
        loadPlaces,              // datcarn
        loadPlaceNames,          // datcarnue
        loadTitleRecords,        // datgrados, with the title-to-branch table
        loadDatfps,
        loadDatluggs,
        loadDoubleDegrees,       // needs carreran and datgrados
    };
    if (dataStore().startupFailed)
        return false;
    // Every file is tried, as for the language files.
    for (const auto &load : loads)
        load();
    if (dataStore().startupFailed)
        return false;
    PlaceData &p = placeData();
    setHeading(p.comunida, 275);
    for (int set = 1; set <= placeSets; ++set)
        setHeading(p.lu[size_t(set)], 276);
    return true;
}

void writeQuestionnaireHeadings()
{
    GuidanceData &g = guidanceData();
    setHeading(g.interes, 280);
    setHeading(g.cualidad, 279);
    setHeading(g.cuestion, 279);
}

} // namespace sendera

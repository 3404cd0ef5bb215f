#include "screenloads.h"

#include "comarcas.h"
#include "guidefiles.h"
#include "places.h"
#include "vocfiles.h"

#include <functional>

namespace sendera {

namespace {

// Every file of a list is attempted, so each missing one is reported.
bool loadEvery(std::initializer_list<std::function<bool()>> loads)
{
    bool ok = true;
    for (const auto &load : loads)
        ok = load() && ok;
    return ok;
}

} // namespace

bool loadHigherScreenFiles()
{
    bool ok = loadComarcas();
    ok = loadComarcasm() && ok;
    prepareCodedPlaceTables();
    return ok;
}

bool loadItinerariesScreen()
{
    return loadEvery({
        loadItinerarySubjects,         // materias
        loadInformationLines,          // informa
        loadFps,                       // fps
        loadEsoQuestions,              // cuestion
        loadIntermediateQuestionnaire, // cuesgm
        loadItineraryTexts,            // itinerar, width 54
        loadFp2,                       // fp2 whole and as a dash list
        loadAsignagm,
        loadDatluggm,
        loadDatfpm,
    });
}

bool loadBasicScreen()
{
    return loadEvery({
        loadDatlugbas,
        loadFpba,
        loadAsignaba,
        loadBasicLu2, // its own copy of lu2
    });
}

} // namespace sendera

#include "questionnaireloads.h"

#include "guidefiles.h"

#include <functional>

namespace sendera {

namespace {

bool loadEvery(std::initializer_list<std::function<bool()>> loads)
{
    bool ok = true;
    for (const auto &load : loads)
        ok = load() && ok;
    return ok;
}

} // namespace

bool loadQuestionnaireScreen()
{
    return loadEvery({
        loadShortStatements, // fracortas
        loadLongStatements,  // fralargas
        loadActivities,      // activida, its own reading
        [] { return loadProfessions(ProfessionReading::Questionnaire); },
    });
}

bool loadAdviceScreen()
{
    return loadEvery({
        loadQualities, // cualidad
        loadInterests, // interes
    });
}

} // namespace sendera

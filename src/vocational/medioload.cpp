/*
 * Covers for an absent itineraries or higher screen by running its loads, trying the second even
 * when the first fails.
 */
#include "medioload.h"

#include "navigation.h"
#include "screenloads.h"
#include "state.h"

namespace sendera {

bool loadIntermediateScreenFiles()
{
    if (dataStore().startupFailed)
        return false;
    bool ok = true;
    if (navigation().itineraries.isNull())
        ok = loadItinerariesScreen() && ok;
    if (navigation().higher.isNull())
        ok = loadHigherScreenFiles() && ok;
    return ok;
}

} // namespace sendera

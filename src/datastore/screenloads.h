#pragma once
// The load lists of the screens still to be built, one operation per screen,
// in the order each screen's creation reads its files. A screen calls its
// operation from its creation handler and then checks the start-up failure
// flag. Every file of a list is attempted, so a broken installation names
// every missing file at once; each returns false when any file was missing
// or short. When a screen is built, its list moves beside it, as the degrees
// screen's did (loadDegreesLanguageFiles and loadDegreesCommonFiles in
// src/degrees/gradosload.h), and leaves this file.

namespace sendera {

// Higher vocational training: "comarcas", "comarcasm", then the in-memory
// rewrite of the province letters and codes of "lu4" and "lu2".
bool loadHigherScreenFiles();
// Itineraries: "materias", "informa", "fps", "cuestion", "cuesgm",
// "itinerar" (width 54), "fp2" whole and as a dash list, "asignagm",
// "datluggm", "datfpm".
bool loadItinerariesScreen();
// Basic training: "datlugbas", "fpba", "asignaba", its own copy of "lu2".
bool loadBasicScreen();

} // namespace sendera

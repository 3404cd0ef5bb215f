#pragma once
// The load lists of the questionnaire screens, in the order each screen's
// creation reads its files. Every file of a list is attempted, so a broken
// installation names every missing one at once; each returns false when
// any file was missing or short.

namespace sendera {

// Professional-interest questionnaire: "fracortas", "fralargas", "activida"
// (its own reading), "profesio" (its own reading).
bool loadQuestionnaireScreen();
// Advice: "cualidad", "interes".
bool loadAdviceScreen();

} // namespace sendera

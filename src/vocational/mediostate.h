#pragma once
// What the intermediate vocational training screen remembers between visits
// that its callers set or read.

namespace sendera {

enum class ScreenPath { None, Titles, Places };

struct IntermediateState {
    // The menu's titles button flies in from the left on the next entry
    // (the assistant sets it; the main menu clears it).
    bool flyIn = true;
    int flyStep = 0;
    int flyStage = 1;
    int flyOffset = 0;
    // The print of a title is being built.
    bool printMode = false;
    // The questionnaire mode runs in this window (the itineraries screen
    // sets it); its page and answers join this state with that mode.
    bool questionnaireMode = false;
    int questionnairePage = 0;
    // Title blink of the chosen title's caption.
    int blinkCount = 0;
};

IntermediateState &intermediateState();

} // namespace sendera

#pragma once
// What the higher vocational training screen remembers between visits.

#include <array>

namespace sendera {

struct HigherState {
    // The sub-menu buttons clicked since the title was chosen.
    std::array<bool, 7> visited{};
    // The print of a title is being built.
    bool printMode = false;
    // Title blink of the chosen title's caption.
    int blinkCount = 0;
};

HigherState &higherState();

} // namespace sendera

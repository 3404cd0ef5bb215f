#pragma once
// The load list of the studies-and-jobs statistics window, in the order
// its creation reads the files.

namespace sendera {

// "familias", "fami_estad.txt", "fp" (the window's own readings). Every
// file is attempted; false when any was missing.
bool loadStatisticsScreen();

} // namespace sendera

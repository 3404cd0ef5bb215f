#pragma once
// The files the title catalogue reads when it is created. It lists every
// level, so it needs the tables of the other screens; each is read here only
// when no screen created before the catalogue has read it.

namespace sendera {

// "fp2" with "asignagm" and "datfpm", "fpba" with "asignaba", "informa",
// and the two certificate files, each group only when its table is still
// empty. Every file is attempted; false when one was missing.
bool loadCatalogueScreen();

} // namespace sendera

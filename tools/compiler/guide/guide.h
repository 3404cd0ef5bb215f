#pragma once
// The guidance module: itineraries, the itineraries screen's subjects and
// information lines, the LOMCE lines, the questionnaires, the advice screen
// and "datgrub". Sources in data/guide/<language>/, formats in
// data/guide/README.md.

#include "compiler.h"

namespace senderac {

void buildGuide(Build &b);
void validateGuide(Validate &v);

// The language folders the module builds (only Castilian is required).
extern const char *const guideLanguages[4];

// Codes of "informa" lines that some screen lists.
const QList<int> &informationCodesListed();
// Codes of "informa_l" lines that some reader looks for.
const QList<int> &lomceCodesRead();
// Codes of "materias_l" lines that the LOMCE presentation reads.
const QList<int> &lomceSubjectCodesRead();
// Category and group pairs of "materias" that the subject lists select.
const QList<int> &subjectPairsSelected();

} // namespace senderac

#pragma once
// The files the certificates screen reads when it is created, in the order
// it reads them.

namespace sendera {

// "certifica" (width 60) and "certificah" (raw 90) of the language folder;
// both present, their nine head lines go to the head tables and the rest is
// renumbered from 1. Both are attempted; false when one was missing.
bool loadCertificatesScreen();

} // namespace sendera

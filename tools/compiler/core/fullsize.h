#pragma once
// The full-size data folder: a built folder with every table the program
// reads at start-up filled to its capacity (for the start-up benchmark).

#include <QString>

namespace senderac {

// Copies the built folder `sample` to `output` and fills its tables there;
// 0 when done, else 1 (the problems on standard error).
int fillToCapacity(const QString &sample, const QString &output);

} // namespace senderac

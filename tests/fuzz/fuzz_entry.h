#pragma once
// One fuzz input through the data store: the first byte names a reader,
// the rest is the content it reads. Both the libFuzzer target and the
// corpus replay of the test suite run inputs through fuzzOneInput.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// Prepares the working data folder (a temporary folder made current).
void fuzzInitialise();

// True when the input's first byte names a reader.
bool fuzzReaderNamed(const std::uint8_t *data, std::size_t size);

// Runs one input; the tables and settings start empty for every input. An
// input whose first byte names no reader runs nothing.
void fuzzOneInput(const std::uint8_t *data, std::size_t size);

// Writes one seed per data file reader whose file `dataFolder` holds into
// `outFolder` (the reader's byte, then the file). Returns how many.
int writeFuzzSeeds(const QString &dataFolder, const QString &outFolder);

#pragma once
// The byte parsers of the data store, each fed the same bytes.

#include <QByteArray>
#include <cstring>
#include <type_traits>

// The loaders' twelve and the catalogue files' readers.
constexpr int otherReaderCount = 25;
constexpr int byteReaderTotal = 12 + otherReaderCount;

// Runs parser `which` (0 to byteReaderTotal - 1) on `content`, with tables
// made for this input alone.
void fuzzByteReader(int which, const QByteArray &content);

// A table for this input alone, as a new one would be. The table is made
// once and set back to its empty state for every input: some are hundreds
// of kilobytes, and making each one new cost more than most inputs' parsing.
// It lives on the heap, so reads and writes past its end are still caught.
// `Slot` tells apart two tables of one type in use at the same time.
template <typename T, int Slot = 0>
T &fresh()
{
    static const T *const empty = new T();
    static T *const table = new T();
    if constexpr (std::is_trivially_copyable_v<T>)
        std::memcpy(static_cast<void *>(table), empty, sizeof(T));
    else
        *table = *empty;
    return *table;
}

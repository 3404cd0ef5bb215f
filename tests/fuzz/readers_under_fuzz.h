#pragma once
// The byte parsers of the data store, each fed the same bytes.

#include <QByteArray>

// The loaders' twelve and the catalogue files' readers.
constexpr int otherReaderCount = 25;
constexpr int byteReaderTotal = 12 + otherReaderCount;

// Runs parser `which` (0 to byteReaderTotal - 1) on `content`, with tables
// made for this input alone.
void fuzzByteReader(int which, const QByteArray &content);

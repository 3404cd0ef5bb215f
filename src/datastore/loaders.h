#pragma once
// The line-table loaders: each turns a file's bytes into a table. The fill*
// functions parse bytes only; the load* functions read the file (relative to
// the data folder) and report a missing one.

#include "datafiles.h"
#include "shortstring.h"
#include "textops.h"

#include <QByteArrayList>
#include <QImage>
#include <QString>
#include <QVarLengthArray>

namespace sendera {

// The capacities of the heap tables.
using Table60 = LineTable<60, 1101>;
using Table75 = LineTable<75, 1101>;
using Table90 = LineTable<90, 251>;
using Table100 = LineTable<100, 601>; // lines 1-600
using Table120 = LineTable<120, 201>; // lines 1-200
// Job and module lists of the vocational titles: sized for the title files
// that index them (up to 255 title lines), 25 entries per group.
using Groups25 = GroupTable<60, 25, 256>;
// Subject lists of other studies: 50 groups with room for 60 entries.
using Groups50 = GroupTable<60, 60, 50>;

// The loaders' working list for the grouped files.
// Room for one block of 26 lines per group of the table (the title files
// can have up to 255 lines, more than a 5000-line list could hold).
constexpr int groupedWorkingLines25 = 256 * 26;
constexpr int groupedWorkingLines50 = 2550; // 50 groups of 51 lines

template <int N, int S>
void setSlotZeroPath(LineTable<N, S> &t, const QString &path)
{
    t[0].set(path.toUtf8());
}

// The fill functions read the lines as views into the file's bytes and
// convert each straight into a buffer on the stack: no line is copied.

// Padded: convert, pad to W characters, store. Count is written last.
template <int N, int S>
void fillPadded(const QByteArray &content, LineTable<N, S> &t, int width)
{
    QVarLengthArray<char, 256> buffer(2 * qMax(width, 0));
    int n = 0;
    for (QByteArrayView line : lineViews(content)) {
        if (n + 1 > t.capacity)
            break;
        ++n;
        t[n].set(buffer.data(), padLatin1Chars(line, width, buffer.data()));
    }
    t.count = n;
}

// Padded to W bytes (the 100-byte table).
template <int N, int S>
void fillPaddedBytes(const QByteArray &content, LineTable<N, S> &t, int width)
{
    QVarLengthArray<char, 256> buffer(qMax(width, 0) + 2);
    int n = 0;
    for (QByteArrayView line : lineViews(content)) {
        if (n + 1 > t.capacity)
            break;
        ++n;
        t[n].set(buffer.data(), padLatin1Bytes(line, width, buffer.data()));
    }
    t.count = n;
}

// Raw: the first N bytes of each line, converted (the rest of the line skipped).
template <int N, int S>
void fillRaw(const QByteArray &content, LineTable<N, S> &t)
{
    char buffer[2 * N];
    int n = 0;
    for (QByteArrayView line : lineViews(content)) {
        if (n + 1 > t.capacity)
            break;
        ++n;
        t[n].set(buffer, latin1ToUtf8Into(line.first(qMin<qsizetype>(line.size(), N)), buffer));
    }
    t.count = n;
}

// Interface texts: convert and right-trim.
template <int N, int S>
void fillTrimmed(const QByteArray &content, LineTable<N, S> &t)
{
    // Trailing spaces are the same in both encodings, so they go first; of
    // the rest, N + 1 bytes decide where the slot cuts it.
    char buffer[2 * (N + 1)];
    int n = 0;
    for (QByteArrayView line : lineViews(content)) {
        if (n + 1 > t.capacity)
            break;
        ++n;
        qsizetype kept = line.size();
        while (kept > 0 && line[kept - 1] == ' ')
            --kept;
        t[n].set(buffer, latin1ToUtf8Into(line.first(qMin<qsizetype>(kept, N + 1)), buffer));
    }
    t.count = n;
}

// Dash list: only lines starting with "-" count; the k-th is stored in slot k
// from its second character on, padded to W, and lineOf[k] is its line number
// in the file (from 1). `lineOf` must have as many entries as the table's slots.
template <int N, int S>
void fillDashList(const QByteArray &content, LineTable<N, S> &t, int *lineOf, int width)
{
    QVarLengthArray<char, 256> buffer(2 * qMax(width, 0));
    const QList<QByteArrayView> lines = lineViews(content);
    int k = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        if (!line.startsWith('-'))
            continue;
        if (k + 1 > t.capacity)
            break;
        ++k;
        t[k].set(buffer.data(), padLatin1Chars(line.sliced(1), width, buffer.data()));
        lineOf[k] = i + 1;
    }
    t.count = k;
}

// Grouped: blocks of Entries+1... lines; `block` lines per group, the last of
// each block a separator that is not stored, and the file's last line never
// stored. Group g holds the block's entries 1..block-1.
template <int N, int E, int G>
void fillGrouped(const QByteArray &content, GroupTable<N, E, G> &t, int block, int workingLines)
{
    constexpr int width = 60;
    char buffer[2 * width];
    QList<QByteArrayView> lines = lineViews(content);
    if (lines.size() > workingLines)
        lines.resize(workingLines);
    int groups = 0;
    // The last line of the file is never stored.
    for (int i = 1; i < lines.size(); ++i) {
        if (i % block == 0)
            continue;
        const int g = (i - 1) / block + 1;
        const int e = (i - 1) % block + 1;
        if (ShortString<N> *slot = t.at(g, e)) {
            slot->set(buffer, padLatin1Chars(lines[i - 1], width, buffer));
            groups = qMax(groups, g);
        }
    }
    t.count = groups;
}

// File wrappers. A missing file is reported (and, at start-up, sets the
// start-up failure flag); the table and its count are then left unchanged.
// Each reads no more lines than its table holds.
template <int N, int S>
bool loadPadded(const QString &path, LineTable<N, S> &t, int width, Report report = Report::Startup)
{
    MappedDataFile file(path);
    if (!file.readLines(report, t.capacity))
        return false;
    fillPadded(file.bytes(), t, width);
    setSlotZeroPath(t, path);
    return true;
}

template <int N, int S>
bool loadPaddedNoName(const QString &path, LineTable<N, S> &t, int width, Report report = Report::Startup)
{
    MappedDataFile file(path);
    if (!file.readLines(report, t.capacity))
        return false;
    fillPadded(file.bytes(), t, width);
    return true;
}

template <int N, int S>
bool loadPaddedBytes(const QString &path, LineTable<N, S> &t, int width, Report report = Report::Startup)
{
    MappedDataFile file(path);
    if (!file.readLines(report, t.capacity))
        return false;
    fillPaddedBytes(file.bytes(), t, width);
    return true;
}

template <int N, int S>
bool loadRaw(const QString &path, LineTable<N, S> &t, Report report = Report::Startup)
{
    MappedDataFile file(path);
    if (!file.readLines(report, t.capacity))
        return false;
    fillRaw(file.bytes(), t);
    setSlotZeroPath(t, path);
    return true;
}

template <int N, int S>
bool loadDashList(const QString &path, LineTable<N, S> &t, int *lineOf, int width, Report report = Report::Startup)
{
    MappedDataFile file(path);
    if (!file.readable(report, 0))
        return false;
    fillDashList(file.bytes(), t, lineOf, width);
    return true;
}

inline bool loadGrouped25(const QString &path, Groups25 &t, Report report = Report::Startup)
{
    MappedDataFile file(path);
    if (!file.readLines(report, groupedWorkingLines25))
        return false;
    fillGrouped(file.bytes(), t, 26, groupedWorkingLines25);
    return true;
}

// Pictures of the data folder: an uncompressed 24-bit BMP is read directly
// (the pictures of the sample data are all of that kind), any other picture
// through the image readers with `format` (nullptr: guessed). Null when the
// bytes are no picture.
QImage readPicture(const QByteArray &bytes, const char *format = nullptr);

inline bool loadGrouped50(const QString &path, Groups50 &t, Report report = Report::Startup)
{
    MappedDataFile file(path);
    if (!file.readLines(report, groupedWorkingLines50))
        return false;
    fillGrouped(file.bytes(), t, 51, groupedWorkingLines50);
    return true;
}

} // namespace sendera

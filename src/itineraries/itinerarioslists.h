#pragma once
// What the itineraries screen shows and prints, as pure functions over the
// loaded tables: the diagram's buttons (grid position, hint, action), the
// help topics, the three detail lists (information lines of a stage, the
// degrees and higher titles of a Bachillerato track, the subjects of a
// course) and the print document of a whole itinerary.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>

namespace sendera {

// Diagram grid units to client pixels.
constexpr int gridX(int column) { return 10 * column + 40; }
constexpr int gridY(int row) { return 15 * row - 15; }

constexpr int firstDiagramEntry = 2;
constexpr int lastDiagramEntry = 51;
constexpr int diagramButtonCount = lastDiagramEntry - firstDiagramEntry + 1; // 50

// The detail list and the print document hold at most this many lines.
constexpr int listCapacity = 1100;
constexpr int listLineCharacters = 58; // characters 3 to 60 of a coded line

enum class EntryAction { Print, Information, Subjects };

struct DiagramEntry {
    const char *button; // the component's name
    int row;
    int column;
    EntryAction action;
    int value;          // itinerary to print, information code, or 0
    const char *subjectCode; // for Subjects
    int header1;        // interface text of the subject list's header
    int header2;        // a second text after a blank, 0 for none
};

// Entry e (2 to 51); nullptr outside.
const DiagramEntry *diagramEntry(int entry);
QPoint entryPosition(int entry);
// The three hint lines of entry e (1 to 51), each cut to 25 characters, and
// the hint they make joined with single blanks.
std::array<QString, 3> hintLines(int entry);
QString entryHint(int entry);

// Help topic t (1 to 32): eight lines of at most 26 characters, empty where
// the topic has none. A topic that is not known has no lines of its own:
// the help panel shows the previous topic's lines again (topic 30).
bool helpTopicKnown(int topic);
std::array<QString, 8> helpTopicLines(int topic);

// The entries whose list carries the more-information bar.
bool hasMoreInformation(int entry);

// ---- list builders -------------------------------------------------------------

// The lines of information code `code`: characters 3 to 60 of every
// "informa" line of the code, and the "20" lines for codes 20 to 29; code 99
// adds the certificates' own texts.
QStringList informationList(int code);

// The list of a Bachillerato track (0 to 7; 0 is track 1 for the degrees and
// 7, the arts column, for the titles). Line 0 is the heading, which only
// the print shows; `print` puts four blanks where the screen shows the header.
QStringList degreeAndTitleList(const QString &header, int track, bool print);

// The subjects of a 3- or 7-digit subject code: the header and a blank line
// for a 7-digit code, then the lines of each (category, group) pair.
QStringList subjectList(const QString &header, const QString &code);

// The header of entry e's subject list.
QString subjectHeader(int entry);

// The print document of itinerary k (1 to 8; 2 has only its first lines):
// line 1 the centre name onward, at most 1100 lines; `title` the print title.
struct ItineraryDocument {
    QStringList lines; // document lines 1..n as lines[0..n-1]
    QString title;
};
ItineraryDocument itineraryDocument(int k);

} // namespace sendera

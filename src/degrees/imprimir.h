#pragma once
// Printing from the degrees screen: the lines a print collects in the print
// buffer, and the prints the screen's two print buttons start. The builders
// only fill the buffer (through append(), which drops what does not fit);
// the print functions ask the print dialog and print.

#include <QList>
#include <QString>
#include <QStringList>

#include "univfiles.h"

class QTableWidget;
class QWidget;

namespace sendera {

struct PrintBuffer;

// A university's title grid, as shown (rows of the grid's two columns):
// line 0 the university, line 1 the column header, then one line a row,
// the first column padded and cut to 50 characters before the mark.
// Branch headings (a row starting with "-" or three blanks) print bold.
// The number of lines stored.
int fillUniversityGridPrint(PrintBuffer &buffer, const QString &universityName, const QList<QStringList> &rows);
// The rows of a two-column grid, empty cells as empty texts.
QList<QStringList> gridRows(const QTableWidget &grid);

// The complete sheet of title t: its universities with their marks, its
// requirements and its profile, each section heading bold. 0 (nothing
// stored) for no title.
int fillTitleSheet(PrintBuffer &buffer, int title);

// A text under a title (masters, a double degree, an other study's
// description): line 0 the title, the lines after it; a line starting with
// "-" prints bold.
int fillTextPrint(PrintBuffer &buffer, const QString &title, const QStringList &lines);

// The full text of an art file (its lines, first at 0), as printed:
// music and dance every line but the markers, trailing blanks removed (the
// music places without their community code); plastic arts the general
// part and every centre; drama the general part and the places.
QStringList artPrintLines(ArtKind kind, const QStringList &lines);
// Line 0 the art's caption, line 1 empty, then the art's text.
int fillArtPrint(PrintBuffer &buffer, const QString &caption, const QStringList &text);

// The print dialog, then the printout: portrait monospaced for the
// university grid, three landscape columns for the title sheet. True when
// printed; a cancelled dialog prints nothing.
bool printUniversityGrid(QWidget *parent, const QString &universityName, const QTableWidget &grid);
bool printTitleSheet(QWidget *parent, int title);
// A text print on one portrait column of size 10.
// The art's text on three landscape columns.
bool printArt(QWidget *parent, const QString &caption, const QStringList &text);
bool printText(QWidget *parent, const QString &title, const QStringList &lines, bool monospaced);

} // namespace sendera

#pragma once
// The higher artistic studies, on the degrees screen: plastic arts and
// design, music, dance and dramatic art. Each art's file holds its general
// part, its specialities after a line starting "f1" and (all but plastic
// arts) its places after a line starting "f2"; the view lists them in
// ListSel, and the plastic arts' centres by speciality (ListComunidad) or
// by community (the map).

#include "gradoscomponents.h"
#include "gradosstate.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class QListWidgetItem;

namespace sendera {

// The plastic arts list 17 specialities, coded by their position from 0.
constexpr int plasticSpecialities = 17;
// Drama centres carry label numbers 0-7.
constexpr int dramaLabels = 8;

// ---- Pure builders (over the art file's lines, first line at 0) ------------------

// The 0-based line of the first line starting with `marker`, -1 when none.
int artMarker(const QStringList &lines, const char *marker);

// The lines before the first "f1" (all of them when it is missing).
QStringList artGeneralPart(const QStringList &lines);
// The plastic arts' speciality names: the 17 lines after "f1", from their
// third character.
QStringList plasticSpecialityNames(const QStringList &lines);
// The lines between "f1" and "f2" (the other arts' specialities).
QStringList artSpecialityLines(const QStringList &lines);

struct PlasticCentre {
    int community = 0;  // 1-19, 0 when the code is not one
    QString name;       // trimmed
    QString telephone;
    QList<int> specialities; // codes 0-16 in line order; others are left out
    QString detail;     // the line after the centre line
};
// The centre lines from the 18th line after "f1", each followed by its
// detail line; the last line is never a centre line.
QList<PlasticCentre> plasticCentres(const QStringList &lines);

// The centres offering speciality s, under a heading per community.
QStringList plasticCentresOfSpeciality(const QStringList &lines, int speciality);
// The centres of community c (the autonomous cities 18 and 19 count as 1),
// each with its speciality names.
QStringList plasticCentresOfCommunity(const QStringList &lines, int community);

// Every centre of every community in file order, as printed: a "- " +
// community heading whenever the community changes, then per centre its
// line led by two blanks, its speciality names, its detail and a blank line.
QStringList plasticCentresForPrint(const QStringList &lines);

// The places of music, dance and drama as ListSel shows them.
QStringList musicPlaces(const QStringList &lines);
QStringList dancePlaces(const QStringList &lines);
QStringList dramaPlaces(const QStringList &lines);

// The web address of a list item: only an item that, trimmed, starts with
// "http://" or "https://" (any case), with its spaces and non-ASCII
// characters percent-encoded; empty (open nothing) for anything else.
QUrl artWebAddress(const QString &item);

// The lines of the art table as loaded.
QStringList artTableLines();

// ---- The view ------------------------------------------------------------------

class Arts : public QObject {
    Q_OBJECT
public:
    Arts(DegreesComponents &components, DegreesState &state, QObject *parent = nullptr);

    void open(ArtKind kind);

public slots:
    void BotArtesTitClick();
    void BotArtesEspClick();
    void BotArtesLugClick();
    // A click on row `row` (from 1) of the speciality list (plastic arts).
    void ListComunidadClick(int row);
    // A community clicked on the map (plastic arts).
    void mapaClick(int community);
    void ListSelDblClick(QListWidgetItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The art's lines, read again when the shared table holds another file.
    QStringList lines();
    void showLines(const QStringList &lines, Qt::CursorShape cursor);

    DegreesComponents &c_;
    DegreesState &state_;
};

} // namespace sendera

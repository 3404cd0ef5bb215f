#pragma once
// Other studies, on the degrees screen: the studies outside the university
// degrees in ListComunidad, each one's description in ListSel; the sports
// studies open the document of sports centres, and three entries open pages
// of the education portal.

#include "gradoscomponents.h"
#include "gradosstate.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace sendera {

// The list position (from 0) of the sports studies, which open the
// document of sports centres.
constexpr int sportsStudiesItem = 2;
QString sportsCentresDocument();  // "pdf/est/DeportesCentros.pdf"
QUrl sportsCentresWebCopy();

// What a click on an item does.
struct OtherStudiesAction {
    enum Kind { Nothing, SportsDocument, WebPage, Description } kind = Nothing;
    QUrl page;       // WebPage
    int item = 0;    // Description: the item (from 1)
};
OtherStudiesAction otherStudiesAction(int position, const QString &text);

// The description of item n (from 1): its 50 lines, ending before the first
// of two lines in a row whose first 16 characters are blank.
QStringList otherStudiesDescription(int item);

class OtherStudies : public QObject {
    Q_OBJECT
public:
    OtherStudies(DegreesComponents &components, DegreesState &state, QObject *parent = nullptr);

public slots:
    void menui6Click();
    // A click on row `row` (from 1) of ListComunidad.
    void ListComunidadClick(int row);

private:
    DegreesComponents &c_;
    DegreesState &state_;
};

} // namespace sendera

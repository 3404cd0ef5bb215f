#pragma once
// The title catalogue: for one of the 26 professional families, the titles
// of every level (degrees, higher, intermediate and basic vocational titles,
// professional certificates), a title's requirements and jobs in a small
// panel, and the print of the family's whole catalogue.
//
//   TFormCat (the screen)   catU.h
//   its components          catcomponents.h
//   its load list           catload.h

#include "catcomponents.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sendera {

struct PrintBuffer;

// The five lists, in the order they are shown and printed.
enum class CatalogueLevel { Degrees, Higher, Intermediate, Basic, Certificates };
constexpr int catalogueLevels = 5;

// One row of a list and the title it stands for (its line in its file:
// "carreran", "fp", "fp2", the renumbered "fpba" or "certifica").
struct CatalogueRow {
    QString text;
    int title = 0;
};

// Family 1-26: its name (line f of "familias" from column 2, trimmed) and
// its code character; empty and 0 outside.
QString catalogueFamilyName(int family);
// The rows of one level for family 1-26; none for another number.
QList<CatalogueRow> catalogueRows(CatalogueLevel level, int family);
// The detail panel's rows for a title of family 1-26 (rows that start with
// a blank are headings).
QStringList catalogueDetail(CatalogueLevel level, int family, int title);
// A certificate description as the panel shows it: one row, or two when it
// is longer than 30 characters and has a blank after the thirtieth.
QStringList splitDescription(const QString &text);
// The print of a family's catalogue: its title line, then per non-empty
// list a blank line, the list's caption in bold and its rows. Stops when
// the buffer is full; returns the last line stored.
int fillCataloguePrint(PrintBuffer &buffer, int family, const std::array<QList<CatalogueRow>, catalogueLevels> &lists,
                       const QStringList &captions);

class TFormCat : public ScreenWindow, public CatalogueComponents {
    Q_OBJECT
public:
    explicit TFormCat(QWidget *parent = nullptr);

    int family() const { return family_; }
    const QList<CatalogueRow> &rows(CatalogueLevel level) const { return rows_[size_t(level)]; }
    QListWidget *list(CatalogueLevel level) const;
    QLabel *caption(CatalogueLevel level) const;

public slots:
    // Entry operation: the main menu and the assistant run it.
    void FormActivate();
    void TimerAyuTimer();
    // Row from 0 of ListFam; -1 does nothing.
    void ListFamClick(int row);
    // Row from 0 of a level's list; -1 does nothing.
    void ListCatMouseUp(CatalogueLevel level, int row);
    void botcerrarClick();
    void BotRetrocederMouseUp();
    void BotImprimirMouseUp();

protected:
    void buildComponents() override;
    void stopTimers() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int family_ = 0;
    std::array<QList<CatalogueRow>, catalogueLevels> rows_{};
};

} // namespace sendera

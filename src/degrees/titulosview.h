#pragma once
// The titles view of the degrees screen: the title browser in PanelTree (the
// branch list, a branch's titles, the trees of the grouping box) and the
// title pages of the right-hand column that are not where to study: the
// profile page (BotSal), the requirements page (BotReq) and the window of
// cut-off marks and weighting documents (BotCorte, BotPonde).

#include "gradoscomponents.h"
#include "gradosstate.h"
#include "titletree.h"

#include <QFont>
#include <QList>
#include <QObject>
#include "smallicons.h"

#include <QPixmap>
#include <functional>

class QTreeWidgetItem;

namespace sendera {

// The picture the branch list draws for item i (0..5).
constexpr int branchPictureOfItem(int item)
{
    constexpr int pictures[] = {0, 5, 1, 4, 2, 3};
    return item >= 0 && item < 6 ? pictures[item] : 0;
}

// The font a title row of the grid is drawn in: `font`, made smaller (to
// four fifths of its size at most) when `text` would not fit in `room`
// pixels, so the longest names show whole beside the mark column.
QFont fittedFont(const QFont &font, const QString &text, int room);

class TitlesView : public QObject {
    Q_OBJECT
public:
    // `components` and `state` are the degrees screen's own; `back` is its
    // Back, `hideStars` hides the star map, `showUniversities` lists where
    // the chosen title is taught; `savedTop` gives the creation top of a
    // right-hand panel.
    TitlesView(DegreesComponents &components, DegreesState &state, std::function<void()> back,
               std::function<void()> hideStars, std::function<void()> showUniversities,
               std::function<int(const QWidget *)> savedTop, QObject *parent = nullptr);

    // listgrados row (from 0) to title, 0 for a heading or no row.
    int titleOfGridRow(int row) const;
    bool isHeadingRow(int row) const;
    // The title a tree node stands for, 0 for a group.
    static int titleOfNode(const QTreeWidgetItem *item);
    // The grid's hint for row `row` (from 0), empty for none.
    QString hintOfGridRow(int row) const;
    // The title the title buttons act on: the jumped-to one after a jump
    // from a university's grid, else the chosen one.
    int currentTitle() const;

public slots:
    void menunuevo1Click();
    // A click on item `item` (from 0) of Listramas.
    void ListramasClick(int item);
    // Entry `index` of ComboAgru was chosen.
    void ComboAgruChange(int index);
    // A mouse-up on row `row` (from 0; -1 for no row) of listgrados.
    void listgradosMouseUp(int row);
    // The mouse over row `row` of listgrados (-1 outside the rows).
    void listgradosMouseMove(int row);
    void TreeClick(QTreeWidgetItem *item);
    void ButtonRetroNClick();
    void BotSalClick();
    void BotReqClick();
    void BotCorteMouseUp();
    void BotPondeMouseUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseTitle(int title);
    void hideForPage();

    DegreesComponents &c_;
    DegreesState &state_;
    std::function<void()> back_;
    std::function<void()> hideStars_;
    std::function<void()> showUniversities_;
    std::function<int(const QWidget *)> savedTop_;
    QObject *gridViewport_ = nullptr;
    QList<TitleGridRow> gridRows_;
    int lastHintRow_ = -1;
};

} // namespace sendera

#include "titulosview.h"

#include "gradosload.h"
#include "keyboard.h"
#include "pasarelaFP.h"
#include "printing.h"
#include "requisitos.h"
#include "rowmarkerdelegate.h"
#include "textops.h"
#include "texts.h"
#include "univfiles.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeWidget>

namespace sendera {

namespace {

// How far the titles view moves the right-hand column down.
constexpr int titlesViewShift = 100;
constexpr int branchItemHeight = 40;
constexpr int branchItems = 6;
constexpr int headingRole = Qt::UserRole + 1;
constexpr int titleRole = Qt::UserRole + 2;

QString titleName(int t)
{
    return QString::fromUtf8(trim(universityData().carreran.bytes(t)));
}

void setShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        if (w)
            w->setVisible(shown);
}

// The branch list: each item its picture at left + 10 and its text at
// left + 65, top + 10, 40 pixels high.
class BranchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(r, selected ? colours::highlight : colours::panel);
        p->drawPixmap(r.left() + 10, r.top(), branchPicture(branchPictureOfItem(index.row())));
        p->setFont(option.font);
        p->setPen(Qt::black);
        const QFontMetrics fm(option.font);
        p->drawText(r.left() + 65, r.top() + 10 + fm.ascent(), index.data().toString());
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), branchItemHeight};
    }
};

// The titles grid: the mark in coral, bold; a heading filled coral and
// written white, bold; a title after its icon.
class TitleGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        const QString text = index.data().toString();
        const bool selected = option.state & QStyle::State_Selected;
        QFont bold = option.font;
        bold.setBold(true);
        p->save();
        if (index.column() == 1) {
            p->fillRect(r, selected ? colours::highlight : colours::panel);
            p->setFont(bold);
            p->setPen(colours::coral);
            p->drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
        } else if (index.data(headingRole).toBool()) {
            p->fillRect(r, colours::coral);
            p->setFont(fittedFont(bold, text, r.width() - 2));
            p->setPen(colours::white);
            p->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        } else {
            p->fillRect(r, selected ? colours::highlight : colours::panel);
            p->drawPixmap(r.left() + 2, r.top() + (r.height() - 16) / 2, smallIcon(3));
            p->setFont(fittedFont(option.font, text, r.width() - 20));
            p->setPen(Qt::black);
            p->drawText(r.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        p->restore();
    }
};

} // namespace

QFont fittedFont(const QFont &font, const QString &text, int room)
{
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (width <= room || room <= 0)
        return font;
    QFont smaller = font;
    const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
    const qreal least = size * 0.8;
    for (qreal s = size - 0.25; s >= least; s -= 0.25) {
        if (font.pointSizeF() > 0)
            smaller.setPointSizeF(s);
        else
            smaller.setPixelSize(int(s));
        if (QFontMetrics(smaller).horizontalAdvance(text) <= room)
            break;
    }
    return smaller;
}

TitlesView::TitlesView(DegreesComponents &components, DegreesState &state, std::function<void()> back,
                       std::function<void()> hideStars, std::function<void()> showUniversities,
                       std::function<int(const QWidget *)> savedTop, QObject *parent)
    : QObject(parent), c_(components), state_(state), back_(std::move(back)), hideStars_(std::move(hideStars)),
      showUniversities_(std::move(showUniversities)), savedTop_(std::move(savedTop))
{
    c_.Listramas->setItemDelegate(new BranchDelegate(c_.Listramas));
    c_.Listramas->setCursor(Qt::PointingHandCursor);
    c_.listgrados->setItemDelegate(new TitleGridDelegate(c_.listgrados));
    c_.listgrados->setSelectionBehavior(QAbstractItemView::SelectRows);
    c_.listgrados->setSelectionMode(QAbstractItemView::SingleSelection);
    c_.listgrados->setShowGrid(false);
    // The name column gives way to the scroll bar, so the mark stays in view.
    c_.listgrados->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    c_.listgrados->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c_.listgrados->verticalHeader()->setDefaultSectionSize(20);
    c_.listgrados->setCursor(Qt::PointingHandCursor);
    c_.listgrados->viewport()->setMouseTracking(true);
    gridViewport_ = c_.listgrados->viewport();
    gridViewport_->installEventFilter(this);
    c_.listgrados->installEventFilter(this);
    // Enter answers as the mouse does.
    answerEnter(c_.Listramas);
    answerEnter(c_.tree);
    c_.tree->setCursor(Qt::PointingHandCursor);
    c_.tree->setIconSize(QSize(16, 16));
    // A chosen node keeps its colour readable, on the lists' selection yellow.
    for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(c_.tree), static_cast<QAbstractItemView *>(c_.listgrados)}) {
        QPalette pal = v->palette();
        pal.setColor(QPalette::Highlight, colours::highlight);
        pal.setColor(QPalette::HighlightedText, colours::navy);
        v->setPalette(pal);
    }

    connect(c_.Listramas, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListramasClick(c_.Listramas->row(item)); });
    connect(c_.ComboAgru, &QComboBox::activated, this, &TitlesView::ComboAgruChange);
    connect(c_.tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeClick(item); });
    connect(c_.ButtonRetroN, &QPushButton::clicked, this, &TitlesView::ButtonRetroNClick);
    connect(c_.BotSal, &QPushButton::clicked, this, &TitlesView::BotSalClick);
    connect(c_.BotReq, &QPushButton::clicked, this, &TitlesView::BotReqClick);
    connect(c_.BotCorte, &QPushButton::clicked, this, &TitlesView::BotCorteMouseUp);
    connect(c_.BotPonde, &QPushButton::clicked, this, &TitlesView::BotPondeMouseUp);
}

int TitlesView::titleOfGridRow(int row) const
{
    return row >= 0 && row < gridRows_.size() ? gridRows_[row].title : 0;
}

bool TitlesView::isHeadingRow(int row) const
{
    return row >= 0 && row < gridRows_.size() && gridRows_[row].heading;
}

int TitlesView::titleOfNode(const QTreeWidgetItem *item)
{
    return item ? item->data(0, titleRole).toInt() : 0;
}

QString TitlesView::hintOfGridRow(int row) const
{
    const int t = titleOfGridRow(row);
    return t ? alternativeNameHint(universityData(), t) : QString();
}

int TitlesView::currentTitle() const
{
    return state_.JumpFromGrid ? state_.JumpTitle : state_.SelectedTitle;
}

// ---- Opening and the branch list -------------------------------------------------

void TitlesView::menunuevo1Click()
{
    // 1. The titles view lists its titles above the right-hand column.
    for (QWidget *w : {static_cast<QWidget *>(c_.PanelSel), static_cast<QWidget *>(c_.PanelSelTit),
                       static_cast<QWidget *>(c_.PanelCarSel)})
        w->move(w->x(), savedTop_(w) + titlesViewShift);
    c_.RichSalidas->move(c_.RichSalidas->x(), c_.LabelMaster->y());

    // 2.
    state_.DegreeMode = true;
    state_.TitleChosen = true;
    c_.PanelMenu->hide();
    setShown({c_.PanelSel, c_.PanelSelTit}, true);

    // 3.
    c_.Labelgrados->setText(it(375));
    setShown({c_.PanelTree, c_.Listramas}, true);
    setShown({c_.listgrados, c_.tree}, false);
    c_.PanelTree->raise();

    // 4.
    c_.ComboAgru->clear();
    c_.ComboAgru->addItems({it(375), it(374), it(377), it(376), it(372)});
    c_.ComboAgru->setPlaceholderText(it(groupingPrompt));
    c_.ComboAgru->setCurrentIndex(-1);

    // 5. The five branches, then every title.
    c_.Listramas->clear();
    state_.BranchListShown = true;
    for (int b = 1; b <= 5; ++b)
        c_.Listramas->addItem(degreesTables().branchName[size_t(b)].trimmed());
    c_.Listramas->addItem(it(523));
}

void TitlesView::ListramasClick(int item)
{
    const int branch = item + 1;
    if (branch < 1 || branch > branchItems)
        return;
    c_.listgrados->show();
    setShown({c_.Listramas, c_.tree}, false);
    gridRows_ = branchTitleRows(universityData(), branch);
    lastHintRow_ = -1;

    QTableWidget *g = c_.listgrados;
    g->setRowCount(0);
    g->setRowCount(int(gridRows_.size()));
    const UniversityData &d = universityData();
    for (int r = 0; r < gridRows_.size(); ++r) {
        const TitleGridRow &row = gridRows_[r];
        auto *name = new QTableWidgetItem(row.text);
        auto *mark = new QTableWidgetItem(row.mark);
        for (QTableWidgetItem *cell : {name, mark}) {
            cell->setData(headingRole, row.heading);
            cell->setData(titleRole, row.title);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        if (!row.mark.isEmpty()) {
            const QString tip = alternativeNameToolTip(d, row.title);
            name->setToolTip(tip);
            mark->setToolTip(tip);
        }
        g->setItem(r, 0, name);
        g->setItem(r, 1, mark);
    }
    g->scrollToTop();
    state_.BranchListShown = false;
}

// ---- The grouping box ---------------------------------------------------------------

void TitlesView::ComboAgruChange(int index)
{
    setShown({c_.listgrados, c_.Listramas}, false);
    c_.tree->show();
    // Before the view first opens the box lacks its by-branch entry.
    const int entry = c_.ComboAgru->count() == 5 ? index : index + 1;
    if (entry <= 0) {
        menunuevo1Click();
        return;
    }
    if (entry > int(TitleGrouping::Alphabetical))
        return;
    const auto grouping = TitleGrouping(entry);
    c_.Labelgrados->setText(it(groupingText(grouping)));
    const QList<TitleNode> nodes = titleTree(grouping);

    QTreeWidget *tr = c_.tree;
    tr->setUpdatesEnabled(false);
    tr->clear();
    // A long title shows whole in a smaller font rather than cut short.
    const int room = tr->width() - 2 * tr->frameWidth() - tr->verticalScrollBar()->sizeHint().width();
    const int groupRoom = room - (tr->indentation() + 4);
    const int childRoom = room - (2 * tr->indentation() + 24);
    QIcon titleIcon;
    titleIcon.addPixmap(smallIcon(1), QIcon::Normal);
    titleIcon.addPixmap(smallIcon(2), QIcon::Selected);
    QList<QTreeWidgetItem *> top;
    for (const TitleNode &n : nodes) {
        auto *item = new QTreeWidgetItem({n.text});
        item->setData(0, titleRole, n.title);
        item->setForeground(0, colours::maroon);
        item->setFont(0, fittedFont(tr->font(), n.text, groupRoom));
        for (const TitleNode &child : n.children) {
            auto *sub = new QTreeWidgetItem(item, {child.text});
            sub->setData(0, titleRole, child.title);
            sub->setForeground(0, colours::navy);
            sub->setFont(0, fittedFont(tr->font(), child.text, childRoom));
            sub->setIcon(0, titleIcon);
        }
        top.append(item);
    }
    tr->addTopLevelItems(top);
    tr->setUpdatesEnabled(true);
    tr->scrollToTop();
}

// ---- Choosing a title ----------------------------------------------------------------

void TitlesView::listgradosMouseUp(int row)
{
    // Only a title row chooses: a heading or no row at all leaves the
    // column as it is.
    const int t = titleOfGridRow(row);
    if (t == 0)
        return;
    chooseTitle(t);
}

void TitlesView::listgradosMouseMove(int row)
{
    const int t = titleOfGridRow(row);
    if (t == 0 || alternativeNames(universityData(), t).isEmpty()) {
        QToolTip::hideText();
        lastHintRow_ = -1;
        return;
    }
    // A new row's hint appears after the usual delay instead of the old
    // one staying on screen with the new text.
    if (row != lastHintRow_)
        QToolTip::hideText();
    lastHintRow_ = row;
}

void TitlesView::TreeClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const int t = titleOfNode(item);
    if (t == 0) {
        c_.ListSel->clear();
        c_.RichSalidas->clear();
        c_.GridNotas->setRowCount(0);
        c_.GridNotas->setRowCount(1);
        if (hideStars_)
            hideStars_();
        c_.PanelSelTit->clear();
        return;
    }
    chooseTitle(t);
}

void TitlesView::chooseTitle(int title)
{
    state_.SelectedTitle = title;
    state_.JumpFromGrid = false;
    state_.DoubleDegreeMode = false;
    setShown({c_.BotUni, c_.BotReq, c_.BotSal, c_.BotDoblesCar, c_.BotPonde, c_.BotCorte, c_.BotImprimirN}, true);
    c_.PanelSelTit->setText(titleName(title));
    if (showUniversities_)
        showUniversities_();
}

void TitlesView::ButtonRetroNClick()
{
    if (!state_.BranchListShown || c_.tree->isVisible()) {
        menunuevo1Click();
        return;
    }
    state_.JumpFromGrid = false;
    c_.PanelTree->hide();
    if (hideStars_)
        hideStars_();
    if (back_)
        back_();
}

bool TitlesView::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport as kept at construction: while the grid is destroyed its
    // viewport still gets events, and the grid can no longer be asked for it.
    if (watched == gridViewport_) {
        if (event->type() == QEvent::MouseMove) {
            const auto *m = static_cast<QMouseEvent *>(event);
            listgradosMouseMove(c_.listgrados->indexAt(m->position().toPoint()).row());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *m = static_cast<QMouseEvent *>(event);
            if (m->button() == Qt::LeftButton)
                listgradosMouseUp(c_.listgrados->indexAt(m->position().toPoint()).row());
        } else if (event->type() == QEvent::Leave) {
            listgradosMouseMove(-1);
        }
    } else if (watched == c_.listgrados && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            listgradosMouseUp(c_.listgrados->currentRow());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- The title's pages ----------------------------------------------------------------

void TitlesView::hideForPage()
{
    c_.GridNotas->hide();
    state_.DoubleDegreeMode = false;
    if (hideStars_)
        hideStars_();
}

void TitlesView::BotSalClick()
{
    hideForPage();
    c_.ListSel->hide();
    const int t = currentTitle();
    const QStringList page = titleProfile(t);
    if (page.isEmpty())
        return; // not a title
    c_.RichSalidas->show();
    c_.PanelSelTit->setText(titleName(t));
    c_.RichSalidas->clear();
    c_.RichSalidas->setPlainText(page.join(QLatin1Char('\n')));
    c_.RichSalidas->moveCursor(QTextCursor::Start);
    c_.RichSalidas->ensureCursorVisible();
}

void TitlesView::BotReqClick()
{
    hideForPage();
    c_.RichSalidas->hide();
    const int t = currentTitle();
    c_.PanelSelTit->setText(titleName(t));
    if (t == 0)
        return;
    UniversityData &d = universityData();
    const QStringList lines = requirementsPage(d, t);
    // The title sheet collects the page from the shared artistic table.
    d.artTable.count = storeLines(lines, d.artTable);
    d.artKind = ArtKind::None;
    if (state_.PrintRun) {
        for (const QString &line : lines)
            printBuffer().append(line);
        return;
    }
    c_.ListSel->clear();
    c_.ListSel->show();
    c_.ListSel->addItems(lines);
    c_.ListSel->scrollToTop();
}

void TitlesView::BotCorteMouseUp()
{
    hideForPage();
    if (TForm6 *w = cutOffMarksWindow())
        w->showCutOffMarks();
}

void TitlesView::BotPondeMouseUp()
{
    hideForPage();
    if (TForm6 *w = cutOffMarksWindow())
        w->showWeighting();
}

} // namespace sendera

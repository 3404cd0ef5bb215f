#include "pasarelaFP.h"

#include "keyboard.h"
#include "navigation.h"
#include "texts.h"
#include "univfiles.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

namespace sendera {

namespace {

const QString courseYear = QStringLiteral("2015/16");
constexpr int nameColumn = 384;
constexpr int countColumn = 56;
constexpr int documentNameRole = Qt::UserRole + 1;

QLabel *textLabel(QWidget *parent, int left, int top, int width, int height)
{
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    place(l, left, top, width, height);
    return l;
}

QPushButton *button(QWidget *parent, int left, int top, int width, int height)
{
    auto *b = new QPushButton(parent);
    place(b, left, top, width, height);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QTableWidget *grid(QWidget *parent, int left, int top, int width, int height, int first, int second)
{
    auto *g = new QTableWidget(0, 2, parent);
    place(g, left, top, width, height);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setColumnWidth(0, first);
    g->setColumnWidth(1, second);
    g->setCursor(Qt::PointingHandCursor);
    return g;
}

// A full-window panel with its background picture: the gradient band from
// white at the top to dark green at the bottom.
QWidget *gradientPanel(QWidget *parent, QLabel **picture, const QPixmap &band)
{
    auto *p = new QWidget(parent);
    place(p, 0, 0, clientWidth, clientHeight);
    *picture = new QLabel(p);
    place(*picture, 0, 0, clientWidth, clientHeight);
    (*picture)->setPixmap(band);
    return p;
}

void fillRows(QTableWidget *g, const QList<QStringList> &rows)
{
    g->setRowCount(0);
    g->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 2 && c < rows[r].size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    g->scrollToTop();
}

} // namespace

TForm6 *cutOffMarksWindow() { return qobject_cast<TForm6 *>(navigation().cutOffMarks.data()); }

TForm6::TForm6(QWidget *parent) : ScreenWindow(parent)
{
    // Nothing to load: the thresholds read the degrees screen's tables, the
    // weighting panel reads its folder when it opens.
}

void TForm6::buildComponents()
{
    QWidget *c = client();
    setWindowColour(colours::panel);
    setWindowTitle(it(696) + QStringLiteral("  ") + courseYear);

    // Both panels show the same band: drawn once, shared by their pictures.
    QImage image(clientWidth, clientHeight, QImage::Format_RGB32);
    gradientBand(image, colours::white, colours::darkGreen);
    const QPixmap band = QPixmap::fromImage(image);

    // Cut-off marks.
    PanelCorte = gradientPanel(c, &Imagecorte, band);
    QWidget *p = PanelCorte;
    LabelCorteSelecti = textLabel(p, 75, 20, 700, 30);
    LabelCorte1 = textLabel(p, 75, 52, 461, 36);
    LabelCorte1->setWordWrap(true);
    Buttoncorte6 = button(p, 560, 56, 120, 30);
    Buttoncorte7 = button(p, 696, 56, 120, 30);
    ButtonCorte8 = button(p, 832, 56, 120, 30);
    LabelCorte2 = textLabel(p, 75, 92, 380, 20);
    LabelTotal = textLabel(p, 75 + nameColumn, 92, 80, 20);
    L = grid(p, 75, 115, 461, 408, nameColumn, countColumn);
    LabelMasde = textLabel(p, 560, 115, 392, 24);
    LabelCorte3 = textLabel(p, 560, 143, 392, 24);
    listCalc = grid(p, 560, 173, 392, 300, 300, 40);
    BotCerrar3 = button(p, 832, 540, 120, 32);
    L->hide();

    // Weighting documents.
    PanelPonderacion = gradientPanel(c, &ImagePonderacion, band);
    PanelPonderacion2 = new QWidget(PanelPonderacion);
    place(PanelPonderacion2, 150, 60, 724, 560);
    PanelPonderacion2->setAutoFillBackground(true);
    setBackground(PanelPonderacion2, QColor(240, 251, 255));
    QWidget *q = PanelPonderacion2;
    LabelPondera1 = textLabel(q, 20, 16, 684, 26);
    LabelUni2 = textLabel(q, 20, 46, 684, 22);
    LabelUnis = textLabel(q, 20, 74, 684, 22);
    ListUnis = new QListWidget(q);
    place(ListUnis, 20, 100, 684, 400);
    ListUnis->setCursor(Qt::PointingHandCursor);
    Botcerrar4 = button(q, 584, 512, 120, 32);
    PanelPonderacion->hide();

    nameComponents({
        SENDERA_NAMED(*this, PanelCorte), SENDERA_NAMED(*this, Imagecorte), SENDERA_NAMED(*this, LabelCorteSelecti),
        SENDERA_NAMED(*this, LabelCorte1), SENDERA_NAMED(*this, Buttoncorte6), SENDERA_NAMED(*this, Buttoncorte7),
        SENDERA_NAMED(*this, ButtonCorte8), SENDERA_NAMED(*this, LabelCorte2), SENDERA_NAMED(*this, L),
        SENDERA_NAMED(*this, LabelTotal), SENDERA_NAMED(*this, LabelMasde), SENDERA_NAMED(*this, LabelCorte3),
        SENDERA_NAMED(*this, listCalc), SENDERA_NAMED(*this, BotCerrar3), SENDERA_NAMED(*this, PanelPonderacion),
        SENDERA_NAMED(*this, ImagePonderacion), SENDERA_NAMED(*this, PanelPonderacion2),
        SENDERA_NAMED(*this, LabelPondera1), SENDERA_NAMED(*this, LabelUni2), SENDERA_NAMED(*this, LabelUnis),
        SENDERA_NAMED(*this, ListUnis), SENDERA_NAMED(*this, Botcerrar4)
    });

    // Texts.
    LabelCorteSelecti->setText(it(696) + QStringLiteral("  ") + courseYear);
    LabelCorte1->setText(it(695));
    Buttoncorte6->setText(it(690));
    Buttoncorte7->setText(it(691));
    ButtonCorte8->setText(it(692));
    LabelCorte2->setText(it(694));
    LabelTotal->setText(it(693));
    BotCerrar3->setText(it(13));
    LabelPondera1->setText(it(689));
    LabelUnis->setText(it(678) + QLatin1Char(' ') + it(239));
    Botcerrar4->setText(it(13));

    // Fonts and colours.
    for (QLabel *l : findChildren<QLabel *>())
        setInterfaceFont(l, 10);
    setInterfaceFont(LabelCorteSelecti, 14, true);
    setInterfaceFont(LabelPondera1, 12, true);
    for (QPushButton *b : findChildren<QPushButton *>())
        setInterfaceFont(b, 10);
    for (QWidget *w : {static_cast<QWidget *>(L), static_cast<QWidget *>(listCalc), static_cast<QWidget *>(ListUnis)}) {
        setInterfaceFont(w, 10);
        setBackground(w, colours::panel);
    }

    connect(Buttoncorte6, &QPushButton::clicked, this, &TForm6::Buttoncorte6Click);
    connect(Buttoncorte7, &QPushButton::clicked, this, &TForm6::Buttoncorte7Click);
    connect(ButtonCorte8, &QPushButton::clicked, this, &TForm6::ButtonCorte8Click);
    connect(L, &QTableWidget::cellClicked, this, &TForm6::LClick);
    connect(listCalc, &QTableWidget::cellClicked, this, &TForm6::LClick);
    connect(ListUnis, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { ListUnisDblClick(ListUnis->row(item)); });
    answerEnter(L);
    answerEnter(ListUnis, EnterActs::AsDoubleClick);
    connect(BotCerrar3, &QPushButton::clicked, this, &TForm6::BotCerrar3Click);
    connect(Botcerrar4, &QPushButton::clicked, this, &TForm6::Botcerrar4Click);
}

// ---- Entry -----------------------------------------------------------------

void TForm6::showInFront()
{
    show();
    raise();
    activateWindow();
}

void TForm6::showCutOffMarks()
{
    ensureComponents();
    PanelCorte->show();
    PanelPonderacion->hide();
    showInFront();
}

void TForm6::showWeighting()
{
    ensureComponents();
    PanelPonderacion->show();
    PanelCorte->hide();
    ListUnis->clear();
    for (const QString &name : weightingDocuments(weightingFolder())) {
        auto *item = new QListWidgetItem(name, ListUnis);
        // The name the folder gave, which is the file the row opens.
        item->setData(documentNameRole, name);
    }
    showInFront();
}

// ---- Cut-off marks -------------------------------------------------------

void TForm6::fillThreshold(int threshold, const QPushButton *pressed)
{
    listCalc->setRowCount(0);
    LabelCorte3->clear();
    LabelMasde->setText(pressed->text());
    L->show();
    const UniversityData &d = universityData();
    rows_ = titlesAboveThreshold(d, threshold);
    QList<QStringList> rows;
    for (const ThresholdEntry &e : rows_)
        rows.append({e.nameText(d), e.countText()});
    fillRows(L, rows);
}

void TForm6::Buttoncorte6Click() { fillThreshold(cutOffThresholds[0], Buttoncorte6); }
void TForm6::Buttoncorte7Click() { fillThreshold(cutOffThresholds[1], Buttoncorte7); }
void TForm6::ButtonCorte8Click() { fillThreshold(cutOffThresholds[2], ButtonCorte8); }

void TForm6::LClick()
{
    // Only a row L holds has universities to show.
    const int r = L->currentRow();
    if (r < 0 || r >= rows_.size())
        return;
    const ThresholdEntry &e = rows_[r];
    const UniversityData &d = universityData();
    LabelCorte3->setText(e.nameText(d).trimmed());
    listCalc->show();
    fillRows(listCalc, e.universityRows(d));
}

// ---- Weighting documents -------------------------------------------------

QString TForm6::documentOfRow(int row) const
{
    const QListWidgetItem *item = ListUnis ? ListUnis->item(row) : nullptr;
    return item ? item->data(documentNameRole).toString() : QString();
}

void TForm6::ListUnisDblClick(int row)
{
    const QString name = documentOfRow(row);
    if (name.isEmpty())
        return;
    openWeightingDocument(weightingFolder(), name);
}

// ---- Closing ---------------------------------------------------------------

void TForm6::BotCerrar3Click()
{
    PanelCorte->hide();
    hide();
}

void TForm6::Botcerrar4Click()
{
    PanelPonderacion->hide();
    hide();
}

void TForm6::closeEvent(QCloseEvent *event)
{
    event->accept();
    hide();
}

} // namespace sendera

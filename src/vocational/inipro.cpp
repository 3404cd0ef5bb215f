#include "inipro.h"

#include "centrelistings.h"
#include "keyboard.h"
#include "menubutton.h"
#include "navigation.h"
#include "places.h"
#include "platform.h"
#include "principal_images.h"
#include "regionmap.h"
#include "screenloads.h"
#include "shadowlabel.h"
#include "smallicons.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "titlespath.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace sendera {

namespace {

ProcessState<BasicState> store;

const QString courseYear = QStringLiteral("2015/16");
constexpr int groupItemHeight = 27;
constexpr int titleItemHeight = 18;
constexpr int jobsItemHeight = 15;
constexpr int blinkTicks = 9;
constexpr int requirementCode = 8, moduleNoteCode = 9, jobNoteCode = 10;
constexpr int screenTitleLine = 54;
constexpr int titleIconIndex = 3;
constexpr int placeIconIndex = 5;
// The icons of the nine group rows.
constexpr std::array<int, 9> groupIcons = {1, 2, 37, 33, 8, 4, 0, 42, 10};

QString rightTrimmed(const QString &s)
{
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == QLatin1Char(' '))
        --end;
    return s.left(end);
}

int codeOf(const QByteArray &line)
{
    bool ok = false;
    const int c = line.left(2).trimmed().toInt(&ok);
    return ok ? c : -1;
}

QLabel *captionPanel(QWidget *parent, int left, int top, int width, int height)
{
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    place(l, left, top, width, height);
    setBackground(l, colours::helpPanel);
    setInterfaceFont(l, 9, true);
    setTextColour(l, colours::maroon);
    return l;
}

QListWidget *list(QWidget *parent, int left, int top, int width, int height)
{
    auto *l = new QListWidget(parent);
    place(l, left, top, width, height);
    setInterfaceFont(l, 9);
    setBackground(l, colours::panel);
    l->setUniformItemSizes(true);
    return l;
}

MenuButton *button(QWidget *parent, int left, int top, int width)
{
    auto *b = new MenuButton(parent);
    place(b, left, top, width, 35);
    b->setFixedHeight(35);
    setInterfaceFont(b, 8);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

ShadowLabel *shadowed(QWidget *parent, int left, int top, int width, int height, int pointSize)
{
    auto *l = new ShadowLabel(parent);
    l->setTextFormat(Qt::PlainText);
    place(l, left, top, width, height);
    setInterfaceFont(l, pointSize);
    setTextColour(l, colours::navy);
    return l;
}

// `ListTitFP`: family headings (three blanks first) on a maroon band,
// titles with the title icon. `Listsel`: blank-led rows in blue, "-" rows
// with the title icon.
class BasicRowDelegate : public QStyledItemDelegate {
public:
    enum Kind { Titles, Details };
    BasicRowDelegate(Kind kind, int rowHeight, QObject *parent)
        : QStyledItemDelegate(parent), kind_(kind), rowHeight_(rowHeight)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width() + 20, rowHeight_};
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(option.font);
        const auto write = [&](int left, const QString &t, const QColor &colour) {
            painter->setPen(colour);
            painter->drawText(QRect(r.left() + left, r.top(), r.width() - left, r.height()),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
        };
        if (kind_ == Titles && text.startsWith(QStringLiteral("   "))) {
            painter->fillRect(r, colours::maroon);
            write(0, text, colours::panel);
        } else if (kind_ == Titles) {
            painter->fillRect(r, selected ? colours::highlight : option.palette.base().color());
            painter->drawPixmap(r.left() + 2, r.top(), smallIcon(titleIconIndex));
            write(20, text, option.palette.text().color());
        } else {
            painter->fillRect(r, option.palette.base().color());
            const QColor colour = text.startsWith(QLatin1Char(' ')) ? QColor(0, 0, 255) : option.palette.text().color();
            if (text.startsWith(QLatin1Char('-'))) {
                painter->drawPixmap(r.left(), r.top(), smallIcon(titleIconIndex));
                write(18, text.mid(1).trimmed(), colour);
            } else {
                write(18, text, colour);
            }
        }
        painter->restore();
    }

private:
    Kind kind_;
    int rowHeight_;
};

void hideAll(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        if (w)
            w->hide();
}

void showAll(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        if (w) {
            w->show();
            w->raise();
        }
}

} // namespace

BasicState &basicState() { return store.get(); }

// ---- Pure operations -------------------------------------------------------------

bool isBasicHeading(const Table60 &fpba, int t)
{
    if (t < 1 || t > fpba.count || t > fpba.capacity)
        return false;
    return fpba.bytes(t).mid(1, 1) == "-";
}

QString basicTitleText(const Table60 &fpba, int t)
{
    if (t < 1 || t > fpba.count || t > fpba.capacity)
        return {};
    return rightTrimmed(fpba.text(t).mid(1, 60));
}

QList<BasicTitleRow> basicTitleRows(const Table60 &fpba, const BasicGroups &groups, int g)
{
    QList<BasicTitleRow> rows;
    if (g < 1 || g > basicHeadLines)
        return rows;
    const QByteArray code = groups.code[size_t(g)].bytes().left(3);
    QByteArray seen;
    for (char letter : code) {
        if (letter == ' ' || seen.contains(letter))
            continue;
        seen += letter;
        for (int t = 1; t <= fpba.count && t <= fpba.capacity; ++t) {
            const QByteArray line = fpba.bytes(t);
            if (line.isEmpty() || line[0] != letter)
                continue;
            BasicTitleRow r;
            r.title = t;
            r.heading = isBasicHeading(fpba, t);
            r.text = basicTitleText(fpba, t);
            if (r.heading)
                r.text.remove(0, 1);
            rows << r;
        }
    }
    return rows;
}

bool isPlacesGroup(const BasicGroups &groups, int g)
{
    return g >= 1 && g <= basicHeadLines && groups.code[size_t(g)].bytes().startsWith('0');
}

int rowUnderPointer(int y, int itemHeight, int firstVisible, int count)
{
    if (y < 0 || itemHeight <= 0)
        return 0;
    const int r = y / itemHeight + firstVisible + 1;
    return r >= 1 && r <= count ? r : 0;
}

QStringList basicInformationLines(const Table100 &informa, int code)
{
    QStringList out;
    for (int i = 1; i <= informa.count && i <= informa.capacity; ++i) {
        const QByteArray line = informa.bytes(i);
        if (codeOf(line) == code)
            out << rightTrimmed(informa.text(i).mid(2, 60));
    }
    return out;
}

QStringList hoverJobLines(const Groups25 &asignaba, int t)
{
    return QStringList{QStringLiteral("    ") + it(271)} + jobLines(asignaba, t);
}

QStringList basicRequirementItems(const Table100 &informa) { return basicInformationLines(informa, requirementCode); }

QStringList basicModuleItems(const Table100 &informa, const Groups25 &asignaba, int t)
{
    return basicInformationLines(informa, moduleNoteCode) + QStringList{QString()} + moduleLines(asignaba, t, false);
}

QStringList basicJobItems(const Table100 &informa, const Groups25 &asignaba, int t)
{
    return QStringList{QString(), QStringLiteral("  ") + it(199)} + jobLines(asignaba, t) + QStringList{QString()} +
           basicInformationLines(informa, jobNoteCode);
}

int appendBasicTitlePrint(PrintBuffer &buffer, const QString &caption, const Table100 &informa,
                          const Groups25 &asignaba, int t, const QString &communityHeading,
                          const QList<QStringList> &gridRows)
{
    buffer.clear();
    buffer.setTitle(caption + QStringLiteral(" (") + it(172) + QStringLiteral(" - ") + it(263) + QStringLiteral(")"));
    const auto section = [&](int text) { buffer.appendHeading(QStringLiteral("** ") + it(text) + QStringLiteral(" **")); };
    section(29);
    for (const QString &l : basicInformationLines(informa, requirementCode))
        buffer.append(l);
    buffer.append(QString());
    section(312);
    for (const QString &l : basicInformationLines(informa, moduleNoteCode))
        buffer.append(l);
    buffer.append(QString());
    for (const QString &l : moduleLines(asignaba, t, false))
        buffer.append(l);
    buffer.append(QString());
    section(199);
    for (const QString &l : jobLines(asignaba, t))
        buffer.append(l);
    buffer.append(QString());
    for (const QString &l : basicInformationLines(informa, jobNoteCode))
        buffer.append(l);
    buffer.append(QString());
    buffer.append(it(323));
    buffer.appendHeading(communityHeading);
    for (const QStringList &row : gridRows) {
        const QString line = row.value(0) + QStringLiteral("  ") + row.value(1);
        if (line.startsWith(QStringLiteral("***")))
            buffer.appendHeading(line);
        else
            buffer.append(line);
    }
    return buffer.lines.count;
}

// ---- The screen --------------------------------------------------------------------

TFIniPro::TFIniPro(QWidget *parent) : ScreenWindow(parent)
{
    // The files; the components wait for the first show or entry.
    if (!dataStore().startupFailed)
        loadBasicScreen();
    basicState() = BasicState{};
}

TFIniPro::~TFIniPro() = default;

void TFIniPro::buildComponents()
{
    createComponents();
    nameComponents({
        SENDERA_NAMED(*this, degradeMapa2), SENDERA_NAMED(*this, TilArr), SENDERA_NAMED(*this, TilIzq),
        SENDERA_NAMED(*this, TilDer), SENDERA_NAMED(*this, LabelFPIp1), SENDERA_NAMED(*this, LabelAno),
        SENDERA_NAMED(*this, PanelSelTit0), SENDERA_NAMED(*this, ListSelFp), SENDERA_NAMED(*this, Labeltitulo),
        SENDERA_NAMED(*this, ListTitFP), SENDERA_NAMED(*this, ListFPExpli), SENDERA_NAMED(*this, BotLug),
        SENDERA_NAMED(*this, BotRetrocederFP), SENDERA_NAMED(*this, PanelCarSel), SENDERA_NAMED(*this, PanelSelTit),
        SENDERA_NAMED(*this, Listsel), SENDERA_NAMED(*this, reja), SENDERA_NAMED(*this, PanelEstrellas),
        SENDERA_NAMED(*this, mapa), SENDERA_NAMED(*this, ListSelLugFP), SENDERA_NAMED(*this, BotRequisitos),
        SENDERA_NAMED(*this, BotAsig), SENDERA_NAMED(*this, BotTra), SENDERA_NAMED(*this, BotImprimir),
        SENDERA_NAMED(*this, PanelAyuda), SENDERA_NAMED(*this, chica), SENDERA_NAMED(*this, TimerParpadeo),
        SENDERA_NAMED(*this, TimerAyuda), SENDERA_NAMED(*this, TimerAyu),
    });
    setTextsAndStyles();
}

void TFIniPro::createComponents()
{
    QWidget *c = client();
    setWindowColour(colours::panel);
    const ScreenFrame frame = addScreenFrame(c);
    degradeMapa2 = frame.floor;
    TilArr = frame.TilArr;
    TilIzq = frame.TilIzq;
    TilDer = frame.TilDer;

    LabelFPIp1 = shadowed(c, 32, 64, 518, 35, 22);
    LabelAno = shadowed(c, 584, 632, 300, 40, 22);
    PanelSelTit0 = captionPanel(c, 111, 108, 319, 28);
    ListSelFp = list(c, 111, 136, 321, 281);
    ListSelFp->setItemDelegate(new IconRowDelegate(35, 2, groupItemHeight, ListSelFp));
    ListSelFp->setCursor(Qt::PointingHandCursor);
    // The nine rows always fit: no scroll bar takes their width.
    ListSelFp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListSelFp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListTitFP = list(c, 456, 136, 406, 100);
    ListTitFP->setItemDelegate(new BasicRowDelegate(BasicRowDelegate::Titles, titleItemHeight, ListTitFP));
    ListTitFP->setCursor(Qt::PointingHandCursor);
    Labeltitulo = new QLabel(c);
    Labeltitulo->setTextFormat(Qt::PlainText);
    place(Labeltitulo, 456, 111, 406, 22);
    setInterfaceFont(Labeltitulo, 12);
    setTextColour(Labeltitulo, colours::navy);
    ListFPExpli = list(c, 456, 240, 405, 140);
    ListFPExpli->setCursor(Qt::ForbiddenCursor);
    for (QListWidget *l : {ListSelFp, ListTitFP}) {
        l->setMouseTracking(true);
        l->viewport()->setMouseTracking(true);
        l->viewport()->installEventFilter(this);
        l->setSelectionMode(QAbstractItemView::MultiSelection);
    }
    BotLug = button(c, 111, 432, 209);
    BotRetrocederFP = button(c, 335, 432, 90);

    PanelEstrellas = new RegionMap(c, RegionMapOptions::basic());
    mapa = PanelEstrellas->mapa;
    PanelCarSel = captionPanel(c, 480, 92, 441, 44);
    PanelSelTit = captionPanel(c, 480, 136, 442, 29);
    Listsel = list(c, 481, 162, 441, 327);
    Listsel->setItemDelegate(new BasicRowDelegate(BasicRowDelegate::Details, 18, Listsel));
    reja = new CentreGrid(c, 320, 80);
    place(reja, 480, 162, 441, 327);
    setInterfaceFont(reja, 9);
    setBackground(reja, colours::panel);
    ListSelLugFP = list(c, 152, 162, 245, 217);
    BotRequisitos = button(c, 435, 504, 145);
    BotAsig = button(c, 592, 504, 105);
    BotTra = button(c, 712, 504, 129);
    BotImprimir = button(c, 864, 504, 89);

    PanelAyuda = new QFrame(c);
    PanelAyuda->setFrameShape(QFrame::Panel);
    PanelAyuda->setFrameShadow(QFrame::Raised);
    place(PanelAyuda, 111, 484, 286, 184);
    setBackground(PanelAyuda, colours::helpPanel);
    chica = new QLabel(PanelAyuda);
    place(chica, 0, 8, menuFrameWidth, menuFrameHeight);
    constexpr std::array<int, 7> helpTops = {14, 37, 60, 83, 106, 130, 154};
    for (size_t i = 0; i < LabelAyu.size(); ++i) {
        LabelAyu[i] = new QLabel(PanelAyuda);
        LabelAyu[i]->setObjectName(QStringLiteral("LabelAyu%1").arg(i + 1));
        LabelAyu[i]->setTextFormat(Qt::PlainText);
        place(LabelAyu[i], 70, helpTops[i], 212, 20);
        setInterfaceFont(LabelAyu[i], 9);
    }

    TimerParpadeo = new QTimer(this);
    TimerParpadeo->setInterval(200);
    TimerAyuda = new QTimer(this);
    TimerAyuda->setInterval(300);
    TimerAyu = new QTimer(this);
    TimerAyu->setInterval(200);

    hideAll({PanelAyuda, ListSelFp, Labeltitulo, ListTitFP, ListFPExpli, BotLug, BotRetrocederFP, PanelCarSel, PanelSelTit,
             Listsel, reja, PanelEstrellas, ListSelLugFP, BotRequisitos, BotAsig, BotTra, BotImprimir});
    PanelEstrellas->hideHoverLabel();

    CentreListingComponents l;
    l.screen = this;
    l.map = PanelEstrellas;
    l.reja = reja;
    l.ListSelLugFP = ListSelLugFP;
    l.PanelSelTit = PanelSelTit;
    l.PanelCarSel = PanelCarSel;
    l.listSelFP = Listsel;
    l.BotImprimir = BotImprimir;
    l.BotRetrocederFP = BotRetrocederFP;
    l.titleIcon = smallIcon(titleIconIndex);
    l.placeIcon = smallIcon(placeIconIndex);
    listings = new CentreListings(l, ListingOptions::basic(), this);

    connect(BotLug, &QAbstractButton::clicked, this, &TFIniPro::BotLugClick);
    connect(BotRetrocederFP, &QAbstractButton::clicked, this, &TFIniPro::BotRetrocederFPClick);
    connect(BotRequisitos, &QAbstractButton::clicked, this, &TFIniPro::BotRequisitosClick);
    connect(BotAsig, &QAbstractButton::clicked, this, &TFIniPro::botAsigClick);
    connect(BotTra, &QAbstractButton::clicked, this, &TFIniPro::BotTraClick);
    connect(BotImprimir, &QAbstractButton::clicked, this, &TFIniPro::BotImprimirClick);
    connect(TimerParpadeo, &QTimer::timeout, this, &TFIniPro::TimerParpadeoTimer);
    connect(TimerAyuda, &QTimer::timeout, this, &TFIniPro::TimerAyudaTimer);
    connect(TimerAyu, &QTimer::timeout, this, &TFIniPro::TimerAyuTimer);
    // The help runs once, when the screen first gets its components.
    TimerAyuda->start();
    // A click on a community since the title was chosen allows its print.
    connect(listings, &CentreListings::centresForTitleListed, this, [] { basicState().communityListed = true; });
    answerEnter(ListSelLugFP);

    // The nine groups.
    const BasicGroups &g = vocationalData().basicGroups;
    for (int k = 1; k <= basicHeadLines; ++k) {
        auto *item = new QListWidgetItem(rightTrimmed(g.name[size_t(k)].str()), ListSelFp);
        item->setData(IconRowDelegate::iconRole, groupIcons[size_t(k - 1)]);
    }
}

void TFIniPro::setTextsAndStyles()
{
    setWindowTitle(it(338) + QStringLiteral("  ") + dataStore().centreName.trimmed());
    const Table100 &informa = startupTables().informaL;
    LabelFPIp1->setText(screenTitleLine <= informa.count ? informa.text(screenTitleLine).mid(3, 60).trimmed()
                                                          : QString());
    LabelAno->setText(it(175) + QStringLiteral("  ") + courseYear);
    PanelSelTit0->setText(it(577).trimmed());
    Labeltitulo->setText(it(487));
    BotLug->setText(it(584));
    BotRetrocederFP->setText(it(82));
    BotRequisitos->setText(it(277));
    BotAsig->setText(it(30));
    BotTra->setText(it(278));
    BotImprimir->setText(it(36));
}

void TFIniPro::stopTimers()
{
    if (!componentsBuilt())
        return;
    TimerParpadeo->stop();
    TimerAyuda->stop();
    TimerAyu->stop();
}

void TFIniPro::TimerAyudaTimer()
{
    BasicState &s = basicState();
    const int tick = ++s.helpTicks;
    // Only while the groups show: a title chosen meanwhile keeps its place.
    if (!ListSelFp->isHidden())
        showAll({PanelAyuda});
    if (tick >= 1 && tick <= 6)
        LabelAyu[size_t(tick - 1)]->setText(it(568 + tick));
    else if (tick == 7)
        LabelAyu[6]->clear();
    if (tick >= 1 && tick <= walkingFrameCount)
        chica->setPixmap(QPixmap::fromImage(walkingFrame(tick - 1)));
    if (tick >= 9) {
        TimerAyuda->stop();
        s.helpTicks = 0;
        s.headingBlinks = 0;
        TimerAyu->start();
    }
}

void TFIniPro::TimerAyuTimer()
{
    BasicState &s = basicState();
    ++s.headingBlinks;
    PanelSelTit0->setText(s.headingBlinks % 2 ? it(577).trimmed() : QString());
    if (s.headingBlinks > 12) {
        TimerAyu->stop();
        s.headingBlinks = 0;
    }
}

// ---- Entry -------------------------------------------------------------------------------

void TFIniPro::entryClick()
{
    ensureComponents();
    Navigation &nav = navigation();
    nav.titlesPath = true;
    nav.placesPath = false;
    showAll({PanelSelTit0, ListSelFp, BotLug, BotRetrocederFP});
}

bool TFIniPro::eventFilter(QObject *watched, QEvent *event)
{
    if (componentsBuilt() && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
        auto *list = watched == ListSelFp->viewport() ? ListSelFp
                     : watched == ListTitFP->viewport() ? ListTitFP
                                                        : nullptr;
        if (list) {
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (event->type() == QEvent::MouseMove) {
                if (list == ListSelFp)
                    ListSelFpMouseMove(p.y());
                else
                    ListTitFPMouseMove(p.y());
                return false;
            }
            QListWidgetItem *item = list->itemAt(p);
            const int row = item ? list->row(item) : -1;
            if (list == ListSelFp)
                ListSelFpMouseUp(row);
            else
                ListTitFPMouseUp(row);
            return true;
        }
    }
    return ScreenWindow::eventFilter(watched, event);
}

// ---- Groups and titles ---------------------------------------------------------------------

void TFIniPro::ListSelFpMouseMove(int y)
{
    BasicState &s = basicState();
    if (s.groupChosen)
        return;
    const int r = rowUnderPointer(y, groupItemHeight, ListSelFp->indexAt(QPoint(1, 1)).row() < 0
                                                          ? 0
                                                          : ListSelFp->indexAt(QPoint(1, 1)).row(),
                                  ListSelFp->count());
    if (r == 0 || r == s.hoveredGroup)
        return;
    ListSelFp->clearSelection();
    ListSelFp->item(r - 1)->setSelected(true);
    s.hoveredGroup = r;
}

void TFIniPro::ListSelFpMouseUp(int row)
{
    if (row < 0 || row >= ListSelFp->count())
        return; // a release on no row chooses nothing
    BasicState &s = basicState();
    s.groupChosen = true;
    s.group = row + 1;
    ListSelFp->clearSelection();
    ListSelFp->item(row)->setSelected(true);
    ListSelFp->setCurrentRow(row, QItemSelectionModel::Current);
    if (isPlacesGroup(vocationalData().basicGroups, s.group)) {
        BotLugClick();
        return;
    }
    s.hoveredTitle = 0;
    s.rows = basicTitleRows(vocationalData().fpba, vocationalData().basicGroups, s.group);
    ListTitFP->clear();
    for (const BasicTitleRow &r : s.rows) {
        auto *item = new QListWidgetItem(r.text, ListTitFP);
        item->setData(IconRowDelegate::iconRole, titleIconIndex);
    }
    const QRect rowRect = ListSelFp->visualItemRect(ListSelFp->item(row));
    place(ListTitFP, 456, ListSelFp->y() + rowRect.top(), 406, titleItemHeight * int(s.rows.size()) + 16);
    Labeltitulo->move(ListTitFP->x(), ListTitFP->y() - 25);
    showAll({ListTitFP, Labeltitulo});
    showJobsBelowTitles();
}

void TFIniPro::showJobsBelowTitles()
{
    ListFPExpli->clear();
    ListFPExpli->move(ListTitFP->x(), ListTitFP->y() + ListTitFP->height() + 5);
    showAll({ListFPExpli});
}

void TFIniPro::ListTitFPMouseMove(int y)
{
    BasicState &s = basicState();
    const int first = qMax(0, ListTitFP->indexAt(QPoint(1, 1)).row());
    const int r = rowUnderPointer(y, titleItemHeight, first, ListTitFP->count());
    if (r == 0 || r == s.hoveredTitle || r > s.rows.size())
        return;
    ListTitFP->clearSelection();
    ListTitFP->item(r - 1)->setSelected(true);
    s.hoveredTitle = r;
    showJobsBelowTitles();
    const BasicTitleRow &row = s.rows[r - 1];
    if (!row.heading)
        ListFPExpli->addItems(hoverJobLines(vocationalData().asignaba, row.title));
}

void TFIniPro::ListTitFPMouseUp(int row)
{
    BasicState &s = basicState();
    if (row < 0 || row >= s.rows.size() || s.rows[row].heading)
        return;
    s.title = s.rows[row].title;
    s.groupChosen = false;
    s.communityListed = false;
    hideAll({BotLug, ListTitFP, ListFPExpli, Labeltitulo, ListSelFp, PanelSelTit0, PanelAyuda});
    Listsel->clear();
    PanelSelTit->setText(QString());
    PanelCarSel->setText(basicTitleText(vocationalData().fpba, s.title));
    showAll({PanelEstrellas, Listsel, PanelSelTit, BotRequisitos, BotAsig, BotTra, BotImprimir, BotRetrocederFP,
             PanelCarSel});
    listings->setTitle(s.title);
    s.blinkCount = 0;
    TimerParpadeo->start();
    Navigation &nav = navigation();
    nav.titlesPath = true;
    nav.placesPath = false;
}

void TFIniPro::TimerParpadeoTimer()
{
    BasicState &s = basicState();
    ++s.blinkCount;
    PanelCarSel->setText(s.blinkCount % 2 ? basicTitleText(vocationalData().fpba, s.title) : QString());
    if (s.blinkCount >= blinkTicks) {
        TimerParpadeo->stop();
        s.blinkCount = 0;
    }
}

// ---- A chosen title's details ----------------------------------------------------------------

void TFIniPro::showDetails(int caption, const QStringList &items)
{
    reja->hide();
    PanelSelTit->setText(it(caption));
    Listsel->clear();
    Listsel->setFont(reja->font());
    Listsel->addItems(items);
    Listsel->scrollToTop();
    showAll({Listsel});
}

void TFIniPro::BotRequisitosClick() { showDetails(29, basicRequirementItems(startupTables().informaL)); }

void TFIniPro::botAsigClick()
{
    showDetails(312, basicModuleItems(startupTables().informaL, vocationalData().asignaba, basicState().title));
}

void TFIniPro::BotTraClick()
{
    showDetails(312, basicJobItems(startupTables().informaL, vocationalData().asignaba, basicState().title));
}

// ---- Places path ------------------------------------------------------------------------------

void TFIniPro::BotLugClick()
{
    hideAll({ListSelFp, PanelSelTit0, PanelAyuda, ListTitFP, ListFPExpli, Labeltitulo, BotLug});
    basicState().groupChosen = false;
    listings->botLug2Click();
    PanelSelTit->setText(it(190));
}

// ---- Printing ----------------------------------------------------------------------------------

void TFIniPro::BotImprimirClick()
{
    BasicState &s = basicState();
    if (navigation().placesPath) {
        listings->BotImprimirClick();
        return;
    }
    if (!s.communityListed) {
        platform().messageBox(it(585));
        return;
    }
    s.printMode = true;
    QList<QStringList> grid;
    for (int r = 0; r < reja->rowCount(); ++r)
        grid << QStringList{reja->text(r, 0), reja->text(r, 1)};
    PrintBuffer &buffer = printBuffer();
    const int n = appendBasicTitlePrint(
        buffer, PanelCarSel->text().isEmpty() ? basicTitleText(vocationalData().fpba, s.title) : PanelCarSel->text(),
        startupTables().informaL, vocationalData().asignaba, s.title,
        communityPrintHeading(placeData().comunida, regionSelection().community, false), grid);
    reja->hide();
    Listsel->clear();
    for (int i = 1; i <= n; ++i)
        Listsel->addItem(buffer.lines.text(i));
    QFont f = Listsel->font();
    f.setFamily(QString::fromLatin1(monospacedFamily));
    Listsel->setFont(f);
    showAll({Listsel});
    s.printMode = false;
    if (confirmPrint(this))
        printList(buffer, n, true, 10);
}

// ---- Back ---------------------------------------------------------------------------------------

void TFIniPro::BotRetrocederFPClick()
{
    Navigation &nav = navigation();
    TimerParpadeo->stop();
    if (nav.placesPath) {
        const bool mapWasShown = !PanelEstrellas->isHidden() && ListSelLugFP->isHidden();
        if (!mapWasShown) {
            listings->BotRetrocederFPClick();
            return;
        }
        reja->empty();
        hideAll({reja, PanelSelTit, PanelCarSel, BotImprimir, ListSelLugFP, Listsel, PanelEstrellas});
        PanelEstrellas->hideHoverLabel();
        leave();
        return;
    }
    reja->empty();
    hideAll({PanelSelTit, PanelCarSel, reja, BotImprimir, BotAsig, BotTra, Listsel, BotRequisitos, ListFPExpli,
             PanelEstrellas, ListTitFP, Labeltitulo, ListSelLugFP});
    PanelEstrellas->hideHoverLabel();
    if (!ListSelFp->isHidden()) {
        leave();
        return;
    }
    basicState().groupChosen = false;
    showAll({ListSelFp, PanelSelTit0, BotLug, BotRetrocederFP});
}

// Closing the window asks nothing: it steps back once, hides and shows the
// main menu (after a failed start the kit's own close ends the program).
void TFIniPro::closeEvent(QCloseEvent *event)
{
    if (dataStore().startupFailed) {
        ScreenWindow::closeEvent(event);
        return;
    }
    stopTimers();
    event->ignore(); // hidden, not closed: the screen lives until the program ends
    if (componentsBuilt() && isVisible())
        BotRetrocederFPClick();
    hide();
    if (QWidget *menu = navigation().mainMenu.data()) {
        menu->show();
        menu->raise();
        menu->activateWindow();
    }
}

void TFIniPro::leave()
{
    hideAll({PanelAyuda, ListSelFp, PanelSelTit0, BotRetrocederFP, BotLug, ListTitFP, ListFPExpli, Labeltitulo});
    Navigation &nav = navigation();
    nav.titlesPath = false;
    nav.placesPath = false;
    basicState().groupChosen = false;
    if (nav.hideOnly) {
        nav.hideOnly = false;
        hide();
        return;
    }
    QWidget *next = nav.fromAssistant ? nav.assistant.data() : nav.mainMenu.data();
    if (next)
        handOverTo(next);
    else
        hide();
}

} // namespace sendera

/*
 * Runs a two-list self-assessment in which ticks become scores per itinerary, a ranked grid, a
 * detail list, and printed or saved documents. The free functions turn tick lists and loaded
 * tables into scores and text, while the form's slots mostly swap widgets that share one
 * rectangle. AdviceState is the single source of truth: selections and grid rows are redrawn from
 * it. FormShow has to come first because it gets the widgets built; then openList fills a list,
 * VerResulClick scores it, and MenuMediaClick averages both and reveals the print and save
 * buttons.
 */
#include "formconsejo.h"

#include "guidefiles.h"
#include "keyboard.h"
#include "menubutton.h"
#include "smallicons.h"
#include "navigation.h"
#include "platform.h"
#include "principal_images.h"
#include "printing.h"
#include "questionnaireloads.h"
#include "resultsfile.h"
#include "shadowlabel.h"
#include "state.h"
#include "texts.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace sendera {

namespace {

// Indexed by itinerary number from 1, so entry 0 is only filler; itinerary 3, for instance, takes
// icon 16. A new itinerary needs an entry here as well as a larger adviceItineraries.
constexpr std::array<int, adviceItineraries + 1> itineraryIcons = {0, 1, 9, 16, 13, 25, 29, 17, 23, 24, 14, 27, 26};
constexpr int artsItinerary = 11;
constexpr int detailWidth = 60;
const QColor pressedMenu(128, 0, 128);

// Pads short text and cuts long text, so the result has exactly `width` characters. resultLine and
// showGrid rely on that to find the score by position.
QString fit(const QString &s, int width) { return s.leftJustified(width, QLatin1Char(' '), true); }

QString itineraryName(int g) { return guidanceData().itinerar.text(g).trimmed(); }

QStringList textRange(int first, int last)
{
    QStringList lines;
    for (int n = first; n <= last; ++n)
        lines << it(n);
    return lines;
}

// Each known topic yields exactly eight lines, one per LabelAyu label, with empty strings as
// filler: topic 4 is one text plus the seven from 357 to 363. An unknown topic gives no lines,
// which leaves the help panel blank.
QStringList helpTopic(int topic)
{
    switch (topic) {
    case 4: return QStringList{it(355)} + textRange(357, 363);
    case 5: return QStringList{it(356)} + textRange(357, 363);
    case 6: return textRange(364, 371);
    case 8: return textRange(378, 384) << QString();
    case 17: return (QStringList{QString()} + textRange(410, 413)) << QString() << QString() << QString();
    case 18:
        return (QStringList{QString(), QString()} + textRange(415, 417)) << QString() << QString() << QString();
    case 19: return textRange(22, 28) << QString();
    default: return {};
    }
}

// The higher vocational titles heading; the arts itinerary first names the
// higher artistic studies.
QStringList higherHeading(int g)
{
    if (g == artsItinerary)
        return {it(386), QString(), it(387), it(388), it(389)};
    return {it(326)};
}

QPushButton *button(QWidget *parent, int left, int top, int width, int height)
{
    auto *b = new QPushButton(parent);
    place(b, left, top, width, height);
    b->setCursor(Qt::PointingHandCursor);
    setInterfaceFont(b, 10);
    return b;
}

// MultiSelection lets several rows be highlighted together, but the highlight is display only: the
// ticks live in AdviceState and showTicks paints them.
QListWidget *tickList(QWidget *parent)
{
    auto *l = new QListWidget(parent);
    place(l, 10, 50, 600, 480);
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    setInterfaceFont(l, 11);
    setBackground(l, colours::panel);
    return l;
}

void hideAll(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        w->hide();
}

} // namespace

// ---- Pure parts ------------------------------------------------------------------

double itineraryScore(const NumberList &members, const QList<bool> &ticked)
{
    // Without this return the division at the end would have a zero divisor.
    if (members.size() == 0)
        return 0; // an itinerary without members scores nothing
    int count = 0;
    for (int j = 1; j <= members.size(); ++j) {
        const int k = members.at(j);
        // Numbers outside the tick list count as not ticked, yet they stay in the divisor and so
        // lower the score.
        if (k >= 1 && k <= ticked.size() && ticked[k - 1])
            ++count;
    }
    // With 3 of 8 members ticked this is 3.01 * 10 / 8 = 3.7625, shown as 3.8. The 0.01 weighs
    // more in small groups, so among itineraries with nothing ticked the one with fewer members
    // ranks higher. A full group of one member gives 10.1, which still fits the four characters of
    // resultLine.
    return (0.01 + count) * 10 / members.size();
}

// Slot 0 stays at zero because itineraries are numbered from 1; `record` selects which set of
// groups, qualities or interests, the ticks are measured against.
ItineraryScores scoreItineraries(int record, const QList<bool> &ticked)
{
    ItineraryScores scores{};
    for (int g = 1; g <= adviceItineraries; ++g)
        scores[size_t(g)] = itineraryScore(guidanceData().groups.members(record, g), ticked);
    return scores;
}

ItineraryScores averageScores(const ItineraryScores &qualities, const ItineraryScores &interests)
{
    ItineraryScores out{};
    for (int g = 1; g <= adviceItineraries; ++g)
        out[size_t(g)] = (qualities[size_t(g)] + interests[size_t(g)]) * 0.5;
    return out;
}

QList<int> rankItineraries(const ItineraryScores &scores)
{
    QList<int> order;
    for (int g = 1; g <= adviceItineraries; ++g)
        order << g;
    // The sort has to be stable for ties to keep their order: if itineraries 2 and 5 both score
    // 5.0 and 7 scores 6.0, the result starts 7, 2, 5. It compares full doubles, so two lines that
    // both show 3.8 may still differ in rank.
    std::stable_sort(order.begin(), order.end(),
                     [&scores](int a, int b) { return scores[size_t(a)] > scores[size_t(b)]; });
    return order;
}

QString resultLine(int itinerary, double score)
{
    // The line is 55 + 4 = 59 characters, with a score such as 3.8 padded on the left to four.
    // Both showGrid and printableScoreLine take the score from these fixed positions, so a change
    // of width has to reach them too.
    return fit(itineraryName(itinerary), adviceNameWidth)
           + QString::number(score, 'f', 1).rightJustified(4, QLatin1Char(' '), true);
}

QStringList rankedLines(const ItineraryScores &scores)
{
    QStringList lines;
    for (int g : rankItineraries(scores))
        lines << resultLine(g, scores[size_t(g)]);
    return lines;
}

// The inversion comes first and the level rules run whether p was ticked or unticked. Clicking an
// unticked 2 ticks 0, 1 and 2; clicking it again clears 2 alone and leaves 0 and 1 ticked.
// Positions 0 and 3, the lowest levels, change only themselves.
void tickQuality(QList<bool> &ticks, int p)
{
    if (p < 0 || p >= ticks.size())
        return;
    ticks[p] = !ticks[p];
    const auto tick = [&ticks](int k) {
        // Guards against a quality table shorter than the fixed positions used below.
        if (k < ticks.size())
            ticks[k] = true;
    };
    switch (p) {
    case 1: tick(0); break;
    case 2: tick(0); tick(1); break;
    case 4: tick(3); break;
    case 5: tick(3); tick(4); break;
    default: break;
    }
}

// A degree can belong to two itineraries. The single `or` test lists it once even when both of its
// fields hold g, and the titles keep table order.
QList<int> itineraryDegrees(int g)
{
    QList<int> titles;
    const UniversityData &u = universityData();
    for (int t = 1; t <= qMin(u.carreran.count, maxTitles); ++t)
        if (u.title[size_t(t)][FieldItinerary1] == g || u.title[size_t(t)][FieldItinerary2] == g)
            titles << t;
    return titles;
}

QList<int> itineraryHigherTitles(int g)
{
    QList<int> titles;
    const VocationalData &v = vocationalData();
    for (int t = 1; t <= qMin(v.fp.lines.count, HigherTitleRows::rows); ++t)
        for (int k = fprow::firstItinerary; k <= fprow::lastItinerary; ++k)
            if (v.datfps.value(t, k) == g) {
                titles << t;
                // Stops at the first matching column, so a title that names g in several columns
                // is listed once.
                break;
            }
    return titles;
}

// The limit is in UTF-8 bytes, not characters, so an accented letter costs two. A summary line has
// 8 spaces of indent plus 59 characters, 67 in all; in plain ASCII the head loses 2 characters to
// reach 65, and each accented letter costs one more. Expects a line that ends in a four-character
// score, as resultLine builds it.
QString printableScoreLine(const QString &line)
{
    const QString score = line.right(4);
    QString head = line.left(line.size() - 4);
    while (!head.isEmpty() && (head + score).toUtf8().size() > printLineBytes)
        head.chop(1);
    return head + score;
}

// Builds the rows in display order: name, blank row, degrees heading, degrees, blank row, higher
// titles heading, titles. An itinerary without degrees or titles still gets both headings.
QStringList itineraryDetails(int g)
{
    QStringList lines{itineraryName(g), QString(detailWidth, QLatin1Char(' ')), fit(it(327), detailWidth)};
    for (int t : itineraryDegrees(g))
        lines << universityData().carreran.text(t).trimmed();
    lines << QString();
    for (const QString &h : higherHeading(g))
        lines << fit(h, detailWidth);
    for (int t : itineraryHigherTitles(g))
        lines << vocationalData().fp.lines.text(t).trimmed().left(detailWidth);
    return lines;
}

// ---- Creation ----------------------------------------------------------------------

TFormCon::TFormCon(QWidget *parent) : ScreenWindow(parent)
{
    setWindowTitle(it(338) + QStringLiteral("  ") + dataStore().centreName);
    // After a failed startup the advice data is not loaded, and the window is left with its title
    // only.
    if (dataStore().startupFailed)
        return;
    loadAdviceScreen();
}

void TFormCon::buildComponents()
{
    QWidget *c = client();
    setWindowColour(colours::panel);
    addScreenFrame(c);

    PanelMenuCon = new QFrame(c);
    PanelMenuCon->setFrameShape(QFrame::Panel);
    PanelMenuCon->setFrameShadow(QFrame::Raised);
    place(PanelMenuCon, 60, 60, 280, 230);
    setBackground(PanelMenuCon, colours::helpPanel);
    // Addresses of the member pointers, so that the loop can create the four entries and store
    // each in its own field, 50 units apart.
    std::array<MenuButton **, 4> entries = {&Menucua, &MenuGus, &MenuMedia, &MenuRetroCon};
    for (size_t i = 0; i < entries.size(); ++i) {
        auto *b = new MenuButton(PanelMenuCon);
        place(b, 15, 25 + int(i) * 50, 250, MenuButton::buttonHeight);
        *entries[i] = b;
    }

    PanelListCon = new QFrame(c);
    place(PanelListCon, 370, 40, 620, 600);
    setBackground(PanelListCon, colours::panel);
    setTextColour(PanelListCon, colours::maroon);
    PanelResCon = new QLabel(PanelListCon);
    PanelResCon->setTextFormat(Qt::PlainText);
    PanelResCon->setAlignment(Qt::AlignCenter);
    place(PanelResCon, 10, 8, 600, 34);
    setBackground(PanelResCon, colours::green);
    setInterfaceFont(PanelResCon, 10, true);
    ListCua = tickList(PanelListCon);
    Listint = tickList(PanelListCon);
    // This table, the two tick lists and ListCarreras occupy the same rectangle. The slots
    // therefore hide the others whenever they show one.
    ListResul = new QTableWidget(0, 2, PanelListCon);
    place(ListResul, 10, 50, 600, 480);
    ListResul->horizontalHeader()->hide();
    ListResul->verticalHeader()->hide();
    ListResul->verticalHeader()->setDefaultSectionSize(32);
    ListResul->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListResul->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListResul->setSelectionMode(QAbstractItemView::SingleSelection);
    ListResul->setColumnWidth(0, 480);
    ListResul->setColumnWidth(1, 60);
    ListResul->setIconSize(QSize(menuIconSize, menuIconSize));
    ListResul->setMouseTracking(true);
    // Without tracking, Qt sends mouse moves only while a button is held, and the hint label that
    // follows the pointer would not appear on a plain hover.
    ListResul->viewport()->setMouseTracking(true);
    setInterfaceFont(ListResul, 11);
    setBackground(ListResul, colours::panel);
    ListCarreras = new QListWidget(PanelListCon);
    place(ListCarreras, 10, 50, 600, 480);
    setInterfaceFont(ListCarreras, 11);
    setBackground(ListCarreras, colours::highlight);

    VerResul = button(PanelListCon, 10, 545, 140, 40);
    // Shares its place with VerResul: the two are opposite steps, scoring the ticks and going back
    // to them, and the slots that show one hide the other.
    revisa = button(PanelListCon, 10, 545, 140, 40);
    acabarCua = button(PanelListCon, 160, 545, 140, 40);
    ImpResul = button(PanelListCon, 310, 545, 140, 40);
    grabar = button(PanelListCon, 460, 545, 150, 40);

    payuda = new QFrame(c);
    place(payuda, 40, 320, 320, 290);
    payuda->setFrameShape(QFrame::Panel);
    setBackground(payuda, colours::panel);
    for (int i = 0; i < 8; ++i) {
        LabelAyu[size_t(i)] = new QLabel(payuda);
        LabelAyu[size_t(i)]->setTextFormat(Qt::PlainText);
        place(LabelAyu[size_t(i)], 70, 12 + i * 32, 245, 30);
    }
    chica = new QLabel(payuda);
    place(chica, 6, 60, menuFrameWidth, menuFrameHeight);
    TimerAyuda = new QTimer(this);
    // One help line appears per tick, so a full topic of eight lines takes about 1.6 seconds to
    // unfold.
    TimerAyuda->setInterval(200);

    LabelAviso = new QLabel(c);
    LabelAviso->setTextFormat(Qt::PlainText);
    place(LabelAviso, 990 - 240, 0, 240, 24);
    setBackground(LabelAviso, colours::highlight);
    setInterfaceFont(LabelAviso, 10);

    labelCentro = new ShadowLabel(c);
    place(labelCentro, 108, 660, 800, 40);
    labelCentro->setAlignment(Qt::AlignCenter);
    labelCentro->setText(dataStore().centreName.trimmed() + QStringLiteral(" - ") + QStringLiteral("2015/16"));
    setInterfaceFont(labelCentro, 15, true);
    setTextColour(labelCentro, colours::navy);
    labelCentro->setShadowColour(colours::white);
    labelCentro->setShadowSize(2);

    nameComponents({SENDERA_NAMED(*this, PanelMenuCon), SENDERA_NAMED(*this, Menucua),
                    SENDERA_NAMED(*this, MenuGus), SENDERA_NAMED(*this, MenuMedia),
                    SENDERA_NAMED(*this, MenuRetroCon), SENDERA_NAMED(*this, PanelListCon),
                    SENDERA_NAMED(*this, ListCua), SENDERA_NAMED(*this, Listint), SENDERA_NAMED(*this, ListResul),
                    SENDERA_NAMED(*this, PanelResCon), SENDERA_NAMED(*this, ListCarreras),
                    SENDERA_NAMED(*this, VerResul), SENDERA_NAMED(*this, revisa), SENDERA_NAMED(*this, acabarCua),
                    SENDERA_NAMED(*this, ImpResul), SENDERA_NAMED(*this, grabar), SENDERA_NAMED(*this, payuda),
                    SENDERA_NAMED(*this, chica), SENDERA_NAMED(*this, TimerAyuda),
                    SENDERA_NAMED(*this, LabelAviso), SENDERA_NAMED(*this, labelCentro)});
    for (int i = 0; i < 8; ++i)
        LabelAyu[size_t(i)]->setObjectName(QStringLiteral("LabelAyu%1").arg(i + 1));

    Menucua->setText(it(301));
    MenuGus->setText(it(302));
    MenuMedia->setText(it(303));
    MenuRetroCon->setText(it(82));
    acabarCua->setText(it(511));
    revisa->setText(it(328));
    VerResul->setText(it(287));
    LabelAviso->setText(it(283));
    ImpResul->setText(it(36));
    grabar->setText(it(330));
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{Menucua, MenuGus, MenuMedia, MenuRetroCon,
                                                                       acabarCua, revisa, VerResul, ImpResul, grabar})
        b->setAccessibleName(b->text());

    connect(Menucua, &QAbstractButton::clicked, this, &TFormCon::MenucuaClick);
    connect(MenuGus, &QAbstractButton::clicked, this, &TFormCon::MenuGusClick);
    connect(MenuMedia, &QAbstractButton::clicked, this, &TFormCon::MenuMediaClick);
    connect(MenuRetroCon, &QAbstractButton::clicked, this, &TFormCon::MenuRetroConClick);
    connect(VerResul, &QPushButton::clicked, this, &TFormCon::VerResulClick);
    connect(revisa, &QPushButton::clicked, this, &TFormCon::revisaClick);
    connect(acabarCua, &QPushButton::clicked, this, &TFormCon::acabarCuaClick);
    connect(ImpResul, &QPushButton::clicked, this, &TFormCon::ImpResulClick);
    connect(grabar, &QPushButton::clicked, this, &TFormCon::grabarClick);
    connect(TimerAyuda, &QTimer::timeout, this, &TFormCon::TimerAyudaTimer);
    // The signal also carries a column, which is dropped because a double click anywhere in the
    // row opens the same itinerary.
    connect(ListResul, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ListResulClick(row); });
    connect(ListCarreras, &QListWidget::itemClicked, this, &TFormCon::ListCarrerasClick);
    answerEnter(ListResul, EnterActs::AsDoubleClick);
    // Enter ticks an interest as it ticks a quality.
    answerEnter(Listint);
    // The event filter consumes mouse releases on this list before the view can emit `clicked`, so
    // a mouse click does not reach ListintMouseUp twice and flip the row back.
    connect(Listint, &QListWidget::clicked, this, [this](const QModelIndex &i) { ListintMouseUp(i.row()); });
    answerEnter(ListCarreras);
    // ListCua itself is watched for keys and the viewports for the mouse, since Qt delivers an
    // item view's mouse events to its viewport. ListCarreras is left out and keeps its normal
    // click handling.
    for (QWidget *w : {ListCua->viewport(), Listint->viewport(), ListResul->viewport(),
                       static_cast<QWidget *>(ListCua)})
        w->installEventFilter(this);

    // Only the menu is visible at the start; the slots reveal the rest step by step.
    hideAll({ListCua, Listint, ListResul, PanelResCon, ListCarreras, VerResul, revisa, acabarCua, ImpResul, grabar,
             payuda, LabelAviso});
}

void TFormCon::stopTimers()
{
    // The timer exists only once the components are built, so the pointer may still be null here.
    if (TimerAyuda)
        TimerAyuda->stop();
}

bool TFormCon::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ListCua && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Consumes these keys so that the list does not change its own selection, which would
        // leave the display out of step with chosenQualities. Other keys pass through, so the
        // arrows still move the current row.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            ListCuaKeyPress();
            return true;
        }
        return false;
    }
    // The grid's events are only observed: returning false lets the table go on with its own
    // selection and double clicks.
    if (watched == ListResul->viewport()) {
        if (type == QEvent::MouseMove)
            ListResulMouseMove(int(static_cast<QMouseEvent *>(event)->position().y()));
        else if (type == QEvent::Leave)
            LabelAviso->hide();
        return false;
    }
    // The tick lists show the ticks: their own clicks would change them.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        return true;
    if (type != QEvent::MouseButtonRelease)
        return false;
    // The tick changes on release, in the row under the pointer at that moment, whichever row the
    // press was on.
    const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
    if (watched == ListCua->viewport())
        ListCuaMouseUp(ListCua->indexAt(pos).row());
    else if (watched == Listint->viewport())
        ListintMouseUp(Listint->indexAt(pos).row());
    return true;
}

// ---- Menu -------------------------------------------------------------------------

void TFormCon::FormShow()
{
    ensureComponents();
    resetResultsState();
    // With no list filled there is nothing to discard, so the question is skipped.
    if (!state_.qualitiesFilled && !state_.interestsFilled)
        return;
    NoticeRequest request;
    request.question = it(329);
    if (platform().notice(request) != NoticeYes)
        return;
    for (MenuButton *b : {Menucua, MenuGus, MenuMedia}) {
        setTextColour(b, Qt::black);
        QFont f = b->font();
        f.setItalic(false);
        b->setFont(f);
    }
    if (navigation().fromAssistant)
        hideAll({ListCua, Listint});
    // Clearing the flags is what starts the test afresh: the next openList refills its list and
    // resets its ticks. Any answer but yes returns earlier and keeps the ticks and the marked
    // entries.
    state_.qualitiesFilled = state_.interestsFilled = false;
}

// The purple italic stays after returning to the menu and so shows which entries have been used;
// FormShow removes it when the student starts again.
void TFormCon::markPressed(MenuButton *b)
{
    setTextColour(b, pressedMenu);
    QFont f = b->font();
    f.setItalic(true);
    b->setFont(f);
}

// Paints every row from the stored ticks, so a row that tickQuality changed indirectly is updated
// too. Rows beyond the end of `ticks` are shown unselected.
void TFormCon::showTicks(QListWidget *list, const QList<bool> &ticks)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(i < ticks.size() && ticks[i]);
}

QListWidget *TFormCon::currentList() const { return state_.mode == AdviceMode::Qualities ? ListCua : Listint; }

// Shared path of both lists. Only the pressed menu entry stays visible, and the way back to the
// menu is through VerResul and then acabarCua.
void TFormCon::openList(AdviceMode mode)
{
    const bool qualities = mode == AdviceMode::Qualities;
    MenuButton *pressed = qualities ? Menucua : MenuGus;
    markPressed(pressed);
    showHelp(qualities ? 4 : 5);
    // currentList, VerResulClick and revisaClick all depend on the mode, so it has to be set
    // before currentList is called below.
    state_.mode = mode;
    for (MenuButton *b : {Menucua, MenuGus, MenuMedia})
        b->setVisible(b == pressed);
    MenuRetroCon->hide();
    hideAll({revisa, qualities ? Listint : ListCua, ListResul, PanelResCon, ListCarreras});
    VerResul->show();
    QListWidget *list = currentList();
    list->show();
    list->setFocus();
    bool &filled = qualities ? state_.qualitiesFilled : state_.interestsFilled;
    // Filled once per test, so reopening a list from the menu keeps its ticks.
    if (!filled) {
        const Table60 &t = qualities ? guidanceData().cualidad : guidanceData().interes;
        list->clear();
        QList<bool> &ticks = qualities ? state_.chosenQualities : state_.chosenInterests;
        ticks = QList<bool>(t.count, false);
        // Table texts are numbered from 1 and rows from 0: text k lands in row k - 1, the same
        // position itineraryScore reads as the tick of number k.
        for (int k = 1; k <= t.count; ++k)
            list->addItem(t.text(k).trimmed());
        showTicks(list, ticks);
        filled = true;
    }
}

void TFormCon::MenucuaClick() { openList(AdviceMode::Qualities); }
void TFormCon::MenuGusClick() { openList(AdviceMode::Interests); }

void TFormCon::ListCuaMouseUp(int row)
{
    // A click below the last item gives row -1; the upper bound is checked in tickQuality.
    if (row < 0)
        return;
    tickQuality(state_.chosenQualities, row);
    showTicks(ListCua, state_.chosenQualities);
}

void TFormCon::ListCuaKeyPress()
{
    const int row = ListCua->currentRow();
    if (row < 0 || row >= state_.chosenQualities.size())
        return;
    // Flips this row alone; the level rules of tickQuality apply to mouse clicks and not to this
    // key path.
    state_.chosenQualities[row] = !state_.chosenQualities[row];
    showTicks(ListCua, state_.chosenQualities);
}

void TFormCon::ListintMouseUp(int row)
{
    if (row < 0 || row >= state_.chosenInterests.size())
        return;
    state_.chosenInterests[row] = !state_.chosenInterests[row];
    showTicks(Listint, state_.chosenInterests);
}

// ---- Scores -----------------------------------------------------------------------

void TFormCon::showGrid(const ItineraryScores &scores)
{
    // Kept so that ListResulClick can turn a grid row back into an itinerary number; it has to
    // match the rows filled in below.
    state_.ranking = rankItineraries(scores);
    hideAll({ListCua, Listint, ListCarreras});
    ListResul->setRowCount(adviceItineraries);
    for (int row = 0; row < adviceItineraries; ++row) {
        const int g = state_.ranking[row];
        const QString line = resultLine(g, scores[size_t(g)]);
        // The table takes ownership of the items and deletes the ones they replace, so the grid
        // can be refilled without clearing it.
        auto *name = new QTableWidgetItem(QIcon(menuIcon(itineraryIcons[size_t(g)])), line.left(adviceNameWidth));
        ListResul->setItem(row, 0, name);
        ListResul->setItem(row, 1, new QTableWidgetItem(line.mid(adviceNameWidth, 4)));
    }
    ListResul->show();
    ListResul->setCurrentCell(0, 0);
}

void TFormCon::VerResulClick()
{
    VerResul->hide();
    revisa->show();
    acabarCua->show();
    showHelp(6);
    const bool qualities = state_.mode == AdviceMode::Qualities;
    // A reference into the state, so the scores of each list outlive this view and MenuMediaClick
    // can average them later.
    ItineraryScores &scores = qualities ? state_.qualityScores : state_.interestScores;
    scores = scoreItineraries(qualities ? QualityGroups : InterestGroups,
                              qualities ? state_.chosenQualities : state_.chosenInterests);
    (qualities ? state_.qualityLines : state_.interestLines) = rankedLines(scores);
    PanelResCon->setText(it(286) + QStringLiteral("    ") + it(qualities ? 279 : 280));
    PanelResCon->show();
    showGrid(scores);
}

void TFormCon::MenuMediaClick()
{
    // Both lists must have been opened; their last scores make the average.
    if (!state_.qualitiesFilled || !state_.interestsFilled) {
        showHelp(18);
        return;
    }
    // Uses the scores stored by VerResulClick, not the current ticks: ticks changed since then
    // count only after scoring that list again.
    const ItineraryScores average = averageScores(state_.qualityScores, state_.interestScores);
    state_.averageLines = rankedLines(average);
    // Brings all three blocks of the summary up to date together. ImpResul and grabar are shown
    // only from this view, so they find the lines ready.
    state_.qualityLines = rankedLines(state_.qualityScores);
    state_.interestLines = rankedLines(state_.interestScores);
    showGrid(average);
    markPressed(MenuMedia);
    for (MenuButton *b : {Menucua, MenuGus, MenuRetroCon})
        b->hide();
    MenuMedia->show();
    hideAll({VerResul, revisa});
    acabarCua->show();
    ImpResul->show();
    grabar->setText(it(330));
    grabar->show();
    PanelResCon->setText(it(288));
    PanelResCon->show();
    showHelp(8);
}

void TFormCon::ListResulMouseMove(int y)
{
    // `y` is relative to the table while the label belongs to the window's client area, hence the
    // added offsets: with y 100 and the table's top at 50, the label moves to 230. Its horizontal
    // place does not change.
    LabelAviso->move(LabelAviso->x(), y + ListResul->y() + 80);
    LabelAviso->show();
    LabelAviso->raise();
}

void TFormCon::ListResulClick(int row)
{
    if (row < 0 || row >= state_.ranking.size())
        return;
    ListCarreras->clear();
    // The ranking belongs to the grid on show, so the same row can open different itineraries in
    // the qualities, interests and average views.
    ListCarreras->addItems(itineraryDetails(state_.ranking[row]));
    ListResul->hide();
    LabelAviso->hide();
    ListCarreras->show();
    ListCarreras->setCurrentRow(0);
    ListCarreras->setFocus();
    VerResul->hide();
}

void TFormCon::ListCarrerasClick()
{
    ListCarreras->hide();
    ListResul->show();
}

// Goes back to the list that was scored with its ticks untouched; the stored scores stay as they
// are until VerResul is pressed again.
void TFormCon::revisaClick()
{
    hideAll({revisa, PanelResCon, acabarCua, ListResul, ListCarreras});
    VerResul->show();
    currentList()->show();
    currentList()->setFocus();
}

void TFormCon::acabarCuaClick()
{
    // This button steps back one level at a time: from an itinerary's details to the grid, and
    // from the grid to the menu.
    if (!ListCarreras->isHidden()) {
        ListCarrerasClick();
        return;
    }
    for (MenuButton *b : {Menucua, MenuGus, MenuMedia, MenuRetroCon})
        b->show();
    hideAll({revisa, VerResul, ListResul, PanelResCon, acabarCua, ListCarreras, ImpResul, grabar, LabelAviso});
}

// ---- Print and save ---------------------------------------------------------------

TFormCon::Document TFormCon::summaryDocument() const
{
    Document d;
    const auto results = [&d](int indent, int heading, const QStringList &lines) {
        d.headings << int(d.lines.size());
        d.lines << QString(indent, QLatin1Char(' ')) + it(heading) << QString();
        for (const QString &l : lines) {
            d.scoreLines << int(d.lines.size());
            d.lines << QString(8, QLatin1Char(' ')) + l;
        }
    };
    d.lines << it(284) + resultsState().studentName << it(596) + QLatin1Char(' ') + it(597) << QString();
    results(26, 279, state_.qualityLines);
    d.lines << QString() << QString();
    results(26, 280, state_.interestLines);
    d.lines << QString() << QString();
    results(11, 285, state_.averageLines);
    d.lines << QString() << QString(44, QLatin1Char(' ')) + it(598);
    return d;
}

TFormCon::Document TFormCon::detailsDocument() const
{
    Document d;
    d.lines << it(340) << QString();
    // Ranks the averages again instead of reading state_.ranking, which follows whichever grid was
    // shown last. There are twelve itineraries, so the first three entries exist.
    const QList<int> best = rankItineraries(averageScores(state_.qualityScores, state_.interestScores));
    for (int i = 0; i < 3; ++i) {
        const int g = best[i];
        d.headings << int(d.lines.size());
        d.lines << itineraryName(g) << QString() << it(327);
        for (int t : itineraryDegrees(g))
            d.lines << QLatin1Char(' ') + universityData().carreran.text(t).trimmed();
        d.lines << QString();
        d.lines << higherHeading(g);
        for (int t : itineraryHigherTitles(g))
            d.lines << QLatin1Char(' ') + vocationalData().fp.lines.text(t).trimmed();
        d.lines << QString() << QString(29, QLatin1Char('_')) << QString();
    }
    return d;
}

namespace {

// Line 0 is the printout's title.
void printDocument(const TFormCon::Document &d)
{
    PrintBuffer &b = printBuffer();
    b.clear();
    b.setTitle(d.lines.value(0));
    // Starting at 1 leaves the title out and keeps buffer line numbers equal to positions in
    // `lines`, which is why the headings are passed on unchanged.
    for (int i = 1; i < d.lines.size(); ++i)
        b.setLine(i, d.scoreLines.contains(i) ? printableScoreLine(d.lines[i]) : d.lines[i]);
    // One less than the document's size because of the title, and capped at the last line the
    // buffer prints: the 51-line summary counts 50.
    b.lines.count = qMin(int(d.lines.size()) - 1, printLastLine);
    for (int h : d.headings)
        b.addHeading(h);
    printList(b, b.lines.count, true, 10);
}

} // namespace

void TFormCon::ImpResulClick()
{
    if (!askStudentName())
        return;
    if (!confirmPrint(this))
        return;
    printDocument(summaryDocument());
    NoticeRequest request;
    // The details are a second, optional printout, offered after the summary has gone out.
    request.question = it(274) + QStringLiteral(" ??");
    if (platform().notice(request) == NoticeYes)
        printDocument(detailsDocument());
    showHelp(17);
}

void TFormCon::grabarClick()
{
    if (!askStudentName())
        return;
    const Document summary = summaryDocument();
    const Document details = detailsDocument();
    // Drops the summary's title line, the one with the student's name, and appends the details
    // with their title. Score lines go in whole, since the 65-byte cut belongs to printing.
    QStringList lines = summary.lines.mid(1);
    lines << QString() << details.lines;
    // On any other outcome the grid and the help stay as they were, and the student can try again.
    if (saveResults(lines, this) == SaveOutcome::Saved) {
        ListResul->hide();
        showHelp(19);
    }
}

void TFormCon::MenuRetroConClick()
{
    payuda->hide();
    // Stops the help animation before another window takes over, so it does not go on ticking
    // behind it.
    stopTimers();
    if (navigation().fromAssistant)
        handOverTo(navigation().assistant);
    else
        handOverTo(navigation().mainMenu);
}

// ---- Help -------------------------------------------------------------------------

void TFormCon::showHelp(int topic)
{
    state_.helpTopic = topic;
    state_.helpLines = helpTopic(topic);
    // Rewinds the animation. Starting a timer that is already running restarts it, so a new topic
    // can interrupt one still unfolding.
    state_.helpShown = 0;
    for (QLabel *l : LabelAyu) {
        l->clear();
        setInterfaceFont(l, screenLook().fontSizeOffset + 10);
        setTextColour(l, Qt::black);
    }
    TimerAyuda->start();
    payuda->show();
}

void TFormCon::TimerAyudaTimer()
{
    // Checks both limits because a topic may have fewer lines than there are labels. The tick
    // after the last line only stops the timer.
    if (state_.helpShown >= int(LabelAyu.size()) || state_.helpShown >= state_.helpLines.size()) {
        TimerAyuda->stop();
        return;
    }
    const int n = ++state_.helpShown;
    LabelAyu[size_t(n - 1)]->setText(state_.helpLines[n - 1]);
    // The figure advances one frame per line and wraps round when the frames run out, so it stands
    // still once the text is complete.
    chica->setPixmap(QPixmap::fromImage(walkingFrame((n - 1) % walkingFrameCount)));
}

} // namespace sendera

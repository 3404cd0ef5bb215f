/*
 * Runs the screen for higher-level vocational titles, which can be entered by title or by place.
 * The title path goes through TitlesPath, whose titleChosen signal opens a seven-entry sub-menu
 * about that title; the place path goes through CentreListings and the shared region map. Both
 * paths work on the same widgets, so the handlers hide and restyle what the other path used, and
 * the two flags in navigation() tell Back and Print which path is open. A title opened from the
 * places path is handed across by openTitle. Printing collects the whole sheet in the shared print
 * buffer and goes back to the map for a choice of communities when the centres make it too long.
 */
#include "superior.h"

#include "centrelistings.h"
#include "estadistica.h"
#include "keyboard.h"
#include "menubutton.h"
#include "navigation.h"
#include "platform.h"
#include "printing.h"
#include "regionmap.h"
#include "screenloads.h"
#include "shadowlabel.h"
#include "smallicons.h"
#include "startup.h"
#include "state.h"
#include "superiorstate.h"
#include "texts.h"
#include "titlespath.h"
#include "univfiles.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace sendera {

namespace {

// Holds the visited sub-menu entries, the blink counter and the print mode; code reaches it
// through higherState().
ProcessState<HigherState> store;

const QString courseYear = QStringLiteral("2015/16");
const QColor visitedText{128, 0, 128};

// An odd number, because odd ticks show the title and even ticks blank it: the ninth tick leaves
// it visible. At 200 ms a tick the blinking lasts 1.8 seconds.
constexpr int blinkTicks = 9;
// From its top at 54 the detail list reaches 415, which leaves the button row at 440 of PanelSel
// uncovered.
constexpr int detailListHeight = 361;
constexpr int fullListHeight = 301;
// Trailing blank rows of the module list are dropped until this many rows are left, counting the
// first row.
constexpr int minimumModuleRows = 15;
constexpr int titleIconIndex = 3;
constexpr int placeIconIndex = 5;

// Removes blanks at the right end and keeps those on the left, so an indented table line keeps its
// indent. A line of blanks becomes empty.
QString trimmedRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

QLabel *captionPanel(QWidget *parent, int left, int top, int width, int height)
{
    auto *l = new QLabel(parent);
    // Captions come from text tables; as plain text, characters such as < or & appear as they are
    // instead of being read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    place(l, left, top, width, height);
    setBackground(l, colours::helpPanel);
    setInterfaceFont(l, 10, true);
    setTextColour(l, colours::maroon);
    return l;
}

MenuButton *button(QWidget *parent, int left, int top, int width, int height = MenuButton::buttonHeight)
{
    auto *b = new MenuButton(parent);
    place(b, left, top, width, height);
    setInterfaceFont(b, 8);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Null entries are skipped, so a list may name a widget that was not created.
void hideAll(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        if (w)
            w->hide();
}

} // namespace

HigherState &higherState() { return store.get(); }

// ---- Pure operations ----------------------------------------------------------------

QStringList higherRequirementRows(const HigherTitleRows &rows, const Table60 &reqfp, int t)
{
    QStringList out;
    // The line limit is the smaller of the stored count and the table's capacity, so a count
    // beyond the capacity does not widen the range.
    for (int line : higherRequirements(rows, t, qMin(reqfp.count, reqfp.capacity), true))
        out << trimmedRight(reqfp.text(line));
    return out;
}

// Builds the first row, the 25 entries of block t, and a blank row after entry 5 when that entry
// has text, so 26 or 27 rows before trimming. Trimming stops at the last row with text or at 15
// rows. If entries 1 to 8 have text, the 27 rows shrink to 15; if 1 to 18 have text, 20 rows
// remain.
QStringList higherModuleRows(const Groups25 &blocks, int t, const QString &firstRow)
{
    QStringList out{firstRow};
    for (int e = 1; e <= 25; ++e) {
        out << trimmedRight(blocks.text(t, e));
        // The separator depends on entry 5 alone: with that entry blank no extra row is added,
        // whatever follows it.
        if (e == 5 && !blocks.text(t, 5).trimmed().isEmpty())
            out << QString();
    }
    while (out.size() > minimumModuleRows && out.last().trimmed().isEmpty())
        out.removeLast();
    return out;
}

QStringList furtherStudiesRows()
{
    QStringList out;
    for (int n = 711; n <= 715; ++n)
        out << it(n);
    return out;
}

QUrl communityEducationAddress(const QByteArray &stored)
{
    // A blank address gives an empty QUrl, which BotInternetCMouseUp treats as nothing to open.
    if (stored.trimmed().isEmpty())
        return {};
    for (char ch : stored) {
        // Plain char may be signed; without the cast a byte from 0x80 up could be negative, pass
        // for a control character here and fail the b >= 0x80 test below.
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F)
            return {};
    }
    // The stored text carries no scheme, so one is put in front before parsing.
    QByteArray encoded("http://");
    for (char ch : stored) {
        const auto b = static_cast<unsigned char>(ch);
        // Blanks and bytes from 0x80 up are escaped byte by byte, without conversion to another
        // encoding: a blank becomes %20 and 0xE9 becomes %E9. Other characters pass unchanged, so
        // an escape already in the stored text is not escaped twice.
        if (b == ' ' || b >= 0x80)
            encoded += '%' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
        else
            encoded += ch;
    }
    // Strict mode rejects malformed text instead of repairing it, and the host test also turns
    // away an address that parses but names no server. Both cases return an empty QUrl.
    const QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

// ---- Creation -------------------------------------------------------------------------

TForm8::TForm8(QWidget *parent) : ScreenWindow(parent) { loadHigherScreenFiles(); }

TForm8::~TForm8() = default;

// The order matters: setTextsAndStyles writes through the component pointers, so createComponents
// must have filled them first.
void TForm8::buildComponents()
{
    createComponents();
    nameComponents({
        SENDERA_NAMED(*this, degradeini), SENDERA_NAMED(*this, TilArr), SENDERA_NAMED(*this, TilIzq),
        SENDERA_NAMED(*this, TilDer), SENDERA_NAMED(*this, LabelFP1), SENDERA_NAMED(*this, labelCentro),
        SENDERA_NAMED(*this, PanelFP), SENDERA_NAMED(*this, MenuFP1), SENDERA_NAMED(*this, MenuFP2),
        SENDERA_NAMED(*this, MenuFP3), SENDERA_NAMED(*this, PanelSel), SENDERA_NAMED(*this, PanelCarSel),
        SENDERA_NAMED(*this, PanelSelTit), SENDERA_NAMED(*this, ListPreFam), SENDERA_NAMED(*this, Labeltitulo),
        SENDERA_NAMED(*this, ListTitFP), SENDERA_NAMED(*this, listSelFP), SENDERA_NAMED(*this, reja),
        SENDERA_NAMED(*this, BotRetrocederFP), SENDERA_NAMED(*this, BotImprimir), SENDERA_NAMED(*this, botTodaFP),
        SENDERA_NAMED(*this, BotInternetC), SENDERA_NAMED(*this, PanelFpTit), SENDERA_NAMED(*this, MenuFpTit1),
        SENDERA_NAMED(*this, MenuFpTit2), SENDERA_NAMED(*this, MenuFpTit3), SENDERA_NAMED(*this, MenuFpTit4),
        SENDERA_NAMED(*this, MenuFpTit5), SENDERA_NAMED(*this, MenuFpTit6), SENDERA_NAMED(*this, MenuFPTitEst),
        SENDERA_NAMED(*this, PanelEstadistica), SENDERA_NAMED(*this, ButtonEstad1),
        SENDERA_NAMED(*this, ButtonEstad2), SENDERA_NAMED(*this, ButtonEstadTrabajo),
        SENDERA_NAMED(*this, ButtonEstad3), SENDERA_NAMED(*this, PanelEstrellas), SENDERA_NAMED(*this, mapa),
        SENDERA_NAMED(*this, mapac), SENDERA_NAMED(*this, mapam), SENDERA_NAMED(*this, ListSelLugFP),
        SENDERA_NAMED(*this, PanelImp), SENDERA_NAMED(*this, LabelSelCom1), SENDERA_NAMED(*this, LabelSelCom2),
        SENDERA_NAMED(*this, ListImp), SENDERA_NAMED(*this, BotAceptar), SENDERA_NAMED(*this, TimerParpadeo),
    });
    setTextsAndStyles();
}

// Creates the widgets, hides all but the starting menu, hands the finished widgets to TitlesPath
// and CentreListings, and connects the signals last. The two helpers receive copies of the
// pointers, so a widget must exist before its pointer is put into their component structures.
void TForm8::createComponents()
{
    QWidget *c = client();
    setWindowColour(colours::panel);
    const ScreenFrame frame = addScreenFrame(c);
    degradeini = frame.floor;
    TilArr = frame.TilArr;
    TilIzq = frame.TilIzq;
    TilDer = frame.TilDer;

    LabelFP1 = new ShadowLabel(c);
    place(LabelFP1, 45, 52, 700, 40);
    setInterfaceFont(LabelFP1, 20, true);
    labelCentro = new ShadowLabel(c);
    place(labelCentro, 110, 640, 800, 40);
    setInterfaceFont(labelCentro, 15);
    for (ShadowLabel *l : {LabelFP1, labelCentro}) {
        l->setTextFormat(Qt::PlainText);
        setTextColour(l, colours::navy);
        l->setShadowColour(colours::white);
        l->setShadowSize(2);
    }

    PanelFP = raisedPanel(c, 58, 162, 265, 149, colours::helpPanel);
    MenuFP1 = button(PanelFP, 12, 10, 240, 33);
    MenuFP2 = button(PanelFP, 12, 57, 240, 33);
    MenuFP3 = button(PanelFP, 12, 104, 240, 33);

    PanelCarSel = captionPanel(c, 456, 67, 492, 30);
    PanelSelTit = captionPanel(c, 456, 98, 492, 26);
    PanelSel = raisedPanel(c, 458, 126, 492, 505, colours::helpPanel);
    // ListPreFam, listSelFP and reja occupy overlapping areas of PanelSel. Each handler therefore
    // hides the ones it does not need before it shows its own.
    ListPreFam = panelList(PanelSel, 14, 20, 460, fullListHeight);
    ListPreFam->setItemDelegate(new IconRowDelegate(40, 4, 30, ListPreFam));
    ListPreFam->setCursor(Qt::PointingHandCursor);
    Labeltitulo = new QLabel(PanelSel);
    Labeltitulo->setTextFormat(Qt::PlainText);
    place(Labeltitulo, 14, 250, 470, 22);
    setInterfaceFont(Labeltitulo, 10);
    setTextColour(Labeltitulo, colours::maroon);
    ListTitFP = panelList(PanelSel, 14, 275, 460, 150);
    ListTitFP->setItemDelegate(new IconRowDelegate(20, 0, 23, ListTitFP));
    ListTitFP->setCursor(Qt::PointingHandCursor);
    listSelFP = panelList(PanelSel, 12, 54, 470, detailListHeight);
    listSelFPDelegate = new DetailListDelegate(listSelFP);
    listSelFP->setItemDelegate(listSelFPDelegate);
    reja = new CentreGrid(PanelSel, 360, 87); // a 9-digit telephone needs 87 px at this size
    place(reja, 2, 15, 480, 400);
    setInterfaceFont(reja, 10);
    setBackground(reja, colours::panel);
    BotRetrocederFP = button(PanelSel, 14, 440, 140);
    BotImprimir = button(PanelSel, 338, 440, 140);
    botTodaFP = button(PanelSel, 176, 440, 140);
    BotInternetC = button(PanelSel, 176, 472, 140);

    PanelFpTit = raisedPanel(c, 86, 157, 256, 288, colours::helpPanel);
    {
        // Tops run 8, 48, 88 and so on to 248; the seventh button ends at 280, inside the panel's
        // height of 288. The order here is that of the entry numbers passed to visit().
        int top = 8;
        for (MenuButton **b : {&MenuFpTit1, &MenuFpTit2, &MenuFpTit3, &MenuFpTit4, &MenuFpTit5, &MenuFpTit6,
                               &MenuFPTitEst}) {
            *b = button(PanelFpTit, 8, top, 240, 32);
            top += 40;
        }
    }
    PanelEstadistica = raisedPanel(c, 344, 280, 457, 153, colours::helpPanel);
    ButtonEstad1 = button(PanelEstadistica, 10, 10, 437);
    ButtonEstad2 = button(PanelEstadistica, 10, 45, 437);
    ButtonEstadTrabajo = button(PanelEstadistica, 10, 80, 437);
    ButtonEstad3 = button(PanelEstadistica, 10, 115, 437);

    PanelEstrellas = new RegionMap(c, RegionMapOptions::higher());
    // These members are shortcuts to parts that RegionMap created; the map component goes on
    // working with the same objects.
    mapa = PanelEstrellas->mapa;
    mapac = PanelEstrellas->mapac;
    mapam = PanelEstrellas->mapam;
    TimerEstrellas = PanelEstrellas->TimerEstrellas;
    PanelEstrellas->fillSubAreaList();
    ListSelLugFP = panelList(c, 100, 170, 245, 217);

    PanelImp = raisedPanel(c, 377, 152, 193, 460, colours::white);
    LabelSelCom1 = new QLabel(PanelImp);
    LabelSelCom2 = new QLabel(PanelImp);
    place(LabelSelCom1, 8, 8, 177, 52);
    place(LabelSelCom2, 8, 62, 177, 52);
    for (QLabel *l : {LabelSelCom1, LabelSelCom2}) {
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        setInterfaceFont(l, 9);
    }
    ListImp = panelList(PanelImp, 8, 118, 177, 290);
    BotAceptar = button(PanelImp, 36, 416, 120, 35);

    TimerParpadeo = new QTimer(this);
    TimerParpadeo->setInterval(200);

    hideAll({PanelSel, PanelCarSel, PanelSelTit, ListPreFam, Labeltitulo, ListTitFP, listSelFP, reja,
             BotRetrocederFP, BotImprimir, botTodaFP, BotInternetC, PanelFpTit, PanelEstadistica, PanelEstrellas,
             ListSelLugFP, PanelImp});
    // The detail maps and the hover label are siblings of PanelEstrellas on the same parent, not
    // its children, so hiding the panel leaves them as they are and they need calls of their own.
    PanelEstrellas->hideDetailMaps();
    PanelEstrellas->hideHoverLabel();

    TitlesPathComponents t;
    t.ListPreFam = ListPreFam;
    t.ListTit = ListTitFP;
    t.Labeltitulo = Labeltitulo;
    t.listSelFP = listSelFP;
    t.detailDelegate = listSelFPDelegate;
    t.PanelSelTit = PanelSelTit;
    t.PanelCarSel = PanelCarSel;
    titles = new TitlesPath(t, TitlesPathOptions::higher(), this);
    titles->readGroups();

    // CentreListings gets the same listSelFP, PanelSelTit and PanelCarSel as TitlesPath. Neither
    // owns what these show, so a change of path has to reset their text and visibility.
    CentreListingComponents l;
    l.screen = this;
    l.map = PanelEstrellas;
    l.reja = reja;
    l.ListSelLugFP = ListSelLugFP;
    l.PanelSelec = PanelSel;
    l.PanelSelTit = PanelSelTit;
    l.PanelCarSel = PanelCarSel;
    l.listSelFP = listSelFP;
    // The button this screen calls botTodaFP serves as the listing's BotTelefono.
    l.BotTelefono = botTodaFP;
    l.BotImprimir = BotImprimir;
    l.BotRetrocederFP = BotRetrocederFP;
    l.PanelImp = PanelImp;
    l.ListImp = ListImp;
    l.BotAceptar = BotAceptar;
    l.titleIcon = smallIcon(titleIconIndex);
    l.placeIcon = smallIcon(placeIconIndex);
    listings = new CentreListings(l, ListingOptions::higher(), this);

    connect(MenuFP1, &QAbstractButton::clicked, this, &TForm8::MenuFP1Click);
    connect(MenuFP2, &QAbstractButton::clicked, this, &TForm8::MenuFP2Click);
    connect(MenuFP3, &QAbstractButton::clicked, this, &TForm8::menuFP3Click);
    connect(MenuFpTit1, &QAbstractButton::clicked, this, &TForm8::MenuFpTit1Click);
    connect(MenuFpTit2, &QAbstractButton::clicked, this, &TForm8::MenuFpTit2Click);
    connect(MenuFpTit3, &QAbstractButton::clicked, this, &TForm8::MenuFpTit3Click);
    connect(MenuFpTit4, &QAbstractButton::clicked, this, &TForm8::MenuFpTit4Click);
    connect(MenuFpTit5, &QAbstractButton::clicked, this, &TForm8::MenuFpTit5Click);
    connect(MenuFpTit6, &QAbstractButton::clicked, this, &TForm8::MenuFpTit6Click);
    connect(MenuFPTitEst, &QAbstractButton::clicked, this, &TForm8::MenuFPTitEstClick);
    connect(ButtonEstad1, &QAbstractButton::clicked, this, &TForm8::ButtonEstad1Click);
    connect(ButtonEstad2, &QAbstractButton::clicked, this, &TForm8::ButtonEstad2Click);
    connect(ButtonEstadTrabajo, &QAbstractButton::clicked, this, &TForm8::ButtonEstadTrabajoClick);
    connect(ButtonEstad3, &QAbstractButton::clicked, this, &TForm8::ButtonEstad3Click);
    connect(BotInternetC, &QAbstractButton::clicked, this, &TForm8::BotInternetCMouseUp);
    connect(BotRetrocederFP, &QAbstractButton::clicked, this, &TForm8::BotRetrocederFPClick);
    connect(BotImprimir, &QAbstractButton::clicked, this, &TForm8::BotImprimirClick);
    connect(TimerParpadeo, &QTimer::timeout, this, &TForm8::TimerParpadeoTimer);
    connect(titles, &TitlesPath::titleChosen, this, &TForm8::titleChosen);
    connect(listings, &CentreListings::titleOpened, this, &TForm8::openTitle);
    // Closes the printing loop: printTitle asks for communities when the sheet is too long, and
    // the answer calls it again with the chosen ones.
    connect(listings, &CentreListings::communitiesChosen, this, &TForm8::printTitle);
    connect(listings, &CentreListings::placesPathLeft, this, &TForm8::showMenu);
    // The places path offers the community's education page once one is chosen.
    connect(PanelEstrellas, &RegionMap::communityClicked, this, [this] {
        if (navigation().placesPath)
            BotInternetC->show();
        else if (navigation().titlesPath)
            PanelSelTit->setText(it(323));
    });
    // Each click on the family list hides the menu, which row 0 brings back.
    connect(ListPreFam, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        Q_UNUSED(item);
        // The titles path has handled the click: back at the groups means row 0.
        PanelFP->setVisible(titles->state().level == TitlesLevel::Groups);
    });
    answerEnter(ListPreFam);
    answerEnter(ListTitFP);
    answerEnter(ListSelLugFP);
    answerEnter(ListImp);
}

// The sub-menu captions are missing here because titleChosen writes them anew for each title,
// together with the unvisited style.
void TForm8::setTextsAndStyles()
{
    const QString centre = trimmedRight(dataStore().centreName);
    setWindowTitle(it(338) + QStringLiteral("  ") + centre);
    LabelFP1->setText(it(513));
    labelCentro->setText(centre + QStringLiteral(" - ") + courseYear);
    MenuFP1->setText(it(316));
    MenuFP2->setText(it(317));
    MenuFP3->setText(it(82));
    BotRetrocederFP->setText(it(82));
    BotImprimir->setText(it(36));
    botTodaFP->setText(it(391));
    BotInternetC->setText(it(173));
    Labeltitulo->setText(it(307));
    BotAceptar->setText(it(19));
    LabelSelCom1->setText(it(558) + QLatin1Char(' ') + it(559));
    LabelSelCom2->setText(it(560) + QLatin1Char(' ') + it(561));
    ButtonEstad1->setText(it(228));
    ButtonEstad2->setText(it(231));
    ButtonEstad3->setText(it(232));
    ButtonEstadTrabajo->setText(it(397));
}

// ---- Entry and activation -------------------------------------------------------------

void TForm8::entryClick()
{
    ensureComponents();
    LabelFP1->show();
    // The menu appears just when neither path has anything open, so coming back to the screen
    // keeps what was on it. isHidden() reads the widget's own flag; isVisible() would also be
    // false while the window itself is not yet shown.
    if (PanelSel->isHidden() && PanelEstrellas->isHidden() && PanelFpTit->isHidden())
        showMenu();
}

void TForm8::showEvent(QShowEvent *event)
{
    ScreenWindow::showEvent(event);
    FormActivate();
}

void TForm8::hideEvent(QHideEvent *event)
{
    // Keeps the map markers and the caption from being redrawn while the screen is out of sight.
    stopTimers();
    ScreenWindow::hideEvent(event);
}

void TForm8::FormActivate()
{
    ensureComponents();
    degradeini->show();
    if (PanelSel->isHidden() && PanelEstrellas->isHidden() && PanelFpTit->isHidden())
        showMenu();
}

void TForm8::showMenu()
{
    PanelFP->show();
    PanelFP->raise();
}

void TForm8::stopTimers()
{
    // The window can be hidden before its components were built, when there is no map or timer to
    // stop.
    if (!componentsBuilt())
        return;
    PanelEstrellas->stopMarkers();
    TimerParpadeo->stop();
}

bool TForm8::mapShown() const { return !PanelEstrellas->isHidden(); }

// ---- The menu -------------------------------------------------------------------------

void TForm8::MenuFP1Click()
{
    PanelFP->hide();
    PanelSel->show();
    PanelSelTit->setText(it(595));
    PanelSelTit->show();
    PanelCarSel->hide();
    BotRetrocederFP->show();
    Navigation &nav = navigation();
    // Both flags are written each time, since placesPath may still be set from the other path, and
    // Back and Print branch on it.
    nav.titlesPath = true;
    nav.placesPath = false;
    hideAll({reja, listSelFP, ListTitFP, Labeltitulo, BotInternetC, botTodaFP});
    listSelFP->clear();
    // showRows and printTitle leave the arrow cursor on this list, so the hand is put back here.
    listSelFP->setCursor(Qt::PointingHandCursor);
    titles->showGroups();
}

void TForm8::MenuFP2Click()
{
    PanelFP->hide();
    hideAll({ListPreFam, ListTitFP, Labeltitulo, listSelFP, PanelFpTit, PanelEstadistica, BotInternetC});
    listings->botLug2Click();
    // Cleared after the call, so a caption set while the places path opens does not stay.
    PanelSelTit->clear();
}

void TForm8::menuFP3Click()
{
    // The heading hidden here is shown again by entryClick.
    hideAll({LabelFP1, PanelFP});
    Navigation &nav = navigation();
    // The way out leads to the screen the user came from, the assistant or the main menu. If that
    // screen does not exist, this one just hides.
    QWidget *next = nav.fromAssistant ? nav.assistant.data() : nav.mainMenu.data();
    if (next)
        handOverTo(next);
    else
        hide();
}

// ---- A chosen title -------------------------------------------------------------------

void TForm8::titleChosen(int title)
{
    BotRetrocederFP->show();
    reja->hide();
    listSelFP->hide();
    // Keeps the centre listings on the same title as the titles path.
    listings->setTitle(title);
    PanelSelTit->clear();
    HigherState &s = higherState();
    // Visited marks belong to one title, so choosing another starts with none; the button styles
    // are reset to match in the loop below.
    s.visited = {};
    s.blinkCount = 0;
    // The position in this array is the entry number used by subMenu() and visit(). Entry 3 is the
    // one whose caption joins two texts.
    const std::array<int, 7> captions = {317, 277, 319, 298, 321, 322, 227};
    const auto buttons = subMenu();
    for (size_t k = 0; k < buttons.size(); ++k) {
        QString text = it(captions[k]);
        if (k == 3)
            text += QLatin1Char(' ') + it(46);
        buttons[k]->setText(text);
        QFont f = buttons[k]->font();
        f.setItalic(false);
        buttons[k]->setFont(f);
        setTextColour(buttons[k], QColor(Qt::black));
    }
    PanelFP->hide();
    PanelFpTit->show();
    PanelFpTit->raise();
    // With the counter at zero, the caption blinks its full nine ticks even if an earlier blink
    // was still running.
    TimerParpadeo->start();
}

// Moves from the places path to the titles path with title t. It clears the map away, sets the
// state as though the family of t had been opened by hand, and then lets TitlesPath make the
// selection.
void TForm8::openTitle(int t)
{
    Navigation &nav = navigation();
    nav.placesPath = false;
    nav.titlesPath = true;
    hideAll({ListSelLugFP, reja, BotInternetC, botTodaFP});
    PanelEstrellas->stopMarkers();
    PanelEstrellas->hideDetailMaps();
    PanelEstrellas->hide();
    TitlesPathState &s = titles->state();
    // The family is worked out from the title's line, because the places path did not pass through
    // the family list.
    const int family = titles->options().titles().familyOfLine(t);
    s.titles = titlesOfFamily(titles->options().titles(), family);
    s.level = TitlesLevel::Families;
    s.preselectedTitle = t;
    s.usePreselected = true;
    // The row is -1 because nothing was clicked in the list; the title is given by
    // preselectedTitle, so the state has to be filled before this call.
    titles->ListTitMouseUp(-1);
}

// Ticks 1, 3, 5, 7 and 9 show the title and 2, 4, 6 and 8 blank it. The ninth also stops the timer
// and zeroes the counter for the next title.
void TForm8::TimerParpadeoTimer()
{
    HigherState &s = higherState();
    ++s.blinkCount;
    PanelCarSel->setText(s.blinkCount % 2 ? titles->titleText() : QString());
    if (s.blinkCount >= blinkTicks) {
        TimerParpadeo->stop();
        s.blinkCount = 0;
        PanelCarSel->setText(titles->titleText());
    }
}

// Marks a sub-menu entry, 0 to 6 in subMenu() order, as seen. It also closes the statistics panel,
// so leaving that entry for another needs no separate step.
void TForm8::visit(int button)
{
    PanelEstadistica->hide();
    higherState().visited[size_t(button)] = true;
    MenuButton *b = subMenu()[size_t(button)];
    QFont f = b->font();
    f.setItalic(true);
    b->setFont(f);
    setTextColour(b, visitedText);
}

void TForm8::showRows(const QString &caption, const QStringList &rows, bool headings)
{
    reja->hide();
    PanelSelTit->setText(caption);
    PanelSelTit->show();
    listSelFP->clear();
    // Font and height are set on each call because printTitle leaves the list in a monospaced
    // font.
    listSelFP->setFont(interfaceFont(10));
    listSelFP->resize(listSelFP->width(), detailListHeight);
    listSelFP->addItems(rows);
    listSelFP->setCursor(Qt::ArrowCursor);
    // Heading detection stays on the delegate between uses, so each caller states it; the module
    // list is the one that asks for it.
    listSelFPDelegate->setHeadingDetection(headings);
    listSelFP->show();
    listSelFP->raise();
}

void TForm8::MenuFpTit1Click()
{
    visit(0);
    PanelSelTit->clear();
    // Emptied as well as hidden: Back from the map shows this list again, and it should not bring
    // up the rows of an earlier entry.
    listSelFP->clear();
    listSelFP->hide();
    PanelEstrellas->show();
    PanelEstrellas->raise();
    // The flags are computed from the current title at the higher level, so the pulsing
    // communities are those with a centre that teaches it.
    PanelEstrellas->startMarkers(communitiesOffering(titles->state().title, TrainingLevel::Higher));
    hideAll({PanelFpTit, PanelFP});
    BotRetrocederFP->show();
}

void TForm8::MenuFpTit2Click()
{
    visit(1);
    const VocationalData &v = vocationalData();
    showRows(it(277), higherRequirementRows(v.datfps, v.reqfp, titles->state().title), false);
}

void TForm8::MenuFpTit3Click()
{
    visit(2);
    showRows(it(312),
             higherModuleRows(vocationalData().asignafp, titles->state().title, QStringLiteral("     ") + it(271)),
             true);
}

void TForm8::MenuFpTit4Click()
{
    visit(3);
    showRows(it(717), furtherStudiesRows(), false);
}

void TForm8::MenuFpTit5Click()
{
    visit(4);
    // An empty choice means centres from all communities.
    printTitle({});
}

void TForm8::MenuFpTit6Click()
{
    visit(5);
    // The timer has to stop before the caption is cleared, or its next tick could write the title
    // back.
    TimerParpadeo->stop();
    hideAll({listSelFP, PanelFpTit, PanelFP, reja});
    titles->backToFamilies();
    PanelCarSel->clear();
    PanelSelTit->setText(it(578));
    BotRetrocederFP->show();
}

void TForm8::MenuFPTitEstClick()
{
    visit(6);
    // Must follow visit(), which hides this same panel.
    PanelEstadistica->show();
    PanelEstadistica->raise();
}

void TForm8::openStatistics(int chart)
{
    PanelEstadistica->hide();
    // If the statistics screen does not exist or is of another type, the cast gives null and the
    // click just closes the panel.
    auto *w = qobject_cast<TEstadisticas *>(navigation().statistics.data());
    if (!w)
        return;
    // The chart and title are requested before the hand-over, so they are set by the time the
    // other screen takes control.
    w->request(static_cast<StatChart>(chart), titles->state().title);
    handOverTo(navigation().statistics.enter());
}

void TForm8::ButtonEstad1Click() { openStatistics(int(StatChart::Titles)); }
void TForm8::ButtonEstad2Click() { openStatistics(int(StatChart::Students)); }
void TForm8::ButtonEstadTrabajoClick() { openStatistics(int(StatChart::Jobs)); }
void TForm8::ButtonEstad3Click() { openStatistics(int(StatChart::StudentsAndJobs)); }

void TForm8::BotInternetCMouseUp()
{
    // Uses the community last stored by a click on the map; RegionMap stores it before it emits
    // communityClicked, the signal that makes this button appear.
    const int r = regionSelection().community;
    const QUrl url = communityEducationAddress(universityData().communityAddress.bytes(r));
    if (url.isValid())
        openWebAddress(url);
}

// ---- Back -----------------------------------------------------------------------------

void TForm8::BotRetrocederFPClick()
{
    higherState().printMode = false;
    PanelSelTit->clear();
    BotImprimir->hide();
    // An unfinished choice of communities is ended first, whichever path is open; the rest of the
    // method then takes its normal step back.
    if (centreListingState().choosingCommunities) {
        PanelImp->hide();
        listings->endCommunityChoice();
    }
    Navigation &nav = navigation();
    if (nav.placesPath) {
        // Read before the listing takes its own step back, since that step can change which of the
        // two is showing.
        const bool wasMap = mapShown() && ListSelLugFP->isHidden();
        listings->BotRetrocederFPClick();
        if (!wasMap)
            BotInternetC->hide();
        return;
    }
    hideAll({reja, PanelEstadistica});
    reja->empty();
    // From a title's map, Back goes one level up to the sub-menu and keeps the title; without the
    // early return it would fall through and close the whole path.
    if (mapShown()) {
        PanelEstrellas->stopMarkers();
        PanelEstrellas->hideDetailMaps();
        PanelEstrellas->hideHoverLabel();
        PanelEstrellas->hide();
        PanelFpTit->show();
        PanelFpTit->raise();
        listSelFP->show();
        return;
    }
    ListPreFam->resize(ListPreFam->width(), fullListHeight);
    TimerParpadeo->stop();
    hideAll({listSelFP, ListTitFP, Labeltitulo, PanelFpTit, BotRetrocederFP, ListPreFam, PanelSel, PanelSelTit,
             PanelCarSel});
    PanelCarSel->clear();
    // placesPath needs no reset, because the method has already returned above when it is set.
    nav.titlesPath = false;
    showMenu();
}

// ---- Printing -------------------------------------------------------------------------

void TForm8::BotImprimirClick()
{
    if (navigation().placesPath) {
        listings->BotImprimirClick();
        return;
    }
    printTitle({});
}

// Fills the buffer with requirements, modules, further studies and then the centres, limited to
// the chosen communities if there are any. If the centres do not fit, the buffer is dropped, the
// map opens for a choice, and communitiesChosen calls this again. Otherwise the finished text is
// shown in the list and printed once confirmed.
void TForm8::printTitle(const QList<int> &chosen)
{
    const int t = titles->state().title;
    // Title numbers start at 1, so a lower value means no title is selected and there is nothing
    // to print.
    if (t < 1)
        return;
    HigherState &s = higherState();
    s.printMode = true;
    PrintBuffer &buffer = printBuffer();
    buffer.clear();
    buffer.setTitle(titles->titleText() + QStringLiteral(" (") + it(47) + QStringLiteral(")"));
    const VocationalData &v = vocationalData();
    buffer.appendHeading(QStringLiteral("- ") + it(277));
    for (const QString &l : higherRequirementRows(v.datfps, v.reqfp, t))
        buffer.append(l);
    buffer.append(QString());
    buffer.appendHeading(QStringLiteral("- ") + it(312));
    for (const QString &l : higherModuleRows(v.asignafp, t, QStringLiteral("     ") + it(271)))
        buffer.append(l);
    buffer.append(QString());
    buffer.appendHeading(QStringLiteral("- ") + it(717));
    for (const QString &l : furtherStudiesRows())
        buffer.append(l);
    buffer.append(QString());
    // Six blanks and 24 underscores make a 30-character rule between the title's own data and its
    // centres.
    buffer.append(QString(6, QLatin1Char(' ')) + QString(24, QLatin1Char('_')));
    buffer.append(QString());
    buffer.appendHeading(QStringLiteral("-") + it(317).toUpper());
    buffer.append(QString());
    const TitleCentresPrint r = chosen.isEmpty()
                                    ? appendTitleCentres(buffer, placeData(), listings->options(), t)
                                    : appendTitleCentres(buffer, placeData(), listings->options(), t, chosen);
    // Reset before the branch, so both the too-long exit and the normal one leave print mode off.
    s.printMode = false;
    if (r.tooLong) {
        // The text collected so far is discarded because the next attempt builds the sheet again
        // from its first line.
        buffer.clear();
        hideAll({PanelFpTit, PanelFP});
        PanelEstrellas->show();
        listings->startCommunityChoice();
        return;
    }
    // Reached after a first attempt as well as after a choice, so it is also called when no choice
    // was running.
    listings->endCommunityChoice();
    const int n = buffer.lines.count;
    reja->hide();
    listSelFP->clear();
    // Buffer lines count from 1, so the loop includes n.
    for (int i = 1; i <= n; ++i)
        listSelFP->addItem(buffer.lines.text(i));
    QFont f = listSelFP->font();
    // A fixed-width font keeps text that is lined up with blanks in its columns; showRows sets the
    // interface font again.
    f.setFamily(QString::fromLatin1(monospacedFamily));
    listSelFP->setFont(f);
    listSelFP->setCursor(Qt::ArrowCursor);
    listSelFPDelegate->setHeadingDetection(false);
    listSelFP->resize(listSelFP->width(), detailListHeight);
    listSelFP->show();
    listSelFP->raise();
    // The sheet is already on screen when the question appears, so it serves as a preview.
    // Refusing empties the buffer but leaves the list showing.
    if (!confirmPrint(this)) {
        buffer.clear();
        return;
    }
    printLongList(buffer, n, true);
}

} // namespace sendera

/*
 * Runs the university degrees screen: it builds the components, loads the data and hands each
 * click to the view object in charge. Creation has two stages: the constructor loads files and
 * resets the state, and buildComponents() makes the widgets later. The views share one set of
 * widgets and the flags in degreesState(), and those flags decide who receives a click on the
 * common map or list. Back undoes one level at a time by testing the same flags in a fixed order.
 * The star map is a separate window, so this screen must hide it whenever it leaves or changes
 * view.
 */
#include "grados.h"

#include "MapaEstrellas.h"
#include "artes.h"
#include "bitmaps.h"
#include "dobles.h"
#include "dondeestudiar.h"
#include "gradosload.h"
#include "gradosstate.h"
#include "imprimir.h"
#include "keyboard.h"
#include "menubutton.h"
#include "menulabel.h"
#include "navigation.h"
#include "nuevostitulos.h"
#include "otros.h"
#include "platform.h"
#include "regionmap.h"
#include "shadowlabel.h"
#include "state.h"
#include "texts.h"
#include "titulosview.h"
#include "webhosts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace sendera {

namespace {

const QString courseYear = QStringLiteral("2015/16");
const QString selectividadPage = QStringLiteral("elsendera/static.php?page=Selectividad");
const QString grantsPage = QStringLiteral("elsendera/static.php?page=BecasUniversitarias");

// The grid's two columns: a 52-character name after its icon needs a little
// more than 360 pixels in the interface font; the mark (" 10,5") needs less
// than 60. Together they keep the grid's width.
constexpr int gridNameColumn = 378;
constexpr int gridMarkColumn = 42;
// The seven menu entries: their left, width and the distance between tops.
constexpr int menuEntryLeft = 10;
constexpr int menuEntryWidth = 245;
constexpr int menuEntryFirstTop = 30;
// Entry i has its top at 30 + 47 * i, so the seventh starts at 312 in a panel 366 high.
constexpr int menuEntryPitch = 47;
// The drop-down entries.
constexpr int dropEntryWidth = 270;
constexpr int dropEntryHeight = 30;
constexpr int dropEntryPitch = 36;

QFrame *panel(QWidget *parent, int left, int top, int width, int height)
{
    auto *p = new QFrame(parent);
    // A child widget does not paint its background by default; without this the floor would show
    // through the panel.
    p->setAutoFillBackground(true);
    place(p, left, top, width, height);
    return p;
}

QLabel *textLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    // Otherwise QLabel guesses the format, and a text that looks like markup would be shown as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QPushButton *button(QWidget *parent, int left, int top, int width, int height)
{
    auto *b = new QPushButton(parent);
    place(b, left, top, width, height);
    return b;
}

void showAll(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        w->show();
}

void hideAll(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        w->hide();
}

QTableWidget *grid(QWidget *parent, int left, int top, int width, int height, int firstColumn, int secondColumn)
{
    auto *g = new QTableWidget(0, 2, parent);
    place(g, left, top, width, height);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // With no cell editor to open, a double click stays free for jumping to a title.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setColumnWidth(0, firstColumn);
    g->setColumnWidth(1, secondColumn);
    return g;
}

} // namespace

TForm1::TForm1(QWidget *parent) : ScreenWindow(parent)
{
    // Only data and state are prepared here; the component pointers cannot be used until
    // buildComponents() has run.
    FormCreate();
}

TForm1::~TForm1() = default;

// ---- Creation --------------------------------------------------------------

void TForm1::FormCreate()
{
    // Its files and its state; the components wait until the screen is
    // first shown or entered (buildComponents).

    // 2. No view is active.
    degreesState() = DegreesState();
    degreesState().BranchListShown = true;

    // 4. Language tables.
    loadDegreesLanguageFiles();
    // The tables are prepared only from files that loaded; the flag is tested again below before
    // the common files.
    if (!dataStore().startupFailed) {
        prepareDegreesLanguageTables();
        DegreesState &s = degreesState();
        s.DegreeMode = false;
        s.ArtsMode = false;
        s.artKind = ArtKind::None;
    }

    // 6. The common files, unless the start-up already failed (the program
    // then ends without entering its event loop).
    if (dataStore().startupFailed)
        return;
    loadDegreesCommonFiles();
    // buildComponents() reads this flag: without the common files it stops before the caption that
    // shows the centre's name.
    commonFilesLoaded_ = true;
}

void TForm1::buildComponents()
{
    // 1. Geometry (the window), the frame strips, the saved tops.
    createComponents();
    // Must follow createComponents(), which assigns the pointers named here.
    nameComponents({
        SENDERA_NAMED(*this, Panelinicio), SENDERA_NAMED(*this, degradeini), SENDERA_NAMED(*this, TilArr),
        SENDERA_NAMED(*this, TilIzq), SENDERA_NAMED(*this, TilDer), SENDERA_NAMED(*this, labelCentro),
        SENDERA_NAMED(*this, PanelMenu), SENDERA_NAMED(*this, menunuevo1), SENDERA_NAMED(*this, menuCarUni3),
        SENDERA_NAMED(*this, BotDobles), SENDERA_NAMED(*this, Botinfo), SENDERA_NAMED(*this, Menui4),
        SENDERA_NAMED(*this, menui6), SENDERA_NAMED(*this, menui5), SENDERA_NAMED(*this, PanelMenu2),
        SENDERA_NAMED(*this, BotMaster), SENDERA_NAMED(*this, botinfo1), SENDERA_NAMED(*this, ButEstadisticas),
        SENDERA_NAMED(*this, botinfo2), SENDERA_NAMED(*this, botinfo3), SENDERA_NAMED(*this, PanelMenu4),
        SENDERA_NAMED(*this, BotArtesPlas), SENDERA_NAMED(*this, BotMusica), SENDERA_NAMED(*this, BotDanza),
        SENDERA_NAMED(*this, BotDramatico), SENDERA_NAMED(*this, PanelEstrellas), SENDERA_NAMED(*this, mapa),
        SENDERA_NAMED(*this, PanelMapa), SENDERA_NAMED(*this, ListComunidad), SENDERA_NAMED(*this, PanelTree),
        SENDERA_NAMED(*this, ButtonRetroN), SENDERA_NAMED(*this, ComboAgru), SENDERA_NAMED(*this, Labelgrados),
        SENDERA_NAMED(*this, Listramas), SENDERA_NAMED(*this, listgrados), SENDERA_NAMED(*this, tree),
        SENDERA_NAMED(*this, BotRetroceder), SENDERA_NAMED(*this, BotImprimir), SENDERA_NAMED(*this, PanelCarSel),
        SENDERA_NAMED(*this, PanelSelTit), SENDERA_NAMED(*this, PanelSel), SENDERA_NAMED(*this, ListSel),
        SENDERA_NAMED(*this, listSel2), SENDERA_NAMED(*this, GridNotas), SENDERA_NAMED(*this, RichSalidas),
        SENDERA_NAMED(*this, LabelMaster), SENDERA_NAMED(*this, LabelMaster2), SENDERA_NAMED(*this, BotUni),
        SENDERA_NAMED(*this, BotReq), SENDERA_NAMED(*this, BotSal), SENDERA_NAMED(*this, BotArtesTit),
        SENDERA_NAMED(*this, BotArtesEsp), SENDERA_NAMED(*this, BotArtesLug), SENDERA_NAMED(*this, BotIntUni),
        SENDERA_NAMED(*this, BotDoblesCar), SENDERA_NAMED(*this, BotCorte), SENDERA_NAMED(*this, BotPonde),
        SENDERA_NAMED(*this, BotImprimirN), SENDERA_NAMED(*this, PanelGradosT), SENDERA_NAMED(*this, Timergrado),
        SENDERA_NAMED(*this, Timerfrase)
    });
    // Taken before a view can move the panels, so Back can return them to where they were created.
    // savedTop() depends on this order: PanelSel, PanelSelTit, PanelCarSel.
    savedTops_ = {PanelSel->y(), PanelSelTit->y(), PanelCarSel->y()};

    // 3. The map of Spain; the floor and strips tile themselves.
    mapa->setPicture(sharedBitmaps().mapSpain);

    // 4. Texts.
    setTexts();
    ComboAgru->clear();
    ComboAgru->addItems({it(374), it(377), it(376), it(372)});
    // Its shown text, while no grouping is chosen.
    ComboAgru->setPlaceholderText(it(373));
    // Adding items to an empty combo box selects the first one; -1 undoes that and lets the
    // placeholder show.
    ComboAgru->setCurrentIndex(-1);

    // 5. Fonts and colours.
    setFontsAndColours();

    // 6. The caption under the menu, once the common files are in.
    if (!commonFilesLoaded_)
        return;
    labelCentro->setText(dataStore().centreName.trimmed() + QStringLiteral(" - ") + courseYear);
    setInterfaceFont(labelCentro, 15, true);
    // Only the family changes on this copy, so the size 15 and the bold weight set just above are
    // kept.
    QFont f = labelCentro->font();
    f.setFamily(QStringLiteral("Comic Sans MS"));
    labelCentro->setFont(f);
    setTextColour(labelCentro, colours::navy);
    labelCentro->setShadowColour(colours::white);
    labelCentro->setShadowSize(2);
    PanelSelTit->clear();
}

void TForm1::createComponents()
{
    QWidget *c = client();
    setWindowColour(colours::panel);

    // The full-window panel: the floor behind everything, the frame strips.
    Panelinicio = new QWidget(c);
    place(Panelinicio, 0, 0, clientWidth, clientHeight);
    const ScreenFrame frame = addScreenFrame(Panelinicio);
    degradeini = frame.floor;
    TilArr = frame.TilArr;
    TilIzq = frame.TilIzq;
    TilDer = frame.TilDer;
    QWidget *p = Panelinicio;

    labelCentro = new ShadowLabel(p);
    place(labelCentro, 108, 598, 800, 40);
    labelCentro->setAlignment(Qt::AlignCenter);

    // The screen menu.
    PanelMenu = panel(p, 88, 30, 265, 366);
    PanelMenu->setFrameShape(QFrame::NoFrame);
    // Addresses of the members, in their order on screen from top to bottom; the loop creates each
    // button and stores it through its address.
    std::array<MenuButton **, 7> entries = {&menunuevo1, &menuCarUni3, &BotDobles, &Botinfo,
                                            &Menui4, &menui6, &menui5};
    for (size_t i = 0; i < entries.size(); ++i) {
        auto *b = new MenuButton(PanelMenu);
        place(b, menuEntryLeft, menuEntryFirstTop + int(i) * menuEntryPitch, menuEntryWidth, MenuButton::buttonHeight);
        *entries[i] = b;
    }

    // The drop-downs open beside their menu entry.
    const auto dropDown = [&](MenuButton *opener, std::initializer_list<QPushButton **> items) {
        // Height is 36 per entry plus 10: 190 for the five information entries, 154 for the four
        // arts.
        const int rows = int(items.size());
        // The 30 taken off equals the top of the first entry, so a drop-down of that entry would
        // be level with the menu panel. Each later opener moves its drop-down 47 lower.
        QFrame *d = panel(p, PanelMenu->x() + PanelMenu->width(), PanelMenu->y() + opener->y() - 30,
                          dropEntryWidth + 16, rows * dropEntryPitch + 10);
        d->setFrameShape(QFrame::Box);
        int top = 8;
        for (QPushButton **item : items) {
            *item = button(d, 8, top, dropEntryWidth, dropEntryHeight);
            // Entries start at 8, 44, 80 and so on, each 30 high with 6 between them.
            top += dropEntryPitch;
        }
        d->hide();
        return d;
    };
    // Comes after the menu loop because the position is computed from the opener's own top.
    PanelMenu2 = dropDown(Botinfo, {&BotMaster, &botinfo1, &ButEstadisticas, &botinfo2, &botinfo3});
    PanelMenu4 = dropDown(Menui4, {&BotArtesPlas, &BotMusica, &BotDanza, &BotDramatico});

    // The community map and the name under the mouse.
    PanelEstrellas = new RegionMap(p, RegionMapOptions::degrees());
    // These two are parts of the map widget, kept here as shortcuts; they are not created
    // separately.
    mapa = PanelEstrellas->mapa;
    PanelMapa = PanelEstrellas->PanelMapa;
    PanelMapa->setFrameShape(QFrame::Box);

    ListComunidad = new QListWidget(p);
    place(ListComunidad, 58, 54, 340, 297);

    // The title browser.
    PanelTree = panel(p, 43, 28, 410, 617);
    ButtonRetroN = button(PanelTree, 8, 8, 100, 28);
    ComboAgru = new QComboBox(PanelTree);
    place(ComboAgru, 116, 8, 286, 28);
    Labelgrados = textLabel(PanelTree);
    place(Labelgrados, 8, 44, 394, 22);
    // The branch list, the title grid and the tree take the same rectangle, so whoever shows one
    // must hide the other two.
    Listramas = new QListWidget(PanelTree);
    place(Listramas, 8, 70, 394, 538);
    listgrados = grid(PanelTree, 8, 70, 394, 538, 375, 12);
    tree = new QTreeWidget(PanelTree);
    place(tree, 8, 70, 394, 538);
    tree->setHeaderHidden(true);
    tree->setIndentation(8);

    BotRetroceder = button(p, 78, 358, 120, 30);
    BotImprimir = button(p, 258, 358, 120, 30);

    // The right-hand column.
    PanelCarSel = textLabel(p);
    place(PanelCarSel, 465, 25, 492, 32);
    PanelSelTit = textLabel(p);
    place(PanelSelTit, 465, 56, 492, 29);
    for (QLabel *l : {PanelCarSel, PanelSelTit}) {
        l->setAutoFillBackground(true);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        l->setAlignment(Qt::AlignCenter);
    }
    PanelSel = panel(p, 465, 84, 492, 505);
    PanelSel->setFrameShape(QFrame::Panel);
    PanelSel->setFrameShadow(QFrame::Raised);
    // ListSel, listSel2, GridNotas and RichSalidas lie on top of each other in one rectangle. A
    // view that shows one has to hide the one before it.
    ListSel = new QListWidget(PanelSel);
    place(ListSel, 10, 10, 457, 400);
    listSel2 = new QListWidget(PanelSel);
    place(listSel2, 10, 10, 457, 400);
    GridNotas = grid(PanelSel, 10, 10, 457, 400, gridNameColumn, gridMarkColumn);
    RichSalidas = new QTextEdit(PanelSel);
    place(RichSalidas, 10, 10, 457, 400);
    RichSalidas->setReadOnly(true);
    RichSalidas->setAcceptRichText(false);
    LabelMaster = textLabel(PanelSel);
    place(LabelMaster, 10, 10, 457, 20);
    // The national list of official titles opens from it.
    auto *titlesRegister = new MenuLabel(PanelSel);
    titlesRegister->setTextFormat(Qt::PlainText);
    titlesRegister->setCursor(Qt::PointingHandCursor);
    LabelMaster2 = titlesRegister;
    place(LabelMaster2, 10, 32, 457, 20);

    const auto rowButton = [this](int left, int top) { return button(PanelSel, left, top, 150, 34); };
    // Three groups share the row at 420: the title buttons, the art buttons and the single web
    // button. They overlap, so only one group should be on show.
    BotUni = rowButton(12, 420);
    BotReq = rowButton(170, 420);
    BotSal = rowButton(330, 420);
    BotArtesTit = rowButton(18, 420);
    BotArtesEsp = rowButton(168, 420);
    BotArtesLug = rowButton(318, 420);
    BotIntUni = rowButton(98, 420);
    // Alone in its row, it takes 290 instead of the 150 of the others.
    BotIntUni->resize(290, 34);
    BotDoblesCar = button(PanelSel, 9, 462, 118, 34);
    BotCorte = button(PanelSel, 131, 462, 130, 34);
    BotPonde = button(PanelSel, 265, 462, 114, 34);
    BotImprimirN = button(PanelSel, 383, 462, 100, 34);

    // Hidden until a view shows them.
    hideAll({PanelEstrellas, PanelMapa, ListComunidad, PanelTree, BotRetroceder, BotImprimir, PanelCarSel,
             PanelSelTit, PanelSel, ListSel, listSel2, GridNotas, RichSalidas, LabelMaster, LabelMaster2, BotUni,
             BotReq, BotSal, BotArtesTit, BotArtesEsp, BotArtesLug, BotIntUni, BotDoblesCar, BotCorte, BotPonde,
             BotImprimirN, listgrados, tree});

    // Its parent is the client area, not Panelinicio, so hiding or restyling the children of
    // Panelinicio does not reach it.
    PanelGradosT = new NewTitlesPresentation(c);
    Timergrado = PanelGradosT->Timergrado;
    Timerfrase = PanelGradosT->Timerfrase;
    // The pulsing stars belong to the star map window (created before this
    // screen); the screen stops them with its own timers.
    TimerEstrellas = starMap() ? starMap()->TimerEstrellas : new QTimer(this);
    TimerEstrellas->setInterval(200);

    // Hover rules of the background and the information drop-down.
    for (QWidget *w : {static_cast<QWidget *>(degradeini), Panelinicio, static_cast<QWidget *>(PanelMenu2)}) {
        // Without tracking Qt sends move events only while a mouse button is down, and the hover
        // rules would not run.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    connect(menunuevo1, &QAbstractButton::clicked, this, &TForm1::menunuevo1Click);
    connect(menuCarUni3, &QAbstractButton::clicked, this, &TForm1::MenuCarUni3Click);
    connect(BotDobles, &QAbstractButton::clicked, this, &TForm1::BotDoblesClick);
    connect(Botinfo, &QAbstractButton::clicked, this, &TForm1::BotinfoClick);
    connect(Menui4, &QAbstractButton::clicked, this, &TForm1::Menui4Click);
    connect(menui6, &QAbstractButton::clicked, this, &TForm1::menui6Click);
    connect(menui5, &QAbstractButton::clicked, this, &TForm1::menui5Click);
    connect(BotMaster, &QPushButton::clicked, this, &TForm1::BotMasterClick);
    connect(botinfo1, &QPushButton::clicked, this, &TForm1::botinfo1Click);
    connect(ButEstadisticas, &QPushButton::clicked, this, &TForm1::ButEstadisticasClick);
    connect(botinfo2, &QPushButton::clicked, this, &TForm1::botinfo2Click);
    connect(botinfo3, &QPushButton::clicked, this, &TForm1::botinfo3Click);
    connect(BotArtesPlas, &QPushButton::clicked, this, &TForm1::BotArtesPlasClick);
    connect(BotMusica, &QPushButton::clicked, this, &TForm1::BotMusicaClick);
    connect(BotDanza, &QPushButton::clicked, this, &TForm1::BotDanzaClick);
    connect(BotDramatico, &QPushButton::clicked, this, &TForm1::BotDramaticoClick);
    connect(BotRetroceder, &QPushButton::clicked, this, &TForm1::BotRetrocederClick);
    connect(BotImprimir, &QPushButton::clicked, this, &TForm1::BotImprimirClick);
    connect(BotImprimirN, &QPushButton::clicked, this, &TForm1::BotImprimirNClick);

    // The callbacks run on a later click, not here, which is why one may lead to titlesView
    // although it is created further down.
    whereToStudy = new WhereToStudy(*this, degreesState(), [this] { BotRetrocederClick(); },
                                    [this] { menunuevo1Click(); }, this);
    // The map and ListComunidad serve several views, so their signals go to this class, which
    // picks the view by mode.
    connect(PanelEstrellas, &RegionMap::communityClicked, this, &TForm1::mapaClick);
    connect(ListComunidad, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListComunidadClick(ListComunidad->row(item) + 1); });
    // The signal also carries a column, which Qt drops because the slot takes one argument. The
    // row stays counted from 0, unlike the list rows above, which are passed from 1.
    connect(GridNotas, &QTableWidget::cellDoubleClicked, whereToStudy, &WhereToStudy::GridNotasDblClick);
    // Enter picks a university as a click does, and jumps to a title as a double click does.
    answerEnter(ListComunidad);
    answerEnter(GridNotas, EnterActs::AsDoubleClick);
    connect(BotUni, &QPushButton::clicked, whereToStudy, &WhereToStudy::BotUniClick);

    // The titles view reaches Back, the star map, where to study and the saved tops through these
    // functions, without knowing this class.
    titlesView = new TitlesView(*this, degreesState(), [this] { BotRetrocederClick(); }, [this] { hideStarMap(); },
                                [this] { whereToStudy->BotUniClick(); },
                                [this](const QWidget *w) { return savedTop(w); }, this);
    doubleDegrees = new DoubleDegreesView(*this, degreesState(), this);
    arts = new Arts(*this, degreesState(), this);
    otherStudies = new OtherStudies(*this, degreesState(), this);
    connect(BotDoblesCar, &QPushButton::released, doubleDegrees, &DoubleDegreesView::BotDoblesCarMouseUp);
    connect(titlesRegister, &MenuLabel::released, doubleDegrees, &DoubleDegreesView::LabelMaster2MouseUp);
    connect(BotIntUni, &QPushButton::clicked, whereToStudy, &WhereToStudy::BotIntUniMouseUp);
}

void TForm1::setTexts()
{
    // Joins two table texts with two blanks, for buttons whose label is stored in two pieces.
    const auto two = [](int a, int b) { return it(a) + QStringLiteral("  ") + it(b); };
    setWindowTitle(it(338) + QStringLiteral("  ") + dataStore().centreName);
    menunuevo1->setText(it(523));
    menuCarUni3->setText(it(503));
    BotDobles->setText(it(242));
    Botinfo->setText(it(79));
    Menui4->setText(it(524));
    menui6->setText(it(300));
    menui5->setText(it(82));
    BotMaster->setText(it(551));
    botinfo1->setText(it(553));
    ButEstadisticas->setText(it(227));
    botinfo2->setText(two(111, 178));
    botinfo3->setText(two(346, 347));
    BotArtesPlas->setText(it(525));
    BotMusica->setText(it(526));
    BotDanza->setText(it(527));
    BotDramatico->setText(it(528));
    BotArtesTit->setText(it(533));
    BotArtesEsp->setText(it(534));
    BotArtesLug->setText(it(535));
    BotUni->setText(it(276));
    BotReq->setText(it(277));
    BotSal->setText(it(311));
    BotDoblesCar->setText(it(242));
    BotCorte->setText(it(296));
    BotPonde->setText(it(719));
    BotImprimir->setText(it(36));
    BotImprimirN->setText(it(36));
    BotRetroceder->setText(it(82));
    ButtonRetroN->setText(it(82));
    BotIntUni->setText(it(173));
    // Tool tips are read as rich text when they look like it; the conversion escapes the text so
    // that it appears as stored.
    BotIntUni->setToolTip(Qt::convertFromPlainText(it(174)));
    LabelMaster->setText(it(535) + QStringLiteral(" ?"));
    LabelMaster2->setText(webPage(WebSite::TitlesRegister, QStringLiteral("ListadoTitulos/")).toString());
    LabelMaster2->setToolTip(Qt::convertFromPlainText(it(174)));
    LabelMaster2->setAccessibleName(it(174));
    ListSel->setToolTip(Qt::convertFromPlainText(QStringLiteral("Clic~Clic - ") + it(173)));
}

void TForm1::setFontsAndColours()
{
    // General settings come first and the exceptions after them. Moved to the end, these loops
    // would overwrite the heading fonts and the maroon captions.
    for (QLabel *l : Panelinicio->findChildren<QLabel *>())
        setInterfaceFont(l, 10, true);
    for (QPushButton *b : findChildren<QPushButton *>()) {
        if (b->parentWidget() == PanelGradosT->PanelGrado)
            continue; // the presentation keeps its own look
        setInterfaceFont(b, 10);
        setTextColour(b, Qt::black);
        b->setCursor(Qt::PointingHandCursor);
    }
    // Placed after the pass over the push buttons, so the menu entries end up with size 8 and not
    // 10.
    for (MenuButton *b : PanelMenu->findChildren<MenuButton *>())
        setInterfaceFont(b, 8);
    for (QListWidget *l : findChildren<QListWidget *>()) {
        setInterfaceFont(l, 10);
        setBackground(l, colours::panel);
    }
    for (QTableWidget *g : findChildren<QTableWidget *>()) {
        setInterfaceFont(g, 10);
        setBackground(g, colours::panel);
    }
    setInterfaceFont(RichSalidas, 10);
    setInterfaceFont(ComboAgru, 10);
    setInterfaceFont(tree, 10);
    for (QWidget *w : {static_cast<QWidget *>(PanelMenu), static_cast<QWidget *>(PanelMenu2),
                       static_cast<QWidget *>(PanelMenu4), static_cast<QWidget *>(PanelEstrellas),
                       static_cast<QWidget *>(PanelMapa), static_cast<QWidget *>(PanelTree),
                       static_cast<QWidget *>(PanelCarSel), static_cast<QWidget *>(PanelSelTit),
                       static_cast<QWidget *>(PanelSel), PanelGradosT->PanelGrado})
        setBackground(w, colours::helpPanel);
    for (int k = 1; k <= 7; ++k)
        setBackground(PanelGradosT->PanelMueve[size_t(k)], colours::helpPanel);

    QFont heading(QStringLiteral("Times New Roman"));
    heading.setBold(true);
    heading.setPixelSize(20);
    PanelCarSel->setFont(heading);
    // setFont() stores a copy, so changing the size here does not alter PanelCarSel, which stays
    // at 20 pixels.
    heading.setPixelSize(17);
    PanelSelTit->setFont(heading);
    // The panels' own captions are maroon; the lists inside PanelSel keep
    // the default text colour, so a maroon row there is a heading.
    for (QWidget *w : {static_cast<QWidget *>(PanelSelTit), static_cast<QWidget *>(PanelCarSel)})
        setTextColour(w, colours::maroon);
    for (QWidget *w : PanelSel->findChildren<QWidget *>())
        if (qobject_cast<QLabel *>(w))
            setTextColour(w, colours::maroon);
    setInterfaceFont(PanelGradosT->LabelG4, 9, true);
    listgrados->setColumnWidth(0, 375);
    listgrados->setColumnWidth(1, 12);
    GridNotas->setColumnWidth(0, gridNameColumn);
    GridNotas->setColumnWidth(1, gridMarkColumn);
}

int TForm1::savedTop(const QWidget *panel) const
{
    if (panel == PanelSel)
        return savedTops_[0];
    if (panel == PanelSelTit)
        return savedTops_[1];
    if (panel == PanelCarSel)
        return savedTops_[2];
    // Tells the caller that the widget is not one of the three panels with a saved top.
    return -1;
}

QList<QWidget *> DegreesComponents::titleButtons() const
{
    QList<QWidget *> buttons;
    // The casts give the list one element type, and null buttons are left out so callers can use
    // the result directly.
    for (QWidget *b : {static_cast<QWidget *>(BotUni), static_cast<QWidget *>(BotReq), static_cast<QWidget *>(BotSal),
                       static_cast<QWidget *>(BotDoblesCar), static_cast<QWidget *>(BotPonde),
                       static_cast<QWidget *>(BotCorte), static_cast<QWidget *>(BotImprimirN)})
        if (b)
            buttons.append(b);
    return buttons;
}

QList<QWidget *> TForm1::rightColumn() const
{
    // From top to bottom as created: the two captions, then the panel with the lists and buttons.
    return {PanelCarSel, PanelSelTit, PanelSel};
}

// ---- Entry and menu --------------------------------------------------------

void TForm1::botinformacionClick()
{
    // Has to come first: on a first visit PanelMenu does not exist until the components are built.
    ensureComponents();
    hideStarMap(); // left on screen by an earlier visit
    PanelMenu->show();
}

void TForm1::menunuevo1Click() { titlesView->menunuevo1Click(); }

void TForm1::MenuCarUni3Click() { whereToStudy->MenuCarUni3Click(); }

void TForm1::mapaClick(int community)
{
    // In other modes a click on the map does nothing. DegreeMode is tested first and wins if both
    // flags are set.
    const DegreesState &s = degreesState();
    if (s.DegreeMode)
        whereToStudy->mapaClick(community);
    else if (s.ArtsMode && s.artKind == ArtKind::PlasticArts)
        arts->mapaClick(community);
}

void TForm1::ListComunidadClick(int row)
{
    // The order of the tests settles who gets the row. A double-degree click counts only with
    // TitleChosen set, and with no matching mode the click is dropped.
    const DegreesState &s = degreesState();
    if (s.DegreeMode)
        whereToStudy->ListComunidadClick(row);
    else if (s.OtherStudiesMode)
        otherStudies->ListComunidadClick(row);
    else if (s.DoubleDegreeMode && s.TitleChosen)
        doubleDegrees->ListComunidadClick(row);
    else if (s.ArtsMode && s.artKind == ArtKind::PlasticArts)
        arts->ListComunidadClick(row);
}

void TForm1::BotDoblesClick() { doubleDegrees->BotDoblesClick(); }

void TForm1::BotinfoClick()
{
    PanelMenu2->show();
    // Widgets created after the drop-down, such as the map and the lists, would cover it where
    // they overlap.
    PanelMenu2->raise();
    PanelMenu4->hide();
}

void TForm1::Menui4Click()
{
    PanelMenu4->show();
    PanelMenu4->raise();
    // Only one drop-down is open at a time; BotinfoClick() does the same the other way round.
    PanelMenu2->hide();
}

void TForm1::menui6Click() { otherStudies->menui6Click(); }

void TForm1::menui5Click()
{
    PanelMenu->hide();
    // Goes back to whichever window led here: the assistant if it did, else the main menu. With
    // neither available the screen just hides.
    QWidget *next = navigation().fromAssistant ? navigation().assistant : navigation().mainMenu;
    if (next)
        handOverTo(next);
    else
        hide();
}

// ---- Information drop-down -------------------------------------------------

void TForm1::BotMasterClick() { doubleDegrees->BotMasterClick(); }

void TForm1::botinfo1Click()
{
    PanelMenu2->hide();
    // The star map is a window of its own and could stay floating over the presentation that opens
    // next.
    hideStarMap();
    PanelGradosT->open();
}

void TForm1::ButEstadisticasClick()
{
    QWidget *statistics = navigation().degreeStats.enter();
    // If the statistics screen cannot be entered, this one stays as it is, with the drop-down
    // still open.
    if (!statistics)
        return;
    PanelMenu2->hide();
    handOverTo(statistics);
}

void TForm1::botinfo2Click() { openWebAddress(webPage(WebSite::Publisher, selectividadPage)); }

void TForm1::botinfo3Click() { openWebAddress(webPage(WebSite::Publisher, grantsPage)); }

// ---- Arts drop-down --------------------------------------------------------

void TForm1::openArt(ArtKind kind) { arts->open(kind); }

void TForm1::BotArtesPlasClick() { openArt(ArtKind::PlasticArts); }
void TForm1::BotMusicaClick() { openArt(ArtKind::Music); }
void TForm1::BotDanzaClick() { openArt(ArtKind::Dance); }
void TForm1::BotDramaticoClick() { openArt(ArtKind::Drama); }

// ---- Back ------------------------------------------------------------------

void TForm1::BotImprimirClick()
{
    DegreesState &s = degreesState();
    UniversityData &d = universityData();
    s.PrintRun = true;
    // Tested before the modes because the masters text can be on show whatever the other flags
    // say. Of these branches at most one prints.
    if (s.MasterShown) {
        // Loaded before its lines are read for the printer on the next line.
        loadMasters();
        printText(this, it(551), universityTexts().masters, true);
    } else if (s.DoubleDegreeMode && s.TitleChosen) {
        // With no row selected currentRow() is -1, so row 0 is asked for; it maps to title 0 and
        // nothing is printed.
        const int t = doubleDegrees->titleOfRow(ListComunidad->currentRow() + 1);
        if (t != 0)
            printText(this, it(242) + QStringLiteral(": ") + d.carreran.text(t).trimmed(), doubleDegreeTextLines(t),
                      false);
    } else if (s.OtherStudiesMode) {
        const int n = s.SelectedTitle;
        // The selection must fall inside the other-studies table, both by its count and by its
        // capacity, before its name is read.
        if (n >= 1 && n <= qMin(d.otros.count, d.otros.capacity))
            printText(this, it(290) + QStringLiteral(": ") + d.otros.text(n).trimmed(), otherStudiesDescription(n),
                      true);
    } else if (s.DegreeMode && !s.TitleChosen && whereToStudy->webUniversity() != 0) {
        // Prints from the grid itself, so the paper carries the rows on screen. The condition
        // above ensures that the grid lists a university's titles.
        const int u = whereToStudy->webUniversity();
        printUniversityGrid(this, QString::fromUtf8(rightTrim(d.universityName.bytes(u))), *GridNotas);
    }
    s.PrintRun = false;
}

void TForm1::BotImprimirNClick()
{
    DegreesState &s = degreesState();
    // The grid and the star map go first, since the art lines appear in ListSel in the same
    // rectangle.
    GridNotas->hide();
    hideStarMap();
    s.PrintRun = true;
    if (s.ArtsMode) {
        UniversityData &d = universityData();
        // The art table is shared with where to study, which overwrites it and sets its kind to
        // None, so the file is loaded again if the kinds differ.
        if (d.artKind != s.artKind)
            loadArtFile(s.artKind);
        // The kind is compared again after loading: if the table still does not hold this art, the
        // text is empty rather than that of another page.
        const QStringList text =
            d.artKind == s.artKind && s.artKind != ArtKind::None ? artPrintLines(s.artKind, artTableLines()) : QStringList();
        // Lowered here as well because this branch returns early; a flag left on would make
        // BotUniClick() stop before filling the grid.
        s.PrintRun = false;
        // The collected lines stay on show, printed or not.
        ListSel->clear();
        ListSel->addItems(text);
        ListSel->show();
        ListSel->scrollToTop();
        printArt(this, PanelCarSel->text(), text);
        return;
    }
    // Outside the arts the button prints the sheet of the title that the titles view has current.
    printTitleSheet(this, titlesView->currentTitle());
    s.PrintRun = false;
}

void TForm1::BotRetrocederClick()
{
    DegreesState &s = degreesState();
    // Done before any branch, since every way back leaves the page that the map belonged to.
    hideStarMap();

    // 1. Out of the masters text.
    if (s.MasterShown) {
        // The masters text is a level of its own: Back closes it and returns to the menu without
        // touching the mode flags.
        s.MasterShown = false;
        hideAll({LabelMaster, LabelMaster2});
        PanelMenu->show();
        hideAll({PanelSel, PanelSelTit, RichSalidas, BotRetroceder, BotImprimir});
        return;
    }

    // 2. Nothing is being printed; the column goes back where it was created.
    s.PrintRun = false;
    ListSel->setCursor(Qt::ForbiddenCursor);
    // Only the top is restored; the left edge stays as it is. Views may have moved the column up
    // or down.
    PanelSel->move(PanelSel->x(), savedTops_[0]);
    PanelSelTit->move(PanelSelTit->x(), savedTops_[1]);
    PanelCarSel->move(PanelCarSel->x(), savedTops_[2]);

    // 3. Out of an art.
    if (s.ArtsMode) {
        // There is no return in this step. With no degree mode on, step 5 still runs and hides the
        // community map if the art had it open.
        s.ArtsMode = false;
        s.artKind = ArtKind::None;
        hideAll({BotImprimirN, BotRetroceder, ListComunidad, BotArtesTit, BotArtesEsp, BotArtesLug, PanelCarSel,
                 PanelSel, PanelSelTit, ListSel});
        ListSel->clear();
        PanelSelTit->clear();
        PanelMenu->show();
        ListSel->unsetCursor();
    }

    // 4. Out of a university-degree view.
    if (s.DegreeMode) {
        // isHidden() reports an explicit hide(), whatever the window's own visibility. A hidden
        // list means the map level, and a chosen title means a title page; both lead to the menu.
        if (ListComunidad->isHidden() || s.TitleChosen) {
            hideAll({BotIntUni, BotImprimir, BotUni, BotReq, BotSal, BotDoblesCar, BotPonde, BotCorte, BotImprimirN});
            PanelMenu->show();
            hideAll({PanelSel, PanelSelTit, PanelCarSel, ListSel, GridNotas, RichSalidas, BotRetroceder,
                     ListComunidad, PanelEstrellas});
            ListSel->clear();
            s.DegreeMode = false;
        } else {
            // A university list: back to the map.
            ListComunidad->hide();
            // Only one level is undone: DegreeMode stays on, so the next click on the map lists
            // universities again.
            PanelEstrellas->show();
        }
        return;
    }

    // 5. Out of the other views.
    if (!s.DoubleDegreeMode || ListComunidad->isHidden() || s.TitleChosen) {
        ListSel->setCursor(Qt::ForbiddenCursor);
        hideAll({PanelSel, PanelSelTit, ListSel, GridNotas, BotIntUni});
        PanelSelTit->clear();
        ListSel->clear();
        BotImprimir->hide();
        // The first mode that is on gets closed. With neither flag set, what is on show decides:
        // the map closes to the menu, and a list alone gives way to the map.
        if (s.DoubleDegreeMode) {
            s.DoubleDegreeMode = false;
            hideAll({PanelEstrellas, ListComunidad, listSel2, BotRetroceder, BotDoblesCar});
            PanelMenu->show();
        } else if (s.OtherStudiesMode) {
            s.OtherStudiesMode = false;
            hideAll({ListComunidad, BotRetroceder});
            PanelMenu->show();
            ListSel->clear();
        } else if (!PanelEstrellas->isHidden()) {
            hideAll({PanelEstrellas, BotRetroceder});
            PanelMenu->show();
            if (!ListComunidad->isHidden()) {
                ListComunidad->hide();
                PanelEstrellas->show();
            }
        } else if (!ListComunidad->isHidden()) {
            ListComunidad->hide();
            PanelEstrellas->show();
        }
        return;
    }

    // 6. The double degrees of a university list: back to the map.
    ListComunidad->hide();
    PanelEstrellas->show();
}

// ---- Hover rules -----------------------------------------------------------

void TForm1::degradeiniMouseMove() { hideAll({PanelMapa, PanelMenu2, PanelMenu4}); }

// Hides just the name under the mouse. The drop-downs close only when the mouse moves over the
// floor itself.
void TForm1::PanelinicioMouseMove() { PanelMapa->hide(); }

void TForm1::PanelMenu2MouseMove()
{
    // Keeps the information drop-down open while the mouse is inside it, and closes the arts one.
    PanelMenu2->show();
    PanelMenu4->hide();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == degradeini)
            degradeiniMouseMove();
        else if (watched == Panelinicio)
            PanelinicioMouseMove();
        else if (watched == PanelMenu2)
            PanelMenu2MouseMove();
    }
    // The event is passed on after the hover rule has run, so the watched widget still receives it
    // unless the base class filters it.
    return ScreenWindow::eventFilter(watched, event);
}

// ---- Closing ---------------------------------------------------------------

void TForm1::hideStarMap()
{
    // The star map window may not exist, so its pointer is tested on each call.
    if (TForm7 *stars = starMap())
        stars->hideStars();
}

void TForm1::stopTimers()
{
    // The timers are created with the components, and the window can be hidden before those exist.
    if (!componentsBuilt())
        return;
    TimerEstrellas->stop();
    PanelGradosT->stopTimers();
}

void TForm1::FormActivate() { navigation().hoverListsFrozen = false; }

void TForm1::changeEvent(QEvent *event)
{
    // Qt sends this event when the window gains and when it loses activation; the second test
    // keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    ScreenWindow::changeEvent(event);
}

void TForm1::hideEvent(QHideEvent *event)
{
    // The star map is a window of its own: it goes with the screen.
    hideStarMap();
    // Nothing should go on pulsing or moving while the screen is off view, so both the star timer
    // and those of the presentation stop.
    stopTimers();
    ScreenWindow::hideEvent(event);
}

} // namespace sendera

#include "itinerarios.h"

#include "bitmaps.h"
#include "menubutton.h"
#include "menulabel.h"
#include "navigation.h"
#include "principal_images.h"
#include "printing.h"
#include "screenloads.h"
#include "state.h"
#include "startup.h"
#include "texts.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace sendera {

namespace {

ProcessState<ItinerariesState> state;

const QString courseYear = QStringLiteral("2015/16");
const QColor bright{255, 255, 0};
const QColor redLine{255, 0, 0};

constexpr int listWidth = 300;
constexpr int tallListHeight = 225;
constexpr int shortListHeight = 150;
constexpr int moreInformationListHeight = 300;
constexpr int barHeight = 22;
constexpr int closeWidth = 60;
constexpr int closeHeight = 20;
constexpr int diagramButtonSize = 28;
constexpr int tickMs = 200;
constexpr int helpLabelCount = 8;
constexpr int blinkTicks = 8;
constexpr int hintDisplayMs = 30000;

// The help panel: the talking girl on the left, the eight lines beside her.
constexpr int helpLeft = 14;
constexpr int helpTop = 440;
constexpr int helpWidth = 282;
constexpr int helpHeight = 192;
constexpr int helpLineLeft = 72;
constexpr int helpLineTop = 8;
constexpr int helpLinePitch = 22;

// ---- Drawing on the diagram ----------------------------------------------------

enum class Ink { Black, Blue, Label };

class Diagram {
public:
    explicit Diagram(QImage &image) : p_(&image)
    {
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setBackgroundMode(Qt::OpaqueMode);
        p_.setBackground(colours::diagram);
        p_.setFont(interfaceFont(screenLook().fontSizeOffset + 9));
    }

    void sunkenPanel(int row1, int column1, int row2, int column2)
    {
        const int x1 = 10 * column1 + 39, y1 = 15 * row1 - 14, x2 = 10 * column2 + 40, y2 = 15 * row2 - 15;
        const auto fill = [this](int left, int top, int right, int bottom, const QColor &c) {
            p_.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), c);
        };
        fill(x1 - 2, y1, x1, y2 + 2, Qt::black);
        fill(x1 - 2, y1 - 2, x2 + 2, y1, Qt::black);
        fill(x1, y1, x2, y2, colours::diagram);
        fill(x1, y2, x2 + 3, y2 + 3, Qt::white);
        fill(x2, y1, x2 + 3, y2 + 3, Qt::white);
    }

    void setPen(const QColor &colour, int width) { p_.setPen(QPen(colour, width)); }

    void line(int a, int b, int c, int d)
    {
        const auto scaled = [](int v) { return int(std::lrint(1.25 * v)); };
        p_.drawLine(scaled(a) + 48, b + 50, scaled(c) + 48, d + 50);
    }

    void text(Ink ink, int row, int column, int dy, const QString &s, int dx = 0)
    {
        const bool blue = ink == Ink::Blue || (ink == Ink::Label && s.size() == 2);
        const QPen previous = p_.pen();
        p_.setPen(blue ? colours::blue : QColor(Qt::black));
        const QFontMetrics m(p_.font());
        p_.drawText(gridX(column) + dx, gridY(row) + dy + m.ascent(), s);
        p_.setPen(previous);
    }

private:
    QPainter p_;
};

QString chars(int text, int from, int to) { return it(text).mid(from - 1, to - from + 1); }

void drawFrameStep(Diagram &d)
{
    static constexpr std::array<std::array<int, 4>, 13> panels = {{
        {1, 31, 4, 77}, {4, 27, 13, 30}, {4, 31, 13, 36}, {4, 37, 13, 49}, {4, 50, 13, 69},
        {15, 27, 35, 30}, {15, 31, 35, 36}, {15, 37, 35, 49}, {15, 50, 35, 69}, {15, 70, 35, 77},
        {36, 27, 44, 30}, {36, 31, 44, 73}, {36, 74, 44, 81},
    }};
    for (const auto &p : panels)
        d.sunkenPanel(p[0], p[1], p[2], p[3]);
    d.setPen(Qt::black, 1);
    d.line(232, 300, 548, 300);
    d.text(Ink::Label, 2, 43, -3, it(89));
    const QString caption = it(341) + QLatin1Char(' ') + it(514);
    for (int k = 1; k <= caption.size(); ++k)
        d.text(Ink::Blue, k + 3, 28, 3, caption.mid(k - 1, 1));
    d.text(Ink::Label, 19, 28, 3, chars(87, 1, 2), -5);
    d.text(Ink::Label, 29, 28, -2, chars(86, 1, 2), -5);
    d.text(Ink::Label, 36, 28, 3, QStringLiteral("4"), -5);
    for (int k = 1; k <= 3; ++k)
        d.text(Ink::Blue, 37 + k, 28, 3, chars(2, k, k));
    d.text(Ink::Label, 42, 28, 0, QStringLiteral("3"), -5);
}

// The glyph of a diagram button, by what it does: a printer, an "i" for a
// stage's information, a book for a course's subjects.
QImage diagramGlyph(EntryAction action)
{
    QImage g(22, 22, QImage::Format_ARGB32);
    g.fill(Qt::transparent);
    QPainter p(&g);
    p.setRenderHint(QPainter::Antialiasing);
    switch (action) {
    case EntryAction::Print:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(6, 2, 10, 7);
        p.setBrush(QColor(120, 120, 120));
        p.drawRoundedRect(2, 8, 18, 8, 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(6, 13, 10, 7);
        break;
    case EntryAction::Information:
        p.setPen(Qt::NoPen);
        p.setBrush(colours::blue);
        p.drawEllipse(1, 1, 20, 20);
        p.setBrush(Qt::white);
        p.drawEllipse(9, 4, 4, 4);
        p.drawRect(9, 9, 4, 9);
        break;
    case EntryAction::Subjects:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(colours::darkGreen);
        p.drawRect(3, 3, 16, 16);
        p.setPen(QPen(Qt::white, 1));
        for (int y = 7; y <= 15; y += 4)
            p.drawLine(6, y, 16, y);
        break;
    }
    return g;
}

} // namespace

ItinerariesState &itinerariesState() { return state.get(); }

// ---- The canvas ----------------------------------------------------------------------

DiagramCanvas::DiagramCanvas(QWidget *parent) : QWidget(parent), image_(clientWidth, clientHeight, QImage::Format_RGB32)
{
    clear();
}

void DiagramCanvas::clear()
{
    image_.fill(colours::panel);
    update();
}

void DiagramCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void DiagramCanvas::mousePressEvent(QMouseEvent *) { emit clicked(); }

// ---- Creation --------------------------------------------------------------------------

TForm2::TForm2(QWidget *parent) : ScreenWindow(parent)
{
    FormCreate();
}

void TForm2::FormCreate()
{
    itinerariesState() = ItinerariesState();
    loadItinerariesScreen();
}

void TForm2::buildComponents()
{
    createComponents();
    nameComponents({SENDERA_NAMED(*this, TilIzq), SENDERA_NAMED(*this, TilDer), SENDERA_NAMED(*this, TilArr),
                    SENDERA_NAMED(*this, canvas), SENDERA_NAMED(*this, PanelItiner), SENDERA_NAMED(*this, degradeIti),
                    SENDERA_NAMED(*this, LabelAno), SENDERA_NAMED(*this, LabelNom), SENDERA_NAMED(*this, LabelAviso),
                    SENDERA_NAMED(*this, payuda), SENDERA_NAMED(*this, chica), SENDERA_NAMED(*this, PanelMenu2),
                    SENDERA_NAMED(*this, PanelMenu), SENDERA_NAMED(*this, botCuestio),
                    SENDERA_NAMED(*this, BotItinerarios), SENDERA_NAMED(*this, BotLOMCE),
                    SENDERA_NAMED(*this, BitAcabarLogse), SENDERA_NAMED(*this, List_Sel),
                    SENDERA_NAMED(*this, BotCerrarV), SENDERA_NAMED(*this, botContextual),
                    SENDERA_NAMED(*this, TimerParpadeo), SENDERA_NAMED(*this, TimerAyuda)});
    for (int k = 0; k < helpLabelCount; ++k)
        LabelAyu[size_t(k)]->setObjectName(QStringLiteral("LabelAyu%1").arg(k + 1));
    for (int e = firstDiagramEntry; e <= lastDiagramEntry; ++e)
        diagramButton[size_t(e)]->setObjectName(QString::fromLatin1(diagramEntry(e)->button));
    // Keys are the form's first: any key advances the drawing, Escape closes a list.
    for (QWidget *w : client()->findChildren<QWidget *>())
        w->installEventFilter(this);
    helpPanelLeft_ = payuda->x();
    helpPanelTop_ = payuda->y();
    setTexts();
}

void TForm2::createComponents()
{
    QWidget *c = client();
    setWindowColour(colours::panel);

    canvas = new DiagramCanvas(c);
    place(canvas, 0, 0, clientWidth, clientHeight);
    connect(canvas, &DiagramCanvas::clicked, this, &TForm2::FormClick);
    const ScreenFrame frame = addScreenFrame(c);
    delete frame.floor; // the diagram's surface takes the floor's place
    canvas->lower();
    TilIzq = frame.TilIzq;
    TilDer = frame.TilDer;
    TilArr = frame.TilArr;

    PanelItiner = new QFrame(c);
    place(PanelItiner, 0, 0, clientWidth, clientHeight);
    degradeIti = new TiledImage(sharedBitmaps().floorTile, PanelItiner);
    place(degradeIti, 0, 0, clientWidth, clientHeight);

    const auto label = [](QWidget *parent, int left, int top, int width, int height) {
        auto *l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        place(l, left, top, width, height);
        return l;
    };
    LabelAno = label(PanelItiner, 30, 36, 270, 106);
    LabelAno->setAlignment(Qt::AlignCenter);
    // A long centre name takes two lines rather than being cut.
    LabelNom = label(PanelItiner, 12, 140, 286, 72);
    LabelNom->setAlignment(Qt::AlignCenter);
    LabelNom->setWordWrap(true);
    LabelAviso = label(PanelItiner, 30, 410, 250, 22);
    LabelAviso->hide(); // the ESO questionnaire's

    payuda = new QFrame(PanelItiner);
    place(payuda, helpLeft, helpTop, helpWidth, helpHeight);
    payuda->setFrameShape(QFrame::Panel);
    payuda->setFrameShadow(QFrame::Raised);
    setBackground(payuda, colours::panel);
    for (int k = 0; k < helpLabelCount; ++k)
        LabelAyu[size_t(k)] = label(payuda, helpLineLeft, helpLineTop + k * helpLinePitch, helpWidth - helpLineLeft - 4, 20);
    chica = label(payuda, 8, 12, menuFrameWidth, menuFrameHeight);
    chica->setPixmap(QPixmap::fromImage(walkingFrame(walkingFrameCount - 1)));
    payuda->hide();
    payuda->installEventFilter(this);

    PanelMenu2 = new QFrame(PanelItiner);
    place(PanelMenu2, 30, 215, 250, 190);
    PanelMenu2->hide();

    PanelMenu = new QFrame(c);
    place(PanelMenu, 30, 215, 250, 190);
    setBackground(PanelMenu, colours::panel);
    PanelMenu->setFrameShape(QFrame::Panel);
    PanelMenu->setFrameShadow(QFrame::Raised);
    PanelMenu->installEventFilter(this);
    std::array<MenuButton **, 4> entries = {&botCuestio, &BotItinerarios, &BotLOMCE, &BitAcabarLogse};
    for (size_t i = 0; i < entries.size(); ++i) {
        auto *b = new MenuButton(PanelMenu);
        place(b, 15, 15 + int(i) * 44, 220, MenuButton::buttonHeight);
        *entries[i] = b;
    }
    connect(BotItinerarios, &QAbstractButton::clicked, this, &TForm2::BotItinerariosClick);
    connect(BotLOMCE, &QAbstractButton::clicked, this, &TForm2::BotLOMCEClick);
    connect(BitAcabarLogse, &QAbstractButton::clicked, this, &TForm2::BitAcabarLogseClick);

    // The diagram buttons, in the order of their entries; hidden at rest.
    for (int e = firstDiagramEntry; e <= lastDiagramEntry; ++e) {
        auto *b = new QToolButton(c);
        b->resize(diagramButtonSize, diagramButtonSize);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTipDuration(hintDisplayMs);
        b->setIcon(QIcon(QPixmap::fromImage(diagramGlyph(diagramEntry(e)->action))));
        b->setIconSize(QSize(diagramButtonSize - 6, diagramButtonSize - 6));
        b->setAutoRaise(false);
        b->hide();
        connect(b, &QToolButton::clicked, this, &TForm2::b48Click);
        diagramButton[size_t(e)] = b;
    }

    // The frame strips stay over the panel, as they are docked to the form.
    for (QWidget *strip : {static_cast<QWidget *>(TilIzq), static_cast<QWidget *>(TilDer), static_cast<QWidget *>(TilArr)})
        strip->raise();

    List_Sel = new QListWidget(c);
    List_Sel->setSelectionMode(QAbstractItemView::NoSelection);
    List_Sel->setFocusPolicy(Qt::NoFocus);
    setBackground(List_Sel, colours::highlight);
    List_Sel->setStyleSheet(QStringLiteral("QListWidget { background: rgb(250, 230, 116); }"));
    List_Sel->hide();

    botContextual = new MenuLabel(c);
    botContextual->setAutoFillBackground(true);
    setBackground(botContextual, bright);
    setTextColour(botContextual, colours::navy);
    setInterfaceFont(botContextual, 10, true);
    botContextual->setAlignment(Qt::AlignCenter);
    botContextual->setCursor(Qt::PointingHandCursor);
    botContextual->resize(listWidth - 53, barHeight);
    botContextual->hide();
    botContextual->installEventFilter(this);
    connect(botContextual, &MenuLabel::released, this, &TForm2::botContextualMouseUp);

    BotCerrarV = new QPushButton(c);
    BotCerrarV->resize(closeWidth, closeHeight);
    BotCerrarV->setCursor(Qt::PointingHandCursor);
    setInterfaceFont(BotCerrarV, 8);
    BotCerrarV->hide();
    connect(BotCerrarV, &QPushButton::clicked, this, &TForm2::BotCerrarVMouseUp);

    TimerParpadeo = new QTimer(this);
    TimerParpadeo->setInterval(tickMs);
    connect(TimerParpadeo, &QTimer::timeout, this, &TForm2::TimerParpadeoTimer);
    TimerAyuda = new QTimer(this);
    TimerAyuda->setInterval(tickMs);
    connect(TimerAyuda, &QTimer::timeout, this, &TForm2::TimerAyudaTimer);
    createQuestionnaireComponents();
}

void TForm2::setTexts()
{
    const QString centre = dataStore().centreName.trimmed();
    setWindowTitle(it(338) + QStringLiteral("  ") + centre);
    botCuestio->setText(it(52));
    BotItinerarios->setText(it(21) + QLatin1Char(' ') + it(436));
    BotLOMCE->setText(it(437) + QLatin1Char(' ') + it(438));
    BitAcabarLogse->setText(it(82));
    LabelAviso->setText(it(283));
    botContextual->setText(it(43));
    botContextual->setAccessibleName(it(43));
    BotCerrarV->setText(it(13));
    LabelAno->setText(it(175) + QLatin1Char('\n') + courseYear);
    setInterfaceFont(LabelAno, 33);
    LabelNom->setText(centre);
    const int bytes = int(centre.toUtf8().size());
    setInterfaceFont(LabelNom, bytes > 45 ? 16 : bytes >= 36 ? 18 : bytes >= 26 ? 20 : 22);
    setTextColour(LabelAno, colours::navy);
    setTextColour(LabelNom, colours::navy);
    for (QLabel *l : LabelAyu)
        setInterfaceFont(l, screenLook().fontSizeOffset + 10);
    setInterfaceFont(LabelAviso, 10);
}

// ---- Opening, stepping, leaving ---------------------------------------------------------

void TForm2::openItineraryMode()
{
    ensureComponents();
    itinerariesState().questionnaireMode = false;
    PanelMenu2->hide();
    PanelCuestio->hide();
    PanelCar->hide();
    BitAcabarLogse->show();
    BotItinerarios->show();
    BotLOMCE->show();
    botCuestio->hide();
    PanelMenu->show();
}

void TForm2::BotItinerariosClick()
{
    ensureComponents();
    navigation().returnToItineraries = true;
    PanelMenu2->hide();
    botCuestio->hide();
    TilArr->hide();
    PanelItiner->show();
    const int width = helpPanelLeft_ + payuda->width() + 3;
    PanelItiner->setGeometry(0, 0, width, clientHeight);
    itinerariesState().stepping = true;
    stepAdvance();
}

void TForm2::stepAdvance()
{
    ItinerariesState &s = itinerariesState();
    if (s.awaitingStart) {
        s.diagramActive = true;
        if (s.currentStep < 8)
            showHelpTopic(9);
    }
    s.awaitingStart = false;
    if (s.currentStep == 7) {
        s.stepping = false;
    } else {
        ++s.currentStep;
        drawStep(s.currentStep);
    }
    if (s.stepping)
        return;
    placeDiagramButtons(true);
    botCuestio->hide();
    BotItinerarios->show();
    showHelpTopic(22);
    s.awaitingStart = true;
}

void TForm2::drawStep(int step)
{
    Diagram d(canvas->image());
    if (step == 0) {
        drawFrameStep(d);
        canvas->update();
        return;
    }
    d.setPen(redLine, 5);
    int topic = 0;
    switch (step) {
    case 1:
        d.line(260, 55, 260, 440);
        d.text(Ink::Black, 30, 31, 6, chars(88, 1, 5) + QLatin1Char('.'));
        d.text(Ink::Black, 32, 31, 6, it(92));
        d.text(Ink::Blue, 4, 32, 4, it(92));
        topic = 12;
        break;
    case 2:
        d.line(312, 55, 312, 440);
        d.text(Ink::Blue, 4, 37, 3, chars(93, 1, 7), 2);
        d.text(Ink::Blue, 5, 38, 3, chars(93, 8, 14));
        d.text(Ink::Black, 30, 38, 3, it(88), 5);
        d.text(Ink::Black, 31, 38, 9, it(97));
        d.text(Ink::Black, 33, 39, 3, it(98));
        topic = 13;
        break;
    case 3:
        d.line(355, 55, 355, 440);
        d.text(Ink::Blue, 4, 43, 3, chars(94, 1, 7), 5);
        d.text(Ink::Blue, 5, 43, 3, chars(94, 8, 14), 5);
        topic = 14;
        break;
    case 4:
        d.line(420, 55, 420, 440);
        d.text(Ink::Blue, 4, 53, 3, it(99) + QStringLiteral(" - ") + it(96));
        d.text(Ink::Blue, 5, 51, 3, chars(95, 1, 7));
        topic = 15;
        break;
    case 5:
        d.line(468, 55, 468, 440);
        d.text(Ink::Blue, 5, 57, 3, chars(95, 8, 14));
        d.text(Ink::Black, 30, 55, 6, it(88));
        d.text(Ink::Black, 32, 51, 6, it(99));
        topic = 16;
        break;
    case 6:
        d.line(516, 55, 516, 440);
        d.text(Ink::Blue, 5, 62, 3, it(99));
        d.text(Ink::Black, 32, 59, 6, it(96));
        topic = 17;
        break;
    case 7:
        d.line(581, 165, 581, 440);
        d.text(Ink::Blue, 13, 71, 4, it(512));
        d.text(Ink::Black, 30, 70, 6, chars(85, 1, 8) + QLatin1Char('.'), 2);
        d.text(Ink::Black, 32, 70, 6, chars(106, 1, 8) + QLatin1Char('.'), 2);
        showHelpTopic(19);
        d.text(Ink::Black, 39, 63, 3, it(555));
        d.text(Ink::Black, 39, 74, 3, it(554));
        d.text(Ink::Blue, 15, 46, 0, it(111), 2);
        break;
    default:
        break;
    }
    canvas->update();
    if (topic)
        showHelpTopic(topic);
}

void TForm2::placeDiagramButtons(bool visible)
{
    for (int e = firstDiagramEntry; e <= lastDiagramEntry; ++e) {
        QToolButton *b = diagramButton[size_t(e)];
        b->move(entryPosition(e));
        const QString hint = entryHint(e);
        b->setToolTip(hint);
        b->setAccessibleName(hint.simplified());
        b->setVisible(visible);
        if (visible)
            b->raise();
    }
}

void TForm2::reset()
{
    ItinerariesState &s = itinerariesState();
    s.awaitingStart = true;
    s.currentStep = -1;
    s.diagramActive = false;
    s.stepping = false;
    BotItinerarios->setEnabled(true);
    closeList();
    payuda->move(helpPanelLeft_, helpPanelTop_);
    payuda->hide();
    TimerAyuda->stop();
    PanelItiner->setGeometry(0, 0, clientWidth, clientHeight);
    PanelItiner->show();
    degradeIti->setGeometry(0, 0, clientWidth, clientHeight);
    PanelMenu->show();
    botCuestio->show();
    BotItinerarios->show();
    BotLOMCE->show();
    placeDiagramButtons(false);
    canvas->clear();
}

void TForm2::BitAcabarLogseClick()
{
    TilArr->show();
    degradeIti->setGeometry(0, 0, clientWidth, clientHeight);
    if (itinerariesState().diagramActive)
        reset();
    // Other screens no longer come back here.
    navigation().returnToItineraries = false;
    navigation().cameFromItineraries = false;
    QWidget *next = navigation().fromAssistant ? navigation().assistant : navigation().mainMenu;
    if (next)
        handOverTo(next);
    else
        hide();
}

void TForm2::BotLOMCEClick()
{
    if (QWidget *lomce = navigation().lomce.enter())
        handOverTo(lomce);
}

void TForm2::stopTimers()
{
    if (TimerAyuda)
        TimerAyuda->stop();
    if (TimerParpadeo)
        TimerParpadeo->stop();
}

// ---- Help panel -----------------------------------------------------------------------

void TForm2::showHelpTopic(int topic)
{
    ItinerariesState &s = itinerariesState();
    for (QLabel *l : LabelAyu) {
        l->clear();
        setTextColour(l, Qt::black);
        setInterfaceFont(l, screenLook().fontSizeOffset + 10);
    }
    // A topic without lines of its own shows the previous ones again.
    if (helpTopicKnown(topic))
        s.helpLines = helpTopicLines(topic);
    s.helpTick = 0;
    TimerAyuda->start();
    payuda->show();
    payuda->raise();
}

void TForm2::TimerAyudaTimer()
{
    ItinerariesState &s = itinerariesState();
    ++s.helpTick;
    if (s.helpTick <= helpLabelCount) {
        LabelAyu[size_t(s.helpTick - 1)]->setText(s.helpLines[size_t(s.helpTick - 1)]);
        chica->setPixmap(QPixmap::fromImage(walkingFrame(s.helpTick - 1)));
        return;
    }
    TimerAyuda->stop();
    s.helpTick = 0;
}

// ---- Clicks and keys --------------------------------------------------------------------

void TForm2::FormClick()
{
    if (!itinerariesState().listClosed)
        closeList();
    if (itinerariesState().stepping)
        stepAdvance();
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !itinerariesState().listClosed) {
        closeList();
        return;
    }
    if (itinerariesState().stepping) {
        stepAdvance();
        return;
    }
    ScreenWindow::keyPressEvent(event);
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != this) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const ItinerariesState &s = itinerariesState();
        if (s.stepping || (key->key() == Qt::Key_Escape && !s.listClosed)) {
            keyPressEvent(static_cast<QKeyEvent *>(event));
            return true;
        }
    }
    if ((watched == payuda || watched == PanelMenu) && event->type() == QEvent::MouseButtonPress
        && itinerariesState().stepping) {
        stepAdvance();
        return true;
    }
    if (watched == botContextual) {
        if (event->type() == QEvent::Enter)
            setTextColour(botContextual, colours::maroon);
        else if (event->type() == QEvent::Leave)
            setTextColour(botContextual, colours::navy);
    }
    return ScreenWindow::eventFilter(watched, event);
}

// ---- Detail lists ---------------------------------------------------------------------

void TForm2::b48Click()
{
    const auto *b = qobject_cast<QToolButton *>(sender());
    for (int e = firstDiagramEntry; e <= lastDiagramEntry; ++e)
        if (b && diagramButton[size_t(e)] == b)
            entryClick(e);
}

void TForm2::entryClick(int entry)
{
    ItinerariesState &s = itinerariesState();
    const DiagramEntry *e = diagramEntry(entry);
    if (!s.diagramActive || !e)
        return;
    if (!s.listClosed) {
        closeList();
        return;
    }
    s.lastEntry = entry;
    s.informationList = false;
    switch (e->action) {
    case EntryAction::Print:
        // A print leaves no list open, so the next click opens one.
        printItinerary(e->value);
        return;
    case EntryAction::Information: {
        s.listClosed = false;
        s.informationList = true;
        const QStringList lines = informationList(e->value);
        showList(entry, lines, lines.size() > 8);
        return;
    }
    case EntryAction::Subjects:
        s.listClosed = false;
        showList(entry, subjectList(subjectHeader(entry), QString::fromLatin1(e->subjectCode)), entry <= 40);
        return;
    }
}

void TForm2::showList(int entry, const QStringList &lines, bool tall)
{
    setInterfaceFont(List_Sel, screenLook().fontSizeOffset + 9);
    List_Sel->clear();
    for (const QString &line : lines) {
        auto *item = new QListWidgetItem(line, List_Sel);
        if (line.startsWith(QLatin1Char(' ')))
            item->setForeground(colours::maroon);
    }
    const QPoint at = entryPosition(entry);
    const int height = tall ? tallListHeight : shortListHeight;
    const bool rightOverflow = at.x() + listWidth + 30 > clientWidth;
    const bool bottomOverflow = at.y() + height > clientHeight - 40;
    const int left = rightOverflow ? clientWidth - listWidth - 30 : at.x();
    // The list grows from the button, upwards when it would pass the bottom.
    const int top = bottomOverflow ? at.y() - (height / 4) * 4 : at.y();
    List_Sel->setGeometry(left, top, listWidth, height);
    List_Sel->show();
    List_Sel->raise();
    BotCerrarV->move(left + listWidth - 66, top + height - 23);
    BotCerrarV->show();
    BotCerrarV->raise();
    botContextual->hide();

    const ItinerariesState &s = itinerariesState();
    if (navigation().fromAssistant || !s.informationList || !hasMoreInformation(entry))
        return;
    if (entry <= 20)
        List_Sel->resize(listWidth, moreInformationListHeight);
    botContextual->setGeometry(left, List_Sel->y() + List_Sel->height(), listWidth - 53, barHeight);
    botContextual->setText(it(43));
    botContextual->show();
    botContextual->raise();
    itinerariesState().blinkTick = 0;
    TimerParpadeo->start();
    BotCerrarV->move(botContextual->x() + botContextual->width() + 3, botContextual->y());
}

void TForm2::closeList()
{
    List_Sel->hide();
    botContextual->hide();
    BotCerrarV->hide();
    TimerParpadeo->stop();
    itinerariesState().listClosed = true;
}

void TForm2::BotCerrarVMouseUp() { closeList(); }

void TForm2::TimerParpadeoTimer()
{
    ItinerariesState &s = itinerariesState();
    ++s.blinkTick;
    if (s.blinkTick > blinkTicks) {
        botContextual->setText(it(43));
        TimerParpadeo->stop();
        s.blinkTick = 0;
        return;
    }
    botContextual->setText(s.blinkTick % 2 ? it(43) : QString());
}

void TForm2::botContextualMouseUp()
{
    ItinerariesState &s = itinerariesState();
    if (s.listClosed)
        return;
    navigation().cameFromItineraries = true;
    const auto degreesAndTitles = [this, &s](int header, int track) {
        closeList();
        s.listClosed = false;
        s.informationList = false;
        showList(s.lastEntry, degreeAndTitleList(it(header), track, false).mid(1), true);
    };
    QWidget *next = nullptr;
    switch (s.lastEntry) {
    case 3: degreesAndTitles(65, 0); return;
    case 7: degreesAndTitles(59, 1); return;
    case 8: degreesAndTitles(60, 3); return;
    case 13: degreesAndTitles(61, 4); return;
    case 14: degreesAndTitles(62, 5); return;
    case 20: degreesAndTitles(63, 2); return;
    case 44: next = navigation().certificates.enter(); break;
    case 46:
    case 48: next = navigation().basic.enter(); break;
    case 47: next = navigation().intermediate.enter(); break;
    default: return;
    }
    // The list stays open behind the other screen.
    if (next)
        handOverTo(next);
}

// ---- Printing ----------------------------------------------------------------------------

void TForm2::printItinerary(int k)
{
    const ItineraryDocument doc = itineraryDocument(k);
    PrintBuffer &buffer = printBuffer();
    buffer.clear();
    buffer.setTitle(doc.title);
    // Document lines 2 onward; the buffer stops at its last line.
    for (int i = 1; i < doc.lines.size(); ++i)
        if (buffer.append(doc.lines[i]) == 0)
            break;
    const int n = buffer.lines.count;
    if (n == 0 || !confirmPrint(this)) {
        buffer.clear();
        return;
    }
    printList(buffer, n, true, 10);
}

} // namespace sendera

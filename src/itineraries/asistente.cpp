/*
 * Drives a guided screen with six timers and a stage number. Each show refreshes the texts and,
 * until a branch is chosen, scrolls an introduction. Choosing ESO or Bachillerato slides a box
 * into place and scrolls three texts through it, one label and one arrow at a time. A click on an
 * arrow cuts this short and flies a picture to the right, and the end of the flight shows buttons
 * that hand over to other screens or open a list in place. Both branches share stage_, choice_,
 * ticks_ and flight_, so the timers are stopped before a new phase starts.
 */
#include "asistente.h"

#include "bitmaps.h"
#include "itinerarios.h"
#include "itinerarioslists.h"
#include "menubutton.h"
#include "menulabel.h"
#include "navigation.h"
#include "state.h"
#include "texts.h"

#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>
#include <QTimer>

namespace sendera {

namespace {

const QColor assistantPanel{241, 217, 192};
const QColor lightYellow{255, 255, 157};
constexpr int hintDisplayMs = 30000;

// An empty part becomes a blank line, which the introduction uses to separate its paragraphs.
QString lines(std::initializer_list<QString> parts) { return QStringList(parts).join(QLatin1Char('\n')); }

// Both ends are included, so textRange(466, 471) joins six texts. If last is below first the
// result is empty.
QString textRange(int first, int last)
{
    QStringList parts;
    for (int n = first; n <= last; ++n)
        parts << it(n);
    return parts.join(QLatin1Char('\n'));
}

void setHint(QWidget *w, const QString &text)
{
    // The conversion escapes characters such as < and & and keeps the line breaks of longer hints.
    // An empty text is handled apart because its conversion would be an empty paragraph, not an
    // empty string.
    w->setToolTip(text.isEmpty() ? QString() : Qt::convertFromPlainText(text));
    w->setToolTipDuration(hintDisplayMs);
    // This must stay plain text with its line breaks: FormActivate takes the arrows' accessible
    // names from its first line.
    w->setAccessibleDescription(text);
}

// The parent owns the new panel and stacks it above the children it already has, so the order of
// creation decides what covers what.
QWidget *panel(QWidget *parent, const QColor &colour, int l, int t, int w, int h)
{
    auto *p = new QWidget(parent);
    setBackground(p, colour);
    place(p, l, t, w, h);
    return p;
}

// The arrow beside each text: yellow, pointing right, dark red outline.
QPixmap arrowPicture()
{
    // The picture has the same 31 by 31 size that arrow() gives its labels, so nothing is cut off
    // or left over.
    QPixmap pm(31, 31);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(2, 10);
    path.lineTo(15, 10);
    path.lineTo(15, 3);
    path.lineTo(29, 15.5);
    path.lineTo(15, 28);
    path.lineTo(15, 21);
    path.lineTo(2, 21);
    path.closeSubpath();
    p.setPen(QPen(QColor(128, 0, 0), 2));
    p.setBrush(QColor(255, 230, 0));
    p.drawPath(path);
    return pm;
}

// The arrow starts hidden. scrollStep blinks it and leaves it shown, and arrowClick shows all
// three arrows of its branch.
MenuLabel *arrow(QWidget *parent, const QPixmap &pm, int l, int t)
{
    auto *a = new MenuLabel(parent);
    a->setPixmap(pm);
    a->setCursor(Qt::PointingHandCursor);
    place(a, l, t, 31, 31);
    a->hide();
    return a;
}

// The 161 by 57 size is also that of Panel1 and Panel5, so the moving box covers a label exactly
// while its text scrolls and leaves it readable on moving away.
QLabel *textLabel(QWidget *parent, int l, int t)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    setBackground(label, lightYellow);
    setTextColour(label, colours::maroon);
    place(label, l, t, 161, 57);
    label->hide();
    return label;
}

// The button stays hidden until flightTick ends a flight to its column. This class does not hide
// it again, so the columns of several arrows add up.
QPushButton *doorButton(QWidget *parent, const QString &caption, int l, int t, int w)
{
    auto *b = new QPushButton(caption, parent);
    place(b, l, t, w, 33);
    b->hide();
    return b;
}

// A label sized to its text at the width of its box.
void fitToText(QLabel *label, int width)
{
    // Both sizes become fixed, so the height does not follow a later setText: call this again
    // after each change of text.
    label->setFixedWidth(width);
    label->setFixedHeight(label->heightForWidth(width));
}

} // namespace

// Only the window and its timers are made here; the widgets wait for buildComponents. The timers
// therefore exist, stopped, before any widget does, and stopTimers can run at any moment.
TForm5::TForm5(QWidget *parent) : ScreenWindow(parent)
{
    setWindowColour(colours::helpPanel);
    setWindowTitle(it(338) + QStringLiteral("  ") + dataStore().centreName);
    auto timer = [this](int ms) {
        auto *t = new QTimer(this);
        t->setInterval(ms);
        return t;
    };
    TimerComienzo = timer(50);
    TimerMueTexFleESO = timer(100);
    TimerMueTexFleBACHI = timer(100);
    TimerMueTexBotBACHI = timer(70);
    TimerVuela = timer(100);
    TimerVuela2 = timer(100);
    connect(TimerComienzo, &QTimer::timeout, this, &TForm5::startMoveTick);
    // The text and flight timers come in pairs, one for each branch, with a common handler; the
    // flag is true for ESO and picks the widgets.
    connect(TimerMueTexFleESO, &QTimer::timeout, this, [this] { textTick(true); });
    connect(TimerMueTexFleBACHI, &QTimer::timeout, this, [this] { textTick(false); });
    connect(TimerMueTexBotBACHI, &QTimer::timeout, this, &TForm5::introTick);
    connect(TimerVuela, &QTimer::timeout, this, [this] { flightTick(true); });
    connect(TimerVuela2, &QTimer::timeout, this, [this] { flightTick(false); });
}

// Steps here depend on each other: fonts are set once all widgets exist, labels are measured after
// their font is set, and hints that copy a caption need the button to be there.
void TForm5::buildComponents()
{
    QWidget *c = client();
    // Created first, so it lies beneath all later children of the client area. The tiles inside
    // the panels follow the same rule.
    auto *Fondo = new TiledImage(sharedBitmaps().floorTile, c);
    place(Fondo, 0, 0, clientWidth, clientHeight);

    // The row at 645 is clear of the panels above it: the start panel ends at 143 + 481 = 624 and
    // the branch panels at 97 + 513 = 610.
    BotRetroAsis = new QPushButton(it(82), c);
    place(BotRetroAsis, 272, 645, 113, 33);
    BotEso = new QPushButton(it(12), c);
    place(BotEso, 424, 645, 113, 33);
    BotBachi = new QPushButton(it(33), c);
    place(BotBachi, 568, 645, 121, 33);

    // Start panel
    PInicio = panel(c, assistantPanel, (1024 - 425) / 2, (768 - 481) / 2, 425, 481);
    auto *TiledBitmap8 = new TiledImage(sharedBitmaps().menuTile, PInicio);
    place(TiledBitmap8, 39, 31, 350, 400);
    auto choicePanel = [this](const QString &caption, int l) {
        auto *p = new MenuLabel(PInicio);
        p->setText(caption);
        p->setAlignment(Qt::AlignCenter);
        p->setAutoFillBackground(true);
        setBackground(p, lightYellow);
        setTextColour(p, colours::maroon);
        p->setCursor(Qt::PointingHandCursor);
        p->setAccessibleName(caption);
        place(p, l, 119, 81, 113);
        return p;
    };
    Panel2 = choicePanel(QStringLiteral("ESO"), 87);
    Panel3 = choicePanel(QStringLiteral("BACHILL."), 262);
    Panel9 = panel(PInicio, lightYellow, 104, 249, 231, 106);
    Textoinicio = new QLabel(Panel9);
    Textoinicio->setTextFormat(Qt::PlainText);
    Textoinicio->setWordWrap(true);
    Textoinicio->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColour(Textoinicio, colours::maroon);
    // Only the position is set. FormActivate sizes the label once its text is known, and introTick
    // scrolls it up from 33.
    Textoinicio->move(0, 33);

    const QPixmap arrowPm = arrowPicture();
    const QPixmap heliPm = QPixmap::fromImage(sharedBitmaps().helicopter);

    // ESO panel
    PanelEso = panel(c, assistantPanel, (1024 - 705) / 2, (768 - 513) / 2 - 30, 705, 513);
    PanelEso->hide();
    L41 = new MenuLabel(PanelEso);
    L41->setText(it(601));
    setTextColour(L41, colours::maroon);
    L41->setCursor(Qt::PointingHandCursor);
    L41->setAccessibleName(it(601));
    L41->move(22, 70);
    p4 = panel(PanelEso, assistantPanel, 14, 126, 409, 345);
    // Hidden apart from its parent, so that the branch opens without the picture until
    // startMoveTick shows it.
    p4->hide();
    auto *TiledBitmap2 = new TiledImage(sharedBitmaps().menuTile, p4);
    place(TiledBitmap2, 0, 0, 409, 345);
    // From top to bottom these are T3, T2 and T1. textTick fills them from the bottom up,
    // beginning with LabelT1.
    LabelT3 = textLabel(p4, 238, 6);
    LabelT2 = textLabel(p4, 238, 130);
    LabelT1 = textLabel(p4, 238, 262);
    LabelCentro = new QLabel(it(493), p4);
    LabelCentro->setAutoFillBackground(true);
    setBackground(LabelCentro, lightYellow);
    LabelCentro->move(78, 158);
    // Created after the three labels so that it lies over them. Its x of 358 equals
    // startThreshold_, which is what makes startMoveTick slide it.
    Panel1 = panel(p4, lightYellow, 358, 262, 161, 57);
    Panel1->hide();
    texto4 = new QLabel(Panel1);
    texto4->setTextFormat(Qt::PlainText);
    texto4->setWordWrap(true);
    setTextColour(texto4, colours::maroon);
    // At 50 the first text already shows at the lower edge of the 57 high box; the following ones
    // start at restartTop_, wholly below it.
    texto4->move(0, 50);
    texto4->hide();
    Image2 = arrow(PanelEso, arrowPm, 438, 134);
    Image3 = arrow(PanelEso, arrowPm, 438, 270);
    Image4 = arrow(PanelEso, arrowPm, 438, 414);
    he = new QLabel(PanelEso);
    he->setPixmap(heliPm);
    // The position is provisional: arrowClick moves the picture to the start of its flight before
    // flightTick shows it.
    place(he, 275, 504, 83, 28);
    he->hide();
    BDejar = doorButton(PanelEso, it(587) + QLatin1Char(' ') + it(588), 518, 6, 129);
    BGarantia = doorButton(PanelEso, it(172), 518, 46, 129);
    BotDiversi = doorButton(PanelEso, it(555), 518, 86, 129);
    Biti = doorButton(PanelEso, it(21), 526, 182, 137);
    BtGM = doorButton(PanelEso, it(113), 526, 222, 137);
    CatTit = doorButton(PanelEso, it(103), 526, 262, 137);
    BcBachi = doorButton(PanelEso, it(600), 526, 382, 121);
    BotProfe = doorButton(PanelEso, it(623), 526, 430, 121);
    // While open it covers the first column of buttons, which lies within its 478 to 691 span. As
    // a child of PanelEso it disappears with that branch.
    PanelDiversifi = panel(PanelEso, colours::panel, 478, 0, 213, 170);
    PanelDiversifi->hide();
    ListBox1 = new QListWidget(PanelDiversifi);
    place(ListBox1, 0, 0, 213, 170);
    setTextColour(ListBox1, colours::maroon);
    BotCerrar = new QPushButton(it(13), PanelDiversifi);
    place(BotCerrar, 136, 131, 73, 25);

    // Bachillerato panel
    PanelBachi = panel(c, assistantPanel, (1024 - 705) / 2, (768 - 513) / 2 - 30, 705, 513);
    PanelBachi->hide();
    Lb1 = new MenuLabel(PanelBachi);
    Lb1->setText(it(602));
    Lb1->setAlignment(Qt::AlignHCenter);
    setTextColour(Lb1, colours::maroon);
    Lb1->setCursor(Qt::PointingHandCursor);
    Lb1->setAccessibleName(it(602));
    Lb1->move(34, 65);
    Pb = panel(PanelBachi, assistantPanel, 14, 126, 409, 345);
    Pb->hide();
    auto *TiledBitmap1 = new TiledImage(sharedBitmaps().menuTile, Pb);
    place(TiledBitmap1, 0, 0, 409, 345);
    LabelT7 = textLabel(Pb, 238, 14);
    LabelT6 = textLabel(Pb, 238, 142);
    LabelT5 = textLabel(Pb, 238, 262);
    LabelCentroB = new QLabel(it(493), Pb);
    LabelCentroB->setAutoFillBackground(true);
    setBackground(LabelCentroB, lightYellow);
    LabelCentroB->move(78, 158);
    Panel5 = panel(Pb, lightYellow, 358, 262, 161, 57);
    Panel5->hide();
    TextoBa = new QLabel(Panel5);
    TextoBa->setTextFormat(Qt::PlainText);
    TextoBa->setWordWrap(true);
    setTextColour(TextoBa, colours::maroon);
    TextoBa->move(0, 53);
    TextoBa->hide();
    Image6 = arrow(PanelBachi, arrowPm, 442, 118);
    Image7 = arrow(PanelBachi, arrowPm, 442, 278);
    Image8 = arrow(PanelBachi, arrowPm, 442, 398);
    HeB = new QLabel(PanelBachi);
    HeB->setPixmap(heliPm);
    place(HeB, 115, 459, 83, 28);
    HeB->hide();
    BotFP = doorButton(PanelBachi, QStringLiteral("de FP_GS a ") + it(46), 526, 46, 161);
    BotFP2 = doorButton(PanelBachi, QStringLiteral("de FP_GM a FP_GS"), 526, 86, 161);
    BiCar = doorButton(PanelBachi, it(46), 534, 174, 134);
    BFpTitGsAsis = doorButton(PanelBachi, it(47), 534, 214, 134);
    BitiB = doorButton(PanelBachi, it(21), 534, 254, 134);
    CatTitB = doorButton(PanelBachi, it(103), 534, 294, 134);
    BConsejoAsis = doorButton(PanelBachi, it(52), 553, 374, 115);
    BotProfeB = doorButton(PanelBachi, it(623), 553, 422, 115);
    // BotFP and BotFP2 share this panel and its list; each of them places, sizes and refills it on
    // opening.
    PanelFP2 = panel(PanelBachi, colours::panel, 384, 0, 320, 193);
    PanelFP2->hide();
    ListFP2 = new QListWidget(PanelFP2);
    setTextColour(ListFP2, colours::maroon);
    BotCerrar2 = new QPushButton(it(13), PanelFP2);
    place(BotCerrar2, 224, 164, 73, 25);

    nameComponents({SENDERA_NAMED(*this, PInicio), SENDERA_NAMED(*this, Panel2), SENDERA_NAMED(*this, Panel3),
                    SENDERA_NAMED(*this, Panel9), SENDERA_NAMED(*this, Textoinicio),
                    SENDERA_NAMED(*this, BotRetroAsis), SENDERA_NAMED(*this, BotEso), SENDERA_NAMED(*this, BotBachi),
                    SENDERA_NAMED(*this, PanelEso), SENDERA_NAMED(*this, L41), SENDERA_NAMED(*this, p4),
                    SENDERA_NAMED(*this, LabelT1), SENDERA_NAMED(*this, LabelT2), SENDERA_NAMED(*this, LabelT3),
                    SENDERA_NAMED(*this, LabelCentro), SENDERA_NAMED(*this, Panel1), SENDERA_NAMED(*this, texto4),
                    SENDERA_NAMED(*this, Image2), SENDERA_NAMED(*this, Image3), SENDERA_NAMED(*this, Image4),
                    SENDERA_NAMED(*this, he), SENDERA_NAMED(*this, BDejar), SENDERA_NAMED(*this, BGarantia),
                    SENDERA_NAMED(*this, BotDiversi), SENDERA_NAMED(*this, Biti), SENDERA_NAMED(*this, BtGM),
                    SENDERA_NAMED(*this, CatTit), SENDERA_NAMED(*this, BcBachi), SENDERA_NAMED(*this, BotProfe),
                    SENDERA_NAMED(*this, PanelDiversifi), SENDERA_NAMED(*this, ListBox1),
                    SENDERA_NAMED(*this, BotCerrar), SENDERA_NAMED(*this, PanelBachi), SENDERA_NAMED(*this, Lb1),
                    SENDERA_NAMED(*this, Pb), SENDERA_NAMED(*this, LabelT5), SENDERA_NAMED(*this, LabelT6),
                    SENDERA_NAMED(*this, LabelT7), SENDERA_NAMED(*this, LabelCentroB), SENDERA_NAMED(*this, Panel5),
                    SENDERA_NAMED(*this, TextoBa), SENDERA_NAMED(*this, Image6), SENDERA_NAMED(*this, Image7),
                    SENDERA_NAMED(*this, Image8), SENDERA_NAMED(*this, HeB), SENDERA_NAMED(*this, BotFP),
                    SENDERA_NAMED(*this, BotFP2), SENDERA_NAMED(*this, BiCar), SENDERA_NAMED(*this, BFpTitGsAsis),
                    SENDERA_NAMED(*this, BitiB), SENDERA_NAMED(*this, CatTitB), SENDERA_NAMED(*this, BConsejoAsis),
                    SENDERA_NAMED(*this, BotProfeB), SENDERA_NAMED(*this, PanelFP2), SENDERA_NAMED(*this, ListFP2),
                    SENDERA_NAMED(*this, BotCerrar2)});

    // Every label, button and list of the form in the interface font, size
    // 10, regular; every button with the hand cursor.
    for (QLabel *l : c->findChildren<QLabel *>())
        setInterfaceFont(l, 10);
    for (QListWidget *l : c->findChildren<QListWidget *>())
        setInterfaceFont(l, 10);
    for (QPushButton *b : c->findChildren<QPushButton *>()) {
        setInterfaceFont(b, 10);
        b->setCursor(Qt::PointingHandCursor);
    }
    // These four were only moved, not sized. They are measured here because the size depends on
    // the font set just above.
    for (QLabel *l : {static_cast<QLabel *>(L41), static_cast<QLabel *>(Lb1), LabelCentro, LabelCentroB})
        l->adjustSize();
    place(ListFP2, 0, 0, 320, 160);

    connect(BotRetroAsis, &QPushButton::clicked, this, &TForm5::BotRetroAsisClick);
    connect(BotEso, &QPushButton::clicked, this, &TForm5::L41Click);
    connect(Panel2, &MenuLabel::clicked, this, &TForm5::L41Click);
    connect(L41, &MenuLabel::clicked, this, &TForm5::L41Click);
    connect(BotBachi, &QPushButton::clicked, this, &TForm5::Lb1Click);
    connect(Panel3, &MenuLabel::clicked, this, &TForm5::Lb1Click);
    connect(Lb1, &MenuLabel::clicked, this, &TForm5::Lb1Click);
    // The numbers are those that arrowClick and buttonsOfChoice switch on. They follow the names
    // of the images, and up to 4 means the ESO branch.
    const std::pair<MenuLabel *, int> arrows[] = {{Image2, 2}, {Image3, 3}, {Image4, 4},
                                                  {Image6, 6}, {Image7, 7}, {Image8, 8}};
    // The init capture copies the number, since C++17 does not let a lambda capture a structured
    // binding directly.
    for (const auto &[a, choice] : arrows)
        connect(a, &MenuLabel::clicked, this, [this, choice = choice] { arrowClick(choice); });
    // These buttons leave for another screen, and openDoor tells them apart by pointer.
    // BotDiversi, BotFP and BotFP2 open a list here and are connected on their own.
    for (QPushButton *b : {BDejar, BGarantia, Biti, BtGM, CatTit, BcBachi, BotProfe, BiCar, BFpTitGsAsis, BitiB,
                           CatTitB, BConsejoAsis, BotProfeB})
        connect(b, &QPushButton::clicked, this, [this, b] { openDoor(b); });
    connect(BotDiversi, &QPushButton::clicked, this, &TForm5::BotDiversiClick);
    connect(BotFP, &QPushButton::clicked, this, &TForm5::BotFPClick);
    connect(BotFP2, &QPushButton::clicked, this, &TForm5::BotFP2Click);
    // Closing only hides the panel. Its rows may stay, because each opening clears the list first.
    connect(BotCerrar, &QPushButton::clicked, PanelDiversifi, &QWidget::hide);
    connect(BotCerrar2, &QPushButton::clicked, PanelFP2, &QWidget::hide);

    // The hints that do not change with the activation.
    setHint(Image2, lines({BDejar->text(), it(172), it(555)}));
    // The hint of an arrow names the buttons its flight uncovers, here those of
    // buttonsOfChoice(3), so a change to one needs the same change to the other.
    setHint(Image3, lines({it(21), it(113), CatTit->text()}));
    setHint(Image7, lines({BiCar->text(), BFpTitGsAsis->text(), BitiB->text(), CatTitB->text()}));
    setHint(Image8, BConsejoAsis->text());
    setHint(CatTit, it(224));
    setHint(CatTitB, it(224));
    setHint(BotProfe, it(641));
    setHint(BotProfeB, it(641));
    setHint(BotFP, it(320));
}

void TForm5::entryClick() { ensureComponents(); }

void TForm5::showEvent(QShowEvent *event)
{
    ScreenWindow::showEvent(event);
    FormActivate();
}

// A hidden assistant runs no timer: the doors and Back hide it.
void TForm5::hideEvent(QHideEvent *event)
{
    stopTimers();
    ScreenWindow::hideEvent(event);
}

// Runs on each show, so the texts are read again every time. t1_, t2_, t3_ and t7_ serve twice: as
// the still labels set here and as the sequence that textTick scrolls.
void TForm5::FormActivate()
{
    ensureComponents();
    t1_ = lines({it(498), it(499)});
    t2_ = it(492);
    t3_ = lines({it(485), it(486)});
    t7_ = it(484);
    intro_text_ = lines({it(457), QString(), it(458), it(459), it(460), QString(), it(461), it(462), it(463), it(464),
                         it(465)});
    LabelT1->setText(t1_);
    LabelT5->setText(t1_);
    LabelT2->setText(t2_);
    LabelT6->setText(t2_);
    LabelT3->setText(t3_);
    LabelT7->setText(t7_);
    setHint(Image4, textRange(466, 471));
    setHint(BtGM, textRange(494, 497));
    setHint(Biti, textRange(504, 508));
    setHint(BitiB, textRange(504, 508));
    setHint(BcBachi, lines({it(509), it(510)}));
    setHint(BConsejoAsis, it(557));
    setHint(BFpTitGsAsis, textRange(472, 475));
    setHint(BiCar, textRange(476, 479));
    setHint(Image6, t7_);
    // Has to follow the setHint calls, both these and those of buildComponents, because the name
    // is the first line of the description they store.
    for (MenuLabel *a : {Image2, Image3, Image4, Image6, Image7, Image8})
        a->setAccessibleName(a->accessibleDescription().section(QLatin1Char('\n'), 0, 0));
    PanelFP2->hide();
    PanelDiversifi->hide();
    // Until choosePanel clears intro_, each show goes back to the start panel and runs the
    // introduction again. After that, the branch reappears as it was left, with its timers still
    // stopped.
    if (intro_) {
        PInicio->show();
        // 9 belongs to no arrow, so buttonsOfChoice gives an empty list for it. Stage 6 lies
        // outside the 1 to 3 of textTick and is the value introTick waits on.
        choice_ = 9;
        stage_ = 6;
        Textoinicio->setText(intro_text_);
        fitToText(Textoinicio, Panel9->width());
        TimerMueTexBotBACHI->start();
    }
}

void TForm5::stopTimers()
{
    for (QTimer *t : {TimerComienzo, TimerMueTexFleESO, TimerMueTexFleBACHI, TimerMueTexBotBACHI, TimerVuela,
                      TimerVuela2})
        t->stop();
}

QList<QTimer *> TForm5::runningTimers() const
{
    QList<QTimer *> r;
    for (QTimer *t : {TimerComienzo, TimerMueTexFleESO, TimerMueTexFleBACHI, TimerMueTexBotBACHI, TimerVuela,
                      TimerVuela2})
        if (t->isActive())
            r << t;
    return r;
}

void TForm5::introTick()
{
    // Any stage but 6 means the introduction is over, so the timer stops itself.
    if (stage_ != 6) {
        TimerMueTexBotBACHI->stop();
        stage_ = 0;
        return;
    }
    // With a text 150 high, the label goes from 33 to -151 in 92 ticks, the first position at
    // which it is wholly above the panel, and then restarts at restartTop_.
    Textoinicio->move(Textoinicio->x(), Textoinicio->y() - 2);
    // Once the text has left the panel at the top it runs through it again.
    if (Textoinicio->y() <= 0 && -Textoinicio->y() >= Textoinicio->height())
        Textoinicio->move(Textoinicio->x(), restartTop_);
}

void TForm5::L41Click() { choosePanel(true); }
void TForm5::Lb1Click() { choosePanel(false); }

// Common path of the start panel, the bottom buttons and the branch titles, so it can run at any
// time, even in the middle of the other branch's texts or flight.
void TForm5::choosePanel(bool eso)
{
    ensureComponents();
    PanelEso->setVisible(eso);
    PanelBachi->setVisible(!eso);
    PInicio->hide();
    // Needed before the flags change: a timer left running from the other branch would go on
    // changing the shared stage and tick counters.
    stopTimers();
    // Cleared for good: later shows no longer bring the introduction back.
    intro_ = false;
    esoStart_ = eso;
    bachiStart_ = !eso;
    (eso ? Panel1 : Panel5)->show();
    TimerComienzo->start();
}

void TForm5::startMoveTick()
{
    // With neither flag set there is no branch to start, and the tick changes nothing.
    const bool eso = esoStart_;
    if (!eso && !bachiStart_)
        return;
    (eso ? p4 : Pb)->show();
    QWidget *box = eso ? Panel1 : Panel5;
    // The box moves 4 pixels per tick while at 358 or beyond: from 358 it goes to 354, and the
    // next tick starts the texts. When a branch is chosen again the box is already further left,
    // so the texts start at once.
    if (box->x() >= startThreshold_) {
        box->move(box->x() - 2 * scrollStep_, box->y());
        return;
    }
    TimerComienzo->stop();
    (eso ? texto4 : TextoBa)->show();
    (eso ? TimerMueTexFleESO : TimerMueTexFleBACHI)->start();
    // Without this reset, the 6 left by the introduction would make textTick stop on its first
    // tick.
    stage_ = 1;
    esoStart_ = bachiStart_ = false;
}

// Stage 1 to 3 selects the text, the label and the arrow, all from the bottom up. The two branches
// differ in their widgets and in the third text.
void TForm5::textTick(bool eso)
{
    QLabel *text = eso ? texto4 : TextoBa;
    QWidget *box = eso ? Panel1 : Panel5;
    const QStringList sequence = {t1_, t2_, eso ? t3_ : t7_, QString()};
    QLabel *const labels[3] = {eso ? LabelT1 : LabelT5, eso ? LabelT2 : LabelT6, eso ? LabelT3 : LabelT7};
    QWidget *const arrows[3] = {eso ? Image4 : Image8, eso ? Image3 : Image7, eso ? Image2 : Image6};
    // Stage 4 arrives here after the third text: the timer stops and the box is hidden, which
    // uncovers the last label.
    if (stage_ < 1 || stage_ > 3) {
        (eso ? TimerMueTexFleESO : TimerMueTexFleBACHI)->stop();
        stage_ = 0;
        box->hide();
        return;
    }
    const int i = stage_ - 1;
    // Only the first text is set here, as scrollStep loads the others. The comparison avoids
    // setting and measuring it again on each tick.
    if (stage_ == 1 && text->text() != t1_) {
        text->setText(t1_);
        fitToText(text, box->width());
    }
    // The box lies over the label, so showing the label now changes nothing visible until the box
    // moves on.
    box->move(labels[i]->pos());
    labels[i]->show();
    scrollStep(text, arrows[i], sequence);
}

// One tick of the scrolling text and its blinking arrow. When a text has passed, it advances
// stage_, which textTick reads on the next tick.
void TForm5::scrollStep(QLabel *label, QWidget *arrow, const QStringList &sequence)
{
    ++ticks_;
    // The text rests for five ticks, half a second at 100 ms, before it moves. A text starting at
    // 57 then needs 29 steps of 2 to reach -1, so it takes 34 ticks.
    if (ticks_ > 5)
        label->move(label->x(), label->y() - scrollStep_);
    if (ticks_ % 3 == 0)
        arrow->setVisible(!arrow->isVisible());
    if (label->y() >= 0)
        return;
    // The text has passed the top of its box: the next one starts below it.
    arrow->show();
    ticks_ = 0;
    // The label returns below the box before its new text is set, so the next text enters from
    // underneath.
    label->move(label->x(), restartTop_);
    ++stage_;
    // At stage 4 the entry is the empty string that ends the sequence; the upper limit keeps the
    // index within its four entries.
    if (stage_ >= 1 && stage_ <= 4) {
        label->setText(sequence.at(stage_ - 1));
        fitToText(label, label->parentWidget()->width());
    }
}

// Stopping the timers also ends the texts or an earlier flight. A flight cut short does not show
// its buttons, because choice_ now names the new arrow.
void TForm5::arrowClick(int choice)
{
    stopTimers();
    choice_ = choice;
    flight_ = 0;
    const bool eso = choice <= 4;
    QWidget *picture = eso ? p4 : Pb;
    QLabel *heli = eso ? he : HeB;
    int top = picture->y();
    // dx_ and dy_ are pixels per tick. Over 26 ticks, 4 gives 104 to the right and 2 gives 52
    // down: choice 4 starts at 126 + 345 - 25 = 446 and ends at 498.
    switch (choice) {
    case 2: dx_ = 4, dy_ = 0; break;
    case 3: dx_ = 4, dy_ = 0, top = picture->y() + picture->height() / 2; break;
    case 4: dx_ = 4, dy_ = 2, top = picture->y() + picture->height() - 25; break;
    case 6: dx_ = 4, dy_ = 0, top = Image6->y() + 10; break;
    case 7: dx_ = 4, dy_ = 2, top = Image7->y(); break;
    case 8: dx_ = 4, dy_ = 2, top = Image8->y(); break;
    default: return;
    }
    // The start is x 409, the width of the picture, and the flight ends at 513, just left of the
    // ESO buttons at 518 and 526.
    heli->move(picture->width(), top);
    (eso ? TimerVuela : TimerVuela2)->start();
    // Blinking may have stopped with an arrow hidden, or before its turn came, so all three are
    // shown to stay clickable.
    for (QWidget *a : eso ? QList<QWidget *>{Image2, Image3, Image4} : QList<QWidget *>{Image6, Image7, Image8})
        a->show();
}

void TForm5::flightTick(bool eso)
{
    QLabel *heli = eso ? he : HeB;
    ++flight_;
    heli->show();
    heli->move(heli->x() + dx_, heli->y() + dy_);
    // The 26th tick still moves the picture and then ends the flight, after 2.6 seconds.
    if (flight_ < flightTicks)
        return;
    (eso ? TimerVuela : TimerVuela2)->stop();
    flight_ = 0;
    // choice_ must still be the arrow that started this flight, which holds because arrowClick
    // stops both flights before it changes the number.
    for (QPushButton *b : buttonsOfChoice(choice_))
        b->show();
}

QList<QPushButton *> TForm5::buttonsOfChoice(int choice) const
{
    switch (choice) {
    case 2: return {BGarantia, BDejar, BotDiversi};
    case 3: return {BtGM, Biti, CatTit};
    case 4: return {BcBachi, BotProfe};
    case 6: return {BotFP, BotFP2};
    case 7: return {BFpTitGsAsis, BiCar, CatTitB, BitiB};
    case 8: return {BConsejoAsis, BotProfeB};
    default: return {};
    }
}

// Finds the screen for a button, sets the flags that go with it, and hands over. An entry that is
// null leaves the assistant as it is.
void TForm5::openDoor(QPushButton *button)
{
    Navigation &n = navigation();
    const ScreenEntry *target = nullptr;
    if (button == BDejar)
        target = &n.certificates;
    else if (button == BGarantia) {
        target = &n.basic;
        // The flags change only when the screen can be opened, so a click without effect leaves
        // the navigation state alone.
        if (!target->isNull()) {
            n.titlesPath = true;
            n.placesPath = false;
        }
    } else if (button == BtGM) {
        target = &n.intermediate;
        if (!target->isNull())
            n.intermediateQuestionnaire = false;
    } else if (button == Biti || button == BitiB || button == BcBachi)
        target = &n.itineraries;
    else if (button == CatTit || button == CatTitB)
        target = &n.catalogue;
    else if (button == BotProfe || button == BotProfeB)
        target = &n.questionnaire;
    else if (button == BiCar)
        target = &n.degrees;
    else if (button == BFpTitGsAsis)
        target = &n.higher;
    else if (button == BConsejoAsis)
        target = &n.advice;
    if (!target || target->isNull())
        return;
    stopTimers();
    // Set before enter(), so that code run on entry already sees where the visit comes from.
    n.fromAssistant = true;
    QWidget *next = target->enter();
    handOverTo(next);
    // The itineraries screen: its itineraries at once, or its menu with the
    // ESO questionnaire's button.
    if (auto *itineraries = qobject_cast<TForm2 *>(next)) {
        // BcBachi, BitiB and Biti lead to the same screen. BcBachi gets the menu with its
        // questionnaire button, the other two go straight on to the itineraries.
        if (button == BcBachi)
            itineraries->botCuestio->show();
        else
            itineraries->BotItinerariosClick();
    }
}

void TForm5::BotDiversiClick()
{
    place(PanelDiversifi, 480, 0, PanelDiversifi->width(), 170);
    PanelDiversifi->show();
    PanelDiversifi->raise();
    // Cleared first, or each further click would add the same rows again.
    ListBox1->clear();
    ListBox1->addItems(informationList(34));
}

void TForm5::BotFPClick()
{
    // Position and height are set on each opening because BotFP2Click leaves other values in the
    // shared panel: 400 and 240 against 360 and 190 here.
    place(PanelFP2, 360, 0, PanelFP2->width(), 190);
    PanelFP2->show();
    PanelFP2->raise();
    ListFP2->clear();
    ListFP2->addItems(QStringList{it(711), it(712), it(713), it(714), it(715)});
}

void TForm5::BotFP2Click()
{
    place(PanelFP2, 400, 0, PanelFP2->width(), 240);
    PanelFP2->show();
    PanelFP2->raise();
    ListFP2->clear();
    QStringList rows{it(480), it(481), it(482), QString(), it(483)};
    // The fixed rows come first, with a blank one before the last of them, and the rows of list 19
    // follow.
    rows << informationList(19);
    ListFP2->addItems(rows);
}

void TForm5::BotRetroAsisClick()
{
    // Cleared so that screens opened later from the main menu do not return to the assistant.
    navigation().fromAssistant = false;
    stopTimers();
    handOverTo(navigation().mainMenu);
}

} // namespace sendera

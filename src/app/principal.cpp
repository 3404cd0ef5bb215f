#include "principal.h"

#include "bitmaps.h"
#include "datafiles.h"
#include "loaders.h"
#include "menuwall.h"
#include "menubutton.h"
#include "navigation.h"
#include "platform.h"
#include "principal_images.h"
#include "programstart.h"
#include "settings.h"
#include "shadowlabel.h"
#include "state.h"
#include "texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QTextDocument>

#include <array>

namespace sendera {

namespace {

const QString courseYear = QStringLiteral("2015/16");
constexpr int hintDisplayMs = 30000;
constexpr int upperRowBase = 170;
constexpr int lowerRowBase = 510;
constexpr int lowerRowZoomOffset = menuWall::sectionHeight;
constexpr int zoomStepLimit = 99;

QString lines(std::initializer_list<QString> parts) { return QStringList(parts).join(QLatin1Char('\n')); }

// ---- Doors -----------------------------------------------------------------

// Each door runs its module's entry operation, registered with the screen
// in the creation table, and gets the screen back; nullptr when the screen
// does not exist yet, so the door just stays on the menu.
QWidget *openDegrees() { return navigation().degrees.enter(); }
// The catalogue restarts its sliding label when it is activated.
QWidget *openCatalogue() { return navigation().catalogue.enter(); }
QWidget *openQuestionnaire() { return navigation().questionnaire.enter(); }
// The advice screen prepares itself when it is shown.
QWidget *openAdvice() { return navigation().advice.enter(); }
// The intermediate screen shows its menu at once, without the fly-in.
QWidget *openIntermediate() { return navigation().intermediate.enter(); }
QWidget *openHigher() { return navigation().higher.enter(); }
QWidget *openBasic() { return navigation().basic.enter(); }
QWidget *openItineraries() { return navigation().itineraries.enter(); }
QWidget *openEsoQuestionnaire() { return navigation().esoQuestionnaire.enter(); }
QWidget *openAssistant()
{
    QWidget *screen = navigation().assistant.enter();
    if (screen)
        navigation().fromAssistant = true;
    return screen;
}

// What each door opens, by door code: a function that prepares the module
// and returns its screen. The higher, itineraries, basic and
// ESO-questionnaire doors get theirs with the entry operations of their
// screens (each is entered in a mode of its own); until then, like any door
// whose screen does not exist, they open and stay on the menu.
using DoorSwitch = QWidget *(*)();
constexpr std::array<DoorSwitch, 12> doorSwitches = {
    nullptr,           // 0
    openDegrees,       // 1
    openCatalogue,     // 2
    openHigher,        // 3 higher vocational training
    openItineraries,   // 4 itineraries, itinerary mode
    openIntermediate,  // 5
    openBasic,         // 6 basic training
    openQuestionnaire, // 7
    openAdvice,        // 8
    openEsoQuestionnaire, // 9 itineraries, ESO questionnaire mode
    nullptr,           // 10
    openAssistant,     // 11
};

// Loads a picture of the data folder; a missing one fails the start-up and,
// unlike a silent end, says which file is missing.
QImage loadMenuPicture(const QString &path)
{
    QByteArray bytes;
    if (!readDataFile(path, &bytes, Report::Startup))
        return {};
    const QImage image = readPicture(bytes);
    if (image.isNull())
        reportMissingFile(path, Report::Startup);
    return image;
}

void setHint(QWidget *w, const QString &text)
{
    w->setToolTip(Qt::convertFromPlainText(text));
    w->setToolTipDuration(hintDisplayMs);
    w->setAccessibleDescription(text.trimmed());
}

// A caption as one line, for assistive tools: a word broken over two lines
// ("Cuestio-" / "narios") is whole again, other lines join with a blank.
QString captionWithoutBreaks(const QString &caption)
{
    const QStringList parts = caption.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString out;
    for (const QString &part : parts) {
        const QString line = part.trimmed();
        if (out.endsWith(QLatin1Char('-')) && !line.isEmpty() && line.at(0).isLower())
            out.chop(1);
        else if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += line;
    }
    return out;
}

// The labels keep their place but grow to show a longer caption in full: a
// door label wraps its words within its width and grows only for a word
// wider than itself, or downwards.
void growToText(QLabel *label)
{
    if (!label->wordWrap()) {
        const QSize need = label->sizeHint();
        label->resize(qMax(label->width(), need.width()), qMax(label->height(), need.height()));
        return;
    }
    const QFontMetrics fm(label->font());
    int widest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = qMax(widest, fm.horizontalAdvance(word) + 2 * label->margin() + 2);
    const int width = qMax(label->width(), widest);
    label->resize(width, qMax(label->height(), label->heightForWidth(width)));
}

} // namespace

// The zoom is drawn over everything on the menu, without taking any click:
// a door clicked while it runs restarts the animation.
class ZoomLayer : public QWidget {
public:
    explicit ZoomLayer(Tform0 *menu, QWidget *parent) : QWidget(parent), menu_(menu)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const MenuState &s = menu_->state();
        if (!s.zooming)
            return;
        QPainter p(this);
        p.drawImage(menu_->zoomRect(), sharedBitmaps().menuTile, menu_->zoomSource());
        p.drawImage(s.doorX, s.lastDoorTop, doorFrame(doorFrameCount - 1));
    }

private:
    Tform0 *menu_;
};

// ---- Tform0 ----------------------------------------------------------------

Tform0::Tform0(QWidget *parent) : ScreenWindow(parent)
{
    QWidget *c = client();
    auto doorLabel = [c](int left, int top, int width, int height) {
        auto *l = new MenuLabel(c);
        place(l, left, top, width, height);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setWordWrap(true);
        return l;
    };

    mosaico = new TiledImage(sharedBitmaps().menuTile, c);
    place(mosaico, 0, 0, clientWidth, clientHeight);
    mosaico->setMouseTracking(true);
    mosaico->installEventFilter(this);

    Imagefaraon = new QLabel(c);
    Imagefaraon->move(40, 464);

    LabelCarreras = doorLabel(48, 144, 83, 20);
    LabelCat = doorLabel(224, 136, 83, 44);
    LabelFpS = doorLabel(400, 144, 83, 20);
    LabelIti = doorLabel(568, 144, 83, 20);
    LabelFPM = doorLabel(744, 144, 83, 20);
    LabelFPip = doorLabel(920, 144, 83, 20);
    LabelProfe = doorLabel(224, 536, 88, 40);
    LabelCuesB = doorLabel(400, 528, 83, 80);
    LabelCuesE = doorLabel(568, 528, 83, 81);
    LabelConfig = doorLabel(744, 536, 83, 48);
    LabelAsistente = doorLabel(920, 536, 83, 16);

    ImageDejar = new MenuLabel(c);
    place(ImageDejar, 894, 312, 97, 42);
    ImageDejar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelDejar = new MenuLabel(c);
    place(LabelDejar, 910, 316, 73, 34);
    LabelDejar->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    BotRetroce = new MenuButton(c);
    place(BotRetroce, 544, 312, 145, 33);

    LabelCentro = new ShadowLabel(c);
    LabelCentro->setTextFormat(Qt::PlainText);
    LabelCentro->move(0, 624);
    LabelAno = new ShadowLabel(c);
    LabelAno->setTextFormat(Qt::PlainText);
    LabelAno->move(440, 648);

    anda = new QLabel(c);
    anda->setAttribute(Qt::WA_TransparentForMouseEvents);
    Bocadillo1 = new QLabel(c);
    place(Bocadillo1, 240, 176, 195, 140); // its picture is drawn when she first talks
    LabelBocadillo1 = new QLabel(c);
    place(LabelBocadillo1, 248, 200, 177, 65);
    labelBocadillo2 = new QLabel(c);
    place(labelBocadillo2, 248, 200, 177, 75);
    for (QLabel *l : {LabelBocadillo1, labelBocadillo2}) {
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    for (QWidget *w : {static_cast<QWidget *>(Bocadillo1), static_cast<QWidget *>(LabelBocadillo1),
                       static_cast<QWidget *>(labelBocadillo2)})
        w->hide();

    // The configuration panel; its captions are fixed, in every language.
    PanelConfig = new QWidget(c);
    place(PanelConfig, 448, 184, 344, 296);
    PanelCofiIdioma = new QWidget(PanelConfig);
    place(PanelCofiIdioma, 16, 16, 312, 164);
    Label11 = new QLabel(QStringLiteral("Idioma"), PanelCofiIdioma);
    place(Label11, 16, 8, 280, 22);
    cas = new QRadioButton(QStringLiteral("Castellano"), PanelCofiIdioma);
    place(cas, 32, 38, 260, 26);
    cat = new QRadioButton(QStringLiteral("Catal./Valenc."), PanelCofiIdioma);
    place(cat, 32, 68, 260, 26);
    gal = new QRadioButton(QStringLiteral("Galego"), PanelCofiIdioma);
    place(gal, 32, 98, 260, 26);
    eus = new QRadioButton(QStringLiteral("Euskera"), PanelCofiIdioma);
    place(eus, 32, 128, 260, 26);
    Label12 = new QLabel(QStringLiteral("Habrá que reinciar el programa para que los cambios...."), PanelConfig);
    place(Label12, 16, 190, 312, 40);
    Label12->setWordWrap(true);
    ButtonRetroConf = new MenuButton(QStringLiteral("Retroceder"), PanelConfig);
    place(ButtonRetroConf, 16, 248, 144, 30);
    ButtonGrabar = new MenuButton(QStringLiteral("Grabar cambios"), PanelConfig);
    place(ButtonGrabar, 184, 248, 144, 30);
    for (QLabel *l : {Label11, Label12})
        l->setTextFormat(Qt::PlainText);
    PanelConfig->hide();

    zoomLayer_ = new ZoomLayer(this, c);
    place(zoomLayer_, 0, 0, clientWidth, clientHeight);
    zoomLayer_->hide();

    piloto = new QTimer(this);
    piloto->setInterval(200);
    TimerTexto = new QTimer(this);
    TimerTexto->setInterval(3000);
    TimerPuerta = new QTimer(this);
    TimerPuerta->setInterval(200);
    TimerZoom = new QTimer(this);
    TimerZoom->setInterval(100);

    connect(LabelCarreras, &MenuLabel::clicked, this, &Tform0::LabelCarrerasClick);
    connect(LabelCat, &MenuLabel::clicked, this, &Tform0::LabelCatClick);
    connect(LabelFpS, &MenuLabel::clicked, this, &Tform0::LabelFpSClick);
    connect(LabelIti, &MenuLabel::clicked, this, &Tform0::LabelItiClick);
    connect(LabelFPM, &MenuLabel::clicked, this, &Tform0::LabelFPMClick);
    connect(LabelFPip, &MenuLabel::clicked, this, &Tform0::LabelFPipClick);
    connect(LabelProfe, &MenuLabel::clicked, this, &Tform0::LabelProfeClick);
    connect(LabelCuesB, &MenuLabel::clicked, this, &Tform0::LabelCuesBClick);
    connect(LabelCuesE, &MenuLabel::clicked, this, &Tform0::LabelCuesEClick);
    connect(LabelAsistente, &MenuLabel::clicked, this, &Tform0::LabelAsistenteClick);
    connect(LabelCarreras, &MenuLabel::mouseMoved, this, &Tform0::LabelCarrerasMouseMove);
    connect(LabelCat, &MenuLabel::mouseMoved, this, &Tform0::LabelCatMouseMove);
    connect(LabelFpS, &MenuLabel::mouseMoved, this, &Tform0::LabelFpSMouseMove);
    connect(LabelIti, &MenuLabel::mouseMoved, this, &Tform0::LabelItiMouseMove);
    connect(LabelFPM, &MenuLabel::mouseMoved, this, &Tform0::LabelFPMMouseMove);
    connect(LabelFPip, &MenuLabel::mouseMoved, this, &Tform0::LabelFPipMouseMove);
    connect(LabelProfe, &MenuLabel::mouseMoved, this, &Tform0::LabelProfeMouseMove);
    connect(LabelCuesB, &MenuLabel::mouseMoved, this, &Tform0::LabelCuesBMouseMove);
    connect(LabelCuesE, &MenuLabel::mouseMoved, this, &Tform0::LabelCuesEMouseMove);
    connect(LabelAsistente, &MenuLabel::mouseMoved, this, &Tform0::LabelAsistenteMouseMove);
    connect(LabelConfig, &MenuLabel::mouseMoved, this, &Tform0::LabelConfigMouseMove);
    connect(LabelDejar, &MenuLabel::mouseMoved, this, &Tform0::LabelDejarMouseMove);
    connect(LabelDejar, &MenuLabel::clicked, this, &Tform0::LabelDejarClick);
    connect(ImageDejar, &MenuLabel::released, this, &Tform0::ImageDejarMouseUp);
    connect(LabelConfig, &MenuLabel::clicked, this, &Tform0::LabelConfigClick);
    connect(BotRetroce, &QAbstractButton::clicked, this, &Tform0::BotRetroceClick);
    connect(ButtonRetroConf, &QAbstractButton::clicked, this, &Tform0::ButtonRetroConfClick);
    connect(ButtonGrabar, &QAbstractButton::clicked, this, &Tform0::ButtonGrabarClick);
    connect(piloto, &QTimer::timeout, this, &Tform0::pilotoTimer);
    connect(TimerTexto, &QTimer::timeout, this, &Tform0::TimerTextoTimer);
    connect(TimerPuerta, &QTimer::timeout, this, &Tform0::TimerPuertaTimer);
    connect(TimerZoom, &QTimer::timeout, this, &Tform0::TimerZoomTimer);

    nameComponents({
        SENDERA_NAMED(*this, mosaico), SENDERA_NAMED(*this, Imagefaraon), SENDERA_NAMED(*this, LabelCarreras),
        SENDERA_NAMED(*this, LabelCat), SENDERA_NAMED(*this, LabelFpS), SENDERA_NAMED(*this, LabelIti),
        SENDERA_NAMED(*this, LabelFPM), SENDERA_NAMED(*this, LabelFPip), SENDERA_NAMED(*this, LabelProfe),
        SENDERA_NAMED(*this, LabelCuesB), SENDERA_NAMED(*this, LabelCuesE), SENDERA_NAMED(*this, LabelConfig),
        SENDERA_NAMED(*this, LabelAsistente), SENDERA_NAMED(*this, ImageDejar), SENDERA_NAMED(*this, LabelDejar),
        SENDERA_NAMED(*this, BotRetroce), SENDERA_NAMED(*this, LabelCentro), SENDERA_NAMED(*this, LabelAno),
        SENDERA_NAMED(*this, anda), SENDERA_NAMED(*this, Bocadillo1), SENDERA_NAMED(*this, LabelBocadillo1),
        SENDERA_NAMED(*this, labelBocadillo2), SENDERA_NAMED(*this, PanelConfig),
        SENDERA_NAMED(*this, PanelCofiIdioma), SENDERA_NAMED(*this, Label11), SENDERA_NAMED(*this, cas),
        SENDERA_NAMED(*this, cat), SENDERA_NAMED(*this, gal), SENDERA_NAMED(*this, eus),
        SENDERA_NAMED(*this, ButtonRetroConf), SENDERA_NAMED(*this, ButtonGrabar), SENDERA_NAMED(*this, Label12),
        SENDERA_NAMED(*this, piloto), SENDERA_NAMED(*this, TimerTexto), SENDERA_NAMED(*this, TimerPuerta),
        SENDERA_NAMED(*this, TimerZoom)
    });
    FormCreate();
}

Tform0::~Tform0() = default;

void Tform0::FormCreate()
{
    // 1. The window geometry comes with ScreenWindow; the form itself is black.
    setWindowColour(Qt::black);

    // 2. The pictures of the data folder and the working copies of the frames.
    SharedBitmaps &b = sharedBitmaps();
    const QImage sign = loadMenuPicture(QStringLiteral("rotulon.bmp"));
    ImageDejar->setPixmap(QPixmap::fromImage(sign));
    b.menuPicture = loadMenuPicture(QStringLiteral("imagen"));
    Imagefaraon->setPixmap(QPixmap::fromImage(b.menuPicture));
    Imagefaraon->resize(b.menuPicture.size());
    b.menuFrameB = walkingFrame(0);

    // 3. A broken installation ends here; the start-up does not go on to the loop.
    if (dataStore().startupFailed)
        return;

    // 4. The menu state and the walking figure's start.
    state_ = MenuState();

    // 5. The tiled background.
    mosaico->setBitmap(b.menuTile);
    mosaico->show();

    // 6. Fonts and colours, then captions and hints: a door label lays its
    // caption out as a document, again at every change of font, so each
    // caption is laid out once, in its own font.
    for (QLabel *l : {static_cast<QLabel *>(LabelDejar), static_cast<QLabel *>(LabelCentro),
                      static_cast<QLabel *>(LabelAno), Label11, Label12})
        setInterfaceFont(l, 10);
    for (MenuLabel *l : doorLabels()) {
        setInterfaceFont(l, 10);
        setBackground(l, colours::white);
        setTextColour(l, colours::navy);
    }
    setInterfaceFont(LabelProfe, 9);
    setInterfaceFont(LabelBocadillo1, 9);
    setInterfaceFont(labelBocadillo2, 9);
    for (QRadioButton *r : {cas, cat, gal, eus})
        setInterfaceFont(r, 10);
    LabelCarreras->setText(it(84));
    setHint(LabelCarreras, lines({it(306), it(551), QString()}));
    LabelCat->setText(it(103));
    setHint(LabelCat, it(224));
    LabelFpS->setText(it(513));
    setHint(LabelFpS, lines({it(318), it(316), it(317)}));
    LabelIti->setText(it(21));
    setHint(LabelIti, lines({it(179), it(180)}));
    LabelFPM->setText(it(512));
    setHint(LabelFPM, lines({it(113), it(154), it(155), it(156), it(157), it(158), it(159)}));
    LabelFPip->setText(it(263));
    setHint(LabelFPip, lines({it(263), it(584)}));
    LabelProfe->setText(it(622) + QLatin1Char(' ') + it(623));
    setHint(LabelProfe, it(641));
    LabelCuesB->setText(lines({it(8), it(9), it(10), it(11)}));
    setHint(LabelCuesB, lines({it(305), it(301), it(302)}));
    LabelCuesE->setText(lines({it(8), it(9), it(10), it(12)}));
    setHint(LabelCuesE, lines({it(305), it(509) + QLatin1Char(' ') + it(510)}));
    LabelConfig->setText(lines({it(121), it(396)}));
    LabelAsistente->setText(it(6));
    LabelDejar->setText(lines({it(587), it(588)}));
    setHint(LabelDejar, it(580));
    setHint(ImageDejar, it(580));
    LabelBocadillo1->setText(lines({it(264), QStringLiteral("Sendera."), it(175) + QLatin1Char(' ') + courseYear + QLatin1Char('.')}));
    labelBocadillo2->setText(lines({it(265), it(266), it(267), it(16)}));

    for (MenuLabel *l : doorLabels())
        growToText(l);
    growToText(LabelDejar);
    setTextColour(LabelDejar, colours::blue);
    BotRetroce->setFont(interfaceFont(8, true));
    LabelCentro->setText(dataStore().centreName);
    LabelAno->setText(courseYear);
    for (ShadowLabel *l : {LabelCentro, LabelAno}) {
        setTextColour(l, colours::navy);
        l->setShadowColour(colours::white);
        l->adjustSize();
    }
    LabelCentro->move(clientWidth / 2 - LabelCentro->width() / 2, 624);

    // 7. The quit button, or the way back when the menu was reached as a return.
    BotRetroce->setText(navigation().mainMenuReturn ? it(82) : it(222));
    BotRetroce->show();

    // 8. Panel colours, the font-size offset of every screen, long-lived hints.
    setBackground(PanelConfig, colours::helpPanel);
    setBackground(PanelCofiIdioma, colours::white);
    cas->setChecked(true);
    setFontSizeOffsetFromScreen();

    makeKeyboardReachable();

    // 9. The walking figure sets off.
    anda->setPixmap(QPixmap::fromImage(b.menuFrameB));
    place(anda, walkStartX, walkStartY, menuFrameWidth, menuFrameHeight);
    anda->show();
    piloto->start();
}

// Tab goes through the doors in their order, then the sign, the
// configuration label and the quit button; each is named by its caption.
void Tform0::makeKeyboardReachable()
{
    setAccessibleName(QStringLiteral("Sendera ") + courseYear);
    ImageDejar->setFocusPolicy(Qt::NoFocus); // the sign's caption takes the focus for it
    QList<QWidget *> order;
    for (MenuLabel *l : doorLabels())
        if (l != LabelConfig)
            order << l;
    order << LabelDejar << LabelConfig << BotRetroce;
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (MenuLabel *l : doorLabels())
        l->setAccessibleName(captionWithoutBreaks(l->text()));
    LabelDejar->setAccessibleName(captionWithoutBreaks(LabelDejar->text()));
    ImageDejar->setAccessibleName(LabelDejar->accessibleName());
}

QList<MenuLabel *> Tform0::doorLabels() const
{
    return {LabelCarreras, LabelCat, LabelFpS, LabelIti, LabelFPM, LabelFPip,
            LabelProfe, LabelCuesB, LabelCuesE, LabelConfig, LabelAsistente};
}

int Tform0::doorCodeOf(const QWidget *label) const
{
    const std::pair<const QWidget *, int> codes[] = {
        {LabelCarreras, DoorDegrees}, {LabelCat, DoorCatalogue}, {LabelFpS, DoorHigher},
        {LabelIti, DoorItineraries}, {LabelFPM, DoorIntermediate}, {LabelFPip, DoorBasic},
        {LabelProfe, DoorQuestionnaire}, {LabelCuesB, DoorAdvice}, {LabelCuesE, DoorEsoQuestionnaire},
        {LabelAsistente, DoorAssistant},
    };
    for (const auto &[w, code] : codes)
        if (w == label)
            return code;
    return 0;
}

// The zoom grows from the door's section of the wall: its column, one storey.
QRect Tform0::zoomRect() const
{
    if (!state_.zooming)
        return {};
    const int w = menuWall::sectionWidth, h = menuWall::sectionHeight;
    const int c = doorColumn(state_.doorCode);
    const int offset = state_.doorCode > 6 ? lowerRowZoomOffset : 0;
    const int left = (c - 1) * w - state_.step / 2;
    const int right = c * w + state_.step / 2;
    return QRect(left, offset, right - left, h + state_.step);
}

// What the zoom stretches: that section of the wall picture; a picture of one
// section only (a tile) is stretched whole.
QRect Tform0::zoomSource() const
{
    const QImage &wall = sharedBitmaps().menuTile;
    const int c = doorColumn(state_.doorCode);
    const QRect section((c - 1) * menuWall::sectionWidth, state_.doorCode > 6 ? lowerRowZoomOffset : 0,
                        menuWall::sectionWidth, menuWall::sectionHeight);
    return wall.rect().contains(section) ? section : wall.rect();
}

// ---- Showing, hiding, closing ----------------------------------------------

void Tform0::showEvent(QShowEvent *event)
{
    ScreenWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void Tform0::FormShow()
{
    closeSplash();
    resetDoorLabels();
    if (dataStore().startupFailed) {
        // Queued: a window cannot close itself while it is being shown.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    raise();
    activateWindow();
}

void Tform0::hideEvent(QHideEvent *event)
{
    ScreenWindow::hideEvent(event);
    if (event->spontaneous())
        return; // minimised: nothing to stop
    // A door half open when the menu went away is not shown again on return.
    if (TimerPuerta->isActive() || TimerZoom->isActive())
        anda->hide();
    // A walk cut short ends where it would have, so the student is not left
    // frozen in mid-stride without her bubble.
    if (piloto->isActive() || TimerTexto->isActive())
        finishWalk();
    stopTimers();
    state_.zooming = false;
    zoomLayer_->hide();
}

void Tform0::stopTimers()
{
    for (QTimer *t : {piloto, TimerTexto, TimerPuerta, TimerZoom})
        t->stop();
}

void Tform0::keyPressEvent(QKeyEvent *event)
{
    FormKeyDown(event);
    if (!event->isAccepted())
        ScreenWindow::keyPressEvent(event);
}

void Tform0::FormKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        event->ignore();
        return;
    }
    event->accept();
    close();
}

void Tform0::closedWithoutQuestion()
{
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

void Tform0::pauseForQuitQuestion()
{
    runningAtQuestion_.clear();
    for (QTimer *t : {piloto, TimerTexto, TimerPuerta, TimerZoom})
        if (t->isActive())
            runningAtQuestion_.append(t);
    stopTimers();
}

void Tform0::quitDeclined()
{
    // "No" leaves the menu as it was, animations included.
    for (QTimer *t : runningAtQuestion_)
        t->start();
    runningAtQuestion_.clear();
}

void Tform0::BotRetroceClick() { close(); }

// ---- Hover colours ---------------------------------------------------------

void Tform0::LabelCarrerasMouseMove() { setTextColour(LabelCarreras, colours::red); }
void Tform0::LabelCatMouseMove() { setTextColour(LabelCat, colours::red); }
void Tform0::LabelFpSMouseMove() { setTextColour(LabelFpS, colours::red); }
void Tform0::LabelItiMouseMove() { setTextColour(LabelIti, colours::red); }
void Tform0::LabelFPMMouseMove() { setTextColour(LabelFPM, colours::red); }
void Tform0::LabelFPipMouseMove() { setTextColour(LabelFPip, colours::red); }
void Tform0::LabelProfeMouseMove() { setTextColour(LabelProfe, colours::red); }
void Tform0::LabelCuesBMouseMove() { setTextColour(LabelCuesB, colours::red); }
void Tform0::LabelCuesEMouseMove() { setTextColour(LabelCuesE, colours::red); }
void Tform0::LabelAsistenteMouseMove() { setTextColour(LabelAsistente, colours::red); }
void Tform0::LabelConfigMouseMove() { setTextColour(LabelConfig, colours::red); }
void Tform0::LabelDejarMouseMove() { setTextColour(LabelDejar, colours::maroon); }

// The door clicked last, and any label left red by the pointer, look as at
// the start when the menu comes back.
void Tform0::resetDoorLabels()
{
    for (MenuLabel *l : doorLabels()) {
        setBackground(l, colours::white);
        setTextColour(l, colours::navy);
    }
    setTextColour(LabelDejar, colours::blue);
}

void Tform0::mosaicoMouseMove()
{
    for (MenuLabel *l : doorLabels())
        setTextColour(l, colours::navy);
    setTextColour(LabelDejar, colours::maroon);
}

bool Tform0::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mosaico && event->type() == QEvent::MouseMove)
        mosaicoMouseMove();
    return ScreenWindow::eventFilter(watched, event);
}

// ---- Walking figure and speech bubble --------------------------------------

void Tform0::pilotoTimer()
{
    const int f = state_.frame;
    anda->setPixmap(QPixmap::fromImage(walkingFrame(f)));
    anda->move(anda->x() + 8, anda->y());
    state_.frame = nextWalkFrame(f, anda->x());
    if (state_.frame == walkingFrameCount) {
        piloto->stop();
        TimerTexto->start();
        showBubble(false);
    }
}

// The frame after a step that ended at x: two strides on the spot's left,
// then she turns round to talk.
int Tform0::nextWalkFrame(int frame, int x) { return (frame == 5 && x < 120) ? 0 : frame + 1; }

void Tform0::showBubble(bool secondText)
{
    if (Bocadillo1->pixmap().isNull())
        Bocadillo1->setPixmap(QPixmap::fromImage(speechBubble()));
    Bocadillo1->show();
    LabelBocadillo1->setVisible(!secondText);
    labelBocadillo2->setVisible(secondText);
}

void Tform0::finishWalk()
{
    int x = anda->x();
    int f = state_.frame;
    while (f < walkingFrameCount) { // the steps pilotoTimer would still take
        x += 8;
        f = nextWalkFrame(f, x);
    }
    if (piloto->isActive())
        anda->move(x, anda->y());
    state_.frame = walkingFrameCount;
    anda->setPixmap(QPixmap::fromImage(walkingFrame(walkingFrameCount - 1)));
    showBubble(true);
}

void Tform0::TimerTextoTimer()
{
    showBubble(true);
    TimerTexto->stop();
}

// ---- Doors -----------------------------------------------------------------

void Tform0::LabelCarrerasClick() { openDoor(LabelCarreras); }
void Tform0::LabelCatClick() { openDoor(LabelCat); }
void Tform0::LabelFpSClick() { openDoor(LabelFpS); }
void Tform0::LabelItiClick() { openDoor(LabelIti); }
void Tform0::LabelFPMClick() { openDoor(LabelFPM); }
void Tform0::LabelFPipClick() { openDoor(LabelFPip); }
void Tform0::LabelProfeClick() { openDoor(LabelProfe); }
void Tform0::LabelCuesBClick() { openDoor(LabelCuesB); }
void Tform0::LabelCuesEClick() { openDoor(LabelCuesE); }
void Tform0::LabelAsistenteClick() { openDoor(LabelAsistente); }

void Tform0::openDoor(MenuLabel *label)
{
    const int code = doorCodeOf(label);
    // 1. Everything else stops; a door already opening starts over with this one.
    piloto->stop();
    TimerPuerta->stop();
    TimerZoom->stop();
    state_.zooming = false;
    zoomLayer_->hide();
    state_.frame = 0;
    state_.step = 0;
    setBackground(label, colours::helpPanel);
    TimerTexto->stop();
    for (QWidget *w : {static_cast<QWidget *>(Bocadillo1), static_cast<QWidget *>(LabelBocadillo1),
                       static_cast<QWidget *>(labelBocadillo2)})
        w->hide();
    // 2. Where the door is.
    state_.doorCode = code;
    state_.doorX = label->x() + 4;
    state_.doorRowBase = code > 6 ? lowerRowBase : upperRowBase;
    TimerPuerta->start();
}

void Tform0::TimerPuertaTimer()
{
    LabelBocadillo1->hide();
    labelBocadillo2->hide();
    const int top = state_.doorRowBase - doorStepHeight * state_.step;
    anda->setPixmap(QPixmap::fromImage(doorFrame(state_.frame)));
    anda->move(state_.doorX, top);
    anda->show();
    state_.lastDoorTop = top;
    ++state_.step;
    ++state_.frame;
    if (state_.frame >= doorFrameCount) {
        TimerPuerta->stop();
        TimerZoom->start();
        anda->hide();
    }
}

void Tform0::TimerZoomTimer()
{
    if (state_.step <= zoomStepLimit) {
        state_.step += 10;
        state_.zooming = true;
        zoomLayer_->show();
        zoomLayer_->raise();
        zoomLayer_->update();
        return;
    }
    TimerZoom->stop();
    switchToModule(state_.doorCode);
}

void Tform0::switchToModule(int code)
{
    state_.zooming = false;
    zoomLayer_->hide();
    const DoorSwitch open = (code >= 0 && code < int(doorSwitches.size())) ? doorSwitches[size_t(code)] : nullptr;
    if (QWidget *screen = open ? open() : nullptr)
        handOverTo(screen);
}

// ---- Certificates ----------------------------------------------------------

void Tform0::LabelDejarClick()
{
    if (QWidget *screen = navigation().certificates.enter())
        handOverTo(screen);
}

void Tform0::ImageDejarMouseUp() { LabelDejarClick(); }

// ---- Configuration panel ---------------------------------------------------

void Tform0::LabelConfigClick()
{
    offerCompleteLanguages();
    PanelConfig->show();
    PanelConfig->raise();
}

// A language whose folder lacks a file the start-up reads would end every
// later start with "Faltan ficheros" and leave no way back: it is shown, but
// cannot be chosen.
void Tform0::offerCompleteLanguages()
{
    QRadioButton *const radios[] = {cas, cat, gal, eus};
    for (int code = 0; code < 4; ++code) {
        const bool complete = languageFolderComplete(code);
        radios[code]->setEnabled(complete);
        radios[code]->setToolTip(complete ? QString() : Qt::convertFromPlainText(it(606)));
        radios[code]->setAccessibleDescription(complete ? QString() : it(606));
    }
    const int running = dataStore().languageCode;
    for (QRadioButton *r : radios)
        if (r->isChecked() && !r->isEnabled() && running < 4)
            radios[running]->setChecked(true);
}

void Tform0::ButtonRetroConfClick() { PanelConfig->hide(); }

void Tform0::ButtonGrabarClick()
{
    DataStoreState &s = dataStore();
    const int previous = s.languageCode;
    int code = previous;
    if (cas->isChecked())
        code = 0;
    else if (cat->isChecked())
        code = 1;
    else if (gal->isChecked())
        code = 2;
    if (eus->isChecked())
        code = 3;
    if (!languageFolderComplete(code))
        code = previous; // never a language the next start could not load
    // Memory changes only once the file holds the new language.
    if (writeSettings(code) && code != previous)
        platform().messageBox(QStringLiteral("Recuerda que hay que reiniciar el Sendera"));
    PanelConfig->hide();
}

} // namespace sendera

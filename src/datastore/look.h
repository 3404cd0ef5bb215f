#pragma once
// The look every screen shares: the named colours, the interface font, the
// window geometry, tiled strips and floors, and the gradient band. Set once
// at start-up, read by every screen when it is created.
//
// The screen kit, by component (the data library's files are listed in
// CMakeLists.txt):
//   a screen window, its close and hand-over   ScreenWindow      look.h
//   floors, frame strips                        TiledImage        look.h
//   menu entries, Back, Print                   MenuButton        menubutton.h
//   captions with a shadow                      ShadowLabel       shadowlabel.h
//   clickable labels (the doors)                MenuLabel         menulabel.h
//   the student's and the doors' frames         walkingFrame ...  principal_images.h
//   the print buffer and its two routines       PrintBuffer       printing.h
//   screens and their entry operations          Navigation        navigation.h
//   the 16 x 16 and 30 x 30 list icons          smallIcon ...     smallicons.h
//   message boxes, dialogs, URLs (desktop)      DesktopPlatform   desktopplatform.h

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>

class QPainter;
class QScrollArea;

class QFrame;
class QListWidget;

namespace sendera {

// Named colours of the palette.
namespace colours {
inline const QColor panel{255, 239, 206};     // splash, notice dialog, most panels and lists
inline const QColor helpPanel{253, 236, 192}; // main-menu help and configuration panels
inline const QColor diagram{192, 220, 206};   // itineraries diagram text background
inline const QColor highlight{250, 230, 116}; // selected-list background, list headings
inline const QColor lightGreen{216, 249, 153};
inline const QColor green{90, 200, 80};
inline const QColor darkGreen{0, 128, 0};
inline const QColor coral{231, 90, 94};
inline const QColor red{255, 0, 0};
inline const QColor maroon{128, 0, 0};
inline const QColor navy{0, 0, 128};
inline const QColor blue{0, 0, 255};
inline const QColor white{255, 255, 255};
} // namespace colours

// The client area every screen is laid out on.
constexpr int clientWidth = 1024;
constexpr int clientHeight = 768;

struct ScreenLook {
    QString fontName = QStringLiteral("Sans"); // every label, list, button and title font
    int fontSizeOffset = 0;                    // set by the main menu; added by screens that draw text
};
ScreenLook &screenLook();

// Start-up step 8: the interface font and the screen height the geometry
// rule reads (recorded again here because the GUI exists only now).
void setScreenValues();

// Font-size offset: -2 on a screen of more than 100 pixels per inch, else 0.
// The main menu calls it when it is created.
void setFontSizeOffsetFromScreen();

// The interface font at `pointSize` (the offset is not added: screens that
// draw text add it themselves).
QFont interfaceFont(int pointSize, bool bold = false);

// Sets a widget's font to the interface font; `pixelSize` for the few
// components sized in pixels.
void setInterfaceFont(QWidget *w, int pointSize, bool bold = false);
void setInterfaceFontPixels(QWidget *w, int pixelSize, bool bold = false);

// Places a component on its screen: left, top, width, height in pixels.
void place(QWidget *w, int left, int top, int width, int height);
// A raised panel of one colour, placed.
QFrame *raisedPanel(QWidget *parent, int left, int top, int width, int height, const QColor &colour);
// A list in the interface font, size 10, on the panel colour, placed.
QListWidget *panelList(QWidget *parent, int left, int top, int width, int height);
// The width a list leaves for its rows' text inside its frame, beside the
// scroll bar it shows once it is long (before any icon or indent).
int listRowRoom(const QListWidget *list);

// Gives each component of a screen its layout name as objectName, so a
// failing test names it and findChild finds it:
//   nameComponents({SENDERA_NAMED(*this, PanelMenu), SENDERA_NAMED(*this, BotUni)});
using NamedComponent = std::pair<QObject *, const char *>;
void nameComponents(std::initializer_list<NamedComponent> components);
#define SENDERA_NAMED(owner, member) ::sendera::NamedComponent((owner).member, #member)

// Background colour of a widget (filled behind its children).
void setBackground(QWidget *w, const QColor &colour);
// Text colour of a label or button.
void setTextColour(QWidget *w, const QColor &colour);

// A top-level screen window with the shared geometry: a 1024 x 768 client
// area at (0, 0), centred on the screen. When the screen height recorded at
// start-up is below 700 pixels, the window is sizeable and the client area
// sits in a scroll area, so the whole layout can be scrolled. Screens place
// their components on client().
//
// It also carries what every screen does the same way: the window-manager
// close with the quit question (text 49), the one quit the program sets at
// start-up, the timers a screen stops when it goes, the hand-over to the
// next screen, and components built when the screen is first shown or first
// asked for, not when it is created.
class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    // `applyRule` false keeps a fixed window whatever the screen height
    // (the two statistics windows).
    explicit ScreenWindow(QWidget *parent = nullptr, bool applyRule = true);

    QWidget *client() const { return client_; }
    bool isScrollable() const { return scroll_ != nullptr; }
    QScrollArea *scrollArea() const { return scroll_; }
    // The window colour, shown behind the client area's components.
    void setWindowColour(const QColor &colour);

    // A confirmed quit: by default it sets the start-up failure flag and
    // leaves the event loop; the program sets its own end once, at start-up.
    static void setQuitHook(std::function<void()> hook);

    // Shows `next` in front, active, and hides this screen; nothing when
    // there is no next screen.
    void handOverTo(QWidget *next);

    // Builds the components unless they exist (a screen that builds them in
    // its constructor has nothing to build here). Showing the screen builds
    // them first; so does the screen's entry operation.
    void ensureComponents();
    bool componentsBuilt() const { return componentsBuilt_; }
    // Creates the screen's native window now, unless it exists, so that its
    // first show only maps it; nothing else about the screen changes.
    void createNativeWindow();
    void setVisible(bool visible) override;

protected:
    // The screen's components, built once (see ensureComponents).
    virtual void buildComponents() {}
    // Every timer of the screen stops: on the quit question and when it hides.
    virtual void stopTimers() {}
    // Before the quit question; stops the timers.
    virtual void pauseForQuitQuestion() { stopTimers(); }
    // The answer was no; the screen stays as it is.
    virtual void quitDeclined() {}
    // Closed after a failed start-up or a quit already confirmed: no
    // question; the timers have stopped and the close is accepted.
    virtual void closedWithoutQuestion() {}
    // The quit question; true when the student confirmed and the quit ran.
    bool FormCloseQuery();
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *client_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    bool componentsBuilt_ = false;
};

// Applies the geometry rule to `window` alone (size, position, centring);
// used by ScreenWindow and by windows that cannot derive from it.
void applyScreenGeometry(QWidget *window, bool scrollable);
// True when the recorded screen height asks for scrollable screens.
bool screensScroll();

// Tile: copies of `bitmap` at (x, y) for y = 0, h, 2h ... below the area's
// height and x = 0, w, 2w ... below its width; the painter clips the last
// column and row. Returns the number of copies drawn.
int tile(QPainter &painter, const QSize &area, const QImage &bitmap);

// Gradient band: row k of `image` (from 0) is, per channel, first + the
// nearest integer to k * (last - first) / height, halves rounded away from
// zero.
void gradientBand(QImage &image, const QColor &first, const QColor &last);
QColor gradientRowColour(int row, int height, const QColor &first, const QColor &last);

// An image component whose canvas is tiled with a bitmap (floors, frame
// strips, the main-menu background). The bitmap is shared, not copied.
class TiledImage : public QWidget {
    Q_OBJECT
public:
    explicit TiledImage(const QImage &bitmap, QWidget *parent = nullptr);
    void setBitmap(const QImage &bitmap);
    const QImage &bitmap() const { return bitmap_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void markOpaque();
    QImage bitmap_;
};

// The floor and frame strips of a module screen: the floor fills the client
// area behind everything, `TilIzq` and `TilDer` are the 768-pixel strips at
// the left and right edges, `TilArr` the 1024 x 33 strip at the top.
struct ScreenFrame {
    TiledImage *floor = nullptr;
    TiledImage *TilIzq = nullptr;
    TiledImage *TilDer = nullptr;
    TiledImage *TilArr = nullptr;
};
// Creates the floor and the three strips on `client`, below every other
// component. Call once, when the screen is created.
ScreenFrame addScreenFrame(QWidget *client);

} // namespace sendera

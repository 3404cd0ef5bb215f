/*
 * Holds the screens' shared look and the behaviour of their top-level windows. The height recorded
 * by setScreenValues decides, through screensScroll, whether a ScreenWindow puts its client area
 * straight in the window or inside a scroll area, so it has to be recorded before such a window is
 * constructed. Showing a window builds its components first. Closing it runs closeEvent, which
 * accepts at once or asks the quit question and then calls the quit hook that the windows share.
 * The painting half tiles images over the exposed rectangles and computes gradient rows in integer
 * arithmetic.
 */
#include "look.h"

#include "bitmaps.h"
#include "platform.h"
#include "startup.h"
#include "state.h"
#include "texts.h"

#include <QFrame>
#include <QListWidget>
#include <QStyle>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace sendera {

namespace {
ProcessState<ScreenLook> look;
} // namespace

ScreenLook &screenLook() { return look.get(); }

void setScreenValues()
{
    screenLook().fontName = QStringLiteral("Sans");
    // The cast gives null when there is no application or only a non-GUI one; the recorded height
    // then keeps its earlier value.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()); app && app->primaryScreen())
        dataStore().screenHeight = app->primaryScreen()->geometry().height();
}

void setFontSizeOffsetFromScreen()
{
    int offset = 0;
    // The limit is strict: 96 dots per inch gives 0 and 120 gives -2. Without a GUI application or
    // a primary screen the offset stays 0.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()); app && app->primaryScreen())
        offset = app->primaryScreen()->logicalDotsPerInchY() > 100 ? -2 : 0;
    screenLook().fontSizeOffset = offset;
}

QFont interfaceFont(int pointSize, bool bold)
{
    QFont f(screenLook().fontName);
    // Qt rejects point sizes of zero or less, which a small size plus a negative offset could
    // produce, so 1 is the floor.
    f.setPointSize(pointSize > 0 ? pointSize : 1);
    f.setBold(bold);
    return f;
}

void setInterfaceFont(QWidget *w, int pointSize, bool bold) { w->setFont(interfaceFont(pointSize, bold)); }

void setInterfaceFontPixels(QWidget *w, int pixelSize, bool bold)
{
    QFont f(screenLook().fontName);
    f.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    f.setBold(bold);
    w->setFont(f);
}

void place(QWidget *w, int left, int top, int width, int height) { w->setGeometry(left, top, width, height); }

QFrame *raisedPanel(QWidget *parent, int left, int top, int width, int height, const QColor &colour)
{
    auto *p = new QFrame(parent);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    place(p, left, top, width, height);
    setBackground(p, colour);
    return p;
}

QListWidget *panelList(QWidget *parent, int left, int top, int width, int height)
{
    auto *l = new QListWidget(parent);
    place(l, left, top, width, height);
    setInterfaceFont(l, 10);
    setBackground(l, colours::panel);
    // The list then measures one row and assumes that height for the others, so rows of differing
    // heights would be laid out wrongly.
    l->setUniformItemSizes(true);
    return l;
}

int listRowRoom(const QListWidget *list)
{
    // The scroll bar's width is taken off whether or not it is showing, so the result doesn't
    // change as the list grows. With width 200, a frame of 1 and a bar of 16, it is 200 - 2 - 16 =
    // 182.
    return list->width() - 2 * list->frameWidth() - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void nameComponents(std::initializer_list<NamedComponent> components)
{
    // Null entries are skipped, so a screen may list components it has not created.
    for (const auto &[object, name] : components)
        if (object)
            object->setObjectName(QLatin1String(name));
}

void setBackground(QWidget *w, const QColor &colour)
{
    // Works on a copy of the widget's own palette, so the other roles keep their colours. Plain
    // widgets fill with Window, lists and other item views with Base.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Base, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::ButtonText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

bool screensScroll() { return dataStore().screenHeight < DataStoreState::scrollThreshold; }

void applyScreenGeometry(QWidget *window, bool scrollable)
{
    QRect available(0, 0, clientWidth, clientHeight);
    // With no screen at all, `available` stays the client rectangle and the window ends at (0, 0).
    if (QScreen *s = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        available = s->availableGeometry();
    window->move(0, 0);
    if (scrollable) {
        window->setMinimumSize(200, 150);
        // Lifts the limits that an earlier setFixedSize would have left, which would otherwise
        // stop the resize below.
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->resize(qMin(clientWidth, available.width()), qMin(clientHeight, available.height()));
    } else {
        window->setFixedSize(clientWidth, clientHeight);
    }
    // Centred; a window larger than the screen keeps its top-left corner on it.
    const int x = available.x() + qMax(0, (available.width() - window->width()) / 2);
    // On a 1080-pixel area starting at 0, y is (1080 - 768) / 2 = 156. On a 728-pixel area
    // starting at 40 the difference is negative, qMax makes it 0, and y is 40.
    const int y = available.y() + qMax(0, (available.height() - window->height()) / 2);
    window->move(x, y);
}

ScreenWindow::ScreenWindow(QWidget *parent, bool applyRule) : QWidget(parent)
{
    const bool scrollable = applyRule && screensScroll();
    if (scrollable) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        scroll_ = new QScrollArea(this);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidgetResizable(false);
        // Created without a parent because setWidget below hands its ownership to the scroll area.
        client_ = new QWidget;
        client_->setFixedSize(clientWidth, clientHeight);
        scroll_->setWidget(client_);
        layout->addWidget(scroll_);
    } else {
        client_ = new QWidget(this);
        client_->setGeometry(0, 0, clientWidth, clientHeight);
    }
    applyScreenGeometry(this, scrollable);
}

void ScreenWindow::setWindowColour(const QColor &colour)
{
    setBackground(this, colour);
    setBackground(client_, colour);
    // The viewport shows wherever the client area does not cover it, so it needs the colour too.
    if (scroll_)
        setBackground(scroll_->viewport(), colour);
}

namespace {
std::function<void()> &quitHook()
{
    static std::function<void()> h = [] {
        // With the flag set, later closes take the branch of closeEvent that asks nothing. The
        // exit is queued, so the close event in progress finishes before the event loop ends.
        dataStore().startupFailed = true;
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    };
    return h;
}
} // namespace

void ScreenWindow::setQuitHook(std::function<void()> hook)
{
    // An empty function is ignored, which keeps the stored hook callable for FormCloseQuery.
    if (hook)
        quitHook() = std::move(hook);
}

void ScreenWindow::handOverTo(QWidget *next)
{
    if (!next)
        return;
    // The next screen is shown before this one hides, so there is no moment with neither on
    // display.
    next->show();
    next->raise();
    next->activateWindow();
    hide();
}

void ScreenWindow::ensureComponents()
{
    if (componentsBuilt_)
        return;
    // Set before the build, so a call that comes back here from within buildComponents returns
    // instead of building twice.
    componentsBuilt_ = true;
    buildComponents();
}

void ScreenWindow::createNativeWindow()
{
    if (!testAttribute(Qt::WA_WState_Created))
        create();
}

void ScreenWindow::setVisible(bool visible)
{
    // show() and hide() both arrive here. Building before the base call lets the new children
    // appear together with the window; children added to a visible parent would stay hidden until
    // shown themselves.
    if (visible)
        ensureComponents();
    QWidget::setVisible(visible);
}

void ScreenWindow::closeEvent(QCloseEvent *event)
{
    // A start-up that failed, or a quit already confirmed, ends without asking.
    if (dataStore().startupFailed) {
        stopTimers();
        event->accept();
        closedWithoutQuestion();
        return;
    }
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

bool ScreenWindow::FormCloseQuery()
{
    // Nothing here restarts the timers this stops; a screen that needs them again after a "no"
    // does so in quitDeclined().
    pauseForQuitQuestion();
    NoticeRequest question;
    question.question = it(49);
    if (platform().notice(question) != NoticeYes) {
        quitDeclined();
        return false;
    }
    // The event loop ends first; the windows and then the tables go after it.
    quitHook()();
    return true;
}

int tile(QPainter &painter, const QSize &area, const QImage &bitmap)
{
    const int w = bitmap.width();
    const int h = bitmap.height();
    // A zero width or height would leave the loops below without a step, and they would not end.
    if (w <= 0 || h <= 0)
        return 0;
    int copies = 0;
    for (int y = 0; y < area.height(); y += h)
        for (int x = 0; x < area.width(); x += w) {
            painter.drawImage(x, y, bitmap);
            ++copies;
        }
    // An area of 100 x 50 with a 40 x 30 bitmap gets x = 0, 40, 80 and y = 0, 30: 6 copies.
    return copies;
}

namespace {
// Nearest integer to num / den (den > 0), halves away from zero, exactly.
int roundedQuotient(long long num, long long den)
{
    // Integer division truncates towards zero, so negatives are rounded as positives and the sign
    // put back: 5/2 gives 12/4 = 3, and -5/2 gives -3.
    return num >= 0 ? int((2 * num + den) / (2 * den)) : -int((2 * -num + den) / (2 * den));
}
} // namespace

QColor gradientRowColour(int row, int height, const QColor &first, const QColor &last)
{
    if (height <= 0)
        return first;
    // The 64-bit product avoids overflow. From 210 to 239 over 30 rows, row 15 adds 435/30 = 14.5,
    // rounded to 15, giving 225. Row 29 adds 28, so the band stops just short of `last`.
    auto channel = [&](int a, int b) { return qBound(0, a + roundedQuotient(qint64(row) * (b - a), height), 255); };
    return QColor(channel(first.red(), last.red()), channel(first.green(), last.green()),
                  channel(first.blue(), last.blue()));
}

void gradientBand(QImage &image, const QColor &first, const QColor &last)
{
    if (image.isNull())
        return;
    const int h = image.height();
    const QImage::Format f = image.format();
    if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied) {
        // The rows are opaque colours, the same word in all three formats:
        // written straight into each row.
        for (int k = 0; k < h; ++k) {
            // The non-const scanLine detaches the image first, so other QImage copies sharing the
            // pixels are left unchanged.
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(k));
            std::fill(row, row + image.width(), gradientRowColour(k, h, first, last).rgb());
        }
        return;
    }
    // Other formats go through the painter, which converts each colour to the image's own format.
    QPainter p(&image);
    for (int k = 0; k < h; ++k)
        p.fillRect(0, k, image.width(), 1, gradientRowColour(k, h, first, last));
}

TiledImage::TiledImage(const QImage &bitmap, QWidget *parent) : QWidget(parent), bitmap_(bitmap)
{
    markOpaque();
}

void TiledImage::setBitmap(const QImage &bitmap)
{
    bitmap_ = bitmap;
    markOpaque();
    update();
}

// An opaque bitmap covers every pixel of the image, so whatever lies below
// it (the window's and the client area's colour, a full screen each) is not
// painted first only to be covered.
void TiledImage::markOpaque()
{
    // The attribute promises that paintEvent fills the widget. A null or translucent bitmap cannot
    // keep that promise, so the flag is worked out again whenever the bitmap changes.
    setAttribute(Qt::WA_OpaquePaintEvent, !bitmap_.isNull() && !bitmap_.hasAlphaChannel());
}

namespace {
// The copies of tile() that meet `exposed`, drawn with `exposed` as the clip.
void tileWithin(QPainter &painter, const QRect &exposed, const QImage &bitmap)
{
    const int w = bitmap.width();
    const int h = bitmap.height();
    // Negative origins are refused because the division below rounds towards zero and would start
    // a copy too late.
    if (w <= 0 || h <= 0 || exposed.left() < 0 || exposed.top() < 0)
        return;
    painter.setClipRect(exposed);
    // Starts at the copy containing the exposed edge: with h = 64 and top = 100, 100 / 64 * 64 =
    // 64. bottom() and right() are the last pixels inside the rectangle, hence <=. An empty
    // rectangle draws nothing.
    for (int y = exposed.top() / h * h; y <= exposed.bottom(); y += h)
        for (int x = exposed.left() / w * w; x <= exposed.right(); x += w)
            painter.drawImage(x, y, bitmap);
}
} // namespace

void TiledImage::paintEvent(QPaintEvent *event)
{
    // One exposed rectangle at a time: under a clip of many rectangles (what
    // the opaque components on top leave uncovered) every copy would be
    // blended scanline by scanline, while under one rectangle it is a plain
    // copy of pixels.
    QPainter p(this);
    const QRect area = rect();
    for (const QRect &exposed : event->region())
        tileWithin(p, exposed & area, bitmap_);
}

ScreenFrame addScreenFrame(QWidget *client)
{
    const SharedBitmaps &b = sharedBitmaps();
    ScreenFrame f;
    f.floor = new TiledImage(b.floorTile, client);
    place(f.floor, 0, 0, clientWidth, clientHeight);
    f.TilIzq = new TiledImage(b.frameLeft, client);
    place(f.TilIzq, 0, 0, b.frameLeft.width(), clientHeight);
    f.TilDer = new TiledImage(b.frameRight, client);
    place(f.TilDer, clientWidth - b.frameRight.width(), 0, b.frameRight.width(), clientHeight);
    f.TilArr = new TiledImage(b.frameTop, client);
    place(f.TilArr, 0, 0, clientWidth, 33);
    // Behind every component the screen places: the floor lowest, the top strip over the side strips.
    f.TilArr->lower();
    // Each lower() goes beneath all siblings, so the last call ends lowest: from the bottom,
    // floor, TilIzq, TilDer, TilArr.
    f.TilDer->lower();
    f.TilIzq->lower();
    f.floor->lower();
    return f;
}

} // namespace sendera

// The shared look: tiling, the gradient band, the menu button's states and
// the window geometry on a normal and on a short screen.

#include "bitmaps.h"
#include "look.h"
#include "menubutton.h"
#include "shadowlabel.h"
#include "state.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace sendera;

namespace {
constexpr QRgb marker = 0xffff0000;

// A bitmap whose top-left pixel marks where each copy starts.
QImage markedBitmap(int w, int h)
{
    QImage b(w, h, QImage::Format_RGB32);
    b.fill(Qt::white);
    b.setPixel(0, 0, marker);
    return b;
}

int countMarkers(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == marker;
    return n;
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}
} // namespace

class Look : public QObject {
    Q_OBJECT
private slots:
    void tileCopies_data()
    {
        QTest::addColumn<QSize>("control");
        QTest::addColumn<QSize>("bitmap");
        QTest::addColumn<int>("copies");
        QTest::newRow("100x100 with 30x40: last column and row clipped") << QSize(100, 100) << QSize(30, 40) << 12;
        QTest::newRow("exact fit") << QSize(90, 80) << QSize(30, 40) << 6;
        QTest::newRow("control smaller than the bitmap") << QSize(10, 10) << QSize(30, 40) << 1;
        QTest::newRow("empty bitmap draws nothing") << QSize(100, 100) << QSize(0, 0) << 0;
    }
    void tileCopies()
    {
        QFETCH(QSize, control);
        QFETCH(QSize, bitmap);
        QFETCH(int, copies);
        QImage canvas(control, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        QPainter p(&canvas);
        const QImage b = bitmap.isEmpty() ? QImage() : markedBitmap(bitmap.width(), bitmap.height());
        QCOMPARE(tile(p, control, b), copies);
        p.end();
        QCOMPARE(countMarkers(canvas), copies);
        // Nothing of the canvas is left uncovered.
        if (copies > 0)
            QCOMPARE(canvas.pixel(control.width() - 1, control.height() - 1), QColor(Qt::white).rgb());
    }

    // The tiled image component paints the same copies on its own canvas.
    void tiledImageWidget()
    {
        TiledImage image(markedBitmap(30, 40));
        image.resize(100, 100);
        const QImage shot = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(countMarkers(shot), 12);
        QCOMPARE(shot.pixel(90, 80), marker);
        QCOMPARE(shot.pixel(99, 99), QColor(Qt::white).rgb());
    }

    // A floor over a coloured window: an opaque bitmap hides the colour (the
    // window need not paint it below), a transparent one lets it through.
    void tiledImageOverWindowColour_data()
    {
        QTest::addColumn<QString>("bitmap");
        QTest::addColumn<QRgb>("seen");
        QTest::newRow("opaque bitmap") << QStringLiteral("opaque") << QColor(Qt::white).rgb();
        QTest::newRow("transparent bitmap") << QStringLiteral("transparent") << QColor(Qt::blue).rgb();
        QTest::newRow("no bitmap") << QString() << QColor(Qt::blue).rgb();
    }
    void tiledImageOverWindowColour()
    {
        QFETCH(QString, bitmap);
        QFETCH(QRgb, seen);
        QImage b;
        if (bitmap == QLatin1String("opaque")) {
            b = markedBitmap(30, 40);
        } else if (bitmap == QLatin1String("transparent")) {
            b = QImage(30, 40, QImage::Format_ARGB32);
            b.fill(Qt::transparent);
        }
        QWidget window;
        window.resize(200, 200);
        setBackground(&window, Qt::blue);
        auto *image = new TiledImage(QImage(), &window);
        image->setBitmap(b);
        place(image, 20, 20, 100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.pixel(70, 70), seen);
        QCOMPARE(shot.pixel(150, 150), QColor(Qt::blue).rgb());
    }

    void screenFrame()
    {
        SharedBitmaps &b = sharedBitmaps();
        const SharedBitmaps saved = b;
        b.floorTile = markedBitmap(64, 64);
        b.frameLeft = markedBitmap(24, 100);
        b.frameRight = markedBitmap(20, 100);
        b.frameTop = markedBitmap(200, 33);
        QWidget client;
        client.resize(clientWidth, clientHeight);
        auto *panel = new QWidget(&client); // a component the screen placed first
        const ScreenFrame f = addScreenFrame(&client);
        b = saved;
        QCOMPARE(f.floor->geometry(), QRect(0, 0, 1024, 768));
        QCOMPARE(f.TilIzq->geometry(), QRect(0, 0, 24, 768));
        QCOMPARE(f.TilDer->geometry(), QRect(1024 - 20, 0, 20, 768));
        QCOMPARE(f.TilArr->geometry(), QRect(0, 0, 1024, 33));
        // Stacking from the back: floor, left, right, top strip, then the screen's components.
        const QObjectList order = client.children();
        QCOMPARE(order.indexOf(f.floor), 0);
        QVERIFY(order.indexOf(f.TilIzq) < order.indexOf(f.TilArr));
        QVERIFY(order.indexOf(f.TilArr) < order.indexOf(panel));
    }

    void gradientRows_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("last");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("expected");
        const QColor white(255, 255, 255), darkGreen(0, 128, 0);
        QTest::newRow("top row is the first colour") << white << darkGreen << 768 << 0 << white;
        // 3 * -255 / 768 = -0.996 -> -1; 3 * -127 / 768 = -0.496 -> 0.
        QTest::newRow("row 3: channels round apart") << white << darkGreen << 768 << 3 << QColor(254, 255, 254);
        // 767 * -255 / 768 = -254.67 -> -255: the last row already rounds to the last colour.
        QTest::newRow("bottom row") << white << darkGreen << 768 << 767 << QColor(0, 128, 0);
        // 384 * -255 / 768 = -127.5 -> -128; 384 * -127 / 768 = -63.5 -> -64.
        QTest::newRow("middle row: halves away from zero") << white << darkGreen << 768 << 384 << QColor(127, 191, 127);
        // Halves go away from zero, upwards and downwards alike.
        QTest::newRow("half rounds up") << QColor(0, 0, 0) << QColor(2, 6, 10) << 4 << 1 << QColor(1, 2, 3);
        QTest::newRow("half rounds down") << QColor(2, 6, 10) << QColor(0, 0, 0) << 4 << 1 << QColor(1, 4, 7);
        QTest::newRow("two rows from black to white") << QColor(0, 0, 0) << white << 2 << 1 << QColor(128, 128, 128);
    }
    void gradientRows()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, last);
        QFETCH(int, height);
        QFETCH(int, row);
        QFETCH(QColor, expected);
        QImage band(7, height, QImage::Format_RGB32);
        band.fill(Qt::magenta);
        gradientBand(band, first, last);
        // The whole row in one colour, edge to edge.
        QCOMPARE(QColor(band.pixel(0, row)), expected);
        QCOMPARE(QColor(band.pixel(6, row)), expected);
    }

    void menuButtonStates()
    {
        QWidget host;
        host.resize(200, 60);
        auto *button = new MenuButton(QStringLiteral("Salir"), &host);
        place(button, 10, 10, 145, 33);
        QCOMPARE(button->height(), 30); // the look's height wins over the place
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(button->font().family(), QStringLiteral("Sans"));
        QCOMPARE(button->font().pointSize(), 8);

        struct Case { MenuButton::State state; QColor top; QColor bottom; };
        const Case cases[] = {
            {MenuButton::State::Normal, QColor(97, 176, 241), QColor(210, 230, 239)},
            {MenuButton::State::Hover, QColor(17, 117, 200), QColor(210, 230, 239)},
            {MenuButton::State::Pressed, QColor(210, 230, 239), QColor(97, 176, 241)},
        };
        for (const Case &c : cases) {
            if (c.state == MenuButton::State::Hover) {
                QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
                QCoreApplication::sendEvent(button, &enter);
            }
            if (c.state == MenuButton::State::Pressed)
                button->setDown(true);
            QCOMPARE(button->state(), c.state);
            const QImage shot = button->grab().toImage();
            // Left of the caption, the body's colour near the top and the bottom edge.
            QVERIFY2(near(shot.pixelColor(8, 1), c.top, 12), qPrintable(shot.pixelColor(8, 1).name()));
            QVERIFY2(near(shot.pixelColor(8, 28), c.bottom, 12), qPrintable(shot.pixelColor(8, 28).name()));
            // Rounded corners: the very corner pixel is not the body's colour.
            QVERIFY(!near(shot.pixelColor(0, 0), c.top, 12));
        }
        QEvent leave(QEvent::Leave);
        button->setDown(false);
        QCoreApplication::sendEvent(button, &leave);
        QCOMPARE(button->state(), MenuButton::State::Normal);
    }

    // The caption is dark with its light grey shadow one pixel right and down.
    void menuButtonCaptionShadow()
    {
        MenuButton button(QStringLiteral("IIIIIIII"));
        button.resize(120, 30);
        QFont bold = button.font();
        bold.setPointSize(14);
        bold.setBold(true);
        button.setFont(bold);
        const QImage shot = button.grab().toImage();
        int dark = 0, shadow = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                dark += c.lightness() < 40;
                shadow += near(c, QColor(200, 200, 200), 6);
            }
        QVERIFY(dark > 10);
        QVERIFY(shadow > 10);
    }

    // With the keyboard's focus the button shows a mark inside its body,
    // and Enter clicks it as Space does.
    void menuButtonKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void menuButtonKeyboard()
    {
        QFETCH(int, key);
        QWidget host;
        auto *other = new QPushButton(QStringLiteral("x"), &host);
        auto *button = new MenuButton(QStringLiteral("Salir"), &host);
        button->setGeometry(10, 40, 120, 30);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        other->setFocus();
        const QImage plain = button->grab().toImage();
        button->setFocus();
        QVERIFY(button->hasFocus());
        QCOMPARE(button->geometry(), QRect(10, 40, 120, 30));
        QVERIFY(button->grab().toImage() != plain);
        int clicks = 0;
        connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
        QTest::keyClick(button, Qt::Key(key));
        QTRY_COMPARE(clicks, 1);
    }

    void shadowLabel()
    {
        QWidget host;
        setBackground(&host, Qt::black);
        host.resize(200, 60);
        auto *label = new ShadowLabel(QStringLiteral("<b>IIII</b>"), &host);
        label->setFont(QFont(QStringLiteral("Sans"), 20, QFont::Bold));
        setTextColour(label, colours::navy);
        label->setShadowColour(Qt::white);
        label->setShadowSize(2);
        label->adjustSize();
        // Plain text: the tags are shown, not interpreted.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->width() > QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("IIII")));
        const QImage shot = host.grab().toImage();
        int navy = 0, white = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                navy += shot.pixelColor(x, y) == colours::navy;
                white += shot.pixelColor(x, y) == QColor(Qt::white);
            }
        QVERIFY(navy > 10);
        QVERIFY(white > 10);
    }

    // Each screen size runs in a child process whose offscreen screen has that size.
    void geometryRule_data()
    {
        QTest::addColumn<int>("screenHeight");
        QTest::newRow("1024 x 768: fixed window") << 768;
        QTest::newRow("1024 x 600: sizeable and scrollable") << 600;
    }
    void geometryRule()
    {
        QFETCH(int, screenHeight);
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("screen.json"));
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(R"({"screens":[{"name":"s","x":0,"y":0,"width":1024,"height":%1,"logicalDpi":96}]})")
                    .arg(screenHeight).toUtf8());
        f.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        env.insert(QStringLiteral("SENDERA_EXPECT_SCREEN_HEIGHT"), QString::number(screenHeight));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("geometryOnThisScreen")});
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(child.exitCode() == 0, qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("PASS   : Look::geometryOnThisScreen()")), qPrintable(out));
    }

    // The geometry rule on whatever screen this process has.
    void geometryOnThisScreen()
    {
        setScreenValues();
        const int height = QGuiApplication::primaryScreen()->geometry().height();
        QCOMPARE(dataStore().screenHeight, height);
        if (qEnvironmentVariableIsSet("SENDERA_EXPECT_SCREEN_HEIGHT"))
            QCOMPARE(height, qEnvironmentVariableIntValue("SENDERA_EXPECT_SCREEN_HEIGHT"));
        ScreenWindow window;
        auto *corner = new QWidget(window.client());
        place(corner, 1000, 740, 24, 28);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.client()->size(), QSize(1024, 768));
        if (height < 700) {
            QVERIFY(window.isScrollable());
            QVERIFY(window.minimumSize() != window.maximumSize()); // sizeable
            QVERIFY(window.height() <= height);
            QScrollBar *bar = window.scrollArea()->verticalScrollBar();
            QVERIFY(bar->isVisible());
            QVERIFY(bar->maximum() > 0);
            // Scrolled to the bottom, the last rows of the layout come into view.
            bar->setValue(bar->maximum());
            const QPoint inView = corner->mapTo(window.scrollArea()->viewport(), QPoint(0, 27));
            QVERIFY(window.scrollArea()->viewport()->rect().contains(inView));
        } else {
            QVERIFY(!window.isScrollable());
            QCOMPARE(window.size(), QSize(1024, 768));
            QCOMPARE(window.minimumSize(), window.maximumSize()); // fixed
            QCOMPARE(window.client()->pos(), QPoint(0, 0));
        }
        // Centred horizontally; a 1024-wide screen leaves it at x = 0.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(window.x(), available.x() + qMax(0, (available.width() - window.width()) / 2));
    }
};

QTEST_MAIN(Look)
#include "tst_look.moc"

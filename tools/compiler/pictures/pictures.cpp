// The program's pictures other than the maps, drawn here so that they need
// no sources of their own: the start-up picture of the student, the
// helicopter, the certificates sign, the main menu's wall tile and picture,
// the floor and the frame tiles of the module screens. One soft style: warm
// pastel colours, rounded shapes, thin darker outlines.

#include "compiler.h"
#include "menuwall.h"
#include "studentcolours.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace senderac {

namespace {

// The palette shared with the menu's walking student and its doors.
const QColor panel(255, 239, 206);
const QColor plaster(250, 232, 198);
const QColor plasterShade(240, 216, 178);
using namespace sendera::studentColours;
const QColor wood(176, 116, 64);
const QColor woodDark(120, 78, 44);
// The floors are a shade apart from the doors' casing, so a door is found by its casing colour.
const QColor floorWood(112, 72, 40);
const QColor woodLight(204, 150, 96);
const QColor frameBlue(97, 176, 241);
const QColor frameLight(210, 230, 239);

QImage canvas(int w, int h, const QColor &background)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(background);
    return img;
}

void antialiased(QPainter &p) { p.setRenderHint(QPainter::Antialiasing); }

QPen line(const QColor &c, qreal w = 1.2) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// ---- The student (start-up picture) -----------------------------------------

QImage student()
{
    QImage img = canvas(112, 268, panel);
    QPainter p(&img);
    antialiased(p);
    // A soft shadow on the ground.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 212, 176));
    p.drawEllipse(QRectF(22, 252, 68, 10));

    // Legs and shoes.
    p.setPen(line(jeansShade, 1));
    p.setBrush(jeans);
    p.drawRoundedRect(QRectF(38, 150, 16, 96), 6, 6);
    p.drawRoundedRect(QRectF(58, 150, 16, 96), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(shoe);
    p.drawRoundedRect(QRectF(32, 240, 24, 11), 5, 5);
    p.drawRoundedRect(QRectF(57, 240, 24, 11), 5, 5);
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(QRectF(33, 247, 22, 2));
    p.drawRect(QRectF(58, 247, 22, 2));

    // The backpack behind the shoulders.
    p.setPen(line(backpack.darker(130)));
    p.setBrush(backpack);
    p.drawRoundedRect(QRectF(20, 86, 30, 56), 9, 9);
    p.setBrush(backpack.lighter(115));
    p.drawRoundedRect(QRectF(22, 112, 22, 22), 5, 5);

    // The sweater.
    QPainterPath body;
    body.moveTo(34, 86);
    body.cubicTo(40, 78, 72, 78, 78, 86);
    body.lineTo(82, 156);
    body.cubicTo(70, 162, 42, 162, 30, 156);
    body.closeSubpath();
    QLinearGradient wool(QPointF(30, 0), QPointF(82, 0));
    wool.setColorAt(0, sweater);
    wool.setColorAt(1, sweaterShade);
    p.setPen(line(sweaterShade.darker(120)));
    p.setBrush(wool);
    p.drawPath(body);
    // A stripe across the chest.
    p.setPen(line(QColor(255, 226, 150), 3));
    p.drawLine(QPointF(33, 112), QPointF(79, 112));

    // Arms: one hangs, the other holds the books.
    p.setPen(line(sweaterShade, 11));
    p.drawLine(QPointF(36, 92), QPointF(30, 140));
    p.drawLine(QPointF(76, 92), QPointF(82, 118));
    p.drawLine(QPointF(82, 118), QPointF(64, 128));
    p.setPen(Qt::NoPen);
    p.setBrush(skin);
    p.drawEllipse(QPointF(30, 146), 6, 6);

    // The books held against the chest.
    const QColor books[] = {QColor(80, 150, 220), QColor(230, 90, 94), QColor(250, 210, 90)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(line(books[i].darker(140)));
        p.setBrush(books[i]);
        p.drawRoundedRect(QRectF(50 + i * 2, 116 + i * 7, 30, 8), 2, 2);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(skin);
    p.drawEllipse(QPointF(62, 128), 6, 5);

    // Neck, head, face.
    p.setBrush(skinShade);
    p.drawRect(QRectF(50, 70, 12, 12));
    p.setPen(line(skinShade.darker(115)));
    p.setBrush(skin);
    p.drawEllipse(QRectF(34, 28, 44, 48));
    // Hair: a fringe and a pony tail.
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    QPainterPath fringe;
    fringe.moveTo(32, 52);
    fringe.cubicTo(30, 20, 82, 16, 80, 50);
    fringe.cubicTo(72, 38, 54, 34, 44, 40);
    fringe.cubicTo(40, 44, 36, 48, 32, 52);
    p.drawPath(fringe);
    QPainterPath tail;
    tail.moveTo(76, 36);
    tail.cubicTo(96, 40, 98, 70, 88, 86);
    tail.cubicTo(88, 70, 84, 52, 74, 46);
    tail.closeSubpath();
    p.drawPath(tail);
    p.setBrush(QColor(230, 90, 94));
    p.drawEllipse(QPointF(78, 40), 4, 4);
    // Eyes, cheeks and a smile.
    p.setBrush(outline);
    p.drawEllipse(QPointF(48, 52), 2.6, 3.2);
    p.drawEllipse(QPointF(64, 52), 2.6, 3.2);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(48.8, 51), 0.9, 0.9);
    p.drawEllipse(QPointF(64.8, 51), 0.9, 0.9);
    p.setBrush(QColor(246, 160, 150));
    p.drawEllipse(QPointF(42, 60), 4, 2.6);
    p.drawEllipse(QPointF(70, 60), 4, 2.6);
    p.setPen(line(QColor(170, 70, 60), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(49, 56, 14, 10), 200 * 16, 140 * 16);
    return img;
}

// ---- The helicopter -----------------------------------------------------------

QImage helicopter()
{
    QImage img = canvas(83, 28, panel);
    QPainter p(&img);
    antialiased(p);
    // Rotor and its mast.
    p.setPen(line(QColor(90, 96, 110), 1.6));
    p.drawLine(QPointF(14, 3), QPointF(64, 3));
    p.drawLine(QPointF(39, 3), QPointF(39, 7));
    // Tail boom, tail fin and tail rotor.
    p.setPen(line(QColor(200, 70, 64)));
    p.setBrush(QColor(231, 90, 94));
    QPainterPath boom;
    boom.moveTo(20, 12);
    boom.lineTo(60, 13);
    boom.lineTo(60, 17);
    boom.lineTo(24, 18);
    boom.closeSubpath();
    p.drawPath(boom);
    p.drawRoundedRect(QRectF(2, 6, 8, 12), 3, 3);
    p.drawRect(QRectF(8, 13, 14, 3));
    p.setPen(line(QColor(90, 96, 110), 1.2));
    p.drawLine(QPointF(6, 4), QPointF(6, 20));
    // The cabin with its big window.
    p.setPen(line(QColor(200, 70, 64)));
    p.setBrush(QColor(231, 90, 94));
    p.drawRoundedRect(QRectF(28, 7, 44, 15), 7.5, 7.5);
    p.setBrush(QColor(196, 232, 248));
    p.setPen(line(QColor(120, 160, 190), 1));
    QPainterPath window;
    window.moveTo(58, 8.5);
    window.cubicTo(68, 8.5, 71, 12, 71, 15);
    window.lineTo(58, 15);
    window.closeSubpath();
    p.drawPath(window);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 226, 150));
    p.drawRect(QRectF(32, 16, 24, 2));
    // Skids.
    p.setPen(line(QColor(90, 96, 110), 1.4));
    p.drawLine(QPointF(36, 22), QPointF(34, 25));
    p.drawLine(QPointF(62, 22), QPointF(64, 25));
    p.drawLine(QPointF(28, 25.5), QPointF(72, 25.5));
    return img;
}

// ---- The certificates sign --------------------------------------------------------

QImage sign()
{
    QImage img = canvas(97, 42, plaster);
    QPainter p(&img);
    antialiased(p);
    p.setPen(line(woodDark, 1.4));
    QLinearGradient board(QPointF(0, 0), QPointF(0, 42));
    board.setColorAt(0, woodLight);
    board.setColorAt(1, wood);
    p.setBrush(board);
    p.drawRoundedRect(QRectF(1, 1, 95, 40), 7, 7);
    // A light face, as wide as the board allows, for the caption that the
    // menu writes on it.
    p.setPen(line(QColor(226, 196, 150), 1));
    p.setBrush(QColor(255, 248, 228));
    p.drawRoundedRect(QRectF(sendera::menuWall::signFace).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    return img;
}

// ---- The main menu's wall: two storeys of the corridor, a door behind every label ----

// A closed door as the menu's opening door shows it in its first frame: the
// casing, the leaf inside it, two panels and the knob.
void closedDoor(QPainter &p, const QRectF &r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(sendera::menuWall::doorCasing);
    p.drawRect(r);
    const QRectF leafRect = r.adjusted(5, 5, -5, 0);
    QLinearGradient leaf(leafRect.topLeft(), leafRect.topRight());
    leaf.setColorAt(0, wood);
    leaf.setColorAt(1, QColor(196, 136, 80));
    p.setBrush(leaf);
    p.setPen(line(QColor(96, 60, 32), 1));
    p.drawRect(leafRect.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setBrush(QColor(160, 100, 54));
    p.setPen(line(QColor(110, 68, 36), 1));
    const qreal x0 = leafRect.left() + 0.18 * leafRect.width(), x1 = leafRect.left() + 0.82 * leafRect.width();
    for (const auto &[v0, v1] : {std::pair{0.07, 0.42}, std::pair{0.52, 0.93}})
        p.drawRoundedRect(QRectF(QPointF(x0, leafRect.top() + v0 * leafRect.height()),
                                 QPointF(x1, leafRect.top() + v1 * leafRect.height())), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(238, 200, 80));
    p.drawEllipse(QPointF(leafRect.left() + 0.86 * leafRect.width(), leafRect.top() + 0.5 * leafRect.height()), 2.6, 2.6);
}

// A small wall lamp, its shade over a warm glow, centred on x above `top`.
void wallLamp(QPainter &p, qreal x, qreal top)
{
    QRadialGradient glow(QPointF(x, top - 12), 16);
    glow.setColorAt(0, QColor(255, 244, 190));
    glow.setColorAt(1, QColor(255, 244, 190, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(x, top - 12), 16, 12);
    p.setBrush(QColor(120, 110, 100));
    p.drawRect(QRectF(x - 2, top - 26, 4, 6));
    p.setBrush(QColor(231, 90, 94));
    p.drawPolygon(QPolygonF({QPointF(x - 6, top - 12), QPointF(x + 6, top - 12), QPointF(x + 3, top - 21),
                             QPointF(x - 3, top - 21)}));
}

// The wall is drawn once for the whole menu, not tiled: its doors are exactly
// where the opening door comes to rest behind each label, and there is no
// door without a label (none at the bottom edge, none behind the bookcase).
QImage wallPicture()
{
    using namespace sendera::menuWall;
    QImage img = canvas(width, height, plaster);
    QPainter p(&img);
    // Soft vertical plaster bands, one per door section.
    for (int x = 0; x < width; ++x) {
        const qreal t = 0.5 + 0.5 * qCos(2 * M_PI * x / sectionWidth);
        const QColor c(int(plaster.red() - 6 * t), int(plaster.green() - 8 * t), int(plaster.blue() - 10 * t));
        p.fillRect(QRect(x, 0, 1, height), c);
    }
    antialiased(p);
    const int storeyFloors[] = {doors[0].top + doorHeight, doors[6].top + doorHeight};
    // The floor of the storey above and its cornice.
    p.fillRect(QRect(0, 0, width, 4), floorWood);
    p.fillRect(QRect(0, 4, width, 8), QColor(236, 206, 160));
    p.fillRect(QRect(0, 12, width, 2), QColor(214, 180, 132));
    for (int floor : storeyFloors) {
        // A dado rail at hand height, then the floor the doors stand on.
        p.fillRect(QRect(0, floor - 78, width, 4), QColor(226, 190, 140));
        p.fillRect(QRect(0, floor, width, 22), floorWood);
        p.fillRect(QRect(0, floor, width, 3), wood);
        p.fillRect(QRect(0, floor + 22, width, 8), QColor(236, 206, 160));
    }
    for (const Door &d : doors) {
        const QRectF r(d.left, d.top, doorWidth, doorHeight);
        closedDoor(p, r);
        wallLamp(p, r.center().x(), r.top());
    }
    return img;
}

// ---- The main menu's picture: a bookcase in the corridor ------------------------------

QImage menuPicture()
{
    constexpr int w = 150, h = 240;
    QImage img = canvas(w, h, plaster);
    QPainter p(&img);
    antialiased(p);
    p.setPen(line(woodDark, 1.5));
    p.setBrush(wood);
    p.drawRoundedRect(QRectF(4, 6, 142, 230), 5, 5);
    p.setBrush(QColor(236, 214, 176));
    const int shelves = 4;
    const QColor spines[] = {{80, 150, 220}, {231, 90, 94}, {250, 210, 90}, {90, 200, 80},
                             {204, 190, 232}, {242, 134, 52}, {46, 150, 120}, {160, 214, 200}};
    for (int s = 0; s < shelves; ++s) {
        const qreal top = 14 + s * 54;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 98, 54));
        p.drawRect(QRectF(12, top, 126, 46));
        qreal x = 16;
        int k = s * 3;
        const qreal end = s == shelves - 1 ? 104 : 134; // the plant stands at the end of the last shelf
        while (x < end) {
            const qreal bw = 7 + (k * 5) % 6;
            const qreal bh = 30 + (k * 7) % 13;
            if (x + bw > end)
                break;
            const QColor c = spines[k % 8];
            p.setPen(line(c.darker(140), 1));
            p.setBrush(c);
            if ((k % 7) == 5) { // a book leaning on its neighbour
                p.save();
                p.translate(x + bw, top + 46);
                p.rotate(-14);
                p.drawRoundedRect(QRectF(-bw, -bh, bw, bh), 1.5, 1.5);
                p.restore();
                x += bw + 8;
            } else {
                p.drawRoundedRect(QRectF(x, top + 46 - bh, bw, bh), 1.5, 1.5);
                p.setPen(line(QColor(255, 248, 228), 1));
                p.drawLine(QPointF(x + 1.5, top + 46 - bh + 5), QPointF(x + bw - 1.5, top + 46 - bh + 5));
                x += bw + 1;
            }
            ++k;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(woodLight);
        p.drawRect(QRectF(10, top + 46, 130, 6));
    }
    // A plant on the last shelf.
    p.setBrush(QColor(196, 96, 60));
    p.drawRoundedRect(QRectF(112, 206, 18, 14), 3, 3);
    p.setBrush(QColor(90, 180, 90));
    p.drawEllipse(QPointF(116, 200), 7, 6);
    p.drawEllipse(QPointF(126, 198), 7, 7);
    p.drawEllipse(QPointF(121, 192), 6, 6);
    return img;
}

// ---- Floor and frames of the module screens ----------------------------------------------

// Light stone tiles with soft grout lines: 64 x 64, every edge meets its opposite.
QImage floorTile()
{
    constexpr int s = 64;
    QImage img = canvas(s, s, QColor(244, 236, 220));
    QPainter p(&img);
    // Four tiles of the pattern per picture, in two gentle shades.
    p.fillRect(QRect(0, 0, 32, 32), QColor(246, 239, 224));
    p.fillRect(QRect(32, 32, 32, 32), QColor(246, 239, 224));
    p.fillRect(QRect(32, 0, 32, 32), QColor(240, 231, 213));
    p.fillRect(QRect(0, 32, 32, 32), QColor(240, 231, 213));
    const QColor grout(226, 214, 192);
    // Each stone keeps a one-pixel grout border, so the lines between stones
    // are two pixels wide inside the tile and across its edges alike.
    for (int k : {0, 31, 32, 63}) {
        p.fillRect(QRect(k, 0, 1, s), grout);
        p.fillRect(QRect(0, k, s, 1), grout);
    }
    // A small diamond where four tiles meet.
    antialiased(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 230, 116, 150));
    for (QPointF c : {QPointF(32, 32), QPointF(0, 0), QPointF(64, 0), QPointF(0, 64), QPointF(64, 64)})
        p.drawPolygon(QPolygonF({c + QPointF(0, -3), c + QPointF(3, 0), c + QPointF(0, 3), c + QPointF(-3, 0)}));
    return img;
}

// The side strip: 24 pixels wide, 96 high; a band from the menu buttons'
// blue to their light end, with a bead every 48 pixels.
QImage sideFrame(bool left)
{
    constexpr int w = 24, h = 96;
    QImage img = canvas(w, h, frameLight);
    QPainter p(&img);
    for (int x = 0; x < w; ++x) {
        const int from = left ? x : w - 1 - x; // darker at the window's edge
        const qreal t = qreal(from) / (w - 1);
        const QColor c(int(frameBlue.red() + t * (frameLight.red() - frameBlue.red())),
                       int(frameBlue.green() + t * (frameLight.green() - frameBlue.green())),
                       int(frameBlue.blue() + t * (frameLight.blue() - frameBlue.blue())));
        p.fillRect(QRect(x, 0, 1, h), c);
    }
    const int inner = left ? w - 2 : 0;
    p.fillRect(QRect(inner, 0, 2, h), QColor(255, 255, 255));
    antialiased(p);
    p.setPen(line(QColor(60, 130, 200), 1));
    p.setBrush(QColor(250, 230, 116));
    const qreal cx = left ? 9 : w - 9;
    for (int y : {24, 72})
        p.drawEllipse(QPointF(cx, y), 3.5, 3.5);
    return img;
}

QImage topFrame()
{
    constexpr int w = 1024, h = 33;
    QImage img = canvas(w, h, frameLight);
    QPainter p(&img);
    for (int y = 0; y < h; ++y) {
        const qreal t = qreal(y) / (h - 1);
        const QColor c(int(frameBlue.red() + t * (frameLight.red() - frameBlue.red())),
                       int(frameBlue.green() + t * (frameLight.green() - frameBlue.green())),
                       int(frameBlue.blue() + t * (frameLight.blue() - frameBlue.blue())));
        p.fillRect(QRect(0, y, w, 1), c);
    }
    p.fillRect(QRect(0, h - 2, w, 2), QColor(255, 255, 255));
    antialiased(p);
    p.setPen(line(QColor(60, 130, 200), 1));
    p.setBrush(QColor(250, 230, 116));
    for (int x = 24; x < w; x += 48)
        p.drawEllipse(QPointF(x, 12), 3.5, 3.5);
    return img;
}

struct Picture {
    const char *file;
    QImage (*draw)();
    int width, height;
    bool tiledX, tiledY; // drawn side by side / one above the other by the screens
};

QImage leftFrame() { return sideFrame(true); }
QImage rightFrame() { return sideFrame(false); }

const Picture pictures[] = {
    {"chica.bmp", student, 112, 268, false, false},
    {"heli.bmp", helicopter, 83, 28, false, false},
    {"rotulon.bmp", sign, 97, 42, false, false},
    {"parte", wallPicture, sendera::menuWall::width, sendera::menuWall::height, false, false},
    {"imagen", menuPicture, 150, 240, false, false},
    {"suelo", floorTile, 64, 64, true, true},
    {"marcoi", leftFrame, 24, 96, false, true},
    {"marcod", rightFrame, 24, 96, false, true},
    {"marcoar", topFrame, 1024, 33, false, false},
};

void buildPictures(Build &b)
{
    for (const Picture &pic : pictures)
        b.writeImage(QString::fromLatin1(pic.file), pic.draw());
}

// How much two lines of pixels differ, on average per channel.
double lineDifference(const QImage &img, bool columns, int a, int b)
{
    const int n = columns ? img.height() : img.width();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const QRgb p = columns ? img.pixel(a, i) : img.pixel(i, a);
        const QRgb q = columns ? img.pixel(b, i) : img.pixel(i, b);
        sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
    }
    return sum / (3.0 * n);
}

// A tile joins its copies without a seam when its last line of pixels
// differs from its first no more than neighbouring lines inside it usually
// do, or when that pair of lines also occurs inside the tile (a repeating
// pattern whose edge falls on one of its own lines).
void checkSeam(Validate &v, const QString &file, const QImage &img, bool columns)
{
    const int n = columns ? img.width() : img.height();
    double inside = 0;
    for (int i = 0; i + 1 < n; ++i)
        inside += lineDifference(img, columns, i, i + 1);
    inside /= qMax(1, n - 1);
    const double seam = lineDifference(img, columns, n - 1, 0);
    if (seam <= 2 * inside + 4)
        return;
    for (int i = 0; i + 1 < n - 1; ++i)
        if (lineDifference(img, columns, n - 1, i) <= 2 && lineDifference(img, columns, 0, i + 1) <= 2)
            return;
    v.problem(file, 0, QStringLiteral("a %1 seam: its edges differ by %2 where its lines differ by %3")
                           .arg(columns ? QStringLiteral("vertical") : QStringLiteral("horizontal"))
                           .arg(seam, 0, 'f', 1).arg(inside, 0, 'f', 1));
}

void validatePictures(Validate &v)
{
    for (const Picture &pic : pictures) {
        const QString file = QString::fromLatin1(pic.file);
        bool ok = false;
        const QByteArray bytes = v.read(file, &ok);
        if (!ok)
            continue;
        const QImage img = QImage::fromData(bytes, "BMP");
        if (img.isNull()) {
            v.problem(file, 0, QStringLiteral("not a BMP picture"));
            continue;
        }
        if (img.width() != pic.width || img.height() != pic.height)
            v.problem(file, 0, QStringLiteral("%1 x %2 pixels; %3 x %4 expected")
                                   .arg(img.width()).arg(img.height()).arg(pic.width).arg(pic.height));
        if (pic.tiledX)
            checkSeam(v, file, img, true);
        if (pic.tiledY)
            checkSeam(v, file, img, false);
    }
}

} // namespace

extern const Module picturesModule{"pictures", buildPictures, validatePictures};

} // namespace senderac

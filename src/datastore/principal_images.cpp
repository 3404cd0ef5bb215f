/*
 * Draws the main menu's walking figure, opening door and speech bubble in code, as images with
 * transparent surroundings. Each frame function paints from back to front on a blank frame, with
 * limb() returning the end point where a shoe or hand is placed. The public functions clamp the
 * frame number, draw a frame on first request and keep it in a static cache. The list functions
 * are built from the same cached frames, so asking for a whole list draws what is still undrawn.
 */
#include "principal_images.h"

#include "menuwall.h"
#include "studentcolours.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace sendera {

namespace {

using namespace studentColours;

QImage blankFrame()
{
    // A new QImage has undefined pixels, so the fill is needed before anything is painted.
    QImage img(menuFrameWidth, menuFrameHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A limb as a thick rounded stroke from `from` through a bent joint.
QPointF limb(QPainter &p, QPointF from, qreal angleDeg, qreal length, qreal bendDeg, qreal width,
             const QColor &colour)
{
    // Angle 0 points straight down and positive angles swing to the right, as y grows downwards.
    // Each half has half the length, and the bend is added to the second half only. A straight
    // limb of length 66 at 22 degrees ends about 25 pixels right and 61 below its start.
    const qreal a1 = qDegreesToRadians(angleDeg);
    const QPointF joint = from + QPointF(qSin(a1), qCos(a1)) * (length / 2);
    const qreal a2 = qDegreesToRadians(angleDeg + bendDeg);
    const QPointF end = joint + QPointF(qSin(a2), qCos(a2)) * (length / 2);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path(from);
    path.lineTo(joint);
    path.lineTo(end);
    p.drawPath(path);
    return end;
}

void shoeAt(QPainter &p, QPointF heel, bool sideways)
{
    p.setPen(Qt::NoPen);
    p.setBrush(shoe);
    // Sideways, the shoe reaches 10 pixels ahead and 5 behind, so the toes point right; from the
    // front it is centred on the leg.
    if (sideways)
        p.drawRoundedRect(QRectF(heel.x() - 5, heel.y() - 3, 15, 7), 3, 3);
    else
        p.drawRoundedRect(QRectF(heel.x() - 5, heel.y() - 3, 10, 7), 3, 3);
}

void hand(QPainter &p, QPointF at)
{
    p.setPen(Qt::NoPen);
    p.setBrush(skin);
    p.drawEllipse(at, 4, 4);
}

// Head seen from the side, facing right, with a ponytail that swings.
void sideHead(QPainter &p, qreal bob, qreal swing)
{
    // All parts of the head are placed relative to this centre, so bob moves them together.
    const QPointF c(30, 27 + bob);
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    QPainterPath tail(c + QPointF(-10, -6));
    // Swing moves only the outer points of the ponytail; its root stays fixed and the head, drawn
    // next, covers it.
    tail.cubicTo(c + QPointF(-22, -4 + swing), c + QPointF(-20, 10 + swing), c + QPointF(-16, 18 + swing));
    tail.cubicTo(c + QPointF(-12, 10), c + QPointF(-10, 2), c + QPointF(-6, -2));
    p.drawPath(tail);
    p.setBrush(skin);
    p.setPen(QPen(outline, 1));
    p.drawEllipse(c, 12, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    QPainterPath cap(c + QPointF(-12, 2));
    cap.cubicTo(c + QPointF(-14, -14), c + QPointF(6, -20), c + QPointF(12, -6));
    cap.cubicTo(c + QPointF(4, -9), c + QPointF(-2, -8), c + QPointF(-4, -2));
    cap.lineTo(c + QPointF(-6, 6));
    cap.closeSubpath();
    p.drawPath(cap);
    p.setBrush(QColor(30, 30, 40));
    p.drawEllipse(c + QPointF(6, -1), 1.6, 1.9);
    p.setPen(QPen(QColor(170, 70, 60), 1.3, Qt::SolidLine, Qt::RoundCap));
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock. From
    // 200 over 120 degrees is the bottom of the ellipse, which makes a smile.
    p.drawArc(QRectF(c.x() + 3, c.y() + 3, 7, 5), 200 * 16, 120 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 150, 140, 150));
    p.drawEllipse(c + QPointF(3, 5), 2.5, 2);
}

// Head seen from the front; `talking` opens the mouth.
void frontHead(QPainter &p, bool talking)
{
    const QPointF c(28, 27);
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    // The hair is a larger ellipse behind the face, so a rim of it stays visible.
    p.drawEllipse(c + QPointF(0, 2), 14, 15);
    p.drawEllipse(c + QPointF(15, 4), 4, 8); // ponytail peeking out
    p.setBrush(skin);
    p.setPen(QPen(outline, 1));
    p.drawEllipse(c + QPointF(0, 2), 11, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    QPainterPath fringe(c + QPointF(-12, 0));
    fringe.cubicTo(c + QPointF(-10, -16), c + QPointF(10, -16), c + QPointF(12, 0));
    fringe.cubicTo(c + QPointF(6, -6), c + QPointF(-4, -8), c + QPointF(-12, 0));
    p.drawPath(fringe);
    p.setBrush(QColor(30, 30, 40));
    p.drawEllipse(c + QPointF(-4, 1), 1.6, 1.9);
    p.drawEllipse(c + QPointF(4, 1), 1.6, 1.9);
    p.setBrush(QColor(245, 150, 140, 150));
    p.drawEllipse(c + QPointF(-7, 6), 2.5, 2);
    p.drawEllipse(c + QPointF(7, 6), 2.5, 2);
    if (talking) {
        p.setBrush(QColor(160, 50, 50));
        p.drawEllipse(c + QPointF(0, 8), 3, 2.4);
    } else {
        p.setPen(QPen(QColor(170, 70, 60), 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(c.x() - 4, c.y() + 4, 8, 5), 200 * 16, 140 * 16);
    }
}

// Frames 0-5: one walking stride, legs and arms swinging in opposite phase.
QImage walkingFrame6(int f)
{
    QImage img = blankFrame();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Six steps of 60 degrees make a full cycle, so frame 0 follows frame 5 without a jump. The
    // swing is 0, 19, 19, 0, -19 and -19 degrees for frames 0 to 5, rounded.
    const qreal phase = 2 * M_PI * f / 6.0;
    const qreal swing = 22 * qSin(phase);
    // The leg that swings forward bends at the knee; the other carries her.
    const qreal nearBend = -14 * qMax<qreal>(0, qCos(phase));
    // The two cosines have opposite signs, so at most one leg is bent: in frame 0 the near leg by
    // 14 degrees, in frame 3 the far one. The negative bend puts the lower leg behind the knee, as
    // she faces right.
    const qreal farBend = -14 * qMax<qreal>(0, -qCos(phase));
    const qreal bob = (f % 3 == 0) ? -2 : 0; // highest when the legs pass each other
    const QPointF hip(29, 92 + bob);
    const QPointF shoulder(30, 48 + bob);

    // Far side first, in shade.
    QPointF foot = limb(p, hip, -swing, 66, farBend, 10, jeansShade);
    shoeAt(p, foot, true);
    QPointF h = limb(p, shoulder, swing * 0.9, 40, 10, 7, sweaterShade);
    hand(p, h);

    // Backpack on the back, with its strap over the shoulder.
    p.setPen(QPen(outline, 1));
    p.setBrush(backpack);
    p.drawRoundedRect(QRectF(8, 46 + bob, 13, 34), 4, 4);
    p.setBrush(backpack.darker(115));
    p.drawRoundedRect(QRectF(9, 64 + bob, 11, 10), 2, 2);

    // Body.
    p.setBrush(sweater);
    // Painted over the far arm and leg, so the body hides where they join it.
    p.drawRoundedRect(QRectF(19, 42 + bob, 22, 54), 7, 7);
    p.setPen(QPen(backpack.darker(130), 3));
    p.drawLine(QPointF(22, 45 + bob), QPointF(21, 70 + bob));
    p.setPen(Qt::NoPen);
    p.setBrush(skin);
    // The neck goes in before the head, which overlaps its upper end.
    p.drawRect(QRectF(26, 36 + bob, 7, 8));
    sideHead(p, bob, -swing / 8);

    // Near side.
    foot = limb(p, hip, swing, 66, nearBend, 10, jeans);
    shoeAt(p, foot, true);
    // The arm takes the opposite sign of the near leg's angle and a little less of it: with the
    // leg at 19 degrees, the arm is at about -17.
    h = limb(p, shoulder, -swing * 0.9, 40, 10, 7, sweater);
    hand(p, h);
    return img;
}

// Frames 6 and 7: turned towards the viewer; in 7 she waves and talks.
QImage frontFrame(bool waving)
{
    QImage img = blankFrame();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF leftHip(23, 94), rightHip(33, 94);
    // The legs lean apart by 4 degrees each way, and the opposite bend brings the lower halves
    // back towards vertical.
    QPointF foot = limb(p, leftHip, 4, 66, -2, 10, jeans);
    shoeAt(p, foot, false);
    foot = limb(p, rightHip, -4, 66, 2, 10, jeans);
    shoeAt(p, foot, false);

    p.setPen(QPen(outline, 1));
    p.setBrush(sweater);
    p.drawRoundedRect(QRectF(16, 42, 24, 56), 8, 8);
    p.setPen(QPen(backpack.darker(130), 3));
    p.drawLine(QPointF(20, 44), QPointF(21, 72));
    p.drawLine(QPointF(36, 44), QPointF(35, 72));
    p.setPen(Qt::NoPen);
    p.setBrush(skin);
    p.drawRect(QRectF(25, 36, 7, 8));

    QPointF h = limb(p, QPointF(18, 48), -8, 40, 4, 7, sweater);
    hand(p, h);
    if (waving) {
        // Angles beyond 90 degrees point upwards. The upper arm goes up to the right at 135
        // degrees and the forearm at 170, almost upright, so the hand ends near (50, 23), beside
        // the head.
        h = limb(p, QPointF(37, 48), 135, 30, 35, 7, sweater);
        hand(p, h);
    } else {
        h = limb(p, QPointF(38, 48), 8, 40, -4, 7, sweater);
        hand(p, h);
    }
    frontHead(p, waving);
    return img;
}

// One door frame: the casing, the light behind and the leaf swung by `openDeg`.
QImage doorFrameAt(qreal openDeg)
{
    QImage img = blankFrame();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF casing(0, 0, menuFrameWidth, menuFrameHeight);
    // The casing shows 5 pixels wide at the left, right and top; the doorway runs down to the
    // frame's lower edge.
    const QRectF doorway(5, 5, menuFrameWidth - 10, menuFrameHeight - 5);
    p.setPen(Qt::NoPen);
    p.setBrush(menuWall::doorCasing);
    p.drawRect(casing);
    QLinearGradient light(doorway.topLeft(), doorway.bottomLeft());
    light.setColorAt(0, QColor(255, 248, 200));
    light.setColorAt(1, QColor(255, 206, 110));
    p.setBrush(light);
    p.drawRect(doorway);

    // The leaf turns on its left hinge towards the viewer: it narrows and its
    // free edge grows a little taller.
    const qreal a = qDegreesToRadians(openDeg);
    // The cosine narrows the leaf as it turns. In a frame 56 pixels wide the doorway is 46, so the
    // leaf is 46 wide when closed, covering all the light, about 26 at 55 degrees and about 5 at
    // 84.
    const qreal w = doorway.width() * qCos(a);
    // At most 4 pixels, so the raised corner stays within the 5 pixels of casing above the
    // doorway; what goes below the frame is cut off.
    const qreal grow = 4 * qSin(a);
    const qreal x0 = doorway.left(), top = doorway.top(), bottom = doorway.bottom();
    const QPolygonF leaf({QPointF(x0, top), QPointF(x0 + w, top - grow), QPointF(x0 + w, bottom + grow),
                          QPointF(x0, bottom)});
    // The minimum width of 1 keeps the two ends of the gradient apart when the leaf is nearly
    // edge-on.
    QLinearGradient wood(QPointF(x0, 0), QPointF(x0 + qMax<qreal>(w, 1), 0));
    wood.setColorAt(0, QColor(176, 116, 64));
    // The free side darkens as the door opens: a factor of 100 leaves the colour as it is when
    // closed, and 84 degrees gives 128.
    wood.setColorAt(1, QColor(196, 136, 80).darker(100 + int(openDeg / 3)));
    p.setBrush(wood);
    p.setPen(QPen(QColor(96, 60, 32), 1));
    p.drawPolygon(leaf);
    // The leaf's edge shows once it is turned.
    if (openDeg > 0) {
        p.setBrush(QColor(140, 90, 48));
        p.drawRect(QRectF(x0 + w, top - grow, 3 * qSin(a), bottom - top + 2 * grow));
    }
    // Two panels and the knob, following the leaf's perspective.
    auto onLeaf = [&](qreal u, qreal v) {
        // Here u runs from the hinge (0) to the free edge (1) and v from top (0) to bottom (1).
        // The top and bottom slant apart with u, so the panels slant with the leaf.
        const qreal x = x0 + u * w;
        const qreal t = top - grow * u, b = bottom + grow * u;
        return QPointF(x, t + v * (b - t));
    };
    // On a narrower leaf the panels would be squeezed into a smear, so they and the knob are left
    // out.
    if (w > 6) {
        p.setBrush(QColor(160, 100, 54));
        p.setPen(QPen(QColor(110, 68, 36), 1));
        for (const auto &[v0, v1] : {std::pair{0.07, 0.42}, std::pair{0.52, 0.93}})
            p.drawPolygon(QPolygonF({onLeaf(0.18, v0), onLeaf(0.82, v0), onLeaf(0.82, v1), onLeaf(0.18, v1)}));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(238, 200, 80));
        // The knob's width shrinks with the leaf while its height stays; the added 1 keeps it from
        // vanishing.
        p.drawEllipse(onLeaf(0.86, 0.5), 2.6 * qCos(a) + 1, 2.6);
    }
    return img;
}

QImage bubble()
{
    QImage img(195, 140, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(3, 3, 189, 112), 22, 22);
    QPainterPath tail(QPointF(26, 104));
    tail.cubicTo(QPointF(20, 118), QPointF(12, 128), QPointF(3, 137));
    tail.cubicTo(QPointF(22, 130), QPointF(40, 120), QPointF(52, 110));
    tail.closeSubpath();
    // Uniting the shapes gives one outline, with no line between bubble and tail. For this the
    // tail starts at y 104, inside the body, which ends at 115.
    shape = shape.united(tail);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.setBrush(QColor(255, 255, 250));
    p.drawPath(shape);
    return img;
}

} // namespace

// Each frame is drawn the first time it is asked for, so the start draws
// only the two frames the menu shows at once.
const QImage &walkingFrame(int f)
{
    static QList<QImage> cache(walkingFrameCount);
    f = qBound(0, f, walkingFrameCount - 1);
    // A null image marks a frame not drawn yet. The list keeps its size, so a returned reference
    // stays valid while later frames are filled in.
    if (cache[f].isNull())
        cache[f] = f < 6 ? walkingFrame6(f) : frontFrame(f == 7);
    return cache[f];
}

const QImage &doorFrame(int f)
{
    // The steps shrink from 32 to 12 degrees, so the door slows down as it opens. Frame 0 is the
    // closed door.
    static constexpr qreal openingDegrees[doorFrameCount] = {0, 32, 55, 72, 84};
    static QList<QImage> cache(doorFrameCount);
    f = qBound(0, f, doorFrameCount - 1);
    if (cache[f].isNull())
        cache[f] = doorFrameAt(openingDegrees[f]);
    return cache[f];
}

const QList<QImage> &walkingFrames()
{
    static QList<QImage> all;
    // Filled once; the copies share their pixels with the cached frames, as QImage copies do until
    // one is changed.
    if (all.isEmpty())
        for (int f = 0; f < walkingFrameCount; ++f)
            all.append(walkingFrame(f));
    return all;
}

const QList<QImage> &doorFrames()
{
    static QList<QImage> all;
    if (all.isEmpty())
        for (int f = 0; f < doorFrameCount; ++f)
            all.append(doorFrame(f));
    return all;
}

const QImage &speechBubble()
{
    // Drawn on the first call and kept until the process ends.
    static const QImage img = bubble();
    return img;
}

} // namespace sendera

/*
 * Draws small square icons in code and serves them by number. The first valid request draws the
 * whole set into a static list, and later requests return pixmaps from it. Since that drawing uses
 * QPixmap and QPainter, a QGuiApplication must exist before the first call.
 */
#include "menuicons.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace sendera {

namespace {

// A rounded tile in the icon's own colour with a light emblem: a circle, a
// diamond or a star by index, so neighbouring icons tell apart.
QPixmap drawIcon(int index)
{
    QPixmap pixmap(menuIconSize, menuIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Hue steps of 47 share no factor with 360, so the 44 indices get 44 different hues; index 8
    // gives 376 % 360 = 16.
    const QColor body = QColor::fromHsv((index * 47) % 360, 120, 225);
    p.setPen(QPen(body.darker(150), 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.5, 1.5, menuIconSize - 3, menuIconSize - 3), 6, 6);
    p.setPen(QPen(body.darker(170), 1));
    p.setBrush(QColor(255, 250, 235));
    const QPointF c(menuIconSize / 2.0, menuIconSize / 2.0);
    QPainterPath emblem;
    switch (index % 3) {
    case 0:
        emblem.addEllipse(c, 7, 7);
        break;
    case 1:
        emblem.moveTo(c.x(), c.y() - 8);
        emblem.lineTo(c.x() + 8, c.y());
        emblem.lineTo(c.x(), c.y() + 8);
        emblem.lineTo(c.x() - 8, c.y());
        emblem.closeSubpath();
        break;
    default:
        // Ten points, 36 degrees apart from the top, alternate between radius 8.5 and 3.5, making
        // a five-pointed star.
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 ? 3.5 : 8.5;
            const double a = k * 3.14159265 / 5 - 3.14159265 / 2;
            const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            k == 0 ? emblem.moveTo(q) : emblem.lineTo(q);
        }
        emblem.closeSubpath();
        break;
    }
    p.drawPath(emblem);
    return pixmap;
}

} // namespace

QPixmap menuIcon(int index)
{
    static QList<QPixmap> icons;
    if (index < 0 || index >= menuIconCount)
        return {};
    if (icons.isEmpty())
        for (int i = 0; i < menuIconCount; ++i)
            icons << drawIcon(i);
    return icons[index];
}

} // namespace sendera

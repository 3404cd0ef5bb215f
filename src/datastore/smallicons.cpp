#include "smallicons.h"

#include "look.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <array>
#include <cmath>

namespace sendera {

QPixmap smallIcon(int index)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0: // a folder
        p.setBrush(QColor(230, 190, 80));
        p.setPen(QColor(150, 110, 20));
        p.drawRect(1, 4, 14, 10);
        break;
    case 1: // a book
        p.setBrush(colours::navy);
        p.setPen(Qt::NoPen);
        p.drawRect(3, 2, 10, 12);
        p.setBrush(colours::white);
        p.drawRect(5, 4, 6, 2);
        break;
    case 2: // a star
    {
        QPainterPath star;
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 ? 3.0 : 7.0;
            const double a = M_PI / 2 + k * M_PI / 5;
            const QPointF pt(8 + r * std::cos(a), 8 - r * std::sin(a));
            k ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.fillPath(star, QColor(255, 200, 0));
        break;
    }
    case 3: // a title: a rolled diploma with its ribbon
        p.setPen(QColor(120, 80, 30));
        p.setBrush(QColor(250, 240, 200));
        p.drawRoundedRect(2, 5, 12, 6, 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(colours::red);
        p.drawRect(7, 4, 2, 8);
        break;
    case 4: // a globe
        p.setPen(colours::navy);
        p.setBrush(QColor(120, 180, 240));
        p.drawEllipse(2, 2, 12, 12);
        p.drawLine(2, 8, 14, 8);
        p.drawLine(8, 2, 8, 14);
        break;
    default: // a university: columns under a pediment
        p.setPen(Qt::NoPen);
        p.setBrush(colours::maroon);
        p.drawPolygon(QPolygon({QPoint(1, 6), QPoint(8, 1), QPoint(15, 6)}));
        p.drawRect(1, 13, 14, 2);
        for (int x = 2; x <= 12; x += 4)
            p.drawRect(x, 7, 2, 6);
        break;
    }
    return pm;
}

namespace {

QPixmap drawMenuIcon(int index)
{
    // Eleven hues, four shapes: every icon of the set differs from the others.
    static const std::array<QColor, 11> hues = {
        QColor(40, 120, 200), QColor(220, 80, 60), QColor(60, 160, 80),  QColor(230, 170, 30),
        QColor(140, 80, 170), QColor(30, 150, 160), QColor(200, 90, 140), QColor(120, 100, 60),
        QColor(90, 90, 200),  QColor(170, 60, 40),  QColor(80, 130, 50)};
    const QColor hue = hues[size_t(index % int(hues.size()))];
    QPixmap pm(30, 30);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(hue.darker(150));
    p.setBrush(hue.lighter(160));
    p.drawRoundedRect(1, 1, 28, 28, 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(hue);
    switch (index / int(hues.size())) {
    case 0:
        p.drawEllipse(7, 7, 16, 16);
        break;
    case 1:
        p.drawPolygon(QPolygon({QPoint(15, 5), QPoint(25, 24), QPoint(5, 24)}));
        break;
    case 2:
        p.drawRect(7, 7, 16, 16);
        break;
    default: {
        QPainterPath star;
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 ? 4.0 : 10.0;
            const double a = M_PI / 2 + k * M_PI / 5;
            const QPointF pt(15 + r * std::cos(a), 15 - r * std::sin(a));
            k ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.fillPath(star, hue);
        break;
    }
    }
    return pm;
}

} // namespace

QPixmap menuIcon(int index)
{
    if (index < 0 || index >= menuIconCount)
        return QPixmap();
    // Drawn once each, on first use.
    static std::array<QPixmap, menuIconCount> drawn;
    QPixmap &pm = drawn[size_t(index)];
    if (pm.isNull())
        pm = drawMenuIcon(index);
    return pm;
}

QPixmap branchPicture(int index)
{
    if (index < 0 || index >= branchPictureCount)
        return QPixmap();
    // One colour per picture: arts, sciences, social sciences, engineering,
    // health, every title.
    static const QColor fill[branchPictureCount] = {QColor(200, 60, 60), QColor(60, 140, 60),
                                                    QColor(200, 150, 40), QColor(60, 90, 180),
                                                    QColor(150, 60, 160), QColor(90, 90, 90)};
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colours::white, 3));
    p.setBrush(fill[index]);
    p.drawEllipse(QRectF(3, 3, 34, 34));
    p.setBrush(colours::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(15, 15, 10, 10));
    return pm;
}

} // namespace sendera

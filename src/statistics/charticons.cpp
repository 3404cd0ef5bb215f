#include "charticons.h"

#include <QList>
#include <QPainter>

namespace sendera {

namespace {

// A disc in a colour of its own with a lighter inner ring, so neighbouring
// icons tell apart; the hue steps round the circle by a prime.
QPixmap drawIcon(int index, int size, int hueStep)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = QColor::fromHsv((index * hueStep) % 360, 170, 200);
    p.setPen(QPen(base.darker(160), 1.5));
    p.setBrush(base);
    p.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    p.setPen(Qt::NoPen);
    p.setBrush(base.lighter(150));
    const double inner = size * (0.25 + 0.05 * (index % 4));
    p.drawEllipse(QRectF((size - inner) / 2, (size - inner) / 2, inner, inner));
    return pm;
}

const QList<QPixmap> &iconSet(int count, int size, int hueStep)
{
    static QList<QPixmap> menu, branch;
    QList<QPixmap> &set = size == 30 ? menu : branch;
    if (set.isEmpty())
        for (int i = 0; i < count; ++i)
            set.append(drawIcon(i, size, hueStep));
    return set;
}

const QPixmap &none()
{
    static const QPixmap empty;
    return empty;
}

} // namespace

const QPixmap &menuIcon(int index)
{
    const QList<QPixmap> &set = iconSet(menuIconCount, 30, 37);
    return index >= 0 && index < set.size() ? set[index] : none();
}

const QPixmap &branchPicture(int index)
{
    const QList<QPixmap> &set = iconSet(branchPictureCount, 40, 61);
    return index >= 0 && index < set.size() ? set[index] : none();
}

} // namespace sendera

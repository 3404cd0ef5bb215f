#include "rowmarkerdelegate.h"

#include "gradosstate.h"
#include "look.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTableView>
#include <QPainterPath>
#include <QScrollBar>

namespace sendera {

namespace {
constexpr int rowHeight = 18; // at least, whatever the font
} // namespace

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

RowMarkerDelegate::RowMarkerDelegate(List list, QObject *parent) : QStyledItemDelegate(parent), list_(list) {}

QSize RowMarkerDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(qMax(s.height(), rowHeight));
    // A line longer than its list or cell wraps onto the lines it needs.
    const Look look = lookOf(option, index);
    const int room = roomFor(index) - look.left;
    if (room > 0) {
        const QRect needed = QFontMetrics(look.font).boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, look.shown);
        if (needed.width() > room || needed.height() > s.height())
            s.setHeight(qMax(s.height(), needed.height() + 2));
        s.setWidth(qMin(s.width(), room + look.left));
    }
    return s;
}

int RowMarkerDelegate::roomFor(const QModelIndex &index) const
{
    if (const auto *table = qobject_cast<const QTableView *>(parent())) {
        int width = 0;
        const int span = qMax(1, table->columnSpan(index.row(), index.column()));
        for (int c = index.column(); c < index.column() + span; ++c)
            width += table->columnWidth(c);
        return width;
    }
    // A list's width without its frame and with room for its scroll bar,
    // whether the bar shows yet or not, so that rows keep their heights.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(parent()))
        return view->width() - 2 * view->frameWidth() - view->verticalScrollBar()->sizeHint().width();
    return 0;
}

RowMarkerDelegate::Look RowMarkerDelegate::lookOf(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &pal = option.palette;
    QColor background = selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base);
    QColor ink = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
    QFont font = option.font;
    QString shown = text;
    int left = list_ == List::GridNotas ? 2 : 0;
    int icon = -1;

    const QChar marker = text.isEmpty() ? QChar() : text.at(0);
    const DegreesState &s = degreesState();
    if (marker == QLatin1Char('-')) {
        if (list_ == List::ListComunidad) {
            background = colours::coral;
            ink = colours::white;
        } else {
            ink = colours::maroon;
            font.setBold(list_ == List::GridNotas);
        }
    } else if (marker == QLatin1Char('<') && list_ != List::ListComunidad) {
        icon = 3;
        shown = text.mid(1);
        left = 20;
    } else if (list_ == List::ListComunidad && (s.DoubleDegreeMode || s.DegreeMode)) {
        // The universities of where to study, or the titles with double degrees.
        icon = s.DoubleDegreeMode ? 3 : 5;
        left = 20;
    }

    // The blanks that pad a stored line are not drawn, nor wrapped onto a line of their own.
    while (shown.endsWith(QLatin1Char(' ')))
        shown.chop(1);
    return {background, ink, font, shown, left, icon};
}

void RowMarkerDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const Look look = lookOf(option, index);
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, look.background);
    if (look.icon >= 0)
        painter->drawPixmap(r.left() + 2, r.top() + (r.height() - 16) / 2, smallIcon(look.icon));
    painter->setFont(look.font);
    painter->setPen(look.ink);
    painter->drawText(r.adjusted(look.left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, look.shown);
    painter->restore();
}

} // namespace sendera

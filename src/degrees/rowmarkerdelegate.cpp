#include "rowmarkerdelegate.h"

#include "gradosstate.h"
#include "look.h"
#include "smallicons.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTableView>

namespace sendera {

namespace {
constexpr int rowHeight = 18; // at least, whatever the font
} // namespace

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

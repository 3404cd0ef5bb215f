#include "rowmarkerdelegate.h"

#include "gradosstate.h"
#include "look.h"
#include "smallicons.h"

#include <QPainter>

namespace sendera {

namespace {
constexpr int rowHeight = 18; // at least, whatever the font
} // namespace

RowMarkerDelegate::RowMarkerDelegate(List list, QObject *parent) : QStyledItemDelegate(parent), list_(list) {}

QSize RowMarkerDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(qMax(s.height(), rowHeight));
    return s;
}

void RowMarkerDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect r = option.rect;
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

    painter->save();
    painter->fillRect(r, background);
    if (icon >= 0)
        painter->drawPixmap(r.left() + 2, r.top() + (r.height() - 16) / 2, smallIcon(icon));
    painter->setFont(font);
    painter->setPen(ink);
    painter->drawText(r.adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter->restore();
}

} // namespace sendera

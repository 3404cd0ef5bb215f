#pragma once
// The row markers by which the degrees screen's right-hand lists draw their
// lines, and the small icons they draw.

#include "smallicons.h"

#include <QPixmap>
#include <QStyledItemDelegate>

namespace sendera {

// How a line's first character draws it: "-" a heading, "<" an item with an
// icon, anything else a plain line, each list in its own way.
class RowMarkerDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class List { GridNotas, ListSel, ListComunidad };
    explicit RowMarkerDelegate(List list, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    struct Look {
        QColor background, ink;
        QFont font;
        QString shown;
        int left = 0;
        int icon = -1;
    };
    Look lookOf(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The width a row's text has: its list's, or its cell's with the cells it spans.
    int roomFor(const QModelIndex &index) const;

    List list_;
};

} // namespace sendera

/*
 * Turns Return or Enter pressed in an item view into that view's own click or double-click signal,
 * through an event filter installed on the view.
 */
#include "keyboard.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace sendera {

namespace {

class EnterFilter : public QObject {
public:
    // The view owns the filter, so view_ lasts as long as it is needed.
    EnterFilter(QAbstractItemView *view, EnterActs as) : QObject(view), view_(view), as_(as) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != view_ || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        const QModelIndex current = view_->currentIndex();
        // Without a current row the key goes on to the view.
        if (!current.isValid())
            return false;
        // The view's own signals, so the screen's click handlers run as for the mouse.
        if (as_ == EnterActs::AsClick)
            emit view_->clicked(current);
        else
            emit view_->doubleClicked(current);
        // Consumed, so the view does not handle the key as well.
        return true;
    }

private:
    QAbstractItemView *view_;
    EnterActs as_;
};

} // namespace

void answerEnter(QAbstractItemView *view, EnterActs as)
{
    if (view)
        view->installEventFilter(new EnterFilter(view, as));
}

} // namespace sendera

/*
 * Makes a QLabel usable as a button by mouse, keyboard and assistive tools. Return, Enter, Space
 * and the accessible press action call activate(), while mouse events are turned into released(),
 * clicked() and mouseMoved(). The focus handlers maintain keyboardFocus_, which paintEvent reads
 * to decide whether to draw the dotted mark.
 */
#include "menulabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace sendera {

namespace {

// Assistive tools see a menu label as a button that can be pressed.
class MenuLabelAccessible : public QAccessibleWidget {
public:
    explicit MenuLabelAccessible(MenuLabel *label) : QAccessibleWidget(label, QAccessible::Button) {}
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString &name) override
    {
        // The cast relies on the factory below, which creates this interface for MenuLabel objects
        // alone.
        if (name == pressAction())
            static_cast<MenuLabel *>(widget())->activate();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *menuLabelAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("sendera::MenuLabel") && object && object->isWidgetType())
        return new MenuLabelAccessible(static_cast<MenuLabel *>(object));
    // Null tells Qt that this factory does not handle the class, so it goes on looking elsewhere.
    return nullptr;
}

} // namespace

MenuLabel::MenuLabel(QWidget *parent) : QLabel(parent)
{
    // The static initialiser runs once, with the first label constructed, so no separate start-up
    // call is needed to install the factory.
    static const bool accessible = [] {
        QAccessible::installFactory(menuLabelAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setTextFormat(Qt::PlainText);
    // Without tracking, Qt sends moves only while a button is held, and mouseMoved() would stay
    // silent on a plain hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
}

void MenuLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        activate();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void MenuLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus() || !keyboardFocus_)
        return;
    // Drawn inside the label, so nothing moves when the focus comes.
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // On an 80-pixel label the outline covers columns 1 to 78, one pixel in from each edge.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void MenuLabel::focusInEvent(QFocusEvent *event)
{
    // The mark is for the keyboard: a window shown with its first door
    // focused, or a click, draws none.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        keyboardFocus_ = true;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break; // the focus comes back as it left
    default:
        // Other reasons, such as a click or a plain setFocus(), clear the mark.
        keyboardFocus_ = false;
    }
    QLabel::focusInEvent(event);
    update();
}

void MenuLabel::focusOutEvent(QFocusEvent *event)
{
    // Matches focusInEvent: switching windows or opening a popup keeps the flag, so a mark that
    // was showing returns with the focus.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        keyboardFocus_ = false;
    QLabel::focusOutEvent(event);
    update();
}

void MenuLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(event);
}

void MenuLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Read and cleared before the signals go out, so slots run with the press already finished.
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (event->button() != Qt::LeftButton)
        return QLabel::mouseReleaseEvent(event);
    // Qt sends the release to the label that took the press, even when the pointer has left it.
    // Dragging off therefore gives released() without clicked().
    emit released();
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

void MenuLabel::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}

} // namespace sendera

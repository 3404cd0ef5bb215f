#include "menulabel.h"

#include <QMouseEvent>

namespace sendera {

MenuLabel::MenuLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setMouseTracking(true);
}

void MenuLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(event);
}

void MenuLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (event->button() != Qt::LeftButton)
        return QLabel::mouseReleaseEvent(event);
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

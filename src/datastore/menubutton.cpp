/*
 * Draws a rounded button whose colours follow its state. QAbstractButton tracks the pressed state
 * and emits the clicks, while the enter and leave handlers keep hovered_ and ask for a repaint. On
 * each paint, state() combines the two, gradient() turns the result into colours, and paintEvent
 * layers body, shadow, caption and focus mark in that order.
 */
#include "menubutton.h"

#include "look.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace sendera {

namespace {
const QColor shadowColour(200, 200, 200);
} // namespace

MenuButton::MenuButton(QWidget *parent) : MenuButton(QString(), parent) {}

MenuButton::MenuButton(const QString &caption, QWidget *parent) : QAbstractButton(parent)
{
    setText(caption);
    setFont(interfaceFont(8));
    setCursor(Qt::PointingHandCursor);
    // Every menu button has the same height, whatever its screen asks for.
    setFixedHeight(buttonHeight);
    setAttribute(Qt::WA_Hover);
}

MenuButton::State MenuButton::state() const
{
    // Pressed is tested first because the pointer is normally still over the button while it is
    // held down.
    if (isDown())
        return State::Pressed;
    return hovered_ ? State::Hover : State::Normal;
}

std::pair<QColor, QColor> MenuButton::gradient(State state)
{
    const QColor light(210, 230, 239);
    const QColor mid(97, 176, 241);
    switch (state) {
    case State::Hover:
        return {QColor(17, 117, 200), light};
    case State::Pressed:
        return {light, mid};
    case State::Normal:
        break;
    }
    return {mid, light};
}

QSize MenuButton::sizeHint() const
{
    // The caption is centred, so the extra 16 pixels leave 8 on each side: a 60-pixel caption asks
    // for 76 x 30.
    return {fontMetrics().horizontalAdvance(text()) + 16, buttonHeight};
}

void MenuButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto [top, bottom] = gradient(state());
    QLinearGradient body(0, 0, 0, height());
    body.setColorAt(0, top);
    body.setColorAt(1, bottom);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    p.fillPath(shape, body);

    p.setFont(font());
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    // The caption's shadow: one pixel right and down, softened over a radius
    // of one pixel around that point.
    QColor soft = shadowColour;
    soft.setAlpha(90);
    p.setPen(soft);
    // Eight faint copies surround the offset (1, 1), which is left out here because the solid
    // shadow is drawn there next. The caption comes last, on top of them all.
    for (int dx = 0; dx <= 2; ++dx)
        for (int dy = 0; dy <= 2; ++dy)
            if (dx != 1 || dy != 1)
                p.drawText(rect().translated(dx, dy), flags, text());
    p.setPen(shadowColour);
    p.drawText(rect().translated(1, 1), flags, text());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(rect(), flags, text());
    if (hasFocus()) {
        // Antialiasing would smear the one-pixel dots, so it is switched off for the mark.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so -4
        // balances 3. On a 100-pixel button it covers columns 3 to 96, leaving 3 free on each
        // side.
        p.drawRoundedRect(rect().adjusted(3, 3, -4, -4), 2, 2);
    }
}

void MenuButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
        event->accept();
        // Presses the button now and releases it a moment later, so the pressed colours are seen;
        // clicked() therefore comes after this handler has returned.
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void MenuButton::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MenuButton::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace sendera

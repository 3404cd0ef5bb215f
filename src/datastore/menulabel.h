#pragma once
// The clickable label of the screens: a plain-text label that reports
// clicks, mouse-ups and mouse moves, as the main menu's doors need.

#include <QLabel>

namespace sendera {

// A label that reports clicks and mouse moves, as the door labels need. It
// is a button for the keyboard too: Tab reaches it, a dotted mark inside it
// shows the focus, and Enter or Space clicks it. Assistive tools see a
// button named by its accessible name.
class MenuLabel : public QLabel {
    Q_OBJECT
public:
    explicit MenuLabel(QWidget *parent = nullptr);
    // What a click does, for the keyboard and assistive tools.
    void activate() { emit clicked(); }
signals:
    void clicked();
    void released(); // mouse up
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool pressed_ = false;
    bool keyboardFocus_ = false; // the focus came by Tab, so its mark shows
};

} // namespace sendera

#pragma once
// The clickable label of the screens: a plain-text label that reports
// clicks, mouse-ups and mouse moves, as the main menu's doors need.

#include <QLabel>

namespace sendera {

// A label that reports clicks and mouse moves, as the door labels need.
class MenuLabel : public QLabel {
    Q_OBJECT
public:
    explicit MenuLabel(QWidget *parent = nullptr);
signals:
    void clicked();
    void released(); // mouse up
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
};

} // namespace sendera

#pragma once
// The rounded menu button of the module screens: a body filled with a
// vertical gradient per state (normal, hover, pressed), corners of radius 4,
// a caption with a light shadow, and the hand cursor. With the keyboard's
// focus it shows a dotted mark inside its body, and Enter clicks it as Space does.

#include <QAbstractButton>
#include <QColor>

namespace sendera {

class MenuButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class State { Normal, Hover, Pressed };

    explicit MenuButton(QWidget *parent = nullptr);
    explicit MenuButton(const QString &caption, QWidget *parent = nullptr);

    static constexpr int buttonHeight = 30;
    static constexpr int cornerRadius = 4;

    State state() const;
    // Top and bottom colours of the body's gradient in `state`.
    static std::pair<QColor, QColor> gradient(State state);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool hovered_ = false;
};

} // namespace sendera

#pragma once

#include <QPushButton>

namespace kf {

// A small bordered button, as wide as its title needs (so four fit the narrowest pane), with
// its title and face optionally tinted.
class SmallButton : public QPushButton {
    Q_OBJECT
public:
    enum class Tint {
        none,      // the palette's own button colours
        accent,    // the control accent colour: a chosen format
        secondary, // the secondary text colour: a format not chosen
    };

    explicit SmallButton(const QString& title, QWidget* parent = nullptr);

    Tint tint() const { return tint_; }
    void setTint(Tint tint);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTint();

    Tint tint_ = Tint::none;
};

} // namespace kf

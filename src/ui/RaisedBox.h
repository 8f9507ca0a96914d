#pragma once

#include <QWidget>

namespace kf {

// A container filled with the palette's panelRaised, with corners rounded by `cornerRadius`.
class RaisedBox : public QWidget {
    Q_OBJECT
public:
    explicit RaisedBox(qreal cornerRadius = 0, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal cornerRadius_;
};

} // namespace kf

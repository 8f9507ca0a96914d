#pragma once

#include <QSplitter>

namespace kf {

// A splitter between panes that shows its divider as one thin line, while the handle stays wide
// enough to grab.
class PaneSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit PaneSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
};

} // namespace kf

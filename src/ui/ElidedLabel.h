#pragma once

#include "ui/PaneLabel.h"

#include <QStringList>

namespace kf {

// A label that keeps to at most `maxLines` lines at any width: a single line is shortened in
// the middle (paths and file names keep both ends), the last of several lines at its end.
class ElidedLabel : public PaneLabel {
    Q_OBJECT
public:
    ElidedLabel(int maxLines, Style style, Tone tone, QWidget* parent = nullptr);

    // The lines drawn at the label's present width.
    QStringList shownLines() const { return linesFor(contentsRect().width()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return maxLines_ > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int width) const;

    int maxLines_;
};

} // namespace kf

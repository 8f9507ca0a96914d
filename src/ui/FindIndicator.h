#pragma once

#include <QVariantAnimation>
#include <QWidget>

class QTextEdit;

namespace kf {

// The brief flash that points the eye at a found match: a bright rounded box over the match
// that swells a little, holds and fades out, then hides. Mouse events pass through it.
class FindIndicator : public QWidget {
    Q_OBJECT
public:
    explicit FindIndicator(QTextEdit* text);

    // Flashes over the characters [start, end) of the text's document, which must be laid out
    // and scrolled into view already.
    void flash(int start, int end);

Q_SIGNALS:
    // The flash began over `match`, in the text viewport's coordinates.
    void flashStarted(const QRect& match);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTextEdit* text_;
    QString word_;
    QVariantAnimation animation_;
    qreal strength_ = 0;
};

} // namespace kf

#pragma once

#include <QWidget>

class QPushButton;

namespace kf {

class CapturedTimes;
class LoadedVideo;
class PaneLabel;

// The bar under the player: unload, the current timecode, copy to the clipboard, capture to the
// manual list and the count of captures. It comes in two variants with the same items in the
// same order: the wide one with text labels, and the compact one with icons only, shown when the
// wide one does not fit. Tooltips and accessible texts are the same in both.
class CaptureBar : public QWidget {
    Q_OBJECT
public:
    struct Items {
        QWidget* row = nullptr;
        QPushButton* unload = nullptr;
        PaneLabel* timecode = nullptr;
        QPushButton* copy = nullptr;
        QPushButton* capture = nullptr;
        PaneLabel* count = nullptr;
    };

    explicit CaptureBar(LoadedVideo& video, CapturedTimes& captures, QWidget* parent = nullptr);

    const Items& wide() const { return wide_; }
    const Items& compact() const { return compact_; }
    bool isCompact() const { return compactShown_; }
    const Items& shown() const { return compactShown_ ? compact_ : wide_; }

    // The player's current time as a timecode, "00:00:00:00" without a player.
    void showTime(const QString& timecode);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Items buildRow(bool compact);
    void applyPalette();
    void chooseVariant();
    void showCount(std::size_t count);
    void capture();

    LoadedVideo& video_;
    CapturedTimes& captures_;
    Items wide_;
    Items compact_;
    bool compactShown_ = false;
};

} // namespace kf

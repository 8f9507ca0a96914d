#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace kf {

class CapturedTimes;
class LoadedVideo;
class ManualTimeRow;
class PaneLabel;

// "Manual timestamps": the captured times as timecodes, each with a button that removes it, or
// a word on how to capture while there are none.
class ManualTimesSection : public QWidget {
    Q_OBJECT
public:
    explicit ManualTimesSection(CapturedTimes& captures, const LoadedVideo& video,
                                QWidget* parent = nullptr);

    PaneLabel& emptyText() const { return *empty_; }
    const QList<ManualTimeRow*>& rows() const { return rows_; }

private:
    void showTimes();

    CapturedTimes& captures_;
    const LoadedVideo& video_;
    PaneLabel* empty_;
    QVBoxLayout* list_;
    QList<ManualTimeRow*> rows_;
};

} // namespace kf

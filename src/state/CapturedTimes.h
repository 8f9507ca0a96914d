#pragma once

#include "media/MediaTime.h"

#include <QObject>
#include <vector>

namespace kf {

// The instants captured by hand for a manual export, ascending, no instant twice. Lives on the
// GUI thread; manualTimesChanged() follows every change, after it is stored.
class CapturedTimes : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::vector<MediaTime>& manualTimes() const { return manualTimes_; }
    // Ignores invalid and non-numeric times and instants already in the list.
    void addManualTime(MediaTime time);
    // Ignores an index outside the list.
    void removeManualTime(qsizetype index);
    void clearManualTimes();

Q_SIGNALS:
    void manualTimesChanged(const std::vector<kf::MediaTime>& times);

private:
    void setManualTimes(std::vector<MediaTime> times);

    std::vector<MediaTime> manualTimes_;
};

} // namespace kf

#pragma once

#include "media/MediaTime.h"
#include "strip/StripClock.h"
#include "strip/Thumbnail.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace kf {

class StripModel;
class ThumbnailStream;

// One background pass of a strip model: waits while the user scrolls, pinches or has just
// zoomed, then renders the missing thumbnails nearest to the centre of the visible range and
// stores them in the model's cache, publishing the cache version at most every 100 ms and once
// at the end. Holds the model weakly; cancelling it keeps what it already stored.
class PrerenderPass : public QObject {
    Q_OBJECT
public:
    struct Plan {
        int widthBucket = 0;
        std::vector<MediaTime> times; // ascending
        double centre = 0;
        // The visible cells' times (ascending): those with no picture at all get keyframe
        // stand-ins first.
        std::vector<MediaTime> visibleTimes;
        bool urgent = false;
        std::optional<StripClock::TimePoint> deadline;
    };

    static constexpr std::chrono::milliseconds urgentWait{80};
    static constexpr std::chrono::milliseconds publishInterval{100};
    static constexpr std::size_t maximumTimes = 256;

    PrerenderPass(StripModel* model, std::shared_ptr<StripClock> clock, Plan plan);
    ~PrerenderPass() override;

    void start();
    // Stops waiting or consuming; a pending publication is made first. Idempotent.
    void cancel();
    bool isCancelled() const { return cancelled_; }
    bool isFinished() const { return finished_; }

    // The times to render: the `maximumTimes` nearest to `centre` (the earlier first on equal
    // distance), handed over in ascending order.
    static std::vector<MediaTime> nearest(std::vector<MediaTime> missing, double centre);

Q_SIGNALS:
    void done();

private:
    void afterUrgentWait();
    void afterDeadline();
    void render();
    void received(const MediaTime& requestedTime, const Thumbnail& thumbnail);
    void receivedCoarse(const Thumbnail& thumbnail);
    void stored();
    void publish();
    void end();

    QPointer<StripModel> model_;
    std::shared_ptr<StripClock> clock_;
    Plan plan_;
    std::unique_ptr<ThumbnailStream> stream_;
    std::optional<StripClock::TimePoint> lastPublication_;
    bool pending_ = false;
    bool cancelled_ = false;
    bool finished_ = false;
};

} // namespace kf

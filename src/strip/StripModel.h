#pragma once

#include "extraction/VideoMetadata.h"
#include "media/MediaTime.h"
#include "strip/StripClock.h"
#include "strip/StripGeometry.h"
#include "strip/ThumbnailCache.h"
#include "strip/TimeRange.h"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace kf {

class PrerenderPass;
class ThumbnailProducer;

// The state behind the thumbnail strip of one loaded video: the zoom and everything derived
// from it, the visible time range, the video's thumbnail cache and renderer, and the background
// pass that renders what is on screen, nearest to the centre first. Lives on the GUI thread;
// nothing of it is stored between runs.
class StripModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(double zoomLevel READ zoomLevel NOTIFY zoomLevelChanged)
    Q_PROPERTY(bool isMagnifying READ isMagnifying NOTIFY isMagnifyingChanged)
    Q_PROPERTY(bool isScrolling READ isScrolling WRITE setIsScrolling NOTIFY isScrollingChanged)
    Q_PROPERTY(int cacheVersion READ cacheVersion NOTIFY cacheVersionChanged)
public:
    // What the model renders with and waits on; tests put stand-ins here.
    struct Services {
        std::shared_ptr<ThumbnailProducer> producer;
        std::shared_ptr<StripClock> clock;
        qsizetype cacheCostLimit = ThumbnailCache::defaultCostLimit();
    };

    StripModel(std::filesystem::path source, const VideoMetadata& metadata,
               QObject* parent = nullptr);
    // `duration` and `nominalFPS` are taken as they stand, apart from a negative or NaN
    // duration, which counts as 0.
    StripModel(double duration, float nominalFPS, Services services, QObject* parent = nullptr);
    ~StripModel() override;

    double zoomLevel() const { return geometry_.zoomLevel; }
    bool isMagnifying() const { return isMagnifying_; }
    bool isScrolling() const { return isScrolling_; }
    TimeRange visibleTimeRange() const { return visibleTimeRange_; }
    int cacheVersion() const { return cacheVersion_; }

    double duration() const { return geometry_.duration; }
    float nominalFPS() const { return geometry_.nominalFPS; }
    const StripGeometry& geometry() const { return geometry_; }

    double density() const { return geometry_.density(); }
    double secondsPerThumbnail() const { return geometry_.secondsPerThumbnail(); }
    qint64 framesPerThumbnail() const { return geometry_.framesPerThumbnail(); }
    qint64 thumbnailCount() const { return geometry_.thumbnailCount(); }
    double cellWidth() const { return geometry_.cellWidth(); }
    double cellHeight() const { return geometry_.cellHeight(); }
    int widthBucket() const { return geometry_.widthBucket(); }
    double zoomStep() const { return 0.5; }

    // Every sample time at the current density, ascending; index i is cell i. Computed once per
    // density; as long as the video has cells, so the strip itself asks only for ranges.
    const std::vector<MediaTime>& times();
    // The sample times inside the closed range, the same as those elements of times(), made
    // without the whole list.
    std::vector<MediaTime> timesIn(TimeRange range) const;
    // The range the pre-render pass covers: the visible range, widened by 20 % of its span on
    // each side when idle, 50 % while pinching and not at all while scrolling.
    TimeRange renderWindow() const;

    // The one entry for discrete zoom changes; the level is kept within 1 … 12.
    void setZoom(double level);
    void beginMagnify();
    // `scale` is the gesture's, 1.0 at its start.
    void magnify(double scale);
    void endMagnify();

    // Restarts the pre-render pass for what is visible now.
    void scheduleRender();

    void setIsScrolling(bool scrolling);
    void setVisibleTimeRange(TimeRange range);

    const ThumbnailCache& cache() const { return *cache_; }

Q_SIGNALS:
    void zoomLevelChanged(double zoomLevel);
    void isMagnifyingChanged(bool isMagnifying);
    void isScrollingChanged(bool isScrolling);
    void visibleTimeRangeChanged(kf::TimeRange range);
    void cacheVersionChanged(int cacheVersion);
    // A pre-render pass has stored everything it could (it was not superseded).
    void prerenderFinished();

private:
    friend class PrerenderPass;

    void setZoomLevel(double level);
    void setIsMagnifying(bool magnifying);
    void publishCacheVersion();
    void storeThumbnail(const MediaTime& time, int widthBucket, const Thumbnail& thumbnail);
    void storeCoarse(const Thumbnail& thumbnail);

    StripGeometry geometry_;
    bool isMagnifying_ = false;
    bool isScrolling_ = false;
    TimeRange visibleTimeRange_;
    int cacheVersion_ = 0;
    std::shared_ptr<ThumbnailCache> cache_;
    Services services_;
    QPointer<PrerenderPass> task_;
    double zoomBaseline_ = 1;
    std::optional<StripClock::TimePoint> zoomRenderDeadline_;
    std::optional<std::pair<double, std::vector<MediaTime>>> cachedTimes_;
};

} // namespace kf

/*
 * StripModel owns the geometry, the thumbnail cache and the current prerender pass. Its setters
 * emit only on a real change. Zoom and magnify changes call scheduleRender, which cancels the
 * running pass and starts a new one from the current visible range, zoom and gesture state. Passes
 * write back through storeThumbnail, storeCoarse and publishCacheVersion, and views follow
 * cacheVersionChanged.
 */
#include "StripModel.h"

#include "strip/PrerenderPass.h"
#include "strip/ThumbnailRenderer.h"

#include <algorithm>
#include <cmath>

namespace kf {

namespace {

double storedDuration(double duration) {
    // A NaN or negative duration becomes 0, which leaves the strip with no cells.
    return std::isnan(duration) || duration < 0 ? 0 : duration;
}

} // namespace

StripModel::StripModel(std::filesystem::path source, const VideoMetadata& metadata, QObject* parent)
    // The cells end where the picture ends: a sound track that runs on has no frames to show.
    : StripModel(
          metadata.pictureEnd, metadata.nominalFrameRate > 0 ? metadata.nominalFrameRate : 30,
          {std::make_shared<ThumbnailRenderer>(std::move(source)), StripClock::system()}, parent) {}

StripModel::StripModel(double duration, float nominalFPS, Services services, QObject* parent)
    : QObject(parent), cache_(std::make_shared<ThumbnailCache>(services.cacheCostLimit)),
      services_(std::move(services)) {
    geometry_.duration = storedDuration(duration);
    geometry_.nominalFPS = nominalFPS;
    // A missing clock falls back to the system clock.
    if (!services_.clock)
        services_.clock = StripClock::system();
}

StripModel::~StripModel() {
    if (task_)
        task_->cancel();
    // The pass and its stream go before the renderer, which then joins its workers.
    delete task_.data();
}

const std::vector<MediaTime>& StripModel::times() {
    const double density = geometry_.density();
    // The list is reused while the density is unchanged, for example across zoom levels above the
    // frame-rate cap.
    if (cachedTimes_ && cachedTimes_->first == density)
        return cachedTimes_->second;
    std::vector<MediaTime> list;
    const qint64 count = geometry_.thumbnailCount();
    list.reserve(std::size_t(count));
    for (qint64 i = 0; i < count; ++i)
        list.push_back(geometry_.sampleTime(i));
    cachedTimes_.emplace(density, std::move(list));
    return cachedTimes_->second;
}

std::vector<MediaTime> StripModel::timesIn(TimeRange range) const {
    const double density = geometry_.density();
    const qint64 count = geometry_.thumbnailCount();
    if (!(density > 0) || !(range.upper > range.lower) || count <= 0)
        return {};
    // Only the cells of the range are made: a corrupt duration or a long video at a high zoom
    // has hundreds of thousands of cells, and this runs on every scroll.
    const double first = std::max(std::floor(std::max(range.lower, 0.0) * density), 0.0);
    const double last = std::min(double(count - 1),
                                 std::floor(std::min(range.upper, geometry_.duration) * density));
    // Nothing to make when the range lies wholly before 0 or after the last cell.
    if (last < first)
        return {};
    std::vector<MediaTime> list;
    list.reserve(std::size_t(last - first) + 1);
    for (auto i = qint64(first); i <= qint64(last); ++i)
        list.push_back(geometry_.sampleTime(i));
    return list;
}

TimeRange StripModel::renderWindow() const {
    const double l = visibleTimeRange_.lower;
    const double u = visibleTimeRange_.upper;
    const double span = std::max(u - l, 0.0);
    // Example for a visible range of 10–20 s: magnifying renders 5–25, idle 8–22, scrolling 10–20.
    // The result is kept within 0 and the duration, and upper is never below lower.
    const double margin = isMagnifying_ ? span * 0.5 : !isScrolling_ ? span * 0.2 : 0.0;
    const double lower = std::max(l - margin, 0.0);
    return {lower, std::max(std::min(u + margin, geometry_.duration), lower)};
}

void StripModel::setZoomLevel(double level) {
    if (level == geometry_.zoomLevel)
        return;
    geometry_.zoomLevel = level;
    Q_EMIT zoomLevelChanged(level);
}

void StripModel::setIsMagnifying(bool magnifying) {
    if (magnifying == isMagnifying_)
        return;
    isMagnifying_ = magnifying;
    Q_EMIT isMagnifyingChanged(magnifying);
}

void StripModel::setIsScrolling(bool scrolling) {
    if (scrolling == isScrolling_)
        return;
    isScrolling_ = scrolling;
    Q_EMIT isScrollingChanged(scrolling);
}

void StripModel::setVisibleTimeRange(TimeRange range) {
    if (range == visibleTimeRange_)
        return;
    visibleTimeRange_ = range;
    Q_EMIT visibleTimeRangeChanged(range);
}

void StripModel::setZoom(double level) {
    const double clamped = StripGeometry::clampZoom(level);
    // Compared after clamping, so further presses at the limit do nothing.
    if (clamped == geometry_.zoomLevel)
        return;
    setZoomLevel(clamped);
    zoomBaseline_ = clamped;
    // Each zoom step pushes the next pass's start to 80 ms after the latest step. A past deadline
    // lets later passes start at once.
    zoomRenderDeadline_ = services_.clock->now() + PrerenderPass::urgentWait;
    scheduleRender();
}

void StripModel::beginMagnify() {
    setIsMagnifying(true);
    // Magnification scales this baseline: baseline 4 and scale 1.5 give zoom 6.
    zoomBaseline_ = geometry_.zoomLevel;
    scheduleRender();
}

void StripModel::magnify(double scale) {
    setZoomLevel(StripGeometry::clampZoom(scale * zoomBaseline_));
    zoomRenderDeadline_ = services_.clock->now() + PrerenderPass::urgentWait;
    // Reschedules on every gesture update, even when the clamped zoom did not change.
    scheduleRender();
}

void StripModel::endMagnify() {
    zoomBaseline_ = geometry_.zoomLevel;
    setIsMagnifying(false);
    scheduleRender();
}

void StripModel::scheduleRender() {
    if (task_) {
        // The old pass makes its pending publication, and its done is then marked cancelled, so it
        // emits no prerenderFinished.
        task_->cancel();
        task_->deleteLater();
    }
    PrerenderPass::Plan plan;
    plan.widthBucket = geometry_.widthBucket();
    plan.times = timesIn(renderWindow());
    plan.centre = (visibleTimeRange_.lower + visibleTimeRange_.upper) / 2;
    plan.visibleTimes = timesIn(visibleTimeRange_);
    // Urgent passes first wait 80 ms so a running gesture is not slowed.
    plan.urgent = isScrolling_ || isMagnifying_;
    plan.deadline = zoomRenderDeadline_;
    auto* pass = new PrerenderPass(this, services_.clock, std::move(plan));
    connect(pass, &PrerenderPass::done, this, [this, pass] {
        if (!pass->isCancelled())
            Q_EMIT prerenderFinished();
    });
    // The pass deletes itself after done.
    connect(pass, &PrerenderPass::done, pass, &QObject::deleteLater);
    task_ = pass;
    pass->start();
}

void StripModel::storeThumbnail(const MediaTime& time, int widthBucket,
                                const Thumbnail& thumbnail) {
    // Non-numeric times and null images are dropped.
    if (!time.isNumeric() || thumbnail.image.isNull())
        return;
    cache_->insert(thumbnail, ThumbKey::of(time, widthBucket),
                   ThumbnailCache::costOf(thumbnail.image));
}

void StripModel::storeCoarse(const Thumbnail& thumbnail) {
    if (!thumbnail.frameTime.isNumeric() || thumbnail.image.isNull())
        return;
    // Coarse images are keyed by the frame's own time in milliseconds.
    cache_->insertCoarse(thumbnail, ThumbKey::of(thumbnail.frameTime, 0).timeMillis);
}

void StripModel::publishCacheVersion() {
    ++cacheVersion_;
    Q_EMIT cacheVersionChanged(cacheVersion_);
}

} // namespace kf

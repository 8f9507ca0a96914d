#pragma once

#include "media/MediaTime.h"
#include "strip/Thumbnail.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace kf {

// The thumbnails of one batch as they arrive on the GUI thread, in the order they were made.
// Deleting the stream stops the work behind it.
class ThumbnailStream : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailStream(std::function<void()> onStop = {}, QObject* parent = nullptr);
    ~ThumbnailStream() override;

    bool isFinished() const { return finished_; }
    // Stops the work behind the stream now; no signal follows. Deleting the stream does the same.
    void stop();

    // For the producer, on the stream's thread.
    void deliver(const MediaTime& requestedTime, const Thumbnail& thumbnail);
    void deliverCoarse(const Thumbnail& thumbnail);
    void finish();

Q_SIGNALS:
    void thumbnailReady(const kf::MediaTime& requestedTime, const kf::Thumbnail& thumbnail);
    // A keyframe picture to show where nothing better is cached; never a cell's own bitmap.
    void coarseThumbnailReady(const kf::Thumbnail& thumbnail);
    void finished();

private:
    std::function<void()> onStop_;
    bool finished_ = false;
};

// Whatever turns a list of times into thumbnails: the renderer, or a test's stand-in.
class ThumbnailProducer {
public:
    virtual ~ThumbnailProducer() = default;
    // A thumbnail of the frame nearest to each time (the frame a seek to that time shows), at
    // most 2 × `widthBucket` pixels wide; before them, keyframe pictures around `coarseTimes`
    // (ascending) when there are any. With `firstAround`, the thumbnails nearest to it come
    // first, in no fixed order otherwise. Returns at once; the stream's signals follow from the
    // event loop.
    virtual std::unique_ptr<ThumbnailStream>
    thumbnails(std::vector<MediaTime> times, int widthBucket,
               std::vector<MediaTime> coarseTimes = {},
               std::optional<MediaTime> firstAround = std::nullopt) = 0;
};

} // namespace kf

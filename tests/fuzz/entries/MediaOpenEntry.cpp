#include "fuzz/entries/FuzzEntries.h"

#include "media/Error.h"
#include "media/FrameGenerator.h"
#include "media/MediaAsset.h"

namespace kf::fuzz {

namespace {

// Where the middle frame is looked for: half the container's duration, else half the track's,
// else one second in.
MediaTime middleOf(const MediaAsset& asset) {
    for (const MediaTime& length : {asset.duration(), asset.videoTracks().front().duration}) {
        if (length.isNumeric() && length > MediaTime::zero())
            return MediaTime(length.value() / 2, length.timescale());
    }
    return MediaTime(1, 1);
}

// Counts a frame that came out; a frame that cannot be decoded must fail with the program's own
// error, which is what a person would see.
bool decoded(FrameGenerator& generator, MediaTime time, QImage* keep) {
    try {
        const QImage image = generator.image(time);
        require(!image.isNull(), "a decoded frame has pixels");
        if (keep)
            *keep = image;
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace

MediaOutcome openAndDecode(Bytes input) {
    MediaOutcome outcome;
    auto bytes = std::make_shared<const MediaSource::Bytes>(input.begin(), input.end());
    std::shared_ptr<const MediaAsset> asset;
    try {
        asset = MediaAsset::open(MediaSource::memory(std::move(bytes)));
    } catch (const Error&) {
        return outcome;
    }
    outcome.opened = true;
    if (asset->videoTracks().empty())
        return outcome;

    FrameGenerator generator(asset);
    outcome.framesDecoded += decoded(generator, MediaTime::zero(), &outcome.firstFrame) ? 1 : 0;
    // The middle frame goes the thumbnail's way: scaled down in the same pass.
    generator.setMaximumWidth(160);
    outcome.framesDecoded += decoded(generator, middleOf(*asset), nullptr) ? 1 : 0;
    return outcome;
}

} // namespace kf::fuzz

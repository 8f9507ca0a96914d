#pragma once

#include "ExtractionRequest.h"
#include "FrameProvenance.h"
#include "NewFile.h"

#include <QImage>
#include <QString>
#include <optional>

namespace kf {

// One still encoded for a run: the file staged in the output folder (its bytes already on disk,
// no name yet), or why there is none.
struct EncodedFrame {
    std::optional<StagedFile> file{};
    QString error{};
    // The failure holds for every later file too (a full disk, a vanished folder).
    bool endsTheRun = false;
    qint64 size = 0;
    QString digest{};
};

// Draws the request's overlay on `image`, encodes it in the request's format with `provenance`
// and stages the bytes in the output folder by `route`. Reentrant: runs on any thread.
EncodedFrame encodeFrame(QImage image, const ExtractionRequest& request,
                         const FrameProvenance& provenance, WriteRoute route);

} // namespace kf

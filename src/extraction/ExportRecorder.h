#pragma once

#include "EarlierExport.h"
#include "ExportManifest.h"
#include "ExtractionRequest.h"
#include "FrameProvenance.h"

#include <QJsonObject>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace kf {

// One still as the manifest records it.
struct RecordedStill {
    MediaTime requestedTime{};
    FrameProvenance frame{};
    // Where near-duplicates are skipped, the hash the next still was compared with.
    std::optional<std::uint64_t> pictureHash{};
    std::filesystem::path file{};
    qint64 size = 0;
    QString digest{};
};

// One run's side of its folder's manifest: it records each file the run names, and, for a run
// that resumes, tells what an earlier run with the same video and settings left.
class ExportRecorder {
public:
    // Throws ManifestError when the manifest or the video cannot be read, and, when the request
    // resumes, when the video or the settings differ from those of the earlier run (see
    // EarlierExport). Records of another naming are another set of files and never stand in
    // the way.
    explicit ExportRecorder(const ExtractionRequest& request);

    // Empty unless the request resumes.
    const EarlierExport& earlier() const { return earlier_; }

    // When the request resumes and `still.file` holds exactly `still.size` bytes of
    // `still.digest`, records it and returns true: a run that was stopped after naming it never
    // recorded it. Throws ManifestError as record does.
    bool adopt(const RecordedStill& still);

    // Throws ManifestError with the system's reason.
    void record(const RecordedStill& still);

private:
    bool resume_;
    std::shared_ptr<ExportManifest> manifest_;
    SourceIdentity source_;
    QJsonObject settings_;
    QJsonObject naming_;
    EarlierExport earlier_;
};

} // namespace kf

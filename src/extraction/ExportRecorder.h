#pragma once

#include "ExportManifest.h"
#include "ExtractionRequest.h"
#include "FrameProvenance.h"

#include <QJsonObject>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace kf {

// One run's side of its folder's manifest: it records each file the run names, and, for a run
// that resumes, tells which frames an earlier run with the same video and settings wrote.
class ExportRecorder {
public:
    // What an earlier run left for one frame.
    struct Earlier {
        enum class State { none, present, missing, otherSize };
        State state = State::none;
        std::filesystem::path file;
    };

    // Throws ManifestError when the manifest or the video cannot be read, and, when the request
    // resumes, when the video or the settings differ from those of the earlier run, with a
    // line that says what differs. Records of another naming are another set of files and
    // never stand in the way.
    explicit ExportRecorder(const ExtractionRequest& request);

    // Always none unless the request resumes.
    Earlier earlier(MediaTime frameTime) const;

    // When the request resumes and `file` holds exactly `size` bytes of `digest`, records it
    // as the frame's file and returns true: a run that was stopped after naming it never
    // recorded it. Throws ManifestError as record does.
    bool adopt(const FrameProvenance& frame, const std::filesystem::path& file, qint64 size,
               const QString& digest);

    // Throws ManifestError with the system's reason.
    void record(const FrameProvenance& frame, const std::filesystem::path& file, qint64 size,
                const QString& digest);

private:
    bool resume_;
    std::shared_ptr<ExportManifest> manifest_;
    SourceIdentity source_;
    QJsonObject settings_;
    QJsonObject naming_;
    std::map<MediaTime, std::vector<ManifestRecord>> earlier_;
};

} // namespace kf

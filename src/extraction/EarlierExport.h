#pragma once

#include "ExportManifest.h"
#include "media/MediaTime.h"

#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace kf {

// What earlier exports into a folder left of one video with one set of settings and one naming:
// for each time their plan asked for, the frame it gave and whether its file is still there,
// whole. A run that resumes asks it before decoding anything. Holds that video's records alone.
class EarlierExport {
public:
    // What is left of the still for one planned time.
    struct Still {
        enum class State { none, present, missing, otherSize };
        State state = State::none;
        MediaTime frameTime{};
        std::filesystem::path file{};
        std::optional<std::uint64_t> pictureHash{};
    };

    // Nothing earlier: every still is still to be written.
    EarlierExport() = default;

    // The records of `manifest` for `source` written with `settings` and `naming`. Throws
    // ManifestError when the manifest cannot be read, or when it records this video with this
    // naming but only from another version of the video or with other settings (a resume would
    // leave `_1` copies beside every file), with one line that says what differs.
    EarlierExport(const ExportManifest& manifest, const SourceIdentity& source,
                  const QJsonObject& settings, const QJsonObject& naming);

    // Looks at the disk for the files recorded for `requested`: present when one of them has
    // its recorded size.
    Still still(MediaTime requested) const;

private:
    struct Recorded {
        MediaTime frameTime{};
        QString file{};
        qint64 size = 0;
        std::optional<std::uint64_t> pictureHash{};
    };

    std::filesystem::path folder_;
    std::map<MediaTime, std::vector<Recorded>> byRequested_;
};

} // namespace kf

#pragma once

#include "extraction/ShotAnalysis.h"

#include <filesystem>
#include <memory>
#include <stop_token>

namespace kf::cli {

class Console;

// Shows how far the measuring of `video`'s shots got: a progress bar on a terminal, or with
// `json` an "analysis" event each tenth of the way.
AnalysisProgress shotProgress(const std::filesystem::path& video, Console& console, bool json);

// Measures the frame changes of `video`, already open as `asset`, for its shots, showing how far
// it got (shotProgress). Throws what measureFrameChanges throws.
std::shared_ptr<const FrameChanges> measureShots(const std::filesystem::path& video,
                                                 std::shared_ptr<const MediaAsset> asset,
                                                 Console& console, bool json, StillTaking stills,
                                                 std::stop_token stop);

} // namespace kf::cli

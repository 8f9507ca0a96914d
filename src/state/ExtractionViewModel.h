#pragma once

#include "state/CapturedTimes.h"
#include "state/ExportControl.h"
#include "state/ExportSettingsModel.h"
#include "state/LoadedVideo.h"
#include "state/ShotFinder.h"

#include <QString>
#include <memory>

namespace kf {

class FileRevealer;

// What the window's state needs from its surroundings; each empty member takes the program's own.
struct ExtractionViewModelServices {
    // The settings file; empty for the user's (SettingsStore::defaultFilePath).
    QString settingsFile;
    // Makes the player of a loaded video; empty for a player with a picture.
    LoadedVideo::PlayerFactory createPlayer;
    // Shows exported files; empty for the desktop's file manager.
    std::shared_ptr<FileRevealer> fileRevealer;
    // Performs one export on the job's thread; empty for ExtractionPipeline::run.
    ExportJob::Runner runExport;
};

// The state of the main window, in four parts that each pane takes as it needs them: the export
// settings, the loaded video, the times captured from it and the export. This object only owns
// them and ties the captures to the video they were taken from. All of it lives on the GUI
// thread.
class ExtractionViewModel {
public:
    explicit ExtractionViewModel(ExtractionViewModelServices services = {});
    ExtractionViewModel(const ExtractionViewModel&) = delete;
    ExtractionViewModel& operator=(const ExtractionViewModel&) = delete;

    ExportSettingsModel& settings() { return settings_; }
    LoadedVideo& video() { return video_; }
    CapturedTimes& captures() { return captures_; }
    // The shots of the loaded video, found in the background while the scenes tab is chosen.
    ShotFinder& shots() { return shots_; }
    ExportControl& exportControl() { return exportControl_; }

private:
    // In this order: each part reads those before it, and the export's thread is stopped, and
    // the video's place noted in the store, before the store goes.
    ExportSettingsModel settings_;
    LoadedVideo video_;
    CapturedTimes captures_;
    ShotFinder shots_;
    ExportControl exportControl_;
};

} // namespace kf

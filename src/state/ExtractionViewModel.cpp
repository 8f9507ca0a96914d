#include "state/ExtractionViewModel.h"

#include <utility>

namespace kf {

ExtractionViewModel::ExtractionViewModel(ExtractionViewModelServices services)
    : settings_(services.settingsFile), video_(settings_.store(), std::move(services.createPlayer)),
      exportControl_(settings_, video_, captures_, shots_,
                     {.fileRevealer = std::move(services.fileRevealer),
                      .runExport = std::move(services.runExport)}) {
    // Captures are instants of one video: they go when it does.
    QObject::connect(&video_, &LoadedVideo::videoReplaced, &captures_,
                     &CapturedTimes::clearManualTimes);
    QObject::connect(&video_, &LoadedVideo::unloaded, &captures_, &CapturedTimes::clearManualTimes);

    // Shots are measured only while the scenes tab is chosen, always of the loaded video.
    shots_.setCutSettings(settings_.sceneCuts());
    QObject::connect(&settings_, &ExportSettingsModel::sceneCutsChanged, &shots_,
                     &ShotFinder::setCutSettings);
    const auto followShots = [this] {
        shots_.setVideo(video_.sourceURL());
        if (settings_.tab() == ExtractionTab::scenes)
            shots_.start();
    };
    QObject::connect(&video_, &LoadedVideo::sourceURLChanged, &shots_, followShots);
    QObject::connect(&settings_, &ExportSettingsModel::tabChanged, &shots_, followShots);
}

} // namespace kf

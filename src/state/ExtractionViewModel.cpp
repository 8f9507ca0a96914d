#include "state/ExtractionViewModel.h"

#include <utility>

namespace kf {

ExtractionViewModel::ExtractionViewModel(ExtractionViewModelServices services)
    : settings_(services.settingsFile), video_(settings_.store(), std::move(services.createPlayer)),
      exportControl_(settings_, video_, captures_,
                     {.fileRevealer = std::move(services.fileRevealer),
                      .runExport = std::move(services.runExport)}) {
    // Captures are instants of one video: they go when it does.
    QObject::connect(&video_, &LoadedVideo::videoReplaced, &captures_,
                     &CapturedTimes::clearManualTimes);
    QObject::connect(&video_, &LoadedVideo::unloaded, &captures_, &CapturedTimes::clearManualTimes);
}

} // namespace kf

#pragma once

// Shared by the tests of the window's state: a model with a headless player, a settings file of its
// own and a file revealer that only records what it was asked to show.

#include "media/Player.h"
#include "state/ExtractionViewModel.h"
#include "state/FileRevealer.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace kf::test {

constexpr int kTimeout = 20'000;

class RecordingRevealer : public FileRevealer {
public:
    QList<QStringList> calls;
    // When set, the desktop is taken to have nothing that shows files or folders.
    bool nothingShows = false;
    void reveal(const QStringList& paths, Unshown unshown) override {
        calls << paths;
        if (nothingShows)
            unshown(QFileInfo(paths.first()).absolutePath());
    }
};

// Players without a picture, which load their file at once.
inline LoadedVideo::PlayerFactory headlessPlayers() {
    return [](const std::filesystem::path& path, PlayerOptions options) {
        options.headless = true;
        return std::make_unique<Player>(path, options);
    };
}

// Waits until the load of `path` has ended, successfully or not.
inline bool loadAndWait(LoadedVideo& video, const QString& path) {
    QSignalSpy finished(&video, &LoadedVideo::loadFinished);
    video.loadVideo(path);
    return finished.wait(kTimeout);
}

struct ModelUnderTest {
    QTemporaryDir home;
    std::shared_ptr<RecordingRevealer> revealer = std::make_shared<RecordingRevealer>();
    std::unique_ptr<ExtractionViewModel> vm;

    explicit ModelUnderTest(ExportJob::Runner runExport = {}) : runExport_(std::move(runExport)) {
        start();
    }

    // Ends the model and starts another on the same settings file, as the next session does.
    void restart() {
        vm.reset();
        start();
    }

    // Loads and waits for the load to end, successfully or not.
    bool load(const QString& path) { return loadAndWait(vm->video(), path); }

private:
    ExportJob::Runner runExport_;

    void start() {
        ExtractionViewModelServices services;
        services.settingsFile = home.filePath(QStringLiteral("settings.ini"));
        services.createPlayer = headlessPlayers();
        services.fileRevealer = revealer;
        services.runExport = runExport_;
        vm = std::make_unique<ExtractionViewModel>(std::move(services));
    }
};

} // namespace kf::test

#pragma once

// Both panes over one view model in a plain window, laid out as the main window lays them out,
// for the tests of what the panes do together.

#include "settings/widgets/RightPaneView.h"
#include "state/widgets/LeftPaneView.h"
#include "support/PlayerWaits.h"
#include "support/ViewModelHarness.h"

#include <QHBoxLayout>
#include <QWidget>

namespace kf::test {

struct TwoPanes {
    QTemporaryDir home;
    std::unique_ptr<ExtractionViewModel> vm;
    QWidget window;
    LeftPaneView* left = nullptr;

    // A headless player plays without a picture, which the offscreen platform cannot show: the
    // strip follows it as it follows a player on screen.
    explicit TwoPanes(bool headlessPlayer) {
        ExtractionViewModelServices services;
        services.settingsFile = home.filePath(QStringLiteral("settings.ini"));
        if (headlessPlayer)
            services.createPlayer = headlessPlayers();
        vm = std::make_unique<ExtractionViewModel>(std::move(services));
        left = new LeftPaneView(vm->video(), vm->captures(), vm->settings(), vm->shots());
        auto* row = new QHBoxLayout(&window);
        row->addWidget(left, 1);
        row->addWidget(new RightPaneView(vm->settings(), vm->video(), vm->captures(), vm->shots(),
                                         vm->exportControl()));
        window.resize(1100, 760);
        window.show();
    }

    // Loads `clip` and waits until its player is ready and its strip shown.
    bool load(const QString& clip) {
        QSignalSpy finished(&vm->video(), &LoadedVideo::loadFinished);
        vm->video().loadVideo(clip);
        return finished.wait(kPlayerTimeout) && vm->video().player() &&
               QTest::qWaitFor([&] { return vm->video().player()->isReady() && left->stripView(); },
                               kPlayerTimeout);
    }
};

} // namespace kf::test

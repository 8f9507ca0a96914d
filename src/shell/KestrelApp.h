#pragma once

#include "about/CitizenshipConfig.h"
#include "about/MakerSite.h"
#include "app/ColorSchemeSource.h"
#include "help/HelpContent.h"

#include <QObject>
#include <QString>
#include <memory>

namespace kf {

class AboutPresenter;
class AppMenus;
class AppearanceController;
class ExtractionViewModel;
class HelpWindowController;
class FeedbackPresenter;
class LeftPaneView;
class MainWindow;
class UpdateController;
class VideoDropModifier;

// The composition root: owns, for the life of the process, the appearance preference, the
// update controller, the one view model, the main window and its menus, and wires them
// together.
class KestrelApp : public QObject {
    Q_OBJECT
public:
    // `systemScheme` answers "Match System"; the desktop portal's reader when none is given.
    // `site` is the maker's web site, the one this build was configured with unless a test says
    // otherwise.
    explicit KestrelApp(std::unique_ptr<ColorSchemeSource> systemScheme = nullptr,
                        std::optional<MakerSite> site = MakerSite::configured(),
                        QObject* parent = nullptr);
    ~KestrelApp() override;

    MainWindow& window() const { return *window_; }
    AppMenus& menus() const { return *menus_; }
    AppearanceController& appearance() const { return *appearance_; }
    UpdateController& updates() const { return *updates_; }
    ExtractionViewModel& viewModel() const { return *viewModel_; }
    const CitizenshipConfig& citizenship() const { return citizenship_; }
    FeedbackPresenter& feedback() const { return *feedback_; }
    AboutPresenter& about() const { return *about_; }
    // The window's drop target for videos and folders.
    VideoDropModifier& videoDrop() const { return *videoDrop_; }
    const HelpContent& helpContent() const { return helpContent_; }
    HelpWindowController& helpWindows() const { return *helpWindows_; }

    // Loads `path` into the view model, as "Open Video…" does.
    void openVideo(const QString& path);

Q_SIGNALS:
    // The video the user chose to open (from the menu or the command line).
    void openVideoRequested(const QString& path);

private:
    void wireAppearance();
    void wireUpdates();
    void wireCitizenship();
    void wireFileMenu();
    void wireHelp();
    void wireStripZoom();
    void wireGoTo();
    void wireContactSheet();
    void buildContent();

    // Created in this order: the palette is in place before the first widget exists.
    std::unique_ptr<ColorSchemeSource> systemScheme_;
    std::unique_ptr<AppearanceController> appearance_;
    std::unique_ptr<UpdateController> updates_;
    std::unique_ptr<ExtractionViewModel> viewModel_;
    CitizenshipConfig citizenship_;
    std::unique_ptr<FeedbackPresenter> feedback_;
    std::unique_ptr<AboutPresenter> about_;
    HelpContent helpContent_;
    std::unique_ptr<HelpWindowController> helpWindows_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<AppMenus> menus_;        // gone before the window whose actions it points to
    VideoDropModifier* videoDrop_ = nullptr; // owned by the window
    LeftPaneView* leftPane_ = nullptr;       // owned by the window
};

} // namespace kf

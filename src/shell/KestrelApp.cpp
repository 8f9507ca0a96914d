/*
 * Builds the whole application at start: the style, tooltip and accessibility hooks, the
 * appearance, update, view-model, help, feedback and About objects, then the main window, its
 * panes and its menus. The constructor's order matters. The palette is applied before any widget
 * exists, the panes exist before the menus, and the menus exist before the wire methods that
 * connect them. Each wire method joins one group of menu requests to the object that serves it,
 * pushes the current state into the menus, and then keeps that state in step through signals.
 * Videos enter through openVideo from the File menu, Open Recent and drops.
 */
#include "shell/KestrelApp.h"

#include "about/widgets/AboutPresenter.h"
#include "app/LanguagePreference.h"
#include "app/PortalColorSchemeSource.h"
#include "app/UpdateController.h"
#include "feedback/widgets/FeedbackPresenter.h"
#include "help/HelpContentError.h"
#include "help/widgets/HelpWindowController.h"
#include "media/MediaLog.h"
#include "settings/widgets/RightPaneView.h"
#include "shell/AppMenus.h"
#include "shell/ContentView.h"
#include "shell/MainWindow.h"
#include "shell/UpdateCheckMessage.h"
#include "state/ExtractionViewModel.h"
#include "state/FileRevealer.h"
#include "state/widgets/ContactSheetDialog.h"
#include "state/widgets/GoToPositionDialog.h"
#include "state/widgets/LeftPaneView.h"
#include "state/widgets/VideoDropModifier.h"
#include "ui/AccessibleInterfaces.h"
#include "ui/AppPalette.h"
#include "ui/AppStyle.h"
#include "ui/AppearanceController.h"
#include "ui/ReadableToolTips.h"
#include "ui/VideoOpenPanel.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>

namespace kf {

// A null systemScheme falls back to the desktop portal reader, so systemScheme_ is never null when
// appearance_ is built on it below.
KestrelApp::KestrelApp(std::unique_ptr<ColorSchemeSource> systemScheme,
                       std::optional<MakerSite> site, QObject* parent)
    : QObject(parent), systemScheme_(systemScheme ? std::move(systemScheme)
                                                  : std::make_unique<PortalColorSchemeSource>()) {
    // Set before the window below is built, so its widgets are made under this style.
    QApplication::setStyle(new AppStyle);
    new ReadableToolTips(this);
    installToolkitAccessibleInterfaces();
    // A link or a folder that the desktop cannot open is said in the window, not on stderr.
    MediaLog::captureDesktopNotices();
    appearance_ = std::make_unique<AppearanceController>(*systemScheme_);
    appearance_->applyToApplication();
    updates_ =
        std::make_unique<UpdateController>(site ? std::optional(site->updateFeed()) : std::nullopt);
    viewModel_ = std::make_unique<ExtractionViewModel>();
    try {
        // The language the program's texts were installed in, so that help and window agree.
        helpContent_ =
            HelpContent::load(QStringLiteral("help-manifest"), HelpBundle(helpResourceFolder()),
                              QLocale().name().section(u'_', 0, 0));
    } catch (const HelpContentError&) {
        // Help that cannot be loaded is no reason to bother the user: the window says it has
        // no topics.
        helpContent_ = HelpContent::fallback();
    }
    helpWindows_ = std::make_unique<HelpWindowController>();
    // Reads the accent from the palette that applyToApplication has just put in place; feedback_
    // and about_ below are both built from this result.
    citizenship_ = kestrelFramesCitizenship(site, AppPalette::current().appAccent);
    feedback_ = std::make_unique<FeedbackPresenter>(citizenship_.feedbackConfig());
    about_ = std::make_unique<AboutPresenter>(citizenship_);

    window_ = std::make_unique<MainWindow>();
    // Comes before the menus: wireStripZoom reads leftPane_, which buildContent sets.
    buildContent();
    // The menus hang on the window's menu bar, so window_ must exist first, and every wire method
    // after this line needs menus_.
    menus_ = std::make_unique<AppMenus>(*window_->menuBar());
    wireFileMenu();
    wireStripZoom();
    wireGoTo();
    wireContactSheet();
    wireAppearance();
    wireUpdates();
    wireHelp();
    wireCitizenship();
}

// Members are destroyed in reverse declaration order, which would take window_ before feedback_
// and about_. Resetting those two here sends them first.
KestrelApp::~KestrelApp() {
    // The sheets and panels go before the window they sit on.
    feedback_.reset();
    about_.reset();
}

void KestrelApp::openVideo(const QString& path) {
    // Made absolute first, so a relative path is resolved against the current directory, and the
    // signal and the view model get the same string.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    Q_EMIT openVideoRequested(absolute);
    viewModel_->video().loadVideo(absolute);
}

void KestrelApp::buildContent() {
    // setLeftPane hands the pane to the window; leftPane_ stays as a plain pointer for
    // wireStripZoom.
    leftPane_ = new LeftPaneView(viewModel_->video(), viewModel_->captures(),
                                 viewModel_->settings(), viewModel_->shots());
    window_->content().setLeftPane(leftPane_);
    window_->content().setRightPane(new RightPaneView(viewModel_->settings(), viewModel_->video(),
                                                      viewModel_->captures(), viewModel_->shots(),
                                                      viewModel_->exportControl()));
    connect(&viewModel_->video(), &LoadedVideo::sourceURLChanged, window_.get(),
            &MainWindow::showVideoName);
    // Drops are sorted by kind: a folder becomes the output folder, only the first of several
    // dropped videos is opened, and any other file goes to refuseFile.
    videoDrop_ = new VideoDropModifier(
        *window_, [this](const QString& folder) { viewModel_->settings().setOutputFolder(folder); },
        [this](const QStringList& videos) { openVideo(videos.constFirst()); },
        [this](const QString& file) { viewModel_->video().refuseFile(file); });
}

void KestrelApp::wireFileMenu() {
    connect(&menus_->openVideoAction(), &QAction::triggered, this, [this] {
        // The chooser is given the last video path and the output folder. Only the first chosen
        // file is opened, and a cancelled choice opens nothing.
        const QStringList chosen = chooseVideos(window_.get(), viewModel_->video().lastVideoPath(),
                                                viewModel_->settings().outputFolder());
        if (!chosen.isEmpty())
            openVideo(chosen.constFirst());
    });
    connect(&menus_->quitAction(), &QAction::triggered, window_.get(), &QWidget::close);
    // Fills the submenu now; recentVideosChanged then keeps it in step.
    menus_->setRecentVideos(viewModel_->video().recentVideos());
    connect(&viewModel_->video(), &LoadedVideo::recentVideosChanged, menus_.get(),
            &AppMenus::setRecentVideos);
    connect(menus_.get(), &AppMenus::openRecentRequested, this, &KestrelApp::openVideo);
    connect(menus_.get(), &AppMenus::clearRecentRequested, &viewModel_->video(),
            &LoadedVideo::clearRecentVideos);
}

void KestrelApp::wireHelp() {
    // This connect is what enables the Help item, through AppMenus' connectNotify. helpContent_ is
    // either the loaded help or the fallback.
    connect(menus_.get(), &AppMenus::helpRequested, this,
            [this] { helpWindows_->show(helpContent_); });
}

void KestrelApp::wireStripZoom() {
    menus_->setStripZoom(leftPane_->stripZoom());
    connect(leftPane_, &LeftPaneView::stripZoomChanged, menus_.get(), &AppMenus::setStripZoom);
}

void KestrelApp::wireGoTo() {
    // Sets the starting state now; playerChanged keeps it in step as the player comes and goes.
    menus_->setVideoLoaded(viewModel_->video().player() != nullptr);
    connect(&viewModel_->video(), &LoadedVideo::playerChanged, menus_.get(),
            [this](Player* player) { menus_->setVideoLoaded(player != nullptr); });
    connect(menus_.get(), &AppMenus::goToRequested, this, [this] {
        const auto& metadata = viewModel_->video().metadata();
        // The item follows only the player, so it can be enabled while metadata is still missing;
        // the request is dropped then.
        if (!viewModel_->video().player() || !metadata)
            return;
        const QString video = viewModel_->video().sourceURL();
        // A duration of zero or less is passed as MediaTime::invalid() rather than as a zero end.
        const std::optional<MediaTime> place = GoToPositionDialog::ask(
            window_.get(), metadata->nominalFrameRate,
            metadata->duration > 0 ? MediaTime::fromSeconds(metadata->duration)
                                   : MediaTime::invalid());
        // The video may have changed meanwhile; the place is then for none.
        if (place && viewModel_->video().player() && viewModel_->video().sourceURL() == video)
            viewModel_->video().player()->seek(*place);
    });
}

void KestrelApp::wireContactSheet() {
    connect(menus_.get(), &AppMenus::contactSheetRequested, this, [this] {
        const LoadedVideo& loaded = viewModel_->video();
        const auto& metadata = loaded.metadata();
        if (!loaded.player() || !metadata)
            return;
        const QString video = loaded.sourceURL();
        // Beside the stills when there is a folder for them, else beside the video.
        const QString output = viewModel_->settings().outputFolder();
        // Example: with an empty output folder, or one that is not an existing directory, and the
        // video /v/clip.mp4, the sheet goes in /v.
        const QString folder = !output.isEmpty() && QFileInfo(output).isDir()
                                   ? output
                                   : QFileInfo(video).absolutePath();
        auto* dialog = new ContactSheetDialog(
            {.path = video,
             .pictureEnd = metadata->pictureEnd,
             .pictureSize = QSize(int(metadata->width), int(metadata->height))},
            folder, std::make_shared<DesktopFileRevealer>(), {}, window_.get());
        // open() returns at once and leaves the dialog window-modal. WA_DeleteOnClose frees it
        // when it closes, so nothing here keeps a pointer to it.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}

void KestrelApp::wireAppearance() {
    menus_->setAppearance(appearance_->preference());
    // The link goes both ways: a menu choice sets the preference, and any change to the preference
    // moves the check mark. setChecked does not emit triggered, so the pair does not loop.
    connect(menus_.get(), &AppMenus::appearanceChosen, appearance_.get(),
            &AppearanceController::setPreference);
    connect(appearance_.get(), &AppearanceController::preferenceChanged, menus_.get(),
            &AppMenus::setAppearance);

    menus_->setLanguage(storedLanguagePreference());
    connect(menus_.get(), &AppMenus::languageChosen, this, [this](const QString& code) {
        storeLanguagePreference(code);
        // The check mark moves at once, even though the texts keep the current language until the
        // next start.
        menus_->setLanguage(code);
        // Every text is set once when its widget is made: changing them all in place would
        // touch every pane for a choice made rarely.
        auto* box = new QMessageBox(QMessageBox::Information, tr("Language"),
                                    tr("The language changes when Kestrel Frames starts again."),
                                    QMessageBox::Ok, window_.get());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->open();
    });
}

void KestrelApp::wireUpdates() {
    QAction& check = menus_->checkForUpdatesAction();
    // Starts from the controller's current answer and then follows canCheckForUpdatesChanged;
    // AppMenus only ever disables this item.
    check.setEnabled(updates_->canCheckForUpdates());
    connect(updates_.get(), &UpdateController::canCheckForUpdatesChanged, &check,
            &QAction::setEnabled);
    connect(&check, &QAction::triggered, updates_.get(), &UpdateController::checkForUpdates);
    connect(
        updates_.get(), &UpdateController::checkFinished, this,
        [this](const UpdateCheckResult& result) { showUpdateCheckResult(window_.get(), result); });
}

void KestrelApp::wireCitizenship() {
    connect(menus_.get(), &AppMenus::sendFeedbackRequested, this,
            [this] { feedback_->present(window_.get()); });
    // Connecting these also enables their Help items, through connectNotify on the next turn of
    // the event loop.
    connect(menus_.get(), &AppMenus::aboutRequested, this,
            [this] { about_->present(window_.get()); });
    if (const std::optional<QUrl> donate = citizenship_.donateURL()) {
        connect(menus_.get(), &AppMenus::leaveTipRequested, this,
                [url = *donate] { QDesktopServices::openUrl(url); });
    } else {
        // With no donate URL, the tip item and its separator are hidden. leaveTipRequested then
        // has no receiver, so refreshRequestItems also keeps the item disabled.
        menus_->setLeaveTipShown(false);
    }
}

} // namespace kf

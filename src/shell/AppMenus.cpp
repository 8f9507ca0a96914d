/*
 * Builds the File, View, Appearance and Help menus on a given menu bar and turns their actions
 * into request signals rather than doing the work itself. The constructor builds the menus in a
 * fixed order, because later steps read actions that earlier ones made. Items whose request may
 * have no listener are enabled by refreshRequestItems, which asks Qt whether each signal has a
 * receiver. It runs again, queued, after every connect or disconnect on this object and whenever
 * Help opens. Zoom items call the StripZoom callbacks held in stripZoom_, and the Go To and
 * contact-sheet items also need videoLoaded_.
 */
#include "shell/AppMenus.h"

#include "i18n/Translations.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <algorithm>

namespace kf {

namespace {

// Adds a text item to the menu. The default empty list leaves it with no shortcut; a list of
// several gives alternatives that all fire the same action.
QAction* addItem(QMenu& menu, const QString& text, const QList<QKeySequence>& shortcuts = {}) {
    QAction* action = menu.addAction(text);
    action->setShortcuts(shortcuts);
    return action;
}

} // namespace

AppMenus::AppMenus(QMenuBar& bar, QObject* parent) : QObject(parent) {
    buildFileMenu(bar);
    buildViewMenu(bar);
    buildAppearanceMenu(bar);
    buildHelpMenu(bar);
    // Runs last because it touches the three zoom actions; with no strip zoom yet, they start
    // disabled.
    setStripZoom(std::nullopt);
}

void AppMenus::buildFileMenu(QMenuBar& bar) {
    QMenu* file = bar.addMenu(tr("&File"));
    openVideo_ = addItem(*file, tr("Open Video…"), {QKeySequence(Qt::CTRL | Qt::Key_O)});
    openRecent_ = file->addMenu(tr("Open Recent"));
    // Needs openRecent_ from the line above; with no paths the submenu holds only "Clear Menu" and
    // is disabled.
    setRecentVideos({});
    file->addSeparator();
    contactSheet_ = addItem(*file, tr("Export Contact Sheet…"));
    contactSheet_->setEnabled(false);
    connect(contactSheet_, &QAction::triggered, this, &AppMenus::contactSheetRequested);
    file->addSeparator();
    quit_ = addItem(*file, tr("Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    // The role lets Qt move Quit into the application menu on platforms that have one.
    quit_->setMenuRole(QAction::QuitRole);
}

void AppMenus::setRecentVideos(const QStringList& paths) {
    // Clearing first makes each call replace the previous list rather than add to it.
    openRecent_->clear();
    for (const QString& path : paths) {
        // The name, with the folder for a name that two videos share.
        const QString name = QFileInfo(path).fileName();
        // The count includes the path itself, hence > 1. Example: for /a/clip.mp4, /b/clip.mp4 and
        // /c/other.mp4, the first two show as "clip.mp4 (/a)" and "clip.mp4 (/b)", the third as
        // plain "other.mp4".
        const bool shared = std::count_if(paths.begin(), paths.end(), [&](const QString& other) {
                                return QFileInfo(other).fileName() == name;
                            }) > 1;
        QAction* item = openRecent_->addAction(
            shared ? QStringLiteral("%1 (%2)").arg(name, QFileInfo(path).absolutePath()) : name);
        item->setToolTip(path);
        connect(item, &QAction::triggered, this,
                [this, path] { Q_EMIT openRecentRequested(path); });
    }
    openRecent_->addSeparator();
    QAction* clear = openRecent_->addAction(tr("Clear Menu"));
    connect(clear, &QAction::triggered, this, &AppMenus::clearRecentRequested);
    // Only the recent entries count: the "Clear Menu" item alone leaves the submenu disabled.
    openRecent_->setEnabled(!paths.isEmpty());
}

void AppMenus::setVideoLoaded(bool loaded) {
    videoLoaded_ = loaded;
    refreshRequestItems();
}

void AppMenus::buildViewMenu(QMenuBar& bar) {
    QMenu* view = bar.addMenu(tr("&View"));
    // Ctrl++ as well, for keyboards where "=" and "+" are not on one key.
    zoomIn_ =
        addItem(*view, tr("Zoom In"),
                {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    zoomOut_ = addItem(*view, tr("Zoom Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    resetZoom_ = addItem(*view, tr("Reset Zoom"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
    view->addSeparator();
    goTo_ = addItem(*view, tr("Go to Time or Frame…"), {QKeySequence(Qt::CTRL | Qt::Key_G)});
    // Starts disabled; refreshRequestItems enables it once there is both a receiver and a loaded
    // video.
    goTo_->setEnabled(false);
    connect(goTo_, &QAction::triggered, this, &AppMenus::goToRequested);
    connect(zoomIn_, &QAction::triggered, this, [this] {
        // Checking the callback as well as the optional tolerates a StripZoom whose function for
        // this step is empty.
        if (stripZoom_ && stripZoom_->zoomIn)
            stripZoom_->zoomIn();
    });
    connect(zoomOut_, &QAction::triggered, this, [this] {
        if (stripZoom_ && stripZoom_->zoomOut)
            stripZoom_->zoomOut();
    });
    connect(resetZoom_, &QAction::triggered, this, [this] {
        if (stripZoom_ && stripZoom_->resetZoom)
            stripZoom_->resetZoom();
    });
}

void AppMenus::buildAppearanceMenu(QMenuBar& bar) {
    QMenu* menu = bar.addMenu(tr("&Appearance"));
    appearanceGroup_ = new QActionGroup(this);
    // Exclusive, so the check that setAppearance places removes the one placed before.
    appearanceGroup_->setExclusive(true);
    for (AppearancePreference preference : allAppearancePreferences) {
        QAction* action = addItem(*menu, label(preference));
        action->setCheckable(true);
        appearanceGroup_->addAction(action);
        appearance_[preference] = action;
        connect(action, &QAction::triggered, this,
                [this, preference] { Q_EMIT appearanceChosen(preference); });
    }
    menu->addSeparator();
    buildLanguageMenu(*menu->addMenu(tr("Language")));
}

void AppMenus::buildLanguageMenu(QMenu& menu) {
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    // Each language by its own name, so that someone who cannot read the current one finds theirs.
    QList<std::pair<QString, QString>> languages{
        {QString(), tr("System Language")},
        {QStringLiteral("en"), i18n::nativeName(QStringLiteral("en"))}};
    for (const QString& code : i18n::shippedLanguages())
        languages.append({code, i18n::nativeName(code)});
    for (const auto& language : languages) {
        // A copy: a lambda cannot capture a structured binding under every compiler we build with.
        const QString code = language.first;
        QAction* action = addItem(menu, language.second);
        action->setCheckable(true);
        group->addAction(action);
        language_[code] = action;
        connect(action, &QAction::triggered, this, [this, code] { Q_EMIT languageChosen(code); });
        // Only "System Language" has the empty code, so the separator falls between it and the
        // named languages.
        if (code.isEmpty())
            menu.addSeparator();
    }
}

void AppMenus::buildHelpMenu(QMenuBar& bar) {
    QMenu* menu = bar.addMenu(tr("&Help"));
    help_ = addItem(*menu, tr("Kestrel Frames Help"),
                    {QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence::HelpContents});
    menu->addSeparator();
    sendFeedback_ = addItem(*menu, tr("Send Feedback…"));
    tipSeparator_ = menu->addSeparator();
    leaveTip_ = addItem(*menu, tr("Leave a Tip"));
    // The desktop has no application menu: its two items close the Help menu, as is usual
    // there. The roles move them into the application menu where one exists.
    menu->addSeparator();
    checkForUpdates_ = addItem(*menu, tr("Check for Updates…"));
    checkForUpdates_->setMenuRole(QAction::ApplicationSpecificRole);
    // Its enabled state is not handled by refreshRequestItems; whoever owns the update check sets
    // it.
    checkForUpdates_->setEnabled(false);
    about_ = addItem(*menu, tr("About Kestrel Frames"));
    about_->setMenuRole(QAction::AboutRole);

    connect(help_, &QAction::triggered, this, &AppMenus::helpRequested);
    connect(sendFeedback_, &QAction::triggered, this, &AppMenus::sendFeedbackRequested);
    connect(leaveTip_, &QAction::triggered, this, &AppMenus::leaveTipRequested);
    connect(about_, &QAction::triggered, this, &AppMenus::aboutRequested);
    // The File and View items that it also reads already exist, because those menus are built
    // first.
    refreshRequestItems();
    // A receiver being destroyed is not reported to us, so look again whenever the menu opens.
    connect(menu, &QMenu::aboutToShow, this, &AppMenus::refreshRequestItems);
}

void AppMenus::setLeaveTipShown(bool shown) {
    tipSeparator_->setVisible(shown);
    leaveTip_->setVisible(shown);
}

void AppMenus::setAppearance(AppearancePreference preference) {
    // Each value in allAppearancePreferences has an entry; at() throws std::out_of_range for any
    // other value.
    appearance_.at(preference)->setChecked(true);
}

void AppMenus::setLanguage(const QString& code) {
    // The empty code always has an item, because "System Language" heads the list in
    // buildLanguageMenu, so the fallback lookup cannot miss.
    const auto found = language_.find(code);
    // A code the program does not ship follows the desktop, as the start does.
    (found != language_.end() ? found->second : language_.at(QString()))->setChecked(true);
}

void AppMenus::setStripZoom(std::optional<StripZoom> zoom) {
    stripZoom_ = std::move(zoom);
    for (QAction* action : {zoomIn_, zoomOut_, resetZoom_})
        action->setEnabled(stripZoom_.has_value());
}

void AppMenus::refreshRequestItems() {
    const std::pair<QAction*, QMetaMethod> items[] = {
        {help_, QMetaMethod::fromSignal(&AppMenus::helpRequested)},
        {sendFeedback_, QMetaMethod::fromSignal(&AppMenus::sendFeedbackRequested)},
        {leaveTip_, QMetaMethod::fromSignal(&AppMenus::leaveTipRequested)},
        {about_, QMetaMethod::fromSignal(&AppMenus::aboutRequested)},
    };
    for (const auto& [action, signal] : items)
        action->setEnabled(isSignalConnected(signal));
    const std::pair<QAction*, QMetaMethod> videoItems[] = {
        {goTo_, QMetaMethod::fromSignal(&AppMenus::goToRequested)},
        {contactSheet_, QMetaMethod::fromSignal(&AppMenus::contactSheetRequested)},
    };
    for (const auto& [action, signal] : videoItems)
        action->setEnabled(videoLoaded_ && isSignalConnected(signal));
}

// Qt may call these with its connection lock held, so the look is taken on the next turn of the
// event loop.
void AppMenus::connectNotify(const QMetaMethod&) {
    // Each queued call recomputes every item from scratch, so several connects in a row only
    // repeat the same result.
    QMetaObject::invokeMethod(this, &AppMenus::refreshRequestItems, Qt::QueuedConnection);
}

void AppMenus::disconnectNotify(const QMetaMethod&) {
    // A disconnect can remove the last receiver, and the same queued look then disables that item
    // again.
    QMetaObject::invokeMethod(this, &AppMenus::refreshRequestItems, Qt::QueuedConnection);
}

} // namespace kf

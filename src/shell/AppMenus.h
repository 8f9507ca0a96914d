#pragma once

#include "app/AppearancePreference.h"
#include "strip/StripZoom.h"

#include <QObject>
#include <map>
#include <optional>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace kf {

// The menu bar: File ("Open Video…", "Open Recent", "Export Contact Sheet…", Quit), View (zoom),
// Appearance (Match System / Light / Dark, and the Language submenu) and Help (help, feedback, tip,
// update check, About). It only raises requests; the application object decides what they do. The
// Help items for other windows stay disabled until something connects to their request signal.
class AppMenus : public QObject {
    Q_OBJECT
public:
    explicit AppMenus(QMenuBar& bar, QObject* parent = nullptr);

    QAction& openVideoAction() const { return *openVideo_; }
    QMenu& openRecentMenu() const { return *openRecent_; }
    // Disabled until something connects to contactSheetRequested and a video is loaded.
    QAction& contactSheetAction() const { return *contactSheet_; }
    QAction& quitAction() const { return *quit_; }
    QAction& zoomInAction() const { return *zoomIn_; }
    QAction& zoomOutAction() const { return *zoomOut_; }
    QAction& resetZoomAction() const { return *resetZoom_; }
    // Disabled until something connects to goToRequested and a video is loaded.
    QAction& goToAction() const { return *goTo_; }
    QAction& appearanceAction(AppearancePreference preference) const {
        return *appearance_.at(preference);
    }
    // The Language submenu's item for a language code; the empty code is "System Language".
    QAction& languageAction(const QString& code) const { return *language_.at(code); }
    QAction& helpAction() const { return *help_; }
    QAction& sendFeedbackAction() const { return *sendFeedback_; }
    QAction& leaveTipAction() const { return *leaveTip_; }
    QAction& checkForUpdatesAction() const { return *checkForUpdates_; }
    QAction& aboutAction() const { return *about_; }

    // A build without a donation page has no "Leave a Tip" (nor the separator above it).
    void setLeaveTipShown(bool shown);
    // Puts the check mark on the preference in effect.
    void setAppearance(AppearancePreference preference);
    // Puts the check mark on the language chosen for the next start ("" for the desktop's).
    void setLanguage(const QString& code);
    // The videos "Open Recent" offers, newest first; without any the menu is disabled.
    void setRecentVideos(const QStringList& paths);
    // Whether a video is loaded to go to a place in or to make a sheet of.
    void setVideoLoaded(bool loaded);
    // The zoom of the focused strip; without one the zoom items are disabled.
    void setStripZoom(std::optional<StripZoom> zoom);

Q_SIGNALS:
    void appearanceChosen(kf::AppearancePreference preference);
    void languageChosen(const QString& code);
    void openRecentRequested(const QString& path);
    void goToRequested();
    void contactSheetRequested();
    void clearRecentRequested();
    void helpRequested();
    void sendFeedbackRequested();
    void leaveTipRequested();
    void aboutRequested();

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    void buildFileMenu(QMenuBar& bar);
    void buildViewMenu(QMenuBar& bar);
    void buildAppearanceMenu(QMenuBar& bar);
    void buildLanguageMenu(QMenu& menu);
    void buildHelpMenu(QMenuBar& bar);
    // Enables exactly the request items that something is connected to.
    void refreshRequestItems();

    QAction* openVideo_ = nullptr;
    QMenu* openRecent_ = nullptr;
    QAction* contactSheet_ = nullptr;
    QAction* quit_ = nullptr;
    QAction* zoomIn_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QAction* resetZoom_ = nullptr;
    QAction* goTo_ = nullptr;
    bool videoLoaded_ = false;
    std::map<AppearancePreference, QAction*> appearance_;
    QActionGroup* appearanceGroup_ = nullptr;
    std::map<QString, QAction*> language_;
    QAction* help_ = nullptr;
    QAction* sendFeedback_ = nullptr;
    QAction* tipSeparator_ = nullptr;
    QAction* leaveTip_ = nullptr;
    QAction* checkForUpdates_ = nullptr;
    QAction* about_ = nullptr;
    std::optional<StripZoom> stripZoom_;
};

} // namespace kf

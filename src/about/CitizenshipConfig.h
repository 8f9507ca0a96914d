#pragma once

#include "about/MakerSite.h"
#include "feedback/FeedbackConfig.h"

#include <QColor>
#include <QString>
#include <QUrl>
#include <optional>

namespace kf {

// The program's public identity: its names and the web addresses it points to. The addresses
// default to the maker's site of this build, and are absent when the build names no site.
struct CitizenshipConfig {
    QString appID;   // the donation page's "app" item; the feedback reports' "app"
    QString appName; // "About " + appName
    QColor accent;   // the feedback form's tint
    std::optional<QUrl> feedbackEndpoint = defaultFeedbackEndpoint();
    std::optional<QUrl> donateBaseURL = defaultDonateBaseURL();
    std::optional<QUrl> websiteURL;
    std::optional<QUrl> privacyURL;
    std::optional<QString> supportEmail;
    FeedbackConfig::LogProvider logProvider;

    // /feedback-submit.php and /donate.html on the configured site.
    static std::optional<QUrl> defaultFeedbackEndpoint();
    static std::optional<QUrl> defaultDonateBaseURL();

    // The donation page for this program: the base address with "app=<appID>" added after its
    // own query items. Absent only when there is no donation page at all.
    std::optional<QUrl> donateURL() const;
    FeedbackConfig feedbackConfig() const;
};

// Kestrel Frames' own record on `site` (none: no site addresses at all).
CitizenshipConfig kestrelFramesCitizenship(const std::optional<MakerSite>& site,
                                           const QColor& accent);

} // namespace kf

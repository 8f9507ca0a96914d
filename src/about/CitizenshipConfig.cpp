/*
 * Supplies the program's public addresses, with defaults taken from the build's configured site.
 * donateURL derives this program's donation address by appending an "app" query item to the base.
 * feedbackConfig passes the identity, accent, endpoint and log provider on to the feedback form.
 */
#include "about/CitizenshipConfig.h"

#include <QUrlQuery>

namespace kf {

std::optional<QUrl> CitizenshipConfig::defaultFeedbackEndpoint() {
    // The function-local static is initialised on the first call only. Every later default reuses
    // that site, even if the build setting could change.
    static const std::optional<MakerSite> site = MakerSite::configured();
    return site ? std::optional(site->feedbackEndpoint()) : std::nullopt;
}

std::optional<QUrl> CitizenshipConfig::defaultDonateBaseURL() {
    static const std::optional<MakerSite> site = MakerSite::configured();
    return site ? std::optional(site->donatePage()) : std::nullopt;
}

std::optional<QUrl> CitizenshipConfig::donateURL() const {
    if (!donateBaseURL)
        return std::nullopt;
    // An invalid base is returned as it stands; aboutLinks then leaves it out.
    if (!donateBaseURL->isValid())
        return donateBaseURL;
    // Items already there, an "app" among them, keep their place and spelling; ours comes last.
    QUrlQuery query(*donateBaseURL);
    query.addQueryItem(QStringLiteral("app"), appID);
    QUrl url = *donateBaseURL;
    url.setQuery(query);
    // If adding the item leaves an invalid URL, the plain base is used, so there is still a link.
    return url.isValid() ? url : donateBaseURL;
}

FeedbackConfig CitizenshipConfig::feedbackConfig() const {
    return FeedbackConfig{appID, feedbackEndpoint, accent, logProvider};
}

CitizenshipConfig kestrelFramesCitizenship(const std::optional<MakerSite>& site,
                                           const QColor& accent) {
    CitizenshipConfig config;
    config.appID = QStringLiteral("kestrelframes");
    config.appName = QStringLiteral("Kestrel Frames");
    config.accent = accent;
    // With no site, all four site addresses stay absent, while appID, appName and accent are
    // always set.
    config.feedbackEndpoint = site ? std::optional(site->feedbackEndpoint()) : std::nullopt;
    config.donateBaseURL = site ? std::optional(site->donatePage()) : std::nullopt;
    if (site) {
        config.websiteURL = site->productPage();
        config.privacyURL = site->privacyPage();
    }
    return config;
}

} // namespace kf

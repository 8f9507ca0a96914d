#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace kf {

// The maker's web site: every address the program knows on it, always over https. A build names
// the site's host or none at all; without one there is no site, and nothing is ever sent to a
// host the builder did not choose.
class MakerSite {
public:
    // The site this build was configured with, or none.
    static std::optional<MakerSite> configured();
    // A site on `host` ("example.org", "example.org:8443"); none when `host` is empty or is
    // anything but a bare host name with an optional port.
    static std::optional<MakerSite> onHost(const QString& host);

    const QString& host() const { return host_; }

    QUrl updateFeed() const;       // /kestrel-frames/updates.json
    QUrl feedbackEndpoint() const; // /feedback-submit.php
    QUrl donatePage() const;       // /donate.html
    QUrl productPage() const;      // /kestrelframes
    QUrl privacyPage() const;      // /privacy

private:
    explicit MakerSite(QString host) : host_(std::move(host)) {}
    QUrl page(const QString& path) const;

    QString host_;
};

} // namespace kf

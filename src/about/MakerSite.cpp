#include "about/MakerSite.h"

#include "buildinfo/BuildInfo.h"

#include <QRegularExpression>

namespace kf {

std::optional<MakerSite> MakerSite::configured() {
    return onHost(build::siteHost());
}

std::optional<MakerSite> MakerSite::onHost(const QString& host) {
    // Letters, digits, dots and hyphens, then an optional port: no scheme, user, path or query
    // can ride along and turn an address into one somewhere else.
    static const QRegularExpression bareHost(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?$"));
    if (!bareHost.match(host).hasMatch())
        return std::nullopt;
    const MakerSite site(host.toLower());
    const QUrl root = site.page(QStringLiteral("/"));
    if (!root.isValid() || root.host().isEmpty())
        return std::nullopt;
    return site;
}

QUrl MakerSite::page(const QString& path) const {
    return QUrl(QStringLiteral("https://") + host_ + path, QUrl::StrictMode);
}

QUrl MakerSite::updateFeed() const {
    return page(QStringLiteral("/kestrel-frames/updates.json"));
}

QUrl MakerSite::feedbackEndpoint() const {
    return page(QStringLiteral("/feedback-submit.php"));
}

QUrl MakerSite::donatePage() const {
    return page(QStringLiteral("/donate.html"));
}

QUrl MakerSite::productPage() const {
    return page(QStringLiteral("/kestrelframes"));
}

QUrl MakerSite::privacyPage() const {
    return page(QStringLiteral("/privacy"));
}

} // namespace kf

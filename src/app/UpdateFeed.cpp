/*
 * Turns the bytes of the update feed into an UpdateInfo, or throws UpdateCheckError with a
 * translated reason. The feed must be a JSON object whose "version" is a plain dotted number
 * string. "url" is kept only when it is an http or https address with a host, and a missing
 * "notes" becomes empty. Also gives the default feed address from the configured maker site, and
 * the one-line summary of a check result.
 */
#include "app/UpdateFeed.h"

#include "about/MakerSite.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace kf {

namespace {

// Strict "1", "1.2" or "1.2.3" style numbers; QVersionNumber alone would accept "1.2beta".
std::optional<QVersionNumber> versionFrom(const QJsonValue& value) {
    // Allows one to four parts of one to six digits each: "1.10.0" matches, but "v1.2",
    // "1.2.3.4.5" and "1234567" do not.
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,6}(\\.\\d{1,6}){0,3}$"));
    // A JSON number such as 2 is not a string, so it is rejected too.
    if (!value.isString() || !pattern.match(value.toString()).hasMatch())
        return std::nullopt;
    return QVersionNumber::fromString(value.toString());
}

} // namespace

UpdateInfo parseUpdateFeed(const QByteArray& json) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // The offset is the byte position at which the parser stopped.
    if (parseError.error != QJsonParseError::NoError)
        throw UpdateCheckError(
            QCoreApplication::translate("kf::UpdateFeed",
                                        "The update information could not be read (%1 at byte %2).")
                .arg(parseError.errorString())
                .arg(parseError.offset));
    // Valid JSON with an array or scalar at the top, such as [], is still rejected.
    if (!document.isObject())
        throw UpdateCheckError(QCoreApplication::translate(
            "kf::UpdateFeed", "The update information is not in the expected form."));

    const QJsonObject feed = document.object();
    const std::optional<QVersionNumber> version =
        versionFrom(feed.value(QStringLiteral("version")));
    if (!version)
        throw UpdateCheckError(QCoreApplication::translate(
            "kf::UpdateFeed", "The update information does not name a valid version."));

    UpdateInfo info;
    info.version = *version;
    // A missing or non-string "url" gives an empty string, whose QUrl has no host, so downloadUrl
    // stays unset.
    const QUrl url(feed.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    // Only web addresses are offered to be opened; a feed cannot make us run a local file.
    if (url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
        info.downloadUrl = url;
    // A non-string value converts to an empty string here.
    info.notes = feed.value(QStringLiteral("notes")).toString().trimmed();
    return info;
}

std::optional<QUrl> defaultUpdateFeedUrl() {
    // Absent when no site is configured, which UpdateController reports as having no update
    // source.
    if (const std::optional<MakerSite> site = MakerSite::configured())
        return site->updateFeed();
    return std::nullopt;
}

QString UpdateCheckResult::summary() const {
    // Checked in this order: no source, then failure, then an available update; otherwise the
    // running version is named as the newest.
    if (noUpdateSource)
        return QCoreApplication::translate("kf::UpdateFeed",
                                           "This build of Kestrel Frames has no update source.");
    if (failed())
        return QCoreApplication::translate("kf::UpdateFeed",
                                           "The check for updates did not succeed.");
    if (updateAvailable())
        return QCoreApplication::translate("kf::UpdateFeed",
                                           "Kestrel Frames %1 is available. You have version %2.")
            .arg(latest->version.toString(), runningVersion.toString());
    return QCoreApplication::translate("kf::UpdateFeed", "Kestrel Frames %1 is the newest version.")
        .arg(runningVersion.toString());
}

} // namespace kf

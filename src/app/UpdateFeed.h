#pragma once

#include "media/Error.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVersionNumber>
#include <optional>

namespace kf {

// The update feed is a small JSON object on the maker's site:
//   {"version": "1.2.0", "url": "https://…/download", "notes": "What changed"}
// Only "version" is required; "url" is kept only when it is an http or https address.
struct UpdateInfo {
    QVersionNumber version;
    QUrl downloadUrl;
    QString notes;
};

class UpdateCheckError : public Error {
public:
    using Error::Error;
};

// Throws UpdateCheckError with a readable reason for anything that is not such an object.
UpdateInfo parseUpdateFeed(const QByteArray& json);

// The feed on the maker's site (/kestrel-frames/updates.json); none when this build names no
// site.
std::optional<QUrl> defaultUpdateFeedUrl();

// What one check found, ready to be shown.
struct UpdateCheckResult {
    QVersionNumber runningVersion;
    std::optional<UpdateInfo> latest; // absent when the check failed
    QString errorText;                // why it failed
    bool noUpdateSource = false;      // this build knows no feed, so nothing was asked

    bool failed() const { return !latest; }
    bool updateAvailable() const { return latest && latest->version > runningVersion; }
    // One sentence for the message box: the outcome in the user's terms.
    QString summary() const;
};

} // namespace kf

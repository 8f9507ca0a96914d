#pragma once

#include <QString>

namespace kf {

// The running program and system, as every report names them (and the form's header shows
// them, so the sender sees what goes along).
struct FeedbackEnvironment {
    QString appVersion; // "0.1.0"
    QString build;      // the commit built from
    QString osName;     // "Debian GNU/Linux"
    QString osVersion;  // "12"

    // This program on this system.
    static FeedbackEnvironment current();

    // "0.1.0 (1a2b3c4)"
    QString versionDescription() const;
    // "Debian GNU/Linux 12"
    QString systemDescription() const;

    bool operator==(const FeedbackEnvironment&) const = default;
};

} // namespace kf

#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace kf {

// What the host program gives the feedback form.
struct FeedbackConfig {
    // Supplies recent diagnostic output on request; callable from any thread.
    using LogProvider = std::function<std::optional<QString>()>;

    QString appID;                // sent with every report as "app"
    std::optional<QUrl> endpoint; // where reports are posted; none: the report is copied or saved
    QColor accent;                // tint of the form
    LogProvider logProvider;      // empty: the form offers no log
};

} // namespace kf

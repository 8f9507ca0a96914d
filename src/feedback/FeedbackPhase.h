#pragma once

#include <QString>

namespace kf {

// Where the form stands: editing, sending, sent, or failed with the text to show.
struct FeedbackPhase {
    enum class Kind { editing, sending, sent, failed };
    Kind kind = Kind::editing;
    QString message; // only for failed

    static FeedbackPhase editing() { return {}; }
    static FeedbackPhase sending() { return {Kind::sending, {}}; }
    static FeedbackPhase sent() { return {Kind::sent, {}}; }
    static FeedbackPhase failed(QString message) { return {Kind::failed, std::move(message)}; }

    bool operator==(const FeedbackPhase&) const = default;
};

} // namespace kf

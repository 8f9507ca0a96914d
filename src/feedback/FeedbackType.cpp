#include "feedback/FeedbackType.h"

namespace kf {

QString wireValue(FeedbackType type) {
    switch (type) {
    case FeedbackType::bug:
        return QStringLiteral("bug");
    case FeedbackType::feature:
        return QStringLiteral("feature");
    case FeedbackType::question:
        return QStringLiteral("question");
    }
    return {};
}

std::optional<FeedbackType> feedbackTypeFromWireValue(const QString& value) {
    for (FeedbackType type : allFeedbackTypes) {
        if (wireValue(type) == value)
            return type;
    }
    return std::nullopt;
}

QString label(FeedbackType type) {
    switch (type) {
    case FeedbackType::bug:
        return QStringLiteral("Bug");
    case FeedbackType::feature:
        return QStringLiteral("Feature request");
    case FeedbackType::question:
        return QStringLiteral("Question");
    }
    return {};
}

QString symbolName(FeedbackType type) {
    switch (type) {
    case FeedbackType::bug:
        return QStringLiteral("ant");
    case FeedbackType::feature:
        return QStringLiteral("lightbulb");
    case FeedbackType::question:
        return QStringLiteral("questionmark.circle");
    }
    return {};
}

} // namespace kf

#pragma once

#include <QString>
#include <array>
#include <optional>

namespace kf {

// The kind of a report, in the order the form offers them.
enum class FeedbackType { bug, feature, question };

inline constexpr std::array allFeedbackTypes{FeedbackType::bug, FeedbackType::feature,
                                             FeedbackType::question};

// "bug", "feature", "question": what the server receives.
QString wireValue(FeedbackType type);
std::optional<FeedbackType> feedbackTypeFromWireValue(const QString& value);
// "Bug", "Feature request", "Question", in the user's language.
QString label(FeedbackType type);
// The same in English, as the report for the developers names it whatever the user's language.
QString reportLabel(FeedbackType type);
// The system symbol shown beside the label.
QString symbolName(FeedbackType type);

} // namespace kf

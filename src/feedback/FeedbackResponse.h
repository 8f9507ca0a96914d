#pragma once

#include "feedback/FeedbackError.h"

#include <QByteArray>
#include <optional>

namespace kf {

// What the feedback server's answer means: none when the report was accepted (any status from
// 200 to 399), otherwise the error, whose text is the server's own plain-text answer or a
// fallback when it sent none.
std::optional<FeedbackError> interpretResponse(int status, const QByteArray& data);

} // namespace kf

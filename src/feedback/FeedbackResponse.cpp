#include "feedback/FeedbackResponse.h"

#include <QString>

namespace kf {

std::optional<FeedbackError> interpretResponse(int status, const QByteArray& data) {
    if (status >= 200 && status <= 399)
        return std::nullopt;
    const QString message = QString::fromUtf8(data).trimmed();
    const auto error = [&](FeedbackError::Kind kind, const QString& fallback) {
        return FeedbackError(kind, message.isEmpty() ? fallback : message);
    };
    if (status == 429)
        return error(FeedbackError::Kind::rateLimited,
                     QStringLiteral("Too many submissions — try later."));
    if (status >= 400 && status <= 499)
        return error(FeedbackError::Kind::rejected, QStringLiteral("Submission was rejected."));
    return error(FeedbackError::Kind::server, QStringLiteral("Server error (%1).").arg(status));
}

} // namespace kf

/*
 * Turns the feedback server's HTTP status and answer into an outcome: success, or a FeedbackError
 * whose kind follows the status. The error text is the server's trimmed answer when it sent one.
 */
#include "feedback/FeedbackResponse.h"

#include <QCoreApplication>
#include <QString>

namespace kf {

std::optional<FeedbackError> interpretResponse(int status, const QByteArray& data) {
    // Redirect statuses count as acceptance too.
    if (status >= 200 && status <= 399)
        return std::nullopt;
    const QString message = QString::fromUtf8(data).trimmed();
    const auto error = [&](FeedbackError::Kind kind, const QString& fallback) {
        return FeedbackError(kind, message.isEmpty() ? fallback : message);
    };
    // 429 is tested before the general 4xx range, which would otherwise class it as rejected.
    if (status == 429)
        return error(FeedbackError::Kind::rateLimited,
                     QCoreApplication::translate("kf::FeedbackResponse",
                                                 "Too many submissions — try later."));
    // Statuses below 200 and from 500 up fall through to the server kind. For example, 503 with an
    // empty body gives "Server error (503)."
    if (status >= 400 && status <= 499)
        return error(
            FeedbackError::Kind::rejected,
            QCoreApplication::translate("kf::FeedbackResponse", "Submission was rejected."));
    //: %1 is the HTTP status code.
    return error(
        FeedbackError::Kind::server,
        QCoreApplication::translate("kf::FeedbackResponse", "Server error (%1).").arg(status));
}

} // namespace kf

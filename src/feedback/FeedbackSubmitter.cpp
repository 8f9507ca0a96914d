/*
 * Sends a draft to the configured endpoint and turns the outcome into one sent or failed signal.
 * submit builds the URL-encoded form and starts an OutsideTransfer, which is a child of the
 * submitter and tracked through a QPointer. finish releases the transfer and interprets its
 * answer.
 */
#include "feedback/FeedbackSubmitter.h"

#include "app/OutsideRequest.h"
#include "feedback/FeedbackForm.h"
#include "feedback/FeedbackResponse.h"

#include <QTimer>

namespace kf {

FeedbackSubmitter::FeedbackSubmitter(FeedbackConfig config, FeedbackEnvironment environment,
                                     std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), config_(std::move(config)), environment_(std::move(environment)),
      timeout_(timeout) {}

FeedbackSubmitter::~FeedbackSubmitter() {
    // The QPointer is null once finish has released the transfer or it has been destroyed, so this
    // delete then does nothing.
    delete transfer_;
}

void FeedbackSubmitter::submit(const FeedbackDraft& draft) {
    // A new submit discards any earlier transfer, so only the latest post reports.
    delete transfer_;
    if (!config_.endpoint) {
        // The form copies or saves the report instead; a post cannot go anywhere.
        QTimer::singleShot(0, this, [this] {
            Q_EMIT failed(FeedbackError(FeedbackError::Kind::network,
                                        tr("This build has no feedback address.")));
        });
        return;
    }
    OutsideRequest request;
    request.url = *config_.endpoint;
    request.method = "POST";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}};
    request.body = formURLEncode(formFields(draft, config_.appID, environment_));
    request.maximumAnswerBytes = maximumAnswerBytes;
    request.timeout = timeout_;
    transfer_ = new OutsideTransfer(std::move(request), this);
    connect(transfer_, &OutsideTransfer::finished, this, &FeedbackSubmitter::finish);
}

void FeedbackSubmitter::finish(const OutsideAnswer& answer) {
    // deleteLater rather than delete, because finish runs from the transfer's own signal.
    transfer_->deleteLater();
    transfer_ = nullptr;
    // When no HTTP answer came, the error is of the network kind and uses the transfer's failure
    // text if it has one.
    if (!answer.answered()) {
        Q_EMIT failed(FeedbackError(FeedbackError::Kind::network, answer.failure.isEmpty()
                                                                      ? tr("No HTTP response.")
                                                                      : answer.failure));
        return;
    }
    if (const std::optional<FeedbackError> error = interpretResponse(answer.status, answer.body))
        Q_EMIT failed(*error);
    else
        Q_EMIT sent();
}

} // namespace kf

/*
 * Runs at most one update check at a time. checkForUpdates either reports on the next event-loop
 * turn that there is no feed, or starts an OutsideTransfer whose finished signal reaches
 * onFinished. resultOf turns that transport answer into an UpdateCheckResult, trying in order: too
 * large, timed out, unreachable, redirect, other non-200 status, and finally parsing the feed.
 * transfer_ is the shared state: while it is non-null, canCheckForUpdates is false, and
 * canCheckForUpdatesChanged is emitted when a check starts and when it ends.
 */
#include "app/UpdateController.h"

#include "app/OutsideRequest.h"

#include <QTimer>

namespace kf {

UpdateController::UpdateController(std::optional<QUrl> feedUrl, QVersionNumber runningVersion,
                                   QObject* parent)
    : QObject(parent), feedUrl_(std::move(feedUrl)), runningVersion_(std::move(runningVersion)) {}

UpdateController::~UpdateController() {
    // transfer_ is a QPointer that onFinished sets to null, so this deletes only a transfer still
    // running; deleting null does nothing.
    delete transfer_; // cancels a running check without a report
}

bool UpdateController::canCheckForUpdates() const {
    // Allowed without a feed so that a check still runs and reports noUpdateSource.
    if (!feedUrl_)
        return true; // the answer is known without asking anyone
    const bool usableFeed = feedUrl_->isValid() && !feedUrl_->host().isEmpty() &&
                            (feedUrl_->scheme() == QLatin1String("https") ||
                             feedUrl_->scheme() == QLatin1String("http"));
    return usableFeed && !transfer_;
}

void UpdateController::checkForUpdates() {
    if (!canCheckForUpdates())
        return;
    if (!feedUrl_) {
        UpdateCheckResult result;
        result.runningVersion = runningVersion_;
        result.noUpdateSource = true;
        result.errorText =
            tr("It was built without the maker's web site, so it does not look for newer versions. "
               "The place this copy came from can tell you about updates.");
        // Reported on the next turn, like every other outcome.
        QTimer::singleShot(0, this, [this, result] { Q_EMIT checkFinished(result); });
        return;
    }
    OutsideRequest request;
    request.url = *feedUrl_;
    request.headers = {
        {"User-Agent",
         QStringLiteral("KestrelFrames/%1").arg(runningVersion_.toString()).toUtf8()}};
    request.maximumAnswerBytes = maximumFeedBytes;
    request.timeout = std::chrono::milliseconds(timeoutMs);
    transfer_ = new OutsideTransfer(std::move(request), this);
    connect(transfer_, &OutsideTransfer::finished, this, &UpdateController::onFinished);
    // Emitted after transfer_ is set, so a slot reading canCheckForUpdates already sees false.
    Q_EMIT canCheckForUpdatesChanged(false);
}

void UpdateController::onFinished(const OutsideAnswer& answer) {
    // deleteLater because this runs inside the transfer's own finished emission.
    transfer_->deleteLater();
    transfer_ = nullptr;
    const UpdateCheckResult result = resultOf(answer);
    // transfer_ is cleared before both signals, so a slot on checkFinished can start the next
    // check at once.
    Q_EMIT canCheckForUpdatesChanged(canCheckForUpdates());
    Q_EMIT checkFinished(result);
}

UpdateCheckResult UpdateController::resultOf(const OutsideAnswer& answer) const {
    UpdateCheckResult result;
    result.runningVersion = runningVersion_;
    const int status = answer.status;
    // Tested first because a truncated answer can still carry status 200 and must not reach the
    // parser.
    if (answer.tooLarge) {
        result.errorText = tr("The update server sent more data than an update "
                              "notice can hold.");
    } else if (answer.timedOut) {
        result.errorText = tr("The update server did not answer in time.");
    } else if (!answer.answered()) {
        result.errorText = tr("The update server could not be reached: %1").arg(answer.failure);
    } else if (status >= 300 && status < 400) {
        result.errorText = tr("The update server answered with a redirect (HTTP "
                              "%1), which is not followed.")
                               .arg(status);
    } else if (status != 200) {
        result.errorText = tr("The update server answered with HTTP status %1.").arg(status);
    } else {
        // Only UpdateCheckError is caught; parseUpdateFeed reports every malformed feed that way.
        try {
            result.latest = parseUpdateFeed(answer.body);
        } catch (const UpdateCheckError& error) {
            result.errorText = error.text();
        }
    }
    return result;
}

} // namespace kf

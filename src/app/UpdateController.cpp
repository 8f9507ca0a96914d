#include "app/UpdateController.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace kf {

UpdateController::UpdateController(QUrl feedUrl, QVersionNumber runningVersion, QObject* parent)
    : QObject(parent), feedUrl_(std::move(feedUrl)), runningVersion_(std::move(runningVersion)) {
    network_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

UpdateController::~UpdateController() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

bool UpdateController::canCheckForUpdates() const {
    const bool usableFeed =
        feedUrl_.isValid() && !feedUrl_.host().isEmpty() &&
        (feedUrl_.scheme() == QLatin1String("https") || feedUrl_.scheme() == QLatin1String("http"));
    return usableFeed && !reply_;
}

void UpdateController::checkForUpdates() {
    if (!canCheckForUpdates())
        return;
    QNetworkRequest request(feedUrl_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("KestrelFrames/%1").arg(runningVersion_.toString()));
    request.setTransferTimeout(timeoutMs);

    body_.clear();
    tooLarge_ = false;
    reply_ = network_.get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateController::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &UpdateController::onFinished);
    Q_EMIT canCheckForUpdatesChanged(false);
}

void UpdateController::onReadyRead() {
    if (!takeBody(*reply_))
        reply_->abort();
}

bool UpdateController::takeBody(QNetworkReply& reply) {
    if (!tooLarge_) {
        body_ += reply.read(maximumFeedBytes + 1 - body_.size());
        tooLarge_ = body_.size() > maximumFeedBytes;
    }
    return !tooLarge_;
}

void UpdateController::onFinished() {
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    const UpdateCheckResult result = resultOf(*reply);
    Q_EMIT canCheckForUpdatesChanged(canCheckForUpdates());
    Q_EMIT checkFinished(result);
}

UpdateCheckResult UpdateController::resultOf(QNetworkReply& reply) {
    UpdateCheckResult result;
    result.runningVersion = runningVersion_;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!takeBody(reply)) {
        result.errorText = QStringLiteral("The update server sent more data than an update "
                                          "notice can hold.");
    } else if (status >= 300 && status < 400) {
        result.errorText = QStringLiteral("The update server answered with a redirect (HTTP "
                                          "%1), which is not followed.")
                               .arg(status);
    } else if (reply.error() == QNetworkReply::OperationCanceledError) {
        result.errorText = QStringLiteral("The update server did not answer in time.");
    } else if (reply.error() != QNetworkReply::NoError && status == 0) {
        result.errorText =
            QStringLiteral("The update server could not be reached: %1").arg(reply.errorString());
    } else if (status != 200) {
        result.errorText =
            QStringLiteral("The update server answered with HTTP status %1.").arg(status);
    } else {
        try {
            result.latest = parseUpdateFeed(body_);
        } catch (const UpdateCheckError& error) {
            result.errorText = error.text();
        }
    }
    body_.clear();
    return result;
}

} // namespace kf

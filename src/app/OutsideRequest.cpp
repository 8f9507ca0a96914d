#include "app/OutsideRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kf {

namespace {

// Keeps no cookie and offers none, whatever the request attributes say.
class RefusingCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

QNetworkRequest networkRequest(const OutsideRequest& outside) {
    QUrl url = outside.url;
    url.setUserInfo({}); // credentials never travel in an address
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(static_cast<int>(outside.timeout.count()));
    for (const auto& [name, value] : outside.headers)
        request.setRawHeader(name, value);
    return request;
}

} // namespace

OutsideTransfer::OutsideTransfer(OutsideRequest request, QObject* parent)
    : QObject(parent), request_(std::move(request)),
      network_(std::make_unique<QNetworkAccessManager>()) {
    network_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    network_->setCookieJar(new RefusingCookieJar(network_.get()));
    network_->setCache(nullptr);

    reply_ = network_->sendCustomRequest(networkRequest(request_), request_.method, request_.body);
    connect(reply_, &QNetworkReply::readyRead, this, &OutsideTransfer::readAvailable);
    connect(reply_, &QNetworkReply::finished, this, &OutsideTransfer::finish);
}

OutsideTransfer::~OutsideTransfer() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

void OutsideTransfer::readAvailable() {
    if (answer_.tooLarge)
        return;
    answer_.body += reply_->read(request_.maximumAnswerBytes + 1 - answer_.body.size());
    if (answer_.body.size() > request_.maximumAnswerBytes) {
        answer_.body.truncate(request_.maximumAnswerBytes);
        answer_.tooLarge = true;
        reply_->abort();
    }
}

void OutsideTransfer::finish() {
    readAvailable(); // what arrived with the end of the answer
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();

    answer_.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // Statuses of 400 and above come with an error code too, but they are answers.
    const bool transferFailed = error != QNetworkReply::NoError && answer_.status == 0;
    if (answer_.tooLarge) {
        // Stopped here on purpose: the status and the first part of the answer stand.
    } else if (error == QNetworkReply::OperationCanceledError) {
        // Nothing else cancels a transfer that is still ours: the server stayed silent.
        answer_.timedOut = true;
        answer_.status = 0;
        answer_.failure = tr("The server did not answer in time.");
    } else if (transferFailed) {
        answer_.failure = reply->errorString();
    }
    Q_EMIT finished(answer_);
}

} // namespace kf

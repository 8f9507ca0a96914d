#pragma once

#include "app/UpdateFeed.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVersionNumber>

class QNetworkReply;

namespace kf {

// Checks the maker's update feed on request. A check can start whenever the feed address is a
// usable web address and no other check is running. Redirects are not followed, no cookies are
// sent or kept and nothing is cached, so an answer always comes from the feed address itself.
class UpdateController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
public:
    explicit UpdateController(
        QUrl feedUrl = defaultUpdateFeedUrl(),
        QVersionNumber runningVersion = QVersionNumber::fromString(QStringLiteral(KF_VERSION)),
        QObject* parent = nullptr);
    ~UpdateController() override;

    bool canCheckForUpdates() const;
    // Starts a check at once; ignored when none can start. The answer is checkFinished.
    void checkForUpdates();

    // An answer larger than this is not an update feed.
    static constexpr qint64 maximumFeedBytes = 64 * 1024;
    static constexpr int timeoutMs = 30'000;

Q_SIGNALS:
    void canCheckForUpdatesChanged(bool canCheck);
    void checkFinished(const kf::UpdateCheckResult& result);

private:
    void onReadyRead();
    void onFinished();
    // Moves what has arrived into body_; false once the answer is too large to be a feed.
    bool takeBody(QNetworkReply& reply);
    UpdateCheckResult resultOf(QNetworkReply& reply);

    QUrl feedUrl_;
    QVersionNumber runningVersion_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    bool tooLarge_ = false;
};

} // namespace kf

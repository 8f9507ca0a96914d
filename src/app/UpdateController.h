#pragma once

#include "app/UpdateFeed.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVersionNumber>
#include <optional>

namespace kf {

class OutsideTransfer;
struct OutsideAnswer;

// Checks the maker's update feed on request, as an outside request (no redirects, cookies,
// cache or stored credentials; a size limit and a timeout). A check can start whenever no other
// check is running and the feed address is a usable web address. A build without a site has no
// feed: its check answers at once that there is no update source.
class UpdateController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
public:
    explicit UpdateController(
        std::optional<QUrl> feedUrl = defaultUpdateFeedUrl(),
        QVersionNumber runningVersion = QVersionNumber::fromString(QStringLiteral(KF_VERSION)),
        QObject* parent = nullptr);
    ~UpdateController() override;

    bool hasUpdateSource() const { return feedUrl_.has_value(); }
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
    void onFinished(const OutsideAnswer& answer);
    UpdateCheckResult resultOf(const OutsideAnswer& answer) const;

    std::optional<QUrl> feedUrl_;
    QVersionNumber runningVersion_;
    QPointer<OutsideTransfer> transfer_;
};

} // namespace kf

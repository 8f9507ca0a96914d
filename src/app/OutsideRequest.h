#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

namespace kf {

// One request to a server this program does not control (the update feed, the feedback
// endpoint). Every such request is made the same way, by OutsideTransfer: redirects are never
// followed (a redirecting answer is itself the answer), no cookie is sent or kept, nothing is
// read from or written to a cache, no credentials are stored or reused, the answer is read up to
// a size limit only, and a server that stays silent for `timeout` ends the transfer.
struct OutsideRequest {
    QUrl url;
    QByteArray method = "GET";
    QList<std::pair<QByteArray, QByteArray>> headers; // the only headers the program sets
    QByteArray body;
    qint64 maximumAnswerBytes = 64 * 1024;
    std::chrono::milliseconds timeout{30'000};
};

// What came back.
struct OutsideAnswer {
    int status = 0;        // the HTTP status; 0 when no HTTP answer arrived
    QByteArray body;       // at most the request's maximumAnswerBytes
    bool tooLarge = false; // the server sent more; reading stopped at the limit
    bool timedOut = false;
    // Why the transfer itself failed (no connection, timeout), in the system's words; empty
    // when an HTTP answer arrived, whatever its status.
    QString failure;

    bool answered() const { return failure.isEmpty() && status > 0; }
};

// Runs one OutsideRequest on its own network session, so that concurrent transfers share
// nothing. It starts when made and reports once through `finished`; destroying it first cancels
// the transfer without a report.
class OutsideTransfer : public QObject {
    Q_OBJECT
public:
    explicit OutsideTransfer(OutsideRequest request, QObject* parent = nullptr);
    ~OutsideTransfer() override;

Q_SIGNALS:
    void finished(const kf::OutsideAnswer& answer);

private:
    void readAvailable();
    void finish();

    OutsideRequest request_;
    std::unique_ptr<QNetworkAccessManager> network_;
    QPointer<QNetworkReply> reply_;
    OutsideAnswer answer_;
};

} // namespace kf

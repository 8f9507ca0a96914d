#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

namespace kf::test {

// A tiny HTTP/1.1 server on 127.0.0.1 for tests of network clients: it answers each request
// with the canned response set for its path (404 otherwise), closes the connection, and keeps
// every request it received. It runs on the test's own event loop.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers; // besides Content-Length
    };
    struct Request {
        QByteArray method;
        QByteArray path;                      // with the query, as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    LocalHttpServer();

    void setResponse(const QByteArray& path, Response response);
    // http://127.0.0.1:<port><path>
    QUrl url(const QByteArray& path) const;
    const QList<Request>& requests() const { return requests_; }
    QList<QByteArray> requestedPaths() const;

Q_SIGNALS:
    void requestReceived();

private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QByteArray, Response> responses_;
    QList<Request> requests_;
};

} // namespace kf::test

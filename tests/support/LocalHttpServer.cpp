/*
 * Serves canned HTTP responses on the loopback interface. The constructor listens on a port the
 * system picks and routes each accepted socket's readyRead to serve(). serve() gathers bytes on
 * the socket until the head and the Content-Length body are in, then parses and records the
 * request. It answers with the response stored for the path without its query, or 404, and closes
 * the connection. requestReceived is emitted only after the request is in requests() and the
 * answer is written, so a test woken by the signal already finds the request recorded.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>

namespace kf::test {

namespace {

// Only the five codes listed get their standard phrase; any other status goes out with the word
// "Status".
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    // No port is given, so the system picks a free one; url() reads it back with serverPort().
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // Takes every pending connection, because one newConnection signal can stand for several
        // sockets.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void LocalHttpServer::setResponse(const QByteArray& path, Response response) {
    // A later call for the same path replaces the earlier response. Routes are matched against the
    // path without its query.
    responses_.insert(path, std::move(response));
}

QUrl LocalHttpServer::url(const QByteArray& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2")
                    .arg(server_.serverPort())
                    .arg(QString::fromLatin1(path)));
}

QList<QByteArray> LocalHttpServer::requestedPaths() const {
    QList<QByteArray> paths;
    for (const Request& request : requests_)
        paths.append(request.path);
    return paths;
}

void LocalHttpServer::serve(QTcpSocket* socket) {
    // Wait until the head and the announced body have both arrived.
    QByteArray data = socket->property("pending").toByteArray() + socket->readAll();
    // A request can arrive over several readyRead calls, so the bytes so far live on the socket as
    // "pending" and each call parses all of them.
    socket->setProperty("pending", data);
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    Request request;
    // Splitting on '\n' leaves a '\r' at each line's end; trimmed() strips it below.
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    // A missing or non-numeric Content-Length counts as 0, meaning no body.
    const qsizetype bodyLength = request.headers.value("content-length", "0").toLongLong();
    // Example: head ends at index 100, so the body starts at 104; with Content-Length 10 the call
    // returns until data holds 114 bytes.
    if (data.size() - (headEnd + 4) < bodyLength)
        return;
    request.body = data.mid(headEnd + 4, bodyLength);
    socket->setProperty("pending", QByteArray());

    // "/a?x=1" routes as "/a", while request.path keeps the query.
    const QByteArray route = request.path.split('?').constFirst();
    const Response response = responses_.value(route, Response{404, "not found", {}});
    requests_.append(request);

    QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                        reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        answer += name + ": " + value + "\r\n";
    answer += "Content-Length: " + QByteArray::number(response.body.size()) +
              "\r\nConnection: close\r\n\r\n" + response.body;
    socket->write(answer);
    socket->disconnectFromHost();
    Q_EMIT requestReceived();
}

} // namespace kf::test

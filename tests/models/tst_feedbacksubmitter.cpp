/*
 * Drives FeedbackSubmitter against a local HTTP server and raw TCP servers to pin what goes over
 * the wire and how each outcome is reported. The submit helper builds a fresh submitter for one
 * draft, spies on its sent and failed signals, and spins the event loop until one of them fires,
 * so each call is an isolated submission. The checks cover the exact POST body and headers, how
 * answers map to errors, redirects that are not followed, timeouts, unreachable and non-HTTP
 * servers, cookies that are not shared, and a missing endpoint.
 */
#include "feedback/FeedbackForm.h"
#include "feedback/FeedbackSubmitter.h"

#include "support/LocalHttpServer.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace kf;
using kf::test::LocalHttpServer;

// QSignalSpy stores the failed argument as a QVariant, and FeedbackError must be a metatype to be
// read back with value().
Q_DECLARE_METATYPE(kf::FeedbackError)

namespace {

FeedbackEnvironment environment() {
    return {QStringLiteral("0.1.0"), QStringLiteral("abc1234"), QStringLiteral("Debian GNU/Linux"),
            QStringLiteral("12")};
}

FeedbackDraft draft() {
    FeedbackDraft draft;
    draft.type = FeedbackType::bug;
    draft.title = QStringLiteral("Crash on «export»");
    draft.body = QStringLiteral("Steps:\n1. open\n2. export & wait");
    draft.reporter = QStringLiteral("Zoë");
    draft.consent = true;
    return draft;
}

FeedbackConfig configFor(const QUrl& endpoint) {
    return FeedbackConfig{QStringLiteral("kestrelframes"), endpoint, Qt::blue, {}};
}

// A default Outcome, neither sent nor failed, means no signal arrived within the wait.
struct Outcome {
    bool sent = false;
    std::optional<FeedbackError> error;
};

Outcome submit(const QUrl& endpoint,
               std::chrono::milliseconds timeout = FeedbackSubmitter::defaultTimeout) {
    FeedbackSubmitter submitter(configFor(endpoint), environment(), timeout);
    QSignalSpy sent(&submitter, &FeedbackSubmitter::sent);
    QSignalSpy failed(&submitter, &FeedbackSubmitter::failed);
    submitter.submit(draft());
    // 20 seconds is far longer than any timeout used here, so only a submitter that never signals
    // produces the empty Outcome.
    if (!QTest::qWaitFor([&] { return !sent.isEmpty() || !failed.isEmpty(); }, 20'000))
        return {};
    Outcome outcome;
    outcome.sent = !sent.isEmpty();
    if (!failed.isEmpty())
        outcome.error = failed.first().first().value<FeedbackError>();
    return outcome;
}

} // namespace

class TestFeedbackSubmitter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Registering the type at runtime lets the spies record the FeedbackError argument of failed.
    void initTestCase() { qRegisterMetaType<FeedbackError>(); }

    void postsTheFormWithItsOneHeader() {
        LocalHttpServer server;
        server.setResponse("/feedback-submit.php", {200, "ok", {}});
        const Outcome outcome = submit(server.url("/feedback-submit.php"));
        QVERIFY(outcome.sent);
        QCOMPARE(server.requests().size(), 1);
        const LocalHttpServer::Request& request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/feedback-submit.php"));
        // The content type must match exactly, and no cookie or authorization header may appear.
        QCOMPARE(request.headers.value("content-type"),
                 QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
        QVERIFY(!request.headers.contains("cookie"));
        QVERIFY(!request.headers.contains("authorization"));
        QCOMPARE(request.body,
                 QByteArray("app=kestrelframes&type=bug"
                            "&title=Crash%20on%20%C2%ABexport%C2%BB"
                            "&body=Steps%3A%0A1.%20open%0A2.%20export%20%26%20wait"
                            "&reporter=Zo%C3%AB&email="
                            "&app_version=0.1.0%20%28abc1234%29"
                            "&os_version=Debian%20GNU%2FLinux%2012&consent=1&website="));
        // The body on the wire must equal the direct encoding of the form fields, which ties the
        // submitter to formFields and formURLEncode.
        QCOMPARE(request.body, formURLEncode(formFields(draft(), "kestrelframes", environment())));
    }

    void answers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << 200 << QByteArray() << true << "";
        QTest::newRow("429 empty")
            << 429 << QByteArray() << false << "Too many submissions — try later.";
        QTest::newRow("400 with text")
            << 400 << QByteArray("Missing title.\n") << false << "Missing title.";
        QTest::newRow("503 padded")
            << 503 << QByteArray("\n Back soon. \n") << false << "Back soon.";
        QTest::newRow("500 empty") << 500 << QByteArray() << false << "Server error (500).";
    }
    void answers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, sent);
        QFETCH(QString, message);
        LocalHttpServer server;
        server.setResponse("/submit", {status, body, {}});
        const Outcome outcome = submit(server.url("/submit"));
        // Sent and error exclude each other: exactly one of them is set for every row.
        QCOMPARE(outcome.sent, sent);
        QCOMPARE(outcome.error.has_value(), !sent);
        if (outcome.error)
            QCOMPARE(outcome.error->text(), message);
    }

    void redirectIsTheAnswerAndNotFollowed() {
        LocalHttpServer server;
        // The redirect points at a path that would answer 500, so following it would show up both
        // in the outcome and in the recorded paths.
        server.setResponse("/submit",
                           {302, {}, {{"Location", server.url("/elsewhere").toEncoded()}}});
        server.setResponse("/elsewhere", {500, "followed", {}});
        const Outcome outcome = submit(server.url("/submit"));
        QVERIFY(outcome.sent); // a redirecting answer counts as accepted
        QCOMPARE(server.requestedPaths(), QList<QByteArray>{"/submit"});
        // A followed redirect would have been asked for by the time a second request can be.
        LocalHttpServer probe;
        probe.setResponse("/", {200, {}, {}});
        submit(probe.url("/"));
        QCOMPARE(server.requestedPaths(), QList<QByteArray>{"/submit"});
    }

    void silentServerTimesOutAsANetworkError() {
        QTcpServer silent; // accepts the connection and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket*> held;
        // Accepted sockets are kept open and never read, so the request goes unanswered until the
        // 300 ms timeout fires.
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket* socket = silent.nextPendingConnection())
                held.append(socket);
        });
        const Outcome outcome =
            submit(QUrl(QStringLiteral("http://127.0.0.1:%1/submit").arg(silent.serverPort())),
                   std::chrono::milliseconds(300));
        QVERIFY(!outcome.sent);
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind(), FeedbackError::Kind::network);
        QVERIFY2(outcome.error->text().contains("in time"), qPrintable(outcome.error->text()));
    }

    void unreachableServerIsANetworkError() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        // Listening and then closing frees a port, so a connection to it is expected to be
        // refused.
        const quint16 port = closed.serverPort();
        closed.close();
        const Outcome outcome =
            submit(QUrl(QStringLiteral("http://127.0.0.1:%1/submit").arg(port)));
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind(), FeedbackError::Kind::network);
        QVERIFY(!outcome.error->text().isEmpty());
    }

    void noHttpAnswerIsANetworkError() {
        QTcpServer rude; // answers with something that is not HTTP, then hangs up
        QVERIFY(rude.listen(QHostAddress::LocalHost));
        connect(&rude, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket* socket = rude.nextPendingConnection()) {
                // The reply is written once request bytes arrive, so the submitter reads a line
                // that is not HTTP and then a closed connection.
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->write("hello\r\n\r\n");
                    socket->disconnectFromHost();
                });
            }
        });
        const Outcome outcome =
            submit(QUrl(QStringLiteral("http://127.0.0.1:%1/submit").arg(rude.serverPort())));
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind(), FeedbackError::Kind::network);
    }

    void submissionsShareNoCookies() {
        LocalHttpServer server;
        // The first answer sets a cookie. The second request, made by a new submitter, must not
        // carry it back.
        server.setResponse("/submit", {200, {}, {{"Set-Cookie", "session=1; Path=/"}}});
        QVERIFY(submit(server.url("/submit")).sent);
        QVERIFY(submit(server.url("/submit")).sent);
        QCOMPARE(server.requests().size(), 2);
        QVERIFY(!server.requests()[1].headers.contains("cookie"));
    }

    void withoutEndpointNothingIsSent() {
        FeedbackSubmitter submitter(FeedbackConfig{"kestrelframes", std::nullopt, Qt::blue, {}},
                                    environment());
        QSignalSpy failed(&submitter, &FeedbackSubmitter::failed);
        submitter.submit(draft());
        // wait only counts emissions after it starts, so passing here shows that failed is emitted
        // after submit returns rather than inside it.
        QVERIFY(failed.wait(5'000));
        QCOMPARE(failed.first().first().value<FeedbackError>().kind(),
                 FeedbackError::Kind::network);
    }
};

QTEST_GUILESS_MAIN(TestFeedbackSubmitter)
#include "tst_feedbacksubmitter.moc"

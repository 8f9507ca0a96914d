/*
 * Tests UpdateController by pointing it at a LocalHttpServer that serves canned feed responses,
 * then reading the UpdateCheckResult carried by its checkFinished signal. The helper check()
 * builds a controller, starts one check and waits for the signal, so each data row runs a full
 * request and parse. The cases cover version comparison, unreadable or oversized bodies, HTTP
 * errors, redirects, cookies, an unreachable port, overlapping checks, unusable feed addresses,
 * the default feed address and a build with no update source. The server records every request it
 * receives, so tests can count requests and look at their headers.
 */
#include "app/UpdateController.h"
#include "buildinfo/BuildInfo.h"

#include "support/LocalHttpServer.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace kf;
using kf::test::LocalHttpServer;

// Lets UpdateCheckResult be stored in a QVariant, so QSignalSpy can record the signal argument and
// value<UpdateCheckResult>() can get it back.
Q_DECLARE_METATYPE(kf::UpdateCheckResult)

namespace {

// Feeds are written with single quotes to keep them readable here.
QByteArray json(const char* text) {
    // Swaps every single quote for a double quote, so "{'version': '1.2'}" becomes {"version":
    // "1.2"}; none of the bodies written here need a single quote kept.
    return QByteArray(text).replace('\'', '"');
}

// Runs one check against `url` and returns what it found.
UpdateCheckResult check(const QUrl& url, const char* runningVersion = "1.2.0") {
    // The running version defaults to 1.2.0, which feeds() compares each result's runningVersion
    // against.
    UpdateController controller(url, QVersionNumber::fromString(runningVersion));
    QSignalSpy finished(&controller, &UpdateController::checkFinished);
    controller.checkForUpdates();
    // Waits up to ten seconds; on timeout a default-constructed result is returned instead of
    // stopping the test here.
    if (!finished.wait(10'000))
        return {};
    // The outer first() is the first emission and the inner first() is that emission's only
    // argument.
    return finished.first().first().value<UpdateCheckResult>();
}

} // namespace

class TestUpdateController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QSignalSpy can record checkFinished only once its argument type is registered with the
    // meta-type system.
    void initTestCase() { qRegisterMetaType<UpdateCheckResult>(); }

    // Each row gives the status and body served, the version expected to be read, whether that
    // version counts as newer than 1.2.0, the download address kept, and a fragment the error text
    // must contain if the check fails.
    void feeds_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("latest"); // empty: the check fails
        QTest::addColumn<bool>("updateAvailable");
        QTest::addColumn<QString>("downloadUrl");
        QTest::addColumn<QString>("errorContains");

        QTest::newRow("newer") << 200
                               << QByteArray(
                                      json("{'version': '1.3.0', 'url': 'https://example.org/dl'}"))
                               << "1.3.0" << true << "https://example.org/dl"
                               << "";
        // A feed version equal to the running one, written with fewer parts, is not offered as an
        // update.
        QTest::newRow("same") << 200 << json("{'version': '1.2'}") << "1.2" << false << ""
                              << "";
        QTest::newRow("older") << 200 << json("{'version': '1.1.9'}") << "1.1.9" << false << ""
                               << "";
        // 1.10.0 must rank above 1.2.0, which holds only if versions are compared part by part as
        // numbers and not as text.
        QTest::newRow("minor above nine")
            << 200 << json("{'version': '1.10.0'}") << "1.10.0" << true << ""
            << "";
        // A file URL in the feed still gives the version and the update flag, but the download
        // address comes back empty.
        QTest::newRow("local file is not offered")
            << 200 << json("{'version': '2.0', 'url': 'file:///etc/passwd'}") << "2.0" << true << ""
            << "";
        // Bodies that do not parse as JSON fail with "could not be read", and so does the empty
        // body below.
        QTest::newRow("not json") << 200 << QByteArray("<html>moved</html>") << "" << false << ""
                                  << "could not be read";
        QTest::newRow("truncated") << 200 << json("{'version': '1.3") << "" << false << ""
                                   << "could not be read";
        // Valid JSON that is not an object fails on its form.
        QTest::newRow("array") << 200 << json("['1.3.0']") << "" << false << ""
                               << "expected form";
        // The version must be present, must be a string, and must carry no suffix such as "beta".
        QTest::newRow("no version")
            << 200 << json("{'url': 'https://example.org'}") << "" << false << ""
            << "valid version";
        QTest::newRow("number version") << 200 << json("{'version': 2}") << "" << false << ""
                                        << "valid version";
        QTest::newRow("suffixed version")
            << 200 << json("{'version': '1.3beta'}") << "" << false << ""
            << "valid version";
        QTest::newRow("empty body") << 200 << QByteArray() << "" << false << ""
                                    << "could not be read";
        // The notes alone are maximumFeedBytes long, so with the JSON around them the body is over
        // the limit and the check fails on size.
        QTest::newRow("too large")
            << 200
            << json("{'version': '1.3', 'notes': '") +
                   QByteArray(UpdateController::maximumFeedBytes, 'x') + json("'}")
            << "" << false << ""
            << "more data";
        // A non-success status fails with its code in the error text, even when the body holds a
        // newer valid version.
        QTest::newRow("server error") << 500 << json("{'version': '9.0'}") << "" << false << ""
                                      << "500";
        QTest::newRow("missing") << 404 << QByteArray("nope") << "" << false << ""
                                 << "404";
    }
    void feeds() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, latest);
        QFETCH(bool, updateAvailable);
        QFETCH(QString, downloadUrl);
        QFETCH(QString, errorContains);

        LocalHttpServer server;
        server.setResponse("/kestrel-frames/updates.json", {status, body, {}});
        // Each row serves its body at one path and runs a single check against it.
        const UpdateCheckResult result = check(server.url("/kestrel-frames/updates.json"));

        QCOMPARE(result.runningVersion, QVersionNumber(1, 2, 0));
        // An empty expected version marks a row that must fail.
        QCOMPARE(result.failed(), latest.isEmpty());
        QCOMPARE(result.updateAvailable(), updateAvailable);
        // Every result, whether it failed or not, must have a summary.
        QVERIFY(!result.summary().isEmpty());
        if (result.failed()) {
            QVERIFY2(result.errorText.contains(errorContains), qPrintable(result.errorText));
        } else {
            QCOMPARE(result.latest->version, QVersionNumber::fromString(latest));
            QCOMPARE(result.latest->downloadUrl.toString(), downloadUrl);
        }
    }

    void newerVersionIsNamed() {
        LocalHttpServer server;
        server.setResponse("/feed", {200, json("{'version': '1.3.0', 'notes': ' Faster. '}"), {}});
        const UpdateCheckResult result = check(server.url("/feed"));
        QCOMPARE(result.summary(), "Kestrel Frames 1.3.0 is available. You have version 1.2.0.");
        // The notes lose their leading and trailing spaces.
        QCOMPARE(result.latest->notes, "Faster.");
    }

    void redirectIsNotFollowed() {
        LocalHttpServer server;
        // /feed answers 302 toward a path that would serve 9.0; the check must fail instead of
        // going there.
        server.setResponse("/feed",
                           {302, {}, {{"Location", server.url("/elsewhere").toEncoded()}}});
        server.setResponse("/elsewhere", {200, json("{'version': '9.0'}"), {}});
        const UpdateCheckResult result = check(server.url("/feed"));
        QVERIFY(result.failed());
        QVERIFY2(result.errorText.contains("redirect"), qPrintable(result.errorText));
        // A redirect would be followed before that answer; one more check comes after it.
        QVERIFY(check(server.url("/feed")).failed());
        // Only the two /feed requests arrive, so /elsewhere was never asked for.
        QCOMPARE(server.requestedPaths(), (QList<QByteArray>{"/feed", "/feed"}));
    }

    void requestCarriesNoCookies() {
        LocalHttpServer server;
        // The first answer sets a cookie; the second request is then checked for any cookie
        // header.
        server.setResponse("/feed", {200, json("{'version': '1.0'}"), {{"Set-Cookie", "id=42"}}});
        UpdateController controller(server.url("/feed"), QVersionNumber(1, 2));
        QSignalSpy finished(&controller, &UpdateController::checkFinished);
        controller.checkForUpdates();
        QVERIFY(finished.wait(10'000));
        controller.checkForUpdates();
        QVERIFY(finished.wait(10'000));
        QCOMPARE(server.requests().size(), 2);
        QVERIFY(!server.requests()[1].headers.contains("cookie"));
    }

    void unreachableServer() {
        QTcpServer closed; // a port that was free a moment ago and refuses connections now
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        // Closing the listener frees the port, so connecting to it is refused and the check must
        // report the server as unreachable.
        closed.close();
        const UpdateCheckResult result =
            check(QUrl(QStringLiteral("http://127.0.0.1:%1/feed").arg(port)));
        QVERIFY(result.failed());
        QVERIFY2(result.errorText.contains("could not be reached"), qPrintable(result.errorText));
    }

    // While a check runs, canCheckForUpdates is false and a second call does nothing: one finished
    // signal, one request, and exactly two change notifications, false and then true.
    void oneCheckAtATime() {
        LocalHttpServer server;
        server.setResponse("/feed", {200, json("{'version': '1.0'}"), {}});
        UpdateController controller(server.url("/feed"), QVersionNumber(1, 2));
        QSignalSpy canCheck(&controller, &UpdateController::canCheckForUpdatesChanged);
        QSignalSpy finished(&controller, &UpdateController::checkFinished);
        QVERIFY(controller.canCheckForUpdates());

        controller.checkForUpdates();
        QVERIFY(!controller.canCheckForUpdates());
        controller.checkForUpdates(); // ignored while the first runs
        QVERIFY(finished.wait(10'000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(controller.canCheckForUpdates());
        QCOMPARE(canCheck.size(), 2);
        QCOMPARE(canCheck[0].first().toBool(), false);
        QCOMPARE(canCheck[1].first().toBool(), true);
    }

    // A missing URL, a URL with no host, and a file URL all leave the controller unable to check.
    void unusableFeedAddressCannotCheck_data() {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("empty") << QUrl();
        QTest::newRow("no host") << QUrl("https:///updates.json");
        QTest::newRow("file") << QUrl("file:///tmp/updates.json");
    }
    void unusableFeedAddressCannotCheck() {
        QFETCH(QUrl, url);
        UpdateController controller(url, QVersionNumber(1, 0));
        QVERIFY(!controller.canCheckForUpdates());
        QSignalSpy finished(&controller, &UpdateController::checkFinished);
        controller.checkForUpdates();
        // Waits 50 ms and expects no signal, because checkForUpdates does nothing for these
        // addresses.
        QVERIFY(!finished.wait(50));
    }

    // The default feed exists only when the build has a site host; it is then an https address on
    // that host at a fixed path.
    void defaultFeedIsOnTheSiteHost() {
        const std::optional<QUrl> url = defaultUpdateFeedUrl();
        QCOMPARE(url.has_value(), !build::siteHost().isEmpty());
        if (url) {
            QCOMPARE(url->scheme(), "https");
            QCOMPARE(url->authority(), build::siteHost());
            QCOMPARE(url->path(), "/kestrel-frames/updates.json");
        }
    }

    // With no feed address at all, unlike an unusable one, checking stays enabled and ends with a
    // failed result that has noUpdateSource set.
    void withoutASourceTheCheckSaysSo() {
        UpdateController controller(std::nullopt, QVersionNumber(1, 0));
        QVERIFY(!controller.hasUpdateSource());
        QVERIFY(controller.canCheckForUpdates()); // the menu item answers, it is not greyed
        QSignalSpy finished(&controller, &UpdateController::checkFinished);
        controller.checkForUpdates();
        QVERIFY(finished.wait(5'000));
        const auto result = finished.first().first().value<UpdateCheckResult>();
        QVERIFY(result.noUpdateSource);
        QVERIFY(result.failed());
        QCOMPARE(result.summary(), "This build of Kestrel Frames has no update source.");
    }
};

QTEST_GUILESS_MAIN(TestUpdateController)
#include "tst_updatecontroller.moc"

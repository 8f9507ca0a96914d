/*
 * Tests the about and feedback settings. It checks which site hosts MakerSite accepts and the
 * https addresses it builds, how the donate URL gains its app query item, what feedbackConfig
 * copies from the record, which about links appear and in what order, the credits HTML, the
 * program's own record with and without a site, and the library licence list. bare() gives a
 * record with no optional address set, so each test switches on only what it checks.
 */
#include "about/AboutCredits.h"
#include "about/CitizenshipConfig.h"
#include "about/LibraryLicences.h"
#include "about/MakerSite.h"
#include "buildinfo/BuildInfo.h"

#include <QTest>

using namespace kf;

namespace {

CitizenshipConfig bare() {
    CitizenshipConfig config;
    config.appID = QStringLiteral("kestrelframes");
    config.appName = QStringLiteral("Kestrel Frames");
    config.accent = Qt::red;
    config.feedbackEndpoint = std::nullopt;
    config.donateBaseURL = std::nullopt;
    return config;
}

// Keeps link order so that tests can compare both which links appear and their order.
QStringList titles(const QList<AboutLink>& links) {
    QStringList found;
    for (const AboutLink& link : links)
        found << link.title;
    return found;
}

} // namespace

class TestCitizenship : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only a bare host, optionally with a port, is accepted. A scheme, path, user part, query or
    // space is refused, and an empty host means no site.
    void siteHosts_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("name") << "example.org" << true;
        QTest::newRow("with port") << "example.org:8443" << true;
        QTest::newRow("empty: no site") << "" << false;
        QTest::newRow("scheme") << "http://example.org" << false;
        QTest::newRow("path") << "example.org/evil" << false;
        QTest::newRow("user") << "me@example.org" << false;
        QTest::newRow("query") << "example.org?x" << false;
        QTest::newRow("space") << "example .org" << false;
    }
    void siteHosts() {
        QFETCH(QString, host);
        QFETCH(bool, accepted);
        const std::optional<MakerSite> site = MakerSite::onHost(host);
        QCOMPARE(site.has_value(), accepted);
        if (!site)
            return;
        // Every address of the site is https on that host.
        for (const QUrl& url : {site->updateFeed(), site->feedbackEndpoint(), site->donatePage(),
                                site->productPage(), site->privacyPage()}) {
            QCOMPARE(url.scheme(), "https");
            QCOMPARE(url.authority(), host);
        }
        QCOMPARE(site->feedbackEndpoint().path(), "/feedback-submit.php");
        QCOMPARE(site->donatePage().path(), "/donate.html");
        QCOMPARE(site->productPage().path(), "/kestrelframes");
        QCOMPARE(site->privacyPage().path(), "/privacy");
        QCOMPARE(site->updateFeed().path(), "/kestrel-frames/updates.json");
    }

    // A configured site exists exactly when the build's site host is non-empty, and the default
    // feedback endpoint follows that.
    void configuredSiteIsTheBuildSetting() {
        QCOMPARE(MakerSite::configured().has_value(), !build::siteHost().isEmpty());
        QCOMPARE(CitizenshipConfig::defaultFeedbackEndpoint().has_value(),
                 MakerSite::configured().has_value());
    }

    // Each row checks that app=<id> is appended as the last query item, that existing items (even
    // an earlier app) are kept before it, that spaces and non-ASCII characters are percent-encoded
    // from UTF-8, and that the item goes before any fragment.
    void donateURL_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("appID");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "https://example.org/donate.html"
                               << "kestrelframes"
                               << "https://example.org/donate.html?app=kestrelframes";
        QTest::newRow("existing items kept first")
            << "https://example.org/donate.html?ref=x"
            << "kestrelframes"
            << "https://example.org/donate.html?ref=x&app=kestrelframes";
        QTest::newRow("existing app item kept, ours last")
            << "https://example.org/d?app=old&z=1"
            << "kestrelframes"
            << "https://example.org/d?app=old&z=1&app=kestrelframes";
        QTest::newRow("spaces and non-ASCII encoded")
            << "https://example.org/d%20page.html" << QStringLiteral("kestrel frames ü")
            << "https://example.org/d%20page.html?app=kestrel%20frames%20%C3%BC";
        QTest::newRow("fragment stays") << "https://example.org/d#top"
                                        << "k"
                                        << "https://example.org/d?app=k#top";
    }
    void donateURL() {
        QFETCH(QString, base);
        QFETCH(QString, appID);
        QFETCH(QString, expected);
        CitizenshipConfig config = bare();
        config.appID = appID;
        config.donateBaseURL = QUrl(base);
        // Dereferencing is fine here because every row sets a base.
        QCOMPARE(QString::fromUtf8(config.donateURL()->toEncoded()), expected);
    }

    // Without a base there is no donate URL at all. The unclosed bracket makes an invalid QUrl,
    // which comes back as it is with no app item added.
    void noDonationPageMeansNoDonateURL() {
        QVERIFY(!bare().donateURL());
        CitizenshipConfig broken = bare();
        broken.donateBaseURL = QUrl(QStringLiteral("http://[::1"));
        QCOMPARE(broken.donateURL(), broken.donateBaseURL); // unchanged, still opened
    }

    // Checks that the app ID, endpoint and accent are copied and that the log provider is carried
    // over and still callable.
    void feedbackConfigComesFromTheRecord() {
        CitizenshipConfig config = bare();
        config.feedbackEndpoint = QUrl(QStringLiteral("https://example.org/feedback-submit.php"));
        config.logProvider = [] { return std::optional<QString>(QStringLiteral("log")); };
        const FeedbackConfig feedback = config.feedbackConfig();
        QCOMPARE(feedback.appID, "kestrelframes");
        QCOMPARE(feedback.endpoint, config.feedbackEndpoint);
        QCOMPARE(feedback.accent, QColor(Qt::red));
        QVERIFY(feedback.logProvider);
        QCOMPARE(feedback.logProvider().value(), "log");
    }

    // The boolean columns say which optional addresses to set. The expected order is Website, Tip
    // Jar, Privacy, then Email, and an email that is not an address adds no link.
    void credits_data() {
        QTest::addColumn<bool>("website");
        QTest::addColumn<bool>("donate");
        QTest::addColumn<bool>("privacy");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("nothing configured") << false << false << false << "" << QStringList{};
        QTest::newRow("only the tip jar") << false << true << false << "" << QStringList{"Tip Jar"};
        QTest::newRow("everything") << true << true << true << "help@example.org"
                                    << QStringList{"Website", "Tip Jar", "Privacy", "Email"};
        QTest::newRow("no tip jar without a site") << true << false << true << "help@example.org"
                                                   << QStringList{"Website", "Privacy", "Email"};
        QTest::newRow("bad address leaves out Email")
            << false << true << false << "not an address" << QStringList{"Tip Jar"};
    }
    void credits() {
        QFETCH(bool, website);
        QFETCH(bool, donate);
        QFETCH(bool, privacy);
        QFETCH(QString, email);
        QFETCH(QStringList, links);
        CitizenshipConfig config = bare();
        if (website)
            config.websiteURL = QUrl(QStringLiteral("https://example.org/kestrelframes"));
        if (donate)
            config.donateBaseURL = QUrl(QStringLiteral("https://example.org/donate.html"));
        if (privacy)
            config.privacyURL = QUrl(QStringLiteral("https://example.org/privacy"));
        if (!email.isEmpty())
            config.supportEmail = email;
        const QList<AboutLink> found = aboutLinks(config);
        QCOMPARE(titles(found), links);
        // Email is always last and is written as a mailto link.
        if (links.contains("Email"))
            QCOMPARE(found.constLast().url.toString(), "mailto:help@example.org");
        // The Tip Jar link uses donateURL, which has the app item, not the raw base.
        if (links.contains("Tip Jar"))
            QCOMPARE(found[links.indexOf("Tip Jar")].url, *config.donateURL());
    }

    // Two links are joined by exactly four non-breaking spaces with none at either end. The
    // ampersand in the href is escaped, and an empty list gives an empty string.
    void creditsLineSeparatesWithFourSpaces() {
        const QString html = creditsHtml({{"Website", QUrl("https://example.org/a?b=1&c=2")},
                                          {"Tip Jar", QUrl("https://example.org/d")}},
                                         Qt::blue);
        QCOMPARE(html.count("&nbsp;"), 4);
        QVERIFY(html.contains("href=\"https://example.org/a?b=1&amp;c=2\""));
        QVERIFY(!html.startsWith("&nbsp;") && !html.endsWith("&nbsp;"));
        QCOMPARE(creditsHtml({}, Qt::blue), QString());
    }

    // With a site, the program's record gets the donate and feedback addresses from it. Email is
    // absent from the links because no support address is set.
    void theProgramsOwnRecord() {
        const CitizenshipConfig withSite =
            kestrelFramesCitizenship(MakerSite::onHost("example.org"), Qt::red);
        QCOMPARE(withSite.appID, "kestrelframes");
        QCOMPARE(withSite.appName, "Kestrel Frames");
        QCOMPARE(withSite.donateURL()->toString(),
                 "https://example.org/donate.html?app=kestrelframes");
        QCOMPARE(titles(aboutLinks(withSite)), (QStringList{"Website", "Tip Jar", "Privacy"}));
        QCOMPARE(withSite.feedbackConfig().endpoint->toString(),
                 "https://example.org/feedback-submit.php");

        // Without a site there is no feedback endpoint, no donate URL and no links at all.
        const CitizenshipConfig withoutSite = kestrelFramesCitizenship(std::nullopt, Qt::red);
        QVERIFY(!withoutSite.feedbackEndpoint && !withoutSite.donateURL());
        QVERIFY(aboutLinks(withoutSite).isEmpty());
    }

    // Each entry needs a licence name and valid licence text. The listed libraries must all be
    // present, and each missing name is passed as the failure message.
    void everyLibraryHasALicence() {
        QStringList names;
        for (const LibraryLicence& library : libraryLicences()) {
            names << library.library;
            QVERIFY(!library.licence.isEmpty());
            QVERIFY(library.licenceText.isValid());
        }
        for (const char* expected : {"Qt 6", "FFmpeg", "libmpv", "libheif", "x265", "libwebp",
                                     "libjpeg-turbo", "libpng", "cmark-gfm"})
            QVERIFY2(names.contains(expected), expected);
    }
};

QTEST_GUILESS_MAIN(TestCitizenship)
#include "tst_citizenship.moc"

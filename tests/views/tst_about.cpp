/*
 * Tests the About dialog, the licence dialogs, the About presenter and the Help menu of the full
 * app. OpenedUrls captures every address handed to the desktop, so a test can check links without
 * anything actually opening. config() builds a citizenship config either with only the required
 * fields or with all four optional links. init() clears the stored settings before each test
 * function, so one test's leftovers never reach the next.
 */
#include "about/widgets/AboutDialog.h"
#include "about/widgets/AboutPresenter.h"
#include "about/widgets/LicenceTextDialog.h"
#include "about/widgets/LicencesDialog.h"
#include "app/AppSettings.h"
#include "app/UpdateController.h"
#include "buildinfo/BuildInfo.h"
#include "feedback/widgets/FeedbackPresenter.h"
#include "shell/AppMenus.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kf;

namespace {

// Always reports light, so the app is built without asking the desktop which scheme it uses.
class LightScheme : public ColorSchemeSource {
public:
    std::optional<ColorScheme> colorScheme() override { return ColorScheme::light; }
};

// Catches the addresses the program asks the desktop to open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // QDesktopServices calls the handler's method by name, so open must stay declared as a slot.
    OpenedUrls() {
        for (const char* scheme : {"https", "mailto", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Unregistering here keeps later tests from routing addresses to an object that no longer
    // exists.
    ~OpenedUrls() override {
        for (const char* scheme : {"https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

// With everything false, the feedback endpoint and donate link are set to absent explicitly. With
// everything true, the website, donate, privacy and email links are added.
CitizenshipConfig config(bool everything) {
    CitizenshipConfig config;
    config.appID = QStringLiteral("kestrelframes");
    config.appName = QStringLiteral("Kestrel Frames");
    config.accent = Qt::darkCyan;
    config.feedbackEndpoint = std::nullopt;
    config.donateBaseURL = std::nullopt;
    if (everything) {
        config.donateBaseURL = QUrl(QStringLiteral("https://example.org/donate.html"));
        config.websiteURL = QUrl(QStringLiteral("https://example.org/kestrelframes"));
        config.privacyURL = QUrl(QStringLiteral("https://example.org/privacy"));
        config.supportEmail = QStringLiteral("help@example.org");
    }
    return config;
}

// Hidden actions are skipped and separators become "-", so the result compares directly with the
// lists the tests expect.
QStringList visibleItems(QMenu& menu) {
    QStringList items;
    for (QAction* action : menu.actions()) {
        if (action->isVisible())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return items;
}

// Mnemonic ampersands are stripped from titles before comparing. qFatal ends the whole run if no
// Help menu is found.
QMenu& helpMenu(KestrelApp& app) {
    for (QAction* action : app.window().menuBar()->actions()) {
        if (action->menu() && action->menu()->title().remove('&') == "Help")
            return *action->menu();
    }
    qFatal("no Help menu");
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { openSettings()->clear(); }

    void aboutShowsNameVersionAndLinks_data() {
        QTest::addColumn<bool>("everything");
        QTest::addColumn<QStringList>("links");
        // The links column holds the visible link texts in the order they should appear; with no
        // optional fields there are none.
        QTest::newRow("nothing optional") << false << QStringList{};
        QTest::newRow("everything")
            << true << QStringList{"Website", "Tip Jar", "Privacy", "Email"};
    }
    void aboutShowsNameVersionAndLinks() {
        QFETCH(bool, everything);
        QFETCH(QStringList, links);
        OpenedUrls opened;
        AboutDialog about(config(everything));
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), "About Kestrel Frames");
        QCOMPARE(about.findChild<QLabel*>("aboutVersion")->text(),
                 QStringLiteral("Version %1 (%2)").arg(build::version(), build::commit()));
        QVERIFY(!about.findChild<QLabel*>("aboutIcon")->pixmap().isNull());

        QLabel& credits = about.creditsLabel();
        QCOMPARE(credits.isVisible(), !links.isEmpty());
        QCOMPARE(credits.alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        // Every link of the line opens its address on the desktop, in order.
        QTextDocument document;
        document.setHtml(credits.text());
        // The credits are separated by four non-breaking spaces. toRawText is used because it
        // keeps those characters, whereas toPlainText would turn them into ordinary spaces.
        // SkipEmptyParts makes an empty credits text split into an empty list.
        QCOMPARE(document.toRawText().split(QString(4, QChar::Nbsp), Qt::SkipEmptyParts), links);
        // Splitting the raw HTML on href=" and dropping the first piece leaves one piece per link.
        // Each piece is cut at the closing quote, and &amp; is unescaped because a query string in
        // an attribute arrives escaped.
        const QStringList hrefs = [&] {
            QStringList found;
            for (const QString& piece : credits.text().split("href=\"").mid(1))
                found << piece.section('"', 0, 0).replace("&amp;", "&");
            return found;
        }();
        // Emitting linkActivated does what a click on that link would do.
        for (const QString& href : hrefs)
            Q_EMIT credits.linkActivated(href);
        QList<QUrl> expected;
        // The donate link is expected to carry the app's id as a query, so donate.html becomes
        // donate.html?app=kestrelframes.
        if (everything)
            expected = {QUrl("https://example.org/kestrelframes"),
                        QUrl("https://example.org/donate.html?app=kestrelframes"),
                        QUrl("https://example.org/privacy"), QUrl("mailto:help@example.org")};
        QCOMPARE(opened.urls, expected);
    }

    void licencesAreReachable() {
        OpenedUrls opened;
        AboutDialog about(config(false));
        about.show();
        // The program's own terms are stated, as its package states them.
        QCOMPARE(about.findChild<QLabel*>("aboutLicence")->text(), programLicence());
        QVERIFY(programLicence().contains("All rights reserved"));
        about.findChild<QPushButton*>("licencesButton")->click();
        auto* licences = about.findChild<LicencesDialog*>();
        QVERIFY(licences);
        QTRY_VERIFY(licences->isVisible());
        QCOMPARE(licences->findChild<QLabel*>("programLicence")->text(), programLicence());
        QLabel& table = *licences->findChild<QLabel*>("licenceTable");
        for (const char* library : {"Qt 6", "FFmpeg", "libmpv", "libheif", "x265", "libwebp",
                                    "libjpeg-turbo", "libpng", "cmark-gfm"})
            QVERIFY2(table.text().contains(library), library);

        // A link shows its licence in the program, never through the desktop.
        const QList<LibraryLicence> libraries = libraryLicences();
        // The link at index i in the table is piece i+1 of the split, because the first piece is
        // the text before any link. Indices 0 and 2 pick two entries from libraryLicences().
        for (int i : {0, 2}) {
            const QString href = table.text().split("href=\"").at(i + 1).section('"', 0, 0);
            Q_EMIT table.linkActivated(href);
            LicenceTextDialog* shown = licences->licenceText();
            QVERIFY(shown);
            QTRY_VERIFY(shown->isVisible());
            QCOMPARE(shown->windowTitle(), libraries[i].library + " Licence");
            const std::optional<QString> installed = installedLicenceText(libraries[i]);
            QCOMPARE(shown->text(), installed.value_or(QString()));
            // The address field is empty exactly when the licence text was found installed on this
            // computer.
            QCOMPARE(shown->address().isEmpty(), installed.has_value());
        }
        QVERIFY(opened.urls.isEmpty());
    }

    void licenceTextOrWhereItIs() {
        QTemporaryDir folder;
        QFile file(folder.filePath("copyright"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Permission is hereby granted, free of charge\n");
        file.close();
        LicenceTextDialog dialog;
        // A licence file that exists locally is read and shown as text, with no address.
        dialog.showLicence({"libexample", "MIT", "tests", QUrl::fromLocalFile(file.fileName())});
        QCOMPARE(dialog.text(), "Permission is hereby granted, free of charge\n");
        QVERIFY(dialog.address().isEmpty());

        // Not on this computer: the address, to copy or to open.
        OpenedUrls opened;
        const QUrl web("https://example.org/COPYING");
        dialog.showLicence({"libexample", "MIT", "tests", web});
        QVERIFY(dialog.text().isEmpty());
        QCOMPARE(dialog.address(), web.toString());
        // Only the explicit open button hands the address to the desktop.
        dialog.findChild<QPushButton*>("openLicenceButton")->click();
        QCOMPARE(opened.urls, QList<QUrl>{web});
        QVERIFY(dialog.problem().isEmpty());

        // A file that is gone is no text either.
        dialog.showLicence(
            {"libexample", "MIT", "tests", QUrl::fromLocalFile(folder.filePath("x"))});
        QVERIFY(dialog.text().isEmpty());
        QVERIFY(!dialog.address().isEmpty());
    }

    // The presenter keeps at most one dialog: presenting again returns the same one, and a new one
    // is made only after the first is gone.
    void oneAboutAtATime() {
        AboutPresenter presenter(config(false));
        presenter.present(nullptr);
        QPointer<AboutDialog> first = presenter.dialog();
        presenter.present(nullptr);
        QCOMPARE(presenter.dialog(), first.data());
        first->close();
        // The QPointer clears only once the closed dialog is destroyed, so the test waits for
        // that.
        QTRY_VERIFY(!first);
        presenter.present(nullptr);
        QVERIFY(presenter.dialog());
    }

    void menusWithASite() {
        OpenedUrls opened;
        // Given a site host, the app derives its donate link, update source and feedback endpoint
        // from that host.
        KestrelApp app(std::make_unique<LightScheme>(), MakerSite::onHost("example.org"));
        QCOMPARE(visibleItems(helpMenu(app)),
                 (QStringList{"Kestrel Frames Help", "-", "Send Feedback…", "-", "Leave a Tip", "-",
                              "Check for Updates…", "About Kestrel Frames"}));
        AppMenus& menus = app.menus();
        // The tip action becomes enabled only some time after construction, so the test waits for
        // it.
        QTRY_VERIFY(menus.leaveTipAction().isEnabled());
        menus.leaveTipAction().trigger();
        QCOMPARE(opened.urls,
                 QList<QUrl>{QUrl("https://example.org/donate.html?app=kestrelframes")});
        QVERIFY(app.updates().hasUpdateSource());
        QCOMPARE(app.citizenship().feedbackEndpoint->toString(),
                 "https://example.org/feedback-submit.php");
    }

    void menusWithoutASite() {
        // Without a site, the Leave a Tip item and its separator are absent from the Help menu.
        KestrelApp app(std::make_unique<LightScheme>(), std::nullopt);
        QCOMPARE(visibleItems(helpMenu(app)),
                 (QStringList{"Kestrel Frames Help", "-", "Send Feedback…", "-",
                              "Check for Updates…", "About Kestrel Frames"}));
        AppMenus& menus = app.menus();
        // Every item answers: the update check says there is no source, the form copies.
        QTRY_VERIFY(menus.sendFeedbackAction().isEnabled());
        QVERIFY(menus.aboutAction().isEnabled());
        QVERIFY(menus.checkForUpdatesAction().isEnabled());
        QVERIFY(!app.updates().hasUpdateSource());
        QSignalSpy checked(&app.updates(), &UpdateController::checkFinished);
        menus.checkForUpdatesAction().trigger();
        // The check signals that it finished even though there is no update source to ask.
        QVERIFY(checked.wait(5'000));
    }

    void menuItemsOpenTheirWindows() {
        KestrelApp app(std::make_unique<LightScheme>(), std::nullopt);
        app.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        QTRY_VERIFY(app.menus().sendFeedbackAction().isEnabled());
        app.menus().sendFeedbackAction().trigger();
        QDialog* form = app.feedback().window();
        QVERIFY(form);
        // Sending feedback a second time reuses the same form instead of creating another.
        QCOMPARE(form->parentWidget(), &app.window()); // a sheet on the main window
        QVERIFY(form->findChild<QPushButton*>("copyReportButton"));
        app.menus().sendFeedbackAction().trigger();
        QCOMPARE(app.feedback().window(), form);

        app.menus().aboutAction().trigger();
        QVERIFY(app.about().dialog());
        QTRY_VERIFY(app.about().dialog()->isVisible());
    }
};

// QTEST_MAIN creates the application object that the widgets and menus need before running the
// test functions.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"

/*
 * Qt Test cases for the feedback form. Some cases build FeedbackView directly from a
 * FeedbackConfig and a FeedbackEnvironment; others go through FeedbackPresenter, which owns the
 * window that holds a view. Widgets are found by object name, and a missing one aborts the whole
 * run. Sending goes to a LocalHttpServer with canned responses per path, so its recorded requests
 * show what reached the wire. Message boxes and file dialogs are answered by handlers registered
 * before the click or key that opens them, because those dialogs block until answered.
 */
#include "feedback/FeedbackSubmitter.h"
#include "feedback/widgets/ConsentBox.h"
#include "feedback/widgets/FeedbackPresenter.h"
#include "feedback/widgets/FeedbackView.h"
#include "ui/AppPalette.h"
#include "ui/ProSegmented.h"

#include "support/LocalHttpServer.h"
#include "support/ModalDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kf;
using kf::test::LocalHttpServer;

namespace {

// The accent passed in every config, compared against the status line's colour to tell which
// colour the form chose.
const QColor accent(0x2F, 0x80, 0xED);

// Version, commit, system name and system version, which the form joins into "v0.1.0 (abc1234) ·
// Debian GNU/Linux 12".
FeedbackEnvironment environment() {
    return {QStringLiteral("0.1.0"), QStringLiteral("abc1234"), QStringLiteral("Debian GNU/Linux"),
            QStringLiteral("12")};
}

// A nullopt endpoint puts the form in copy-or-save mode, with no send button and no consent box.
FeedbackConfig configFor(std::optional<QUrl> endpoint) {
    return FeedbackConfig{QStringLiteral("kestrelframes"), std::move(endpoint), accent, {}};
}

// Looks a child up by object name; qFatal stops the run instead of handing back a null reference.
template <typename T> T& part(const QWidget& form, const char* name) {
    T* found = form.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s in the form", name);
    return *found;
}

QString status(const FeedbackView& form) {
    return part<QLabel>(form, "statusLine").text();
}

// The status line's text colour, read from its palette to tell accent, error and secondary states
// apart.
QColor statusColour(const FeedbackView& form) {
    return part<QLabel>(form, "statusLine").palette().color(QPalette::WindowText);
}

// Fills everything a report needs but the consent tick, as a person types.
void fillIn(FeedbackView& form) {
    QTest::keyClicks(&part<QLineEdit>(form, "titleField"), "Export stops");
    part<QPlainTextEdit>(form, "bodyField").setFocus();
    QTest::keyClicks(&part<QPlainTextEdit>(form, "bodyField"), "At frame 12.");
}

// Presses the button `answer` of the next question box, noting the question in `asked`.
void answerNextQuestion(const QString& answer, QString* asked = nullptr) {
    // Registered before the action that opens the box. The button is matched by its text, so an
    // answer that matches nothing clicks nothing.
    kf::test::whenModalOpens<QMessageBox>([asked, answer](QMessageBox& box) {
        if (asked)
            *asked = box.text();
        for (QAbstractButton* button : box.buttons())
            if (button->text() == answer)
                button->click();
    });
}

// Clicks the check box inside ConsentBox, the same path a mouse click takes.
void tick(FeedbackView& form) {
    part<ConsentBox>(form, "consentBox").checkBox().click();
}

} // namespace

class TestFeedbackForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The endpoint is never contacted here because nothing is sent.
    void emptyFormCannotBeSent() {
        FeedbackView form(configFor(QUrl("http://127.0.0.1:9/x")), environment());
        QVERIFY(!part<QPushButton>(form, "sendButton").isEnabled());
        // With everything empty, the first thing asked for is the title, shown in the secondary
        // colour.
        QCOMPARE(status(form), "Add a short title.");
        QVERIFY(statusColour(form) != accent); // the secondary colour, not the accent
        QVERIFY(!part<ConsentBox>(form, "consentBox").needsAttention());
        QCOMPARE(part<QLabel>(form, "environmentLine").text(),
                 "v0.1.0 (abc1234) · Debian GNU/Linux 12");
        // The form opens at a fixed 460 × 540.
        QCOMPARE(form.size(), QSize(460, 540));
        QVERIFY(!form.findChild<QCheckBox*>("attachLogBox")); // no log provider here
    }

    // With title and body filled, consent is the only thing missing, so the prompt turns to the
    // accent and the box asks for attention.
    void consentAsksForAttentionWhenItIsTheLastThing() {
        FeedbackView form(configFor(QUrl("http://127.0.0.1:9/x")), environment());
        fillIn(form);
        ConsentBox& consent = part<ConsentBox>(form, "consentBox");
        QCOMPARE(status(form), "Please tick the box so it can be listed publicly.");
        QCOMPARE(statusColour(form), accent);
        QVERIFY(consent.needsAttention());
        // attention() animates toward 1.0, so it is polled rather than read once.
        QTRY_COMPARE(consent.attention(), 1.0); // the tint fades in
        QVERIFY(!part<QPushButton>(form, "sendButton").isEnabled());

        tick(form);
        QVERIFY(!consent.needsAttention());
        QTRY_COMPARE(consent.attention(), 0.0);
        QVERIFY(status(form).isEmpty());
        QVERIFY(part<QPushButton>(form, "sendButton").isEnabled());
        // The draft mirrors what was typed and ticked.
        QCOMPARE(form.draft().title, "Export stops");
        QCOMPARE(form.draft().body, "At frame 12.");
        QVERIFY(form.draft().consent);
    }

    // The server answers 503 with a body padded by whitespace. The form must show it trimmed and
    // allow another send.
    void failureShowsTheServerTextAndSendWorksAgain() {
        LocalHttpServer server;
        server.setResponse("/submit", {503, "\n Down for maintenance. \n", {}});
        FeedbackView form(configFor(server.url("/submit")), environment());
        fillIn(form);
        tick(form);
        QPushButton& send = part<QPushButton>(form, "sendButton");
        send.click();
        // The phase becomes sending as soon as the click is handled, before any reply.
        QCOMPARE(form.phase(), FeedbackPhase::sending());
        QCOMPARE(send.text(), "Sending…");
        QVERIFY(!send.isEnabled());

        QTRY_COMPARE_WITH_TIMEOUT(form.phase(), FeedbackPhase::failed("Down for maintenance."),
                                  10'000);
        QCOMPARE(status(form), "Down for maintenance.");
        // Failures are shown in this fixed red, not in the accent.
        QCOMPARE(statusColour(form), QColor(0xE5, 0x48, 0x4D));
        QCOMPARE(send.text(), "Send");
        QVERIFY(send.isEnabled());
        // Editing keeps the message until the next attempt.
        QTest::keyClicks(&part<QLineEdit>(form, "titleField"), "!");
        QCOMPARE(status(form), "Down for maintenance.");

        // The next answer is a success, so the second click must reach the sent phase.
        server.setResponse("/submit", {200, "ok", {}});
        send.click();
        QTRY_COMPARE_WITH_TIMEOUT(form.phase(), FeedbackPhase::sent(), 10'000);
        // Two requests show the failed attempt also reached the server.
        QCOMPARE(server.requests().size(), 2);
        // The title is form-encoded, so the space becomes %20 and the "!" typed above becomes %21.
        QVERIFY(server.requests()[1].body.contains("title=Export%20stops%21"));
    }

    void thanksNameTheKind_data() {
        // The segment index picks the report kind, and the thanks text must name that kind.
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("thanks");
        QTest::newRow("bug") << 0 << "Thanks — your bug was sent.";
        QTest::newRow("feature") << 1 << "Thanks — your feature request was sent.";
        QTest::newRow("question") << 2 << "Thanks — your question was sent.";
    }
    void thanksNameTheKind() {
        QFETCH(int, segment);
        QFETCH(QString, thanks);
        LocalHttpServer server;
        server.setResponse("/submit", {200, {}, {}});
        FeedbackView form(configFor(server.url("/submit")), environment());
        // The segment's index matches the order bug, feature, question in the data rows.
        QPushButton& chosen = *form.findChild<ProSegmented*>("typeControl")->segment(segment);
        QVERIFY2(!chosen.icon().isNull(), "the kind has no symbol");
        chosen.click();
        // The symbol of the chosen kind is drawn in the label's white, like its text.
        const QImage chip = chosen.grab().toImage();
        int whiteInSymbol = 0;
        for (int y = 0; y < chip.height(); ++y)
            for (int x = 0; x < chosen.iconSize().width() + 12 && x < chip.width(); ++x)
                whiteInSymbol += chip.pixelColor(x, y).lightness() > 230;
        QVERIFY2(whiteInSymbol > 4, qPrintable(QString::number(whiteInSymbol)));
        fillIn(form);
        tick(form);
        part<QPushButton>(form, "sendButton").click();
        QTRY_COMPARE_WITH_TIMEOUT(form.phase(), FeedbackPhase::sent(), 10'000);
        QCOMPARE(part<QLabel>(form, "thanksText").text(), thanks);
        // The request's type field must carry the wire value of the kind held in the draft.
        QVERIFY(server.requests().first().body.contains("type=" +
                                                        wireValue(form.draft().type).toUtf8()));
        // After a send, Done becomes the default button, so Return closes the window.
        QCOMPARE(form.defaultButton(), &part<QPushButton>(form, "doneButton"));
    }

    void returnSendsAndEscapeCancels() {
        LocalHttpServer server;
        server.setResponse("/submit", {200, {}, {}});
        // The presenter builds its own environment, so only the config is given.
        FeedbackPresenter presenter(configFor(server.url("/submit")));
        presenter.present(nullptr);
        QDialog* window = presenter.window();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        FeedbackView& form = *presenter.view();
        fillIn(form);
        tick(form);
        part<QLineEdit>(form, "titleField").setFocus();
        // Return in the title field triggers the default button, which sends.
        QTest::keyClick(&part<QLineEdit>(form, "titleField"), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(form.phase(), FeedbackPhase::sent(), 10'000);
        // After sending, Return reaches Done and the presenter drops its window.
        QTest::keyClick(window, Qt::Key_Return); // Done
        QTRY_VERIFY(!presenter.window());

        presenter.present(nullptr);
        QVERIFY(QTest::qWaitForWindowActive(presenter.window()));
        // Presenting again after a close starts from an empty draft.
        QVERIFY(presenter.view()->draft().title.isEmpty()); // a new, empty form
        // Escape on an empty form closes without a question, and the request count stays at the
        // first send.
        QTest::keyClick(presenter.window(), Qt::Key_Escape);
        QTRY_VERIFY(!presenter.window());
        QCOMPARE(server.requests().size(), 1);
    }

    void oneFormAtATime() {
        QMainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // No endpoint is needed because nothing is sent.
        FeedbackPresenter presenter(configFor(std::nullopt));
        presenter.present(&main);
        QPointer<QDialog> sheet = presenter.window();
        QVERIFY(sheet);
        // With a parent, the form opens as a window-modal child of that main window.
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->parentWidget(), &main);
        QCOMPARE(sheet->windowTitle(), "Send Feedback");
        QTest::keyClicks(&part<QLineEdit>(*presenter.view(), "titleField"), "kept");
        // A second present while a window is open returns the same window and keeps what was
        // typed.
        presenter.present(&main);
        QCOMPARE(presenter.window(), sheet.data());
        QCOMPARE(presenter.view()->draft().title, "kept");
        QCOMPARE(main.findChildren<FeedbackView*>().size(), 1);

        // The title holds text, so Cancel asks first, and the handler must be in place before the
        // click.
        answerNextQuestion("Discard");
        part<QPushButton>(*presenter.view(), "cancelButton").click();
        // QPointer turns null once the window is deleted.
        QTRY_VERIFY(!sheet);
        QVERIFY(!presenter.window());

        // A free-standing form is brought forward, not doubled.
        presenter.present(nullptr);
        QDialog* free = presenter.window();
        QVERIFY(free && free->windowModality() != Qt::WindowModal);
        presenter.present(nullptr);
        QCOMPARE(presenter.window(), free);
    }

    void cancelWhileSendingLetsThePostFinish() {
        LocalHttpServer server;
        server.setResponse("/submit", {200, {}, {}});
        FeedbackPresenter presenter(configFor(server.url("/submit")));
        presenter.present(nullptr);
        FeedbackView& form = *presenter.view();
        fillIn(form);
        tick(form);
        // The post is started and the window closed at once.
        part<QPushButton>(form, "sendButton").click();
        presenter.close();
        QTRY_VERIFY(!presenter.window());
        // The request still arrives after the window is gone.
        QVERIFY(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 10'000));
        // The submitter outlives the form and goes away once the answer has been handled.
        QTRY_VERIFY_WITH_TIMEOUT(
            QCoreApplication::instance()->findChildren<FeedbackSubmitter*>().isEmpty(), 10'000);
    }

    // Without an endpoint, the report can only be copied or saved.
    void withoutEndpointTheReportIsCopiedOrSaved() {
        FeedbackView form(configFor(std::nullopt), environment());
        QVERIFY(!form.findChild<QPushButton*>("sendButton"));
        // No board to be listed on, so no consent to give; the form says reports go nowhere.
        QVERIFY(!form.findChild<ConsentBox*>());
        QVERIFY(part<QLabel>(form, "destinationNote").text().contains("no feedback address"));
        QPushButton& copy = part<QPushButton>(form, "copyReportButton");
        QPushButton& save = part<QPushButton>(form, "saveReportButton");
        QCOMPARE(form.defaultButton(), &copy);
        // The copy and save buttons obey the same checks that gate sending.
        QVERIFY(!copy.isEnabled() && !save.isEnabled()); // validation still holds
        fillIn(form);
        // No consent is asked for, so title and body are enough to clear the status line.
        QVERIFY(status(form).isEmpty());
        QVERIFY(copy.isEnabled() && save.isEnabled());

        copy.click();
        const QString copied = QGuiApplication::clipboard()->text();
        // The copied report holds title, body and environment. "publicly" is absent because no
        // consent text applies.
        QVERIFY2(copied.contains("Title: Export stops") && copied.contains("At frame 12.") &&
                     copied.contains("0.1.0 (abc1234)") && !copied.contains("publicly"),
                 qPrintable(copied));
        QCOMPARE(status(form), "Copied to the clipboard.");

        QTemporaryDir folder;
        const QString path = folder.filePath("report.txt");
        // The file dialog handler picks the path in the temporary folder before save opens it.
        kf::test::whenModalOpens<QFileDialog>(
            [path](QFileDialog& dialog) { kf::test::chooseFileIn(dialog, path); });
        save.click();
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The saved file holds exactly the clipboard text.
        QCOMPARE(QString::fromUtf8(saved.readAll()), copied);
        QVERIFY(status(form).contains("report.txt"));
        // Copying and saving leave the form in the editing phase.
        QCOMPARE(form.phase(), FeedbackPhase::editing());
    }

    void closingWithWordsAsksFirst_data() {
        // byCancel chooses the Cancel button over Escape; answer is the button pressed in the
        // question; closes is whether the window must go.
        QTest::addColumn<bool>("byCancel");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Escape, keep editing") << false << "Keep Editing" << false;
        QTest::newRow("Escape, discard") << false << "Discard" << true;
        QTest::newRow("Cancel, discard") << true << "Discard" << true;
    }
    void closingWithWordsAsksFirst() {
        QFETCH(bool, byCancel);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        FeedbackPresenter presenter(configFor(std::nullopt));
        presenter.present(nullptr);
        QPointer<QDialog> window = presenter.window();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QLineEdit& title = part<QLineEdit>(*window, "titleField");
        QTest::keyClicks(&title, "Half a thought");
        QString asked;
        // asked records the question's text, so the test can show a question was really put.
        answerNextQuestion(answer, &asked);
        if (byCancel)
            part<QPushButton>(*window, "cancelButton").click();
        else
            QTest::keyClick(&title, Qt::Key_Escape);
        QCOMPARE(asked, "Discard this report?");
        if (closes) {
            QTRY_VERIFY(!window);
            QVERIFY(!presenter.window());
        } else {
            // Keep Editing leaves the same window open with the typed title intact.
            QCOMPARE(presenter.window(), window.data());
            QVERIFY(window->isVisible());
            QCOMPARE(presenter.view()->draft().title, "Half a thought");
        }
    }

    void placeholdersReadAsHints_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void placeholdersReadAsHints() {
        QFETCH(bool, dark);
        // Both schemes are checked because a placeholder's contrast depends on the palette.
        const ColorScheme scheme = dark ? ColorScheme::dark : ColorScheme::light;
        const QPalette palette = AppPalette::forScheme(scheme).toQPalette(scheme);
        // How far the text's strongest pixel stands from the field's ground.
        const auto strength = [&palette](const QString& text, const QString& placeholder) {
            QLineEdit field;
            field.setPalette(palette);
            // No frame, so border pixels do not count as text.
            field.setFrame(false);
            field.resize(200, 30);
            field.setText(text);
            field.setPlaceholderText(placeholder);
            const QImage image = field.grab().toImage();
            const int ground = palette.color(QPalette::Base).lightness();
            int most = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    most = std::max(most, std::abs(image.pixelColor(x, y).lightness() - ground));
            return most;
        };
        const int typed = strength("Anonymous", {});
        const int hint = strength({}, "Anonymous");
        QVERIFY2(typed > 100, qPrintable(QString::number(typed)));
        // The hint must be visible (over 30) but under 60 % of typed text. For example, if typed
        // is 200, the hint must lie between 31 and 119.
        QVERIFY2(hint > 30 && hint * 10 < typed * 6,
                 qPrintable(QString("typed %1, placeholder %2").arg(typed).arg(hint)));
    }

    void logBoxOnlyWithAProvider() {
        FeedbackConfig config = configFor(QUrl("http://127.0.0.1:9/x"));
        int calls = 0;
        // Counts calls so the test can tell when the log is fetched. The first tick yielding "log
        // 1" shows the provider is not called when the form is built.
        config.logProvider = [&calls] {
            ++calls;
            return std::optional<QString>(QStringLiteral("log %1").arg(calls));
        };
        FeedbackView form(config, environment());
        QCheckBox& box = part<QCheckBox>(form, "attachLogBox");
        box.click();
        QCOMPARE(form.draft().attachedLog, std::optional<QString>("log 1"));
        QVERIFY(form.draft().attachLog);
        // Unticking drops the attached log.
        box.click();
        QCOMPARE(form.draft().attachedLog, std::nullopt);
        // Ticking again calls the provider anew, giving "log 2" rather than a cached "log 1".
        box.click(); // fetched again, at that moment
        QCOMPARE(form.draft().attachedLog, std::optional<QString>("log 2"));
    }
};

// Creates the application and runs each private slot as a test; the moc include serves the
// Q_OBJECT class declared in this .cpp.
QTEST_MAIN(TestFeedbackForm)
#include "tst_feedbackform.moc"

/*
 * Pins the feedback functions that need no network: draft validation and the order of its
 * messages, the email check, and how the body is composed with an attached log under a
 * 5000-character cap. It also pins the ordered form fields and their URL encoding, how HTTP
 * answers become errors, and the plain-text report. Data-driven tests pair a _data table with a
 * body that builds one FeedbackDraft and compares one result. complete() gives a draft that passes
 * validation, and the other helpers change only the fields under test. Length limits count
 * user-perceived characters through graphemes, which the decomposed é cases pin down.
 */
#include "feedback/FeedbackDraft.h"
#include "feedback/FeedbackEnvironment.h"
#include "feedback/FeedbackForm.h"
#include "feedback/FeedbackReport.h"
#include "feedback/FeedbackResponse.h"
#include "feedback/Graphemes.h"

#include <QTest>

using namespace kf;

// QTest::addColumn needs the optional log column to be a registered metatype.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

FeedbackDraft complete() {
    FeedbackDraft draft;
    draft.title = QStringLiteral("Export stops");
    draft.body = QStringLiteral("It stops at frame 12.");
    draft.consent = true;
    return draft;
}

// The body is filled with 'b' so a test can tell where the body ends and the log begins. Turning
// attachLog on is what allows the log to be appended at all.
FeedbackDraft withLog(qsizetype bodyLength, const QString& log) {
    FeedbackDraft draft = complete();
    draft.body = QString(bodyLength, QLatin1Char('b'));
    draft.attachLog = true;
    draft.attachedLog = log;
    return draft;
}

// Both markers are spelled out so the tests can match them exactly. The first is 25 code units and
// the second 23 characters, as composedBodyWithLog checks.
const QString logMarker = QStringLiteral("\n\n--- diagnostic log ---\n");
const QString trimMarker = QStringLiteral("…(earlier log trimmed)\n");

// "é" as e + combining acute: two code units, one character.
const QString decomposedE = QStringLiteral("e\u0301");

// Fixed values keep the form fields and descriptions predictable. The order is app version, build,
// OS name, OS version, which versionDescription and systemDescription combine as "0.1.0 (abc1234)"
// and "Debian GNU/Linux 12".
FeedbackEnvironment environment() {
    return {QStringLiteral("0.1.0"), QStringLiteral("abc1234"), QStringLiteral("Debian GNU/Linux"),
            QStringLiteral("12")};
}

} // namespace

class TestFeedbackDraft : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void validation_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("reporter");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("consent");
        QTest::addColumn<QString>("message"); // empty: the draft may be sent

        const QString t = QStringLiteral("Title"), b = QStringLiteral("Body");
        // Rows follow the order in which the checks run: title, body, name, email, consent. The
        // first failing check supplies the message, so a draft with several faults reports only
        // the earliest.
        QTest::newRow("empty draft") << ""
                                     << ""
                                     << ""
                                     << "" << false << "Add a short title.";
        QTest::newRow("title of spaces") << "   " << b << ""
                                         << "" << true << "Add a short title.";
        QTest::newRow("title of line breaks") << "\n\t\n"
                                              << b << ""
                                              << "" << true << "Add a short title.";
        // Surrounding whitespace is trimmed before counting. Here 124 code units become 120 and
        // pass, while in the next row 123 become 121 and fail.
        QTest::newRow("title 120 after trimming") << "  " + QString(120, 'x') + "  " << b << ""
                                                  << "" << true << "";
        QTest::newRow("title 121 after trimming") << " " + QString(121, 'x') + " " << b << ""
                                                  << "" << true << "Title is too long (max 120).";
        // 120 decomposed é are 240 code units but 120 characters, and they pass, so the title
        // limit counts characters rather than code units.
        QTest::newRow("title of 120 combined characters") << decomposedE.repeated(120) << b << ""
                                                          << "" << true << "";
        QTest::newRow("title of 121 combined characters")
            << decomposedE.repeated(121) << b << ""
            << "" << true << "Title is too long (max 120).";
        QTest::newRow("title checked before body") << QString(121, 'x') << ""
                                                   << ""
                                                   << "" << false << "Title is too long (max 120).";
        QTest::newRow("body empty") << t << "  \n "
                                    << ""
                                    << "" << true << "Describe what happened.";
        // The trailing line break is trimmed, so 5000 x followed by a newline stays within the
        // limit.
        QTest::newRow("body 5000") << t << QString(5000, 'x') + "\n"
                                   << ""
                                   << "" << true << "";
        QTest::newRow("body 5001") << t << QString(5001, 'x') << ""
                                   << "" << true << "Description is too long (max 5000).";
        QTest::newRow("name 40") << t << b << QString(40, 'n') << "" << true << "";
        // The name is not trimmed before its length check, unlike title and body, so 41 spaces
        // exceed the 40-character limit.
        QTest::newRow("name of 41 spaces is judged as typed")
            << t << b << QString(41, ' ') << "" << true << "Name is too long (max 40).";
        QTest::newRow("email off") << t << b << ""
                                   << "me@home" << true << "That email looks off.";
        QTest::newRow("email checked before consent")
            << t << b << ""
            << "@x.org" << false << "That email looks off.";
        QTest::newRow("only consent missing")
            << t << b << "Ann"
            << "ann@example.org" << false << "Please tick the box so it can be listed publicly.";
        QTest::newRow("complete, name and email optional") << t << b << ""
                                                           << "" << true << "";
    }
    void validation() {
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QString, reporter);
        QFETCH(QString, email);
        QFETCH(bool, consent);
        QFETCH(QString, message);
        FeedbackDraft draft;
        draft.title = title;
        draft.body = body;
        draft.reporter = reporter;
        draft.email = email;
        draft.consent = consent;
        // validationMessage yields nullopt for a sendable draft, which is mapped to an empty
        // string to match the table. isValid must agree with it.
        QCOMPARE(draft.validationMessage().value_or(QString()), message);
        QCOMPARE(draft.isValid(), message.isEmpty());
    }

    void consentOnlyForAPublicBoard() {
        FeedbackDraft draft = complete();
        draft.consent = false;
        // Consent is required only for a report listed on the public board. An unlisted draft
        // skips that one check but keeps all the others.
        QVERIFY(!draft.isValid(ReportListing::publicBoard));
        QCOMPARE(draft.validationMessage(ReportListing::unlisted), std::nullopt);
        // Everything else still holds without a board.
        draft.title.clear();
        QCOMPARE(draft.validationMessage(ReportListing::unlisted), "Add a short title.");
    }

    void consentNeedsAttentionOnlyWhenItIsTheLastThing() {
        FeedbackDraft draft = complete();
        // Consent is flagged only when it is the sole remaining fault, so clearing the title as
        // well hides the flag.
        QVERIFY(!draft.consentNeedsAttention()); // ticked
        draft.consent = false;
        QVERIFY(draft.consentNeedsAttention());
        draft.title.clear();
        QVERIFY(!draft.consentNeedsAttention()); // the title is missing too
    }

    void email_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        // The rows pin these rules: the address needs an @ that is not its first character, a dot
        // somewhere after the @ ("ann.b@example" fails because its only dot comes before it), no
        // trailing dot and no space. Tabs are not checked, a second @ is allowed, and a dot right
        // after the @ is accepted.
        QTest::newRow("plain") << "ann@example.org" << true;
        QTest::newRow("starts with @") << "@example.org" << false;
        QTest::newRow("no @") << "ann.example.org" << false;
        QTest::newRow("no dot after @") << "ann.b@example" << false;
        QTest::newRow("ends with dot") << "ann@example.org." << false;
        QTest::newRow("space inside") << "ann b@example.org" << false;
        QTest::newRow("trailing space") << "ann@example.org " << false;
        QTest::newRow("second @ in the domain") << "ann@x@example.org" << true;
        QTest::newRow("tab is not looked at") << "ann\t@example.org" << true;
        QTest::newRow("dot right after @") << "ann@.org" << true;
    }
    void email() {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(isValidEmail(address), valid);
    }

    void composedBodyWithoutLog_data() {
        QTest::addColumn<bool>("attachLog");
        QTest::addColumn<std::optional<QString>>("log");
        // The log is left out when the box is off, when there is no log, and when the log is
        // empty. In each case the composed body equals the body alone.
        QTest::newRow("box off") << false << std::optional<QString>(QStringLiteral("log"));
        QTest::newRow("no log") << true << std::optional<QString>();
        QTest::newRow("empty log") << true << std::optional<QString>(QString());
    }
    void composedBodyWithoutLog() {
        QFETCH(bool, attachLog);
        QFETCH(std::optional<QString>, log);
        FeedbackDraft draft = complete();
        draft.attachLog = attachLog;
        draft.attachedLog = log;
        QCOMPARE(composedBody(draft), draft.body);
    }

    void composedBodyWithLog() {
        // Fits: head and the whole log.
        FeedbackDraft small = withLog(10, QStringLiteral("line 1\nline 2"));
        // When everything fits, the composed body is the body, then the marker line, then the
        // whole log.
        QCOMPARE(composedBody(small), small.body + logMarker + "line 1\nline 2");
        QCOMPARE(logMarker.size(), 25);
        QCOMPARE(graphemes::count(trimMarker), 23);

        // Exactly at the budget: not trimmed.
        const qsizetype budget = 5000 - 100 - 25;
        // 5000 minus a 100-character body minus the 25-character marker leaves 4875 for the log. A
        // 4875-character log therefore gives exactly 5000 with no trim marker.
        QCOMPARE(composedBody(withLog(100, QString(budget, 'l'))).size(), 5000);
        QVERIFY(!composedBody(withLog(100, QString(budget, 'l'))).contains(trimMarker));

        // Too long: the oldest part goes, the marker follows the marker line, total 5000.
        const QString log =
            QStringLiteral("OLDEST") + QString(9000, 'l') + QStringLiteral("NEWEST");
        // The 9012-character log meets 4875 free places. The trim marker follows the marker line
        // and its 23 characters come out of the log's room, leaving 4852 for the newest end of the
        // log, so the total is 5000.
        const QString sent = composedBody(withLog(100, log));
        QCOMPARE(sent.size(), 5000);
        QVERIFY(sent.startsWith(QString(100, 'b') + logMarker + trimMarker));
        QVERIFY(sent.endsWith("NEWEST"));
        QVERIFY(!sent.contains("OLDEST"));

        // The marker line would pass the cap: the body alone.
        QCOMPARE(composedBody(withLog(4990, log)), QString(4990, 'b'));
        // A body over the cap (not valid, but composed all the same) is cut to 5000.
        QCOMPARE(composedBody(withLog(6000, log)), QString(5000, 'b'));
        // Less room than the trimming marker: the marker, no log.
        const QString tight = composedBody(withLog(5000 - 25 - 10, log));
        // A 4965-character body plus the 25-character marker leaves 10 places, fewer than the trim
        // marker's 23. The result ends with both markers and carries no log text.
        QVERIFY(tight.endsWith(logMarker + trimMarker));
    }

    void composedBodyCountsCharacters() {
        // Combined characters count once and are never cut in half.
        const QString log = decomposedE.repeated(6000);
        // 6000 decomposed é are 12000 code units. The cap counts characters, so 5000 of them are
        // kept and the cut falls between whole é.
        const QString sent = composedBody(withLog(100, log));
        QCOMPARE(graphemes::count(sent), 5000);
        QVERIFY(sent.endsWith(decomposedE));
    }

    void formFieldsInOrder() {
        FeedbackDraft draft = complete();
        draft.type = FeedbackType::feature;
        draft.reporter = QStringLiteral("Ann");
        // The field order is fixed by this list. An empty email still gets its own field, version
        // and system come from the environment's descriptions, and a ticked consent is sent as
        // "1".
        const FormFields fields = formFields(draft, QStringLiteral("kestrelframes"), environment());
        QStringList names, values;
        for (const auto& [name, value] : fields) {
            names << name;
            values << value;
        }
        QCOMPARE(names, (QStringList{"app", "type", "title", "body", "reporter", "email",
                                     "app_version", "os_version", "consent", "website"}));
        QCOMPARE(values,
                 (QStringList{"kestrelframes", "feature", "Export stops", "It stops at frame 12.",
                              "Ann", "", "0.1.0 (abc1234)", "Debian GNU/Linux 12", "1", ""}));
        draft.consent = false;
        // Index 8 is consent, which becomes an empty string when unticked rather than being
        // dropped from the list.
        QCOMPARE(formFields(draft, "x", environment())[8].second, QString());
    }

    void encoding_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("encoded");
        // Unreserved characters are kept as they are. A space becomes %20 rather than +, and every
        // other character becomes upper-case %XX of its UTF-8 bytes. A lone surrogate has no UTF-8
        // form, so that value is sent empty while its name stays.
        QTest::newRow("unreserved stay") << "app_version"
                                         << "aZ09-._~" << QByteArray("app_version=aZ09-._~");
        QTest::newRow("space is %20") << "title"
                                      << "a b+c" << QByteArray("title=a%20b%2Bc");
        QTest::newRow("reserved") << "body"
                                  << "&=?/#%" << QByteArray("body=%26%3D%3F%2F%23%25");
        QTest::newRow("non-ASCII as UTF-8, upper-case hex")
            << "reporter" << QStringLiteral("Zoë — 日")
            << QByteArray("reporter=Zo%C3%AB%20%E2%80%94%20%E6%97%A5");
        QTest::newRow("line breaks") << "body"
                                     << "a\r\nb" << QByteArray("body=a%0D%0Ab");
        QTest::newRow("broken UTF-16 sends nothing")
            << "title" << QString(QChar(0xD800)) + "x" << QByteArray("title=");
    }
    void encoding() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QByteArray, encoded);
        QCOMPARE(formURLEncode({{name, value}}), encoded);
    }

    void encodingJoinsPairs() {
        // Pairs are joined with &, and a pair with an empty value still keeps its name=. An empty
        // list gives an empty array.
        QCOMPARE(formURLEncode({{"a", "1"}, {"b", ""}, {"c", "3"}}), QByteArray("a=1&b=&c=3"));
        QCOMPARE(formURLEncode({}), QByteArray());
    }

    void responses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        using K = FeedbackError::Kind;
        // Statuses from 200 to 399 are accepted, redirects included. 429 gives rateLimited, 400
        // and 422 give rejected, and 500, 503 and 199 give server. The body, trimmed of
        // surrounding whitespace, becomes the message, and a blank body falls back to a default
        // text for its kind. Invalid UTF-8 bytes are replaced with U+FFFD.
        QTest::newRow("200") << 200 << QByteArray("ok") << true << 0 << "";
        QTest::newRow("302 counts as accepted") << 302 << QByteArray() << true << 0 << "";
        QTest::newRow("399") << 399 << QByteArray("x") << true << 0 << "";
        QTest::newRow("429 empty") << 429 << QByteArray(" \n") << false << int(K::rateLimited)
                                   << "Too many submissions — try later.";
        QTest::newRow("429 with text")
            << 429 << QByteArray("Slow down.") << false << int(K::rateLimited) << "Slow down.";
        QTest::newRow("400 empty")
            << 400 << QByteArray() << false << int(K::rejected) << "Submission was rejected.";
        QTest::newRow("422 with text") << 422 << QByteArray("Title missing.\n") << false
                                       << int(K::rejected) << "Title missing.";
        QTest::newRow("503 padded sentence")
            << 503 << QByteArray("\n\n  Down for maintenance.  \n\n") << false << int(K::server)
            << "Down for maintenance.";
        QTest::newRow("500 empty")
            << 500 << QByteArray() << false << int(K::server) << "Server error (500).";
        QTest::newRow("199 is no success")
            << 199 << QByteArray() << false << int(K::server) << "Server error (199).";
        QTest::newRow("invalid UTF-8 replaced")
            << 400 << QByteArray("bad \xff byte") << false << int(K::rejected)
            << QStringLiteral("bad \uFFFD byte");
    }
    void responses() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QFETCH(int, kind);
        QFETCH(QString, message);
        const std::optional<FeedbackError> error = interpretResponse(status, body);
        // interpretResponse returns nullopt for an accepted answer, so the absence of an error is
        // what means accepted.
        QCOMPARE(!error, accepted);
        if (error)
            QCOMPARE(*error, FeedbackError(FeedbackError::Kind(kind), message));
    }

    void environmentOfThisSystem() {
        const FeedbackEnvironment current = FeedbackEnvironment::current();
        QVERIFY(!current.appVersion.isEmpty());
        // The reported version must equal the KF_VERSION define exactly.
        QCOMPARE(current.appVersion, QStringLiteral(KF_VERSION));
        QVERIFY(!current.build.isEmpty());
        QVERIFY(!current.osName.isEmpty());
        // The name is said once: no repeated version, no release nickname in brackets.
        QVERIFY2(!current.osName.contains('('), qPrintable(current.osName));
        QVERIFY(!current.osName.endsWith(current.osVersion));
        QCOMPARE(environment().versionDescription(), "0.1.0 (abc1234)");
        QCOMPARE(environment().systemDescription(), "Debian GNU/Linux 12");
    }

    void plainReport() {
        FeedbackDraft draft = complete();
        draft.type = FeedbackType::question;
        draft.email = QStringLiteral("ann@example.org");
        const QString text = reportText(draft, QStringLiteral("kestrelframes"), environment());
        // The reporter is empty and gets no line in this report. A blank line separates the header
        // lines from the body, and the body ends with a newline.
        QCOMPARE(text, QStringLiteral("App: kestrelframes\nType: Question\nTitle: Export stops\n"
                                      "Email: ann@example.org\nVersion: 0.1.0 (abc1234)\n"
                                      "System: Debian GNU/Linux 12\n"
                                      "\nIt stops at frame 12.\n"));
        draft.title = QStringLiteral(" a/b: c? ");
        // Slash, colon and question mark turn into spaces, which are collapsed and trimmed. A
        // title with nothing left after that gives plain "Feedback.txt".
        QCOMPARE(reportFileName(draft), "Feedback - a b c.txt");
        draft.title = QStringLiteral("///");
        QCOMPARE(reportFileName(draft), "Feedback.txt");
    }
};

QTEST_GUILESS_MAIN(TestFeedbackDraft)
#include "tst_feedbackdraft.moc"

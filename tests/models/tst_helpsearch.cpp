#include "help/HelpSearch.h"

#include <QTest>

using namespace kf;

using Ranges = QList<TextRange>;
Q_DECLARE_METATYPE(Ranges)

class TestHelpSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findMatches_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Ranges>("ranges");
        QTest::newRow("empty query") << ""
                                     << "abc" << Ranges{};
        QTest::newRow("empty text") << "a"
                                    << "" << Ranges{};
        QTest::newRow("no overlap") << "aa"
                                    << "aaa" << Ranges{{0, 2}};
        QTest::newRow("every one, case folded")
            << "Frame"
            << "frame FRAME fRaMe" << Ranges{{0, 5}, {6, 5}, {12, 5}};
        QTest::newRow("accents count") << "cafe"
                                       << "café cafe" << Ranges{{5, 4}};
        QTest::newRow("at the very end") << "end"
                                         << "the end" << Ranges{{4, 3}};
        QTest::newRow("non-BMP text") << "x"
                                      << "😀x😀x" << Ranges{{2, 1}, {5, 1}};
    }
    void findMatches() {
        QFETCH(QString, query);
        QFETCH(QString, text);
        QFETCH(Ranges, ranges);
        QCOMPARE(kf::findMatches(query, text), ranges);
    }

    void highlightTrimsTheQuery() {
        QCOMPARE(highlight("  key\n", "Key and key"),
                 (HighlightedText{"Key and key", {{0, 3}, {8, 3}}}));
        QCOMPARE(highlight(" \n\t", "any text"), (HighlightedText{"any text", {}}));
    }

    void stripInlineMarkdown_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("plain");
        QTest::newRow("link") << "see [the patterns](patterns.md) here"
                              << "see the patterns here";
        QTest::newRow("image") << "![The window](window.png)"
                               << "The window";
        QTest::newRow("marks anywhere") << "**bold** `code` ~~gone~~ 2*3"
                                        << "bold code gone 23";
        QTest::newRow("underscores and tags stay") << "_x_ <b>y</b>"
                                                   << "_x_ <b>y</b>";
        QTest::newRow("marks inside link text") << "[**Export**](a)"
                                                << "Export";
    }
    void stripInlineMarkdown() {
        QFETCH(QString, markdown);
        QFETCH(QString, plain);
        QCOMPARE(kf::stripInlineMarkdown(markdown), plain);
    }

    void makeSnippet_data() {
        const QString ellipsis = QString(QChar(0x2026));
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("snippet"); // null: no snippet
        const QString twenty = QString(20, 'a');
        const QString after130 = QString(130, 'b');
        QTest::newRow("blank query") << "  "
                                     << "text" << QString();
        QTest::newRow("not found") << "zzz"
                                   << "text" << QString();
        QTest::newRow("only in a link target") << "patterns"
                                               << "see [this](patterns.md)" << QString();
        QTest::newRow("match at 20: no leading cut")
            << "X" << twenty + "X" + "tail" << twenty + "Xtail";
        QTest::newRow("match at 21: leading cut") << "X"
                                                  << "c" + twenty + "X" << ellipsis + twenty + "X";
        QTest::newRow("130 after the match: no trailing cut") << "X"
                                                              << "X" + after130 << "X" + after130;
        QTest::newRow("131 after the match: trailing cut") << "X"
                                                           << "X" + after130 + "c"
                                                           << "X" + after130 + ellipsis;
        QTest::newRow("white space collapsed, marks gone") << "two"
                                                           << "# One\n\n  **two**\tthree\n"
                                                           << "One two three";
        QTest::newRow("heading marks dropped") << "Body"
                                               << "## Heading with Body"
                                               << "Heading with Body";
        QTest::newRow("leaders after a cut dropped")
            << "Body"
            << "x | ## - > text of twenty Body" << ellipsis + "text of twenty Body";
        QTest::newRow("query trimmed") << " \nword "
                                       << "a word"
                                       << "a word";
    }
    void makeSnippet() {
        QFETCH(QString, query);
        QFETCH(QString, markdown);
        QFETCH(QString, snippet);
        const std::optional<QString> made = kf::makeSnippet(query, markdown);
        if (snippet.isNull()) {
            QVERIFY2(!made, made ? qPrintable(*made) : "");
        } else {
            QVERIFY(made);
            QCOMPARE(*made, snippet);
        }
    }

    void markdownToPlainText_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("plain");
        QTest::newRow("headings") << "# One\n##Two\n###   Three **x**  "
                                  << "One\nTwo\nThree x";
        QTest::newRow("quote") << "> *Note:* keep   "
                               << "Note: keep";
        QTest::newRow("bullets") << "- first\n* **second**\n+ third"
                                 << "•\tfirst\n•\tsecond\n•\tthird";
        QTest::newRow("ordered") << "12. Twelve `x`\n3.No space\n.5 x\n1.5 m"
                                 << "12.\tTwelve x\n3.No space\n.5 x\n1.5 m";
        QTest::newRow("no list") << "-word\n*bold*"
                                 << "-word\nbold";
        QTest::newRow("fence verbatim") << "Run:\n```sh\n  kestrel-frames *probe*\n\n```\nafter"
                                        << "Run:\n  kestrel-frames *probe*\n\nafter";
        QTest::newRow("tilde fence") << "~~~\n# not a heading\n~~~"
                                     << "# not a heading";
        QTest::newRow("unclosed fence") << "```\n  a *b*\n# c"
                                        << "  a *b*\n# c";
        QTest::newRow("comment line dropped") << "<!-- note\nsecond line -->\nText"
                                              << "second line -->\nText";
        QTest::newRow("blank lines kept") << "a\n   \nb"
                                          << "a\n\nb";
        QTest::newRow("links and images") << "See [Export](export.md).\n![Shot](shot.png)"
                                          << "See Export.\nShot";
    }
    void markdownToPlainText() {
        QFETCH(QString, markdown);
        QFETCH(QString, plain);
        QCOMPARE(kf::markdownToPlainText(markdown), plain);
    }

    void makeHit() {
        const HelpTopic topic{"patterns", "File-name patterns",
                              "# Patterns\n\nA **pattern** such as `{name}` names each file.",
                              "Export"};
        const HelpSearchHit hit = kf::makeHit(topic, "pattern");
        QCOMPARE(hit.topic, topic);
        QCOMPARE(hit.highlightedTitle, (HighlightedText{"File-name patterns", {{10, 7}}}));
        QVERIFY(hit.snippet);
        QCOMPARE(hit.snippet->text, QString("Patterns A pattern such as {name} names each file."));
        QCOMPARE(hit.snippet->emphasis, (Ranges{{0, 7}, {11, 7}}));

        // Found only in a link target: a hit without snippet and without emphasis.
        const HelpSearchHit linkOnly =
            kf::makeHit({"a", "Start", "Read [more](patterns.md).", {}}, "patterns");
        QVERIFY(!linkOnly.snippet);
        QVERIFY(linkOnly.highlightedTitle.emphasis.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHelpSearch)
#include "tst_helpsearch.moc"

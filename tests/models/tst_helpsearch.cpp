/*
 * Tests the free search functions of HelpSearch. findMatches gives TextRange pairs of start and
 * length, counted in UTF-16 units. topicText turns markdown into plain text plus a list of
 * headings. makeSnippet cuts a window of that text around the first match. makeHit and relevance
 * combine these for one topic and a query. Each data table traces boundary cases such as case
 * folding, surrogate pairs and exact cut lengths.
 */
#include "help/HelpSearch.h"

#include <QTest>

using namespace kf;

using Ranges = QList<TextRange>;
// Needed so that QList<TextRange> can serve as a QTest data column.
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
        // Only one match in "aaa": the search resumes after the end of the previous match, so
        // matches never overlap.
        QTest::newRow("no overlap") << "aa"
                                    << "aaa" << Ranges{{0, 2}};
        QTest::newRow("every one, case folded")
            << "Frame"
            << "frame FRAME fRaMe" << Ranges{{0, 5}, {6, 5}, {12, 5}};
        // Case is folded but accents are not: "cafe" does not match "café" and is found only at 5.
        QTest::newRow("accents count") << "cafe"
                                       << "café cafe" << Ranges{{5, 4}};
        QTest::newRow("at the very end") << "end"
                                         << "the end" << Ranges{{4, 3}};
        // Each emoji is a surrogate pair of two UTF-16 units, so the two x's sit at 2 and 5.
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
        // The query is trimmed to "key" and found case-folded at 0 and 8. A query of only
        // whitespace highlights nothing and returns the text unchanged.
        QCOMPARE(highlight("  key\n", "Key and key"),
                 (HighlightedText{"Key and key", {{0, 3}, {8, 3}}}));
        QCOMPARE(highlight(" \n\t", "any text"), (HighlightedText{"any text", {}}));
    }

    void topicText_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("headings");
        // Lines wrapped inside a paragraph are joined with a space, and every block ends with
        // "\n".
        QTest::newRow("paragraph lines joined") << "One line\nwrapped here.\n\nNext."
                                                << "One line wrapped here.\nNext.\n"
                                                << QStringList{};
        QTest::newRow("headings") << "# One\n\n## Two *x*\nText"
                                  << "One\nTwo x\nText\n"
                                  << QStringList{"One", "Two x"};
        // Inline marks and link targets are removed, but a lone '*' as in "2*3" stays.
        QTest::newRow("marks, code and link targets gone")
            << "**Bold** `{name}` ~~old~~ [Export](export.md) 2*3"
            << "Bold {name} old Export 2*3\n"
            << QStringList{};
        // The picture leaves behind the spaces on both of its sides, giving two spaces, and the
        // HTML block is dropped.
        QTest::newRow("pictures and raw HTML left out")
            << "Before ![The window](main-window.png) after.\n\n<div>\nraw\n</div>\n"
            << "Before  after.\n"
            << QStringList{};
        QTest::newRow("lists") << "- first\n- **second**\n\n1. third"
                               << "first\nsecond\nthird\n"
                               << QStringList{};
        // Each table cell is followed by a tab and each row by a newline, and the separator row is
        // left out.
        QTest::newRow("table cells apart, no pipes")
            << "| Option | Meaning |\n|---|---|\n| --pattern PATTERN | names files |\n"
            << "Option\tMeaning\t\n--pattern PATTERN\tnames files\t\n"
            << QStringList{};
        // Code keeps its indentation and line breaks, without the fence lines.
        QTest::newRow("code block verbatim")
            << "Run:\n\n```sh\nkestrel-frames probe *.mp4\n  --json\n```\nafter"
            << "Run:\nkestrel-frames probe *.mp4\n  --json\nafter\n"
            << QStringList{};
    }
    void topicText() {
        QFETCH(QString, markdown);
        QFETCH(QString, text);
        QFETCH(QStringList, headings);
        const TopicText made = kf::topicText(markdown);
        QCOMPARE(made.text, text);
        QCOMPARE(made.headings, headings);
    }

    void makeSnippet_data() {
        // U+2026, the horizontal ellipsis, marks each cut.
        const QString ellipsis = QString(QChar(0x2026));
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("snippet"); // null: no snippet
        const QString twenty = QString(20, 'a');
        const QString after130 = QString(130, 'b');
        QTest::newRow("blank query") << "  "
                                     << "text" << QString();
        QTest::newRow("not found") << "zzz"
                                   << "text" << QString();
        // At most 20 characters are kept before the match: with exactly 20 nothing is cut, and
        // with 21 the first one gives way to an ellipsis.
        QTest::newRow("match at 20: no leading cut")
            << "X" << twenty + "X" + "tail" << twenty + "Xtail";
        QTest::newRow("match at 21: leading cut") << "X"
                                                  << "c" + twenty + "X" << ellipsis + twenty + "X";
        // At most 130 characters are kept after the end of the match, the same way.
        QTest::newRow("130 after the match: no trailing cut") << "X"
                                                              << "X" + after130 << "X" + after130;
        QTest::newRow("131 after the match: trailing cut") << "X"
                                                           << "X" + after130 + "c"
                                                           << "X" + after130 + ellipsis;
        // Traced: the match starts at 22, so the window begins at 2, in the middle of "lead", and
        // moves forward to "words". After the match, 21 frames take 1 + 20×6 + 5 = 126 characters,
        // while a 22nd would need 132, over 130, so the cut falls after the 21st.
        QTest::newRow("cut at word boundaries")
            << "match"
            << "lead words before the match " + QString("frame ").repeated(30)
            << ellipsis + "words before the match " + QString("frame ").repeated(21).trimmed() +
                   ellipsis;
        // Tabs and newlines each become one space, and the trailing tab is trimmed away.
        QTest::newRow("lines and cells on one line") << "pattern"
                                                     << "Option\tMeaning\n--pattern PATTERN\t"
                                                     << "Option Meaning --pattern PATTERN";
        QTest::newRow("query trimmed") << " \nword "
                                       << "a word"
                                       << "a word";
    }
    void makeSnippet() {
        QFETCH(QString, query);
        QFETCH(QString, text);
        QFETCH(QString, snippet);
        // Built straight from text with no headings, so no markdown is parsed here.
        const std::optional<QString> made = kf::makeSnippet(query, TopicText{text, {}});
        // QString() is null while "" is not, so only the rows built with QString() expect no
        // snippet.
        if (snippet.isNull()) {
            QVERIFY2(!made, made ? qPrintable(*made) : "");
        } else {
            QVERIFY(made);
            QCOMPARE(*made, snippet);
        }
    }

    void makeHit() {
        const HelpTopic topic{"patterns", "File-name patterns",
                              "# Patterns\n\nA **pattern** such as `{name}` names each file.\n\n"
                              "| Token | Meaning |\n|---|---|\n| `{name}` | the video's name |\n",
                              "Export"};
        const HelpSearchHit hit = kf::makeHit(topic, kf::topicText(topic.markdown), "pattern");
        QCOMPARE(hit.topic, topic);
        // "pattern" starts at 10 in the title, after the ten characters of "File-name ".
        QCOMPARE(hit.highlightedTitle, (HighlightedText{"File-name patterns", {{10, 7}}}));
        QVERIFY(hit.snippet);
        QCOMPARE(hit.snippet->text, QString("Patterns A pattern such as {name} names each file. "
                                            "Token Meaning {name} the video's name"));
        // "Pattern" inside the heading "Patterns" at 0, and the "pattern" after "Patterns A " at
        // 11. The whole flattened text fits in the window, so nothing is cut.
        QCOMPARE(hit.snippet->emphasis, (Ranges{{0, 7}, {11, 7}}));

        // Found only in a link target: a hit without snippet and without emphasis.
        const HelpTopic linkOnly{"a", "Start", "Read [more](patterns.md).", {}};
        const HelpSearchHit hidden =
            kf::makeHit(linkOnly, kf::topicText(linkOnly.markdown), "patterns");
        QVERIFY(!hidden.snippet);
        QVERIFY(hidden.highlightedTitle.emphasis.isEmpty());
        // topicText drops link targets, so nothing that counts is found and the relevance is 0.
        QCOMPARE(relevance("patterns", linkOnly, kf::topicText(linkOnly.markdown)), 0);
    }
};

QTEST_GUILESS_MAIN(TestHelpSearch)
#include "tst_helpsearch.moc"

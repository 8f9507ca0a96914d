/*
 * Finds matches with a case-insensitive QString::indexOf and scores topics in tiers. A title rank
 * outweighs any heading, and a heading outweighs any count of text matches. Snippets are cut
 * around the first match in the topic's reader text after its white space is flattened. makeHit
 * combines a highlighted title with a separately highlighted snippet.
 */
#include "help/HelpSearch.h"

#include <QRegularExpression>

#include <algorithm>

namespace kf {

namespace {

constexpr int kTitleWeight = 1000;
constexpr int kHeadingWeight = 100;
// Text matches are capped at 99, so their count never equals a heading's 100. Heading plus matches
// is at most 199, which stays below one title step of 1000.
constexpr int kMostCountedMatches = kHeadingWeight - 1;
constexpr qsizetype kContextBefore = 20;
constexpr qsizetype kContextAfter = 130;

// Keeps a cut from splitting a character made of two UTF-16 units.
qsizetype alignedStart(const QString& text, qsizetype at) {
    // A cut that lands on the low half of a surrogate pair moves back one unit for a start and
    // forward one unit for an end, so the pair stays whole.
    return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at - 1 : at;
}
qsizetype alignedEnd(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at + 1 : at;
}

bool contains(const QString& text, const QString& query) {
    return text.contains(query, Qt::CaseInsensitive);
}

int titleRank(const QString& title, const QString& query) {
    // A title equal to the query ranks 3, one starting with it ranks 2, one holding it ranks 1,
    // else 0. For example, "pat" against "Patterns" ranks 2.
    if (title.compare(query, Qt::CaseInsensitive) == 0)
        return 3;
    if (title.startsWith(query, Qt::CaseInsensitive))
        return 2;
    return contains(title, query) ? 1 : 0;
}

} // namespace

QString trimmedQuery(const QString& text) {
    return text.trimmed();
}

QList<TextRange> findMatches(const QString& query, const QString& text) {
    QList<TextRange> ranges;
    if (query.isEmpty() || text.isEmpty())
        return ranges;
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype found = text.indexOf(query, position, Qt::CaseInsensitive);
        if (found < 0)
            break;
        ranges.append({found, query.size()});
        // Searching resumes after the whole match, so "aa" in "aaaa" gives (0,2) and (2,2) and
        // never overlaps. The non-empty query checked above guarantees the loop advances.
        position = found + query.size();
    }
    return ranges;
}

HighlightedText highlight(const QString& query, const QString& text) {
    HighlightedText result{text, {}};
    const QString q = trimmedQuery(query);
    if (!q.isEmpty())
        result.emphasis = findMatches(q, text);
    return result;
}

int relevance(const QString& query, const HelpTopic& topic, const TopicText& text) {
    const QString q = trimmedQuery(query);
    if (q.isEmpty())
        return 0;
    const bool inHeading =
        std::any_of(text.headings.begin(), text.headings.end(),
                    [&q](const QString& heading) { return contains(heading, q); });
    const auto matches = static_cast<int>(
        std::min<qsizetype>(findMatches(q, text.text).size(), kMostCountedMatches));
    // Example: the title "Patterns" for the query "pat" ranks 2, a heading holds it, and the text
    // has 5 matches, giving 2000 + 100 + 5 = 2105.
    return kTitleWeight * titleRank(topic.title, q) + (inHeading ? kHeadingWeight : 0) + matches;
}

std::optional<QString> makeSnippet(const QString& query, const TopicText& text) {
    const QString q = trimmedQuery(query);
    if (q.isEmpty())
        return std::nullopt;
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QString flat = text.text;
    // Line breaks and tabs from the reader's text become single spaces, so the snippet fits on one
    // line. All offsets below refer to this flattened text.
    flat.replace(whiteSpace, QStringLiteral(" "));
    flat = flat.trimmed();

    const qsizetype lo = flat.indexOf(q, 0, Qt::CaseInsensitive);
    if (lo < 0)
        return std::nullopt;
    const qsizetype hi = lo + q.size();
    const qsizetype n = flat.size();
    // Example: a 4-unit match at 50 gives from 30 and to min(184, n).
    qsizetype from = alignedStart(flat, std::max<qsizetype>(0, lo - kContextBefore));
    qsizetype to = alignedEnd(flat, std::min(hi + kContextAfter, n));
    // Whole words at both ends, as long as the match itself stays in.
    if (from > 0 && flat[from - 1] != u' ') {
        const qsizetype space = flat.indexOf(u' ', from);
        if (space >= 0 && space < lo)
            from = space + 1;
    }
    // An end inside a word moves back to the last space at or before it, unless that space lies
    // inside the match.
    if (to < n && flat[to] != u' ') {
        const qsizetype space = flat.lastIndexOf(u' ', to);
        if (space >= hi)
            to = space;
    }

    QString snippet;
    // U+2026 is the ellipsis marking each end where text was cut away.
    if (from > 0)
        snippet += QChar(0x2026);
    snippet += flat.mid(from, to - from).trimmed();
    if (to < n)
        snippet += QChar(0x2026);
    return snippet;
}

HelpSearchHit makeHit(const HelpTopic& topic, const TopicText& text, const QString& query) {
    // The snippet is highlighted on its own, because its match offsets differ from those in the
    // full text.
    HelpSearchHit hit{topic, highlight(query, topic.title), std::nullopt};
    if (const std::optional<QString> snippet = makeSnippet(query, text))
        hit.snippet = highlight(query, *snippet);
    return hit;
}

} // namespace kf

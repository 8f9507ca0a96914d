#pragma once

#include "help/HelpContent.h"
#include "help/TopicText.h"

#include <QList>
#include <QString>
#include <optional>

// The text work behind help search: finding a query, emphasising it, how well a topic answers
// it, and the excerpt shown under a hit's title. Pure functions.
namespace kf {

// A run of UTF-16 units in a QString.
struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;

    qsizetype end() const { return start + length; }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// Text with the runs that are to be emphasised (the sidebar shows them bold on the accent).
struct HighlightedText {
    QString text;
    QList<TextRange> emphasis;

    friend bool operator==(const HighlightedText&, const HighlightedText&) = default;
};

struct HelpSearchHit {
    HelpTopic topic;
    HighlightedText highlightedTitle;
    std::optional<HighlightedText> snippet;
};

// `text` without white space and line breaks at either end.
QString trimmedQuery(const QString& text);

// Every occurrence of `query` in `text`, left to right, without overlap. Letter case is folded
// without regard to the locale; accents and widths count.
QList<TextRange> findMatches(const QString& query, const QString& text);

// `text` with every occurrence of the trimmed `query` emphasised.
HighlightedText highlight(const QString& query, const QString& text);

// How well a topic answers `query`: a title that is the query, starts with it or holds it comes
// first, then a heading that holds it, then how often the text says it. Zero when the reader sees
// no match at all (the query is only in a link target or in the markup).
int relevance(const QString& query, const HelpTopic& topic, const TopicText& text);

// The reader's text of a topic on one line, from about 20 characters before the first match of
// `query` to about 130 after it, cut at word boundaries, with "…" where it was cut. Nothing when
// the query is blank or not in the text.
std::optional<QString> makeSnippet(const QString& query, const TopicText& text);

HelpSearchHit makeHit(const HelpTopic& topic, const TopicText& text, const QString& query);

} // namespace kf

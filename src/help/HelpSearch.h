#pragma once

#include "help/HelpContent.h"

#include <QList>
#include <QString>
#include <optional>

// The text work behind help search: finding a query, emphasising it, the snippet shown under a
// hit's title and the plain form of a topic shown while searching. Pure functions.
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

// Links and images reduced to their visible text; every "*", "`" and "~" removed.
QString stripInlineMarkdown(const QString& text);

// The flattened topic text from 20 characters before the first match of `query` to 130 after
// it, with "…" where it was cut. Nothing when the query is blank or not in the flattened text.
std::optional<QString> makeSnippet(const QString& query, const QString& markdown);

// The readable plain form of a topic: headings, quotes and list markers turned into text, fenced
// code kept verbatim, inline markup stripped.
QString markdownToPlainText(const QString& markdown);

HelpSearchHit makeHit(const HelpTopic& topic, const QString& query);

} // namespace kf

#include "help/HelpSearch.h"

#include <QRegularExpression>

namespace kf {

namespace {

bool isSpaceOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

QString trimSpacesAndTabs(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isSpaceOrTab(text[from]))
        ++from;
    while (to > from && isSpaceOrTab(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

// Keeps a cut from splitting a character made of two UTF-16 units.
qsizetype alignedStart(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at - 1 : at;
}
qsizetype alignedEnd(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at + 1 : at;
}

// "12. " → the length of "12." when `line` starts with an ordered-list marker, else 0.
qsizetype orderedMarkerLength(const QString& line) {
    const qsizetype dot = line.indexOf(u'.');
    if (dot < 1 || dot + 1 >= line.size() || line[dot + 1] != u' ')
        return 0;
    for (qsizetype i = 0; i < dot; ++i) {
        if (!line[i].isNumber())
            return 0;
    }
    return dot + 1;
}

QString plainLine(const QString& t) {
    if (t.startsWith(u'#')) {
        qsizetype hashes = 0;
        while (hashes < t.size() && t[hashes] == u'#')
            ++hashes;
        return stripInlineMarkdown(trimSpacesAndTabs(t.mid(hashes)));
    }
    if (t.startsWith(u'>'))
        return stripInlineMarkdown(trimSpacesAndTabs(t.mid(1)));
    if (t.size() >= 2 && (t[0] == u'-' || t[0] == u'*' || t[0] == u'+') && t[1] == u' ')
        return QStringLiteral("\u2022\t") + stripInlineMarkdown(trimSpacesAndTabs(t.mid(2)));
    if (const qsizetype marker = orderedMarkerLength(t); marker > 0)
        return t.left(marker) + u'\t' + stripInlineMarkdown(trimSpacesAndTabs(t.mid(marker)));
    return stripInlineMarkdown(t);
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

QString stripInlineMarkdown(const QString& text) {
    static const QRegularExpression link(QStringLiteral(R"(!?\[([^\]]*)\]\([^)]*\))"));
    static const QRegularExpression marks(QStringLiteral("[*`~]"));
    QString result = text;
    result.replace(link, QStringLiteral("\\1"));
    result.remove(marks);
    return result;
}

std::optional<QString> makeSnippet(const QString& query, const QString& markdown) {
    const QString q = trimmedQuery(query);
    if (q.isEmpty())
        return std::nullopt;
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QString flat = stripInlineMarkdown(markdown);
    flat.replace(whiteSpace, QStringLiteral(" "));
    flat = trimSpacesAndTabs(flat);

    const qsizetype lo = flat.indexOf(q, 0, Qt::CaseInsensitive);
    if (lo < 0)
        return std::nullopt;
    const qsizetype hi = lo + q.size();
    const qsizetype n = flat.size();
    const qsizetype from = alignedStart(flat, std::max<qsizetype>(0, lo - 20));
    const qsizetype to = alignedEnd(flat, std::min(hi + 130, n));

    QString piece = trimSpacesAndTabs(flat.mid(from, to - from));
    static const QString droppedLeaders = QStringLiteral("#>-| ");
    qsizetype lead = 0;
    while (lead < piece.size() && droppedLeaders.contains(piece[lead]))
        ++lead;
    piece.remove(0, lead);

    QString snippet;
    if (lo - 20 >= 1)
        snippet += QChar(0x2026);
    snippet += piece;
    if (hi + 130 < n)
        snippet += QChar(0x2026);
    return snippet;
}

QString markdownToPlainText(const QString& markdown) {
    QStringList output;
    bool inFence = false;
    for (const QString& line : markdown.split(u'\n')) {
        const QString t = trimSpacesAndTabs(line);
        if (t.startsWith(QStringLiteral("```")) || t.startsWith(QStringLiteral("~~~"))) {
            inFence = !inFence;
            continue;
        }
        if (inFence) {
            output.append(line);
            continue;
        }
        if (t.startsWith(QStringLiteral("<!--")))
            continue;
        output.append(t.isEmpty() ? QString() : plainLine(t));
    }
    return output.join(u'\n');
}

HelpSearchHit makeHit(const HelpTopic& topic, const QString& query) {
    HelpSearchHit hit{topic, highlight(query, topic.title), std::nullopt};
    if (const std::optional<QString> snippet = makeSnippet(query, topic.markdown))
        hit.snippet = highlight(query, *snippet);
    return hit;
}

} // namespace kf

/*
 * Counts and cuts text by grapheme cluster using Qt's boundary finder. Each function first lists
 * every boundary offset, then counts those offsets or slices the text between them.
 */
#include "feedback/Graphemes.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace kf::graphemes {

namespace {

// Code-unit offsets of every boundary, 0 and the length included.
QList<qsizetype> boundaries(const QString& text) {
    QList<qsizetype> found{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary returns -1 once it has passed the end, which stops the loop.
    while (finder.toNextBoundary() > 0)
        found.append(finder.position());
    // This makes sure the last offset is the text's length, so slicing can always reach the end.
    if (found.constLast() != text.size())
        found.append(text.size());
    return found;
}

} // namespace

qsizetype count(const QString& text) {
    // For example, "e" plus a combining accent plus "x" has offsets {0, 2, 3}, so its count is 2.
    return text.isEmpty() ? 0 : boundaries(text).size() - 1;
}

QString first(const QString& text, qsizetype n) {
    const QList<qsizetype> at = boundaries(text);
    // A negative n is treated as 0 and gives an empty string. Any n at or above the count returns
    // the whole text.
    return n >= at.size() - 1 ? text : text.left(at[std::max<qsizetype>(n, 0)]);
}

QString last(const QString& text, qsizetype n) {
    const QList<qsizetype> at = boundaries(text);
    const qsizetype total = at.size() - 1;
    return n >= total ? text : text.mid(at[total - std::max<qsizetype>(n, 0)]);
}

} // namespace kf::graphemes

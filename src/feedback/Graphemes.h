#pragma once

#include <QString>

// Lengths of text as a person counts them: user-perceived characters (grapheme clusters), so
// that "é" written as e plus an accent, or a flag, is one character.
namespace kf::graphemes {

qsizetype count(const QString& text);
// The first or last `n` characters (all of them when there are fewer).
QString first(const QString& text, qsizetype n);
QString last(const QString& text, qsizetype n);

} // namespace kf::graphemes

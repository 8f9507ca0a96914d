#pragma once

#include <QString>

namespace kf {

// GitHub-flavoured Markdown (with tables, strikethrough and autolinks) as HTML, through
// cmark-gfm. Raw HTML in the source is left out rather than passed on.
QString markdownToHtml(const QString& markdown);

} // namespace kf

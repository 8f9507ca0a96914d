/*
 * Renders Markdown as HTML by parsing it with CmarkDocument and calling cmark-gfm's HTML renderer
 * with the document's extensions. The returned C string is released with free.
 */
#include "help/MarkdownHtml.h"

#include "help/CmarkDocument.h"

#include <cstdlib>
#include <memory>

namespace kf {

namespace {

struct TextDeleter {
    void operator()(char* text) const { std::free(text); }
};

} // namespace

QString markdownToHtml(const QString& markdown) {
    const CmarkDocument document(markdown);
    // A document that failed to parse gives an empty string.
    if (!document.root())
        return {};
    std::unique_ptr<char, TextDeleter> html(
        cmark_render_html(document.root(), CMARK_OPT_DEFAULT, document.extensions()));
    return html ? QString::fromUtf8(html.get()) : QString();
}

} // namespace kf

/*
 * Parses Markdown with cmark-gfm and keeps both the parser and the tree, because extensions()
 * reads the parser's attached extensions while renderers walk the tree.
 */
#include "help/CmarkDocument.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>

namespace kf {

CmarkDocument::CmarkDocument(const QString& markdown)
    : parser_(cmark_parser_new(CMARK_OPT_DEFAULT)) {
    // Registration has to come before lookup; an extension the library cannot find is skipped.
    cmark_gfm_core_extensions_ensure_registered();
    for (const char* name : {"table", "strikethrough", "autolink"}) {
        if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser_.get(), extension);
    }
    const QByteArray source = markdown.toUtf8();
    cmark_parser_feed(parser_.get(), source.constData(), static_cast<size_t>(source.size()));
    root_.reset(cmark_parser_finish(parser_.get()));
}

cmark_llist* CmarkDocument::extensions() const {
    return cmark_parser_get_syntax_extensions(parser_.get());
}

} // namespace kf

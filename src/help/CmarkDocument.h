#pragma once

#include <QString>

#include <cmark-gfm.h>
#include <memory>

namespace kf {

// A topic's GitHub-flavoured Markdown (with tables, strikethrough and autolinks) parsed by
// cmark-gfm, owning the parser and the tree for as long as the tree is read.
class CmarkDocument {
public:
    explicit CmarkDocument(const QString& markdown);

    // None only when cmark could not build a tree.
    cmark_node* root() const { return root_.get(); }
    // What the renderers need to draw the nodes that the parser's extensions made.
    cmark_llist* extensions() const;

private:
    struct ParserDeleter {
        void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
    };
    struct NodeDeleter {
        void operator()(cmark_node* node) const { cmark_node_free(node); }
    };

    std::unique_ptr<cmark_parser, ParserDeleter> parser_;
    std::unique_ptr<cmark_node, NodeDeleter> root_;
};

} // namespace kf

/*
 * Walks a topic's cmark-gfm tree with a cmark iterator, appending literal text and turning block
 * boundaries into line ends so each block sits on its own line. A heading's text is captured by
 * noting where it starts on entry and slicing from there on exit.
 */
#include "help/TopicText.h"

#include "help/CmarkDocument.h"

#include <cstring>
#include <memory>

namespace kf {

namespace {

struct IterDeleter {
    void operator()(cmark_iter* iter) const { cmark_iter_free(iter); }
};

bool isTableCell(cmark_node* node) {
    return std::strcmp(cmark_node_get_type_string(node), "table_cell") == 0;
}

// Adds a newline only to non-empty text that does not already end in one. Nested blocks therefore
// never create blank lines or a leading newline.
void endLine(QString& text) {
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
}

} // namespace

TopicText topicText(const QString& markdown) {
    TopicText result;
    const CmarkDocument document(markdown);
    if (!document.root())
        return result;
    QString& text = result.text;
    qsizetype headingStart = -1;
    std::unique_ptr<cmark_iter, IterDeleter> iter(cmark_iter_new(document.root()));
    // Container nodes produce an enter and an exit event, while leaf nodes such as text produce
    // only enter, so each literal is appended once.
    for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
        cmark_node* node = cmark_iter_get_node(iter.get());
        const cmark_node_type type = cmark_node_get_type(node);
        const bool entering = event == CMARK_EVENT_ENTER;
        switch (type) {
        case CMARK_NODE_TEXT:
        case CMARK_NODE_CODE:
            text += QString::fromUtf8(cmark_node_get_literal(node));
            break;
        case CMARK_NODE_CODE_BLOCK:
            endLine(text);
            text += QString::fromUtf8(cmark_node_get_literal(node));
            endLine(text);
            break;
        case CMARK_NODE_SOFTBREAK:
            text += u' ';
            break;
        case CMARK_NODE_LINEBREAK:
            text += u'\n';
            break;
        // Jumping to the image's exit event skips its child text nodes, which hold the
        // description.
        case CMARK_NODE_IMAGE:
            // The reading pane shows the picture, not its description.
            if (entering)
                cmark_iter_reset(iter.get(), node, CMARK_EVENT_EXIT);
            break;
        case CMARK_NODE_HEADING:
            if (entering) {
                endLine(text);
                headingStart = text.size();
            } else {
                // The heading's text is everything appended since its entry, trimmed.
                result.headings.append(text.mid(headingStart).trimmed());
                endLine(text);
            }
            break;
        default:
            // Table cells are extension nodes, recognised by their type name. Each cell ends in a
            // tab, so a row "a | b" yields "a\tb\t" before the row's own line end.
            if (isTableCell(node)) {
                if (!entering)
                    text += u'\t';
            } else if ((type & CMARK_NODE_TYPE_MASK) == CMARK_NODE_TYPE_BLOCK) {
                endLine(text);
            }
            break;
        }
    }
    return result;
}

} // namespace kf

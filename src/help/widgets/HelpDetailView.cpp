#include "help/widgets/HelpDetailView.h"

#include "help/HelpSearch.h"
#include "help/widgets/HelpEmptyState.h"
#include "help/widgets/HighlightingTextView.h"
#include "help/widgets/MarkdownView.h"

namespace kf {

HelpDetailView::HelpDetailView(QWidget* parent)
    : QStackedWidget(parent),
      empty_(
          new HelpEmptyState({QStringLiteral("view-sidebar-left"), QStringLiteral("view-sidebar"),
                              QStringLiteral("help-contents")},
                             QStringLiteral("Select a Topic"),
                             QStringLiteral("Choose a topic from the sidebar to read it here."))),
      highlighted_(new HighlightingTextView), markdown_(new MarkdownView) {
    setObjectName(QStringLiteral("helpDetail"));
    addWidget(empty_);
    addWidget(highlighted_);
    addWidget(markdown_);
    connect(markdown_, &MarkdownView::linkActivated, this, &HelpDetailView::linkActivated);
}

void HelpDetailView::show(const std::optional<HelpTopic>& topic,
                          const std::optional<QString>& imageFolder, const QString& searchQuery) {
    if (!topic) {
        renderedTopicID_.reset();
        highlightedTopicID_.reset();
        setCurrentWidget(empty_);
        return;
    }
    if (!trimmedQuery(searchQuery).isEmpty()) {
        // Another topic starts afresh, even when its text equals the last one's.
        if (highlightedTopicID_ != topic->id)
            highlighted_->reset();
        highlightedTopicID_ = topic->id;
        highlighted_->setContent(markdownToPlainText(topic->markdown), searchQuery);
        setCurrentWidget(highlighted_);
        return;
    }
    highlightedTopicID_.reset();
    if (renderedTopicID_ != topic->id || markdown_->markdown() != topic->markdown) {
        renderedTopicID_ = topic->id;
        markdown_->showMarkdown(topic->markdown, imageFolder);
    }
    setCurrentWidget(markdown_);
}

} // namespace kf

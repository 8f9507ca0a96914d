/*
 * Switches a two-page stack between a "Select a Topic" placeholder and a MarkdownView, and
 * re-emits the view's activated links as this widget's own signal. show() renders the markdown
 * again only when the topic ID or its text differs from what is shown. A call that only brings a
 * new search query therefore just moves the highlight, and the scroll position stays where it was.
 */
#include "help/widgets/HelpDetailView.h"

#include "help/widgets/HelpEmptyState.h"
#include "help/widgets/MarkdownView.h"

namespace kf {

HelpDetailView::HelpDetailView(QWidget* parent)
    : QStackedWidget(parent),
      empty_(new HelpEmptyState({QStringLiteral("view-sidebar-left"),
                                 QStringLiteral("view-sidebar"), QStringLiteral("help-contents")},
                                tr("Select a Topic"),
                                tr("Choose a topic from the sidebar to read it here."))),
      markdown_(new MarkdownView) {
    setObjectName(QStringLiteral("helpDetail"));
    addWidget(empty_);
    addWidget(markdown_);
    connect(markdown_, &MarkdownView::linkActivated, this, &HelpDetailView::linkActivated);
}

void HelpDetailView::show(const std::optional<HelpTopic>& topic,
                          const std::optional<QString>& imageFolder, const QString& searchQuery) {
    if (!topic) {
        // Forgetting the ID makes the next topic render afresh, even if it is the one shown
        // before.
        renderedTopicID_.reset();
        setCurrentWidget(empty_);
        return;
    }
    if (renderedTopicID_ != topic->id || markdown_->markdown() != topic->markdown) {
        renderedTopicID_ = topic->id;
        markdown_->showMarkdown(topic->markdown, imageFolder);
    }
    markdown_->setHighlight(searchQuery);
    setCurrentWidget(markdown_);
}

} // namespace kf

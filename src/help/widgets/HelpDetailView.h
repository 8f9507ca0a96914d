#pragma once

#include "help/HelpContent.h"

#include <QStackedWidget>

namespace kf {

class HelpEmptyState;
class MarkdownView;

// The reading pane: "Select a Topic" without a topic, otherwise the rendered topic, with the
// search query marked in it while searching.
class HelpDetailView : public QStackedWidget {
    Q_OBJECT
public:
    explicit HelpDetailView(QWidget* parent = nullptr);

    void show(const std::optional<HelpTopic>& topic, const std::optional<QString>& imageFolder,
              const QString& searchQuery);

    HelpEmptyState& emptyState() const { return *empty_; }
    MarkdownView& markdown() const { return *markdown_; }

Q_SIGNALS:
    void linkActivated(const QUrl& link);

private:
    HelpEmptyState* empty_;
    MarkdownView* markdown_;
    // What the rendered view shows, so that it is built again only for another topic.
    std::optional<QString> renderedTopicID_;
};

} // namespace kf

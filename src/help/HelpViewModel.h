#pragma once

#include "help/HelpContent.h"
#include "help/HelpSearch.h"

#include <QHash>
#include <QLocale>
#include <QObject>
#include <optional>

namespace kf {

// The state of one help window: its content, the selected topic and the search text, and what
// the sidebar and the reading pane show for them. Derived values are worked out on every call
// from the reader's text of each topic, made once; a search is a straight scan of the topics,
// its results ranked by relevance.
class HelpViewModel : public QObject {
    Q_OBJECT
public:
    // Selects the first topic. `locale` decides how the topic filter folds letter case.
    explicit HelpViewModel(HelpContent content, QLocale locale = QLocale(),
                           QObject* parent = nullptr);

    const HelpContent& content() const { return content_; }
    const std::optional<QString>& selection() const { return selection_; }
    const QString& searchText() const { return searchText_; }

    // Both notify only when the value changes.
    void setSelection(const std::optional<QString>& topicID);
    void setSearchText(const QString& text);

    QString trimmedQuery() const;
    bool isSearching() const;
    // All topics in manifest order, or while searching those whose title or Markdown source
    // contains the query (letter case folded under the locale), the most relevant first and
    // equals in manifest order.
    QList<HelpTopic> filteredTopics() const;
    bool hasNoResults() const;
    // The sidebar's sections; while searching one list without sections, in ranked order.
    QList<HelpTopicGroup> filteredGroups() const;
    QList<HelpSearchHit> searchHits() const;
    std::optional<HelpSearchHit> searchHit(const QString& topicID) const;
    // Looked up among all topics, so that the topic being read stays readable when the filter
    // leaves it out.
    std::optional<HelpTopic> selectedTopic() const;

    // Keeps the selection among the filtered topics: when the filter excludes it, the first
    // filtered topic is selected; when nothing matches, the selection stays.
    void revealSelection();

Q_SIGNALS:
    void selectionChanged();
    void searchTextChanged();

private:
    bool matchesFilter(const HelpTopic& topic, const QString& foldedQuery) const;

    HelpContent content_;
    QHash<QString, TopicText> texts_; // by topic id
    QLocale locale_;
    std::optional<QString> selection_;
    QString searchText_;
};

} // namespace kf

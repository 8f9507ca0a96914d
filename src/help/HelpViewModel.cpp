/*
 * Holds one help window's state. The constructor builds each topic's reader text once, keyed by
 * id. Each query recomputes from the current search text through filteredTopics, which keeps
 * topics whose locale-lowered title or Markdown contains the query and stable-sorts them by
 * relevance. The setters emit only on change. revealSelection moves the selection into the current
 * filtered list.
 */
#include "help/HelpViewModel.h"

#include <algorithm>

namespace kf {

HelpViewModel::HelpViewModel(HelpContent content, QLocale locale, QObject* parent)
    : QObject(parent), content_(std::move(content)), locale_(std::move(locale)) {
    // QHash::insert replaces an existing entry, so when ids repeat, the last topic's text is kept.
    for (const HelpTopic& topic : content_.topics)
        texts_.insert(topic.id, topicText(topic.markdown));
    // With no topics the selection stays empty.
    if (!content_.topics.isEmpty())
        selection_ = content_.topics.constFirst().id;
}

void HelpViewModel::setSelection(const std::optional<QString>& topicID) {
    // Two empty optionals compare equal, so clearing an already empty selection emits nothing.
    if (topicID == selection_)
        return;
    selection_ = topicID;
    Q_EMIT selectionChanged();
}

void HelpViewModel::setSearchText(const QString& text) {
    if (text == searchText_)
        return;
    searchText_ = text;
    Q_EMIT searchTextChanged();
}

QString HelpViewModel::trimmedQuery() const {
    return kf::trimmedQuery(searchText_);
}

bool HelpViewModel::isSearching() const {
    return !trimmedQuery().isEmpty();
}

bool HelpViewModel::matchesFilter(const HelpTopic& topic, const QString& foldedQuery) const {
    // The locale lowers first (so that Turkish "İ" meets "i"), then the plain fold catches what
    // lowering leaves, such as a final sigma.
    const auto contains = [&](const QString& text) {
        // The query comes in already lowered by the caller. Only the topic text is lowered here,
        // and the case-insensitive compare then folds whatever lowering left.
        return locale_.toLower(text).contains(foldedQuery, Qt::CaseInsensitive);
    };
    return contains(topic.title) || contains(topic.markdown);
}

QList<HelpTopic> HelpViewModel::filteredTopics() const {
    if (!isSearching())
        return content_.topics;
    const QString query = trimmedQuery();
    const QString foldedQuery = locale_.toLower(query);
    QList<std::pair<int, HelpTopic>> ranked;
    for (const HelpTopic& topic : content_.topics) {
        // The filter reads the raw Markdown, so a topic can pass with relevance 0 when the query
        // appears only in markup or a link target. Such topics still appear, after the scored
        // ones.
        if (matchesFilter(topic, foldedQuery))
            ranked.append({relevance(query, topic, texts_.value(topic.id)), topic});
    }
    // Sorts by descending score. Stability keeps manifest order among equal scores.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<HelpTopic> result;
    result.reserve(ranked.size());
    for (auto& [score, topic] : ranked)
        result.append(std::move(topic));
    return result;
}

bool HelpViewModel::hasNoResults() const {
    // This runs the full filter and ranking again on every call.
    return isSearching() && filteredTopics().isEmpty();
}

QList<HelpTopicGroup> HelpViewModel::filteredGroups() const {
    if (isSearching()) {
        const QList<HelpTopic> found = filteredTopics();
        // While searching there is a single section with the empty name, or no section at all when
        // nothing matched.
        return found.isEmpty() ? QList<HelpTopicGroup>() : QList{HelpTopicGroup{QString(), found}};
    }
    return content_.groups();
}

QList<HelpSearchHit> HelpViewModel::searchHits() const {
    QList<HelpSearchHit> hits;
    if (!isSearching())
        return hits;
    const QString query = trimmedQuery();
    for (const HelpTopic& topic : filteredTopics())
        hits.append(makeHit(topic, texts_.value(topic.id), query));
    return hits;
}

std::optional<HelpSearchHit> HelpViewModel::searchHit(const QString& topicID) const {
    // Builds every hit and then picks one, so each call costs a whole search.
    for (const HelpSearchHit& hit : searchHits()) {
        if (hit.topic.id == topicID)
            return hit;
    }
    return std::nullopt;
}

std::optional<HelpTopic> HelpViewModel::selectedTopic() const {
    if (!selection_)
        return std::nullopt;
    // A selected id that matches no topic gives nothing.
    if (const HelpTopic* topic = content_.topic(*selection_))
        return *topic;
    return std::nullopt;
}

void HelpViewModel::revealSelection() {
    const QList<HelpTopic> filtered = filteredTopics();
    // When nothing matches, the current selection is kept.
    if (filtered.isEmpty())
        return;
    if (selection_) {
        for (const HelpTopic& topic : filtered) {
            if (topic.id == *selection_)
                return;
        }
    }
    setSelection(filtered.constFirst().id);
}

} // namespace kf

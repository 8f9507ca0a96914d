#pragma once

#include <QString>
#include <QStringList>

namespace kf {

// What a reader sees of a topic, as plain text: each paragraph, heading, list item, code line and
// table row on a line of its own (table cells a tab apart), with the marks of emphasis and code,
// link targets, pictures and raw HTML gone. Search looks for the query here, so that it finds and
// quotes only what the reading pane shows.
struct TopicText {
    QString text;
    QStringList headings; // each heading's words, in order

    friend bool operator==(const TopicText&, const TopicText&) = default;
};

TopicText topicText(const QString& markdown);

} // namespace kf

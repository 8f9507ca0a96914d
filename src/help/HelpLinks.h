#pragma once

#include "help/HelpContent.h"

#include <QUrl>

namespace kf {

// What a link in a topic leads to. A topic names another by its id, with or without ".md"
// ("patterns.md", "patterns"); web and mail addresses go to the desktop; nothing else is
// followed, so a topic can never make the help window open a file or a program.
struct HelpLinkTarget {
    enum class Kind { topic, web, none };
    Kind kind = Kind::none;
    QString topicID; // for Kind::topic
    QUrl url;        // for Kind::web

    static HelpLinkTarget resolve(const QUrl& link, const HelpContent& content);
};

} // namespace kf

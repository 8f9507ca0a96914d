/*
 * Classifies a topic link as another topic's id, a web or mail address, or nothing to follow.
 */
#include "help/HelpLinks.h"

namespace kf {

HelpLinkTarget HelpLinkTarget::resolve(const QUrl& link, const HelpContent& content) {
    const QString scheme = link.scheme().toLower();
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
        scheme == QStringLiteral("mailto"))
        return {Kind::web, {}, link};
    // Any other scheme, and any host given without a scheme, gives Kind::none, so links never
    // reach files or programs.
    if (!scheme.isEmpty() || !link.host().isEmpty())
        return {};
    // "docs/patterns.md" and "patterns" both give the id "patterns".
    QString name = link.fileName();
    if (name.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive))
        name.chop(3);
    if (name.isEmpty() || !content.topic(name))
        return {};
    return {Kind::topic, name, {}};
}

} // namespace kf

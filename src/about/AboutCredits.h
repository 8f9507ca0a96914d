#pragma once

#include "about/CitizenshipConfig.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace kf {

struct AboutLink {
    QString title;
    QUrl url;
    bool operator==(const AboutLink&) const = default;
};

// The About panel's line of links, in order: Website, Tip Jar, Privacy, Email, each present only
// when its address is (the Email link also needs an address that makes a valid mailto: URL).
QList<AboutLink> aboutLinks(const CitizenshipConfig& config);

// The links as one line of rich text: each title a link, neighbours four spaces apart.
QString creditsHtml(const QList<AboutLink>& links, const QColor& linkColour);

} // namespace kf

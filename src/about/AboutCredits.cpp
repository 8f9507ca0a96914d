/*
 * Builds the About window's row of links from a CitizenshipConfig and renders them as one line of
 * HTML. aboutLinks gathers title and URL pairs in a fixed order and drops any whose address is
 * absent or invalid. creditsHtml escapes each URL and title and joins the anchors with four
 * non-breaking spaces.
 */
#include "about/AboutCredits.h"

#include <QColor>
#include <QCoreApplication>

namespace kf {

namespace {

// A blank address, or one containing a space, gives no link even when QUrl accepts it; for
// example, "a b@host" yields no Email entry.
std::optional<QUrl> mailtoURL(const QString& address) {
    const QUrl url(QStringLiteral("mailto:") + address, QUrl::StrictMode);
    if (!url.isValid() || address.trimmed().isEmpty() || address.contains(QLatin1Char(' ')))
        return std::nullopt;
    return url;
}

} // namespace

QList<AboutLink> aboutLinks(const CitizenshipConfig& config) {
    QList<AboutLink> links;
    // Absent and invalid URLs are both skipped. donateURL can hand back an invalid base unchanged,
    // and this is where such a base is dropped.
    const auto append = [&links](const QString& title, const std::optional<QUrl>& url) {
        if (url && url->isValid())
            links.append({title, *url});
    };
    //: Links at the foot of the About window.
    append(QCoreApplication::translate("kf::AboutCredits", "Website"), config.websiteURL);
    append(QCoreApplication::translate("kf::AboutCredits", "Tip Jar"), config.donateURL());
    append(QCoreApplication::translate("kf::AboutCredits", "Privacy"), config.privacyURL);
    if (config.supportEmail)
        append(QCoreApplication::translate("kf::AboutCredits", "Email"),
               mailtoURL(*config.supportEmail));
    return links;
}

QString creditsHtml(const QList<AboutLink>& links, const QColor& linkColour) {
    QStringList parts;
    for (const AboutLink& link : links)
        parts << QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">%3</a>")
                     .arg(QString::fromUtf8(link.url.toEncoded()).toHtmlEscaped(),
                          linkColour.name(), link.title.toHtmlEscaped());
    // An empty list gives an empty string, which AboutDialog uses to hide the label.
    return parts.join(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
}

} // namespace kf

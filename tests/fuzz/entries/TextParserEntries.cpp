/*
 * Fuzz entries for three text parsers: the help manifest, the update feed and a command-line time.
 * Each entry feeds the raw bytes to its parser. A refusal counts as correct only when it comes as
 * the parser's own error type with a non-empty message, and whatever the parser accepts must keep
 * the promises checked below.
 */
#include "fuzz/entries/FuzzEntries.h"

#include "app/UpdateFeed.h"
#include "extraction/TimeText.h"
#include "help/HelpContent.h"
#include "help/HelpContentError.h"

#include <QSet>
#include <cmath>

namespace kf::fuzz {

namespace {
QByteArray bytesOf(Bytes input) {
    return QByteArray(reinterpret_cast<const char*>(input.data()),
                      static_cast<qsizetype>(input.size()));
}
} // namespace

void decodeHelpManifest(Bytes input) {
    HelpManifest manifest;
    try {
        // Any exception other than HelpContentError escapes and counts as a fault.
        manifest = HelpManifest::decode(bytesOf(input), QStringLiteral("help-manifest.json"));
    } catch (const HelpContentError& error) {
        require(!error.text().isEmpty(), "a refused manifest says why");
        return;
    }
    HelpContent content;
    QSet<QString> ids;
    for (const HelpManifestEntry& entry : manifest.topics) {
        // A repeated id aborts here, so decode must already refuse manifests with duplicate ids.
        require(!ids.contains(entry.id), "topic ids are unique");
        ids.insert(entry.id);
        const ResourceName resource = splitResourceName(entry.markdownFile, QStringLiteral("md"));
        require(!resource.extension.isEmpty(), "a topic file has an extension");
        content.topics.append({entry.id, entry.title, QString(), entry.group});
    }
    qsizetype grouped = 0;
    for (const HelpTopicGroup& group : content.groups())
        grouped += group.topics.size();
    // Summing all group sizes catches a topic that sits in no section or in two sections.
    require(grouped == content.topics.size(), "every topic is in one sidebar section");
}

void parseUpdateFeed(Bytes input) {
    try {
        const UpdateInfo info = kf::parseUpdateFeed(bytesOf(input));
        require(!info.version.isNull(), "a feed names a version");
        // An empty download address is allowed; any other address must use http or https.
        require(info.downloadUrl.isEmpty() || info.downloadUrl.scheme() == QLatin1String("https") ||
                    info.downloadUrl.scheme() == QLatin1String("http"),
                "only web addresses are offered for download");
    } catch (const UpdateCheckError& error) {
        require(!error.text().isEmpty(), "a refused feed says why");
    }
}

void parseTimeText(Bytes input) {
    const std::optional<double> seconds = kf::parseTimeText(QString::fromUtf8(bytesOf(input)));
    // A nullopt result is a refusal and passes; only a returned time is checked.
    if (seconds)
        require(std::isfinite(*seconds) && *seconds >= 0, "a time read is finite and not negative");
}

} // namespace kf::fuzz

/*
 * Loads the help. readManifest finds the JSON manifest through a HelpBundle, ManifestReader checks
 * its shape, and HelpContent::load reads each topic's Markdown, using a placeholder for any file
 * it cannot read. The language overload lays a translated manifest and its topics over the English
 * content, topic by topic, and keeps English wherever a translation is missing. A bad manifest
 * throws HelpContentError; a bad topic file does not.
 */
#include "help/HelpContent.h"

#include "help/HelpContentError.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringDecoder>

namespace kf {

namespace {

// Stands for "no group" in hash keys; the leading NUL keeps it apart from any readable group name.
const QString ungroupedKey = QString(QChar(u'\0')) + QStringLiteral("__ungrouped__");

// Reads the manifest's JSON with the strict rules of its format; every failure names where it
// happened so that whoever edits the manifest can find the fault.
class ManifestReader {
public:
    explicit ManifestReader(QString manifestName) : name_(std::move(manifestName)) {}

    // Each fail throws, so later lines run only after every check before them has passed. Topics
    // are numbered from 1 in messages, so the third entry is reported as "topic 3".
    HelpManifest read(const QByteArray& json) const {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            fail(QStringLiteral("the JSON is not valid (%1 at offset %2)")
                     .arg(parseError.errorString())
                     .arg(parseError.offset));
        if (!document.isObject())
            fail(QStringLiteral("the top level is not a JSON object"));
        const QJsonObject top = document.object();

        HelpManifest manifest;
        manifest.windowTitle = optionalString(top, QStringLiteral("windowTitle"), {});
        const QJsonValue topics = top.value(QStringLiteral("topics"));
        if (topics.isUndefined())
            fail(QStringLiteral("the key \"topics\" is missing"));
        if (!topics.isArray())
            fail(QStringLiteral("\"topics\" is not an array"));

        QSet<QString> ids;
        const QJsonArray entries = topics.toArray();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString where = QStringLiteral("topic %1").arg(i + 1);
            if (!entries[i].isObject())
                fail(where + QStringLiteral(" is not a JSON object"));
            const QJsonObject entry = entries[i].toObject();
            // Braced initialisers run left to right, so the first missing or mistyped field is the
            // one reported.
            HelpManifestEntry topic{requiredString(entry, QStringLiteral("id"), where),
                                    requiredString(entry, QStringLiteral("title"), where),
                                    requiredString(entry, QStringLiteral("markdownFile"), where),
                                    optionalString(entry, QStringLiteral("group"), where)};
            // The window selects and finds topics by id, so a second topic of the same id
            // could never be shown.
            if (ids.contains(topic.id))
                fail(QStringLiteral("the topic id \"%1\" is used twice").arg(topic.id));
            ids.insert(topic.id);
            manifest.topics.append(std::move(topic));
        }
        return manifest;
    }

private:
    [[noreturn]] void fail(const QString& reason) const {
        throw HelpContentError::manifestUnreadable(name_, reason);
    }

    // An empty `where` means the top level: "windowTitle" is named alone, and a topic key reads as
    // "id" of topic 2.
    static QString describe(const QString& key, const QString& where) {
        return where.isEmpty() ? QStringLiteral("\"%1\"").arg(key)
                               : QStringLiteral("\"%1\" of %2").arg(key, where);
    }

    QString requiredString(const QJsonObject& object, const QString& key,
                           const QString& where) const {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            fail(QStringLiteral("the key %1 is missing").arg(describe(key, where)));
        if (!value.isString())
            fail(QStringLiteral("%1 is not a string").arg(describe(key, where)));
        return value.toString();
    }

    // A JSON null counts as absent, like a missing key; any other value that is not a string
    // fails.
    std::optional<QString> optionalString(const QJsonObject& object, const QString& key,
                                          const QString& where) const {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        if (!value.isString())
            fail(QStringLiteral("%1 is not a string").arg(describe(key, where)));
        return value.toString();
    }

    QString name_;
};

// The placeholder is itself Markdown, so it renders like any topic: a heading with the title, then
// a note naming the missing file.
QString placeholder(const QString& markdownFile, const QString& title) {
    //: A help topic in Markdown, shown when its file is missing; %1 is the topic's title, %2 the
    //: name of its file.
    return QCoreApplication::translate("kf::HelpContent",
                                       "# %1\n\n*This help topic could not be loaded.*\n\nThe file "
                                       "**%2** is missing from the app bundle. Please report this "
                                       "to the app developer.")
        .arg(title, markdownFile);
}

// A manifest name without an extension gets "json". A missing file, a failed open and a read error
// all throw, unlike with topic files.
HelpManifest readManifest(const QString& manifestName, const HelpBundle& bundle) {
    const ResourceName resource = splitResourceName(manifestName, QStringLiteral("json"));
    const std::optional<QString> path = bundle.resourcePath(resource.stem, resource.extension);
    if (!path)
        throw HelpContentError::manifestNotFound(manifestName);
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        throw HelpContentError::manifestUnreadable(manifestName, file.errorString());
    const QByteArray json = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw HelpContentError::manifestUnreadable(manifestName, file.errorString());
    return HelpManifest::decode(json, manifestName);
}

} // namespace

// Splits at the last dot after the last slash. Example: "topics/start.md" gives "topics/start" and
// "md", while "topics/start" keeps the default. In "v1.2/start" the dot lies before the slash, so
// dot ≤ lastSlash + 1 and there is no extension.
ResourceName splitResourceName(const QString& name, const QString& defaultExtension) {
    const qsizetype lastSlash = name.lastIndexOf(u'/');
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot that starts the last component (".md") or ends it ("notes.") makes no extension.
    if (dot <= lastSlash + 1 || dot == name.size() - 1)
        return {name, defaultExtension};
    return {name.left(dot), name.mid(dot + 1)};
}

HelpManifest HelpManifest::decode(const QByteArray& json, const QString& manifestName) {
    return ManifestReader(manifestName).read(json);
}

// Gives nothing when the file is absent, cannot be opened or read, or is not valid UTF-8. The
// whole file is decoded in one call, so any bad sequence sets hasError.
std::optional<QString> readTopicMarkdown(const QString& markdownFile, const HelpBundle& bundle) {
    const ResourceName resource = splitResourceName(markdownFile, QStringLiteral("md"));
    const std::optional<QString> path = bundle.resourcePath(resource.stem, resource.extension);
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Never fails: whenever readTopicMarkdown gives nothing, the placeholder stands in, built from the
// title and the file name.
QString loadTopicMarkdown(const QString& markdownFile, const QString& title,
                          const HelpBundle& bundle) {
    return readTopicMarkdown(markdownFile, bundle).value_or(placeholder(markdownFile, title));
}

// Manifest errors reach the caller. Topics keep manifest order, which groups() preserves, and
// images resolve against the bundle's folder.
HelpContent HelpContent::load(const QString& manifestName, const HelpBundle& bundle) {
    const HelpManifest manifest = readManifest(manifestName, bundle);
    HelpContent content;
    for (const HelpManifestEntry& entry : manifest.topics)
        content.topics.append({entry.id, entry.title,
                               loadTopicMarkdown(entry.markdownFile, entry.title, bundle),
                               entry.group});
    //: The help window's title when the help names none.
    content.windowTitle =
        manifest.windowTitle.value_or(QCoreApplication::translate("kf::HelpContent", "Help"));
    content.imageBaseURL = bundle.resourceFolder();
    return content;
}

// English, an empty language or a bundle without a folder returns the English content as it is.
// The translation lives in a subfolder named by the language; if its manifest is missing or
// malformed, the English content is kept whole.
HelpContent HelpContent::load(const QString& manifestName, const HelpBundle& bundle,
                              const QString& language) {
    HelpContent content = load(manifestName, bundle);
    if (language.isEmpty() || language == QLatin1String("en") || !content.imageBaseURL)
        return content;
    // Pictures stay in the English folder, which every language's topics share.
    const HelpBundle translation(*content.imageBaseURL + u'/' + language);
    HelpManifest translated;
    try {
        translated = readManifest(manifestName, translation);
    } catch (const HelpContentError&) {
        return content;
    }

    // Only English topics are walked, so topics that appear only in the translation are ignored.
    QHash<QString, HelpManifestEntry> entries;
    for (const HelpManifestEntry& entry : translated.topics)
        entries.insert(entry.id, entry);
    // An English topic keeps company with its translated neighbours rather than opening a
    // section of the English name.
    QHash<QString, std::optional<QString>> groupNames;
    // Maps each English group to the group its translated members use. Example: English group
    // Basics holds a and b, and only a is translated, in group Grundlagen; b then also moves to
    // Grundlagen. If members disagree, the last one walked wins.
    for (const HelpTopic& topic : std::as_const(content.topics)) {
        const auto entry = entries.constFind(topic.id);
        if (entry != entries.cend())
            groupNames.insert(topic.group.value_or(ungroupedKey), entry->group);
    }
    for (HelpTopic& topic : content.topics) {
        const auto entry = entries.constFind(topic.id);
        if (entry == entries.cend()) {
            const QString groupKey = topic.group.value_or(ungroupedKey);
            if (groupNames.contains(groupKey))
                topic.group = groupNames.value(groupKey);
            continue;
        }
        // A translated entry always sets the group, even when its Markdown cannot be read. The
        // title and text change only together, so a translated title never sits over English text.
        topic.group = entry->group;
        if (std::optional<QString> markdown = readTopicMarkdown(entry->markdownFile, translation)) {
            topic.title = entry->title;
            topic.markdown = *std::move(markdown);
        }
    }
    content.windowTitle = translated.windowTitle.value_or(content.windowTitle);
    return content;
}

// No topics, a translated generic title and no image folder.
HelpContent HelpContent::fallback() {
    return {
        {}, QCoreApplication::translate("kf::HelpContent", "Kestrel Frames Help"), std::nullopt};
}

// Groups come in the order of their first topic, and topics keep their order within each. Example:
// groups A, none, A, B give A with two topics, an untitled group with one, then B.
QList<HelpTopicGroup> HelpContent::groups() const {
    QList<HelpTopicGroup> result;
    QHash<QString, qsizetype> positionOfKey;
    for (const HelpTopic& topic : topics) {
        const QString key = topic.group.value_or(ungroupedKey);
        auto found = positionOfKey.constFind(key);
        if (found == positionOfKey.cend()) {
            found = positionOfKey.insert(key, result.size());
            result.append({key == ungroupedKey ? QString() : key, {}});
        }
        result[*found].topics.append(topic);
    }
    return result;
}

// A linear search that returns the first topic with the id, or null. The pointer points into
// `topics` and holds only while that list is unchanged.
const HelpTopic* HelpContent::topic(const QString& id) const {
    for (const HelpTopic& candidate : topics) {
        if (candidate.id == id)
            return &candidate;
    }
    return nullptr;
}

} // namespace kf

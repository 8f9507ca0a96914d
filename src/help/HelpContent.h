#pragma once

#include "help/HelpBundle.h"

#include <QList>
#include <QString>
#include <optional>

namespace kf {

// One entry of the manifest's "topics" array.
struct HelpManifestEntry {
    QString id;
    QString title;
    QString markdownFile; // as the manifest wrote it; "md" when it has no extension
    std::optional<QString> group;

    friend bool operator==(const HelpManifestEntry&, const HelpManifestEntry&) = default;
};

// The decoded manifest. Decoding is strict: a missing required key or a value of the wrong type
// anywhere refuses the whole manifest; a null optional value counts as absent; other keys are
// ignored.
struct HelpManifest {
    std::optional<QString> windowTitle;
    QList<HelpManifestEntry> topics;

    // Throws HelpContentError::manifestUnreadable naming `manifestName`.
    static HelpManifest decode(const QByteArray& json, const QString& manifestName);

    friend bool operator==(const HelpManifest&, const HelpManifest&) = default;
};

struct HelpTopic {
    QString id;
    QString title;
    QString markdown; // the topic's text, or the placeholder when its file could not be read
    std::optional<QString> group;

    friend bool operator==(const HelpTopic&, const HelpTopic&) = default;
};

// The topics of one sidebar section, in manifest order. Ungrouped topics form the section with
// the empty name.
struct HelpTopicGroup {
    QString name;
    QList<HelpTopic> topics;

    friend bool operator==(const HelpTopicGroup&, const HelpTopicGroup&) = default;
};

// All help topics, loaded once and never changed.
struct HelpContent {
    QList<HelpTopic> topics;
    QString windowTitle;
    std::optional<QString> imageBaseURL; // folder in which topic images are looked up

    // Reads the manifest `manifestName` ("help-manifest" or "help-manifest.json") of `bundle`
    // and every topic it lists. Throws HelpContentError; a topic whose file is missing or not
    // UTF-8 gets a placeholder instead.
    static HelpContent load(const QString& manifestName, const HelpBundle& bundle);
    // The help in `language` ("de"): the translation in the bundle's folder of that name, whose
    // own manifest gives the window title, the topic titles and groups. The English help is the
    // rule: its manifest decides which topics there are and in what order, and a topic the
    // translation lacks, or whose file cannot be read, is shown in English within its translated
    // group. English, an unknown language or a broken translation gives the English help.
    static HelpContent load(const QString& manifestName, const HelpBundle& bundle,
                            const QString& language);
    // What the program shows when its help cannot be loaded: no topics.
    static HelpContent fallback();

    bool isEmpty() const { return topics.isEmpty(); }
    // The sidebar sections in the order their first topic appears.
    QList<HelpTopicGroup> groups() const;
    // The topic with `id`, if any.
    const HelpTopic* topic(const QString& id) const;
};

// The text of one topic, or nothing when its file is missing or not UTF-8.
std::optional<QString> readTopicMarkdown(const QString& markdownFile, const HelpBundle& bundle);
// The text of one topic, or the placeholder that names its file. Never fails.
QString loadTopicMarkdown(const QString& markdownFile, const QString& title,
                          const HelpBundle& bundle);

// A resource name split at the last "." of its last path component; `defaultExtension` when
// there is none.
struct ResourceName {
    QString stem;
    QString extension;
};
ResourceName splitResourceName(const QString& name, const QString& defaultExtension);

} // namespace kf

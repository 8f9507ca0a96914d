/*
 * Tests HelpContent::load, which reads a JSON manifest and the markdown files it names from a
 * HelpBundle folder, together with groups() and fallback(). Each test writes its own files into a
 * temporary Folder, loads them, and checks the topics, titles and image base that result. Faults
 * in the manifest itself throw HelpContentError, either manifestNotFound or manifestUnreadable. A
 * topic whose file cannot be read only gets placeholder text. With a language, topics come from a
 * subfolder of that name, one by one, and fall back to English where the translation lacks them.
 */
#include "help/HelpContent.h"
#include "help/HelpContentError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kf;

namespace {

// A resource folder written by the test.
struct Folder {
    // QTemporaryDir removes the folder and its contents when the Folder goes out of scope.
    QTemporaryDir dir;

    // Creates any parent folders first, so names such as "de/a.md" or "topics/v1.2/start.md" can
    // be written. A failing QVERIFY here only returns from this helper; the test is marked failed
    // but the caller keeps running.
    void write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    HelpBundle bundle() const { return HelpBundle(dir.path()); }
};

// The markdown that load puts in place of a topic file it cannot use. file is the markdownFile
// exactly as the manifest writes it, for example "latin1" without an extension.
QString placeholderFor(const QString& title, const QString& file) {
    return "# " + title + "\n\n*This help topic could not be loaded.*\n\nThe file **" + file +
           "** is missing from the app bundle. Please report this to the app developer.";
}

// Keeps the order of the topics, so comparisons also check ordering.
QStringList ids(const QList<HelpTopic>& topics) {
    QStringList result;
    for (const HelpTopic& topic : topics)
        result << topic.id;
    return result;
}

} // namespace

class TestHelpContent : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowTitle_data() {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<QString>("title");
        // An absent or null windowTitle gives "Help", an empty string is kept as it is, and
        // unknown keys such as "x" are ignored.
        QTest::newRow("absent") << QByteArray(R"({"topics": []})") << "Help";
        QTest::newRow("null") << QByteArray(R"({"windowTitle": null, "topics": []})") << "Help";
        QTest::newRow("empty") << QByteArray(R"({"windowTitle": "", "topics": []})") << "";
        QTest::newRow("given") << QByteArray(R"({"windowTitle": "Guide", "topics": [], "x": 1})")
                               << "Guide";
    }
    void windowTitle() {
        QFETCH(QByteArray, manifest);
        QFETCH(QString, title);
        Folder folder;
        folder.write("help-manifest.json", manifest);
        const HelpContent content = HelpContent::load("help-manifest", folder.bundle());
        QCOMPARE(content.windowTitle, title);
        // A manifest without topics still sets imageBaseURL, to the absolute folder path.
        QVERIFY(content.isEmpty());
        QVERIFY(content.groups().isEmpty());
        QCOMPARE(content.imageBaseURL,
                 std::optional<QString>(QDir(folder.dir.path()).absolutePath()));
    }

    // Which file each way of naming a resource reads.
    void resourceNames_data() {
        QTest::addColumn<QString>("manifestName");
        QTest::addColumn<QString>("manifestFile");
        QTest::addColumn<QString>("markdownFile");
        QTest::addColumn<QString>("topicFile");
        // A name without an extension gets ".json" for the manifest and ".md" for a topic, while a
        // name that already has one, any one, is used unchanged.
        QTest::newRow("no extensions") << "help-manifest"
                                       << "help-manifest.json"
                                       << "start"
                                       << "start.md";
        QTest::newRow("own extensions") << "guide.manifest"
                                        << "guide.manifest"
                                        << "start.txt"
                                        << "start.txt";
        QTest::newRow("md given") << "help-manifest.json"
                                  << "help-manifest.json"
                                  << "start.md"
                                  << "start.md";
        // The dot in the folder name "v1.2" is not taken as an extension, so the topic name still
        // gets ".md".
        QTest::newRow("folder parts") << "sub/help"
                                      << "sub/help.json"
                                      << "topics/v1.2/start"
                                      << "topics/v1.2/start.md";
    }
    void resourceNames() {
        QFETCH(QString, manifestName);
        QFETCH(QString, manifestFile);
        QFETCH(QString, markdownFile);
        QFETCH(QString, topicFile);
        Folder folder;
        folder.write(
            manifestFile,
            QStringLiteral(R"({"topics": [{"id": "a", "title": "A", "markdownFile": "%1"}]})")
                .arg(markdownFile)
                .toUtf8());
        folder.write(topicFile, "Text of A\n");
        // A decoy with the default extension added, which must not be read instead.
        folder.write(topicFile + ".md", "wrong file");
        const HelpContent content = HelpContent::load(manifestName, folder.bundle());
        QCOMPARE(content.topics.size(), 1);
        // Only the file resolved by the rules above may be read, never the "+.md" decoy beside it.
        QCOMPARE(content.topics[0].markdown, QString("Text of A\n"));
    }

    void missingManifest() {
        Folder folder;
        folder.write("help-manifest.md", "{}"); // right stem, wrong extension
        try {
            HelpContent::load("help-manifest", folder.bundle());
            QFAIL("no error");
        } catch (const HelpContentError& error) {
            // The message names the manifest as it was asked for, without the extension that was
            // added.
            QCOMPARE(error.kind(), HelpContentError::Kind::manifestNotFound);
            QCOMPARE(error.text(),
                     QString("Help manifest 'help-manifest' was not found in the bundle."));
        }
    }

    // A manifest that breaks the format fails whole, and says where.
    void unreadableManifest_data() {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<QString>("reasonMentions");
        // reasonMentions is a word that underlying() must contain. Entries are counted from 1
        // ("topic 1", "topic 2"), a null value counts like a value of the wrong type, and a
        // duplicated id is named in quotes.
        QTest::newRow("not JSON") << QByteArray("{\"topics\": [") << "JSON";
        QTest::newRow("top level array") << QByteArray("[]") << "object";
        QTest::newRow("no topics") << QByteArray(R"({"windowTitle": "x"})") << "topics";
        QTest::newRow("topics null") << QByteArray(R"({"topics": null})") << "topics";
        QTest::newRow("topics not array") << QByteArray(R"({"topics": {}})") << "topics";
        QTest::newRow("entry not object") << QByteArray(R"({"topics": ["a"]})") << "topic 1";
        QTest::newRow("no markdownFile")
            << QByteArray(R"({"topics": [{"id": "a", "title": "A"}]})") << "markdownFile";
        QTest::newRow("no id") << QByteArray(R"({"topics": [{"title": "A", "markdownFile": "a"}]})")
                               << "id";
        QTest::newRow("title a number")
            << QByteArray(R"({"topics": [{"id": "a", "title": 3, "markdownFile": "a"}]})")
            << "title";
        QTest::newRow("required null")
            << QByteArray(R"({"topics": [{"id": "a", "title": null, "markdownFile": "a"}]})")
            << "title";
        QTest::newRow("group a number")
            << QByteArray(
                   R"({"topics": [{"id": "a", "title": "A", "markdownFile": "a", "group": 1}]})")
            << "group";
        QTest::newRow("windowTitle a bool")
            << QByteArray(R"({"windowTitle": true, "topics": []})") << "windowTitle";
        QTest::newRow("wrong type in a later entry")
            << QByteArray(R"({"topics": [{"id": "a", "title": "A", "markdownFile": "a"},
                                         {"id": "b", "title": "B", "markdownFile": ["b"]}]})")
            << "topic 2";
        QTest::newRow("id used twice")
            << QByteArray(R"({"topics": [{"id": "same", "title": "A", "markdownFile": "a"},
                                         {"id": "same", "title": "B", "markdownFile": "b"}]})")
            << "\"same\"";
    }
    void unreadableManifest() {
        QFETCH(QByteArray, manifest);
        QFETCH(QString, reasonMentions);
        Folder folder;
        folder.write("help-manifest.json", manifest);
        try {
            HelpContent::load("help-manifest", folder.bundle());
            QFAIL("no error");
        } catch (const HelpContentError& error) {
            QCOMPARE(error.kind(), HelpContentError::Kind::manifestUnreadable);
            // The full text is exactly this prefix followed by the non-empty underlying reason.
            const QString prefix = "Help manifest 'help-manifest' could not be read: ";
            QVERIFY2(error.text().startsWith(prefix), qPrintable(error.text()));
            QVERIFY(error.text().size() > prefix.size());
            QVERIFY2(error.underlying().contains(reasonMentions), qPrintable(error.underlying()));
            QCOMPARE(error.text(), prefix + error.underlying());
        }
    }

    // One topic file is missing and one is not valid UTF-8, because the lone byte 0xE9 there is
    // not valid UTF-8. Each gets a placeholder while the other topics still load, and the manifest
    // order is kept.
    void brokenTopicsGetPlaceholders() {
        Folder folder;
        folder.write("help-manifest.json", R"({"topics": [
            {"id": "ok", "title": "Fine", "markdownFile": "ok"},
            {"id": "gone", "title": "Gone Topic", "markdownFile": "gone.md", "group": "G"},
            {"id": "latin1", "title": "Old Text", "markdownFile": "latin1"}]})");
        folder.write("ok.md", "# Fine\n\nCafé ✓\n");
        folder.write("latin1.md", "caf\xe9\n");
        const HelpContent content = HelpContent::load("help-manifest", folder.bundle());
        QCOMPARE(ids(content.topics), (QStringList{"ok", "gone", "latin1"}));
        QCOMPARE(content.topics[0].markdown, QString("# Fine\n\nCafé ✓\n"));
        // A placeholder topic keeps its id, title and group.
        QCOMPARE(content.topics[1],
                 (HelpTopic{"gone", "Gone Topic", placeholderFor("Gone Topic", "gone.md"), "G"}));
        QCOMPARE(content.topics[2].markdown, placeholderFor("Old Text", "latin1"));
    }

    // A translation replaces what it has and leaves the rest English, in the English order and
    // among its translated neighbours.
    void translationFallsBackToEnglishPerTopic() {
        Folder folder;
        folder.write("help-manifest.json", R"({"windowTitle": "Guide", "topics": [
            {"id": "start", "title": "Start", "markdownFile": "start", "group": "Basics"},
            {"id": "gone", "title": "Gone", "markdownFile": "gone", "group": "Basics"},
            {"id": "new", "title": "New", "markdownFile": "new", "group": "Basics"},
            {"id": "free", "title": "Free", "markdownFile": "free"}]})");
        for (const char* id : {"start", "gone", "new", "free"})
            folder.write(QString(id) + ".md", QByteArray("# English ") + id + "\n");
        folder.write("de/help-manifest.json", R"({"windowTitle": "Anleitung", "topics": [
            {"id": "free", "title": "Frei", "markdownFile": "free"},
            {"id": "gone", "title": "Weg", "markdownFile": "gone", "group": "Grundlagen"},
            {"id": "start", "title": "Anfang", "markdownFile": "start", "group": "Grundlagen"},
            {"id": "elsewhere", "title": "Anderswo", "markdownFile": "start"}]})");
        folder.write("de/start.md", "# Anfang\n");
        folder.write("de/free.md", "# Frei\n");

        // The third argument names the language subfolder to read, here "de".
        const HelpContent content = HelpContent::load("help-manifest", folder.bundle(), "de");
        QCOMPARE(content.windowTitle, QString("Anleitung"));
        // Traced: start is fully German. gone is listed in German but has no de/gone.md, so it
        // keeps its English title and text. new is not in the German manifest at all. Both still
        // show "Grundlagen", because the English group "Basics" is renamed for every topic in it.
        // free takes its German title and text and stays ungrouped. The German-only "elsewhere" is
        // dropped, so order and membership follow the English manifest.
        QCOMPARE(content.topics,
                 (QList<HelpTopic>{{"start", "Anfang", "# Anfang\n", "Grundlagen"},
                                   {"gone", "Gone", "# English gone\n", "Grundlagen"},
                                   {"new", "New", "# English new\n", "Grundlagen"},
                                   {"free", "Frei", "# Frei\n", std::nullopt}}));
        // Two groups: "Grundlagen", and the ungrouped "free".
        QCOMPARE(content.groups().size(), 2);
        // Pictures are shared by every language, so they are looked up in the English folder.
        QCOMPARE(content.imageBaseURL,
                 std::optional<QString>(QDir(folder.dir.path()).absolutePath()));
    }

    // English, a language without help and a translation that cannot be read all give the
    // English help rather than none.
    void englishWhereThereIsNoTranslation_data() {
        QTest::addColumn<QString>("language");
        // "" and "en" read English directly; "fr" has no folder; "es" has a folder and a topic
        // file but no manifest; "de" has a manifest whose topic lacks title and markdownFile. For
        // that broken translation, load should give English rather than throwing.
        QTest::newRow("no language") << "";
        QTest::newRow("English") << "en";
        QTest::newRow("no such folder") << "fr";
        QTest::newRow("translation without manifest") << "es";
        QTest::newRow("broken translation") << "de";
    }
    void englishWhereThereIsNoTranslation() {
        QFETCH(QString, language);
        Folder folder;
        folder.write("help-manifest.json",
                     R"({"topics": [{"id": "a", "title": "A", "markdownFile": "a"}]})");
        folder.write("a.md", "# A\n");
        folder.write("es/a.md", "# Ä\n");
        folder.write("de/help-manifest.json", R"({"topics": [{"id": "a"}]})");
        folder.write("de/a.md", "# Ä\n");
        // Compared against a load without any language.
        QCOMPARE(HelpContent::load("help-manifest", folder.bundle(), language).topics,
                 HelpContent::load("help-manifest", folder.bundle()).topics);
    }

    // Groups come in the order of each group's first topic. Traced: "A" gets 1 and 4, the topics
    // without a group (2 and 5) form one group named "", "B" gets 3, and the explicit "" group
    // holds 6.
    void groupsInOrderOfFirstTopic() {
        const auto topic = [](const QString& id, std::optional<QString> group) {
            return HelpTopic{id, id, {}, group};
        };
        // Aggregate order is topics, windowTitle, imageBaseURL.
        const HelpContent content{{topic("1", "A"), topic("2", {}), topic("3", "B"),
                                   topic("4", "A"), topic("5", {}), topic("6", QString(""))},
                                  "Help",
                                  std::nullopt};
        const QList<HelpTopicGroup> groups = content.groups();
        QCOMPARE(groups.size(), 4);
        QCOMPARE(groups[0].name, QString("A"));
        QCOMPARE(ids(groups[0].topics), (QStringList{"1", "4"}));
        QCOMPARE(groups[1].name, QString(""));
        QCOMPARE(ids(groups[1].topics), (QStringList{"2", "5"}));
        QCOMPARE(groups[2].name, QString("B"));
        QCOMPARE(ids(groups[2].topics), (QStringList{"3"}));
        // An explicit empty group is a section of its own, apart from the ungrouped topics.
        QCOMPARE(groups[3].name, QString(""));
        QCOMPARE(ids(groups[3].topics), (QStringList{"6"}));
    }

    void fallback() {
        // The built-in fallback has no topics, the program's own title and no image folder.
        const HelpContent content = HelpContent::fallback();
        QVERIFY(content.isEmpty());
        QCOMPARE(content.windowTitle, QString("Kestrel Frames Help"));
        QVERIFY(!content.imageBaseURL);
    }
};

QTEST_GUILESS_MAIN(TestHelpContent)
#include "tst_helpcontent.moc"

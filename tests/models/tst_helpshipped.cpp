/*
 * Checks the help that actually ships, read from helpResourceFolder(). initTestCase loads the
 * English content once into content_, and the tests that follow read it. They require every topic
 * to load without a placeholder, to open with a heading and to have a group. Every picture must
 * load through HelpImageProvider, and every other link must resolve through HelpLinkTarget. Every
 * shipped language must have the same outline as English, and HelpViewModel must search only the
 * shown language.
 */
#include "help/HelpContent.h"
#include "help/HelpImageProvider.h"
#include "help/HelpLinks.h"
#include "help/HelpViewModel.h"
#include "i18n/Translations.h"

#include <QRegularExpression>
#include <QTest>

using namespace kf;

namespace {

const QRegularExpression& imageReference() {
    // Captures the target of a markdown picture ![alt](target), stopping at ')' or whitespace; the
    // static keeps the pattern compiled once.
    static const QRegularExpression image(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
    return image;
}

const QRegularExpression& topicLink() {
    // The lookbehind (?<!!) skips pictures, so this matches links only.
    static const QRegularExpression link(QStringLiteral(R"((?<!!)\[[^\]]*\]\(([^)\s]+)\))"));
    return link;
}

// What a topic is built of, whatever its language: its headings by level, the pictures it shows
// and the topics it leads to.
struct Outline {
    QStringList headingLevels;
    QStringList images;
    QStringList links;

    // Heading levels come from the "#" runs at line starts, which is why the pattern needs
    // MultilineOption. Pictures are kept in document order, and links are sorted, so a translation
    // may place its links in a different order within its sentences.
    explicit Outline(const QString& markdown) {
        static const QRegularExpression heading(QStringLiteral("^(#+) "),
                                                QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch& match : heading.globalMatch(markdown))
            headingLevels << match.captured(1);
        for (const QRegularExpressionMatch& match : imageReference().globalMatch(markdown))
            images << match.captured(1);
        for (const QRegularExpressionMatch& match : topicLink().globalMatch(markdown))
            links << match.captured(1);
        links.sort();
    }
};

} // namespace

// The help that ships with the program: every topic loads, every picture and every link between
// topics is found.
class TestHelpShipped : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        const QString folder = helpResourceFolder();
        QVERIFY2(!folder.isEmpty(), "no help folder found");
        // Throws HelpContentError if the manifest is missing or cannot be read.
        content_ = HelpContent::load("help-manifest", HelpBundle(folder));
    }

    void everyTopicLoads() {
        QVERIFY(content_.topics.size() >= 10);
        QCOMPARE(content_.windowTitle, QString("Kestrel Frames Help"));
        for (const HelpTopic& topic : content_.topics) {
            // The placeholder sentence shows that the topic's file could not be used.
            QVERIFY2(!topic.markdown.contains("*This help topic could not be loaded.*"),
                     qPrintable(topic.id));
            QVERIFY2(topic.markdown.startsWith("# "), qPrintable(topic.id));
            QVERIFY2(topic.group, qPrintable(topic.id));
        }
    }

    void everyImageIsFound() {
        const QRegularExpression& image = imageReference();
        // One image base, the English folder, serves every topic.
        const HelpImageProvider provider(content_.imageBaseURL);
        int images = 0;
        for (const HelpTopic& topic : content_.topics) {
            for (const QRegularExpressionMatch& match : image.globalMatch(topic.markdown)) {
                ++images;
                // A null image means the provider could not find the picture.
                QVERIFY2(!provider.loadImage(QUrl(match.captured(1))).isNull(),
                         qPrintable(topic.id + ": " + match.captured(1)));
            }
        }
        QVERIFY(images > 0);
    }

    void everyLinkBetweenTopicsLeadsSomewhere() {
        const QRegularExpression& link = topicLink();
        for (const HelpTopic& topic : content_.topics) {
            for (const QRegularExpressionMatch& match : link.globalMatch(topic.markdown)) {
                const HelpLinkTarget target =
                    HelpLinkTarget::resolve(QUrl(match.captured(1)), content_);
                // Kind::none means the link leads nowhere.
                QVERIFY2(target.kind != HelpLinkTarget::Kind::none,
                         qPrintable(topic.id + ": " + match.captured(1)));
            }
        }
    }

    // Every shipped language has every topic, with the English topic's headings, pictures and
    // links, so that no reader of it meets an English page or a dead link.
    void everyLanguageIsComplete_data() {
        QTest::addColumn<QString>("language");
        for (const QString& language : i18n::shippedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void everyLanguageIsComplete() {
        QFETCH(QString, language);
        const HelpContent translated =
            HelpContent::load("help-manifest", HelpBundle(helpResourceFolder()), language);
        // load falls back to English without any error, so equal values would show that no
        // translation was read. The same test for each topic's text, title and group catches any
        // field left in English. Two absent groups compare equal, so the group check also requires
        // a group on every topic.
        QVERIFY(translated.windowTitle != content_.windowTitle);
        QCOMPARE(translated.topics.size(), content_.topics.size());
        QCOMPARE(translated.groups().size(), content_.groups().size());
        for (qsizetype i = 0; i < content_.topics.size(); ++i) {
            const HelpTopic& english = content_.topics[i];
            const HelpTopic& topic = translated.topics[i];
            const QByteArray id = english.id.toUtf8();
            QVERIFY2(topic.markdown != english.markdown, id);
            QVERIFY2(topic.title != english.title, id);
            QVERIFY2(topic.group != english.group, id);
            // Each translated topic must open with a level-one heading equal to its own title.
            QVERIFY2(topic.markdown.startsWith("# " + topic.title + "\n"), id);
            const Outline expected(english.markdown);
            const Outline outline(topic.markdown);
            QCOMPARE(outline.headingLevels, expected.headingLevels);
            QCOMPARE(outline.images, expected.images);
            QCOMPARE(outline.links, expected.links);
        }
    }

    // A search runs over the topics of the shown language.
    void searchFindsWordsOfTheShownLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("firstTopic"); // empty: nothing is found
        // An empty firstTopic expects hasNoResults(); the English phrase finds nothing in the
        // German topics, and the German word finds nothing in English.
        QTest::newRow("German word") << "de"
                                     << "Standbild"
                                     << "scenes";
        QTest::newRow("German title") << "de"
                                      << "Befehlszeile"
                                      << "command-line";
        QTest::newRow("English word in German") << "de"
                                                << "every frame"
                                                << "";
        QTest::newRow("Spanish title") << "es"
                                       << "línea de comandos"
                                       << "command-line";
        QTest::newRow("English title") << "en"
                                       << "command line"
                                       << "command-line";
        QTest::newRow("German word in English") << "en"
                                                << "Standbild"
                                                << "";
    }
    void searchFindsWordsOfTheShownLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, word);
        QFETCH(QString, firstTopic);
        // The model searches only the content it was built with, here the chosen language.
        HelpViewModel model(
            HelpContent::load("help-manifest", HelpBundle(helpResourceFolder()), language));
        model.setSearchText(word);
        QCOMPARE(model.hasNoResults(), firstTopic.isEmpty());
        if (!firstTopic.isEmpty())
            QCOMPARE(model.filteredTopics().first().id, firstTopic);
    }

private:
    HelpContent content_;
};

QTEST_MAIN(TestHelpShipped)
#include "tst_helpshipped.moc"

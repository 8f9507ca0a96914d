#include "help/HelpContent.h"
#include "help/HelpImageProvider.h"
#include "help/HelpLinks.h"

#include <QRegularExpression>
#include <QTest>

using namespace kf;

// The help that ships with the program: every topic loads, every picture and every link between
// topics is found.
class TestHelpShipped : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        const QString folder = helpResourceFolder();
        QVERIFY2(!folder.isEmpty(), "no help folder found");
        content_ = HelpContent::load("help-manifest", HelpBundle(folder));
    }

    void everyTopicLoads() {
        QVERIFY(content_.topics.size() >= 10);
        QCOMPARE(content_.windowTitle, QString("Kestrel Frames Help"));
        for (const HelpTopic& topic : content_.topics) {
            QVERIFY2(!topic.markdown.contains("*This help topic could not be loaded.*"),
                     qPrintable(topic.id));
            QVERIFY2(topic.markdown.startsWith("# "), qPrintable(topic.id));
            QVERIFY2(topic.group, qPrintable(topic.id));
        }
    }

    void everyImageIsFound() {
        static const QRegularExpression image(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
        const HelpImageProvider provider(content_.imageBaseURL);
        int images = 0;
        for (const HelpTopic& topic : content_.topics) {
            for (const QRegularExpressionMatch& match : image.globalMatch(topic.markdown)) {
                ++images;
                QVERIFY2(!provider.loadImage(QUrl(match.captured(1))).isNull(),
                         qPrintable(topic.id + ": " + match.captured(1)));
            }
        }
        QVERIFY(images > 0);
    }

    void everyLinkBetweenTopicsLeadsSomewhere() {
        static const QRegularExpression link(QStringLiteral(R"((?<!!)\[[^\]]*\]\(([^)\s]+)\))"));
        for (const HelpTopic& topic : content_.topics) {
            for (const QRegularExpressionMatch& match : link.globalMatch(topic.markdown)) {
                const HelpLinkTarget target =
                    HelpLinkTarget::resolve(QUrl(match.captured(1)), content_);
                QVERIFY2(target.kind != HelpLinkTarget::Kind::none,
                         qPrintable(topic.id + ": " + match.captured(1)));
            }
        }
    }

private:
    HelpContent content_;
};

QTEST_MAIN(TestHelpShipped)
#include "tst_helpshipped.moc"

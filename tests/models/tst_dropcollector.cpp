/*
 * Tests DropCollector, which takes a known number of answers for dropped items and reports them
 * through three callbacks. A folder is reported as soon as it arrives. Videos are held and
 * reported together, in answer order, once the last answer is in. A file that is not a video is
 * reported, per the rows below, only when no video was among the answers, and only the first such
 * file. Calls records every callback as a tagged string, so each case compares one ordered log.
 */
#include "state/DropCollector.h"
#include "support/DropFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kf;

namespace {

// What the callbacks were called with, in order: "folder:<path>", "videos:<a>|<b>" or
// "not a video:<path>".
struct Calls {
    // Every callback appends here, so the order of entries is the order in which the collector
    // called back.
    QStringList log;
    // The three lambdas capture this, so the Calls object must outlive the collector it builds.
    // Both tests declare the Calls before the collector, so it is destroyed after it.
    DropCollector collector(int total) {
        return DropCollector(
            total, [this](const QString& folder) { log << "folder:" + folder; },
            [this](const QStringList& videos) { log << "videos:" + videos.join('|'); },
            [this](const QString& file) { log << "not a video:" + file; });
    }
};

} // namespace

class TestDropCollector : public QObject {
    Q_OBJECT
private:
    // Built once for the whole class. Every row below takes its paths from these files.
    test::DropFixtures files_;

private Q_SLOTS:
    // make() reports failure as false. No row can run without the files, so the whole class stops
    // here.
    void initTestCase() { QVERIFY(files_.make()); }

    // The image and text rows must be judged not movies, while both video containers are.
    void movieFilesByType_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("movie");
        QTest::newRow("mp4") << files_.videos.constFirst() << true;
        QTest::newRow("matroska") << files_.matroskaVideo << true;
        QTest::newRow("png") << files_.image << false;
        QTest::newRow("text") << files_.text << false;
    }
    void movieFilesByType() {
        QFETCH(QString, path);
        QFETCH(bool, movie);
        QCOMPARE(DropCollector::isMovieFile(path), movie);
    }

    void answers_data() {
        QTest::addColumn<QStringList>("answers"); // "" is an item that gave no path
        QTest::addColumn<QStringList>("expected");
        // A lone folder answer goes out at once through the folder callback, and no video callback
        // follows.
        QTest::newRow("folder only")
            << QStringList{files_.folder} << QStringList{"folder:" + files_.folder};
        // The same matroska path appears twice and is kept twice, in the order answered, so
        // duplicates are not merged.
        QTest::newRow("three videos, answer order")
            << QStringList{files_.matroskaVideo, files_.videos.constFirst(), files_.matroskaVideo}
            << QStringList{"videos:" + files_.matroskaVideo + '|' + files_.videos.constFirst() +
                           '|' + files_.matroskaVideo};
        // The folder answers second yet leads the log. It is reported on arrival, while the two
        // videos wait for the third answer.
        QTest::newRow("folder at once, videos at the end")
            << QStringList{files_.videos.constFirst(), files_.folder, files_.matroskaVideo}
            << QStringList{"folder:" + files_.folder,
                           "videos:" + files_.videos.constFirst() + '|' + files_.matroskaVideo};
        // With no video among the answers, only the first non-video, the image, is reported. The
        // text file after it is not.
        QTest::newRow("of image and text, the first is not a video")
            << QStringList{files_.image, files_.text} << QStringList{"not a video:" + files_.image};
        // A video among the answers is enough to drop the text file silently.
        QTest::newRow("text beside a video is skipped")
            << QStringList{files_.text, files_.videos.constFirst()}
            << QStringList{"videos:" + files_.videos.constFirst()};
        // A folder does not count as a video here, so the text file is still reported after the
        // folder.
        QTest::newRow("text beside a folder is not a video")
            << QStringList{files_.folder, files_.text}
            << QStringList{"folder:" + files_.folder, "not a video:" + files_.text};
        // A path to a file that does not exist and an empty answer both produce no entry. They
        // still count toward the three answers, so the video is reported after the third.
        QTest::newRow("missing file and no answer are skipped")
            << QStringList{files_.dir.filePath("gone.mp4"), "", files_.videos.constFirst()}
            << QStringList{"videos:" + files_.videos.constFirst()};
        // Both folders are reported, each as it arrives, so the log shows them in answer order.
        QTest::newRow("last folder wins by coming last")
            << QStringList{files_.folder, files_.dir.path()}
            << QStringList{"folder:" + files_.folder, "folder:" + files_.dir.path()};
    }
    void answers() {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, expected);
        Calls calls;
        // The cast narrows the list's qsizetype size to the int the collector takes.
        DropCollector collector = calls.collector(int(answers.size()));
        for (const QString& answer : answers) {
            // An empty string in the data stands for an item that produced no path, so it becomes
            // nullopt.
            collector.receive(answer.isEmpty() ? std::nullopt : std::optional<QString>(answer));
        }
        QCOMPARE(calls.log, expected);
        // Every answer is counted, including skipped and empty ones, so received always ends equal
        // to total.
        QCOMPARE(collector.received(), collector.total());
    }

    void videosWaitForTheLastAnswer() {
        Calls calls;
        DropCollector collector = calls.collector(3);
        collector.receive(files_.videos.constFirst());
        collector.receive(std::nullopt);
        // Two of three answers are in, so no callback has fired yet, though videos() already shows
        // what was gathered.
        QVERIFY(calls.log.isEmpty());
        QCOMPARE(collector.videos(), QStringList{files_.videos.constFirst()});
        collector.receive(files_.matroskaVideo);
        QCOMPARE(calls.log,
                 QStringList{"videos:" + files_.videos.constFirst() + '|' + files_.matroskaVideo});
        // A stray answer after the last changes nothing.
        collector.receive(files_.videos.constFirst());
        // The stray fourth answer leaves the log at its single entry.
        QCOMPARE(calls.log.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDropCollector)
#include "tst_dropcollector.moc"

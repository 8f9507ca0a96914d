#include "state/DropCollector.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kf;

namespace {

// What the callbacks were called with, in order: "folder:<path>" or "videos:<a>|<b>".
struct Calls {
    QStringList log;
    DropCollector collector(int total) {
        return DropCollector(
            total, [this](const QString& folder) { log << "folder:" + folder; },
            [this](const QStringList& videos) { log << "videos:" + videos.join('|'); });
    }
};

} // namespace

class TestDropCollector : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString video_;
    QString otherVideo_;
    QString image_;
    QString text_;
    QString folder_;

private Q_SLOTS:
    void initTestCase() {
        video_ = test::indexedClip(QStringLiteral("drop-a.mp4"));
        otherVideo_ = test::fixture(
            QStringLiteral("drop-b.mkv"),
            {"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=10:duration=1", "-c:v", "libx264"});
        image_ = test::fixture(QStringLiteral("drop-still.png"),
                               {"-f", "lavfi", "-i", "testsrc2=size=64x48", "-frames:v", "1"});
        QVERIFY(!video_.isEmpty() && !otherVideo_.isEmpty() && !image_.isEmpty());
        text_ = dir_.filePath(QStringLiteral("notes.txt"));
        QFile notes(text_);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a movie\n");
        notes.close();
        folder_ = dir_.filePath(QStringLiteral("stills"));
        QVERIFY(QDir().mkdir(folder_));
    }

    void movieFilesByType_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("movie");
        QTest::newRow("mp4") << video_ << true;
        QTest::newRow("matroska") << otherVideo_ << true;
        QTest::newRow("png") << image_ << false;
        QTest::newRow("text") << text_ << false;
    }
    void movieFilesByType() {
        QFETCH(QString, path);
        QFETCH(bool, movie);
        QCOMPARE(DropCollector::isMovieFile(path), movie);
    }

    void answers_data() {
        QTest::addColumn<QStringList>("answers"); // "" is an item that gave no path
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("folder only") << QStringList{folder_} << QStringList{"folder:" + folder_};
        QTest::newRow("three videos, answer order")
            << QStringList{otherVideo_, video_, otherVideo_}
            << QStringList{"videos:" + otherVideo_ + '|' + video_ + '|' + otherVideo_};
        QTest::newRow("folder at once, videos at the end")
            << QStringList{video_, folder_, otherVideo_}
            << QStringList{"folder:" + folder_, "videos:" + video_ + '|' + otherVideo_};
        QTest::newRow("image and text do nothing") << QStringList{image_, text_} << QStringList{};
        QTest::newRow("missing file and no answer are skipped")
            << QStringList{dir_.filePath("gone.mp4"), "", video_}
            << QStringList{"videos:" + video_};
        QTest::newRow("last folder wins by coming last")
            << QStringList{folder_, dir_.path()}
            << QStringList{"folder:" + folder_, "folder:" + dir_.path()};
    }
    void answers() {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, expected);
        Calls calls;
        DropCollector collector = calls.collector(int(answers.size()));
        for (const QString& answer : answers) {
            collector.receive(answer.isEmpty() ? std::nullopt : std::optional<QString>(answer));
        }
        QCOMPARE(calls.log, expected);
        QCOMPARE(collector.received(), collector.total());
    }

    void videosWaitForTheLastAnswer() {
        Calls calls;
        DropCollector collector = calls.collector(3);
        collector.receive(video_);
        collector.receive(std::nullopt);
        QVERIFY(calls.log.isEmpty());
        QCOMPARE(collector.videos(), QStringList{video_});
        collector.receive(otherVideo_);
        QCOMPARE(calls.log, QStringList{"videos:" + video_ + '|' + otherVideo_});
        // A stray answer after the last changes nothing.
        collector.receive(video_);
        QCOMPARE(calls.log.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDropCollector)
#include "tst_dropcollector.moc"

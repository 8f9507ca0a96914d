/*
 * LoadedVideo loads a video file in the background on top of a SettingsStore and a player source.
 * It exposes the player, metadata, load failure, recent videos and a clipboard copy of the current
 * frame. Each test builds a VideoUnderTest with its own temporary settings file, starts loads, and
 * waits on signals or the test helpers until the asynchronous work ends. restart() rebuilds the
 * store and the video on the same file to check what carries over into a later session.
 */
#include "support/Fixtures.h"
#include "support/PlayerWaits.h"
#include "support/ViewModelHarness.h"

#include "state/LoadedVideo.h"
#include "state/SettingsStore.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

using namespace kf;

namespace {

// A 320 by 240 clip at 30 fps whose frames carry their own index, which frameIndexOf reads back.
QString clip() {
    return test::indexedClip(QStringLiteral("vm-clip.mp4"), 2);
}

// Half the size and one second long, so its width of 160 tells it apart from clip().
QString smallClip() {
    test::IndexedClip options;
    options.width = 160;
    options.height = 120;
    options.seconds = 1;
    return test::indexedClip(QStringLiteral("vm-small-clip.mp4"), options);
}

// A loaded video on a settings file of its own, with a player without a picture.
struct VideoUnderTest {
    // Outlives every restart, so the settings file written in one session is read by the next.
    QTemporaryDir home;
    std::optional<SettingsStore> store;
    std::unique_ptr<LoadedVideo> video;

    VideoUnderTest() { start(); }

    // Ends the video and starts another on the same settings file, as the next session does.
    void restart() {
        // The video is released before the store it was built on, and start() then builds them
        // again in the opposite order.
        video.reset();
        store.reset();
        start();
    }

    // True once the load has ended within the timeout, whether or not it succeeded; failures are
    // read from loadFailure().
    bool load(const QString& path) { return test::loadAndWait(*video, path); }

private:
    void start() {
        store.emplace(home.filePath(QStringLiteral("settings.ini")));
        video = std::make_unique<LoadedVideo>(*store, test::headlessPlayers());
    }
};

} // namespace

class LoadedVideoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Fixtures are made up front; an empty path means one could not be made.
        QVERIFY(!clip().isEmpty());
        QVERIFY(!smallClip().isEmpty());
        QVERIFY(!test::audioWithCoverArt().isEmpty());
    }

    void loadsAVideo() {
        VideoUnderTest m;
        QSignalSpy players(m.video.get(), &LoadedVideo::playerChanged);
        m.video->loadVideo(clip());
        // loadVideo returns before any player exists; the player arrives with playerChanged.
        QVERIFY(!m.video->player());
        QVERIFY(players.wait(test::kTimeout));
        QCOMPARE(m.video->sourceURL(), clip());
        QVERIFY(m.video->player());
        // The player holds the absolute form of the path it was given.
        QCOMPARE(m.video->player()->source(), std::filesystem::absolute(clip().toStdString()));
        QVERIFY(m.video->metadata());
        QCOMPARE(m.video->metadata()->width, 320);
        QCOMPARE(m.video->metadata()->height, 240);
        QCOMPARE(m.video->metadata()->nominalFrameRate, 30.f);
    }

    void failedLoadKeepsThePreviousVideo() {
        VideoUnderTest m;
        QVERIFY(m.load(clip()));
        Player* player = m.video->player();
        QVERIFY(m.load(test::audioWithCoverArt()));
        QCOMPARE(m.video->loadFailure()->path, test::audioWithCoverArt());
        QCOMPARE(m.video->sourceURL(), clip());
        QCOMPARE(m.video->player(), player);
        QCOMPARE(m.video->metadata()->width, 320);

        // The next load starts clean.
        m.video->loadVideo(clip());
        // loadFailure is cleared as soon as the next load begins, before that load ends.
        QVERIFY(!m.video->loadFailure());
    }

    // What a failed load says: what it means to a person, with the library's reason.
    void loadFailuresSayWhatTheyMean_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a video")
            << test::notAVideo(QStringLiteral("holiday.mp4"))
            << "This file is not a video Kestrel Frames can read (Invalid data found when "
               "processing input).";
        QTest::newRow("missing") << "gone.mp4"
                                 << "This file does not exist.";
        QTest::newRow("sound only")
            << test::audioWithCoverArt() << "This file holds no video, only sound or pictures.";
    }
    void loadFailuresSayWhatTheyMean() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // Bare names are placed in the empty temporary folder, so gone.mp4 cannot exist there.
        const QString path = QFileInfo(file).isAbsolute() ? file : dir.filePath(file);
        VideoUnderTest m;
        QVERIFY(m.load(path));
        QVERIFY(m.video->loadFailure());
        QCOMPARE(m.video->loadFailure()->path, path);
        QCOMPARE(m.video->loadFailure()->message(), message);
    }

    // Videos loaded lately are kept, newest first, across sessions; one opened again starts
    // where it was left.
    void recentVideosComeBackWhereTheyWereLeft() {
        VideoUnderTest m;
        QVERIFY(m.video->recentVideos().isEmpty());
        QSignalSpy changes(m.video.get(), &LoadedVideo::recentVideosChanged);
        QVERIFY(m.load(clip()));
        // Frame 30 at 30 fps is the one-second mark that the reload below returns to.
        QVERIFY(test::seekAndWait(*m.video->player(), MediaTime(30, 30)));
        QVERIFY(m.load(smallClip()));
        QCOMPARE(m.video->recentVideos(), (QStringList{smallClip(), clip()}));
        // Each of the two loads changed the list once.
        QCOMPARE(changes.count(), 2);

        QVERIFY(m.load(clip()));
        QCOMPARE(m.video->recentVideos(), (QStringList{clip(), smallClip()}));
        QTRY_COMPARE_WITH_TIMEOUT(m.video->player()->currentTime().seconds(), 1.0, test::kTimeout);
        // 45 frames at 30 fps is 1.5 s, the position the new session below resumes at.
        QVERIFY(test::seekAndWait(*m.video->player(), MediaTime(45, 30)));

        m.restart();
        QCOMPARE(m.video->recentVideos(), (QStringList{clip(), smallClip()}));
        QCOMPARE(m.video->lastVideoPath(), clip());
        QVERIFY(m.load(clip()));
        QTRY_COMPARE_WITH_TIMEOUT(m.video->player()->currentTime().seconds(), 1.5, test::kTimeout);

        // Clearing reaches the settings file: after the restart the list is still empty.
        m.video->clearRecentVideos();
        QVERIFY(m.video->recentVideos().isEmpty());
        m.video->unloadVideo();
        m.restart();
        QVERIFY(m.video->recentVideos().isEmpty());
    }

    void quickLoadsEndOnOneWholeVideo() {
        VideoUnderTest m;
        QSignalSpy finished(m.video.get(), &LoadedVideo::loadFinished);
        m.video->loadVideo(clip());
        m.video->loadVideo(smallClip());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, test::kTimeout);
        // Either load may win. What matters is that the metadata and the player belong to the same
        // file as sourceURL.
        const bool small = m.video->sourceURL() == smallClip();
        QVERIFY(small || m.video->sourceURL() == clip());
        QCOMPARE(m.video->metadata()->width, small ? 160 : 320);
        QCOMPARE(m.video->player()->source(),
                 std::filesystem::absolute(m.video->sourceURL().toStdString()));
    }

    void copiesTheExactFullSizeFrame() {
        VideoUnderTest m;
        QVERIFY(m.load(clip()));
        Player* player = m.video->player();
        // The seek waits until the player is ready, and its callback reports whether it finished.
        QTRY_VERIFY_WITH_TIMEOUT(player->isReady(), test::kTimeout);
        bool seeked = false;
        player->seek(MediaTime(17, 30), [&](bool finished) { seeked = finished; });
        QTRY_VERIFY_WITH_TIMEOUT(seeked, test::kTimeout);

        QClipboard* clipboard = QGuiApplication::clipboard();
        // Cleared first so that an image left over from earlier cannot pass the check.
        clipboard->clear();
        m.video->copyCurrentFrameToClipboard();
        QTRY_VERIFY_WITH_TIMEOUT(!clipboard->image().isNull(), test::kTimeout);
        const QImage image = clipboard->image();
        QCOMPARE(image.size(), QSize(320, 240));
        // Full size, and exactly the frame the seek landed on.
        QCOMPARE(test::frameIndexOf(image), 17);
    }

    void copyWithoutVideoDoesNothing() {
        VideoUnderTest m;
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Text set beforehand shows whether the clipboard was touched at all.
        clipboard->setText(QStringLiteral("keep me"));
        m.video->copyCurrentFrameToClipboard();
        // A copy would decode on a background task: let as much time pass as nine frames play.
        QVERIFY(test::letPlaybackTimePass(clip().toStdString(), MediaTime(9, 30)));
        QCOMPARE(clipboard->text(), QStringLiteral("keep me"));
        QVERIFY(clipboard->image().isNull());
    }
};

// QTEST_MAIN gives a GUI application, which the clipboard needs.
QTEST_MAIN(LoadedVideoTest)
#include "tst_loadedvideo.moc"

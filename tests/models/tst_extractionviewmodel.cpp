#include "support/Fixtures.h"
#include "support/PlayerWaits.h"
#include "support/ViewModelHarness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

using namespace kf;
using test::ModelUnderTest;

namespace {

QString clip() {
    return test::indexedClip(QStringLiteral("vm-clip.mp4"), 2);
}

QString smallClip() {
    test::IndexedClip options;
    options.width = 160;
    options.height = 120;
    options.seconds = 1;
    return test::indexedClip(QStringLiteral("vm-small-clip.mp4"), options);
}

// A file named like a video that holds none.
QString notAVideo(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("holiday.mp4"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("not a video at all") < 0)
        return {};
    return path;
}

} // namespace

class ExtractionViewModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(!clip().isEmpty());
        QVERIFY(!smallClip().isEmpty());
        QVERIFY(!test::audioWithCoverArt().isEmpty());
    }

    void loadsAVideo() {
        ModelUnderTest m;
        QSignalSpy players(m.vm.get(), &ExtractionViewModel::playerChanged);
        m.vm->loadVideo(clip());
        QCOMPARE(m.vm->statusMessage(), QStringLiteral("Loading\u2026"));
        QVERIFY(!m.vm->player());
        QVERIFY(players.wait(test::kTimeout));
        QCOMPARE(m.vm->sourceURL(), clip());
        QVERIFY(m.vm->player());
        QCOMPARE(m.vm->player()->source(), std::filesystem::absolute(clip().toStdString()));
        QVERIFY(m.vm->metadata());
        QCOMPARE(m.vm->metadata()->width, 320);
        QCOMPARE(m.vm->metadata()->height, 240);
        QCOMPARE(m.vm->metadata()->nominalFrameRate, 30.f);
        QVERIFY(m.vm->statusMessage().isEmpty());
        QVERIFY(!m.vm->lastError());
    }

    void failedLoadKeepsThePreviousVideo() {
        ModelUnderTest m;
        QVERIFY(m.load(clip()));
        Player* player = m.vm->player();
        m.vm->captures().addManualTime(MediaTime(1, 1));
        QVERIFY(m.load(test::audioWithCoverArt()));
        QCOMPARE(m.vm->loadFailure()->path, test::audioWithCoverArt());
        QCOMPARE(m.vm->sourceURL(), clip());
        QCOMPARE(m.vm->player(), player);
        QCOMPARE(m.vm->metadata()->width, 320);
        QCOMPARE(m.vm->captures().manualTimes().size(), size_t(1));

        // The next load starts clean.
        m.vm->loadVideo(clip());
        QVERIFY(!m.vm->loadFailure());
    }

    // What a failed load says: what it means to a person, with the library's reason.
    void loadFailuresSayWhatTheyMean_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a video")
            << "holiday.mp4"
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
        QVERIFY(!notAVideo(dir).isEmpty());
        const QString path = QFileInfo(file).isAbsolute() ? file : dir.filePath(file);
        ModelUnderTest m;
        QVERIFY(m.load(path));
        QVERIFY(m.vm->loadFailure());
        QCOMPARE(m.vm->loadFailure()->path, path);
        QCOMPARE(m.vm->loadFailure()->message(), message);
        QCOMPARE(m.vm->statusMessage(), QStringLiteral("Failed to load: ") + message);
    }

    // The status line's "Failed to load" goes as soon as it no longer applies, and never stands
    // beside an Export of the video that is still loaded.
    void failureLineGoesWhenItNoLongerApplies() {
        QTemporaryDir dir;
        const QString broken = notAVideo(dir);
        QVERIFY(!broken.isEmpty());
        ModelUnderTest m;
        m.vm->settings().setOutputFolder(dir.path());
        m.vm->settings().setTab(ExtractionTab::interval);

        QVERIFY(m.load(broken));
        QVERIFY(m.vm->statusMessage().startsWith(QStringLiteral("Failed to load: ")));
        QVERIFY(m.vm->lastError());
        m.vm->dismissLoadFailure();
        QVERIFY(!m.vm->loadFailure());
        QVERIFY(m.vm->statusMessage().isEmpty());
        QVERIFY(!m.vm->lastError());

        QVERIFY(m.load(broken));
        QVERIFY(m.load(clip()));
        QVERIFY(!m.vm->loadFailure());
        QVERIFY(m.vm->statusMessage().isEmpty());
        QVERIFY(m.vm->canExport());

        QVERIFY(m.load(broken));
        QVERIFY(m.vm->loadFailure());
        QCOMPARE(m.vm->sourceURL(), clip());
        QVERIFY(m.vm->statusMessage().isEmpty());
        QVERIFY(!m.vm->lastError());

        // A file that is not a video at all says so without a load, and keeps the status line
        // of the video still loaded.
        QSignalSpy loads(m.vm.get(), &ExtractionViewModel::loadFinished);
        const QString notes = dir.filePath(QStringLiteral("notes.txt"));
        QFile text(notes);
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("words\n") > 0);
        text.close();
        m.vm->refuseFile(notes);
        QCOMPARE(m.vm->loadFailure()->text,
                 QStringLiteral("This file is not a video Kestrel Frames can read."));
        QVERIFY(m.vm->statusMessage().isEmpty());
        QCOMPARE(loads.count(), 0);
    }

    // Videos loaded lately are kept, newest first, across sessions; one opened again starts
    // where it was left.
    void recentVideosComeBackWhereTheyWereLeft() {
        ModelUnderTest m;
        QVERIFY(m.vm->recentVideos().isEmpty());
        QSignalSpy changes(m.vm.get(), &ExtractionViewModel::recentVideosChanged);
        QVERIFY(m.load(clip()));
        QVERIFY(test::seekAndWait(*m.vm->player(), MediaTime(30, 30)));
        QVERIFY(m.load(smallClip()));
        QCOMPARE(m.vm->recentVideos(), (QStringList{smallClip(), clip()}));
        QCOMPARE(changes.count(), 2);

        QVERIFY(m.load(clip()));
        QCOMPARE(m.vm->recentVideos(), (QStringList{clip(), smallClip()}));
        QTRY_COMPARE_WITH_TIMEOUT(m.vm->player()->currentTime().seconds(), 1.0, test::kTimeout);
        QVERIFY(test::seekAndWait(*m.vm->player(), MediaTime(45, 30)));

        m.restart();
        QCOMPARE(m.vm->recentVideos(), (QStringList{clip(), smallClip()}));
        QCOMPARE(m.vm->lastVideoPath(), clip());
        QVERIFY(m.load(clip()));
        QTRY_COMPARE_WITH_TIMEOUT(m.vm->player()->currentTime().seconds(), 1.5, test::kTimeout);

        m.vm->clearRecentVideos();
        QVERIFY(m.vm->recentVideos().isEmpty());
        m.vm->unloadVideo();
        m.restart();
        QVERIFY(m.vm->recentVideos().isEmpty());
    }

    void quickLoadsEndOnOneWholeVideo() {
        ModelUnderTest m;
        QSignalSpy finished(m.vm.get(), &ExtractionViewModel::loadFinished);
        m.vm->loadVideo(clip());
        m.vm->loadVideo(smallClip());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, test::kTimeout);
        const bool small = m.vm->sourceURL() == smallClip();
        QVERIFY(small || m.vm->sourceURL() == clip());
        QCOMPARE(m.vm->metadata()->width, small ? 160 : 320);
        QCOMPARE(m.vm->player()->source(),
                 std::filesystem::absolute(m.vm->sourceURL().toStdString()));
    }

    void unloadKeepsSettingsAndTheFile() {
        ModelUnderTest m;
        m.vm->settings().setExportFormat(ExportFormat::heic);
        QVERIFY(m.load(clip()));
        m.vm->captures().addManualTime(MediaTime(1, 1));
        QSignalSpy players(m.vm.get(), &ExtractionViewModel::playerChanged);
        m.vm->unloadVideo();
        QCOMPARE(players.count(), 1);
        QVERIFY(!m.vm->player());
        QVERIFY(m.vm->sourceURL().isEmpty());
        QVERIFY(!m.vm->metadata());
        QVERIFY(m.vm->captures().manualTimes().empty());
        QVERIFY(m.vm->statusMessage().isEmpty());
        QCOMPARE(m.vm->settings().exportFormat(), ExportFormat::heic);
        QVERIFY(QFile::exists(clip()));
    }

    void copiesTheExactFullSizeFrameWithoutOverlay() {
        ModelUnderTest m;
        // An overlay at the top would cover the frame's index if it were drawn.
        m.vm->settings().setOverlay({true, OverlayPosition::topLeft, 0.4});
        QVERIFY(m.load(clip()));
        Player* player = m.vm->player();
        QTRY_VERIFY_WITH_TIMEOUT(player->isReady(), test::kTimeout);
        bool seeked = false;
        player->seek(MediaTime(17, 30), [&](bool finished) { seeked = finished; });
        QTRY_VERIFY_WITH_TIMEOUT(seeked, test::kTimeout);

        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        m.vm->copyCurrentFrameToClipboard();
        QTRY_VERIFY_WITH_TIMEOUT(!clipboard->image().isNull(), test::kTimeout);
        const QImage image = clipboard->image();
        QCOMPARE(image.size(), QSize(320, 240));
        QCOMPARE(test::frameIndexOf(image), 17);
    }

    void copyWithoutVideoDoesNothing() {
        ModelUnderTest m;
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("keep me"));
        m.vm->copyCurrentFrameToClipboard();
        // A copy would decode on a background task: let as much time pass as nine frames play.
        QVERIFY(test::letPlaybackTimePass(clip().toStdString(), MediaTime(9, 30)));
        QCOMPARE(clipboard->text(), QStringLiteral("keep me"));
        QVERIFY(clipboard->image().isNull());
    }
};

QTEST_MAIN(ExtractionViewModelTest)
#include "tst_extractionviewmodel.moc"

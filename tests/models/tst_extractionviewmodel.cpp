/*
 * Checks the extraction view model's lifecycle through the ModelUnderTest harness. The tests cover
 * its empty starting state, how manual capture times follow the loaded video, and what unloading
 * clears and keeps.
 */
#include "support/Fixtures.h"
#include "support/ViewModelHarness.h"

using namespace kf;
using test::ModelUnderTest;

namespace {

QString clip() {
    return test::indexedClip(QStringLiteral("vm-clip.mp4"), 2);
}

} // namespace

class ExtractionViewModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Every test depends on both fixture files, so a missing one fails here once instead of in
        // each test.
        QVERIFY(!clip().isEmpty());
        QVERIFY(!test::audioWithCoverArt().isEmpty());
    }

    void startsWithNothingLoaded() {
        ModelUnderTest m;
        QVERIFY(m.vm->video().sourceURL().isEmpty());
        QVERIFY(m.vm->captures().manualTimes().empty());
        QVERIFY(!m.vm->exportControl().isRunning());
        QVERIFY(m.vm->exportControl().statusMessage().isEmpty());
    }

    // Captures are instants of the loaded video: a load that fails keeps them, a video that
    // takes its place clears them.
    void capturesGoWithTheirVideo() {
        ModelUnderTest m;
        QVERIFY(m.load(clip()));
        m.vm->captures().addManualTime(MediaTime(1, 1));
        // The cover-art audio file passes through load but ends in loadFailure, and it is this
        // failed load that leaves the single capture in place.
        QVERIFY(m.load(test::audioWithCoverArt()));
        QVERIFY(m.vm->video().loadFailure());
        QCOMPARE(m.vm->captures().manualTimes().size(), size_t(1));
        QVERIFY(m.load(clip()));
        QVERIFY(m.vm->captures().manualTimes().empty());
    }

    void unloadKeepsSettingsAndTheFile() {
        ModelUnderTest m;
        m.vm->settings().setExportFormat(ExportFormat::heic);
        QVERIFY(m.load(clip()));
        m.vm->captures().addManualTime(MediaTime(1, 1));
        QSignalSpy players(&m.vm->video(), &LoadedVideo::playerChanged);
        // Unloading must emit playerChanged exactly once and clear the player, source, metadata,
        // captures and status. The export format set before loading and the clip on disk must
        // survive it.
        m.vm->video().unloadVideo();
        QCOMPARE(players.count(), 1);
        QVERIFY(!m.vm->video().player());
        QVERIFY(m.vm->video().sourceURL().isEmpty());
        QVERIFY(!m.vm->video().metadata());
        QVERIFY(m.vm->captures().manualTimes().empty());
        QVERIFY(m.vm->exportControl().statusMessage().isEmpty());
        QCOMPARE(m.vm->settings().exportFormat(), ExportFormat::heic);
        QVERIFY(QFile::exists(clip()));
    }
};

QTEST_MAIN(ExtractionViewModelTest)
#include "tst_extractionviewmodel.moc"

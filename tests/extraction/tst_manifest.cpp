// The folder's manifest read as a stream: each video's records alone, lines added by others
// since found, torn lines left aside, and nothing made by a reader.

#include "extraction/EarlierExport.h"
#include "extraction/ExportManifest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

using namespace kf;

namespace {

ManifestRecord recordOf(const QString& video, int frame) {
    return ManifestRecord{
        .source = {.path = video, .size = 1000, .modified = 7, .digest = QStringLiteral("ab")},
        .settings = {{QStringLiteral("format"), QStringLiteral("png")}},
        .naming = {},
        .requestedTime = MediaTime(frame * 20, 600),
        // A frame a little after the time asked for, as a decoder gives it.
        .frameTime = MediaTime(frame * 3000 + 7, 90'000),
        .frameNumber = frame,
        .file = QStringLiteral("%1-%2.png").arg(QFileInfo(video).baseName()).arg(frame),
        .size = 10,
        .digest = QStringLiteral("cd"),
    };
}

std::vector<int> framesOf(const std::vector<ManifestRecord>& records) {
    std::vector<int> frames;
    for (const ManifestRecord& record : records)
        frames.push_back(int(record.frameNumber));
    return frames;
}

QString manifestPath(const QTemporaryDir& folder) {
    return folder.filePath(QLatin1String(ExportManifest::fileName));
}

bool appendRaw(const QTemporaryDir& folder, const QByteArray& bytes) {
    QFile file(manifestPath(folder));
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

} // namespace

class ManifestTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A line keeps what resume needs: the time asked for, and a picture hash of all 64 bits.
    void lineRoundTrip_data() {
        QTest::addColumn<std::optional<std::uint64_t>>("pictureHash");
        QTest::newRow("no picture hash") << std::optional<std::uint64_t>();
        QTest::newRow("hash with the top bit")
            << std::optional<std::uint64_t>(0x8000'0000'0000'0001);
        QTest::newRow("largest hash")
            << std::optional<std::uint64_t>(std::numeric_limits<std::uint64_t>::max());
    }
    void lineRoundTrip() {
        QFETCH(std::optional<std::uint64_t>, pictureHash);
        ManifestRecord record = recordOf(QStringLiteral("/v/a.mp4"), 3);
        record.pictureHash = pictureHash;
        const QByteArray line = manifestLine(record);
        QVERIFY(line.endsWith('\n') && line.count('\n') == 1);
        QCOMPARE(parseManifestLine(line), std::optional(record));
    }

    // Lines of the first manifests had no time asked for: the frame's own stands in for it.
    void lineWithoutRequestedTime() {
        const ManifestRecord record = recordOf(QStringLiteral("/v/a.mp4"), 3);
        QByteArray line = manifestLine(record);
        const qsizetype from = line.indexOf("\"requestedTime\"");
        QVERIFY(from > 0);
        line.remove(from, line.indexOf('}', from) + 2 - from);
        const std::optional<ManifestRecord> read = parseManifestLine(line);
        QVERIFY2(read, line.constData());
        QCOMPARE(read->requestedTime, record.frameTime);
    }

    // Each video's records alone, oldest first, also those another process added since; a
    // torn line (a run killed while adding it) is passed over, and one still being added is
    // taken once it is whole.
    void recordsOfOneVideoFromAStream() {
        QTemporaryDir folder;
        const QString a = QStringLiteral("/videos/a.mp4");
        // A name that JSON escapes.
        const QString b = QStringLiteral("/videos/b \"quoted\" back\\slash.mp4");
        const auto manifest = ExportManifest::open(folder.path().toStdString());
        for (int frame = 0; frame < 6; ++frame)
            manifest->append(recordOf(frame % 2 ? b : a, frame));
        QCOMPARE(framesOf(manifest->recordsOf(a, {})), (std::vector{0, 2, 4}));
        QCOMPARE(framesOf(manifest->recordsOf(b, {})), (std::vector{1, 3, 5}));
        QVERIFY(manifest->recordsOf(a, {{QStringLiteral("pattern"), QStringLiteral("x")}}).empty());

        // Another process: a whole line, a torn one it ended, and half of one still coming.
        const QByteArray seventh = manifestLine(recordOf(a, 7));
        const QByteArray eighth = manifestLine(recordOf(a, 8));
        QVERIFY(appendRaw(folder, manifestLine(recordOf(a, 6)) + seventh.left(40) + '\n' +
                                      eighth.left(50)));
        QCOMPARE(framesOf(manifest->recordsOf(a, {})), (std::vector{0, 2, 4, 6}));
        QVERIFY(appendRaw(folder, eighth.mid(50)));
        QCOMPARE(framesOf(manifest->recordsOf(a, {})), (std::vector{0, 2, 4, 6, 8}));
        manifest->append(recordOf(a, 9));
        QCOMPARE(framesOf(manifest->recordsOf(a, {})), (std::vector{0, 2, 4, 6, 8, 9}));
        QCOMPARE(framesOf(manifest->recordsOf(b, {})), (std::vector{1, 3, 5}));
    }

    // A torn last line is ended by the next run that adds, so that its first record is whole.
    void tornLastLineEndedBeforeAdding() {
        QTemporaryDir folder;
        const QString a = QStringLiteral("/videos/a.mp4");
        QVERIFY(appendRaw(folder,
                          manifestLine(recordOf(a, 0)) + manifestLine(recordOf(a, 1)).left(30)));
        const auto manifest = ExportManifest::open(folder.path().toStdString());
        manifest->append(recordOf(a, 2));
        QCOMPARE(framesOf(manifest->recordsOf(a, {})), (std::vector{0, 2}));
    }

    // A reader makes nothing: no manifest, no folder; where there is none it finds no records.
    void readerMakesNothing() {
        QTemporaryDir folder;
        const QString missing = folder.filePath(QStringLiteral("not yet"));
        const auto absentFolder = ExportManifest::read(missing.toStdString());
        QVERIFY(absentFolder->recordsOf(QStringLiteral("/videos/a.mp4"), {}).empty());
        const auto absentFile = ExportManifest::read(folder.path().toStdString());
        QVERIFY(absentFile->recordsOf(QStringLiteral("/videos/a.mp4"), {}).empty());
        QVERIFY(!QFileInfo::exists(missing));
        QVERIFY(
            QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

        QVERIFY(appendRaw(folder,
                          manifestLine(recordOf(QStringLiteral("/videos/a.mp4"), 4)) + "{\"torn"));
        const QByteArray before = [&] {
            QFile file(manifestPath(folder));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        const auto reader = ExportManifest::read(folder.path().toStdString());
        QCOMPARE(framesOf(reader->recordsOf(QStringLiteral("/videos/a.mp4"), {})),
                 (std::vector{4}));
        QFile after(manifestPath(folder));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    // What an earlier export left, by the time each still was asked for: there, gone, or of
    // another size; a time it never asked for has nothing.
    void earlierExportByRequestedTime() {
        QTemporaryDir folder;
        const QString video = QStringLiteral("/videos/a.mp4");
        const auto manifest = ExportManifest::open(folder.path().toStdString());
        for (int frame = 0; frame < 3; ++frame) {
            const ManifestRecord record = recordOf(video, frame);
            manifest->append(record);
            if (frame < 2) {
                QFile file(folder.filePath(record.file));
                QVERIFY(file.open(QIODevice::WriteOnly));
                QVERIFY(file.write(QByteArray(frame == 0 ? 10 : 4, 'x')) > 0);
            }
        }
        const ManifestRecord first = recordOf(video, 0);
        const EarlierExport earlier(*manifest, first.source, first.settings, first.naming);
        using State = EarlierExport::Still::State;
        const EarlierExport::Still there = earlier.still(recordOf(video, 0).requestedTime);
        QCOMPARE(there.state, State::present);
        QCOMPARE(there.frameTime, first.frameTime);
        QCOMPARE(there.file.filename().string(), first.file.toStdString());
        QCOMPARE(earlier.still(recordOf(video, 1).requestedTime).state, State::otherSize);
        QCOMPARE(earlier.still(recordOf(video, 2).requestedTime).state, State::missing);
        // The frame's own time is not the time asked for.
        QCOMPARE(earlier.still(first.frameTime).state, State::none);
    }
};

QTEST_GUILESS_MAIN(ManifestTest)
#include "tst_manifest.moc"

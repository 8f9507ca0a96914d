// Each written still records where it came from, readable by ordinary metadata tools.

#include "extraction/ExtractionPipeline.h"
#include "extraction/FrameProvenance.h"
#include "extraction/ImageWriter.h"
#include "support/DecodedImage.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

using namespace kf;
namespace fs = std::filesystem;

// Registering the enum as a metatype lets it serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(kf::ExportFormat)

namespace {

// A folder name that must never show up in a file.
const QString kPrivateFolder = QStringLiteral("home-of-alice-private");

// An unopenable file yields an empty array, so the folder-name scan below finds nothing in it.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every tag exiftool finds in the file, keyed "Group:Tag" (family 1 groups: "XMP-dc", "IFD0",
// "PNG"…), values as text.
QJsonObject exifToolTags(const QString& path) {
    // The executable is looked up on PATH, and a missing one stops the whole test binary rather
    // than failing a single case.
    const QString exifTool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exifTool.isEmpty())
        qFatal("exiftool is missing: run scripts/install-deps --tests");
    QProcess process;
    // The -a option keeps duplicate tags, -G1 prefixes each key with its family 1 group, -struct
    // keeps XMP structures whole, and the charset option decodes EXIF strings as UTF-8 so accented
    // names compare exactly.
    process.start(exifTool, {QStringLiteral("-json"), QStringLiteral("-a"), QStringLiteral("-G1"),
                             QStringLiteral("-struct"), QStringLiteral("-charset"),
                             QStringLiteral("exif=utf8"), path});
    // A timeout after 60 s or a nonzero exit returns an empty object, which callers catch through
    // isEmpty or failing comparisons.
    if (!process.waitForFinished(60'000) || process.exitCode() != 0)
        return {};
    // exiftool prints a JSON array with one object per file read; only one file is passed, so the
    // first entry holds all its tags.
    const QJsonArray files = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    return files.isEmpty() ? QJsonObject() : files.first().toObject();
}

// An absent tag is an undefined value whose variant is invalid, so the result is an empty string.
QString tag(const QJsonObject& tags, const char* name) {
    const QJsonValue value = tags.value(QLatin1String(name));
    // exiftool gives numbers as JSON numbers; their shortest text is what the file holds.
    return value.toVariant().toString();
}

// A small solid frame whose 64×48 size is checked again after decoding the written file.
QImage frame() {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(qRgb(90, 120, 200));
    return image;
}

} // namespace

class ProvenanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordNamesTheFileAndNotItsFolder() {
        // The video path runs through the private folder, so the checks below show that only the
        // last path component is kept.
        const FrameProvenance p =
            frameProvenance(fs::path("/home") / kPrivateFolder.toStdString() / "clip.mov",
                            MediaTime(5005, 2000), 29.97f);
        QCOMPARE(p.sourceFileName, QStringLiteral("clip.mov"));
        QCOMPARE(p.time, MediaTime(5005, 2000));
        QCOMPARE(p.frameNumber, 75); // 2.5025 s × 29.97 = 75.00
        QVERIFY(p.software.startsWith(QStringLiteral("Kestrel Frames ")));
        QCOMPARE(provenanceDescription(p), QStringLiteral("Frame 75 at 00:02.502 of clip.mov"));
    }

    void readsBackInEveryFormat_data() {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<QString>("videoName");
        // The name mixes non-ASCII letters, an en dash and the XML specials &, <, > and " to test
        // escaping in every metadata block.
        const QString awkward = QString::fromUtf8("Sommer – café & <Co> \"1\".mp4");
        QTest::newRow("png") << ExportFormat::png << awkward;
        QTest::newRow("jpeg") << ExportFormat::jpeg << awkward;
        QTest::newRow("heic") << ExportFormat::heic << awkward;
        QTest::newRow("webp") << ExportFormat::webp << awkward;
        // Only this row's data tag contains "lossless", which turns on the lossless flag passed to
        // writeImage.
        QTest::newRow("webp lossless") << ExportFormat::webp << QStringLiteral("clip.mp4");
    }

    void readsBackInEveryFormat() {
        QFETCH(ExportFormat, format);
        QFETCH(QString, videoName);
        QTemporaryDir work;
        // The video sits inside a folder with the private name, so any leak of the full path shows
        // up in the byte scans at the end.
        const QString folder = work.filePath(kPrivateFolder);
        QVERIFY(QDir().mkpath(folder));
        const FrameProvenance provenance = frameProvenance(
            (folder + QLatin1Char('/') + videoName).toStdString(), MediaTime(5005, 2000), 29.97f);
        const QString path = work.filePath(QStringLiteral("still.") + fileExtension(format));
        writeImage(frame(), path.toStdString(), format, 0.8,
                   QString::fromUtf8(QTest::currentDataTag()).contains("lossless"), provenance);

        const QJsonObject tags = exifToolTags(path);
        QVERIFY2(!tags.isEmpty(), "exiftool could not read the file");
        // "Kestrel Frames " is 15 characters, so this rebuilds the full software string from its
        // prefix and the version text after it.
        const QString software = QStringLiteral("Kestrel Frames ") + provenance.software.mid(15);
        QCOMPARE(tag(tags, "XMP-dc:Source"), videoName);
        QCOMPARE(tag(tags, "XMP-xmp:CreatorTool"), software);
        // 5005/2000 is stored as its shortest decimal text, 2.5025.
        QCOMPARE(tag(tags, "XMP-kf:PresentationTime"), QStringLiteral("2.5025"));
        QCOMPARE(tag(tags, "XMP-kf:FrameNumber"), QStringLiteral("75"));
        const QString description = QStringLiteral("Frame 75 at 00:02.502 of ") + videoName;
        QCOMPARE(tag(tags, "XMP-dc:Description"), description);
        // PNG carries text chunks in place of EXIF, so the Software and Description checks read
        // the PNG group there and IFD0 for the other formats.
        if (format == ExportFormat::png) {
            QCOMPARE(tag(tags, "PNG:Software"), software);
            QCOMPARE(tag(tags, "PNG:Description"), description);
            // Qt reads the same text chunks, as other image libraries do.
            QCOMPARE(QImage(path).text(QStringLiteral("Description")), description);
        } else {
            QCOMPARE(tag(tags, "IFD0:Software"), software);
            QCOMPARE(tag(tags, "IFD0:ImageDescription"), description);
            QCOMPARE(tag(tags, "IFD0:DocumentName"), videoName);
        }
        // Metadata costs neither the colour profile nor the picture.
        const test::DecodedImage decoded = test::decodeImageFile(path);
        QCOMPARE(decoded.image.size(), frame().size());
        // The written file must still carry an ICC colour profile alongside the metadata.
        QVERIFY(!decoded.iccProfile.isEmpty());

        // The raw bytes are scanned as well as exiftool's view, since a leak could sit in a block
        // exiftool does not report.
        QVERIFY(!readAll(path).contains(kPrivateFolder.toUtf8()));
        QVERIFY(!QJsonDocument(tags).toJson().contains(kPrivateFolder.toUtf8()));
        // The trailing slash matches the home directory only as the start of a path.
        QVERIFY(!QJsonDocument(tags).toJson().contains(QDir::homePath().toUtf8() + "/"));
    }

    // Bytes a file name may hold but XML may not still leave a packet that tools can read.
    void controlCharactersInTheNameKeepTheXmpValid() {
        QTemporaryDir work;
        // The literal is split so that "b" is not read as part of the \x1b hex escape, which would
        // otherwise absorb it.
        const FrameProvenance provenance = frameProvenance(fs::path("/videos/a\x01\x1b"
                                                                    "b.mp4"),
                                                           MediaTime(0, 1), 25.0f);
        const QString path = work.filePath(QStringLiteral("still.jpg"));
        writeImage(frame(), path.toStdString(), ExportFormat::jpeg, 0.8, false, provenance);
        const QJsonObject tags = exifToolTags(path);
        // Each of the two control characters becomes one U+FFFD replacement character.
        QCOMPARE(tag(tags, "XMP-dc:Source"), QString::fromUtf8("a\uFFFD\uFFFDb.mp4"));
        // Time zero maps to frame 0, whatever the rate.
        QCOMPARE(tag(tags, "XMP-kf:FrameNumber"), QStringLiteral("0"));
    }

    // Without a provenance nothing is added: a still of another kind says nothing it cannot.
    void emptyProvenanceAddsNothing() {
        QTemporaryDir work;
        const QString path = work.filePath(QStringLiteral("still.png"));
        // This call omits the provenance argument entirely.
        writeImage(frame(), path.toStdString(), ExportFormat::png, 0.8, false);
        const QJsonObject tags = exifToolTags(path);
        QVERIFY(!tags.isEmpty());
        QVERIFY(!tags.contains(QStringLiteral("XMP-dc:Source")));
        QVERIFY(!tags.contains(QStringLiteral("PNG:Software")));
    }

    // The export records the frame each file holds: its own time and number, which a time
    // between two frames does not change, and the outcome lists them in the order written.
    void exportRecordsEachFramesOwnTime() {
        test::IndexedClip options;
        options.seconds = 2;
        // The indexed clip marks each frame with its index, which frameIndexOf reads back from the
        // written still.
        const QString video = test::indexedClip(QStringLiteral("provenance-clip.mp4"), options);
        QVERIFY(!video.isEmpty());
        QTemporaryDir out;
        ExtractionRequest request;
        request.sourceURL = video.toStdString();
        request.outputFolder = out.path().toStdString();
        request.format = ExportFormat::jpeg;
        // 0.51 s lies between frames 15 (0.5 s) and 16 (0.533 s); 1.0 s is frame 30 itself.
        request.mode = Timestamps{{MediaTime::fromSeconds(0.51), MediaTime::fromSeconds(1.0)}};
        // With jpeg format, exiftool can read the XMP tags from each output.
        const ExtractionPipeline::Outcome outcome = ExtractionPipeline::run(request, {});

        QCOMPARE(outcome.written.size(), std::size_t(2));
        QCOMPARE(outcome.writtenFrames.size(), std::size_t(2));
        // At 30 fps, 0.51 s falls inside frame 15, which starts at 0.5 s, so the recorded time is
        // that frame's own start, 15/30, not the requested 0.51.
        const std::int64_t expectedFrames[] = {15, 30};
        for (std::size_t i = 0; i < 2; ++i) {
            // writtenFrames runs parallel to written, so index i names the same file in both.
            const FrameProvenance& recorded = outcome.writtenFrames[i];
            const QString path = QString::fromStdString(outcome.written[i].string());
            QCOMPARE(recorded.frameNumber, expectedFrames[i]);
            QCOMPARE(recorded.time, MediaTime(expectedFrames[i], 30));
            QCOMPARE(test::frameIndexOf(QImage(path)), int(expectedFrames[i]));
            QCOMPARE(recorded.sourceFileName, QStringLiteral("provenance-clip.mp4"));

            const QJsonObject tags = exifToolTags(path);
            QCOMPARE(tag(tags, "XMP-kf:FrameNumber"), QString::number(expectedFrames[i]));
            // The time is compared as a number, since 15/30 is written as "0.5" rather than a
            // fixed text.
            QCOMPARE(tag(tags, "XMP-kf:PresentationTime").toDouble(), expectedFrames[i] / 30.0);
            QCOMPARE(tag(tags, "XMP-dc:Source"), QStringLiteral("provenance-clip.mp4"));
        }
    }
};

// The GUI-less main creates only a QCoreApplication, which is enough for QImage reading and
// writing.
QTEST_GUILESS_MAIN(ProvenanceTest)
#include "tst_provenance.moc"

/*
 * Exercises the image export functions: writeImage encodes a QImage to a path as PNG, JPEG, HEIC
 * or WebP, encodeImage returns the encoded bytes, and convertToSRGB8 yields an RGBA8888 picture
 * tagged sRGB. Failures are thrown as ImageExportError with a kind. Test pictures are generated in
 * code, encoded, then read back through kf::test::decodeImage, which reports container, size, ICC
 * profile, stored alpha and losslessness. The checks cover conversion to sRGB, alpha per format,
 * quality clamping, WebP's side limit, odd sizes, failures that leave nothing behind, refusal to
 * replace a file, and identical output across threads.
 */
#include "extraction/ImageWriter.h"
#include "support/DecodedImage.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <thread>
#include <vector>

using namespace kf;
using kf::test::DecodedImage;

// Lets ExportFormat be stored in QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(kf::ExportFormat)

namespace {

// Four solid quadrants, large enough that lossy coding leaves their centres intact. The odd
// size checks that no encoder pads the picture.
constexpr QRgb kQuadrants[4] = {qRgb(200, 40, 30), qRgb(30, 170, 60), qRgb(40, 60, 210),
                                qRgb(128, 128, 128)};

// Source composition writes each colour as given, alpha included, instead of blending onto the
// uninitialised buffer. The right and bottom parts take the remainder, so a width of 321 splits
// into 160 and 161 and every pixel is painted.
QImage quadrants(QImage::Format format = QImage::Format_RGB32, int width = 321, int height = 241) {
    QImage image(width, height, format);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int halfW = width / 2;
    const int halfH = height / 2;
    painter.fillRect(0, 0, halfW, halfH, QColor(kQuadrants[0]));
    painter.fillRect(halfW, 0, width - halfW, halfH, QColor(kQuadrants[1]));
    painter.fillRect(0, halfH, halfW, height - halfH, QColor(kQuadrants[2]));
    painter.fillRect(halfW, halfH, width - halfW, height - halfH, QColor(kQuadrants[3]));
    return image;
}

// For 321×241 this gives (80,60), (240,60), (80,180) and (240,180), one point inside each quadrant
// in kQuadrants order.
QList<QPoint> quadrantCentres(const QSize& size) {
    const int w = size.width();
    const int h = size.height();
    return {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
}

QImage noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGBA8888);
    // The fixed seed keeps the noise, and so every encoded result, the same from run to run.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random.generate() | 0xff000000u; // alpha is the top byte in memory order
    }
    return image;
}

// Smooth ramps with sparse speckles: every encoder finds something to trade at each setting.
QImage speckledRamps(int width, int height) {
    // Pixels where x·7 + y·13 is a multiple of 11 keep their noise, for example (0,0) and (6,1)
    // where the sum is 55, about one in eleven. All other pixels become a smooth ramp.
    QImage image = noise(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x * 7 + y * 13) % 11 != 0)
                image.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) & 0xff));
    return image;
}

// Takes the largest absolute difference over red, green, blue and alpha, so one tolerance bounds
// every channel.
int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

QByteArray readAll(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    // A file that cannot be opened yields empty bytes rather than an error, so the checks that
    // follow report the failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

std::filesystem::path pathIn(const QTemporaryDir& dir, const QString& name) {
    return std::filesystem::path(dir.filePath(name).toStdString());
}

const QByteArray& srgbProfile() {
    // Built once on first use; each decoded file's embedded profile must equal these bytes
    // exactly.
    static const QByteArray profile = QColorSpace(QColorSpace::SRgb).iccProfile();
    return profile;
}

// Runs `action` and returns the kind of ImageExportError it threw, if any.
template <typename Action> std::optional<ImageExportError::Kind> thrownKind(Action action) {
    try {
        action();
    } catch (const ImageExportError& error) {
        return error.kind();
    }
    return std::nullopt;
}

} // namespace

class ImageWriterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void alpha_data();
    void alpha();
    void quality_data();
    void quality();
    void losslessWebPIsPixelExact_data();
    void losslessWebPIsPixelExact();
    void webPSizeLimit_data();
    void webPSizeLimit();
    void largePngIsWritten();
    void heicKeepsOddAndTinySizes_data();
    void heicKeepsOddAndTinySizes();
    void convertsToSRGB8();
    void missingFolderLeavesNothing_data();
    void missingFolderLeavesNothing();
    void neverReplacesAFile();
    void nullImageFails();
    void errorsCarryTheirText();
    void encodesOnSeveralThreadsAlike();
};

void ImageWriterTest::roundTrip_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<bool>("lossless");
    QTest::addColumn<QString>("container");
    QTest::addColumn<bool>("displayP3"); // tagged with a wider colour space than sRGB
    QTest::addColumn<int>("tolerance");

    struct Row {
        const char* name;
        ExportFormat format;
        bool lossless;
        const char* container;
        int tolerance;
    };
    // Lossless rows allow 1 per channel and lossy ones 6; each row is added twice, untagged and
    // tagged Display P3.
    const Row rows[] = {{"PNG", ExportFormat::png, false, "PNG", 1},
                        {"JPEG", ExportFormat::jpeg, false, "JPEG", 6},
                        {"HEIC", ExportFormat::heic, false, "HEIC", 6},
                        {"WebP lossy", ExportFormat::webp, false, "WebP", 6},
                        {"WebP lossless", ExportFormat::webp, true, "WebP", 1}};
    for (const Row& row : rows)
        for (bool p3 : {false, true})
            QTest::addRow("%s%s", row.name, p3 ? ", Display P3" : "")
                << row.format << row.lossless << QString::fromLatin1(row.container) << p3
                << row.tolerance;
}

// Each format written and read back by an independent decoder: same size, the sRGB profile
// in the format's own profile chunk, and the colours of the picture in sRGB.
void ImageWriterTest::roundTrip() {
    QFETCH(ExportFormat, format);
    QFETCH(bool, lossless);
    QFETCH(QString, container);
    QFETCH(bool, displayP3);
    QFETCH(int, tolerance);

    QImage image = quadrants();
    // A default-constructed transform maps colours unchanged, so untagged rows compare the raw
    // quadrant colours.
    QColorTransform toSRGB; // identity for untagged pictures
    if (displayP3) {
        image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
        toSRGB = image.colorSpace().transformationToColorSpace(QColorSpace(QColorSpace::SRgb));
    }
    QTemporaryDir dir;
    const auto path = pathIn(dir, QStringLiteral("frame.") + fileExtension(format));
    writeImage(image, path, format, 0.9, lossless);

    // Exactly one entry must remain afterwards: the written file, with no temporary beside it.
    QCOMPARE(entriesOf(dir.path()), QStringList{QString::fromStdString(path.filename())});
    const DecodedImage decoded = kf::test::decodeImage(readAll(path));
    QCOMPARE(decoded.container, container);
    QCOMPARE(decoded.image.size(), image.size());
    QCOMPARE(decoded.iccProfile, srgbProfile());
    // Only the WebP lossless row may decode as lossless.
    QCOMPARE(decoded.lossless, format == ExportFormat::webp && lossless);
    for (const QPoint& at : quadrantCentres(image.size())) {
        // The expected colour is the source pixel mapped into sRGB, because the file must hold
        // sRGB colours whatever the source was tagged with.
        const QRgb expected = toSRGB.map(image.pixel(at));
        const QRgb actual = decoded.image.pixel(at);
        QVERIFY2(channelDistance(actual, expected) <= tolerance,
                 qPrintable(QStringLiteral("at %1,%2: %3 for %4")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(actual, 8, 16)
                                .arg(expected, 8, 16)));
    }
    if (displayP3) // the conversion must be visible, or the check above proves nothing
        QVERIFY(channelDistance(toSRGB.map(kQuadrants[0]), kQuadrants[0]) > 2 * tolerance);
}

void ImageWriterTest::alpha_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QImage::Format>("pixelFormat");
    QTest::addColumn<int>("alpha"); // of the top-left quadrant
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("decodedAlpha");

    QTest::newRow("PNG without alpha")
        << ExportFormat::png << QImage::Format_RGB32 << 255 << false << 255;
    QTest::newRow("PNG keeps opaque alpha")
        << ExportFormat::png << QImage::Format_ARGB32 << 255 << true << 255;
    QTest::newRow("PNG keeps translucency")
        << ExportFormat::png << QImage::Format_ARGB32 << 100 << true << 100;
    QTest::newRow("PNG from premultiplied")
        << ExportFormat::png << QImage::Format_ARGB32_Premultiplied << 100 << true << 100;
    QTest::newRow("JPEG drops alpha")
        << ExportFormat::jpeg << QImage::Format_ARGB32 << 100 << false << 255;
    QTest::newRow("HEIC drops opaque alpha")
        << ExportFormat::heic << QImage::Format_ARGB32 << 255 << false << 255;
    QTest::newRow("HEIC keeps translucency")
        << ExportFormat::heic << QImage::Format_ARGB32 << 100 << true << 100;
    QTest::newRow("WebP keeps translucency")
        << ExportFormat::webp << QImage::Format_ARGB32 << 100 << true << 100;
}

void ImageWriterTest::alpha() {
    QFETCH(ExportFormat, format);
    QFETCH(QImage::Format, pixelFormat);
    QFETCH(int, alpha);
    QFETCH(bool, stored);
    QFETCH(int, decodedAlpha);

    // Built as ARGB32 so that a translucent top-left quadrant can be painted, then converted to
    // the row's format; RGB32 discards the alpha, so that row has none to store.
    QImage image = quadrants(QImage::Format_ARGB32);
    const QRgb first = kQuadrants[0];
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, image.width() / 2, image.height() / 2,
                     QColor(qRed(first), qGreen(first), qBlue(first), alpha));
    painter.end();
    image = image.convertToFormat(pixelFormat);

    const DecodedImage decoded = kf::test::decodeImage(encodeImage(image, format, 0.9, false));
    // By row: PNG stores alpha whenever the source has an alpha channel, even a fully opaque one;
    // HEIC stores it only for translucency; JPEG never does.
    QCOMPARE(decoded.storesAlpha, stored);
    const QRgb centre = decoded.image.pixel(quadrantCentres(image.size()).first());
    // A margin of 2 on alpha absorbs encoder rounding.
    QVERIFY2(std::abs(qAlpha(centre) - decodedAlpha) <= 2,
             qPrintable(QString::number(qAlpha(centre))));
    // Colour stays straight (not premultiplied) where alpha is kept.
    if (stored)
        QVERIFY2(channelDistance(qRgba(qRed(first), qGreen(first), qBlue(first), qAlpha(centre)),
                                 centre) <= 8,
                 qPrintable(QString::number(centre, 16)));
}

void ImageWriterTest::quality_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<bool>("lossless");
    QTest::addColumn<bool>("qualityMatters");

    QTest::newRow("PNG") << ExportFormat::png << false << false;
    QTest::newRow("JPEG") << ExportFormat::jpeg << false << true;
    QTest::newRow("HEIC") << ExportFormat::heic << false << true;
    QTest::newRow("WebP lossy") << ExportFormat::webp << false << true;
    QTest::newRow("WebP lossless") << ExportFormat::webp << true << true;
}

// Quality is clamped to 0–1; PNG ignores it, and only WebP reads `lossless`.
void ImageWriterTest::quality() {
    QFETCH(ExportFormat, format);
    QFETCH(bool, lossless);
    QFETCH(bool, qualityMatters);

    // 96×64 speckled ramps give both lossy and lossless encoders detail on which the quality
    // setting has an effect.
    const QImage image = speckledRamps(96, 64);
    const auto encode = [&](double quality) {
        return encodeImage(image, format, quality, lossless);
    };
    // Byte-identical output shows both the clamping (1.5 to 1.0, -0.2 to 0.0) and that encoding is
    // deterministic.
    QCOMPARE(encode(1.5), encode(1.0));
    QCOMPARE(encode(-0.2), encode(0.0));
    // PNG bytes must not change with quality; every other row must, lossless WebP included, where
    // the value changes the bytes but not the decoded pixels.
    QCOMPARE(encode(0.0) != encode(1.0), qualityMatters);
    if (format != ExportFormat::webp)
        QCOMPARE(encodeImage(image, format, 0.5, true), encode(0.5));
}

void ImageWriterTest::losslessWebPIsPixelExact_data() {
    QTest::addColumn<double>("effort");
    QTest::newRow("least effort") << 0.0;
    QTest::newRow("effort 0.75") << 0.75;
}

void ImageWriterTest::losslessWebPIsPixelExact() {
    QFETCH(double, effort);
    // Random 77×45 noise gives the encoder nothing it could approximate, so any lossy step shows
    // in the exact comparison.
    const QImage image = noise(77, 45);
    const DecodedImage decoded =
        kf::test::decodeImage(encodeImage(image, ExportFormat::webp, effort, true));
    QVERIFY(decoded.lossless);
    QCOMPARE(decoded.image, image);
}

void ImageWriterTest::webPSizeLimit_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("written");
    // 16383 is the largest side accepted; 16384 in either direction must fail.
    QTest::newRow("widest") << QSize(16383, 2) << true;
    QTest::newRow("tallest") << QSize(2, 16383) << true;
    QTest::newRow("too wide") << QSize(16384, 2) << false;
    QTest::newRow("too tall") << QSize(2, 16384) << false;
}

void ImageWriterTest::webPSizeLimit() {
    QFETCH(QSize, size);
    QFETCH(bool, written);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QTemporaryDir dir;
    const auto path = pathIn(dir, QStringLiteral("wide.webp"));

    const auto kind = thrownKind([&] { writeImage(image, path, ExportFormat::webp, 0.8, false); });
    if (written) {
        QVERIFY(!kind);
        QCOMPARE(kf::test::decodeImage(readAll(path)).image.size(), size);
    } else {
        QCOMPARE(kind, ImageExportError::Kind::failedToWriteImage);
        // A refused WebP must leave neither the file nor a temporary behind.
        QVERIFY(entriesOf(dir.path()).isEmpty());
    }
}

// The frame WebP refuses is still fine for PNG.
void ImageWriterTest::largePngIsWritten() {
    // 20000 wide exceeds the WebP limit, so the same picture fails as WebP and must succeed as
    // PNG; the last pixel checks that the full width was kept.
    QImage image(20000, 120, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QTemporaryDir dir;
    QCOMPARE(thrownKind([&] {
                 writeImage(image, pathIn(dir, "large.webp"), ExportFormat::webp, 0.8, false);
             }),
             ImageExportError::Kind::failedToWriteImage);
    const auto path = pathIn(dir, QStringLiteral("large.png"));
    writeImage(image, path, ExportFormat::png, 0.8, false);
    const DecodedImage decoded = kf::test::decodeImage(readAll(path));
    QCOMPARE(decoded.image.size(), image.size());
    QCOMPARE(decoded.image.pixel(19999, 119), image.pixel(19999, 119));
}

void ImageWriterTest::heicKeepsOddAndTinySizes_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("321x241") << QSize(321, 241);
    QTest::newRow("1x1") << QSize(1, 1);
    QTest::newRow("3x2") << QSize(3, 2);
    QTest::newRow("2x3") << QSize(2, 3);
}

void ImageWriterTest::heicKeepsOddAndTinySizes() {
    QFETCH(QSize, size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(kQuadrants[0]));
    // Odd and one-pixel sizes must decode at exactly their size; the bottom-right pixel shows that
    // the edge kept its colour.
    const DecodedImage decoded =
        kf::test::decodeImage(encodeImage(image, ExportFormat::heic, 0.9, false));
    QCOMPARE(decoded.image.size(), size);
    const QPoint corner(size.width() - 1, size.height() - 1);
    QVERIFY2(channelDistance(decoded.image.pixel(corner), kQuadrants[0]) <= 6,
             qPrintable(QString::number(decoded.image.pixel(corner), 16)));
}

void ImageWriterTest::convertsToSRGB8() {
    const QImage untagged = quadrants(QImage::Format_RGB888);
    // Untagged input counts as sRGB: the format becomes RGBA8888, the tag becomes sRGB, and the
    // pixel is copied unchanged.
    const QImage same = convertToSRGB8(untagged);
    QCOMPARE(same.format(), QImage::Format_RGBA8888);
    QCOMPARE(same.colorSpace(), QColorSpace(QColorSpace::SRgb));
    QCOMPARE(same.pixel(0, 0), untagged.pixel(0, 0));

    QImage wide = quadrants(QImage::Format_ARGB32);
    wide.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    const QImage converted = convertToSRGB8(wide);
    QCOMPARE(converted.format(), QImage::Format_RGBA8888);
    QCOMPARE(converted.colorSpace(), QColorSpace(QColorSpace::SRgb));
    const QRgb expected = wide.colorSpace()
                              .transformationToColorSpace(QColorSpace(QColorSpace::SRgb))
                              .map(kQuadrants[1]);
    // Adobe RGB green differs from its sRGB equivalent by more than 4, so a missing conversion
    // would be caught; index 1 is the centre of the top-right quadrant.
    QVERIFY(channelDistance(expected, kQuadrants[1]) > 4);
    QVERIFY(channelDistance(converted.pixel(quadrantCentres(wide.size())[1]), expected) <= 1);
}

void ImageWriterTest::missingFolderLeavesNothing_data() {
    QTest::addColumn<ExportFormat>("format");
    // One row per export format, named by its raw value.
    for (ExportFormat format : allExportFormats)
        QTest::newRow(qPrintable(rawValue(format))) << format;
}

void ImageWriterTest::missingFolderLeavesNothing() {
    QFETCH(ExportFormat, format);
    QTemporaryDir dir;
    const auto path = pathIn(dir, QStringLiteral("gone/frame.") + fileExtension(format));
    // Writing into a missing subfolder fails as failedToCreateDestination and must create neither
    // that folder nor any file.
    QCOMPARE(thrownKind([&] { writeImage(quadrants(), path, format, 0.5, false); }),
             ImageExportError::Kind::failedToCreateDestination);
    QVERIFY(entriesOf(dir.path()).isEmpty());
}

// A name taken between the pipeline's check and the write keeps its file.
void ImageWriterTest::neverReplacesAFile() {
    QTemporaryDir dir;
    const auto path = pathIn(dir, QStringLiteral("taken.png"));
    {
        QFile existing(dir.filePath(QStringLiteral("taken.png")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("precious");
    }
    // An existing name is refused as failedToCreateDestination; the file's bytes and the folder's
    // single entry stay unchanged.
    QCOMPARE(thrownKind([&] { writeImage(quadrants(), path, ExportFormat::png, 0.5, false); }),
             ImageExportError::Kind::failedToCreateDestination);
    QCOMPARE(readAll(path), QByteArray("precious"));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("taken.png")});
}

void ImageWriterTest::nullImageFails() {
    // A null image makes every encoder, and the conversion below, throw failedToWriteImage.
    for (ExportFormat format : allExportFormats)
        QCOMPARE(thrownKind([&] { encodeImage(QImage(), format, 0.5, false); }),
                 ImageExportError::Kind::failedToWriteImage);
    QCOMPARE(thrownKind([] { convertToSRGB8(QImage()); }),
             ImageExportError::Kind::failedToWriteImage);
}

void ImageWriterTest::errorsCarryTheirText() {
    QCOMPARE(ImageExportError::failedToCreateDestination().text(),
             QStringLiteral("Failed to create output file"));
    QCOMPARE(ImageExportError::failedToWriteImage().text(),
             QStringLiteral("Failed to write image"));
    QVERIFY(ImageExportError::failedToWriteImage() == ImageExportError::failedToWriteImage());
    QVERIFY(
        !(ImageExportError::failedToWriteImage() == ImageExportError::failedToCreateDestination()));
    // Equal kinds compare and hash alike, so the two failedToWriteImage values collapse and the
    // set holds 2.
    const QSet<ImageExportError> kinds{ImageExportError::failedToWriteImage(),
                                       ImageExportError::failedToWriteImage(),
                                       ImageExportError::failedToCreateDestination()};
    QCOMPARE(kinds.size(), 2);
}

// The export encodes on a worker while the next frame is prepared: encoders share no state.
void ImageWriterTest::encodesOnSeveralThreadsAlike() {
    const QImage image = quadrants();
    for (ExportFormat format : allExportFormats) {
        // Single-threaded bytes are the reference; each of four threads encoding the same image
        // must reproduce them exactly.
        const QByteArray expected = encodeImage(image, format, 0.7, false);
        // The vector is sized before any thread starts, so each thread's reference to its slot
        // stays valid; all threads are joined before the results are read.
        std::vector<QByteArray> results(4);
        std::vector<std::thread> threads;
        for (QByteArray& result : results)
            threads.emplace_back([&] { result = encodeImage(image, format, 0.7, false); });
        for (std::thread& thread : threads)
            thread.join();
        for (const QByteArray& result : results)
            QCOMPARE(result, expected);
    }
}

QTEST_GUILESS_MAIN(ImageWriterTest)
#include "tst_imagewriter.moc"

/*
 * Checks safeFileStem and commitNewFile: stems lose path separators and NUL characters, dot-only
 * stems become an underscore, long stems are cut to fit a 255-byte file name, and commits take the
 * first free numbered name without replacing any existing entry. Each case writes into its own
 * QTemporaryDir and reads the result back through std::filesystem and a full directory listing.
 */
#include "extraction/ImageExportError.h"
#include "extraction/OutputFile.h"

#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace kf;
namespace fs = std::filesystem;

namespace {
QByteArray contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty array.
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

QStringList entries(const QTemporaryDir& dir) {
    // Includes hidden and system entries, so a leftover temporary or a dangling symlink is listed.
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}
} // namespace

class OutputFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stems_data() {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "clip_00-00-01-00"
                               << "clip_00-00-01-00";
        // Each slash becomes an underscore, so the stem cannot climb out of the output folder.
        QTest::newRow("separator") << "../../etc/passwd"
                                   << ".._.._etc_passwd";
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b"
                             << "a_b";
        // On its own, . or .. would name the folder itself or its parent, so each becomes a single
        // underscore.
        QTest::newRow("dot") << "."
                             << "_";
        QTest::newRow("dot dot") << ".."
                                 << "_";
        QTest::newRow("empty stays empty") << ""
                                           << "";
    }
    void stems() {
        QFETCH(QString, stem);
        QFETCH(QString, expected);
        QCOMPARE(safeFileStem(stem, "png"), expected);
    }

    void longStemsAreShortenedOnCharacterBoundaries() {
        const QString stem = QString(300, QChar(0x00E9)); // two bytes each in UTF-8
        const QString safe = safeFileStem(stem, "webp");
        // Stem bytes, one dot, the four bytes of "webp" and eight more bytes that the test
        // reserves must together fit in 255.
        QVERIFY(safe.toUtf8().size() + 1 + 4 + 8 <= 255);
        // More than 100 characters survive, so the cut is not needlessly short.
        QVERIFY(safe.size() > 100);
        // Only whole é characters remain: the cut never splits one of their two-byte UTF-8
        // sequences.
        QCOMPARE(safe, QString(safe.size(), QChar(0x00E9)));

        QTemporaryDir dir;
        // A 400-character stem passed straight to commitNewFile still yields a name of at most 255
        // bytes.
        const fs::path written =
            commitNewFile(dir.path().toStdString(), QString(400, 'x'), "png", "data");
        QVERIFY(fs::exists(written));
        QVERIFY(written.filename().string().size() <= 255);
    }

    void collisionsTakeTheNextFreeNumberAndNeverReplace() {
        QTemporaryDir dir;
        const fs::path folder = dir.path().toStdString();
        QCOMPARE(commitNewFile(folder, "frame", "png", "one").filename().string(), "frame.png");
        QCOMPARE(commitNewFile(folder, "frame", "png", "two").filename().string(), "frame_1.png");
        // A dangling link is an existing name too.
        fs::create_symlink(folder / "nowhere", folder / "frame_2.png");
        // frame_2.png exists as a link to nothing, so numbering moves on to 3 instead of following
        // or replacing the link.
        QCOMPARE(commitNewFile(folder, "frame", "png", "three").filename().string(), "frame_3.png");
        QCOMPARE(contents(folder / "frame.png"), QByteArray("one"));
        QCOMPARE(contents(folder / "frame_1.png"), QByteArray("two"));
        QCOMPARE(contents(folder / "frame_3.png"), QByteArray("three"));
        // No temporary file is left behind.
        QCOMPARE(entries(dir),
                 QStringList({"frame.png", "frame_1.png", "frame_2.png", "frame_3.png"}));
    }

    void emptyStemIsNamedFromTheExtension() {
        QTemporaryDir dir;
        const fs::path folder = dir.path().toStdString();
        // An empty stem stays empty, which gives the hidden name .png; the next collision adds _1.
        QCOMPARE(commitNewFile(folder, "", "png", "a").filename().string(), ".png");
        QCOMPARE(commitNewFile(folder, "", "png", "b").filename().string(), "_1.png");
    }

    void failuresLeaveNothing() {
        QTemporaryDir dir;
        const fs::path missing = fs::path(dir.path().toStdString()) / "gone";
        // A folder that does not exist makes the commit throw.
        QVERIFY_THROWS_EXCEPTION(ImageExportError, commitNewFile(missing, "a", "png", "x"));

        const fs::path readOnly = fs::path(dir.path().toStdString()) / "locked";
        fs::create_directory(readOnly);
        ::chmod(readOnly.c_str(), 0555);
        if (::geteuid() != 0) // root writes anywhere
            QVERIFY_THROWS_EXCEPTION(ImageExportError, commitNewFile(readOnly, "a", "png", "x"));
        ::chmod(readOnly.c_str(), 0755);
        // Permissions are restored first so the folder can be read; it must be empty whether or
        // not the write was attempted.
        QVERIFY(fs::is_empty(readOnly));
    }
};

QTEST_APPLESS_MAIN(OutputFileTest)
#include "tst_outputfile.moc"

/*
 * Checks writeNewFile, StagedFile, safeWriteRoute, syncFolder and ImageExportError from the
 * outside, running most cases once for each WriteRoute through the shared routes() data table.
 * Each case works in its own QTemporaryDir and then lists that folder with hidden entries
 * included, so a leftover temporary or staged file shows up as an extra name. A write either
 * leaves the complete bytes under exactly one name or throws an ImageExportError that carries a
 * kind, the system reason text and whether it ends the run. initTestCase fixes the umask before
 * anything else, so the permission check on new files has a known answer.
 */
#include "extraction/ImageExportError.h"
#include "extraction/NewFile.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace kf;

// Lets WriteRoute values be stored in QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(kf::WriteRoute)

namespace {

QStringList entriesOf(const QString& folder) {
    // Lists every entry except . and .., hidden ones included and sorted by name, so a
    // dot-prefixed temporary would break the comparisons.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty array, which then fails the content
    // comparison instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::filesystem::path pathOf(const QString& path) {
    // Converts through std::string, that is through UTF-8; every name used here is plain ASCII.
    return path.toStdString();
}

} // namespace

// Every route to a new file, each forced in turn: the file systems here support the best one,
// and the others must hold the same promises where it is missing.
class NewFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixes the umask at 022 so the expected mode 0644 holds whatever umask the test runner
    // started with.
    void initTestCase() { ::umask(022); }

    void writesOnlyTheFinalName_data() { routes(); }
    void writesOnlyTheFinalName() {
        QFETCH(WriteRoute, route);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.png"));
        const QByteArray bytes(300'000, 'x');
        QVERIFY(writeNewFile(pathOf(path), bytes, route));
        QCOMPARE(readAll(path), bytes);
        // Exactly one entry: whatever the route staged on the way must be gone.
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("a.png")});
        // Like any new file: readable by others unless the umask says otherwise.
        struct stat info {};
        QCOMPARE(::stat(path.toLocal8Bit().constData(), &info), 0);
        // Only the permission bits are compared; type bits in st_mode are masked off by 0777.
        QCOMPARE(info.st_mode & 0777, mode_t(0644));
    }

    void takesTheFirstFreeNameAndKeepsTheOthers_data() { routes(); }
    void takesTheFirstFreeNameAndKeepsTheOthers() {
        QFETCH(WriteRoute, route);
        QTemporaryDir dir;
        const QStringList names{"a.png", "a_1.png", "a_2.png"};
        QVERIFY(writeNewFile(pathOf(dir.filePath(names[0])), "first", route));
        QVERIFY(writeNewFile(pathOf(dir.filePath(names[1])), "second", route));
        // The name is taken, so the single-path overload reports failure and "first" keeps its
        // bytes.
        QVERIFY(!writeNewFile(pathOf(dir.filePath(names[0])), "again", route));

        // Candidate source: attempts 0, 1 and 2 give the three names, and any later attempt gives
        // an empty path, which the test expects to end the search.
        const auto candidates = [&](long attempt) {
            return attempt < names.size() ? pathOf(dir.filePath(names[attempt]))
                                          : std::filesystem::path();
        };
        // Attempts 0 and 1 hit existing files, so attempt 2, a_2.png, is written and its path
        // returned.
        QCOMPARE(QString::fromStdString(writeNewFile(candidates, "third", route).string()),
                 dir.filePath(names[2]));
        // All three names are now taken and attempt 3 is empty, so an empty path comes back and
        // nothing is written.
        QVERIFY(writeNewFile(candidates, "fourth", route).empty());
        QCOMPARE(readAll(dir.filePath(names[0])), QByteArray("first"));
        QCOMPARE(readAll(dir.filePath(names[1])), QByteArray("second"));
        QCOMPARE(readAll(dir.filePath(names[2])), QByteArray("third"));
        QCOMPARE(entriesOf(dir.path()), names);
    }

    void missingFolderGivesTheReason_data() { routes(); }
    void missingFolderGivesTheReason() {
        QFETCH(WriteRoute, route);
        QTemporaryDir dir;
        try {
            // The subfolder "gone" never exists, so the file cannot be created and the reason is
            // ENOENT's text.
            writeNewFile(pathOf(dir.filePath(QStringLiteral("gone/a.png"))), "bytes", route);
            QFAIL("no error");
        } catch (const ImageExportError& error) {
            QCOMPARE(error.kind(), ImageExportError::Kind::failedToCreateDestination);
            QCOMPARE(error.text(),
                     QStringLiteral("Failed to create output file: No such file or directory"));
            // A destination that cannot be created is expected to end the whole run.
            QVERIFY(error.endsTheRun());
        }
        QVERIFY(entriesOf(dir.path()).isEmpty());
    }

    // A file-size limit fails the write the way a full disk does: the reason is kept, and
    // nothing is left behind, under the final name or any other.
    void failedWriteLeavesNothing_data() { routes(); }
    void failedWriteLeavesNothing() {
        QFETCH(WriteRoute, route);
        QTemporaryDir dir;
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Past RLIMIT_FSIZE the kernel sends SIGXFSZ, whose default action ends the process;
        // ignoring it turns the overrun into a failed write with EFBIG, "File too large".
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Restores the limit and the handler even when a check returns early, so later tests run
        // without the limit.
        const auto restore = qScopeGuard([&] {
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
        });
        rlimit limited = saved;
        // A 64 KiB soft limit against a 256 KiB payload, so the write must cross the limit.
        limited.rlim_cur = 64 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        try {
            writeNewFile(pathOf(dir.filePath(QStringLiteral("a.png"))), QByteArray(256 * 1024, 'x'),
                         route);
            QFAIL("no error");
        } catch (const ImageExportError& error) {
            QCOMPARE(error.kind(), ImageExportError::Kind::failedToWriteImage);
            QCOMPARE(error.text(), QStringLiteral("Failed to write image: File too large"));
            QVERIFY(error.endsTheRun());
        }
        // No partial file survives, under a.png or under any temporary name.
        QVERIFY(entriesOf(dir.path()).isEmpty());
    }

    void stagedFileWithoutANameLeavesNothing_data() { routes(); }
    void stagedFileWithoutANameLeavesNothing() {
        QFETCH(WriteRoute, route);
        QTemporaryDir dir;
        {
            // A staged file that is never given a name; moving it must hand over the route and
            // leave one owner for the staged data.
            StagedFile file(pathOf(dir.path()), QByteArray(1000, 'x'), route);
            StagedFile moved = std::move(file);
            QCOMPARE(moved.route(), route);
        }
        // Both objects are destroyed at the closing brace; an empty folder shows that neither left
        // its staged data behind.
        QVERIFY(entriesOf(dir.path()).isEmpty());
    }

    void folderCheckFindsTheBestRouteAndLeavesNothing() {
        QTemporaryDir dir;
        // On the test's file system the probe is expected to choose unnamedFile, and probing must
        // leave no entry of its own.
        QCOMPARE(safeWriteRoute(pathOf(dir.path())), std::optional(WriteRoute::unnamedFile));
        QVERIFY(entriesOf(dir.path()).isEmpty());
        QVERIFY(syncFolder(pathOf(dir.path())));
        try {
            // Probing a folder that does not exist throws, keeping ENOENT as the system error.
            safeWriteRoute(pathOf(dir.filePath(QStringLiteral("gone"))));
            QFAIL("no error");
        } catch (const ImageExportError& error) {
            QCOMPARE(error.systemError(), ENOENT);
        }
    }

    void errorsCompareByKindAndReason() {
        QCOMPARE(ImageExportError::failedToWriteImage(ENOSPC).text(),
                 QStringLiteral("Failed to write image: No space left on device"));
        QCOMPARE(ImageExportError::failedToWriteImage().text(),
                 QStringLiteral("Failed to write image"));
        // An error with a system reason and one without compare unequal, so the reason is part of
        // equality.
        QVERIFY(!(ImageExportError::failedToWriteImage(ENOSPC) ==
                  ImageExportError::failedToWriteImage()));
        // An encoder's fault says nothing about the folder: the next frame may well succeed.
        QVERIFY(!ImageExportError::failedToWriteImage().endsTheRun());
        // A destination that cannot be created, here because the file system is read-only, ends
        // the run.
        QVERIFY(ImageExportError::failedToCreateDestination(EROFS).endsTheRun());
    }

private:
    // Shared data table: each route-dependent test runs four times, once for each WriteRoute
    // listed here.
    static void routes() {
        QTest::addColumn<WriteRoute>("route");
        QTest::newRow("unnamed file") << WriteRoute::unnamedFile;
        QTest::newRow("linked temporary") << WriteRoute::linkedTemporary;
        QTest::newRow("renamed temporary") << WriteRoute::renamedTemporary;
        QTest::newRow("exclusive final name") << WriteRoute::exclusiveName;
    }
};

// Runs the tests under a non-GUI application object, since nothing here draws.
QTEST_GUILESS_MAIN(NewFileTest)
#include "tst_newfile.moc"

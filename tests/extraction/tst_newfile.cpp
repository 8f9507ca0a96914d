#include "extraction/ImageExportError.h"
#include "extraction/NewFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace kf;

using WriteRoute = bool (*)(const std::filesystem::path&, const QByteArray&);
Q_DECLARE_METATYPE(WriteRoute)

namespace {

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::filesystem::path pathOf(const QString& path) {
    return path.toStdString();
}

} // namespace

// Both routes to a new file: the unnamed file linked into place, and the hidden temporary name
// used where the file system has no unnamed files.
class NewFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ::umask(022); }

    void writesOnlyTheFinalName_data() { routes(); }
    void writesOnlyTheFinalName() {
        QFETCH(WriteRoute, write);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.png"));
        const QByteArray bytes(300'000, 'x');
        QVERIFY(write(pathOf(path), bytes));
        QCOMPARE(readAll(path), bytes);
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("a.png")});
        // Like any new file: readable by others unless the umask says otherwise.
        struct stat info {};
        QCOMPARE(::stat(path.toLocal8Bit().constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0644));
    }

    void keepsAnExistingFile_data() { routes(); }
    void keepsAnExistingFile() {
        QFETCH(WriteRoute, write);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.png"));
        QVERIFY(write(pathOf(path), "first"));
        QVERIFY(!write(pathOf(path), "second"));
        QCOMPARE(readAll(path), QByteArray("first"));
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("a.png")});
    }

    void missingFolder_data() { routes(); }
    void missingFolder() {
        QFETCH(WriteRoute, write);
        QTemporaryDir dir;
        try {
            write(pathOf(dir.filePath(QStringLiteral("gone/a.png"))), "bytes");
            QFAIL("no error");
        } catch (const ImageExportError& error) {
            QCOMPARE(error.kind(), ImageExportError::Kind::failedToCreateDestination);
        }
        QVERIFY(entriesOf(dir.path()).isEmpty());
    }

private:
    static void routes() {
        QTest::addColumn<WriteRoute>("write");
        QTest::newRow("unnamed file") << WriteRoute(&writeNewFile);
        QTest::newRow("temporary name") << WriteRoute(&writeNewFileThroughTemporaryName);
    }
};

QTEST_GUILESS_MAIN(NewFileTest)
#include "tst_newfile.moc"

// Hidden temporaries a crashed writer left behind go only when nobody of ours is writing into
// the folder, and only when their name, type and owner say they are ours.

#include "extraction/FolderHold.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kf;

namespace {

// QVERIFY returns only from this helper, so the calling test carries on after a failed write and
// its later counts fail instead.
void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("x") == 1);
}

// Hidden and system entries are listed too, sorted by name, so the dot-prefixed temporaries appear
// and compare with a sorted list.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class FolderHoldTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void removesOnlyOurStaleTemporaries() {
        QTemporaryDir dir;
        const QString folder = dir.path();
        const QStringList ours{".kf-123.tmp", ".kf-check-9.tmp"};
        const QStringList others{".kf-abc.tmp", ".kf-1.tmp.png", "kf-1.tmp", "frame.png"};
        for (const QString& name : ours + others)
            touch(folder + '/' + name);
        // A directory and a symbolic link with our temporary name must survive; only the two
        // regular files count as removed.
        QVERIFY(QDir(folder).mkdir(".kf-7.tmp"));
        QVERIFY(QFile::link(folder + "/frame.png", folder + "/.kf-8.tmp"));

        QCOMPARE(removeStaleTemporaries(folder.toStdString()), 2);
        QStringList left = others + QStringList{".kf-7.tmp", ".kf-8.tmp"};
        left.sort();
        QCOMPARE(entries(folder), left);
    }

    void keepsEverythingWhileAWriterHoldsTheFolder() {
        QTemporaryDir dir;
        touch(dir.path() + "/.kf-123.tmp");
        {
            // While this hold lives, nothing is removed; once it leaves scope, the same file is
            // removed and counted.
            const FolderHold writer(dir.path().toStdString());
            QCOMPARE(removeStaleTemporaries(dir.path().toStdString()), 0);
            QCOMPARE(entries(dir.path()), QStringList{".kf-123.tmp"});
        }
        QCOMPARE(removeStaleTemporaries(dir.path().toStdString()), 1);
        QVERIFY(entries(dir.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(FolderHoldTest)
#include "tst_folderhold.moc"

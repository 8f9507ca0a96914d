/*
 * Tests the panels for choosing videos and an output folder. Each test registers a handler for the
 * next file dialog and then calls the chooser, which opens that dialog. The handler records the
 * dialog's title, mode, options, start folder or filters, and then rejects or accepts the dialog.
 * The test compares those records, and the chooser's result, with what is expected. startFolders
 * points HOME and XDG_CONFIG_HOME at a temporary folder, so the fallback folders can be created
 * one at a time.
 */
#include "support/ModalDialogs.h"
#include "ui/VideoOpenPanel.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace kf;

namespace {

// Narrows the generic modal helper to QFileDialog. Each test registers its handler before calling
// the chooser, so the handler is waiting when the chooser opens the dialog.
void whenPanelOpens(std::function<void(QFileDialog&)> act) {
    kf::test::whenModalOpens<QFileDialog>(std::move(act));
}

} // namespace

class TestOpenPanels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void videosPanel() {
        QFileDialog::FileMode mode{};
        QString title;
        whenPanelOpens([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            mode = dialog.fileMode();
            dialog.reject();
        });
        // Rejecting the panel yields an empty list.
        QCOMPARE(chooseVideos(nullptr), QStringList());
        QCOMPARE(title, QStringLiteral("Choose Videos"));
        QCOMPARE(mode, QFileDialog::ExistingFiles);
    }

    void outputFolderPanel() {
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("stills"));
        // The folder must exist, because the second handler accepts it by opening it with
        // setDirectory.
        QVERIFY(QDir().mkdir(folder));

        QString title;
        bool foldersOnly = false;
        bool canCreate = false;
        whenPanelOpens([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            foldersOnly = dialog.fileMode() == QFileDialog::Directory &&
                          dialog.testOption(QFileDialog::ShowDirsOnly);
            canCreate = !dialog.testOption(QFileDialog::ReadOnly);
            dialog.reject();
        });
        QCOMPARE(chooseOutputFolder(nullptr), std::nullopt); // cancelled
        QCOMPARE(title, QStringLiteral("Choose Output Folder"));
        QVERIFY(foldersOnly);
        QVERIFY(canCreate);

        // Choosing a folder is opening it and pressing Choose. (Selecting it as an entry of its
        // parent would depend on the file-system model, which lists folders asynchronously.)
        whenPanelOpens([&](QFileDialog& dialog) {
            dialog.setDirectory(folder);
            static_cast<QDialog&>(dialog).accept(); // QFileDialog hides it
        });
        QCOMPARE(chooseOutputFolder(nullptr), std::optional<QString>(folder));
    }

    // The panels start where the user was: the last video's folder, the output folder; else the
    // user's Videos or Pictures folder; else home.
    void startFolders() {
        QTemporaryDir home;
        // Both variables point into the temporary home, so the Videos and Pictures folders are
        // looked for there. Those folders exist only once the test makes them.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        const QString videos = home.filePath(QStringLiteral("Videos"));
        const QString pictures = home.filePath(QStringLiteral("Pictures"));
        const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
        const QString output = home.filePath(QStringLiteral("stills"));
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QDir().mkpath(output));
        const QString clip = elsewhere + QStringLiteral("/clip.mp4");

        // clip.mp4 itself is never created; only its folder has to exist for it to be used.
        QCOMPARE(videosStartFolder(clip), elsewhere);
        QCOMPARE(videosStartFolder(QString()), home.path()); // no Videos folder yet
        QVERIFY(QDir().mkpath(videos));
        QCOMPARE(videosStartFolder(QString()), videos);
        // A clip whose folder is missing counts as no clip, so the result falls back to Videos.
        QCOMPARE(videosStartFolder(home.filePath(QStringLiteral("gone/clip.mp4"))), videos);
        QCOMPARE(videosStartFolder(QString(), output), output);
        // The last video's folder wins over the output folder.
        QCOMPARE(videosStartFolder(clip, output), elsewhere);

        QCOMPARE(outputStartFolder(elsewhere), elsewhere);
        QCOMPARE(outputStartFolder(home.filePath(QStringLiteral("gone"))), home.path());
        QVERIFY(QDir().mkpath(pictures));
        QCOMPARE(outputStartFolder(QString()), pictures);
        // With no output folder remembered, the output panel starts in the clip's folder.
        QCOMPARE(outputStartFolder(QString(), clip), elsewhere);
        // An existing output folder wins over the clip's folder.
        QCOMPARE(outputStartFolder(output, clip), output);

        QString opened;
        QStringList filters;
        whenPanelOpens([&](QFileDialog& dialog) {
            opened = dialog.directory().absolutePath();
            filters = dialog.nameFilters();
            dialog.reject();
        });
        chooseVideos(nullptr, QString(), output);
        QCOMPARE(opened, output);
        QVERIFY(
            filters.first().startsWith(QStringLiteral("Videos (*.mp4 *.mov *.mkv *.webm *.avi ")));
        QVERIFY(filters.first().size() < 120); // the common names, not the MIME database's all

        whenPanelOpens([&](QFileDialog& dialog) {
            opened = dialog.directory().absolutePath();
            dialog.reject();
        });
        chooseOutputFolder(nullptr, QString());
        // With nothing remembered and Pictures now made, the output panel opens in Pictures.
        QCOMPARE(opened, pictures);
    }
};

QTEST_MAIN(TestOpenPanels)
#include "tst_openpanels.moc"

#include "app/controls/VideoOpenPanel.h"
#include "support/ModalDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace kf;

namespace {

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
        QCOMPARE(chooseVideos(nullptr), QStringList());
        QCOMPARE(title, QStringLiteral("Choose Videos"));
        QCOMPARE(mode, QFileDialog::ExistingFiles);
    }

    void outputFolderPanel() {
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("stills"));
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
};

QTEST_MAIN(TestOpenPanels)
#include "tst_openpanels.moc"

// The window and the desktop portal, as a native Wayland client in a compositor of its own (see
// run-in-weston) on a session bus of its own, which starts a stand-in for the portal on demand
// (fakeportal.cpp) as a desktop starts the real one. The test chooses the platform theme as the
// program does, so the file dialogs are the portal's: Ctrl+O (typed on the compositor's keyboard
// where it has a seat) asks the portal, which answers with a video that the window then opens;
// the output folder's Change… button asks it for a folder, the contact sheet's Choose… for a file
// to save. "Match System" follows the portal's colour scheme, both when the window opens and
// while it runs.
//
// Qt's own file dialog, should it open instead, would wait for a person: it is closed after a
// while, and the test fails on what it then finds.

#include "app/AppSettings.h"
#include "app/AppearancePreference.h"
#include "app/PortalFileDialogs.h"
#include "shell/AppMenus.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "state/ExtractionViewModel.h"
#include "state/widgets/ContactSheetDialog.h"
#include "support/Fixtures.h"
#include "support/WestonSeat.h"
#include "ui/AppearanceController.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

using namespace kf;
using namespace kf::test;

namespace {

constexpr int kTimeout = 20'000;

// Whether the platform theme was chosen for the portal's dialogs, as the program chooses it.
bool portalThemeChosen = false;

// Calls the stand-in's interface for the test; the reply, an error reply when it failed.
QDBusMessage askPortal(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                       QStringLiteral("/org/freedesktop/portal/desktop"),
                                       QStringLiteral("app.kestrelframes.test.FakePortal"), method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, kTimeout);
}

bool portalAnswers(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage;
}

// The last dialog the portal was asked for ("OpenFile: <title> [multiple]"), empty when none.
QString lastDialogAsked() {
    const QDBusMessage reply = askPortal(QStringLiteral("Dialogs"));
    const QStringList asked =
        portalAnswers(reply) ? reply.arguments().constFirst().toStringList() : QStringList();
    return asked.isEmpty() ? QString() : asked.constLast();
}

bool setColorScheme(uint scheme) {
    return portalAnswers(askPortal(QStringLiteral("SetColorScheme"), {scheme}));
}

// Closes any file dialog still open after the test's time: Qt's own, which no portal answers.
void closeFileDialogsLater() {
    QTimer::singleShot(kTimeout, qApp, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible())
                dialog->reject();
    });
}

// Shows the window where the compositor's seat types and its screen shows: full screen, so the
// window begins where the output does.
bool showForThePerson(MainWindow& window) {
    if (seatDisplay().isEmpty()) {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    window.showFullScreen();
    // Keys typed before the compositor gives the window its keyboard go elsewhere. (Qt's wait
    // for an active window takes an exposed one on Wayland.)
    return QTest::qWaitForWindowExposed(&window) &&
           QTest::qWaitFor([&] { return window.isActiveWindow(); }, kTimeout);
}

// How light the window looks, 0 to 255 on average: on the compositor's screen where there is
// one, else as the window draws itself.
int shownLightness(MainWindow& window) {
    const QImage shown = seatDisplay().isEmpty() ? window.grab().toImage() : screenOfSeat();
    if (shown.isNull())
        return -1;
    const QImage small = shown.scaled(64, 64).convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            sum += QColor(small.pixel(x, y)).lightness();
    return int(sum / (small.width() * small.height()));
}

} // namespace

class PortalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY2(portalThemeChosen, "the portal's service file must be where the bus finds it");
        QVERIFY2(portalAnswers(askPortal(QStringLiteral("Dialogs"))),
                 "the test's session bus must start the stand-in portal");
        openSettings()->clear();
    }

    void opensTheVideoThePortalChose() {
        const QString clip = test::indexedClip(QStringLiteral("portal-chosen.mp4"), 1);
        QVERIFY(!clip.isEmpty());
        QVERIFY(portalAnswers(askPortal(QStringLiteral("ChooseNext"),
                                        {QStringList{QUrl::fromLocalFile(clip).toString()}})));
        KestrelApp app(nullptr, std::nullopt);
        MainWindow& window = app.window();
        QVERIFY(showForThePerson(window));

        closeFileDialogsLater();
        if (seatDisplay().isEmpty())
            app.menus().openVideoAction().trigger();
        else
            QVERIFY(typeOnSeat(QStringLiteral("ctrl+o")));
        QTRY_COMPARE_WITH_TIMEOUT(lastDialogAsked(),
                                  QStringLiteral("OpenFile: Choose Videos [multiple]"), kTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(app.viewModel().video().sourceURL()).absoluteFilePath(),
                                  QFileInfo(clip).absoluteFilePath(), 2 * kTimeout);
    }

    void choosesTheOutputFolderThePortalChose() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(
            portalAnswers(askPortal(QStringLiteral("ChooseNext"),
                                    {QStringList{QUrl::fromLocalFile(folder.path()).toString()}})));
        KestrelApp app(nullptr, std::nullopt);
        MainWindow& window = app.window();
        QVERIFY(showForThePerson(window));
        QPushButton* change = nullptr;
        for (auto* button : window.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Change…"))
                change = button;
        QVERIFY(change);

        closeFileDialogsLater();
        change->click();
        QCOMPARE(lastDialogAsked(), QStringLiteral("OpenFile: Choose Output Folder [directory]"));
        QTRY_COMPARE_WITH_TIMEOUT(app.viewModel().settings().outputFolder(), folder.path(),
                                  2 * kTimeout);
    }

    void savesTheContactSheetWhereThePortalChose() {
        const QString clip = test::indexedClip(QStringLiteral("portal-chosen.mp4"), 1);
        QVERIFY(!clip.isEmpty());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString sheet = folder.filePath(QStringLiteral("chosen-sheet.png"));
        QVERIFY(portalAnswers(askPortal(QStringLiteral("ChooseNext"),
                                        {QStringList{QUrl::fromLocalFile(sheet).toString()}})));
        KestrelApp app(nullptr, std::nullopt);
        MainWindow& window = app.window();
        QVERIFY(showForThePerson(window));
        QSignalSpy loaded(&app.viewModel().video(), &LoadedVideo::loadFinished);
        app.openVideo(clip);
        QVERIFY(loaded.wait(kTimeout));
        app.menus().contactSheetAction().trigger();
        ContactSheetDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = window.findChild<ContactSheetDialog*>()), kTimeout);
        QPushButton* choose = nullptr;
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Choose…"))
                choose = button;
        QVERIFY(choose);

        closeFileDialogsLater();
        choose->click();
        QCOMPARE(lastDialogAsked(), QStringLiteral("SaveFile: Save Contact Sheet"));
        QLineEdit* file = nullptr;
        for (auto* field : dialog->findChildren<QLineEdit*>())
            if (field->accessibleName() == QStringLiteral("Sheet file"))
                file = field;
        QVERIFY(file);
        QCOMPARE(file->text(), QDir::toNativeSeparators(sheet));
    }

    // "Match System": dark when the portal says 1, light when it says 2, at the start and while
    // the window runs.
    void followsThePortalsColourScheme() {
        storeAppearancePreference(AppearancePreference::automatic);
        QVERIFY(setColorScheme(1));
        int darkLightness = -1;
        {
            KestrelApp app(nullptr, std::nullopt);
            QVERIFY(showForThePerson(app.window()));
            QCOMPARE(app.appearance().effectiveScheme(), ColorScheme::dark);
            QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 128);
            QTRY_VERIFY_WITH_TIMEOUT((darkLightness = shownLightness(app.window())) >= 0, kTimeout);

            QVERIFY(setColorScheme(2));
            QTRY_COMPARE_WITH_TIMEOUT(app.appearance().effectiveScheme(), ColorScheme::light,
                                      kTimeout);
            QVERIFY(QApplication::palette().color(QPalette::Window).lightness() >= 128);
            QTRY_VERIFY_WITH_TIMEOUT(shownLightness(app.window()) > darkLightness + 40, kTimeout);

            QVERIFY(setColorScheme(1));
            QTRY_COMPARE_WITH_TIMEOUT(app.appearance().effectiveScheme(), ColorScheme::dark,
                                      kTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(shownLightness(app.window()) < darkLightness + 20, kTimeout);
        }

        QVERIFY(setColorScheme(2));
        KestrelApp app(nullptr, std::nullopt);
        QVERIFY(showForThePerson(app.window()));
        QCOMPARE(app.appearance().effectiveScheme(), ColorScheme::light);
        QTRY_VERIFY_WITH_TIMEOUT(shownLightness(app.window()) > darkLightness + 40, kTimeout);
    }
};

// As the program starts its window: the platform theme is chosen before the application exists.
int main(int argc, char* argv[]) {
    portalThemeChosen = kf::preferPortalFileDialogs();
    QApplication app(argc, argv);
    if (portalThemeChosen)
        kf::keepFileDialogsWithoutPortal();
    PortalTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_portal.moc"

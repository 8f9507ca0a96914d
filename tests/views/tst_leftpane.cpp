#include "app/controls/PaneLabel.h"
#include "media/Player.h"
#include "media/widgets/PlayerView.h"
#include "models/ViewModelHarness.h"
#include "state/widgets/CaptureBar.h"
#include "state/widgets/FrameCopyShortcut.h"
#include "state/widgets/LeftPaneView.h"
#include "state/widgets/OverlayPreview.h"
#include "state/widgets/OverlayPreviewLayout.h"
#include "state/widgets/VideoInvitation.h"
#include "support/Fixtures.h"
#include "support/ModalDialogs.h"
#include "support/PlayerWaits.h"

#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

using namespace kf;
using kf::test::seekAndWait;
using test::kTimeout;

namespace {

// A window with the pane on the left and a text field on the right, like the real one.
struct PaneWindow {
    test::ModelUnderTest model;
    QWidget window;
    LeftPaneView* pane;
    QLineEdit* field;

    PaneWindow() : pane(new LeftPaneView(*model.vm)), field(new QLineEdit) {
        auto* row = new QHBoxLayout(&window);
        row->addWidget(pane, 1);
        row->addWidget(field);
        window.resize(900, 600);
    }
    ExtractionViewModel& vm() { return *model.vm; }
    CaptureBar& bar() { return pane->captureBar(); }
};

QPushButton* buttonOf(const CaptureBar::Items& items, const QString& name) {
    if (name == "unload")
        return items.unload;
    if (name == "copy")
        return items.copy;
    return items.capture;
}

} // namespace

class TestLeftPane : public QObject {
    Q_OBJECT
private:
    QString clip_;
    QString otherClip_;

private Q_SLOTS:
    void initTestCase() {
        clip_ = test::indexedClip(QStringLiteral("pane-30fps.mp4"));
        test::IndexedClip hd;
        hd.width = 1920;
        hd.height = 1080;
        hd.rate = QStringLiteral("25");
        hd.seconds = 2;
        otherClip_ = test::indexedClip(QStringLiteral("pane-25fps.mp4"), hd);
        QVERIFY(!clip_.isEmpty() && !otherClip_.isEmpty());
    }

    void paneFollowsThePlayer() {
        PaneWindow w;
        QVERIFY(!w.pane->showsPlayer());
        QCOMPARE(w.pane->invitation().pickButton().text(), QStringLiteral("Pick video\u2026"));
        QCOMPARE(w.pane->invitation().findChild<QLabel*>("invitationTitle")->text(),
                 QStringLiteral("Drop a video here"));
        QCOMPARE(w.pane->invitation().findChild<QLabel*>("invitationSubtitle")->text(),
                 QStringLiteral("or pick one below"));
        QVERIFY(!w.pane->invitation().findChild<QLabel*>("invitationSymbol")->pixmap().isNull());
        QVERIFY(!w.pane->copyShortcut().isEnabled());

        QVERIFY(w.model.load(clip_));
        QVERIFY(w.pane->showsPlayer());
        QCOMPARE(w.pane->playerView().player(), w.vm().player());
        QVERIFY(w.pane->copyShortcut().isEnabled());
        QCOMPARE(w.pane->split().objectName(), QStringLiteral("LeftPaneVSplit"));
        QCOMPARE(w.pane->split().orientation(), Qt::Vertical);
        QCOMPARE(w.pane->split().widget(0), &w.pane->playerView());
        QCOMPARE(w.pane->split().widget(1), &w.pane->stripArea());
        QVERIFY(w.pane->playerView().minimumHeight() >= 120);
        QVERIFY(w.pane->stripArea().minimumHeight() >= 100);

        // A second video replaces the first player; the old one is gone by then.
        QVERIFY(w.model.load(otherClip_));
        QCOMPARE(w.pane->playerView().player(), w.vm().player());

        w.vm().unloadVideo();
        QVERIFY(!w.pane->showsPlayer());
        QCOMPARE(w.pane->playerView().player(), nullptr);
        QVERIFY(!w.pane->copyShortcut().isEnabled());
        QCOMPARE(w.bar().shown().timecode->text(), QStringLiteral("00:00:00:00"));
    }

    void pickVideoLoadsTheChosenFile() {
        PaneWindow w;
        // Cancelling changes nothing.
        test::whenModalOpens<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        w.pane->invitation().pickButton().click();
        QVERIFY(w.vm().statusMessage().isEmpty());

        QSignalSpy finished(w.model.vm.get(), &ExtractionViewModel::loadFinished);
        test::whenModalOpens<QFileDialog>([this](QFileDialog& dialog) {
            dialog.selectFile(clip_);
            static_cast<QDialog&>(dialog).accept(); // QFileDialog hides it
        });
        w.pane->invitation().pickButton().click();
        QVERIFY(finished.wait(kTimeout));
        QCOMPARE(w.vm().sourceURL(), clip_);
        QVERIFY(w.pane->showsPlayer());
    }

    void captureBarItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("wideText");
        QTest::addColumn<bool>("wideIcon");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("hint");
        QTest::newRow("unload")
            << "unload"
            << "Unload" << true << "Unload"
            << "Remove this video from the app. The source file is not deleted.";
        QTest::newRow("copy") << "copy"
                              << "Copy" << true << "Copy"
                              << "Copy the current frame to the clipboard (Ctrl+C)";
        QTest::newRow("capture")
            << "capture"
            << "Capture this frame" << false << "Capture this frame"
            << "Add the current frame to the export queue (press Q with the strip focused)";
    }
    void captureBarItems() {
        QFETCH(QString, item);
        QFETCH(QString, wideText);
        QFETCH(bool, wideIcon);
        QFETCH(QString, accessibleName);
        QFETCH(QString, hint);
        PaneWindow w;
        QPushButton* wide = buttonOf(w.bar().wide(), item);
        QPushButton* compact = buttonOf(w.bar().compact(), item);
        QCOMPARE(wide->text(), wideText);
        QCOMPARE(wide->icon().isNull(), !wideIcon);
        QVERIFY(compact->text().isEmpty());
        QVERIFY(!compact->icon().isNull());
        for (QPushButton* button : {wide, compact}) {
            QCOMPARE(button->accessibleName(), accessibleName);
            QCOMPARE(button->toolTip(), hint);
            QCOMPARE(button->accessibleDescription(), hint);
            QCOMPARE(button->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
            // A click leaves the keyboard focus where it was.
            QCOMPARE(button->focusPolicy(), Qt::TabFocus);
        }
        if (item != "unload")
            QCOMPARE(wide->style(), compact->style()); // both chips
    }

    void captureBarOrderAndSwitch() {
        test::ModelUnderTest model;
        CaptureBar bar(*model.vm);
        bar.show();
        for (const CaptureBar::Items* items : {&bar.wide(), &bar.compact()}) {
            const auto* row = static_cast<QBoxLayout*>(items->row->layout());
            QCOMPARE(row->itemAt(0)->widget(), items->unload);
            QCOMPARE(row->itemAt(1)->widget(), items->timecode);
            QVERIFY(row->itemAt(2)->spacerItem()); // the flexible space
            QCOMPARE(row->itemAt(3)->widget(), items->copy);
            QCOMPARE(row->itemAt(4)->widget(), items->capture);
            QCOMPARE(row->itemAt(5)->widget(), items->count);
            QCOMPARE(items->count->alignment() & Qt::AlignRight, Qt::AlignRight);
            QVERIFY(items->count->minimumWidth() >= 80);
        }
        QCOMPARE(bar.wide().row->layout()->spacing(), 12);
        QCOMPARE(bar.compact().row->layout()->spacing(), 8);

        const int wideWidth = bar.wide().row->sizeHint().width();
        QVERIFY(bar.compact().row->sizeHint().width() < wideWidth);
        bar.resize(wideWidth, bar.sizeHint().height());
        QVERIFY(!bar.isCompact());
        QVERIFY(!bar.wide().row->isHidden());
        QVERIFY(bar.compact().row->isHidden());
        bar.resize(wideWidth - 1, bar.height());
        QVERIFY(bar.isCompact());
        QVERIFY(bar.wide().row->isHidden());
        QVERIFY(!bar.compact().row->isHidden());
        QCOMPARE(bar.compact().row->geometry(), bar.rect());
        // The pane can shrink to the compact bar, not below it.
        QVERIFY(bar.minimumSizeHint().width() < wideWidth);
    }

    void captureAddsTheCurrentTime() {
        PaneWindow w;
        QCOMPARE(w.bar().wide().count->text(), QStringLiteral("0 captured"));
        w.bar().wide().capture->click(); // no player: nothing
        QVERIFY(w.vm().manualTimes().empty());

        QVERIFY(w.model.load(clip_));
        QCOMPARE(w.bar().wide().count->text(), QStringLiteral("0 captured"));
        QVERIFY(seekAndWait(*w.vm().player(), MediaTime(45, 30)));
        w.bar().wide().capture->click();
        w.bar().compact().capture->click(); // the same instant again
        QCOMPARE(w.vm().manualTimes().size(), std::size_t(1));
        QCOMPARE(w.vm().manualTimes().front(), w.vm().player()->currentTime());
        QVERIFY(std::abs(w.vm().manualTimes().front().seconds() - 1.5) < 1.0 / 600 + 1e-9);
        QCOMPARE(w.bar().wide().count->text(), QStringLiteral("1 captured"));
        QCOMPARE(w.bar().compact().count->text(), QStringLiteral("1 captured"));

        QVERIFY(w.model.load(otherClip_)); // a new video starts with none
        QCOMPARE(w.bar().wide().count->text(), QStringLiteral("0 captured"));

        w.bar().wide().unload->click();
        QVERIFY(w.vm().sourceURL().isEmpty());
        QVERIFY(!w.pane->showsPlayer());
    }

    void timecodeFollowsThePlayer() {
        PaneWindow w;
        QCOMPARE(w.bar().wide().timecode->text(), QStringLiteral("00:00:00:00"));
        QVERIFY(w.model.load(otherClip_)); // 25 fps
        QVERIFY(seekAndWait(*w.vm().player(), MediaTime(37, 25)));
        QTRY_COMPARE_WITH_TIMEOUT(w.bar().wide().timecode->text(), QStringLiteral("00:00:01:12"),
                                  1000);
        QCOMPARE(w.bar().compact().timecode->text(), QStringLiteral("00:00:01:12"));
    }

    void overlayGeometry_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QSizeF>("video");
        QTest::addColumn<double>("percent");
        QTest::addColumn<int>("position");
        QTest::addColumn<QRectF>("picture");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<QRectF>("text"); // for a 100 × 30 text box
        QTest::newRow("1080p at 960 wide, top right 5 %")
            << QSizeF(960, 700) << QSizeF(1920, 1080) << 0.05 << int(OverlayPosition::topRight)
            << QRectF(0, 80, 960, 540) << 27.0 << QRectF(960 - 10.8 - 100, 80 + 10.8, 100, 30);
        QTest::newRow("portrait pillarboxed, bottom left 3.5 %")
            << QSizeF(800, 600) << QSizeF(480, 640) << 0.035 << int(OverlayPosition::bottomLeft)
            << QRectF(175, 0, 450, 600) << 21.0 << QRectF(175 + 8.4, 600 - 8.4 - 30, 100, 30);
        QTest::newRow("bottom right")
            << QSizeF(400, 300) << QSizeF(400, 300) << 0.1 << int(OverlayPosition::bottomRight)
            << QRectF(0, 0, 400, 300) << 30.0 << QRectF(400 - 12 - 100, 300 - 12 - 30, 100, 30);
        QTest::newRow("top left") << QSizeF(400, 300) << QSizeF(400, 300) << 0.1
                                  << int(OverlayPosition::topLeft) << QRectF(0, 0, 400, 300) << 30.0
                                  << QRectF(12, 12, 100, 30);
        QTest::newRow("empty area")
            << QSizeF(0, 300) << QSizeF(1920, 1080) << 0.05 << int(OverlayPosition::topRight)
            << QRectF() << 0.0 << QRectF(-100, 0, 100, 30);
        QTest::newRow("no video size")
            << QSizeF(960, 540) << QSizeF(0, 0) << 0.05 << int(OverlayPosition::topLeft) << QRectF()
            << 0.0 << QRectF(0, 0, 100, 30);
    }
    void overlayGeometry() {
        QFETCH(QSizeF, area);
        QFETCH(QSizeF, video);
        QFETCH(double, percent);
        QFETCH(int, position);
        QFETCH(QRectF, picture);
        QFETCH(double, fontSize);
        QFETCH(QRectF, text);
        const OverlayPreviewLayout layout = OverlayPreviewLayout::compute(
            QRectF(QPointF(), area), video.width(), video.height(), percent);
        QCOMPARE(layout.picture, picture);
        QCOMPARE(layout.fontSize, fontSize);
        QCOMPARE(layout.padding, 0.4 * fontSize);
        QCOMPARE(layout.textRect(QSizeF(100, 30), OverlayPosition(position)), text);
    }

    void overlayPreviewDrawsInThePicture() {
        QWidget area;
        area.resize(1000, 800);
        auto* picture = new QWidget(&area);
        picture->setGeometry(0, 0, 480, 400);
        area.show();
        OverlayPreview preview(*picture);
        QCOMPARE(preview.parentWidget(), &area);
        preview.setVideoSize(1920, 1080);
        preview.setText(QStringLiteral("00:00:01:12"));
        QVERIFY(!preview.isShowingLabel()); // off by default
        QVERIFY(preview.labelRect().isEmpty());

        preview.setOverlay(
            {.enabled = true, .position = OverlayPosition::topRight, .fontPercent = 0.05});
        QVERIFY(preview.isShowingLabel());
        picture->setGeometry(10, 20, 960, 700); // the preview follows the picture
        QCOMPARE(preview.geometry(), QRect(10, 20, 960, 700));
        const QRectF label = preview.labelRect();
        QCOMPARE(label.top(), 80 + 10.8);
        QCOMPARE(label.right(), 960 - 10.8);
        QVERIFY(qAbs(label.height() - 27 * 1.16) < 27 * 0.3); // a line box of the 27-px font

        const QImage image = preview.grab().toImage();
        int white = 0;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() < 200 || pixel.lightness() < 240)
                    continue;
                if (label.adjusted(-2, -2, 2, 2).contains(QPointF(x + 0.5, y + 0.5)))
                    ++white;
                else
                    ++outside;
            }
        }
        QVERIFY2(white > 100, qPrintable(QString::number(white)));
        QCOMPARE(outside, 0);

        preview.setVideoSize(0, 0); // size unknown: nothing shown
        QVERIFY(!preview.isShowingLabel());
    }

    void paneFeedsThePreview() {
        PaneWindow w;
        w.vm().setOverlay(
            {.enabled = true, .position = OverlayPosition::bottomLeft, .fontPercent = 0.05});
        QVERIFY(w.model.load(otherClip_));
        OverlayPreview& preview = w.pane->overlayPreview();
        QCOMPARE(preview.parentWidget(), &w.pane->playerView());
        QVERIFY(preview.isShowingLabel());
        QVERIFY(seekAndWait(*w.vm().player(), MediaTime(37, 25)));
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QCOMPARE(preview.geometry(), w.pane->playerView().picture().geometry());
        const OverlayPreviewLayout layout = preview.layout();
        QCOMPARE(layout.picture.width() / layout.picture.height(), 1920.0 / 1080.0);
        QCOMPARE(layout.fontSize, layout.picture.height() * 0.05);

        w.vm().setOverlay({.enabled = false});
        QVERIFY(!preview.isShowingLabel());
    }

    void ctrlCCopiesTheFrame() {
        PaneWindow w;
        w.window.show();
        w.window.activateWindow(); // without a window manager nothing else activates it
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QVERIFY(w.model.load(clip_));
        QVERIFY(seekAndWait(*w.vm().player(), MediaTime(30, 30)));
        QClipboard* clipboard = QGuiApplication::clipboard();

        // Focus on a button of the bar, as after tabbing to it.
        clipboard->clear();
        w.bar().shown().copy->setFocus();
        QTest::keyClick(w.bar().shown().copy, Qt::Key_C, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!clipboard->image().isNull(), kTimeout);
        QCOMPARE(clipboard->image().size(), QSize(320, 240)); // full size
        QCOMPARE(test::frameIndexOf(clipboard->image()), 30);

        // A text field with selected text copies its text.
        w.field->setText(QStringLiteral("keep this"));
        w.field->setFocus();
        w.field->selectAll();
        QTest::keyClick(w.field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("keep this"));
        QTest::qWait(300);
        QVERIFY(clipboard->image().isNull());

        // Without a selection the field has nothing to copy: the frame is copied.
        w.field->deselect();
        QTest::keyClick(w.field, Qt::Key_C, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!clipboard->image().isNull(), kTimeout);
        QCOMPARE(test::frameIndexOf(clipboard->image()), 30);

        // Without a video Ctrl+C is left to the widgets.
        w.vm().unloadVideo();
        clipboard->setText(QStringLiteral("untouched"));
        w.window.setFocus();
        QTest::keyClick(&w.window, Qt::Key_C, Qt::ControlModifier);
        QTest::qWait(300);
        QCOMPARE(clipboard->text(), QStringLiteral("untouched"));
    }
};

QTEST_MAIN(TestLeftPane)
#include "tst_leftpane.moc"

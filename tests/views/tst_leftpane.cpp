/*
 * Qt Test suite for the left pane: the invitation shown before any video, the vertical split of
 * player and strip after a load, the capture bar's wide and compact rows, the overlay preview's
 * geometry and drawing, the load-error notice, and how keys reach the player, the strip and
 * Ctrl+C. Most tests build a PaneWindow, load one of the two clips made once in initTestCase, seek
 * with seekAndWait, then check widgets against the view model. Drawing tests render a preview into
 * an image and count pixels by brightness or alpha, allowing small differences instead of
 * requiring an exact match.
 */
#include "extraction/Overlay.h"
#include "extraction/TimeLabels.h"
#include "media/Player.h"
#include "media/widgets/PlayerControls.h"
#include "media/widgets/PlayerView.h"
#include "state/widgets/CaptureBar.h"
#include "state/widgets/FrameCopyShortcut.h"
#include "state/widgets/LeftPaneView.h"
#include "state/widgets/LoadErrorNotice.h"
#include "state/widgets/OverlayPreview.h"
#include "state/widgets/OverlayPreviewLayout.h"
#include "state/widgets/PlayerKeys.h"
#include "state/widgets/VideoInvitation.h"
#include "strip/widgets/ThumbnailGrid.h"
#include "strip/widgets/ThumbnailStripView.h"
#include "support/Fixtures.h"
#include "support/ModalDialogs.h"
#include "support/PlayerWaits.h"
#include "support/ShotClips.h"
#include "support/ViewModelHarness.h"
#include "ui/PaneLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>

using namespace kf;
using kf::test::seekAndWait;
using test::kTimeout;

namespace {

// A window with the pane on the left and a text field on the right, like the real one.
struct PaneWindow {
    // Declared first so the view model exists when the pane's initializer takes references from
    // it, and destroyed last, after the window that owns the pane.
    test::ModelUnderTest model;
    QWidget window;
    // pane and field are handed to the window's layout in the constructor and are deleted with the
    // window, not here.
    LeftPaneView* pane;
    QLineEdit* field;

    PaneWindow()
        : pane(new LeftPaneView(model.vm->video(), model.vm->captures(), model.vm->settings(),
                                model.vm->shots())),
          field(new QLineEdit) {
        // The layout on window reparents both widgets to it; stretch 1 gives the pane all spare
        // width while the field keeps its own size hint.
        auto* row = new QHBoxLayout(&window);
        row->addWidget(pane, 1);
        row->addWidget(field);
        window.resize(900, 600);
    }
    ExtractionViewModel& vm() { return *model.vm; }
    CaptureBar& bar() { return pane->captureBar(); }
    // Shows the window and makes it the active one: without a window manager nothing else
    // activates it, and keys go only to an active window.
    [[nodiscard]] bool showActive() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// Maps a data-row name to the matching button of one bar row; any name other than unload or copy
// yields the capture button.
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
    // clip_ is the fixture's default indexed clip, which the tests treat as 30 fps (frame n is
    // MediaTime(n, 30)); otherClip_ is 1920×1080 at 25 fps and two seconds long.
    QString clip_;
    QString otherClip_;

private Q_SLOTS:
    // Both clips are made once for the whole suite; an empty path fails here instead of inside
    // each test.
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

    // Walks the pane through no video, a first video, a second video and an unload, checking which
    // side is shown and whether the frame copy shortcut is on.
    void paneFollowsThePlayer() {
        PaneWindow w;
        QVERIFY(!w.pane->showsPlayer());
        QCOMPARE(w.pane->invitation().pickButton().text(), QStringLiteral("Pick video\u2026"));
        QCOMPARE(w.pane->invitation().findChild<QLabel*>("invitationTitle")->text(),
                 QStringLiteral("Drop a video here"));
        QCOMPARE(w.pane->invitation().findChild<QLabel*>("invitationSubtitle")->text(),
                 QStringLiteral("or pick one below"));
        QVERIFY(!w.pane->invitation().findChild<QLabel*>("invitationSymbol")->pixmap().isNull());
        // With no video the copy shortcut is off, so Ctrl+C stays with the focused widget.
        QVERIFY(!w.pane->copyShortcut().isEnabled());

        QVERIFY(w.model.load(clip_));
        QVERIFY(w.pane->showsPlayer());
        QCOMPARE(w.pane->playerView().player(), w.vm().video().player());
        QVERIFY(w.pane->copyShortcut().isEnabled());
        // The player sits above the strip: index 0 is the player view, index 1 the strip area,
        // each with a floor on its height.
        QCOMPARE(w.pane->split().objectName(), QStringLiteral("LeftPaneVSplit"));
        QCOMPARE(w.pane->split().orientation(), Qt::Vertical);
        QCOMPARE(w.pane->split().widget(0), &w.pane->playerView());
        QCOMPARE(w.pane->split().widget(1), &w.pane->stripArea());
        QVERIFY(w.pane->playerView().minimumHeight() >= 120);
        QVERIFY(w.pane->stripArea().minimumHeight() >= 100);

        // A second video replaces the first player; the old one is gone by then.
        QVERIFY(w.model.load(otherClip_));
        QCOMPARE(w.pane->playerView().player(), w.vm().video().player());

        // Unloading goes through the view model, not the pane, so this checks that the pane reacts
        // to the model; the bar's timecode falls back to zero.
        w.vm().video().unloadVideo();
        QVERIFY(!w.pane->showsPlayer());
        QCOMPARE(w.pane->playerView().player(), nullptr);
        QVERIFY(!w.pane->copyShortcut().isEnabled());
        QCOMPARE(w.bar().shown().timecode->text(), QStringLiteral("00:00:00:00"));
    }

    // whenModalOpens is registered before each click because the file dialog blocks inside the
    // click; the handler acts on it once it opens.
    void pickVideoLoadsTheChosenFile() {
        PaneWindow w;
        // Cancelling changes nothing.
        test::whenModalOpens<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        w.pane->invitation().pickButton().click();
        // An empty status message shows the cancel started no load and reported nothing.
        QVERIFY(w.vm().exportControl().statusMessage().isEmpty());

        // The spy exists before the click so a load that finishes during it is still counted.
        QSignalSpy finished(&w.model.vm->video(), &LoadedVideo::loadFinished);
        test::whenModalOpens<QFileDialog>(
            [this](QFileDialog& dialog) { test::chooseFileIn(dialog, clip_); });
        w.pane->invitation().pickButton().click();
        QVERIFY(finished.wait(kTimeout));
        QCOMPARE(w.vm().video().sourceURL(), clip_);
        QVERIFY(w.pane->showsPlayer());
    }

    // One row per bar item; wideIcon says whether the wide button has an icon, while compact
    // buttons are checked to be icon-only in every row.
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
        // For the capture row wideIcon is false, so its wide button must have a null icon.
        QCOMPARE(wide->icon().isNull(), !wideIcon);
        QVERIFY(compact->text().isEmpty());
        QVERIFY(!compact->icon().isNull());
        // The accessible name, tooltip and description match on both rows, so switching rows
        // changes nothing a screen reader reports.
        for (QPushButton* button : {wide, compact}) {
            QCOMPARE(button->accessibleName(), accessibleName);
            QCOMPARE(button->toolTip(), hint);
            QCOMPARE(button->accessibleDescription(), hint);
            QCOMPARE(button->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
            // A click leaves the keyboard focus where it was.
            QCOMPARE(button->focusPolicy(), Qt::TabFocus);
        }
        // The unload row is left out, so its wide and compact buttons may use different styles;
        // copy and capture share one.
        if (item != "unload")
            QCOMPARE(wide->style(), compact->style()); // both chips
    }

    // Uses a bare CaptureBar, no pane, to check item order, spacing and the switch between rows by
    // width.
    void captureBarOrderAndSwitch() {
        test::ModelUnderTest model;
        CaptureBar bar(model.vm->video(), model.vm->captures());
        bar.show();
        for (const CaptureBar::Items* items : {&bar.wide(), &bar.compact()}) {
            // Each row is expected to be a box layout holding, in order, unload, timecode, a
            // spacer, copy, capture and the count.
            const auto* row = static_cast<QBoxLayout*>(items->row->layout());
            QCOMPARE(row->itemAt(0)->widget(), items->unload);
            QCOMPARE(row->itemAt(1)->widget(), items->timecode);
            QVERIFY(row->itemAt(2)->spacerItem()); // the flexible space
            QCOMPARE(row->itemAt(3)->widget(), items->copy);
            QCOMPARE(row->itemAt(4)->widget(), items->capture);
            QCOMPARE(row->itemAt(5)->widget(), items->count);
            // The count is right-aligned and at least 80 px wide in both rows.
            QCOMPARE(items->count->alignment() & Qt::AlignRight, Qt::AlignRight);
            QVERIFY(items->count->minimumWidth() >= 80);
        }
        QCOMPARE(bar.wide().row->layout()->spacing(), 12);
        QCOMPARE(bar.compact().row->layout()->spacing(), 8);

        // The wide row's size hint is the switch point: at exactly wideWidth the wide row shows;
        // at wideWidth − 1 the compact row takes over.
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
        // The compact row fills the whole bar, not just part of it.
        QCOMPARE(bar.compact().row->geometry(), bar.rect());
        // The pane can shrink to the compact bar, not below it.
        QVERIFY(bar.minimumSizeHint().width() < wideWidth);
    }

    // Captures go to the view model's manual times, once per instant, and the count label follows
    // the list.
    void captureAddsTheCurrentTime() {
        PaneWindow w;
        QCOMPARE(w.bar().wide().count->text(), QStringLiteral("0 captured"));
        w.bar().wide().capture->click(); // no player: nothing
        QVERIFY(w.vm().captures().manualTimes().empty());

        QVERIFY(w.model.load(clip_));
        QCOMPARE(w.bar().wide().count->text(), QStringLiteral("0 captured"));
        // MediaTime(45, 30) is 1.5 s; the check below lets the stored time differ from that by up
        // to 1/600 s.
        QVERIFY(seekAndWait(*w.vm().video().player(), MediaTime(45, 30)));
        w.bar().wide().capture->click();
        // The compact button at the same time must not add a second entry: the list stays at one.
        w.bar().compact().capture->click(); // the same instant again
        QCOMPARE(w.vm().captures().manualTimes().size(), std::size_t(1));
        QCOMPARE(w.vm().captures().manualTimes().front(), w.vm().video().player()->currentTime());
        QVERIFY(std::abs(w.vm().captures().manualTimes().front().seconds() - 1.5) <
                1.0 / 600 + 1e-9);
        QCOMPARE(w.bar().wide().count->text(), QStringLiteral("1 captured"));
        QCOMPARE(w.bar().compact().count->text(), QStringLiteral("1 captured"));

        // Loading another video empties the captures, and the label returns to zero.
        QVERIFY(w.model.load(otherClip_)); // a new video starts with none
        QCOMPARE(w.bar().wide().count->text(), QStringLiteral("0 captured"));

        w.bar().wide().unload->click();
        QVERIFY(w.vm().video().sourceURL().isEmpty());
        QVERIFY(!w.pane->showsPlayer());
    }

    // The timecode reads hours, minutes, seconds and frames at the video's rate.
    void timecodeFollowsThePlayer() {
        PaneWindow w;
        QCOMPARE(w.bar().wide().timecode->text(), QStringLiteral("00:00:00:00"));
        QVERIFY(w.model.load(otherClip_)); // 25 fps
        // MediaTime(37, 25) is one second and twelve frames at 25 fps, hence 00:00:01:12.
        QVERIFY(seekAndWait(*w.vm().video().player(), MediaTime(37, 25)));
        // Polled, since the label changes only after the player reports its new time.
        QTRY_COMPARE_WITH_TIMEOUT(w.bar().wide().timecode->text(), QStringLiteral("00:00:01:12"),
                                  1000);
        QCOMPARE(w.bar().compact().timecode->text(), QStringLiteral("00:00:01:12"));
    }

    // The picture is the video fitted into the area and centred. In the first row 1920×1080 into
    // 960×700 scales by 0.5 to 960×540 at y = (700 − 540) / 2 = 80; font 540 × 0.05 = 27, padding
    // 10.8, so the top-right box starts at x = 960 − 10.8 − 100. In the portrait row 480×640
    // scales by 600/640 to 450×600 at x = 175; font 21, padding 8.4.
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
        // With no area or no video size the picture is null and the font 0, so the box sits
        // against the origin, or left of it for top right.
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
        // Every row holds padding at 0.4 times the font size.
        QCOMPARE(layout.padding, 0.4 * fontSize);
        QCOMPARE(layout.textRect(QSizeF(100, 30), OverlayPosition(position)), text);
    }

    // The preview is built on a picture widget, becomes a child of that widget's parent and keeps
    // the picture's geometry as it moves.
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
        // The overlay starts disabled, so there is no label and its rect is empty.
        QVERIFY(!preview.isShowingLabel()); // off by default
        QVERIFY(preview.labelRect().isEmpty());

        preview.setOverlay(
            {.enabled = true, .position = OverlayPosition::topRight, .fontPercent = 0.05});
        QVERIFY(preview.isShowingLabel());
        // These are the numbers of the first geometry row: 960×700 with a 1080p video gives a top
        // offset of 80 and padding 10.8.
        picture->setGeometry(10, 20, 960, 700); // the preview follows the picture
        QCOMPARE(preview.geometry(), QRect(10, 20, 960, 700));
        const QRectF label = preview.labelRect();
        QCOMPARE(label.top(), 80 + 10.8);
        QCOMPARE(label.right(), 960 - 10.8);
        // About 1.16 × 27 ≈ 31.3 px tall, within 30 % of the font size (±8.1 px).
        QVERIFY(qAbs(label.height() - 27 * 1.16) < 27 * 0.3); // a line box of the 27-px font

        // Near-white opaque pixels are counted; those inside the label grown by 2 px count as
        // text, and a single one anywhere else fails the test. Pixel centres sit at +0.5.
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

        // Same rule as the no-video-size geometry row: an unknown size hides the label.
        preview.setVideoSize(0, 0); // size unknown: nothing shown
        QVERIFY(!preview.isShowingLabel());
    }

    void paneFeedsThePreview() {
        PaneWindow w;
        // Set before the load, so the pane's preview must take overlay settings already in place,
        // not only later changes.
        w.vm().settings().setOverlay(
            {.enabled = true, .position = OverlayPosition::bottomLeft, .fontPercent = 0.05});
        QVERIFY(w.model.load(otherClip_));
        OverlayPreview& preview = w.pane->overlayPreview();
        QCOMPARE(preview.parentWidget(), &w.pane->playerView());
        QVERIFY(preview.isShowingLabel());
        QVERIFY(seekAndWait(*w.vm().video().player(), MediaTime(37, 25)));
        // Shown only after seeking; geometry is compared once the window is exposed and the layout
        // has settled.
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QCOMPARE(preview.geometry(), w.pane->playerView().picture().geometry());
        const OverlayPreviewLayout layout = preview.layout();
        // The picture keeps the video's 16:9 shape, and the font is 5 % of the picture's height.
        QCOMPARE(layout.picture.width() / layout.picture.height(), 1920.0 / 1080.0);
        QCOMPARE(layout.fontSize, layout.picture.height() * 0.05);

        // Turning the overlay off in settings hides the label at once.
        w.vm().settings().setOverlay({.enabled = false});
        QVERIFY(!preview.isShowingLabel());
    }

    // The preview is what the export burns in: the same text, font, size and outline, so on a
    // picture shown at the video's own size the two drawings agree pixel for pixel (almost).
    void previewDrawsTheExportLabel() {
        // The pane's preview supplies the text; a second preview at 640×360, the export frame's
        // own size, maps each preview pixel onto one frame pixel.
        PaneWindow w;
        w.vm().settings().setOverlay(
            {.enabled = true, .position = OverlayPosition::bottomRight, .fontPercent = 0.08});
        QVERIFY(w.model.load(otherClip_));
        QVERIFY(seekAndWait(*w.vm().video().player(), MediaTime(37, 25)));
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        OverlayPreview& shown = w.pane->overlayPreview();
        // Waits for the text to follow the player; 37/25 s = 1.48 s gives 00:01.480.
        QTRY_COMPARE(shown.text(), secondsLabel(w.vm().video().player()->currentTime()));
        QCOMPARE(shown.text(), QStringLiteral("00:01.480"));

        QWidget area;
        auto* picture = new QWidget(&area);
        picture->setGeometry(0, 0, 640, 360);
        area.resize(640, 360);
        OverlayPreview preview(*picture);
        preview.setOverlay(w.vm().settings().overlay());
        preview.setVideoSize(640, 360);
        preview.setText(shown.text());
        // Both drawings start from black; the export uses a 360 × 0.08 = 28.8 px font, the
        // preview's 8 % of a 360-px picture.
        QImage drawn(640, 360, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::black);
        preview.render(&drawn);
        QImage black(640, 360, QImage::Format_RGBA8888);
        black.fill(Qt::black);
        const QImage burned =
            renderOverlay(black, shown.text(), OverlayPosition::bottomRight, 360 * 0.08)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // lit counts bright export pixels; differ counts pixels whose grey levels are more than 96
        // apart, which must stay under 2 % of lit (with 1000 lit, at most 19).
        int lit = 0;
        int differ = 0;
        for (int y = 0; y < 360; ++y) {
            for (int x = 0; x < 640; ++x) {
                const int a = qGray(drawn.pixel(x, y));
                const int b = qGray(burned.pixel(x, y));
                lit += b > 128;
                differ += std::abs(a - b) > 96;
            }
        }
        QVERIFY2(lit > 500, qPrintable(QString::number(lit)));
        QVERIFY2(differ < lit / 50, qPrintable(QStringLiteral("%1 of %2").arg(differ).arg(lit)));
    }

    // With a backdrop too the preview is the exported label, box and all.
    void previewDrawsTheBackdrop() {
        // Same comparison on white: shaded counts export pixels darker than grey 160, mostly the
        // box, and differences over 48 must stay under 2 % of them.
        QWidget area;
        auto* picture = new QWidget(&area);
        picture->setGeometry(0, 0, 640, 360);
        area.resize(640, 360);
        OverlayPreview preview(*picture);
        preview.setOverlay({.enabled = true,
                            .position = OverlayPosition::topRight,
                            .fontPercent = 0.08,
                            .style = OverlayStyle::backdrop});
        preview.setVideoSize(640, 360);
        preview.setText(QStringLiteral("00:01.480"));
        QImage drawn(640, 360, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::white);
        preview.render(&drawn);
        QImage white(640, 360, QImage::Format_RGBA8888);
        white.fill(Qt::white);
        const QImage burned = renderOverlay(white, preview.text(), OverlayPosition::topRight,
                                            360 * 0.08, OverlayStyle::backdrop)
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int shaded = 0;
        int differ = 0;
        for (int y = 0; y < 360; ++y) {
            for (int x = 0; x < 640; ++x) {
                shaded += qGray(burned.pixel(x, y)) < 160;
                differ += std::abs(qGray(drawn.pixel(x, y)) - qGray(burned.pixel(x, y))) > 48;
            }
        }
        QVERIFY2(shaded > 2000, qPrintable(QString::number(shaded)));
        QVERIFY2(differ < shaded / 50,
                 qPrintable(QStringLiteral("%1 of %2").arg(differ).arg(shaded)));
    }

    // A portrait video at the largest font: the label is cut at the picture's edge, as the
    // exported frame cuts it, and nothing is drawn on the letterbox.
    void previewNeverLeavesThePicture_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("top left") << int(OverlayPosition::topLeft);
        QTest::newRow("bottom right") << int(OverlayPosition::bottomRight);
    }
    // 1080×1920 in an 800×400 area scales by 400/1920 to a 225×400 picture at x = 287.5, with a
    // 32-px font, so this long text is wider than the picture.
    void previewNeverLeavesThePicture() {
        QFETCH(int, position);
        QWidget area;
        auto* picture = new QWidget(&area);
        picture->setGeometry(0, 0, 800, 400);
        area.resize(800, 400);
        OverlayPreview preview(*picture);
        preview.setOverlay(
            {.enabled = true, .position = OverlayPosition(position), .fontPercent = 0.08});
        preview.setVideoSize(1080, 1920);
        preview.setText(QStringLiteral("01:02:03.250"));
        const QRectF inside = preview.layout().picture;
        QVERIFY(preview.labelRect().width() > inside.width()); // it would spill
        QImage drawn(800, 400, QImage::Format_ARGB32_Premultiplied);
        // Transparent start, so any drawn pixel has alpha; one outside the picture fails the test.
        drawn.fill(Qt::transparent);
        preview.render(&drawn);
        int in = 0;
        int out = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (qAlpha(drawn.pixel(x, y)) == 0)
                    continue;
                if (inside.contains(QPointF(x + 0.5, y + 0.5)))
                    ++in;
                else
                    ++out;
            }
        }
        QVERIFY(in > 100);
        QCOMPARE(out, 0);
    }

    // A video that will not open is said in the pane, with its name; the pane stays usable.
    void loadErrorShowsInThePane() {
        // model.load returns true here even for files that fail to open, so its result marks that
        // loading ended, not that it succeeded.
        PaneWindow w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        LoadErrorNotice& notice = w.pane->loadErrorNotice();
        QVERIFY(!notice.isVisible());

        const QString broken = test::notAVideo(QStringLiteral("holiday.mp4"));
        QVERIFY(!broken.isEmpty());
        QVERIFY(w.model.load(broken));
        QVERIFY(notice.isVisible());
        QCOMPARE(notice.title().text(), QStringLiteral("Could not open holiday.mp4"));
        QCOMPARE(notice.reason().text(),
                 QStringLiteral("This file is not a video Kestrel Frames can read (Invalid data "
                                "found when processing input)."));
        // The invitation and its pick button stay usable, so another file can be chosen at once.
        QVERIFY(w.pane->invitation().isVisible());
        QVERIFY(w.pane->invitation().pickButton().isEnabled());

        // A video that opens puts it away; one that does not, with a video loaded, shows it
        // again over the player, which stays.
        QVERIFY(w.model.load(clip_));
        QVERIFY(!notice.isVisible());
        // The directory exists but the file in it does not, giving an open failure; the directory
        // is removed when the test ends.
        const QTemporaryDir dir;
        QVERIFY(w.model.load(dir.filePath(QStringLiteral("missing.mov"))));
        QVERIFY(notice.isVisible());
        QCOMPARE(notice.title().text(), QStringLiteral("Could not open missing.mov"));
        QVERIFY(w.pane->showsPlayer());
        // Closing the notice clears the video's load failure, not only the notice's visibility.
        QTest::mouseClick(&notice.closeButton(), Qt::LeftButton);
        QVERIFY(!notice.isVisible());
        QVERIFY(!w.vm().video().loadFailure());
    }

    // Keys on the player area, which takes the focus when clicked.
    void playerKeys_data() {
        // outcome names what playerKeys checks after the key; ignored means handleKey must return
        // false.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("space plays") << int(Qt::Key_Space) << 0 << "playing";
        QTest::newRow("right steps a frame") << int(Qt::Key_Right) << 0 << "frame 11";
        QTest::newRow("left steps back") << int(Qt::Key_Left) << 0 << "frame 9";
        QTest::newRow("l plays forward") << int(Qt::Key_L) << 0 << "rate 1";
        QTest::newRow("q captures") << int(Qt::Key_Q) << 0 << "captured";
        QTest::newRow("m captures") << int(Qt::Key_M) << 0 << "captured";
        QTest::newRow("u mutes") << int(Qt::Key_U) << 0 << "muted";
        QTest::newRow("ctrl+q is the menus'")
            << int(Qt::Key_Q) << int(Qt::ControlModifier) << "ignored";
        QTest::newRow("up is the strip's") << int(Qt::Key_Up) << 0 << "ignored";
    }
    void playerKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, outcome);
        PaneWindow w;
        // Made active before the load so focus and keys reach the window.
        QVERIFY(w.showActive());
        QVERIFY(w.model.load(clip_));
        Player& player = *w.vm().video().player();
        // Starting at frame 10 lets Right and Left land on frames 11 and 9.
        QVERIFY(seekAndWait(player, MediaTime(10, 30)));

        // Clicking the picture puts focus on the player view itself, not on the picture widget.
        QTest::mouseClick(&w.pane->playerView().picture(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), &w.pane->playerView());
        // Calls handleKey directly with the key and modifiers, skipping event delivery; its result
        // says whether the key was taken.
        const bool taken = w.pane->playerKeys().handleKey(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(taken, outcome != QLatin1String("ignored"));
        if (!taken)
            return;
        // Rounds the player's time to a 30 fps frame number: 0.3667 s gives 11.
        const auto frameShown = [&player] {
            return std::lround(player.currentTime().seconds() * 30);
        };
        if (outcome == QLatin1String("playing"))
            QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), kTimeout);
        else if (outcome == QLatin1String("frame 11"))
            QTRY_COMPARE_WITH_TIMEOUT(frameShown(), 11L, kTimeout);
        else if (outcome == QLatin1String("frame 9"))
            QTRY_COMPARE_WITH_TIMEOUT(frameShown(), 9L, kTimeout);
        else if (outcome == QLatin1String("rate 1"))
            QCOMPARE(player.rate(), 1.0);
        else if (outcome == QLatin1String("captured"))
            QCOMPARE(w.vm().captures().manualTimes(), std::vector<MediaTime>{MediaTime(10, 30)});
        else if (outcome == QLatin1String("muted")) {
            // Mute is held across a load: the next video starts muted until the button is clicked,
            // and a slider value of 40 becomes player volume 40.
            QVERIFY(player.isMuted());
            // The controls show it, and hold it for the next video.
            PlayerControls& controls = *w.pane->playerView().controls();
            QVERIFY(controls.muteButton()->isChecked());
            QCOMPARE(controls.muteButton()->toolTip(), QStringLiteral("Unmute (U)"));
            QVERIFY(w.model.load(otherClip_));
            QVERIFY(w.vm().video().player()->isMuted());
            controls.muteButton()->click();
            QVERIFY(!w.vm().video().player()->isMuted());
            controls.volumeSlider()->setValue(40);
            QCOMPARE(w.vm().video().player()->volume(), 40);
        }
    }

    // The keys reach the player through the focused widget, even a button that would take
    // Space, and not from a text field.
    void playerKeysOverFocusedWidgets() {
        // Space on a focused push button starts playback instead of clicking it, so no capture is
        // added; K then pauses.
        PaneWindow w;
        QVERIFY(w.showActive());
        QVERIFY(w.model.load(clip_));
        Player& player = *w.vm().video().player();
        QVERIFY(seekAndWait(player, MediaTime(10, 30)));

        QPushButton* capture = w.bar().shown().capture;
        capture->setFocus();
        QTest::keyClick(capture, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), kTimeout);
        QVERIFY(w.vm().captures().manualTimes().empty()); // not clicked
        QTest::keyClick(capture, Qt::Key_K);
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), kTimeout);

        // A text field keeps its letters: Q types a q and captures nothing.
        w.field->setFocus();
        QTest::keyClick(w.field, Qt::Key_Q);
        QCOMPARE(w.field->text(), QStringLiteral("q"));
        QVERIFY(w.vm().captures().manualTimes().empty());
    }

    // I and O mark the frame shown on the player and on the strip alike; Shift clears them, and
    // the strip shades by the points it is told.
    void inAndOutKeysOnPlayerAndStrip() {
        PaneWindow w;
        QVERIFY(w.showActive());
        QVERIFY(w.model.load(clip_));
        Player& player = *w.vm().video().player();
        QVERIFY(w.pane->stripView());
        ThumbnailGrid& grid = w.pane->stripView()->grid();
        // Frames 10 and 20 at 30 fps, that is 1/3 s and 2/3 s.
        const double tenth = MediaTime(10, 30).seconds();
        const double twentieth = MediaTime(20, 30).seconds();
        QVERIFY(seekAndWait(player, MediaTime(10, 30)));

        QTest::mouseClick(&w.pane->playerView().picture(), Qt::LeftButton);
        // Sent to whatever holds focus after the click, which is the player view.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I);
        QCOMPARE(w.vm().settings().inOutPoints(), (InOutPoints{tenth, std::nullopt}));

        QVERIFY(seekAndWait(player, MediaTime(20, 30)));
        // O on the focused strip sets the out point in settings, and the grid shows the same pair.
        w.pane->stripView()->focusStrip();
        QTest::keyClick(&grid, Qt::Key_O);
        const InOutPoints both{tenth, twentieth};
        QCOMPARE(w.vm().settings().inOutPoints(), both);
        QCOMPARE(grid.inOutPoints(), both);

        QTest::keyClick(&grid, Qt::Key_I, Qt::ShiftModifier);
        QCOMPARE(w.vm().settings().inOutPoints(), (InOutPoints{std::nullopt, twentieth}));
        QTest::mouseClick(&w.pane->playerView().picture(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ShiftModifier);
        QVERIFY(w.vm().settings().inOutPoints().isWholeVideo());
        QVERIFY(grid.inOutPoints().isWholeVideo());

        // A text field keeps its letters.
        w.field->setFocus();
        QTest::keyClick(w.field, Qt::Key_I);
        QCOMPARE(w.field->text(), QStringLiteral("i"));
        QVERIFY(w.vm().settings().inOutPoints().isWholeVideo());
    }

    // While Scenes is chosen the strip marks where each found shot starts, and only then; the
    // strip of the next video starts without the last one's marks.
    void stripMarksTheShots() {
        // The tab is set to scenes before the load, so shot marks must appear for a strip made
        // while it is chosen.
        PaneWindow w;
        QVERIFY(w.showActive());
        w.vm().settings().setTab(ExtractionTab::scenes);
        QVERIFY(w.model.load(test::sixShotsClip()));
        QVERIFY(w.pane->stripView());
        // Shot detection finishes later than the load; the test waits until it reports measured.
        QTRY_VERIFY_WITH_TIMEOUT(w.vm().shots().measured(), test::kTimeout);
        std::vector<MediaTime> starts;
        for (const Shot& shot : w.vm().shots().shots())
            starts.push_back(shot.start);
        // The six-shot clip must yield at least five starts, the second at exactly 2.0 s.
        QVERIFY(starts.size() >= 5);
        QCOMPARE(starts[1].seconds(), 2.0);
        ThumbnailGrid& grid = w.pane->stripView()->grid();
        QCOMPARE(grid.shotStarts(), starts);

        // Switching to interval clears the marks; switching back restores the same starts.
        w.vm().settings().setTab(ExtractionTab::interval);
        QVERIFY(grid.shotStarts().empty());
        w.vm().settings().setTab(ExtractionTab::scenes);
        QCOMPARE(grid.shotStarts(), starts);

        // The new video's strip starts with no marks left from the old one.
        QVERIFY(w.model.load(clip_));
        QVERIFY(w.pane->stripView()->grid().shotStarts().empty());
    }

    // Ctrl+C copies the full-size current frame unless a text field has a selection or no video is
    // loaded.
    void ctrlCCopiesTheFrame() {
        PaneWindow w;
        QVERIFY(w.showActive());
        QVERIFY(w.model.load(clip_));
        QVERIFY(seekAndWait(*w.vm().video().player(), MediaTime(30, 30)));
        QClipboard* clipboard = QGuiApplication::clipboard();

        // Focus on a button of the bar, as after tabbing to it.
        clipboard->clear();
        w.bar().shown().copy->setFocus();
        QTest::keyClick(w.bar().shown().copy, Qt::Key_C, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!clipboard->image().isNull(), kTimeout);
        // The image is the video's full 320×240 frame, and frameIndexOf reads frame 30 from it.
        QCOMPARE(clipboard->image().size(), QSize(320, 240)); // full size
        QCOMPARE(test::frameIndexOf(clipboard->image()), 30);

        // A text field with selected text copies its text. The frame copy would start within
        // the key press, so no copy started by then means none at all.
        QSignalSpy frameCopies(&w.pane->copyShortcut(), &FrameCopyShortcut::frameCopyStarted);
        w.field->setText(QStringLiteral("keep this"));
        w.field->setFocus();
        w.field->selectAll();
        QTest::keyClick(w.field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("keep this"));
        QCOMPARE(frameCopies.count(), 0);

        // Without a selection the field has nothing to copy: the frame is copied.
        w.field->deselect();
        QTest::keyClick(w.field, Qt::Key_C, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!clipboard->image().isNull(), kTimeout);
        QCOMPARE(test::frameIndexOf(clipboard->image()), 30);

        // Without a video Ctrl+C is left to the widgets.
        w.vm().video().unloadVideo();
        clipboard->setText(QStringLiteral("untouched"));
        w.window.setFocus();
        frameCopies.clear();
        QTest::keyClick(&w.window, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(frameCopies.count(), 0);
        QCOMPARE(clipboard->text(), QStringLiteral("untouched"));
    }
};

// Creates the application object and runs each private slot of TestLeftPane in order.
QTEST_MAIN(TestLeftPane)
#include "tst_leftpane.moc"

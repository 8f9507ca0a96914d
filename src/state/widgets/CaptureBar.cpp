/*
 * Builds the bar beneath the player twice, as a wide row with text labels and a compact row with
 * icons only; both are children of the bar and both get every update. The constructor builds both
 * rows, fills in the timecode and the capture count, and follows CapturedTimes so the count stays
 * current. On each resize chooseVariant shows whichever row fits and stretches it over the whole
 * bar. Palette changes recolour the icons and the unload text of both rows, and the buttons call
 * LoadedVideo and CapturedTimes directly.
 */
#include "state/widgets/CaptureBar.h"

#include "media/Player.h"
#include "state/CapturedTimes.h"
#include "state/LoadedVideo.h"
#include "ui/AppPalette.h"
#include "ui/PaneLabel.h"
#include "ui/ProButtonStyle.h"
#include "ui/SymbolIcon.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPainter>
#include <QPushButton>

namespace kf {

namespace {

// Paddings and spacings are in pixels; the wide and compact rows differ in the spacing between
// items.
constexpr int kPaddingX = 12;
constexpr int kPaddingY = 8;
constexpr int kWideSpacing = 12;
constexpr int kCompactSpacing = 8;
constexpr int kCountMinimumWidth = 80;
constexpr int kBodyPixels = 13;

// These free functions translate under the class's context, so they share one set of translations
// with tr() inside CaptureBar.
QString unloadLabel() {
    return QCoreApplication::translate("kf::CaptureBar", "Unload");
}
QString copyLabel() {
    return QCoreApplication::translate("kf::CaptureBar", "Copy");
}
QString captureLabel() {
    return QCoreApplication::translate("kf::CaptureBar", "Capture this frame");
}
QString unloadHint() {
    return QCoreApplication::translate(
        "kf::CaptureBar", "Remove this video from the app. The source file is not deleted.");
}
QString captureHint() {
    return QCoreApplication::translate(
        "kf::CaptureBar",
        "Add the current frame to the export queue (press Q with the strip focused)");
}

// The shortcut text comes from the platform's Copy key sequence in native form, so it matches what
// the platform shows.
QString copyHint() {
    //: %1 is the copy shortcut, such as Ctrl+C.
    return QCoreApplication::translate("kf::CaptureBar",
                                       "Copy the current frame to the clipboard (%1)")
        .arg(QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
}

// The hint is the tooltip and, for screen readers, the accessible description; the label is the
// accessible name also where only an icon shows.
void describe(QWidget& widget, const QString& label, const QString& hint) {
    widget.setAccessibleName(label);
    widget.setToolTip(hint);
    widget.setAccessibleDescription(hint);
}

QPushButton* barButton(const QString& objectName) {
    // The button is made without a parent; buildRow adds it to a layout, which makes the row its
    // parent.
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    // A click must not take keyboard focus away from the frame strip.
    button->setFocusPolicy(Qt::TabFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

} // namespace

CaptureBar::CaptureBar(LoadedVideo& video, CapturedTimes& captures, QWidget* parent)
    : QWidget(parent), video_(video), captures_(captures) {
    setObjectName(QStringLiteral("captureBar"));
    // Both rows exist for the bar's whole life; only their visibility switches.
    wide_ = buildRow(false);
    compact_ = buildRow(true);
    // A placeholder until the owner calls showTime with the player's time.
    showTime(QStringLiteral("00:00:00:00"));
    // The count is read once here; after that it changes only through manualTimesChanged.
    showCount(captures_.manualTimes().size());
    connect(&captures_, &CapturedTimes::manualTimesChanged, this,
            [this](const std::vector<MediaTime>& times) { showCount(times.size()); });
    applyPalette();
    // Picks a row for the current width so that, from the start, one of the two is hidden.
    chooseVariant();
}

CaptureBar::Items CaptureBar::buildRow(bool compact) {
    Items items;
    // The row is parented to the bar but not laid out by it: chooseVariant sets its geometry by
    // hand, so the two rows overlap and one is hidden.
    items.row = new QWidget(this);
    items.row->setObjectName(compact ? QStringLiteral("compactCaptureRow")
                                     : QStringLiteral("wideCaptureRow"));
    auto* row = new QHBoxLayout(items.row);
    row->setContentsMargins(kPaddingX, kPaddingY, kPaddingX, kPaddingY);
    row->setSpacing(compact ? kCompactSpacing : kWideSpacing);

    items.unload = barButton(QStringLiteral("unloadButton"));
    items.unload->setFlat(true);
    items.unload->setFont(pixelFont(font(), kBodyPixels, QFont::Normal));
    // Compact buttons get no text, but describe still gives them the label as their accessible
    // name.
    if (!compact)
        items.unload->setText(unloadLabel());
    describe(*items.unload, unloadLabel(), unloadHint());
    connect(items.unload, &QPushButton::clicked, &video_, &LoadedVideo::unloadVideo);

    items.timecode = new PaneLabel({}, PaneLabel::Style::readout, PaneLabel::Tone::primary);
    items.timecode->setObjectName(QStringLiteral("timecodeReadout"));
    items.timecode->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    items.copy = barButton(QStringLiteral("copyButton"));
    if (!compact)
        items.copy->setText(copyLabel());
    describe(*items.copy, copyLabel(), copyHint());
    ProButtonStyle::apply(*items.copy, false);
    connect(items.copy, &QPushButton::clicked, &video_, &LoadedVideo::copyCurrentFrameToClipboard);

    items.capture = barButton(QStringLiteral("captureButton"));
    if (!compact)
        items.capture->setText(captureLabel());
    describe(*items.capture, captureLabel(), captureHint());
    ProButtonStyle::apply(*items.capture, false);
    connect(items.capture, &QPushButton::clicked, this, &CaptureBar::capture);

    items.count = new PaneLabel({}, PaneLabel::Style::footnote, PaneLabel::Tone::secondary);
    items.count->setObjectName(QStringLiteral("captureCount"));
    items.count->setMinimumWidth(kCountMinimumWidth);
    items.count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    row->addWidget(items.unload);
    row->addWidget(items.timecode);
    // The stretch pushes copy, capture and the count to the right edge.
    row->addStretch(1);
    row->addWidget(items.copy);
    row->addWidget(items.capture);
    row->addWidget(items.count);
    return items;
}

void CaptureBar::showTime(const QString& timecode) {
    // Each label is set only when its text differs, so repeated calls with the same timecode do no
    // work.
    for (const Items* items : {&wide_, &compact_}) {
        if (items->timecode->text() != timecode)
            items->timecode->setText(timecode);
    }
}

void CaptureBar::showCount(std::size_t count) {
    // %n with the count lets each translation pick its plural form, e.g. "1 captured" against "3
    // captured".
    const QString text = tr("%n captured", nullptr, int(count));
    wide_.count->setText(text);
    compact_.count->setText(text);
}

void CaptureBar::capture() {
    // Without a player nothing is captured.
    if (const Player* player = video_.player())
        captures_.addManualTime(player->currentTime());
}

QSize CaptureBar::sizeHint() const {
    // The preferred size is the wide row's while the minimum is the compact row's, so a layout may
    // shrink the bar down to the icons-only form.
    return wide_.row->sizeHint();
}

QSize CaptureBar::minimumSizeHint() const {
    return compact_.row->minimumSizeHint();
}

void CaptureBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    chooseVariant();
}

void CaptureBar::chooseVariant() {
    // The compact row is shown only when the bar is narrower than the wide row wants; e.g. a wide
    // hint of 520 at a width of 500 shows the compact row.
    compactShown_ = width() < wide_.row->sizeHint().width();
    wide_.row->setVisible(!compactShown_);
    compact_.row->setVisible(compactShown_);
    // Only the shown row is resized; the hidden one keeps its old geometry until it is chosen.
    shown().row->setGeometry(rect());
}

void CaptureBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Icons are made with a colour passed in, so a new palette needs new icons.
    if (event->type() == QEvent::PaletteChange)
        applyPalette();
}

void CaptureBar::applyPalette() {
    const AppPalette colours = AppPalette::matching(palette());
    // Icons use the active ButtonText colour so they match the text of the buttons they sit on.
    const QColor buttonText = palette().color(QPalette::Active, QPalette::ButtonText);
    for (const Items* items : {&wide_, &compact_}) {
        setTextColour(*items->unload, colours.textSecondary);
        items->unload->setIcon(
            symbolIcon(QStringLiteral("xmark.circle.fill"), colours.textSecondary));
        items->copy->setIcon(symbolIcon(QStringLiteral("doc.on.doc"), buttonText));
    }
    // The wide capture button says what it does in words; only the compact one shows a camera.
    compact_.capture->setIcon(symbolIcon(QStringLiteral("camera"), buttonText));
    // Repaints the background in the new panel colour.
    update();
}

void CaptureBar::paintEvent(QPaintEvent*) {
    // Fills the whole bar with the raised panel colour, under both rows.
    QPainter(this).fillRect(rect(), AppPalette::matching(palette()).panelRaised);
}

} // namespace kf

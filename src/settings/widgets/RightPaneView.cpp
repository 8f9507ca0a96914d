/*
 * Assembles the settings sections into a scrolling column with dividers between groups, with the
 * export footer pinned below. The interval, manual times and scenes sections sit together and only
 * the one matching the settings' tab is visible, switched on each tabChanged. Each section gets
 * the shared models it reads and writes; the pane holds the settings only for that switch. Width
 * is kept between 320 and 480 pixels with 360 preferred, and the pane paints its own panel
 * background.
 */
#include "settings/widgets/RightPaneView.h"

#include "settings/widgets/ExportFooter.h"
#include "settings/widgets/FormatSection.h"
#include "settings/widgets/IntervalSection.h"
#include "settings/widgets/ManualTimesSection.h"
#include "settings/widgets/ModeSection.h"
#include "settings/widgets/OptionsSection.h"
#include "settings/widgets/ScenesSection.h"
#include "state/CapturedTimes.h"
#include "state/ExportControl.h"
#include "state/ExportSettingsModel.h"
#include "state/LoadedVideo.h"
#include "ui/AppPalette.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kf {

namespace {

// The narrowest and widest bound the pane in the constructor; the ideal width is only offered
// through sizeHint.
constexpr int narrowestWidth = 320;
constexpr int idealWidth = 360;
constexpr int widestWidth = 480;

// A hairline between sections, drawn in the secondary text colour.
class Divider : public QWidget {
public:
    Divider() { setFixedHeight(1); }

protected:
    // The line is the palette's secondary text colour at 35 % of its own opacity, so it is fainter
    // than the text.
    void paintEvent(QPaintEvent*) override {
        QColor line = AppPalette::matching(palette()).textSecondary;
        line.setAlphaF(line.alphaF() * 0.35f);
        QPainter(this).fillRect(rect(), line);
    }
};

// With the column's spacing at 0, each divider takes 8 + 1 + 8 = 17 pixels of height.
void addDivider(QVBoxLayout* column) {
    column->addSpacing(8);
    column->addWidget(new Divider);
    column->addSpacing(8);
}

} // namespace

RightPaneView::RightPaneView(ExportSettingsModel& settings, const LoadedVideo& video,
                             CapturedTimes& captures, const ShotFinder& shots,
                             ExportControl& control, FolderChooser chooseFolder, QWidget* parent)
    : QWidget(parent), settings_(settings), mode_(new ModeSection(settings)),
      interval_(new IntervalSection(settings, video)),
      manualTimes_(new ManualTimesSection(captures, video)), scenes_(new ScenesSection(settings)),
      outputFolder_(new OutputFolderSection(settings, video, std::move(chooseFolder))),
      format_(new FormatSection(settings)), options_(new OptionsSection(settings)),
      footer_(new ExportFooter(control, settings, video, captures, shots)),
      scroll_(new QScrollArea) {
    setObjectName(QStringLiteral("rightPane"));
    setMinimumWidth(narrowestWidth);
    setMaximumWidth(widestWidth);

    auto* content = new QWidget;
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(16, 16, 16, 16);
    sections->setSpacing(0);
    sections->addWidget(mode_);
    addDivider(sections);
    // No divider separates the three tab sections, since only one is visible at a time.
    sections->addWidget(interval_);
    sections->addWidget(manualTimes_);
    sections->addWidget(scenes_);
    addDivider(sections);
    sections->addWidget(outputFolder_);
    addDivider(sections);
    sections->addWidget(format_);
    addDivider(sections);
    sections->addWidget(options_);
    // The stretch keeps the sections at the top when they are shorter than the viewport.
    sections->addStretch();

    scroll_->setWidget(content);
    // A resizable widget takes the viewport's width; with the horizontal bar off, the column
    // narrows with the pane instead of scrolling sideways.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The pane paints its own background behind the sections.
    scroll_->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scroll_, 1);
    column->addWidget(footer_);

    connect(&settings, &ExportSettingsModel::tabChanged, this, &RightPaneView::showTab);
    showTab();
}

QSize RightPaneView::sizeHint() const {
    // The height comes from the layout; only the width is replaced by the ideal.
    return {idealWidth, QWidget::sizeHint().height()};
}

void RightPaneView::paintEvent(QPaintEvent*) {
    // The viewport and content do not fill their backgrounds, so this fill shows behind the
    // sections.
    QPainter(this).fillRect(rect(), AppPalette::matching(palette()).panelBackground);
}

void RightPaneView::showTab() {
    // Each tab section is visible only while its own tab is selected.
    interval_->setVisible(settings_.tab() == ExtractionTab::interval);
    manualTimes_->setVisible(settings_.tab() == ExtractionTab::manual);
    scenes_->setVisible(settings_.tab() == ExtractionTab::scenes);
}

} // namespace kf

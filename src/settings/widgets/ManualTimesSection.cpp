#include "settings/widgets/ManualTimesSection.h"

#include "extraction/TimeLabels.h"
#include "media/Player.h"
#include "settings/widgets/ManualTimeRow.h"
#include "state/ExtractionViewModel.h"
#include "ui/PaneLabel.h"

#include <QVBoxLayout>

namespace kf {

namespace {

// Without a video the times are still shown, counted at 30 frames a second.
constexpr float rateWithoutVideo = 30;

} // namespace

ManualTimesSection::ManualTimesSection(ExtractionViewModel& vm, QWidget* parent)
    : QWidget(parent), vm_(vm),
      empty_(
          new PaneLabel(QStringLiteral("Scrub the player and press Q to add frames to the queue."),
                        PaneLabel::Style::callout, PaneLabel::Tone::secondary)),
      list_(new QVBoxLayout) {
    empty_->setWordWrap(true);
    empty_->setContentsMargins(0, 8, 0, 8);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(sectionHeader(QStringLiteral("Manual timestamps")), 0, Qt::AlignLeft);
    column->addWidget(empty_);
    column->addLayout(list_);

    connect(&vm.captures(), &CapturedTimes::manualTimesChanged, this,
            &ManualTimesSection::showTimes);
    connect(&vm, &ExtractionViewModel::metadataChanged, this, &ManualTimesSection::showTimes);
    showTimes();
}

void ManualTimesSection::showTimes() {
    // A row may be the sender of the removal that led here: it goes once its click is over.
    for (ManualTimeRow* row : std::as_const(rows_)) {
        row->hide();
        row->deleteLater();
    }
    rows_.clear();

    const float rate = vm_.metadata() ? vm_.metadata()->nominalFrameRate : rateWithoutVideo;
    const std::vector<MediaTime>& times = vm_.captures().manualTimes();
    for (qsizetype index = 0; index < qsizetype(times.size()); ++index) {
        auto* row = new ManualTimeRow(timecodeLabel(times[std::size_t(index)], rate));
        connect(row, &ManualTimeRow::removeRequested, &vm_,
                [this, index] { vm_.captures().removeManualTime(index); });
        const MediaTime time = times[std::size_t(index)];
        connect(row, &ManualTimeRow::clicked, this, [this, time] {
            if (Player* player = vm_.player())
                player->seek(time);
        });
        list_->addWidget(row);
        rows_ << row;
    }
    empty_->setVisible(times.empty());
}

} // namespace kf

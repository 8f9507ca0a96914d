/*
 * Lists the captured manual times as clickable rows, and shows a capture hint while there are
 * none. The constructor builds the layout, connects both the captured times' changes and the
 * video's metadata changes to showTimes, then calls it once so the first state is shown. Each row
 * sends its removal to CapturedTimes by its index, and a click seeks the video's player to that
 * row's time.
 */
#include "settings/widgets/ManualTimesSection.h"

#include "extraction/TimeLabels.h"
#include "media/Player.h"
#include "settings/widgets/ManualTimeRow.h"
#include "state/CapturedTimes.h"
#include "state/LoadedVideo.h"
#include "ui/PaneLabel.h"

#include <QVBoxLayout>

namespace kf {

namespace {

// Without a video the times are still shown, counted at 30 frames a second.
constexpr float rateWithoutVideo = 30;

} // namespace

ManualTimesSection::ManualTimesSection(CapturedTimes& captures, const LoadedVideo& video,
                                       QWidget* parent)
    : QWidget(parent), captures_(captures), video_(video),
      empty_(new PaneLabel(tr("Scrub the player and press Q to add frames to the queue."),
                           PaneLabel::Style::callout, PaneLabel::Tone::secondary)),
      list_(new QVBoxLayout) {
    empty_->setWordWrap(true);
    empty_->setContentsMargins(0, 8, 0, 8);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(sectionHeader(tr("Manual timestamps")), 0, Qt::AlignLeft);
    column->addWidget(empty_);
    column->addLayout(list_);

    connect(&captures, &CapturedTimes::manualTimesChanged, this, &ManualTimesSection::showTimes);
    connect(&video, &LoadedVideo::metadataChanged, this, &ManualTimesSection::showTimes);
    showTimes();
}

// Rows are rebuilt from scratch rather than updated, so each row's captured index is its position
// in the list as it stood when the rows were made.
void ManualTimesSection::showTimes() {
    // A row may be the sender of the removal that led here: it goes once its click is over.
    for (ManualTimeRow* row : std::as_const(rows_)) {
        row->hide();
        row->deleteLater();
    }
    rows_.clear();

    // The rate only shapes the timecode text: with no metadata the times are counted at 30 frames
    // a second.
    const float rate = video_.metadata() ? video_.metadata()->nominalFrameRate : rateWithoutVideo;
    const std::vector<MediaTime>& times = captures_.manualTimes();
    for (qsizetype index = 0; index < qsizetype(times.size()); ++index) {
        auto* row = new ManualTimeRow(timecodeLabel(times[std::size_t(index)], rate));
        connect(row, &ManualTimeRow::removeRequested, &captures_,
                [this, index] { captures_.removeManualTime(index); });
        // The time is captured by value, so the seek does not read the vector, which may change
        // after this call.
        const MediaTime time = times[std::size_t(index)];
        connect(row, &ManualTimeRow::clicked, this, [this, time] {
            // Without a player the click does nothing.
            if (Player* player = video_.player())
                player->seek(time);
        });
        list_->addWidget(row);
        rows_ << row;
    }
    empty_->setVisible(times.empty());
}

} // namespace kf

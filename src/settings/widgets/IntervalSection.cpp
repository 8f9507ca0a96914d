/*
 * Lays out the interval unit switch, a seconds field and a frames field (only the current unit's
 * row is shown), the in and out point fields, and one hint label. The unit control writes the
 * model, and intervalUnitChanged drives showUnit and showHint. Every model change, video metadata
 * change and field hint change ends in showHint. showHint prefers a field's refusal, then the
 * model's intervalRefusal for the loaded video, then intervalHint, and hides the label when there
 * is none.
 */
#include "settings/widgets/IntervalSection.h"

#include "settings/SettingsPaneTexts.h"
#include "settings/widgets/IntervalFields.h"
#include "state/ExportSettingsModel.h"
#include "state/LoadedVideo.h"
#include "ui/PaneLabel.h"
#include "ui/ProSegmented.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

namespace kf {

namespace {

// The field followed by its unit word.
QWidget* fieldRow(QWidget* field, const QString& unit) {
    // The row is made without a parent; adding it to the section's layout later gives it one.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(field, 0, Qt::AlignVCenter);
    layout->addWidget(new PaneLabel(unit, PaneLabel::Style::callout, PaneLabel::Tone::secondary), 0,
                      Qt::AlignVCenter);
    layout->addStretch();
    return row;
}

// "From [start] to [end]".
QWidget* pointsRow(QWidget* in, QWidget* out) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    //: "From [start field] to [end field]": the words before the two time fields.
    const QString from = QCoreApplication::translate("kf::IntervalSection", "From");
    //: "From [start field] to [end field]": the word between the two time fields.
    const QString to = QCoreApplication::translate("kf::IntervalSection", "to");
    // Each pair puts a word before its field: "From" before the start, then "to" before the end.
    for (auto [word, field] : {std::pair{from, in}, {to, out}}) {
        layout->addWidget(
            new PaneLabel(word, PaneLabel::Style::callout, PaneLabel::Tone::secondary), 0,
            Qt::AlignVCenter);
        layout->addWidget(field, 0, Qt::AlignVCenter);
    }
    layout->addStretch();
    // The tooltip is set on the whole row, so it shows over the words and the fields alike.
    row->setToolTip(QCoreApplication::translate(
        "kf::IntervalSection", "The part of the video to export from, as times such as 1:30 "
                               "or 90 seconds. Leave a field empty for the start or the end."));
    return row;
}

} // namespace

IntervalSection::IntervalSection(ExportSettingsModel& settings, const LoadedVideo& video,
                                 QWidget* parent)
    : QWidget(parent), settings_(settings), video_(video),
      unit_(new ProSegmented({{tr("Seconds"), int(IntervalUnit::seconds)},
                              {tr("Frames"), int(IntervalUnit::frames)}})),
      seconds_(new SecondsField(settings)), frames_(new FramesField(settings)),
      //: The unit after the interval field: "[2] seconds".
      secondsRow_(fieldRow(seconds_, tr("seconds"))),
      //: The unit after the interval field: "[5] frames".
      framesRow_(fieldRow(frames_, tr("frames"))),
      inPoint_(new PointField(PointField::End::in, settings)),
      outPoint_(new PointField(PointField::End::out, settings)),
      hint_(new PaneLabel(QString(), PaneLabel::Style::caption, PaneLabel::Tone::secondary)) {
    hint_->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(sectionHeader(tr("Interval")), 0, Qt::AlignLeft);
    column->addWidget(unit_, 0, Qt::AlignLeft);
    column->addWidget(secondsRow_);
    column->addWidget(framesRow_);
    column->addWidget(hint_);
    column->addWidget(pointsRow(inPoint_, outPoint_));

    connect(unit_, &ProSegmented::selectionChanged, &settings, [&settings](const QVariant& value) {
        settings.setIntervalUnit(IntervalUnit(value.toInt()));
    });
    // The hint depends on which field is current, so a unit change refreshes it along with the
    // rows.
    connect(&settings, &ExportSettingsModel::intervalUnitChanged, this, [this] {
        showUnit();
        showHint();
    });
    connect(&settings, &ExportSettingsModel::intervalSecondsChanged, this,
            &IntervalSection::showHint);
    connect(&settings, &ExportSettingsModel::intervalFramesChanged, this,
            &IntervalSection::showHint);
    // The video's metadata feeds intervalRefusal and intervalHint, so a new video can change the
    // hint.
    connect(&video, &LoadedVideo::metadataChanged, this, &IntervalSection::showHint);
    // A field's refusal can appear or clear without the model changing, so the fields' own hint
    // signals are followed too.
    connect(seconds_, &NumberField::hintChanged, this, &IntervalSection::showHint);
    connect(frames_, &NumberField::hintChanged, this, &IntervalSection::showHint);
    connect(inPoint_, &NumberField::hintChanged, this, &IntervalSection::showHint);
    connect(outPoint_, &NumberField::hintChanged, this, &IntervalSection::showHint);
    showUnit();
    showHint();
}

void IntervalSection::showUnit() {
    const IntervalUnit unit = settings_.intervalUnit();
    // Setting the selection from the model keeps the control correct when the unit is changed
    // elsewhere.
    unit_->setSelection(int(unit));
    secondsRow_->setVisible(unit == IntervalUnit::seconds);
    framesRow_->setVisible(unit == IntervalUnit::frames);
}

void IntervalSection::showHint() {
    // What the field or the video refuses comes first: it explains why the typed text is not
    // the interval.
    const NumberField& field = settings_.intervalUnit() == IntervalUnit::frames
                                   ? static_cast<NumberField&>(*frames_)
                                   : static_cast<NumberField&>(*seconds_);
    std::optional<QString> refusal;
    // The first non-empty hint wins, in the order: current unit's field, start, end. The hidden
    // unit field's hint is never shown.
    for (const NumberField* typed : {&field, static_cast<const NumberField*>(inPoint_),
                                     static_cast<const NumberField*>(outPoint_)})
        if (!refusal && !typed->hint().isEmpty())
            refusal = typed->hint();
    // The model is asked only when no field refuses its text.
    if (!refusal)
        refusal = intervalRefusal(settings_.intervalUnit(), settings_.intervalSeconds(),
                                  video_.metadata());
    const std::optional<QString> text =
        refusal ? refusal
                : intervalHint(settings_.intervalUnit(), settings_.intervalSeconds(),
                               settings_.intervalFrames(), video_.metadata());
    // Refusals are shown in the primary tone so they stand out from a plain hint.
    hint_->setTone(refusal ? PaneLabel::Tone::primary : PaneLabel::Tone::secondary);
    hint_->setText(text.value_or(QString()));
    hint_->setVisible(text.has_value());
}

} // namespace kf

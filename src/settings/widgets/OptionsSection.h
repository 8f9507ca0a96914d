#pragma once

#include "state/ExtractionTab.h"

#include <QWidget>

class QCheckBox;

namespace kf {

class DisclosureButton;

class ExportSettingsModel;
class FilenamePatternGroup;
class TimestampOptions;

// "Options": the timestamp and numbering switches, "Sharpest nearby" and "Fast: nearest keyframes"
// (interval modes) and "Skip near-duplicates" (every mode but manual), and under "Options…"
// (collapsed at first) the timestamp's position and size and the file-name pattern.
class OptionsSection : public QWidget {
    Q_OBJECT
public:
    explicit OptionsSection(ExportSettingsModel& settings, QWidget* parent = nullptr);

    QCheckBox& timestampToggle() const { return *timestamp_; }
    QCheckBox& numberingToggle() const { return *numbering_; }
    QCheckBox& sharpestNearbyToggle() const { return *sharpest_; }
    QCheckBox& nearestKeyframesToggle() const { return *keyframes_; }
    QCheckBox& skipSimilarToggle() const { return *skipSimilar_; }
    DisclosureButton& disclosure() const { return *disclosure_; }
    QWidget& details() const { return *details_; }
    TimestampOptions& timestampOptions() const { return *timestampOptions_; }
    FilenamePatternGroup& patternGroup() const { return *pattern_; }
    // Whether the content of "Options…" is shown; false each time the section is made.
    bool isExpanded() const { return !details_->isHidden(); }

private:
    void showExpanded(bool expanded);
    // Each option is available where it can change what is written.
    void showAvailability(ExtractionTab tab);

    QCheckBox* timestamp_;
    QCheckBox* numbering_;
    QCheckBox* sharpest_;
    QCheckBox* keyframes_;
    QCheckBox* skipSimilar_;
    DisclosureButton* disclosure_;
    QWidget* details_;
    TimestampOptions* timestampOptions_;
    FilenamePatternGroup* pattern_;
};

} // namespace kf

#pragma once

#include "ui/NumberField.h"

#include <optional>

namespace kf {

class ExportSettingsModel;

// The interval in seconds, a decimal number from 0 to a day. The locale's decimal separator
// and the point (and the comma) all mark the decimals, so "1,5" and "1.5" are one and a half
// seconds everywhere; digit grouping is not taken.
class SecondsField : public NumberField {
    Q_OBJECT
public:
    static constexpr double maximum = 86'400;

    explicit SecondsField(ExportSettingsModel& settings, QWidget* parent = nullptr);

protected:
    Reading store(const QString& text) override;
    bool meansStoredValue(const QString& text) const override;
    QString storedText() const override;

private:
    ExportSettingsModel& settings_;
};

// The interval in source frames, a whole number from 0 to ten million.
class FramesField : public NumberField {
    Q_OBJECT
public:
    static constexpr std::int64_t maximum = 10'000'000;

    explicit FramesField(ExportSettingsModel& settings, QWidget* parent = nullptr);

protected:
    Reading store(const QString& text) override;
    bool meansStoredValue(const QString& text) const override;
    QString storedText() const override;

private:
    ExportSettingsModel& settings_;
};

// The in or out point of an interval export: a time such as "1:30", "01:02:03.5" or "90"
// seconds. Empty is no point, the start or the end of the video.
class PointField : public NumberField {
    Q_OBJECT
public:
    enum class End { in, out };

    PointField(End end, ExportSettingsModel& settings, QWidget* parent = nullptr);

protected:
    Reading store(const QString& text) override;
    bool meansStoredValue(const QString& text) const override;
    QString storedText() const override;

private:
    std::optional<double> stored() const;

    End end_;
    ExportSettingsModel& settings_;
};

} // namespace kf

#pragma once

#include "app/controls/NumberField.h"

namespace kf {

class ExtractionViewModel;

// The interval in seconds, a decimal number.
class SecondsField : public NumberField {
    Q_OBJECT
public:
    explicit SecondsField(ExtractionViewModel& vm, QWidget* parent = nullptr);

protected:
    void store(const QString& text) override;
    bool meansStoredValue(const QString& text) const override;
    QString storedText() const override;

private:
    ExtractionViewModel& vm_;
};

// The interval in source frames, a whole number.
class FramesField : public NumberField {
    Q_OBJECT
public:
    explicit FramesField(ExtractionViewModel& vm, QWidget* parent = nullptr);

protected:
    void store(const QString& text) override;
    bool meansStoredValue(const QString& text) const override;
    QString storedText() const override;

private:
    ExtractionViewModel& vm_;
};

} // namespace kf

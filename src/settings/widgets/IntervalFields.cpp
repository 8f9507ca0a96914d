#include "settings/widgets/IntervalFields.h"

#include "state/ExtractionViewModel.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <cmath>
#include <optional>

namespace kf {

namespace {

// Zero and negative numbers are numbers too: the view model takes them and reports that
// nothing can be exported.
QValidator* decimalValidator() {
    auto* validator = new QDoubleValidator;
    validator->setNotation(QDoubleValidator::StandardNotation);
    return validator;
}

std::optional<double> decimalFrom(const QString& text) {
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> integerFrom(const QString& text) {
    bool ok = false;
    const qlonglong value = QLocale().toLongLong(text, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

SecondsField::SecondsField(ExtractionViewModel& vm, QWidget* parent)
    : NumberField(QStringLiteral("Seconds"), decimalValidator(), parent), vm_(vm) {
    showStoredValue();
    connect(&vm, &ExtractionViewModel::intervalSecondsChanged, this,
            &SecondsField::showStoredValue);
}

void SecondsField::store(const QString& text) {
    if (const std::optional<double> seconds = decimalFrom(text))
        vm_.setIntervalSeconds(*seconds);
}

bool SecondsField::meansStoredValue(const QString& text) const {
    return decimalFrom(text) == vm_.intervalSeconds();
}

QString SecondsField::storedText() const {
    return QLocale().toString(vm_.intervalSeconds(), 'f', QLocale::FloatingPointShortest);
}

FramesField::FramesField(ExtractionViewModel& vm, QWidget* parent)
    : NumberField(QStringLiteral("Frames"), new QIntValidator, parent), vm_(vm) {
    showStoredValue();
    connect(&vm, &ExtractionViewModel::intervalFramesChanged, this, &FramesField::showStoredValue);
}

void FramesField::store(const QString& text) {
    if (const std::optional<std::int64_t> frames = integerFrom(text))
        vm_.setIntervalFrames(*frames);
}

bool FramesField::meansStoredValue(const QString& text) const {
    return integerFrom(text) == vm_.intervalFrames();
}

QString FramesField::storedText() const {
    return QLocale().toString(qlonglong(vm_.intervalFrames()));
}

} // namespace kf

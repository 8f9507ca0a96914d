/*
 * Three NumberField subclasses turn typed text into the interval and the in/out points held in
 * ExportSettingsModel. For each field, store parses the text and writes the model when the text
 * reads as a value or as empty. It returns whether it found a number, nothing yet, or a refusal
 * with its message. meansStoredValue tells whether some text already stands for the stored value,
 * and storedText formats that value so it reads back the same. The anonymous-namespace helpers do
 * the parsing, and reportRefusals mirrors each field's refusal into the model.
 */
#include "settings/widgets/IntervalFields.h"

#include "extraction/TimeText.h"
#include "state/ExportSettingsModel.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kf {

namespace {

QString notANumber() {
    return QCoreApplication::translate("kf::IntervalFields", "Type a number, such as 2 or 0.5");
}
QString wholeFrames() {
    return QCoreApplication::translate("kf::IntervalFields",
                                       "Frames are whole numbers: type 1, 2, 3\u2026");
}

// Text with no number in it yet, such as an empty field or a lone sign.
bool hasNoNumberYet(const QString& text) {
    // Matches text such as "", "  ", "-", "+." or ",", but not "1".
    static const QRegularExpression pattern(QStringLiteral("^\\s*[-+]?[.,]?\\s*$"));
    return pattern.match(text).hasMatch();
}

// The text with every decimal mark made a point, or none when it is not one plain number
// ("1,5", "1.5", "-.5", "3"; not "1.000,5" or "1e3").
std::optional<QString> normalisedDecimal(QString text) {
    text = text.trimmed();
    const QString localeMark = QLocale().decimalPoint();
    // A locale mark other than the point is made a point, and then any comma is too, so "1,5"
    // becomes "1.5" in every locale; "1.000,5" becomes "1.000.5", which the pattern refuses.
    if (!localeMark.isEmpty() && localeMark != QLatin1String("."))
        text.replace(localeMark, QStringLiteral("."));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // Accepts "3", "3.", ".5" and "-.5"; an exponent or a second point fails.
    static const QRegularExpression pattern(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    return text;
}

std::optional<double> decimalFrom(const QString& text) {
    const std::optional<QString> plain = normalisedDecimal(text);
    if (!plain)
        return std::nullopt;
    bool ok = false;
    // The C locale reads the point-only text the same way whatever the user's locale; a result
    // that is not finite is refused.
    const double value = QLocale::c().toDouble(*plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A whole number, kept within 0…maximum (digits beyond any integer count as the maximum).
std::optional<std::int64_t> wholeFrom(const QString& text, std::int64_t maximum) {
    const QString trimmed = text.trimmed();
    static const QRegularExpression pattern(QStringLiteral("^[-+]?\\d+$"));
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    // Any negative, such as "-5", gives 0 at once without being parsed.
    if (trimmed.startsWith(QLatin1Char('-')))
        return 0;
    bool ok = false;
    const qlonglong value = QLocale::c().toLongLong(trimmed, &ok);
    // "12000000" with a maximum of ten million gives ten million; digits too long for qlonglong
    // fail to parse and also give the maximum.
    return ok ? std::clamp<std::int64_t>(value, 0, maximum) : maximum;
}

// While a field refuses its text, the model describes no export: no count, no Export, and
// `reason` in the footer.
void reportRefusals(NumberField& field, ExportSettingsModel& settings, const QString& reason) {
    QObject::connect(
        &field, &NumberField::hintChanged, &settings, [&settings, reason](const QString& hint) {
            // The model gets the field's fixed reason, not the hint text, and the refusal is
            // cleared as soon as the hint is empty.
            settings.setIntervalEntryRefusal(hint.isEmpty() ? std::nullopt : std::optional(reason));
        });
}

} // namespace

SecondsField::SecondsField(ExportSettingsModel& settings, QWidget* parent)
    : NumberField(tr("Seconds"), tr("Interval in seconds"), parent), settings_(settings) {
    reportRefusals(*this, settings, tr("Type the interval as a number of seconds."));
    showStoredValue();
    connect(&settings, &ExportSettingsModel::intervalSecondsChanged, this,
            &SecondsField::showStoredValue);
}

NumberField::Reading SecondsField::store(const QString& text) {
    if (hasNoNumberYet(text)) {
        // An empty or sign-only field stores 0 rather than keeping the last value.
        settings_.setIntervalSeconds(0);
        return {Reading::Kind::noNumberYet, {}};
    }
    const std::optional<double> seconds = decimalFrom(text);
    if (!seconds)
        return {Reading::Kind::refused, notANumber()};
    // Out-of-range numbers are stored clamped: "-2" stores 0 and "100000" stores 86400. Refused
    // text returns above without touching the model.
    settings_.setIntervalSeconds(std::clamp(*seconds, 0.0, maximum));
    return {Reading::Kind::number, {}};
}

bool SecondsField::meansStoredValue(const QString& text) const {
    if (hasNoNumberYet(text))
        return false;
    // Unreadable text gives nullopt, which never equals the stored number; the comparison is
    // exact, so "1.50" means a stored 1.5.
    return decimalFrom(text) == settings_.intervalSeconds();
}

QString SecondsField::storedText() const {
    // No grouping: "1,000" would read back as one second.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Produces the shortest text that reads back as the same double, such as "0.5", or "0,5" in a
    // comma locale, which decimalFrom accepts.
    return locale.toString(settings_.intervalSeconds(), 'f', QLocale::FloatingPointShortest);
}

FramesField::FramesField(ExportSettingsModel& settings, QWidget* parent)
    : NumberField(tr("Frames"), tr("Interval in frames"), parent), settings_(settings) {
    reportRefusals(*this, settings, tr("Type the interval as a whole number of frames."));
    showStoredValue();
    connect(&settings, &ExportSettingsModel::intervalFramesChanged, this,
            &FramesField::showStoredValue);
}

NumberField::Reading FramesField::store(const QString& text) {
    if (hasNoNumberYet(text)) {
        settings_.setIntervalFrames(0);
        return {Reading::Kind::noNumberYet, {}};
    }
    // wholeFrom clamps, so "-3" stores 0 and "20000000" stores the maximum.
    if (const std::optional<std::int64_t> frames = wholeFrom(text, maximum)) {
        settings_.setIntervalFrames(*frames);
        return {Reading::Kind::number, {}};
    }
    // A fraction is refused outright rather than read without its point ("1.5" is not 15).
    return {Reading::Kind::refused, decimalFrom(text) ? wholeFrames() : notANumber()};
}

bool FramesField::meansStoredValue(const QString& text) const {
    if (hasNoNumberYet(text))
        return false;
    const QString trimmed = text.trimmed();
    bool ok = false;
    // The text is parsed directly rather than through wholeFrom, so text that was clamped on
    // storing, such as "-3", does not count as the stored value.
    const qlonglong value = QLocale::c().toLongLong(trimmed, &ok);
    return ok && value == settings_.intervalFrames();
}

QString FramesField::storedText() const {
    return QString::number(qlonglong(settings_.intervalFrames()));
}

} // namespace kf

namespace kf {

PointField::PointField(End end, ExportSettingsModel& settings, QWidget* parent)
    : NumberField(end == End::in ? tr("Start") : tr("End"),
                  end == End::in ? tr("In point, as a time") : tr("Out point, as a time"), parent),
      end_(end), settings_(settings) {
    reportRefusals(*this, settings,
                   end == End::in ? tr("Type the start as a time, such as 1:30.")
                                  : tr("Type the end as a time, such as 2:30."));
    showStoredValue();
    connect(&settings, &ExportSettingsModel::inOutPointsChanged, this,
            &PointField::showStoredValue);
}

std::optional<double> PointField::stored() const {
    const InOutPoints& points = settings_.inOutPoints();
    return end_ == End::in ? points.inPoint : points.outPoint;
}

NumberField::Reading PointField::store(const QString& text) {
    std::optional<double> seconds;
    // Blank text clears the point, storing none; text that does not parse is refused and leaves
    // the stored point as it was.
    if (!text.trimmed().isEmpty()) {
        seconds = parseTimeText(text);
        if (!seconds)
            return {Reading::Kind::refused, tr("Type a time, such as 1:30 or 90")};
    }
    if (end_ == End::in)
        settings_.setInPoint(seconds);
    else
        settings_.setOutPoint(seconds);
    return {seconds ? Reading::Kind::number : Reading::Kind::noNumberYet, {}};
}

bool PointField::meansStoredValue(const QString& text) const {
    // Blank text stands for the stored value only while there is no point.
    if (text.trimmed().isEmpty())
        return !stored();
    const std::optional<double> seconds = parseTimeText(text);
    return seconds && seconds == stored();
}

QString PointField::storedText() const {
    const std::optional<double> seconds = stored();
    if (!seconds)
        return {};
    // "01:30" for a whole second, "01:30.250" otherwise: what parseTimeText reads back. Rounded
    // to the millisecond, as typed: 13.2 s is 13.19999… as a double, which a frame's label would
    // cut to "00:13.199".
    const qlonglong ms = std::llround(*seconds * 1000);
    // For 5400.25 s, ms is 5400250 and whole is 5400, which is past an hour, so the text is
    // "01:30:00.250"; 90 s gives "01:30".
    const qlonglong whole = ms / 1000;
    QString text = whole < 3600 ? QString::asprintf("%02lld:%02lld", whole / 60, whole % 60)
                                : QString::asprintf("%02lld:%02lld:%02lld", whole / 3600,
                                                    (whole % 3600) / 60, whole % 60);
    if (ms % 1000 != 0)
        text += QString::asprintf(".%03lld", ms % 1000);
    return text;
}

} // namespace kf

#include "ExportSummary.h"

namespace kf {

namespace {

// "PNG" after a count of one, else "PNGs".
QString formatNames(qint64 count, ExportFormat format) {
    return displayName(format) + (count == 1 ? QString() : QStringLiteral("s"));
}

// ", 2 repeated frames left out": planned times that gave a frame written already.
QString repeatsNote(const ExtractionPipeline::Outcome& outcome) {
    if (outcome.repeated == 0)
        return {};
    return outcome.repeated == 1
               ? QStringLiteral(", 1 repeated frame left out")
               : QStringLiteral(", %1 repeated frames left out").arg(outcome.repeated);
}

// ", 28 of them keyframes": files that hold a keyframe taken for their time.
QString keyframesNote(const ExtractionPipeline::Outcome& outcome) {
    if (outcome.keyframes == 0)
        return {};
    if (outcome.keyframes == static_cast<std::int64_t>(outcome.written.size()))
        return outcome.keyframes == 1 ? QStringLiteral(", a keyframe")
                                      : QStringLiteral(", all keyframes");
    return QStringLiteral(", %1 of them keyframe%2")
        .arg(outcome.keyframes)
        .arg(outcome.keyframes == 1 ? QString() : QStringLiteral("s"));
}

ExportSummary summarizeWritten(const ExtractionPipeline::Outcome& outcome, ExportFormat format) {
    const auto n = static_cast<qint64>(outcome.written.size());
    const qint64 f = outcome.failed;
    const QString plural = formatNames(n, format);
    const QString detail = outcome.firstError
                               ? QStringLiteral(" (") + *outcome.firstError + QLatin1Char(')')
                               : QString();

    if (outcome.stoppedBy) {
        // The reason that stopped the run is the one a person must act on, whatever failed
        // before it.
        const QString reason = QStringLiteral(" (") + *outcome.stoppedBy + QLatin1Char(')');
        if (n > 0)
            return {QStringLiteral("Stopped \u2014 wrote %1 of %2 %3, %4 failed")
                            .arg(n)
                            .arg(outcome.total)
                            .arg(plural)
                            .arg(f) +
                        reason,
                    std::nullopt};
        const QString error = QStringLiteral("No frames written \u2014 stopped") + reason;
        return {failedStatusMessage(error), error};
    }
    if (f == 0)
        return {QStringLiteral("Done \u2014 wrote %1 %2").arg(n).arg(plural) +
                    keyframesNote(outcome) + repeatsNote(outcome),
                std::nullopt};
    if (n > 0)
        return {QStringLiteral("Done \u2014 wrote %1 of %2 %3, %4 failed")
                        .arg(n)
                        .arg(outcome.total)
                        .arg(plural)
                        .arg(f) +
                    keyframesNote(outcome) + repeatsNote(outcome) + detail,
                std::nullopt};
    const QString error = QStringLiteral("No frames written \u2014 all %1 failed").arg(f) + detail;
    return {failedStatusMessage(error), error};
}

} // namespace

QString cancelledStatusMessage(std::int64_t written, std::int64_t planned, ExportFormat format,
                               const QString& lead) {
    if (written == 0)
        return lead + QStringLiteral(" \u2014 nothing written");
    // "1 of 40 PNGs": the noun goes with the larger count when there are two.
    const QString of = planned > 0 ? QStringLiteral(" of %1").arg(planned) : QString();
    return lead + QStringLiteral(" \u2014 wrote %1%2 %3")
                      .arg(written)
                      .arg(of, formatNames(planned > 0 ? planned : written, format));
}

ExportSummary summarizeOutcome(const ExtractionPipeline::Outcome& outcome, ExportFormat format) {
    ExportSummary summary = summarizeWritten(outcome, format);
    const std::size_t skipped = outcome.skipped.size();
    if (skipped > 0 && !summary.lastError)
        summary.statusMessage += QStringLiteral(", skipped %1 near-duplicate%2")
                                     .arg(skipped)
                                     .arg(skipped == 1 ? QString() : QStringLiteral("s"));
    // A resumed run counts what it found done, so that its line shows the whole set complete.
    if (!outcome.kept.empty() && !summary.lastError)
        summary.statusMessage +=
            QStringLiteral(", %1 written before").arg(qint64(outcome.kept.size()));
    return summary;
}

} // namespace kf

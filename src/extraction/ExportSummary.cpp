#include "ExportSummary.h"

namespace kf {

namespace {

ExportSummary summarizeWritten(const ExtractionPipeline::Outcome& outcome, ExportFormat format) {
    const auto n = static_cast<qint64>(outcome.written.size());
    const qint64 f = outcome.failed;
    const QString plural = displayName(format) + (n == 1 ? QString() : QStringLiteral("s"));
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
        return {QStringLiteral("Done \u2014 wrote %1 %2").arg(n).arg(plural), std::nullopt};
    if (n > 0)
        return {QStringLiteral("Done \u2014 wrote %1 of %2 %3, %4 failed")
                        .arg(n)
                        .arg(outcome.total)
                        .arg(plural)
                        .arg(f) +
                    detail,
                std::nullopt};
    const QString error = QStringLiteral("No frames written \u2014 all %1 failed").arg(f) + detail;
    return {failedStatusMessage(error), error};
}

} // namespace

ExportSummary summarizeOutcome(const ExtractionPipeline::Outcome& outcome, ExportFormat format) {
    ExportSummary summary = summarizeWritten(outcome, format);
    const std::size_t skipped = outcome.skipped.size();
    if (skipped > 0 && !summary.lastError)
        summary.statusMessage += QStringLiteral(", skipped %1 near-duplicate%2")
                                     .arg(skipped)
                                     .arg(skipped == 1 ? QString() : QStringLiteral("s"));
    return summary;
}

} // namespace kf

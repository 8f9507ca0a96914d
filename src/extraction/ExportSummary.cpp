#include "ExportSummary.h"

#include <QCoreApplication>

namespace kf {

namespace {

// ", 2 repeated frames left out": planned times that gave a frame written already.
QString repeatsNote(const ExtractionPipeline::Outcome& outcome) {
    if (outcome.repeated == 0)
        return {};
    // English has no catalog: its singular and plural are two texts, each with its own plurals
    // in the other languages.
    const int n = int(outcome.repeated);
    return n == 1 ? QCoreApplication::translate("kf::ExportSummary", ", %n repeated frame left out",
                                                nullptr, n)
                  : QCoreApplication::translate("kf::ExportSummary",
                                                ", %n repeated frames left out", nullptr, n);
}

// ", 28 of them keyframes": files that hold a keyframe taken for their time.
QString keyframesNote(const ExtractionPipeline::Outcome& outcome) {
    if (outcome.keyframes == 0)
        return {};
    if (outcome.keyframes == static_cast<std::int64_t>(outcome.written.size()))
        return outcome.keyframes == 1
                   ? QCoreApplication::translate("kf::ExportSummary", ", a keyframe")
                   : QCoreApplication::translate("kf::ExportSummary", ", all keyframes");
    const int n = int(outcome.keyframes);
    return n == 1 ? QCoreApplication::translate("kf::ExportSummary", ", %n of them keyframe",
                                                nullptr, n)
                  : QCoreApplication::translate("kf::ExportSummary", ", %n of them keyframes",
                                                nullptr, n);
}

ExportSummary summarizeWritten(const ExtractionPipeline::Outcome& outcome, ExportFormat format) {
    const auto n = static_cast<qint64>(outcome.written.size());
    const qint64 f = outcome.failed;
    const QString plural = countedFormatName(n, format);
    const QString detail = outcome.firstError
                               ? QStringLiteral(" (") + *outcome.firstError + QLatin1Char(')')
                               : QString();

    if (outcome.stoppedBy) {
        // The reason that stopped the run is the one a person must act on, whatever failed
        // before it.
        if (n > 0)
            //: %1 of %n written; %2 is the image format; %3 failed; %4 is why it stopped.
            return {QCoreApplication::translate("kf::ExportSummary",
                                                "Stopped — wrote %1 of %n %2, %3 failed (%4)",
                                                nullptr, int(outcome.total))
                        .arg(n)
                        .arg(plural)
                        .arg(f)
                        .arg(*outcome.stoppedBy),
                    std::nullopt};
        const QString error =
            QCoreApplication::translate("kf::ExportSummary", "No frames written — stopped (%1)")
                .arg(*outcome.stoppedBy);
        return {failedStatusMessage(error), error};
    }
    if (f == 0)
        return {
            QCoreApplication::translate("kf::ExportSummary", "Done — wrote %n %1", nullptr, int(n))
                    .arg(plural) +
                keyframesNote(outcome) + repeatsNote(outcome),
            std::nullopt};
    if (n > 0)
        //: %1 of %n written; %2 is the image format; %3 failed.
        return {QCoreApplication::translate("kf::ExportSummary",
                                            "Done — wrote %1 of %n %2, %3 failed", nullptr,
                                            int(outcome.total))
                        .arg(n)
                        .arg(plural)
                        .arg(f) +
                    keyframesNote(outcome) + repeatsNote(outcome) + detail,
                std::nullopt};
    const QString error =
        QCoreApplication::translate("kf::ExportSummary", "No frames written — all %n failed",
                                    nullptr, int(f)) +
        detail;
    return {failedStatusMessage(error), error};
}

} // namespace

QString countedFormatName(qint64 count, ExportFormat format) {
    //: More than one image of the format %1: "PNGs".
    return count == 1
               ? displayName(format)
               : QCoreApplication::translate("kf::ExportSummary", "%1s").arg(displayName(format));
}

QString cancelledStatusMessage(std::int64_t written, std::int64_t planned, ExportFormat format,
                               const QString& lead) {
    if (written == 0)
        //: %1 is "Cancelled" or what else stopped the export.
        return QCoreApplication::translate("kf::ExportSummary", "%1 — nothing written").arg(lead);
    // "1 of 40 PNGs": the noun goes with the larger count when there are two.
    const QString names = countedFormatName(planned > 0 ? planned : written, format);
    //: %1 is "Cancelled" or what else stopped the export; %2 is the image format.
    return planned > 0 ? QCoreApplication::translate("kf::ExportSummary", "%1 — wrote %2 of %n %3",
                                                     nullptr, int(planned))
                             .arg(lead)
                             .arg(written)
                             .arg(names)
                       : QCoreApplication::translate("kf::ExportSummary", "%1 — wrote %n %2",
                                                     nullptr, int(written))
                             .arg(lead, names);
}

ExportSummary summarizeOutcome(const ExtractionPipeline::Outcome& outcome, ExportFormat format) {
    ExportSummary summary = summarizeWritten(outcome, format);
    const std::size_t skipped = outcome.skipped.size();
    if (skipped > 0 && !summary.lastError)
        summary.statusMessage +=
            skipped == 1
                ? QCoreApplication::translate("kf::ExportSummary", ", skipped %n near-duplicate",
                                              nullptr, 1)
                : QCoreApplication::translate("kf::ExportSummary", ", skipped %n near-duplicates",
                                              nullptr, int(skipped));
    // A resumed run counts what it found done, so that its line shows the whole set complete.
    if (!outcome.kept.empty() && !summary.lastError)
        summary.statusMessage +=
            QCoreApplication::translate("kf::ExportSummary", ", %1 written before")
                .arg(qint64(outcome.kept.size()));
    return summary;
}

} // namespace kf

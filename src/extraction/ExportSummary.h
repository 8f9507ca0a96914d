#pragma once

#include "ExportFormat.h"
#include "ExtractionPipeline.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

namespace kf {

// The one-line account of a finished export, shown in the window and printed by the command
// line, and the error it stands for when nothing was written. A run that stopped early says
// "Stopped" and why.
struct ExportSummary {
    QString statusMessage;
    std::optional<QString> lastError;
};

// "PNG" after a count of one, else "PNGs", as the summaries count files.
QString countedFormatName(qint64 count, ExportFormat format);

ExportSummary summarizeOutcome(const ExtractionPipeline::Outcome& outcome, ExportFormat format);

// "Cancelled — wrote 12 of 40 PNGs": the files written before the stop out of those planned
// (without "of …" when `planned` is not known, 0), or "Cancelled — nothing written". `lead`
// takes the place of "Cancelled" where the stop had another cause than the person's Cancel.
QString cancelledStatusMessage(
    std::int64_t written, std::int64_t planned, ExportFormat format,
    const QString& lead = QCoreApplication::translate("kf::ExportSummary", "Cancelled"));

inline QString failedStatusMessage(const QString& error) {
    return QCoreApplication::translate("kf::ExportSummary", "Failed: %1").arg(error);
}

} // namespace kf

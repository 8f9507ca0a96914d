#pragma once

#include "ExportFormat.h"
#include "ExtractionPipeline.h"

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

ExportSummary summarizeOutcome(const ExtractionPipeline::Outcome& outcome, ExportFormat format);

inline const QString& cancelledStatusMessage() {
    static const QString text = QStringLiteral("Cancelled \u2014 partial frames remain on disk");
    return text;
}

inline QString failedStatusMessage(const QString& error) {
    return QStringLiteral("Failed: ") + error;
}

} // namespace kf

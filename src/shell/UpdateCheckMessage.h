#pragma once

class QWidget;

namespace kf {

struct UpdateCheckResult;

// Tells the outcome of "Check for Updates…" in a window-modal message box, offering the download
// page when a newer version names one.
void showUpdateCheckResult(QWidget* parent, const UpdateCheckResult& result);

} // namespace kf

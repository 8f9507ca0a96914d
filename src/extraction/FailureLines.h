#pragma once

#include <QString>

namespace kf {

// Writes one line about a frame that failed ("frame failed at 4s: …") to standard output,
// whole, whichever thread calls.
void writeFailureLine(const QString& line);

} // namespace kf

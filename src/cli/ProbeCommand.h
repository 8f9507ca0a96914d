#pragma once

#include <QStringList>

namespace kf::cli {

class InterruptWatcher;

// `kestrel-frames probe [--json] VIDEO...`; returns the exit status.
int runProbe(const QStringList& arguments, const InterruptWatcher& interrupt);

} // namespace kf::cli

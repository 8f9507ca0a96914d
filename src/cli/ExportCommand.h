#pragma once

#include <QStringList>

namespace kf::cli {

class InterruptWatcher;

// `kestrel-frames export [options] VIDEO...`; returns the exit status. Ctrl+C stops the run
// through `interrupt`.
int runExport(const QStringList& arguments, const InterruptWatcher& interrupt);

} // namespace kf::cli

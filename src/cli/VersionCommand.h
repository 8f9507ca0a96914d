#pragma once

#include <QStringList>

namespace kf::cli {

class InterruptWatcher;

// `kestrel-frames version [--verbose] [--json]` (also `--version`): the program's version and
// build; verbose or JSON output adds the versions of the libraries it runs with.
int runVersion(const QStringList& arguments, const InterruptWatcher& interrupt);

} // namespace kf::cli

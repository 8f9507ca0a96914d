#pragma once

#include <QStringList>

namespace kf::cli {

class InterruptWatcher;

// `kestrel-frames sheet [options] VIDEO... -o FILE`; returns the exit status. Ctrl+C stops the
// run through `interrupt`.
int runSheet(const QStringList& arguments, const InterruptWatcher& interrupt);

} // namespace kf::cli

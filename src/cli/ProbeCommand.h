#pragma once

#include <QStringList>

namespace kf::cli {

// `kestrel-frames probe [--json] VIDEO...`; returns the exit status.
int runProbe(const QStringList& arguments);

} // namespace kf::cli

#pragma once

#include <QString>
#include <QStringList>

namespace kf::cli {

class InterruptWatcher;

QString scenesUsage();

// `kestrel-frames scenes [options] VIDEO...`: finds each video's shots and prints when each
// starts, as text, JSON lines or CSV markers; returns the exit status. Ctrl+C stops it through
// `interrupt`.
int runScenes(const QStringList& arguments, const InterruptWatcher& interrupt);

} // namespace kf::cli

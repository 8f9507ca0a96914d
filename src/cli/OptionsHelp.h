#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

namespace kf::cli {

// The options of a command as --help lists them: names, value name and description, aligned.
QString optionsHelp(const QList<QCommandLineOption>& options);

} // namespace kf::cli

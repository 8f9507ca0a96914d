#pragma once

#include <QStringList>

namespace kf::cli {

// Options whose value may be left out: "--scenes", "--scenes 0.7" and "--scenes=0.7" all work.
// The parser wants one form, so each of `names` becomes "--NAME=VALUE" when a number follows
// it, and "--NAME=" (the default) when anything else does. After "--" nothing is an option.
QStringList joinOptionalValues(const QStringList& arguments, const QStringList& names);

} // namespace kf::cli

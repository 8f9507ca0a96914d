#pragma once

#include <QString>

// What the build knows about itself. Kept in one generated source file, so that a new commit or
// another site host recompiles that file alone.
namespace kf::build {

// The program's version, e.g. "0.1.0".
QString version();
// The commit the program was built from (short hash), or "unknown" outside a git checkout.
QString commit();
// The host of the maker's web site this build was configured with; empty when it has none.
QString siteHost();

} // namespace kf::build

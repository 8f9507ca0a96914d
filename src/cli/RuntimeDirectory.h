#pragma once

namespace kf::cli {

// Without XDG_RUNTIME_DIR (a session started without a login manager, sudo, a container) Qt
// falls back to a private folder of its own in the temporary folder and warns about it at every
// start. This names that same folder before Qt looks, once it exists as the user's own and
// private (0700), so the start says nothing; a folder that is not safe is left to Qt, which then
// says why.
void provideRuntimeDirectory();

} // namespace kf::cli

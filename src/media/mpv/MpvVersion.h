#pragma once

#include "media/LibraryVersions.h"

namespace kf {

// libmpv, as a player core reports it, with its client API; the API's version alone when no core
// starts.
LibraryVersion mpvVersion();

} // namespace kf

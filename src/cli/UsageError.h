#pragma once

#include "media/Error.h"

namespace kf::cli {

// Arguments that do not make a valid command; its text says what to change.
class UsageError : public Error {
public:
    using Error::Error;
};

} // namespace kf::cli

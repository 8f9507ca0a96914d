#include "MediaError.h"

namespace kf {

MediaError MediaError::interruptedError() {
    return {Code::interrupted, QStringLiteral("The operation was interrupted.")};
}

} // namespace kf

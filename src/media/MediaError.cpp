/*
 * Builds the translated error a media request reports when stopped before finishing.
 */
#include "MediaError.h"

#include <QCoreApplication>

namespace kf {

MediaError MediaError::interruptedError() {
    return {Code::interrupted,
            QCoreApplication::translate("kf::media", "The operation was interrupted.")};
}

} // namespace kf

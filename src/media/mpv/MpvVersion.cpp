/*
 * Reports libmpv's version. The client API version is always available; a throwaway core, started
 * with configuration, scripts, terminal and outputs switched off, is then asked for its own
 * version string. If the core cannot be created or initialised, or gives no string, the API text
 * alone is returned.
 */
#include "MpvVersion.h"

#include <mpv/client.h>

#include <memory>
#include <utility>

namespace kf {

namespace {

struct MpvDestroyer {
    void operator()(mpv_handle* handle) const { mpv_terminate_destroy(handle); }
};

// mpv's own version is a property of a player core: one is started, with no configuration,
// scripts, terminal or outputs, and asked.
QString coreVersion() {
    const unsigned long api = mpv_client_api_version();
    // The major number sits in the upper 16 bits and the minor in the lower: 0x20005 gives "client
    // API 2.5".
    const QString apiText = QStringLiteral("client API %1.%2").arg(api >> 16).arg(api & 0xffff);
    const std::unique_ptr<mpv_handle, MpvDestroyer> mpv(mpv_create());
    if (!mpv)
        return apiText;
    // Failures to set these are not checked; only mpv_initialize decides whether the core is
    // asked.
    for (const auto& [name, value] : {std::pair{"config", "no"},
                                      {"load-scripts", "no"},
                                      {"ytdl", "no"},
                                      {"osc", "no"},
                                      {"input-default-bindings", "no"},
                                      {"terminal", "no"},
                                      {"vo", "null"},
                                      {"ao", "null"}})
        mpv_set_option_string(mpv.get(), name, value);
    if (mpv_initialize(mpv.get()) < 0)
        return apiText;
    char* version = mpv_get_property_string(mpv.get(), "mpv-version");
    if (!version)
        return apiText;
    QString text = QString::fromUtf8(version);
    // The string belongs to mpv and is released with mpv_free once it has been copied into text.
    mpv_free(version);
    // The leading "mpv " is dropped, since the result is shown after the name "libmpv".
    if (text.startsWith(QLatin1String("mpv ")))
        text = text.mid(4);
    return text + QStringLiteral(" (") + apiText + QLatin1Char(')');
}

} // namespace

LibraryVersion mpvVersion() {
    return {QStringLiteral("libmpv"), coreVersion()};
}

} // namespace kf

/*
 * Guesses which sound servers and devices this machine has, from environment variables and from
 * files in the runtime folder and under /dev, without connecting to anything. ofThisMachine fills
 * the four flags of SoundFacilities, and audioOutputList turns them into mpv's comma-separated
 * output list in a fixed order of preference, always ending with "null".
 */
#include "media/mpv/AudioOutputs.h"

#include <QByteArrayList>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace kf {

namespace {

bool anyEntryStartsWith(const QString& folder, const QString& prefix) {
    // A missing or unreadable folder lists nothing and so gives false; QDir::System lets sockets
    // and device files match, which is what lives in /dev/snd and /dev/shm.
    const QStringList entries =
        QDir(folder).entryList({prefix + QLatin1Char('*')}, QDir::AllEntries | QDir::System);
    return !entries.isEmpty();
}

} // namespace

SoundFacilities SoundFacilities::ofThisMachine() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // PIPEWIRE_RUNTIME_DIR overrides XDG_RUNTIME_DIR; with neither set the folder is empty and
    // PipeWire counts as absent rather than looking for a socket at the root.
    const QString pipeWireFolder = qEnvironmentVariable("PIPEWIRE_RUNTIME_DIR", runtime);
    const QString pipeWireName =
        qEnvironmentVariable("PIPEWIRE_REMOTE", QStringLiteral("pipewire-0"));
    SoundFacilities facilities;
    facilities.pipeWire = !pipeWireFolder.isEmpty() &&
                          QFileInfo::exists(pipeWireFolder + QLatin1Char('/') + pipeWireName);
    facilities.pulse =
        qEnvironmentVariableIsSet("PULSE_SERVER") ||
        (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/pulse/native")));
    facilities.jack = qEnvironmentVariableIsSet("JACK_DEFAULT_SERVER") ||
                      anyEntryStartsWith(QStringLiteral("/dev/shm"), QStringLiteral("jack"));
    facilities.alsa = anyEntryStartsWith(QStringLiteral("/dev/snd"), QStringLiteral("pcm"));
    return facilities;
}

QByteArray audioOutputList(const SoundFacilities& facilities) {
    QByteArrayList outputs;
    if (facilities.pipeWire)
        outputs << "pipewire";
    if (facilities.pulse)
        outputs << "pulse";
    if (facilities.jack)
        outputs << "jack";
    if (facilities.alsa)
        outputs << "alsa";
    // For example, PipeWire and ALSA alone give "pipewire,alsa,null"; nothing found gives "null".
    outputs << "null";
    return outputs.join(',');
}

} // namespace kf

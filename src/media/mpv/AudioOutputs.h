#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kf {

// What the machine offers for sound, as far as can be told without opening anything.
struct SoundFacilities {
    bool pipeWire = false; // a PipeWire server's socket
    bool pulse = false;    // a PulseAudio server (or PipeWire's stand-in for one)
    bool jack = false;     // a running JACK server
    bool alsa = false;     // sound cards with playback or capture devices

    // This machine's, from the environment, the runtime folder and /dev.
    static SoundFacilities ofThisMachine();
};

// mpv's "ao" list for these facilities: only the outputs that can work, then "null". mpv tries
// each in turn, and every one that fails (a missing server, no sound card) prints several lines
// of its library's complaints on standard error, which we cannot route; with "null" last, a
// machine without sound plays the picture silently.
QByteArray audioOutputList(const SoundFacilities& facilities);

} // namespace kf

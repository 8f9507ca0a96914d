#pragma once

#include <QtGlobal>
#include <qnamespace.h>

#include <optional>

namespace kf {

// What a key does to the strip, resolved against the strip's state at the moment it is pressed.
struct StripKeyAction {
    enum class Kind {
        setZoom,         // zoom to `zoomLevel`
        capture,         // add the player's current frame to the capture list
        step,            // move `cells` from where the player is heading
        jump,            // move `seconds` from where the player is heading
        select,          // go to the cell `cell`
        shuttleForward,  // L
        shuttleBackward, // J
        pause,           // K
        togglePlayPause, // Space
        setInPoint,      // I: the in point at the frame shown
        setOutPoint,     // O: the out point at the frame shown
        clearInPoint,    // Shift+I: back to the start of the video
        clearOutPoint,   // Shift+O: back to the end of the video
    };

    Kind kind = Kind::togglePlayPause;
    double zoomLevel = 0;
    qint64 cells = 0;
    double seconds = 0;
    qint64 cell = 0;

    friend bool operator==(const StripKeyAction&, const StripKeyAction&) = default;
};

// The strip's state that the key table reads.
struct StripKeyState {
    double zoomLevel = 1;
    double zoomStep = 0.5;
    int cellsPerRow = 1;
    qint64 pageSize = 1;
    qint64 thumbnailCount = 0;
};

// The strip's key table: the action of a key press (or repeat) while the strip has focus, or
// none when the key is not the strip's and goes on to the window, as Ctrl+C, Ctrl+Q and Ctrl+0
// must reach the menus. Ctrl, Alt and Meta each turn a plain key into someone else's; on the
// arrows Alt jumps 30 s and, without it, Shift jumps a minute.
std::optional<StripKeyAction> stripKeyAction(int key, Qt::KeyboardModifiers modifiers,
                                             const StripKeyState& state);

} // namespace kf

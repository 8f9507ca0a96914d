/*
 * stripKeyAction reads the modifiers once. It handles the arrow and paging keys first, each with
 * its own modifier rules, then accepts the other keys only without Ctrl, Meta or Alt. The helpers
 * set just the field their kind uses and leave the rest at zero, so actions compare equal by
 * value.
 */
#include "strip/StripKeyBindings.h"

namespace kf {

namespace {

using Kind = StripKeyAction::Kind;

StripKeyAction make(Kind kind) {
    StripKeyAction action;
    action.kind = kind;
    return action;
}

StripKeyAction zoomTo(double level) {
    StripKeyAction action = make(Kind::setZoom);
    action.zoomLevel = level;
    return action;
}

StripKeyAction stepBy(qint64 cells) {
    StripKeyAction action = make(Kind::step);
    action.cells = cells;
    return action;
}

StripKeyAction jumpBy(double seconds) {
    StripKeyAction action = make(Kind::jump);
    action.seconds = seconds;
    return action;
}

StripKeyAction selectCell(qint64 cell) {
    StripKeyAction action = make(Kind::select);
    action.cell = cell;
    return action;
}

} // namespace

std::optional<StripKeyAction> stripKeyAction(int key, Qt::KeyboardModifiers modifiers,
                                             const StripKeyState& state) {
    // Ctrl is the menus' key; Meta plays the part of the Mac's Control key.
    const bool command = modifiers & (Qt::ControlModifier | Qt::MetaModifier);
    const bool alt = modifiers & Qt::AltModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool plain = !command && !alt;

    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Ctrl and Meta arrows belong to the window. Alt is checked before Shift, so
        // Alt+Shift+Left jumps 30 s back.
        if (command)
            return std::nullopt;
        const int sign = key == Qt::Key_Left ? -1 : 1;
        if (alt)
            return jumpBy(sign * 30.0);
        if (shift)
            return jumpBy(sign * 60.0);
        return stepBy(sign);
    }
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // These keys take no modifier at all, not even Shift.
        if (!plain || shift)
            return std::nullopt;
        if (key == Qt::Key_Home)
            return selectCell(0);
        // With no thumbnails this selects cell −1.
        if (key == Qt::Key_End)
            return selectCell(state.thumbnailCount - 1);
        return stepBy(key == Qt::Key_PageUp ? -state.pageSize : state.pageSize);
    default:
        break;
    }

    if (!plain)
        return std::nullopt;
    switch (key) {
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        // Not clamped here: 12 + 0.5 gives 12.5, and StripModel::setZoom clamps it.
        return zoomTo(state.zoomLevel + state.zoomStep);
    case Qt::Key_Minus:
        return zoomTo(state.zoomLevel - state.zoomStep);
    case Qt::Key_0:
        return zoomTo(1);
    case Qt::Key_M:
    case Qt::Key_Q:
        return make(Kind::capture);
    case Qt::Key_Up:
        // A whole row up or down, keeping the column.
        return stepBy(-state.cellsPerRow);
    case Qt::Key_Down:
        return stepBy(state.cellsPerRow);
    case Qt::Key_L:
        return make(Kind::shuttleForward);
    case Qt::Key_J:
        return make(Kind::shuttleBackward);
    case Qt::Key_K:
        return make(Kind::pause);
    case Qt::Key_Space:
        return make(Kind::togglePlayPause);
    case Qt::Key_I:
        return make(shift ? Kind::clearInPoint : Kind::setInPoint);
    case Qt::Key_O:
        return make(shift ? Kind::clearOutPoint : Kind::setOutPoint);
    default:
        return std::nullopt;
    }
}

} // namespace kf

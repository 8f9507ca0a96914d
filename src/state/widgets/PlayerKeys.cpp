/*
 * Watches every key press in the application and handles those sent to widgets inside the visible
 * pane, outside text inputs and outside the strip. Keys are mapped through stripKeyAction, the
 * strip's key table, and carried out on the loaded video's player, the captured times or the
 * export settings model. A key the player owns is consumed even when there is no player, so it
 * reaches no widget. Keys the player does not use, such as zoom and cell keys, are passed on.
 */
#include "state/widgets/PlayerKeys.h"

#include "media/Player.h"
#include "state/CapturedTimes.h"
#include "state/ExportSettingsModel.h"
#include "state/LoadedVideo.h"
#include "strip/Shuttle.h"
#include "strip/StripKeyBindings.h"
#include "strip/StripNavigation.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kf {

namespace {

// An editable combo box counts as a text input because its line edit takes typing; a non-editable
// one does not.
bool isTextInput(QObject* object) {
    return qobject_cast<QLineEdit*>(object) || qobject_cast<QTextEdit*>(object) ||
           qobject_cast<QPlainTextEdit*>(object) || qobject_cast<QAbstractSpinBox*>(object) ||
           (qobject_cast<QComboBox*>(object) && static_cast<QComboBox*>(object)->isEditable());
}

} // namespace

PlayerKeys::PlayerKeys(QWidget& pane, const LoadedVideo& video, CapturedTimes& captures,
                       ExportSettingsModel& settings)
    : QObject(&pane), pane_(pane), video_(video), captures_(captures), settings_(settings) {
    // A focused button would take Space before the pane ever saw it.
    qApp->installEventFilter(this);
}

PlayerKeys::~PlayerKeys() {
    // The filter sits on the application, so it has to be removed together with this object.
    qApp->removeEventFilter(this);
}

bool PlayerKeys::isOurs(QObject* receiver) const {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || isTextInput(widget))
        return false;
    if (widget != &pane_ && !pane_.isAncestorOf(widget))
        return false;
    // When no strip is set, the strip check is skipped.
    return !(strip_ && (widget == strip_ || strip_->isAncestorOf(widget)));
}

bool PlayerKeys::eventFilter(QObject* watched, QEvent* event) {
    // All other events, and key presses the pane should not take, pass on untouched.
    if (event->type() != QEvent::KeyPress || !pane_.isVisible() || !isOurs(watched))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return handleKey(key->key(), key->modifiers());
}

bool PlayerKeys::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    // U mutes and unmutes: M, the usual key, captures a frame.
    if (key == Qt::Key_U && !(modifiers & ~Qt::KeyboardModifiers(Qt::KeypadModifier))) {
        if (Player* player = video_.player())
            player->setMuted(!player->isMuted());
        return true;
    }
    const auto action = stripKeyAction(key, modifiers, {});
    if (!action)
        return false;
    Player* player = video_.player();
    using Kind = StripKeyAction::Kind;
    switch (action->kind) {
    case Kind::step:
        // Up and Down move between rows of the strip; the player has none.
        if (key != Qt::Key_Left && key != Qt::Key_Right)
            return false;
        if (player)
            player->stepFrame(action->cells > 0);
        return true;
    case Kind::jump:
        jump(action->seconds);
        return true;
    case Kind::capture:
        if (player)
            captures_.addManualTime(player->currentTime());
        return true;
    case Kind::shuttleForward:
        if (player)
            shuttle(Shuttle::forwardRate(player->rate()));
        return true;
    case Kind::shuttleBackward:
        if (player)
            shuttle(Shuttle::backwardRate(player->rate()));
        return true;
    case Kind::pause:
        if (player)
            player->pause();
        return true;
    case Kind::togglePlayPause:
        if (player) {
            if (player->isPlaying())
                player->pause();
            else
                player->play();
        }
        return true;
    case Kind::setInPoint:
        if (player)
            settings_.setInPoint(player->currentTime().seconds());
        return true;
    case Kind::setOutPoint:
        if (player)
            settings_.setOutPoint(player->currentTime().seconds());
        return true;
    case Kind::clearInPoint:
        // Clearing needs no player, so it works without a video.
        settings_.setInPoint(std::nullopt);
        return true;
    case Kind::clearOutPoint:
        settings_.setOutPoint(std::nullopt);
        return true;
    case Kind::setZoom:
    case Kind::select:
        // Zoom and cell keys belong to the strip.
        return false;
    }
    return false;
}

void PlayerKeys::shuttle(double rate) {
    // Callers check the player first; it is dereferenced here without a check.
    Player* player = video_.player();
    const Shuttle::Abilities abilities{player->canPlayFastForward(), player->canPlayFastReverse(),
                                       player->canPlayReverse()};
    // A player that is not ready, or a rate it cannot play, gives a beep and leaves the rate
    // unchanged.
    if (!player->isReady() || !Shuttle::canPlay(rate, abilities)) {
        QApplication::beep();
        return;
    }
    player->setRate(rate);
}

void PlayerKeys::jump(double seconds) {
    Player* player = video_.player();
    if (!player || !video_.metadata())
        return;
    // A negative duration is clamped to 0 before the jump target is computed.
    player->seek(StripNavigation::jumpTarget(player->currentTime(), seconds,
                                             std::max(video_.metadata()->duration, 0.0)));
}

} // namespace kf

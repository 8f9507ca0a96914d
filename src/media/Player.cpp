#include "media/Player.h"

#include "media/Error.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtGlobal>

#include <mpv/client.h>

#include <algorithm>
#include <clocale>
#include <cmath>

namespace kf {

namespace {

// Ids of observed properties (the reply_userdata of their change events).
enum ObservedProperty : quint64 { TimePos = 1, Pause, EofReached, Duration, Seekable };

// Command replies: seeks use their own id (counting from 1), the load uses this tag.
constexpr quint64 kLoadReply = quint64(1) << 63;

constexpr int kObserverIntervalMs = 1000 / 30;

quint64 nextItemId() {
    static std::atomic<quint64> counter{0};
    return ++counter;
}

// Completions are delivered from the event loop, never inside the call that caused them, and
// through the application object so that they still arrive after the player is gone.
void deliver(std::function<void(bool)> completion, bool finished) {
    if (!completion) {
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [completion = std::move(completion), finished] { completion(finished); },
        Qt::QueuedConnection);
}

void setOption(mpv_handle* mpv, const char* name, const char* value) {
    if (const int error = mpv_set_option_string(mpv, name, value); error < 0) {
        throw Error(QStringLiteral("The video player could not be set up (%1=%2: %3).")
                        .arg(QString::fromUtf8(name), QString::fromUtf8(value),
                             QString::fromUtf8(mpv_error_string(error))));
    }
}

} // namespace

void Player::MpvDestroyer::operator()(mpv_handle* handle) const {
    mpv_terminate_destroy(handle);
}

Player::Player(std::filesystem::path source, Options options, QObject* parent)
    : QObject(parent), source_(std::filesystem::absolute(std::move(source))),
      itemId_(nextItemId()) {
    // libmpv refuses to start under a locale whose numbers are not written the C way.
    std::setlocale(LC_NUMERIC, "C");
    mpv_.reset(mpv_create());
    if (!mpv_) {
        throw Error(QStringLiteral("The video player could not be started."));
    }
    mpv_handle* mpv = mpv_.get();
    // A private player: no user configuration, scripts, key bindings, on-screen controller or
    // terminal output may change what it shows.
    setOption(mpv, "config", "no");
    setOption(mpv, "load-scripts", "no");
    setOption(mpv, "ytdl", "no");
    setOption(mpv, "osc", "no");
    setOption(mpv, "input-default-bindings", "no");
    setOption(mpv, "terminal", "no");
    setOption(mpv, "osd-level", "0");
    // One file and nothing it refers to (playlists, linked chapters).
    setOption(mpv, "access-references", "no");
    // Exported frames never carry subtitles; the picture shows what an export would write.
    setOption(mpv, "sid", "no");
    setOption(mpv, "idle", "yes");
    // Stay on the last frame at the end instead of unloading the file.
    setOption(mpv, "keep-open", "yes");
    setOption(mpv, "pause", "yes");
    setOption(mpv, "hr-seek", "yes");
    if (options.headless) {
        setOption(mpv, "vo", "null");
        setOption(mpv, "ao", "null");
    } else {
        setOption(mpv, "vo", "libmpv");
        // Software decoding only (backward play breaks with hardware decoders): load no
        // hardware interop either.
        setOption(mpv, "gpu-hwdec-interop", "no");
    }
    if (const int error = mpv_initialize(mpv); error < 0) {
        throw Error(QStringLiteral("The video player could not be started (%1).")
                        .arg(QString::fromUtf8(mpv_error_string(error))));
    }
    // KF_MPV_LOG=1 shows mpv's detailed log when a video misbehaves.
    mpv_request_log_messages(mpv, qEnvironmentVariableIsSet("KF_MPV_LOG") ? "v" : "error");
    mpv_observe_property(mpv, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv, Pause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv, EofReached, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv, Duration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv, Seekable, "seekable", MPV_FORMAT_FLAG);

    // Runs on an mpv thread: only post one drain at a time to the GUI thread.
    mpv_set_wakeup_callback(
        mpv,
        [](void* context) {
            auto* self = static_cast<Player*>(context);
            if (!self->wakeupPosted_.exchange(true)) {
                QMetaObject::invokeMethod(self, &Player::drainEvents, Qt::QueuedConnection);
            }
        },
        this);

    observerTimer_.setInterval(kObserverIntervalMs);
    observerTimer_.setTimerType(Qt::PreciseTimer);
    connect(&observerTimer_, &QTimer::timeout, this, &Player::notifyTimeObservers);

    if (options.headless) {
        loadFile();
    }
}

Player::~Player() {
    Q_EMIT closing();
    // After this returns no wakeup runs; drains already posted die with this object.
    mpv_set_wakeup_callback(mpv_.get(), nullptr, nullptr);
    if (seek_) {
        finishSeek(false);
    }
}

bool Player::canPlayFastForward() const {
    return loaded_;
}

bool Player::canPlayFastReverse() const {
    return loaded_ && seekable_;
}

bool Player::canPlayReverse() const {
    return loaded_ && seekable_;
}

void Player::renderContextReady() {
    if (!loadRequested_) {
        loadFile();
    }
}

void Player::renderContextLost() {
    // mpv gives up the picture with its render context, and a file without sound ends with it.
    // Load the file again, where it was, once a new render context exists.
    if (loadRequested_) {
        loadRequested_ = false;
        lostEntryId_ = entryId_;
        resumeAt_ = loaded_ ? currentTime_ : MediaTime::invalid();
    }
}

void Player::loadFile() {
    loadRequested_ = true;
    const std::string path = source_.string();
    const char* command[] = {"loadfile", path.c_str(), "replace", nullptr};
    mpv_command_async(mpv_.get(), kLoadReply, command);
}

void Player::seek(MediaTime time, std::function<void(bool finished)> completion) {
    if (seek_) {
        finishSeek(false);
    }
    if (!time.isNumeric()) {
        deliver(std::move(completion), false);
        return;
    }
    seek_ = PendingSeek{0, time, std::move(completion), SeekStage::WaitingForLoad};
    if (loaded_) {
        sendSeek();
    }
}

void Player::sendSeek() {
    seek_->id = nextSeekId_++;
    seek_->stage = SeekStage::Sent;
    const QByteArray target = QByteArray::number(seek_->time.seconds(), 'f', 9);
    const char* command[] = {"seek", target.constData(), "absolute+exact", nullptr};
    mpv_command_async(mpv_.get(), seek_->id, command);
}

void Player::finishSeek(bool finished) {
    deliver(std::move(seek_->completion), finished);
    seek_.reset();
}

void Player::stepFrame(bool forward) {
    if (!loaded_) {
        return;
    }
    // A step is a seek of its own: it replaces a pending one.
    if (seek_) {
        finishSeek(false);
    }
    // mpv swaps the meaning of the two step commands while playing backwards.
    const char* command[] = {forward != backward_ ? "frame-step" : "frame-back-step", nullptr};
    mpv_command_async(mpv_.get(), 0, command);
    paused_ = true;
    updatePlaying();
}

void Player::play() {
    setRate(1);
}

void Player::pause() {
    setPauseProperty(true);
}

double Player::rate() const {
    if (paused_) {
        return 0;
    }
    return backward_ ? -speed_ : speed_;
}

void Player::setRate(double rate) {
    if (rate == 0 || !std::isfinite(rate)) {
        pause();
        return;
    }
    setDirection(rate < 0);
    speed_ = std::abs(rate);
    mpv_set_property_async(mpv_.get(), 0, "speed", MPV_FORMAT_DOUBLE, &speed_);
    if (!backward_ && atEnd_ && loaded_) {
        seek(MediaTime::zero());
    }
    setPauseProperty(false);
}

void Player::setDirection(bool backward) {
    if (backward == backward_) {
        return;
    }
    backward_ = backward;
    // libmpv 0.35 names the property play-dir (later releases call it play-direction).
    const char* value = backward ? "backward" : "forward";
    mpv_set_property_async(mpv_.get(), 0, "play-dir", MPV_FORMAT_STRING, &value);
    // Turning around makes mpv seek to where it is, which would swallow a seek of ours that it
    // has not carried out yet: ask for ours again after it.
    if (seek_ && seek_->stage != SeekStage::WaitingForLoad) {
        sendSeek();
    }
}

void Player::setPauseProperty(bool paused) {
    paused_ = paused;
    int flag = paused ? 1 : 0;
    mpv_set_property_async(mpv_.get(), 0, "pause", MPV_FORMAT_FLAG, &flag);
    updatePlaying();
}

int Player::addPeriodicTimeObserver(std::function<void(MediaTime)> observer) {
    const int id = nextObserverId_++;
    observers_.emplace(id, std::move(observer));
    return id;
}

void Player::removeTimeObserver(int id) {
    observers_.erase(id);
}

void Player::notifyTimeObservers() {
    QPointer<Player> alive(this);
    std::vector<int> ids;
    ids.reserve(observers_.size());
    for (const auto& entry : observers_) {
        ids.push_back(entry.first);
    }
    // An observer may remove observers (itself included) or even the player.
    for (int id : ids) {
        const auto found = observers_.find(id);
        if (found == observers_.end()) {
            continue;
        }
        const auto observer = found->second;
        observer(currentTime_);
        if (!alive) {
            return;
        }
    }
}

void Player::updatePlaying() {
    const bool playing = loaded_ && !paused_ && !atEnd_;
    if (playing == playing_) {
        return;
    }
    playing_ = playing;
    if (playing) {
        observerTimer_.start();
    } else {
        observerTimer_.stop();
    }
    Q_EMIT playingChanged(playing);
}

void Player::drainEvents() {
    wakeupPosted_ = false;
    QPointer<Player> alive(this);
    while (true) {
        const mpv_event* event = mpv_wait_event(mpv_.get(), 0);
        if (event->event_id == MPV_EVENT_NONE) {
            return;
        }
        handleEvent(*event);
        if (!alive) {
            return;
        }
    }
}

void Player::handleEvent(const mpv_event& event) {
    QPointer<Player> alive(this);
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
        if (event.reply_userdata == kLoadReply) {
            if (event.error < 0) {
                Q_EMIT failed(QStringLiteral("This video could not be played (%1).")
                                  .arg(QString::fromUtf8(mpv_error_string(event.error))));
            }
        } else if (seek_ && seek_->stage == SeekStage::Sent && event.reply_userdata == seek_->id) {
            if (event.error < 0) {
                finishSeek(false);
            } else {
                seek_->stage = SeekStage::Queued;
            }
        }
        break;
    case MPV_EVENT_SEEK:
        // The first seek mpv carries out after accepting ours is ours (later ones replace it).
        if (seek_ && seek_->stage == SeekStage::Queued) {
            seek_->stage = SeekStage::Executing;
        }
        break;
    case MPV_EVENT_PLAYBACK_RESTART: {
        // The picture is settled: read the position now instead of waiting for its change event,
        // so that a completion sees the frame it asked for.
        double seconds = 0;
        if (mpv_get_property(mpv_.get(), "time-pos", MPV_FORMAT_DOUBLE, &seconds) >= 0) {
            currentTime_ = MediaTime::fromSeconds(seconds);
        }
        if (seek_ && seek_->stage == SeekStage::Executing) {
            finishSeek(true);
        }
        notifyTimeObservers();
        break;
    }
    case MPV_EVENT_FILE_LOADED: {
        loaded_ = true;
        // Read now what loaded() promises; the change events may follow later.
        int seekable = 0;
        seekable_ = mpv_get_property(mpv_.get(), "seekable", MPV_FORMAT_FLAG, &seekable) >= 0 &&
                    seekable != 0;
        double seconds = 0;
        duration_ = mpv_get_property(mpv_.get(), "duration", MPV_FORMAT_DOUBLE, &seconds) >= 0
                        ? MediaTime::fromSeconds(seconds)
                        : MediaTime::invalid();
        if (seek_) {
            sendSeek();
        } else if (resumeAt_.isNumeric()) {
            seek(resumeAt_);
        }
        resumeAt_ = MediaTime::invalid();
        updatePlaying();
        if (alive) {
            Q_EMIT loaded();
        }
        break;
    }
    case MPV_EVENT_START_FILE:
        entryId_ = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        loaded_ = false;
        if (seek_) {
            finishSeek(false);
        }
        updatePlaying();
        // The end of a file whose picture went away is no failure: it is loaded again.
        if (alive && end->reason == MPV_END_FILE_REASON_ERROR &&
            end->playlist_entry_id != lostEntryId_) {
            Q_EMIT failed(QStringLiteral("This video could not be played (%1).")
                              .arg(QString::fromUtf8(mpv_error_string(end->error))));
        }
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        const bool present = property->format != MPV_FORMAT_NONE;
        switch (event.reply_userdata) {
        case TimePos:
            if (present) {
                currentTime_ = MediaTime::fromSeconds(*static_cast<double*>(property->data));
                // While playing the timer reports; otherwise every move (a step) is reported.
                if (!playing_) {
                    notifyTimeObservers();
                }
            }
            break;
        case Pause:
            if (present) {
                paused_ = *static_cast<int*>(property->data) != 0;
                updatePlaying();
            }
            break;
        case EofReached:
            atEnd_ = present && *static_cast<int*>(property->data) != 0;
            updatePlaying();
            break;
        case Duration:
            duration_ = present ? MediaTime::fromSeconds(*static_cast<double*>(property->data))
                                : MediaTime::invalid();
            break;
        case Seekable:
            seekable_ = present && *static_cast<int*>(property->data) != 0;
            break;
        default:
            break;
        }
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        const auto* message = static_cast<const mpv_event_log_message*>(event.data);
        qWarning("mpv: %s: %s", message->prefix, QByteArray(message->text).trimmed().constData());
        break;
    }
    default:
        break;
    }
}

} // namespace kf

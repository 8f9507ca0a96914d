#include "media/Player.h"

#include "media/mpv/AudioOutputs.h"
#include "media/mpv/MpvBridge.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace kf {

namespace {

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

std::unique_ptr<MpvBridge> startMpv(const PlayerOptions& options) {
    // A private player: no user configuration, scripts, key bindings, on-screen controller or
    // terminal output may change what it shows. One file and nothing it refers to (playlists,
    // linked chapters); no subtitles, since exported frames never carry them; it stays on the
    // last frame at the end instead of unloading the file.
    std::initializer_list<MpvBridge::Option> common = {{"config", "no"},
                                                       {"load-scripts", "no"},
                                                       {"ytdl", "no"},
                                                       {"osc", "no"},
                                                       {"input-default-bindings", "no"},
                                                       {"terminal", "no"},
                                                       {"osd-level", "0"},
                                                       {"access-references", "no"},
                                                       {"sid", "no"},
                                                       {"idle", "yes"},
                                                       {"keep-open", "yes"},
                                                       {"pause", "yes"},
                                                       {"hr-seek", "yes"}};
    std::vector<MpvBridge::Option> all(common);
    // The picture on screen agrees with the stills: HDR tone-mapped with the curve, peak and
    // reference white the frame source uses (hable on the brightest channel, the peak from the
    // file's metadata rather than measured per scene) to SDR with the BT.1886 transfer; wide
    // gamut clipped to BT.709, which mpv picks for such video; SDR BT.709 video unchanged.
    all.insert(all.end(), {{"tone-mapping", "hable"},
                           {"tone-mapping-mode", "max"},
                           {"hdr-compute-peak", "no"},
                           {"gamut-mapping-mode", "clip"},
                           {"target-trc", "bt.1886"}});
    if (options.deinterlace)
        all.push_back({"vf", "bwdif=mode=send_frame:deint=all"});
    QByteArray audioOutputs; // outlives the list that points into it
    if (options.headless) {
        all.insert(all.end(), {{"vo", "null"}, {"ao", "null"}});
    } else {
        audioOutputs = audioOutputList(SoundFacilities::ofThisMachine());
        // Software decoding only (backward play breaks with hardware decoders): load no
        // hardware interop either.
        all.insert(
            all.end(),
            {{"vo", "libmpv"}, {"gpu-hwdec-interop", "no"}, {"ao", audioOutputs.constData()}});
    }
    return std::make_unique<MpvBridge>(all);
}

} // namespace

Player::Player(std::filesystem::path source, Options options, QObject* parent)
    : QObject(parent), source_(std::filesystem::absolute(std::move(source))),
      mpv_(startMpv(options)), itemId_(nextItemId()) {
    mpv_->observeDouble("time-pos");
    mpv_->observeFlag("pause");
    mpv_->observeFlag("eof-reached");
    mpv_->observeDouble("duration");
    mpv_->observeFlag("seekable");
    connect(mpv_.get(), &MpvBridge::commandReplied, this, &Player::onCommandReplied);
    connect(mpv_.get(), &MpvBridge::seekStarted, this, &Player::onSeekStarted);
    connect(mpv_.get(), &MpvBridge::playbackRestarted, this, &Player::onPlaybackRestarted);
    connect(mpv_.get(), &MpvBridge::fileStarted, this, [this](qint64 entryId) {
        entryId_ = entryId;
        restartPending_ = true;
    });
    connect(mpv_.get(), &MpvBridge::fileLoaded, this, &Player::onFileLoaded);
    connect(mpv_.get(), &MpvBridge::fileEnded, this, &Player::onFileEnded);
    connect(mpv_.get(), &MpvBridge::doubleChanged, this, &Player::onDoubleChanged);
    connect(mpv_.get(), &MpvBridge::flagChanged, this, &Player::onFlagChanged);

    observerTimer_.setInterval(kObserverIntervalMs);
    observerTimer_.setTimerType(Qt::PreciseTimer);
    connect(&observerTimer_, &QTimer::timeout, this, &Player::notifyTimeObservers);

    if (options.headless) {
        loadFile();
    }
}

Player::~Player() {
    Q_EMIT closing();
    if (seek_) {
        finishSeek(false);
    }
}

mpv_handle* Player::handle() const {
    return mpv_->handle();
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
    mpv_->command(kLoadReply, {"loadfile", path.c_str(), "replace"});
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
    mpv_->command(seek_->id, {"seek", target.constData(), "absolute+exact"});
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
    mpv_->command(0, {forward != backward_ ? "frame-step" : "frame-back-step"});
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
    mpv_->setDouble("speed", speed_);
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
    mpv_->setString("play-dir", backward ? "backward" : "forward");
    // Turning around makes mpv seek to where it is, which would swallow a seek of ours that it
    // has not carried out yet: ask for ours again after it.
    if (seek_ && seek_->stage != SeekStage::WaitingForLoad) {
        sendSeek();
    }
}

void Player::setPauseProperty(bool paused) {
    paused_ = paused;
    mpv_->setFlag("pause", paused);
    updatePlaying();
}

void Player::setVolume(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (percent == volume_)
        return;
    volume_ = percent;
    mpv_->setDouble("volume", percent);
    Q_EMIT soundChanged();
}

void Player::setMuted(bool muted) {
    if (muted == muted_)
        return;
    muted_ = muted;
    mpv_->setFlag("mute", muted);
    Q_EMIT soundChanged();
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
        // A frame step plays for a moment: the frame it reached arrived while playing, for the
        // timer to report, which has just stopped. Report where playback stopped.
        QPointer<Player> alive(this);
        notifyTimeObservers();
        if (!alive) {
            return;
        }
    }
    Q_EMIT playingChanged(playing);
}

void Player::onCommandReplied(quint64 replyId, int error) {
    if (replyId == kLoadReply) {
        if (error < 0) {
            Q_EMIT failed(
                QCoreApplication::translate("kf::media", "This video could not be played (%1).")
                    .arg(MpvBridge::errorText(error)));
        }
    } else if (seek_ && seek_->stage == SeekStage::Sent && replyId == seek_->id) {
        if (error < 0) {
            finishSeek(false);
        } else {
            seek_->stage = SeekStage::Queued;
        }
    }
}

void Player::onSeekStarted() {
    restartPending_ = true;
    // The first seek mpv carries out after accepting ours is ours (later ones replace it).
    if (seek_ && seek_->stage == SeekStage::Queued) {
        seek_->stage = SeekStage::Executing;
    }
}

void Player::onPlaybackRestarted() {
    restartPending_ = false;
    // The picture is settled: read the position now instead of waiting for its change event,
    // so that a completion sees the frame it asked for.
    if (const auto seconds = mpv_->readDouble("time-pos")) {
        currentTime_ = MediaTime::fromSeconds(*seconds);
    }
    if (seek_ && seek_->stage == SeekStage::Executing) {
        finishSeek(true);
    }
    notifyTimeObservers();
}

void Player::onFileLoaded() {
    QPointer<Player> alive(this);
    loaded_ = true;
    // Read now what loaded() promises; the change events may follow later.
    seekable_ = mpv_->readFlag("seekable").value_or(false);
    const auto seconds = mpv_->readDouble("duration");
    duration_ = seconds ? MediaTime::fromSeconds(*seconds) : MediaTime::invalid();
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
}

void Player::onFileEnded(qint64 entryId, int error) {
    QPointer<Player> alive(this);
    loaded_ = false;
    restartPending_ = false;
    if (seek_) {
        finishSeek(false);
    }
    updatePlaying();
    // The end of a file whose picture went away is no failure: it is loaded again.
    if (alive && error < 0 && entryId != lostEntryId_) {
        Q_EMIT failed(
            QCoreApplication::translate("kf::media", "This video could not be played (%1).")
                .arg(MpvBridge::errorText(error)));
    }
}

void Player::onDoubleChanged(const QByteArray& name, std::optional<double> value) {
    if (name == "time-pos") {
        onPositionChanged(value);
    } else if (name == "duration") {
        duration_ = value ? MediaTime::fromSeconds(*value) : MediaTime::invalid();
    }
}

void Player::onPositionChanged(std::optional<double> seconds) {
    if (!seconds) {
        return;
    }
    currentTime_ = MediaTime::fromSeconds(*seconds);
    // While playing the timer reports; otherwise every move (a step, a seek) is reported.
    if (playing_) {
        return;
    }
    // mpv hands a change over only once its event queue is empty, with the value it read when it
    // noticed the change, and a restart is no change to it: the target it read during a seek can
    // arrive after the seek's restart, and nothing follows it while paused. Once settled, a change
    // is therefore only a cue to read the position. (Not during a seek: mpv may be waiting for
    // the picture to be drawn on this thread, and the restart reads the position anyway.)
    if (!restartPending_ && !seek_) {
        if (const auto now = mpv_->readDouble("time-pos")) {
            currentTime_ = MediaTime::fromSeconds(*now);
        }
    }
    notifyTimeObservers();
}

void Player::onFlagChanged(const QByteArray& name, std::optional<bool> value) {
    if (name == "pause") {
        if (value) {
            paused_ = *value;
            updatePlaying();
        }
    } else if (name == "eof-reached") {
        atEnd_ = value.value_or(false);
        updatePlaying();
    } else if (name == "seekable") {
        seekable_ = value.value_or(false);
    }
}

} // namespace kf

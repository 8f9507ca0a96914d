#pragma once

#include "media/MediaTime.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

struct mpv_handle;

namespace kf {

class MpvBridge;

struct PlayerOptions {
    bool headless = false; // no picture, no sound: tests and tools
    // Deinterlace every frame, as stills of the video are: for streams whose fields are stored
    // in frames.
    bool deinterlace = false;
};

// Plays one video file on libmpv and positions it frame-exactly. Lives on the GUI thread; every
// callback and signal arrives there. libmpv's own threads only post a queued call to this object.
//
// A player with a picture (not headless) loads its file only once a video widget has created its
// render context and called renderContextReady(): mpv disables video for a file that starts
// without an output, and the picture would then never appear.
class Player : public QObject {
    Q_OBJECT
public:
    using Options = PlayerOptions;

    explicit Player(std::filesystem::path source, Options options = {}, QObject* parent = nullptr);
    ~Player() override;

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    const std::filesystem::path& source() const { return source_; }

    // The position of the picture on screen, cached from mpv's notifications (cheap).
    MediaTime currentTime() const { return currentTime_; }
    // The container duration; invalid until loaded or when unknown.
    MediaTime duration() const { return duration_; }
    // Identity of the played item: unique per player, so it changes when the video is replaced.
    quint64 currentItemId() const { return itemId_; }

    bool canPlayFastForward() const;
    bool canPlayFastReverse() const;
    bool canPlayReverse() const;

    // Shows the frame at `time` exactly (the first frame at or after it). `completion` is called
    // exactly once, always later from the event loop on the GUI thread (never inside this call),
    // with false when a later seek, a failure or the player's end interrupted the seek. Seeks
    // asked before the file has loaded are carried out once it has.
    void seek(MediaTime time, std::function<void(bool finished)> completion = {});
    // Shows the next (or previous) frame and pauses.
    void stepFrame(bool forward);

    void play(); // rate 1
    void pause();
    // The asked rate while not paused, 0 while paused. Negative rates play backwards.
    double rate() const;
    // 1, 2, 4, -1, -2 or -4 (any non-zero speed works); a non-zero rate starts playback and 0
    // pauses. Playing forward from the very end starts again from the beginning.
    void setRate(double rate);
    // True while the picture advances (not paused, not held at either end).
    bool isPlaying() const { return playing_; }

    // The sound: the volume in percent (0 to 100) and whether it is muted. Kept by the player, so
    // that they hold for the whole file; a machine without sound plays silently either way.
    int volume() const { return volume_; }
    void setVolume(int percent);
    bool isMuted() const { return muted_; }
    void setMuted(bool muted);

    // Calls `observer` with the current time every 1/30 s while playing, once when playing
    // stops, and once after every seek or step. No call after removal.
    int addPeriodicTimeObserver(std::function<void(MediaTime)> observer);
    void removeTimeObserver(int id);

    // The file has loaded: duration, seeking and playback are available.
    bool isReady() const { return loaded_; }

    // For the video widget's render context only.
    mpv_handle* handle() const;
    // Called by the video widget once its render context exists, so that the file can load with
    // a picture.
    void renderContextReady();
    // Called by the video widget after it freed its render context while the player lives on:
    // the file is loaded again, at the same position, with the next render context.
    void renderContextLost();

Q_SIGNALS:
    void playingChanged(bool playing);
    void soundChanged();
    void loaded();
    void failed(const QString& text);
    // Emitted first in the destructor while mpv still runs: a render context must be freed now.
    void closing();

private:
    enum class SeekStage { WaitingForLoad, Sent, Queued, Executing };
    struct PendingSeek {
        quint64 id = 0;
        MediaTime time;
        std::function<void(bool)> completion;
        SeekStage stage = SeekStage::WaitingForLoad;
    };

    void loadFile();
    void sendSeek();
    void finishSeek(bool finished);
    void updatePlaying();
    void notifyTimeObservers();
    void setPauseProperty(bool paused);
    void setDirection(bool backward);
    void onCommandReplied(quint64 replyId, int error);
    void onSeekStarted();
    void onPlaybackRestarted();
    void onFileLoaded();
    void onFileEnded(qint64 entryId, int error);
    void onDoubleChanged(const QByteArray& name, std::optional<double> value);
    void onPositionChanged(std::optional<double> seconds);
    void onFlagChanged(const QByteArray& name, std::optional<bool> value);

    std::filesystem::path source_;
    std::unique_ptr<MpvBridge> mpv_;
    quint64 itemId_;

    bool loadRequested_ = false;
    bool loaded_ = false;
    bool seekable_ = false;
    // mpv's playlist entry of the current load, and of the load whose render context was lost.
    qint64 entryId_ = 0;
    qint64 lostEntryId_ = -1;
    MediaTime resumeAt_;

    MediaTime currentTime_ = MediaTime::zero();
    MediaTime duration_;
    bool paused_ = true;
    bool atEnd_ = false;
    bool backward_ = false;
    double speed_ = 1;
    bool playing_ = false;
    int volume_ = 100;
    bool muted_ = false;

    std::optional<PendingSeek> seek_;
    // mpv has started a seek or a load and not yet restarted playback: the position it reports
    // meanwhile is the target, not a frame on screen.
    bool restartPending_ = false;
    quint64 nextSeekId_ = 1;

    std::map<int, std::function<void(MediaTime)>> observers_;
    int nextObserverId_ = 1;
    QTimer observerTimer_;
};

} // namespace kf

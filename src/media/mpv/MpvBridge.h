#pragma once

#include <QByteArray>
#include <QObject>
#include <atomic>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct mpv_handle;
struct mpv_event;

namespace kf {

// One libmpv core and nothing of what playing means: options, asynchronous commands and
// properties, and mpv's events turned into typed signals. Lives on the GUI thread; mpv's own
// threads only post one queued drain of the event queue to it, and every signal is emitted
// there. A slot may destroy the bridge (with its owner); the drain then stops.
class MpvBridge : public QObject {
    Q_OBJECT
public:
    using Option = std::pair<const char*, const char*>;

    // Creates and initialises the core with these options. Throws Error when mpv refuses one.
    explicit MpvBridge(const std::vector<Option>& options, QObject* parent = nullptr);
    ~MpvBridge() override;
    MpvBridge(const MpvBridge&) = delete;
    MpvBridge& operator=(const MpvBridge&) = delete;

    mpv_handle* handle() const { return mpv_.get(); }

    // Sends a command; its reply arrives as commandReplied(replyId, …).
    void command(quint64 replyId, std::initializer_list<const char*> arguments);
    void setDouble(const char* name, double value);
    void setFlag(const char* name, bool value);
    void setString(const char* name, const char* value);
    // The value now, read synchronously; nullopt while mpv has none.
    std::optional<double> readDouble(const char* name) const;
    std::optional<bool> readFlag(const char* name) const;
    // Changes of these properties arrive as doubleChanged / flagChanged, the first one soon.
    void observeDouble(const char* name);
    void observeFlag(const char* name);

    static QString errorText(int error);

Q_SIGNALS:
    void commandReplied(quint64 replyId, int error);
    void seekStarted();
    void playbackRestarted();
    void fileStarted(qint64 playlistEntryId);
    void fileLoaded();
    // `error` is below 0 when the file ended because it could not be played.
    void fileEnded(qint64 playlistEntryId, int error);
    void doubleChanged(const QByteArray& name, std::optional<double> value);
    void flagChanged(const QByteArray& name, std::optional<bool> value);

private:
    struct Destroyer {
        void operator()(mpv_handle* handle) const;
    };

    void drainEvents();
    void dispatch(const mpv_event& event);

    std::unique_ptr<mpv_handle, Destroyer> mpv_;
    std::atomic_bool wakeupPosted_ = false; // one queued drain at a time
};

} // namespace kf

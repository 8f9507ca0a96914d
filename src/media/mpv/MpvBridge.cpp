/*
 * Wraps one libmpv handle. The constructor creates the core, applies the options, initialises it
 * and installs a wakeup callback, throwing Error at the first refusal. Commands and property
 * writes are sent asynchronously and their outcomes come back as events. mpv's threads call the
 * wakeup, which queues at most one drainEvents on this object's thread; drainEvents empties mpv's
 * queue, and dispatch turns each event into a signal. Observed properties share one reply id per
 * format, which is how dispatch picks doubleChanged or flagChanged.
 */
#include "media/mpv/MpvBridge.h"

#include "media/Error.h"
#include "media/MediaLog.h"

#include <QPointer>
#include <QtGlobal>

#include <mpv/client.h>

#include <QCoreApplication>
#include <clocale>

namespace kf {

namespace {

// Observed properties are told apart by their reply id: the format they were observed with.
constexpr quint64 kObservedDouble = 1;
constexpr quint64 kObservedFlag = 2;

} // namespace

void MpvBridge::Destroyer::operator()(mpv_handle* handle) const {
    mpv_terminate_destroy(handle);
    // The last mpv to end gives FFmpeg's log back to FFmpeg's printing on standard error.
    MediaLog::captureFFmpeg();
}

MpvBridge::MpvBridge(const std::vector<Option>& options, QObject* parent) : QObject(parent) {
    // libmpv refuses to start under a locale whose numbers are not written the C way.
    std::setlocale(LC_NUMERIC, "C");
    mpv_.reset(mpv_create());
    if (!mpv_)
        throw Error(
            QCoreApplication::translate("kf::media", "The video player could not be started."));
    // Options are set in the vector's order before mpv_initialize; when one throws, the
    // already-built mpv_ member is destroyed as the constructor unwinds, so Destroyer still ends
    // the core.
    for (const auto& [name, value] : options) {
        if (const int error = mpv_set_option_string(mpv_.get(), name, value); error < 0)
            throw Error(
                QCoreApplication::translate("kf::media",
                                            "The video player could not be set up (%1=%2: %3).")
                    .arg(QString::fromUtf8(name), QString::fromUtf8(value), errorText(error)));
    }
    if (const int error = mpv_initialize(mpv_.get()); error < 0)
        throw Error(
            QCoreApplication::translate("kf::media", "The video player could not be started (%1).")
                .arg(errorText(error)));
    // mpv has just routed FFmpeg's log to itself; it comes to our one log instead.
    MediaLog::captureFFmpeg();
    // Log messages at MediaLog's chosen level arrive as MPV_EVENT_LOG_MESSAGE and go back to
    // MediaLog in dispatch.
    mpv_request_log_messages(mpv_.get(), MediaLog::mpvLevel());

    // Runs on an mpv thread: only post one drain at a time to the GUI thread.
    mpv_set_wakeup_callback(
        mpv_.get(),
        [](void* context) {
            auto* self = static_cast<MpvBridge*>(context);
            // exchange returns the previous value, so only the first wakeup after a drain posts
            // one; later wakeups find true and do nothing, since that pending drain reads their
            // events too.
            if (!self->wakeupPosted_.exchange(true))
                QMetaObject::invokeMethod(self, &MpvBridge::drainEvents, Qt::QueuedConnection);
        },
        this);
}

MpvBridge::~MpvBridge() {
    // After this returns no wakeup runs; drains already posted die with this object.
    mpv_set_wakeup_callback(mpv_.get(), nullptr, nullptr);
}

QString MpvBridge::errorText(int error) {
    return QString::fromUtf8(mpv_error_string(error));
}

void MpvBridge::command(quint64 replyId, std::initializer_list<const char*> arguments) {
    // mpv_command_async takes a null-terminated argument array, so the null is appended; the reply
    // comes back as MPV_EVENT_COMMAND_REPLY carrying replyId.
    std::vector<const char*> list(arguments);
    list.push_back(nullptr);
    mpv_command_async(mpv_.get(), replyId, list.data());
}

void MpvBridge::setDouble(const char* name, double value) {
    // Reply id 0: the outcome of a write comes back as an event that dispatch passes over in its
    // default case.
    mpv_set_property_async(mpv_.get(), 0, name, MPV_FORMAT_DOUBLE, &value);
}

void MpvBridge::setFlag(const char* name, bool value) {
    // MPV_FORMAT_FLAG is read through an int holding 0 or 1, not through a bool.
    int flag = value ? 1 : 0;
    mpv_set_property_async(mpv_.get(), 0, name, MPV_FORMAT_FLAG, &flag);
}

void MpvBridge::setString(const char* name, const char* value) {
    // MPV_FORMAT_STRING expects the address of a char pointer, hence &value.
    mpv_set_property_async(mpv_.get(), 0, name, MPV_FORMAT_STRING, &value);
}

std::optional<double> MpvBridge::readDouble(const char* name) const {
    double value = 0;
    // Any negative result, whether the property is unavailable or cannot be given in this format,
    // becomes nullopt.
    if (mpv_get_property(mpv_.get(), name, MPV_FORMAT_DOUBLE, &value) < 0)
        return std::nullopt;
    return value;
}

std::optional<bool> MpvBridge::readFlag(const char* name) const {
    int value = 0;
    if (mpv_get_property(mpv_.get(), name, MPV_FORMAT_FLAG, &value) < 0)
        return std::nullopt;
    return value != 0;
}

void MpvBridge::observeDouble(const char* name) {
    mpv_observe_property(mpv_.get(), kObservedDouble, name, MPV_FORMAT_DOUBLE);
}

void MpvBridge::observeFlag(const char* name) {
    mpv_observe_property(mpv_.get(), kObservedFlag, name, MPV_FORMAT_FLAG);
}

void MpvBridge::drainEvents() {
    // Cleared before the queue is read, so a wakeup during this drain posts another one and no
    // event is left waiting.
    wakeupPosted_ = false;
    // A slot may delete this bridge; the QPointer then turns null, and the loop must stop before
    // it touches mpv_ again.
    QPointer<MpvBridge> alive(this);
    while (true) {
        // A timeout of 0 returns at once, with MPV_EVENT_NONE once the queue is empty.
        const mpv_event* event = mpv_wait_event(mpv_.get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        dispatch(*event);
        if (!alive)
            return;
    }
}

void MpvBridge::dispatch(const mpv_event& event) {
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
        Q_EMIT commandReplied(event.reply_userdata, event.error);
        break;
    case MPV_EVENT_SEEK:
        Q_EMIT seekStarted();
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        Q_EMIT playbackRestarted();
        break;
    case MPV_EVENT_FILE_LOADED:
        Q_EMIT fileLoaded();
        break;
    case MPV_EVENT_START_FILE:
        Q_EMIT fileStarted(static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id);
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        int error = 0;
        if (end->reason == MPV_END_FILE_REASON_ERROR)
            error = end->error < 0 ? end->error : MPV_ERROR_GENERIC;
        Q_EMIT fileEnded(end->playlist_entry_id, error);
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        const QByteArray name(property->name);
        // The reply id tells which format the property was observed with; when the event's format
        // differs, as when the property has no value, the signal carries nullopt.
        if (event.reply_userdata == kObservedDouble)
            Q_EMIT doubleChanged(name, property->format == MPV_FORMAT_DOUBLE
                                           ? std::optional(*static_cast<double*>(property->data))
                                           : std::nullopt);
        else if (event.reply_userdata == kObservedFlag)
            Q_EMIT flagChanged(name, property->format == MPV_FORMAT_FLAG
                                         ? std::optional(*static_cast<int*>(property->data) != 0)
                                         : std::nullopt);
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        const auto* message = static_cast<const mpv_event_log_message*>(event.data);
        MediaLog::mpvMessage(message->level, message->prefix, message->text);
        break;
    }
    default:
        break;
    }
}

} // namespace kf

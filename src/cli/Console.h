#pragma once

#include <QJsonObject>
#include <QString>
#include <mutex>

namespace kf::cli {

// Output of the command line: text lines on stdout/stderr, JSON lines, and a progress bar that
// is drawn only while standard error is a terminal. Safe to use from several threads: each line
// goes out whole.
class Console {
public:
    Console();

    void out(const QString& line);
    void error(const QString& line);
    void json(const QJsonObject& object);
    // A video the command could not read: "VIDEO: reason" on standard error, and with `asJson`
    // the line {"video", "error"} on standard output as well.
    void videoFailed(const QString& video, const QString& reason, bool asJson);

    void progress(qint64 completed, qint64 total, const QString& label);
    void clearProgress();

private:
    void clearProgressLocked();

    std::mutex mutex_;
    bool errorIsTerminal_;
    bool progressShown_ = false;
};

} // namespace kf::cli

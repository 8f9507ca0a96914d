#pragma once

#include "extraction/SceneCuts.h"
#include "extraction/ShotAnalysis.h"
#include "state/BackgroundTasks.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <list>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace kf {

// Finds the shots of the loaded video for one still per shot. Measuring reads every frame, so
// it runs on a thread of its own, reports how far it got, and is stopped when the video changes;
// what it measured is kept for the last few videos, keyed by the file as it was measured, so that
// choosing the mode again or reopening a video does not read it again. A new sensitivity or
// minimum shot length finds the shots again at once from what was measured. Lives on the GUI
// thread; every signal is emitted there, and nothing arrives after the finder is gone.
class ShotFinder : public QObject {
    Q_OBJECT
public:
    explicit ShotFinder(QObject* parent = nullptr);
    // Stops measuring and waits for the thread.
    ~ShotFinder() override;

    // The video the shots are about (empty for none). Stops measuring any other; a video
    // measured before has its shots at once.
    void setVideo(const QString& path);
    const QString& video() const { return video_; }
    // Measures the video unless it is measured or being measured; after a failure it tries again.
    void start();

    void setCutSettings(const CutSettings& cuts);
    const CutSettings& cutSettings() const { return cuts_; }

    bool isMeasuring() const { return measuring_; }
    // How much of the video is measured, 0 to 1, while measuring.
    double progress() const { return progress_; }
    // What was measured of the video; null until it is.
    const std::shared_ptr<const FrameChanges>& measured() const { return measured_; }
    // The video's shots at the cut settings; empty until it is measured.
    const std::vector<Shot>& shots() const { return shots_; }
    // Why the video could not be measured, until it is tried again or another video is set.
    const std::optional<QString>& failure() const { return failure_; }

Q_SIGNALS:
    // Anything above changed.
    void changed();

private:
    // A file as it was measured: another file at the same path is measured again.
    struct Measured {
        QString path{};
        QDateTime modified{};
        qint64 size = 0;
        std::shared_ptr<const FrameChanges> changes{};
    };

    std::optional<Measured> stamp(const QString& path) const;
    std::shared_ptr<const FrameChanges> kept(const QString& path) const;
    void keep(Measured measured);
    void stopMeasuring();
    void reportProgress(quint64 run, double done);
    void finish(quint64 run, std::optional<Measured> measured, std::optional<QString> failure);
    void findShots();

    QString video_;
    CutSettings cuts_;
    bool measuring_ = false;
    double progress_ = 0;
    std::shared_ptr<const FrameChanges> measured_;
    std::vector<Shot> shots_;
    std::optional<QString> failure_;
    std::list<Measured> kept_; // newest first
    // Each measuring run has a number; reports of a run that is no longer current are dropped.
    quint64 run_ = 0;
    std::stop_source runStop_;
    BackgroundTasks tasks_; // last: its threads report to the members above
};

} // namespace kf

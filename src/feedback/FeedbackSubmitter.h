#pragma once

#include "feedback/FeedbackConfig.h"
#include "feedback/FeedbackDraft.h"
#include "feedback/FeedbackEnvironment.h"
#include "feedback/FeedbackError.h"

#include <QObject>
#include <QPointer>
#include <chrono>

namespace kf {

class OutsideTransfer;
struct OutsideAnswer;

// Posts one report to the configured endpoint as a URL-encoded form, as an outside request (no
// redirects, cookies, cache or stored credentials). It does not validate the draft: the form
// lets only a valid one be sent. Destroying the submitter cancels a post still running, without
// a report.
class FeedbackSubmitter : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultTimeout{60'000};
    // The server's answer is a short sentence; more than this is not read.
    static constexpr qint64 maximumAnswerBytes = 16 * 1024;

    FeedbackSubmitter(FeedbackConfig config, FeedbackEnvironment environment,
                      std::chrono::milliseconds timeout = defaultTimeout,
                      QObject* parent = nullptr);
    ~FeedbackSubmitter() override;

    // Starts the post of `draft` as it is now; reports once, through sent or failed.
    void submit(const FeedbackDraft& draft);

Q_SIGNALS:
    void sent();
    void failed(const kf::FeedbackError& error);

private:
    void finish(const OutsideAnswer& answer);

    FeedbackConfig config_;
    FeedbackEnvironment environment_;
    std::chrono::milliseconds timeout_;
    QPointer<OutsideTransfer> transfer_;
};

} // namespace kf

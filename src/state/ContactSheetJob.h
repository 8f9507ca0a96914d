#pragma once

#include "extraction/ContactSheetRun.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <stop_token>
#include <thread>

namespace kf {

// How a contact sheet run ended.
struct ContactSheetJobResult {
    std::optional<QString> written; // the sheet's file, when one was written
    QString statusMessage;
    bool failed = false; // the run ended in an error, which statusMessage gives
};

// One contact sheet made on its own thread. Progress and the end arrive as signals on the
// thread that created the job; the run never waits for them.
class ContactSheetJob : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<ContactSheetOutcome(const ContactSheetRequest&,
                                                     const ContactSheetProgress&, std::stop_token)>;

    // Starts at once. `runner` defaults to makeContactSheet.
    explicit ContactSheetJob(ContactSheetRequest request, Runner runner = {},
                             QObject* parent = nullptr);
    // Stops the run and waits for its thread; nothing is written after that.
    ~ContactSheetJob() override;

    // The run stops at its next thumbnail and writes nothing.
    void cancel();

Q_SIGNALS:
    void progressed(qint64 completed, qint64 total);
    void finished(const kf::ContactSheetJobResult& result);

private:
    ContactSheetJobResult runToEnd(std::stop_token stop);

    const ContactSheetRequest request_;
    const Runner runner_;
    std::jthread thread_; // last: it stops and joins before the members it uses go
};

} // namespace kf

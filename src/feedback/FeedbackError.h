#pragma once

#include "media/Error.h"

namespace kf {

// Why a report was not accepted, with the text the form shows.
class FeedbackError : public Error {
public:
    enum class Kind {
        network,     // the transfer failed or no HTTP answer came
        rejected,    // the server refused the report (4xx)
        rateLimited, // the server asked the sender to wait (429)
        server,      // any other failing status
    };

    FeedbackError() : FeedbackError(Kind::network, {}) {}
    FeedbackError(Kind kind, QString text) : Error(std::move(text)), kind_(kind) {}

    Kind kind() const { return kind_; }

    friend bool operator==(const FeedbackError& a, const FeedbackError& b) {
        return a.kind_ == b.kind_ && a.text() == b.text();
    }

private:
    Kind kind_;
};

} // namespace kf

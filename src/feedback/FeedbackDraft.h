#pragma once

#include "feedback/FeedbackType.h"

#include <QString>
#include <optional>

namespace kf {

// Where a report ends up: on the public feedback board, which needs the sender's consent, or
// nowhere public (a build without a site, whose reports people pass on by hand).
enum class ReportListing { publicBoard, unlisted };

// The report as the form holds it. Lengths below are in user-perceived characters.
struct FeedbackDraft {
    FeedbackType type = FeedbackType::bug;
    QString title;
    QString body;
    QString reporter; // the sender's name
    QString email;
    bool consent = false;               // the report may be listed publicly
    bool attachLog = false;             // the sender wants the diagnostic log attached
    std::optional<QString> attachedLog; // fetched when attachLog was switched on

    static constexpr qsizetype maximumTitleLength = 120;
    static constexpr qsizetype maximumBodyLength = 5000;
    static constexpr qsizetype maximumReporterLength = 40;

    // The first problem that keeps the draft from being sent, as the form shows it; none when
    // it may be sent.
    std::optional<QString>
    validationMessage(ReportListing listing = ReportListing::publicBoard) const;
    bool isValid(ReportListing listing = ReportListing::publicBoard) const {
        return !validationMessage(listing);
    }
    // The tick is the one thing missing: the form draws attention to it.
    bool consentNeedsAttention() const;

    bool operator==(const FeedbackDraft&) const = default;
};

// Something before a first "@", a dot after it but not at the end, and no space anywhere.
bool isValidEmail(const QString& text);

// The description actually sent: the body, and when a log is attached, the log after a marker
// line, its oldest part cut so that the whole stays within the body limit.
QString composedBody(const FeedbackDraft& draft);

} // namespace kf

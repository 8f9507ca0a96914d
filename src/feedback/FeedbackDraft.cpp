/*
 * Checks a feedback draft before it is sent and builds the description it carries.
 * validationMessage tests the fields in a fixed order and returns only the first problem.
 * consentNeedsAttention runs that check again on a ticked copy. composedBody appends an attached
 * log, cut so the whole stays within the body limit.
 */
#include "feedback/FeedbackDraft.h"

#include "feedback/Graphemes.h"

#include <QCoreApplication>

namespace kf {

std::optional<QString> FeedbackDraft::validationMessage(ReportListing listing) const {
    const QString trimmedTitle = title.trimmed();
    const QString trimmedBody = body.trimmed();
    // The order of these checks decides which single message the form shows when several fields
    // fail.
    if (trimmedTitle.isEmpty())
        return QCoreApplication::translate("kf::FeedbackDraft", "Add a short title.");
    // Title and body are measured after trimming, so surrounding spaces don't count. The
    // reporter's name is measured untrimmed.
    if (graphemes::count(trimmedTitle) > maximumTitleLength)
        //: %1 is the most characters a title may have.
        return QCoreApplication::translate("kf::FeedbackDraft", "Title is too long (max %1).")
            .arg(maximumTitleLength);
    if (trimmedBody.isEmpty())
        return QCoreApplication::translate("kf::FeedbackDraft", "Describe what happened.");
    if (graphemes::count(trimmedBody) > maximumBodyLength)
        return QCoreApplication::translate("kf::FeedbackDraft", "Description is too long (max %1).")
            .arg(maximumBodyLength);
    if (graphemes::count(reporter) > maximumReporterLength)
        return QCoreApplication::translate("kf::FeedbackDraft", "Name is too long (max %1).")
            .arg(maximumReporterLength);
    // An empty email is allowed; only one that has text must pass isValidEmail.
    if (!email.isEmpty() && !isValidEmail(email))
        return QCoreApplication::translate("kf::FeedbackDraft", "That email looks off.");
    // Consent matters only for the public board; unlisted reports pass without it.
    if (!consent && listing == ReportListing::publicBoard)
        return QCoreApplication::translate("kf::FeedbackDraft",
                                           "Please tick the box so it can be listed publicly.");
    return std::nullopt;
}

bool FeedbackDraft::consentNeedsAttention() const {
    if (consent)
        return false;
    // The copy answers whether the missing tick is the only problem. A draft with an empty title
    // stays invalid when ticked, so this returns false.
    FeedbackDraft ticked = *this;
    ticked.consent = true;
    return ticked.isValid();
}

bool isValidEmail(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at <= 0)
        return false;
    const QString domain = text.mid(at + 1);
    return domain.contains(QLatin1Char('.')) && !domain.endsWith(QLatin1Char('.')) &&
           !text.contains(QLatin1Char(' '));
}

QString composedBody(const FeedbackDraft& draft) {
    if (!draft.attachLog || !draft.attachedLog || draft.attachedLog->isEmpty())
        return draft.body;
    const QString& log = *draft.attachedLog;
    const QString head = draft.body + QStringLiteral("\n\n--- diagnostic log ---\n");
    // The head adds 25 graphemes to the body. For example, a 1,000-grapheme body gives a head of
    // 1,025 and a budget of 3,975. A 10,000-grapheme log then keeps its newest 3,975 - 23 = 3,952
    // graphemes after the 23-grapheme marker, for exactly 5,000 in all.
    const qsizetype budget = FeedbackDraft::maximumBodyLength - graphemes::count(head);
    // When the body alone leaves no room, the log is dropped and the body is cut to the limit.
    if (budget <= 0)
        return graphemes::first(draft.body, FeedbackDraft::maximumBodyLength);
    if (graphemes::count(log) <= budget)
        return head + log;
    // The newest part of a log says most about what just went wrong.
    const QString marker = QStringLiteral("…(earlier log trimmed)\n");
    const qsizetype keep = std::max<qsizetype>(0, budget - graphemes::count(marker));
    return head + marker + graphemes::last(log, keep);
}

} // namespace kf

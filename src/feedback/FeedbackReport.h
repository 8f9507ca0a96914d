#pragma once

#include "feedback/FeedbackDraft.h"
#include "feedback/FeedbackEnvironment.h"

#include <QString>

namespace kf {

// The report as plain text, for a build that has nowhere to post it: the person copies or saves
// it and sends it by hand. It holds what the post would carry but the consent to public listing,
// which has no meaning there, and nothing more.
QString reportText(const FeedbackDraft& draft, const QString& appID,
                   const FeedbackEnvironment& environment);

// A file name for the saved report, from its title: "Feedback - <title>.txt".
QString reportFileName(const FeedbackDraft& draft);

} // namespace kf

#pragma once

#include "feedback/FeedbackDraft.h"
#include "feedback/FeedbackEnvironment.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace kf {

using FormFields = QList<std::pair<QString, QString>>;

// The ten fields of a report, always all of them, in the order the server reads them:
// app, type, title, body, reporter, email, app_version, os_version, consent, website.
FormFields formFields(const FeedbackDraft& draft, const QString& appID,
                      const FeedbackEnvironment& environment);

// name=value pairs joined by "&", each side percent-encoded as UTF-8 with upper-case hex digits;
// only ASCII letters, digits and "-._~" stay as they are (a space is %20, never "+").
QByteArray formURLEncode(const FormFields& fields);

} // namespace kf

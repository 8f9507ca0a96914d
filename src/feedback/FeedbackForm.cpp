#include "feedback/FeedbackForm.h"

namespace kf {

namespace {

QByteArray percentEncoded(const QString& text) {
    // Broken UTF-16 (a lone surrogate) has no UTF-8 form; sending a guess would alter the text.
    if (!QStringView(text).isValidUtf16())
        return {};
    return text.toUtf8().toPercentEncoding();
}

} // namespace

FormFields formFields(const FeedbackDraft& draft, const QString& appID,
                      const FeedbackEnvironment& environment) {
    return {
        {QStringLiteral("app"), appID},
        {QStringLiteral("type"), wireValue(draft.type)},
        {QStringLiteral("title"), draft.title},
        {QStringLiteral("body"), composedBody(draft)},
        {QStringLiteral("reporter"), draft.reporter},
        {QStringLiteral("email"), draft.email},
        {QStringLiteral("app_version"), environment.versionDescription()},
        {QStringLiteral("os_version"), environment.systemDescription()},
        {QStringLiteral("consent"), draft.consent ? QStringLiteral("1") : QString()},
        // Left empty by people; form-filling robots tend to fill it.
        {QStringLiteral("website"), QString()},
    };
}

QByteArray formURLEncode(const FormFields& fields) {
    QByteArray encoded;
    for (const auto& [name, value] : fields) {
        if (!encoded.isEmpty())
            encoded += '&';
        encoded += percentEncoded(name) + '=' + percentEncoded(value);
    }
    return encoded;
}

} // namespace kf

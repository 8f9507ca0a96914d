/*
 * Writes a draft as plain text for copying or saving, and picks a file name for it. The header
 * lines carry the post's fields except consent, and the composed body follows after a blank line.
 */
#include "feedback/FeedbackReport.h"

#include "feedback/Graphemes.h"

#include <QRegularExpression>

namespace kf {

QString reportText(const FeedbackDraft& draft, const QString& appID,
                   const FeedbackEnvironment& environment) {
    QString text;
    const auto line = [&text](const QString& name, const QString& value) {
        text += name + QStringLiteral(": ") + value + QLatin1Char('\n');
    };
    line(QStringLiteral("App"), appID);
    // The English label, so developers read the same type whatever language the form was shown in.
    line(QStringLiteral("Type"), reportLabel(draft.type));
    line(QStringLiteral("Title"), draft.title.trimmed());
    // Name and email lines are left out when empty rather than shown blank.
    if (!draft.reporter.isEmpty())
        line(QStringLiteral("Name"), draft.reporter);
    if (!draft.email.isEmpty())
        line(QStringLiteral("Email"), draft.email);
    line(QStringLiteral("Version"), environment.versionDescription());
    line(QStringLiteral("System"), environment.systemDescription());
    return text + QLatin1Char('\n') + composedBody(draft).trimmed() + QLatin1Char('\n');
}

QString reportFileName(const FeedbackDraft& draft) {
    // Characters that file managers or other systems refuse in names become spaces.
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]+"));
    QString title = draft.title;
    title.replace(unsafe, QStringLiteral(" "));
    // simplified() collapses the runs of spaces the replacement leaves. The title is then cut to
    // 60 graphemes and trimmed again, since the cut may end on a space. For example, "a/b: c?"
    // becomes "a b c", giving "Feedback - a b c.txt".
    title = graphemes::first(title.simplified(), 60).trimmed();
    return title.isEmpty() ? QStringLiteral("Feedback.txt")
                           : QStringLiteral("Feedback - ") + title + QStringLiteral(".txt");
}

} // namespace kf

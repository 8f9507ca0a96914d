/*
 * Maps each feedback type to its server value, its translated and English labels, and a symbol
 * name. Each switch has a case for every enumerator. The trailing returns are reached only by a
 * value outside the enumeration.
 */
#include "feedback/FeedbackType.h"

#include <QCoreApplication>

namespace kf {

QString wireValue(FeedbackType type) {
    switch (type) {
    case FeedbackType::bug:
        return QStringLiteral("bug");
    case FeedbackType::feature:
        return QStringLiteral("feature");
    case FeedbackType::question:
        return QStringLiteral("question");
    }
    return {};
}

// A linear search over allFeedbackTypes with an exact, case-sensitive match, so "Bug" gives none.
std::optional<FeedbackType> feedbackTypeFromWireValue(const QString& value) {
    for (FeedbackType type : allFeedbackTypes) {
        if (wireValue(type) == value)
            return type;
    }
    return std::nullopt;
}

namespace {

// QT_TRANSLATE_NOOP marks the strings for translation without translating them. That lets one
// source serve label, which translates at run time, and reportLabel, which keeps the English.
const char* labelSource(FeedbackType type) {
    switch (type) {
    case FeedbackType::bug:
        return QT_TRANSLATE_NOOP("kf::FeedbackType", "Bug");
    case FeedbackType::feature:
        return QT_TRANSLATE_NOOP("kf::FeedbackType", "Feature request");
    case FeedbackType::question:
        return QT_TRANSLATE_NOOP("kf::FeedbackType", "Question");
    }
    return "";
}

} // namespace

QString label(FeedbackType type) {
    return QCoreApplication::translate("kf::FeedbackType", labelSource(type));
}

QString reportLabel(FeedbackType type) {
    return QString::fromLatin1(labelSource(type));
}

// These are symbol names, not text shown to the user, so they are not translated.
QString symbolName(FeedbackType type) {
    switch (type) {
    case FeedbackType::bug:
        return QStringLiteral("ant");
    case FeedbackType::feature:
        return QStringLiteral("lightbulb");
    case FeedbackType::question:
        return QStringLiteral("questionmark.circle");
    }
    return {};
}

} // namespace kf

#include "app/LanguagePreference.h"

#include "app/AppSettings.h"

#include <QRegularExpression>

namespace kf {

namespace {
const QString settingsKey = QStringLiteral("language");
}

QString storedLanguagePreference() {
    const QVariant stored = openSettings()->value(settingsKey);
    // A hand-edited file may hold anything here; only a bare language code names a choice. A
    // code the program does not ship falls back to the desktop's language when installed.
    static const QRegularExpression code(QStringLiteral("^[a-z]{2,3}$"));
    if (stored.typeId() != QMetaType::QString || !code.match(stored.toString()).hasMatch())
        return {};
    return stored.toString();
}

void storeLanguagePreference(const QString& code) {
    saveSetting(settingsKey, code);
}

} // namespace kf

#pragma once

#include <QString>
#include <QStringList>

namespace kf::i18n {

// The languages the program ships besides English, as language codes: "de", "es".
QStringList shippedLanguages();

// A language's name in that language, as a person looks for it in a menu: "Deutsch".
QString nativeName(const QString& code);

// Installs the program's text catalogs and Qt's own for one language and makes that language's
// locale the default for dates, times and numbers shown to people. `preferred` ("de", or empty
// for the desktop's choice) wins when the program ships it; otherwise the first of the desktop's
// languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) that it ships. English, the language the texts
// are written in, needs no catalog. Call once, after the application object exists. Returns the
// language code installed, or "en".
QString installTranslations(const QString& preferred = {});

} // namespace kf::i18n

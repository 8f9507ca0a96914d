#pragma once

#include <QString>

namespace kf {

// The language chosen in the Appearance menu, stored beside the appearance under "language": a
// language code such as "de", or empty to follow the desktop. It takes effect at the next start.

// An absent, unreadable or malformed value reads as empty: the desktop's language.
QString storedLanguagePreference();
void storeLanguagePreference(const QString& code);

} // namespace kf

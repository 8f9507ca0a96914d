#pragma once

#include <QObject>
#include <optional>

namespace kf {

enum class ColorScheme { light, dark };

// Where "Match System" learns the desktop's light or dark preference.
class ColorSchemeSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The desktop's preference, or nothing when it states none or cannot be asked.
    virtual std::optional<ColorScheme> colorScheme() = 0;

Q_SIGNALS:
    void colorSchemeChanged();
};

} // namespace kf

#include "OptionsHelp.h"

#include <QStringList>

namespace kf::cli {

QString optionsHelp(const QList<QCommandLineOption>& options) {
    QString text;
    for (const QCommandLineOption& option : options) {
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += QLatin1Char(' ') + option.valueName();
        // Long-only options line up with the long names of those that also have a short one.
        if (names.size() == 1)
            left.prepend(QStringLiteral("    "));
        text += QStringLiteral("  %1 %2\n").arg(left, -26).arg(option.description());
    }
    return text;
}

} // namespace kf::cli

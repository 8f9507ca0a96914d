/*
 * Copies the arguments, rewriting each option in `names` into "--NAME=VALUE" or "--NAME=", and
 * copies everything from "--" on unchanged.
 */
#include "OptionalValues.h"

namespace kf::cli {

QStringList joinOptionalValues(const QStringList& arguments, const QStringList& names) {
    QStringList joined;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            joined += arguments.mid(i);
            break;
        }
        // An argument already in "--NAME=VALUE" form fails this test, because its mid(2) includes
        // "=VALUE", and is copied as it is.
        const bool optional =
            argument.startsWith(QLatin1String("--")) && names.contains(argument.mid(2));
        if (!optional) {
            joined << argument;
            continue;
        }
        bool isNumber = false;
        if (i + 1 < arguments.size())
            arguments[i + 1].toDouble(&isNumber);
        // Only a following number becomes the value: "--scenes 0.7 a.mp4" gives "--scenes=0.7",
        // "a.mp4", and "--scenes a.mp4" gives "--scenes=", "a.mp4".
        joined << argument + QLatin1Char('=') + (isNumber ? arguments[++i] : QString());
    }
    return joined;
}

} // namespace kf::cli

#include "WindowArguments.h"

#include "CommandLine.h"
#include "media/FilePaths.h"

#include <QCoreApplication>
#include <QStringList>
#include <filesystem>

namespace kf::cli {

namespace {

// The options QGuiApplication and QApplication take for themselves (and the X11 ones of the
// xcb platform), with one leading dash; Qt accepts two as well.
const QStringList& optionsWithValue() {
    static const QStringList names{
        QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
        QStringLiteral("display"),         QStringLiteral("geometry"),
        QStringLiteral("style"),           QStringLiteral("stylesheet"),
    };
    return names;
}

const QStringList& flagOptions() {
    static const QStringList names{
        QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
        QStringLiteral("dograb"),  QStringLiteral("sync"),
    };
    return names;
}

// "--style=fusion" → "style"; "-reverse" → "reverse".
QString optionName(const QString& argument) {
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    return equals < 0 ? name : name.left(equals);
}

bool isExistingFile(const QString& argument) {
    std::error_code error;
    return std::filesystem::is_regular_file(toFilesystemPath(argument), error);
}

// Visits the window's arguments: options (with the value that follows, if any) and the rest.
template <typename OnOption, typename OnOther>
void visitArguments(int argc, char** argv, OnOption onOption, OnOther onOther) {
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) {
            onOther(argument);
            continue;
        }
        const QString name = optionName(argument);
        std::optional<QString> value;
        if (argument.contains(QLatin1Char('=')))
            value = argument.mid(argument.indexOf(QLatin1Char('=')) + 1);
        else if (optionsWithValue().contains(name) && i + 1 < argc)
            value = QString::fromLocal8Bit(argv[++i]);
        onOption(argument, name, value);
    }
}

// The value of the last option called `wanted`, if any.
std::optional<QString> optionValue(int argc, char** argv, const QString& wanted) {
    std::optional<QString> found;
    visitArguments(
        argc, argv,
        [&](const QString&, const QString& name, const std::optional<QString>& value) {
            if (name == wanted && value)
                found = value;
        },
        [](const QString&) {});
    return found;
}

} // namespace

std::optional<QString> refuseWindowArguments(int argc, char** argv) {
    std::optional<QString> refusal;
    bool firstOther = true;
    visitArguments(
        argc, argv,
        [&](const QString& argument, const QString& name, const std::optional<QString>& value) {
            const bool known = optionsWithValue().contains(name)
                                   ? value.has_value()
                                   : flagOptions().contains(name) && !value;
            if (!known && !refusal)
                refusal =
                    QCoreApplication::translate(
                        "kf::cli", "kestrel-frames: unknown option %1 (see kestrel-frames --help)")
                        .arg(argument);
        },
        [&](const QString& argument) {
            // Like the open panel, the window loads the first video and ignores the others;
            // the first one decides whether this was meant as a command.
            if (firstOther && !isExistingFile(argument) && !refusal)
                //: %1 is what was typed, %2 the list of commands, one a line.
                refusal = QCoreApplication::translate(
                              "kf::cli", "kestrel-frames: '%1' is not a command or a video "
                                         "file\nCommands:\n%2Run 'kestrel-frames --help' for "
                                         "more.")
                              .arg(argument, commandList());
            firstOther = false;
        });
    return refusal;
}

std::optional<QString> platformArgument(int argc, char** argv) {
    return optionValue(argc, argv, QStringLiteral("platform"));
}

std::optional<QString> platformThemeArgument(int argc, char** argv) {
    return optionValue(argc, argv, QStringLiteral("platformtheme"));
}

bool hasDisplayArgument(int argc, char** argv) {
    bool found = false;
    visitArguments(
        argc, argv,
        [&](const QString&, const QString& name, const std::optional<QString>& value) {
            found = found || (name == QLatin1String("display") && value && !value->isEmpty());
        },
        [](const QString&) {});
    return found;
}

} // namespace kf::cli

#include "DisplayCheck.h"

#include "CommandLine.h"
#include "ExitStatus.h"
#include "WindowArguments.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace kf::cli {

namespace {

bool environmentNames(const char* variable) {
    return !qEnvironmentVariableIsEmpty(variable);
}

bool waylandSocketExists() {
    if (environmentNames("WAYLAND_DISPLAY"))
        return true;
    // Without WAYLAND_DISPLAY, libwayland connects to the default socket.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    std::error_code error;
    return !runtime.isEmpty() &&
           std::filesystem::exists(runtime.toStdString() + "/wayland-0", error);
}

// The platforms Qt tries, in order, as it picks them on Linux: the -platform option, else
// QT_QPA_PLATFORM, else Wayland in a Wayland session and X11.
QStringList platformsToTry(int argc, char** argv) {
    QString chosen = platformArgument(argc, argv).value_or(QString());
    if (chosen.isEmpty())
        chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!chosen.isEmpty())
        return chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList platforms;
    if (environmentNames("WAYLAND_DISPLAY") ||
        qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        platforms << QStringLiteral("wayland");
    platforms << QStringLiteral("xcb");
    return platforms;
}

bool platformMayOpen(const QString& platform, int argc, char** argv) {
    const QString name = platform.section(QLatin1Char(':'), 0, 0);
    if (name == QLatin1String("xcb"))
        return environmentNames("DISPLAY") || hasDisplayArgument(argc, argv);
    if (name.startsWith(QLatin1String("wayland")))
        return waylandSocketExists();
    return true;
}

// Messages Qt sends while the application is being built.
struct HeldMessage {
    QtMsgType type;
    QString text;
    QByteArray file, function, category; // the context's strings, kept alive
    int line;
};

std::vector<HeldMessage>& heldMessages() {
    static std::vector<HeldMessage> messages;
    return messages;
}

QtMessageHandler previousHandler = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt found no platform it could start. Its own words on why (for example "could not
        // connect to display :99") came just before.
        QString reason = QCoreApplication::translate("kf::cli", "no display could be opened");
        for (const HeldMessage& message : heldMessages())
            if (message.text.contains(QLatin1String("display"))) {
                reason = message.text.trimmed();
                break;
            }
        const QByteArray line = (windowCannotStart(reason) + QLatin1Char('\n')).toLocal8Bit();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
        std::_Exit(exitCouldNotStart);
    }
    HeldMessage held{type, text, context.file, context.function, context.category, context.line};
    heldMessages().push_back(std::move(held));
}

} // namespace

std::optional<QString> missingDisplay(int argc, char** argv) {
    for (const QString& platform : platformsToTry(argc, argv))
        if (platformMayOpen(platform, argc, argv))
            return std::nullopt;
    return windowCannotStart(QCoreApplication::translate(
        "kf::cli", "no display (DISPLAY and WAYLAND_DISPLAY are empty)"));
}

void choosePlatformOrder(int argc, char** argv) {
    if (platformArgument(argc, argv) || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // Qt's own choice depends on the plugins installed (with the Wayland one it tries Wayland
    // first even where there is no Wayland display) and gives up after one in a Wayland session.
    qputenv("QT_QPA_PLATFORM", platformsToTry(argc, argv).join(QLatin1Char(';')).toUtf8());
}

QString windowCannotStart(const QString& reason) {
    //: %1 is why (the system's words), %2 the list of commands.
    return QCoreApplication::translate("kf::cli",
                                       "kestrel-frames: cannot open the window: %1 — the commands "
                                       "%2 need no display (see kestrel-frames --help)")
        .arg(reason, commandNames());
}

WindowStartGuard::WindowStartGuard() {
    heldMessages().clear();
    previousHandler = qInstallMessageHandler(holdMessage);
}

WindowStartGuard::~WindowStartGuard() {
    release();
}

void WindowStartGuard::release() {
    if (!active_)
        return;
    active_ = false;
    qInstallMessageHandler(previousHandler);
    for (HeldMessage& message : heldMessages()) {
        const QMessageLogContext context(
            message.file.isNull() ? nullptr : message.file.constData(), message.line,
            message.function.isNull() ? nullptr : message.function.constData(),
            message.category.isNull() ? nullptr : message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages().clear();
}

} // namespace kf::cli

// The window's front end, built as the module the program opens when no command is given
// (cli/WindowModule.h); the program has refused what it could before this runs.

#include "app/LanguagePreference.h"
#include "app/PortalFileDialogs.h"
#include "cli/DisplayCheck.h"
#include "cli/ExitStatus.h"
#include "cli/WindowArguments.h"
#include "cli/WindowModule.h"
#include "i18n/Translations.h"
#include "media/mpv/MpvVersion.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>
#include <QTimer>

namespace {

// `kestrel-frames [VIDEO]`: the window, loading VIDEO when one is named.
int runWindow(int argc, char* argv[]) {
    kf::cli::choosePlatformOrder(argc, argv);
    // A theme named on the command line is the user's choice, as QT_QPA_PLATFORMTHEME is.
    const bool portalDialogs =
        !kf::cli::platformThemeArgument(argc, argv) && kf::preferPortalFileDialogs();
    kf::cli::WindowStartGuard guard;
    QApplication app(argc, argv);
    guard.release();
    if (portalDialogs) {
        kf::keepFileDialogsWithoutPortal();
        // Qt has read it; programs the window starts (a file manager, a browser) choose their own.
        qunsetenv("QT_QPA_PLATFORMTHEME");
    }
    QApplication::setApplicationName(QStringLiteral("Kestrel Frames"));
    QApplication::setApplicationVersion(QStringLiteral(KF_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(KF_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kestrel-frames.svg")));
    kf::i18n::installTranslations(kf::storedLanguagePreference());

    // QApplication has taken its own options (-platform, …) out of the list by now.
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1Char('-'))) {
            QTextStream(stderr)
                << QCoreApplication::translate(
                       "kf::cli", "kestrel-frames: unknown option %1 (see kestrel-frames --help)")
                       .arg(argument)
                << '\n';
            return kf::cli::exitUsage;
        }
    }

    kf::KestrelApp shell;
    shell.window().show();
    if (!arguments.isEmpty()) {
        // Like the open panel: the first video is loaded, further ones are ignored.
        const QString video = arguments.constFirst();
        QTimer::singleShot(0, &shell, [&shell, video] { shell.openVideo(video); });
    }
    return QApplication::exec();
}

constexpr kf::cli::WindowModule entryPoints{.runWindow = runWindow,
                                            .playerVersion = kf::mpvVersion};

} // namespace

extern "C" const kf::cli::WindowModule* kf_window_module() {
    return &entryPoints;
}

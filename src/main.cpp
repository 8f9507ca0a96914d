#include "app/LanguagePreference.h"
#include "cli/CommandLine.h"
#include "cli/DisplayCheck.h"
#include "cli/ExitStatus.h"
#include "cli/RuntimeDirectory.h"
#include "cli/WindowArguments.h"
#include "i18n/Translations.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>
#include <QTimer>

namespace {

// `kestrel-frames [VIDEO]`: the window, loading VIDEO when one is named.
int runWindow(int argc, char* argv[]) {
    // Refusals come before the window's application starts: without a display it would abort
    // instead of answering. One that needs no display says them in the user's language.
    if (kf::cli::refuseWindowArguments(argc, argv) || kf::cli::missingDisplay(argc, argv)) {
        QCoreApplication languageOnly(argc, argv);
        kf::i18n::installTranslations(kf::storedLanguagePreference());
        if (const auto refusal = kf::cli::refuseWindowArguments(argc, argv)) {
            QTextStream(stderr) << *refusal << '\n';
            return kf::cli::exitUsage;
        }
        if (const auto missing = kf::cli::missingDisplay(argc, argv)) {
            QTextStream(stderr) << *missing << '\n';
            return kf::cli::exitCouldNotStart;
        }
    }

    kf::cli::choosePlatformOrder(argc, argv);
    kf::cli::WindowStartGuard guard;
    QApplication app(argc, argv);
    guard.release();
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

} // namespace

int main(int argc, char* argv[]) {
    // Before Qt starts in either front end, so that neither says more than its own lines.
    kf::cli::provideRuntimeDirectory();
    if (kf::cli::isCommandLineTask(argc, argv))
        return kf::cli::run(argc, argv);
    return runWindow(argc, argv);
}

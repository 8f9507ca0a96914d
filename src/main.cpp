#include "app/LanguagePreference.h"
#include "cli/CommandLine.h"
#include "cli/DisplayCheck.h"
#include "cli/ExitStatus.h"
#include "cli/RuntimeDirectory.h"
#include "cli/WindowArguments.h"
#include "cli/WindowModule.h"
#include "i18n/Translations.h"

#include <QCoreApplication>
#include <QTextStream>
#include <optional>

namespace {

struct WindowRefusal {
    QString text{};
    int exitStatus = 0;
};

// Why `kestrel-frames [VIDEO]` cannot open the window, found before the window's application
// starts: without a display it would abort instead of answering.
std::optional<WindowRefusal> refuseWindow(int argc, char* argv[]) {
    if (const auto refusal = kf::cli::refuseWindowArguments(argc, argv))
        return WindowRefusal{.text = *refusal, .exitStatus = kf::cli::exitUsage};
    if (const auto missing = kf::cli::missingDisplay(argc, argv))
        return WindowRefusal{.text = *missing, .exitStatus = kf::cli::exitCouldNotStart};
    try {
        kf::cli::openWindowModule();
    } catch (const kf::cli::WindowModuleError& error) {
        return WindowRefusal{.text = kf::cli::windowCannotStart(error.text()),
                             .exitStatus = kf::cli::exitCouldNotStart};
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
    // Before Qt starts in either front end, so that neither says more than its own lines.
    kf::cli::provideRuntimeDirectory();
    if (kf::cli::isCommandLineTask(argc, argv))
        return kf::cli::run(argc, argv);
    if (const auto refusal = refuseWindow(argc, argv)) {
        // Said in the user's language, whose catalogs need an application of their own.
        QCoreApplication languageOnly(argc, argv);
        kf::i18n::installTranslations(kf::storedLanguagePreference());
        const WindowRefusal said = refuseWindow(argc, argv).value_or(*refusal);
        QTextStream(stderr) << said.text << '\n';
        return said.exitStatus;
    }
    return kf::cli::openWindowModule().runWindow(argc, argv);
}

/*
 * Prints the program's version and build commit, in plain text or as one JSON object. Only
 * `--verbose` and `--json` are accepted, in any order; anything else is a usage error. JSON output
 * always includes the libraries, while text lists them only with `--verbose`. The library list
 * combines the media libraries, the player library reached through the window module, Qt's runtime
 * version and the image libraries. The window module is therefore loaded only when libraries are
 * asked for.
 */
#include "VersionCommand.h"

#include "Console.h"
#include "ExitStatus.h"
#include "WindowModule.h"
#include "buildinfo/BuildInfo.h"
#include "extraction/ImageLibraryVersions.h"
#include "media/LibraryVersions.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace kf::cli {

namespace {

// Only the window links the player's library, so asking for its version opens the window's
// module (without starting the window).
LibraryVersion playerVersion() {
    // A module that fails to load still yields an entry, with the reason in its version text, so
    // the command itself does not fail.
    try {
        return openWindowModule().playerVersion();
    } catch (const WindowModuleError& error) {
        //: The version of a library that could not be loaded; %1 says why.
        return {QStringLiteral("libmpv"),
                QCoreApplication::translate("kf::cli", "unknown (%1)").arg(error.text())};
    }
}

std::vector<LibraryVersion> libraryVersions() {
    std::vector<LibraryVersion> versions = mediaLibraryVersions();
    versions.push_back(playerVersion());
    // qVersion reports the Qt library loaded at run time.
    versions.push_back({QStringLiteral("Qt"), QString::fromLatin1(qVersion())});
    for (LibraryVersion& version : imageLibraryVersions())
        versions.push_back(std::move(version));
    return versions;
}

} // namespace

int runVersion(const QStringList& arguments, const InterruptWatcher&) {
    Console console;
    bool verbose = false;
    bool json = false;
    // The interrupt watcher is ignored. Repeating a flag is harmless.
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--verbose"))
            verbose = true;
        else if (argument == QLatin1String("--json"))
            json = true;
        else {
            console.error(QCoreApplication::translate(
                              "kf::cli", "Unknown option “%1”. Usage: kestrel-frames version "
                                         "[--verbose] [--json]")
                              .arg(argument));
            return exitUsage;
        }
    }

    const QString version = build::version();
    const QString commit = build::commit();
    if (json) {
        QJsonObject libraries;
        // QJsonObject keys are unique, so a later library with the same name replaces the earlier
        // entry.
        for (const LibraryVersion& library : libraryVersions())
            libraries.insert(library.name, library.version);
        console.json({{QStringLiteral("program"), QStringLiteral("kestrel-frames")},
                      {QStringLiteral("version"), version},
                      {QStringLiteral("build"), commit},
                      {QStringLiteral("libraries"), libraries}});
        return exitSuccess;
    }
    console.out(QCoreApplication::translate("kf::cli", "kestrel-frames %1 (build %2)")
                    .arg(version, commit));
    // Without `--verbose` the libraries are never gathered, so the window module is not loaded.
    if (verbose)
        for (const LibraryVersion& library : libraryVersions())
            console.out(QStringLiteral("%1 %2").arg(library.name, library.version));
    return exitSuccess;
}

} // namespace kf::cli

#pragma once

#include <QString>
#include <optional>

namespace kf {

// A folder of resources looked up by stem and extension, as the help content asks for them.
// The stem may carry folder parts ("topics/start"), which are taken as they stand.
class HelpBundle {
public:
    explicit HelpBundle(QString folder) : folder_(std::move(folder)) {}

    // The path of the file `stem`.`extension` in the folder, when such a file exists.
    std::optional<QString> resourcePath(const QString& stem, const QString& extension) const;
    // The folder itself (absolute), or nothing for a bundle without one.
    std::optional<QString> resourceFolder() const;

private:
    QString folder_;
};

// The folder that holds the program's help: the installed one beside the executable
// (`../share/kestrel-frames/help`), else the one in the source tree this program was built from,
// so that a build runs with its help before it is installed. Empty when neither exists.
QString helpResourceFolder();

} // namespace kf

#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <optional>

namespace kf {

// Finds the pictures that help topics refer to. Topics are rendered without a base address, so
// a relative reference ("images/window.png") arrives as it was written; only its last name is
// used, and topic images therefore lie flat in the help folder. Web addresses are never looked
// up here.
class HelpImageProvider {
public:
    explicit HelpImageProvider(std::optional<QString> baseFolder)
        : baseFolder_(std::move(baseFolder)) {}

    // In order: a local file that reads as an image; nothing for http(s) and for a reference
    // without a last name; that name in the help folder; a named icon of the desktop theme or
    // of the program's own symbols; else nothing.
    QImage loadImage(const QUrl& url) const;

private:
    std::optional<QString> baseFolder_;
};

} // namespace kf

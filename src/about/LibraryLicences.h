#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace kf {

// A library the program stands on, and where its licence is written.
struct LibraryLicence {
    QString library;  // "Qt"
    QString licence;  // "LGPL 3.0"
    QString use;      // what it does for the program
    QUrl licenceText; // the system's copy of its copyright and licence file, or the upstream page
};

// Qt, FFmpeg, libmpv, libheif with x265, libwebp, libjpeg-turbo, libpng and cmark-gfm.
QList<LibraryLicence> libraryLicences();

// The licence text itself when this computer holds it (a local file that can be read as UTF-8);
// none for a web page, which only a browser can show.
std::optional<QString> installedLicenceText(const LibraryLicence& library);

// Who holds the rights to Kestrel Frames itself and on what terms it may be used, as its package
// states them.
QString programLicence();

} // namespace kf

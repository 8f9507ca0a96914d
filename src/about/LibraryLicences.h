#pragma once

#include <QList>
#include <QString>
#include <QUrl>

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

} // namespace kf

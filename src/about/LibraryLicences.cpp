#include "about/LibraryLicences.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace kf {

namespace {

// Debian keeps each package's copyright and licence text here; elsewhere the project's page.
QUrl licenceTextOf(const char* package, const char* upstream) {
    const QString file = QStringLiteral("/usr/share/doc/%1/copyright").arg(QLatin1String(package));
    // Only existence is checked. If the file exists but cannot be read, installedLicenceText
    // returns none and the dialog shows this local path as the address.
    return QFileInfo::exists(file) ? QUrl::fromLocalFile(file) : QUrl(QLatin1String(upstream));
}

} // namespace

QList<LibraryLicence> libraryLicences() {
    // Library names stay untranslated, while uses and most licence wordings go through translate.
    // Reordering entries changes which index each link in LicencesDialog opens.
    return {
        {QStringLiteral("Qt 6"), QStringLiteral("LGPL 3.0"),
         QCoreApplication::translate("kf::LibraryLicences", "windows, text, network"),
         licenceTextOf("libqt6core6", "https://www.qt.io/licensing/open-source-lgpl-obligations")},
        {QStringLiteral("FFmpeg"),
         QCoreApplication::translate("kf::LibraryLicences",
                                     "LGPL 2.1 or later (GPL 2 or later as built)"),
         QCoreApplication::translate("kf::LibraryLicences", "reading and decoding video"),
         licenceTextOf("libavcodec59", "https://ffmpeg.org/legal.html")},
        {QStringLiteral("libmpv"),
         QCoreApplication::translate("kf::LibraryLicences", "GPL 2.0 or later"),
         QCoreApplication::translate("kf::LibraryLicences", "the player"),
         licenceTextOf("libmpv2", "https://github.com/mpv-player/mpv/blob/master/Copyright")},
        {QStringLiteral("libheif"), QStringLiteral("LGPL 3.0"),
         QCoreApplication::translate("kf::LibraryLicences", "HEIC files"),
         licenceTextOf("libheif1", "https://github.com/strukturag/libheif/blob/master/COPYING")},
        {QStringLiteral("x265"),
         QCoreApplication::translate("kf::LibraryLicences", "GPL 2.0 or later"),
         QCoreApplication::translate("kf::LibraryLicences", "HEIC encoding"),
         licenceTextOf("libx265-199", "https://x265.org")},
        {QStringLiteral("libwebp"), QStringLiteral("BSD 3-Clause"),
         QCoreApplication::translate("kf::LibraryLicences", "WebP files"),
         licenceTextOf("libwebp7",
                       "https://chromium.googlesource.com/webm/libwebp/+/HEAD/COPYING")},
        {QStringLiteral("libjpeg-turbo"),
         QCoreApplication::translate("kf::LibraryLicences", "IJG, BSD 3-Clause and zlib"),
         QCoreApplication::translate("kf::LibraryLicences", "JPEG files"),
         licenceTextOf("libjpeg62-turbo", "https://libjpeg-turbo.org/About/License")},
        {QStringLiteral("libpng"),
         QCoreApplication::translate("kf::LibraryLicences",
                                     "libpng licence (PNG Reference Library)"),
         QCoreApplication::translate("kf::LibraryLicences", "PNG files"),
         licenceTextOf("libpng16-16", "http://www.libpng.org/pub/png/src/libpng-LICENSE.txt")},
        {QStringLiteral("cmark-gfm"), QStringLiteral("BSD 2-Clause"),
         QCoreApplication::translate("kf::LibraryLicences", "help pages"),
         licenceTextOf("libcmark-gfm0.29.0.gfm.6",
                       "https://github.com/github/cmark-gfm/blob/master/COPYING")},
    };
}

std::optional<QString> installedLicenceText(const LibraryLicence& library) {
    // A web address gives none, so the caller shows the address instead of text.
    if (!library.licenceText.isLocalFile())
        return std::nullopt;
    QFile file(library.licenceText.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The whole file is decoded in one pass. Any invalid UTF-8 sequence drops the text entirely,
    // so no text with replacement characters is ever returned.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(file.readAll());
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QString programLicence() {
    // As the Debian package's copyright file and the AppStream metadata state it: no licence has
    // been chosen, so none may be claimed here.
    return QCoreApplication::translate(
        "kf::LibraryLicences", "Kestrel Frames © 2026 The Kestrel Frames developers. All rights "
                               "reserved: no licence to copy, modify or redistribute it "
                               "has been granted yet.");
}

} // namespace kf

#pragma once

#include "FrameProvenance.h"

#include <QByteArray>
#include <QString>

namespace kf {

// A frame's provenance in the forms image files carry, worked out once per frame and handed to
// the encoders, which only embed the bytes. Empty when there is nothing to say.
struct ImageMetadata {
    // An XMP packet (UTF-8): dc:source, xmp:CreatorTool, dc:description and the frame's time and
    // number in the program's own namespace.
    QByteArray xmp;
    // EXIF as TIFF data from its byte-order mark on ("II*\0"), without the "Exif\0\0" prefix
    // that JPEG puts before it: ImageDescription, Software and DocumentName (the source's name).
    QByteArray exifTiff;
    // For formats with plain text fields (PNG).
    QString description;
    QString software;

    bool isEmpty() const { return xmp.isEmpty() && exifTiff.isEmpty(); }
};

ImageMetadata imageMetadata(const FrameProvenance& provenance);

// The XMP namespace of the frame's own fields (PresentationTime, FrameNumber). A URN, so that it
// names no web domain; it ends in '#' as RDF expects of a namespace that property names follow.
inline constexpr char kFrameXmpNamespace[] = "urn:kestrel-frames:frame:1.0#";

} // namespace kf

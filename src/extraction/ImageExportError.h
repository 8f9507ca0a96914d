#pragma once

#include "media/Error.h"

#include <QHashFunctions>

namespace kf {

// Why one image could not be written. The pipeline logs and counts it for that frame only.
class ImageExportError : public Error {
public:
    enum class Kind { failedToCreateDestination, failedToWriteImage };

    explicit ImageExportError(Kind kind) : Error(textOf(kind)), kind_(kind) {}

    static ImageExportError failedToCreateDestination() {
        return ImageExportError(Kind::failedToCreateDestination);
    }
    static ImageExportError failedToWriteImage() {
        return ImageExportError(Kind::failedToWriteImage);
    }

    Kind kind() const { return kind_; }

    friend bool operator==(const ImageExportError& a, const ImageExportError& b) {
        return a.kind_ == b.kind_;
    }
    friend size_t qHash(const ImageExportError& error, size_t seed = 0) {
        return ::qHash(static_cast<int>(error.kind_), seed);
    }

private:
    static QString textOf(Kind kind) {
        switch (kind) {
        case Kind::failedToCreateDestination:
            return QStringLiteral("Failed to create output file");
        case Kind::failedToWriteImage:
            return QStringLiteral("Failed to write image");
        }
        return {};
    }

    Kind kind_;
};

} // namespace kf

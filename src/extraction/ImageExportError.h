#pragma once

#include "media/Error.h"

#include <QCoreApplication>
#include <QHashFunctions>
#include <cerrno>
#include <system_error>

namespace kf {

// Why one image could not be written. The pipeline logs and counts it for that frame only,
// unless the system's reason says that no later frame could be written either.
class ImageExportError : public Error {
public:
    enum class Kind { failedToCreateDestination, failedToWriteImage };

    // `systemError` is the errno value behind the failure, 0 when the system gave none (an
    // encoder fault); its text follows the kind's: "Failed to write image: No space left on
    // device".
    explicit ImageExportError(Kind kind, int systemError = 0)
        : Error(textOf(kind, systemError)), kind_(kind), systemError_(systemError) {}

    static ImageExportError failedToCreateDestination(int systemError = 0) {
        return ImageExportError(Kind::failedToCreateDestination, systemError);
    }
    static ImageExportError failedToWriteImage(int systemError = 0) {
        return ImageExportError(Kind::failedToWriteImage, systemError);
    }

    Kind kind() const { return kind_; }
    int systemError() const { return systemError_; }

    // The reason holds for the whole folder, not this file alone: the disk or quota is full,
    // the folder is gone, read-only or cut off. No later file could be written either.
    bool endsTheRun() const {
        switch (systemError_) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: // a file-size limit: the next frame is no smaller
        case EROFS:
        case EACCES:
        case EPERM:
        case ENOENT:
        case ENOTDIR:
        case ESTALE:
        case ENOTCONN:
        case ENODEV:
        case ENXIO:
        case EIO:
            return true;
        default:
            return false;
        }
    }

    friend bool operator==(const ImageExportError& a, const ImageExportError& b) {
        return a.kind_ == b.kind_ && a.systemError_ == b.systemError_;
    }
    friend size_t qHash(const ImageExportError& error, size_t seed = 0) {
        return ::qHashMulti(seed, static_cast<int>(error.kind_), error.systemError_);
    }

private:
    static QString textOf(Kind kind, int systemError) {
        const QString reason =
            systemError != 0 ? QString::fromStdString(std::generic_category().message(systemError))
                             : QString();
        switch (kind) {
        case Kind::failedToCreateDestination:
            return reason.isEmpty() ? QCoreApplication::translate("kf::extraction",
                                                                  "Failed to create output file")
                                    : QCoreApplication::translate(
                                          "kf::extraction", "Failed to create output file: %1")
                                          .arg(reason);
        case Kind::failedToWriteImage:
            break;
        }
        return reason.isEmpty()
                   ? QCoreApplication::translate("kf::extraction", "Failed to write image")
                   : QCoreApplication::translate("kf::extraction", "Failed to write image: %1")
                         .arg(reason);
    }

    Kind kind_;
    int systemError_;
};

} // namespace kf

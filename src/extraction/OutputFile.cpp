/*
 * Derives the file names of exported frames. A stem comes from the numbering template or from the
 * frame's time label, and safeFileStem makes it usable as a file name. Candidate names "stem.ext",
 * "stem_1.ext", "stem_2.ext" and so on are then cut to the folder's name-length limit in UTF-8
 * bytes. They go to writeNewFile or StagedFile::commit, which give the bytes the first candidate
 * that is free.
 */
#include "OutputFile.h"

#include "TimeLabels.h"
#include "media/FilePaths.h"

#include <unistd.h>

namespace kf {

namespace {

namespace fs = std::filesystem;

// Room kept in a name for "_" + a collision counter.
constexpr int kSuffixReserve = 8;

int maxNameBytes(const fs::path& folder) {
    const long max = pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when the limit is unknown or the query fails, and 255 is used then.
    return max > 0 ? static_cast<int>(max) : 255;
}

// Lengths are counted in UTF-8 bytes, and whole characters are kept. With maxBytes 4, "aéb€" keeps
// a (1) + é (2) + b (1) = 4 bytes and drops €, which needs 3 more. A budget of zero or less gives
// an empty string.
QString shortenToBytes(const QString& text, int maxBytes) {
    if (text.toUtf8().size() <= maxBytes)
        return text;
    QString out;
    int bytes = 0;
    for (int i = 0; i < text.size();) {
        // Keep surrogate pairs together so the cut never splits a character.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, length);
        const int pieceBytes = static_cast<int>(piece.toUtf8().size());
        if (bytes + pieceBytes > maxBytes)
            break;
        out += piece;
        bytes += pieceBytes;
        i += length;
    }
    return out;
}

} // namespace

QString safeFileStem(const QString& stem, const QString& extension) {
    QString safe = stem;
    // '/' and NUL cannot appear in a POSIX file name.
    safe.replace(QLatin1Char('/'), QLatin1Char('_'));
    safe.replace(QChar(0), QLatin1Char('_'));
    // "." and ".." name a folder itself, never a new file.
    if (safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe = QStringLiteral("_");
    // A fixed 255-byte limit. With extension "jpeg", the budget is 255 − 8 − 1 − 4 = 242 bytes.
    // candidateFileName cuts again using the folder's real limit.
    const int budget = 255 - kSuffixReserve - 1 - static_cast<int>(extension.toUtf8().size());
    return shortenToBytes(safe, budget);
}

QString outputFileStem(const NumberingSettings& numbering, const QString& baseName,
                       std::int64_t index, MediaTime time, float nominalFrameRate) {
    if (numbering.enabled)
        return numbering.templater.render(baseName, index, time, nominalFrameRate);
    return secondsLabel(time).replace(QLatin1Char(':'), QLatin1Char('-'));
}

fs::path candidateFileName(const fs::path& folder, const QString& stem, const QString& extension,
                           long attempt) {
    const QString base = shortenToBytes(stem, maxNameBytes(folder) - kSuffixReserve - 1 -
                                                  static_cast<int>(extension.toUtf8().size()));
    const QString suffix = QLatin1Char('.') + extension;
    const QString name =
        attempt == 0 ? base + suffix : base + QLatin1Char('_') + QString::number(attempt) + suffix;
    return folder / toFilesystemPath(name);
}

namespace {

FileNameCandidates candidatesFor(const fs::path& folder, const QString& stem,
                                 const QString& extension) {
    // The lambda holds references to the caller's arguments, so it is only valid during the
    // commitNewFile call that uses it.
    return [&folder, &stem, &extension](long attempt) {
        return candidateFileName(folder, stem, extension, attempt);
    };
}

} // namespace

fs::path commitNewFile(const fs::path& folder, const QString& stem, const QString& extension,
                       const QByteArray& bytes, WriteRoute route) {
    return writeNewFile(candidatesFor(folder, stem, extension), bytes, route);
}

fs::path commitNewFile(StagedFile& file, const fs::path& folder, const QString& stem,
                       const QString& extension) {
    return file.commit(candidatesFor(folder, stem, extension));
}

} // namespace kf

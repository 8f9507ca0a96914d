/*
 * Fuzzes file-name rendering. Numbering, an index, a time, a rate, a name and a pattern are all
 * read from the input, and the rendered stem is made safe. A numbered candidate file is then
 * placed in a fixed folder, and each require names a promise whose breaking aborts the run.
 */
#include "fuzz/entries/FuzzEntries.h"
#include "fuzz/entries/FuzzInput.h"

#include "extraction/FilenameTemplater.h"
#include "extraction/OutputFile.h"

namespace kf::fuzz {

void renderFileName(Bytes input) {
    FuzzInput in(input);
    FilenameTemplater templater;
    templater.startIndex = in.take<std::int64_t>();
    templater.zeroPadding = in.take<std::int64_t>();
    const auto index = in.take<std::int64_t>();
    const auto value = in.take<std::int64_t>();
    const auto timescale = in.take<std::int32_t>();
    const auto rate = in.take<float>();
    const QString name = in.takeText();
    // The pattern takes every remaining byte, so it is read last; the fields before it fall to
    // zero when the input runs short.
    templater.pattern = QString::fromUtf8(in.rest());

    const QString stem = templater.render(name, index, MediaTime(value, timescale), rate);
    const QString safe = safeFileStem(stem, QStringLiteral("png"));
    require(!safe.contains(u'/') && !safe.contains(QChar(0)), "a safe stem has no separator");
    require(safe != QLatin1String(".") && safe != QLatin1String(".."), "a safe stem is no folder");
    require(safe.toUtf8().size() <= 255, "a safe stem fits a file name");

    const std::filesystem::path folder("/output");
    const std::filesystem::path file =
        candidateFileName(folder, safe, QStringLiteral("png"), std::max<long>(0, index % 1000));
    require(file.parent_path() == folder, "the file lies in the output folder");
}

} // namespace kf::fuzz

// Feeds arbitrary bytes to the point-file readers as a file: the first byte picks the file
// type (own result, FAU, XYZ, user ASCII, MBES, LAS, Kongsberg .all, KMALL, WASSP, SFF,
// GSF), the rest is the file, read to its end.

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ReaderFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

constexpr int fileTypes[]
    = { Tvl::Decode::FileType::TvlResult, Tvl::Decode::FileType::Fau, Tvl::Decode::FileType::Xyz,
          Tvl::Decode::FileType::UserAscii, Tvl::Decode::FileType::Mbes, Tvl::Decode::FileType::Las,
          Tvl::Decode::FileType::KongsbergAll, Tvl::Decode::FileType::KongsbergKmAll,
          Tvl::Decode::FileType::Wassp, Tvl::Decode::FileType::GeoSwathSff,
          Tvl::Decode::FileType::Gsf };

QString scratchPath()
{
    static const QString path = QDir::temp().filePath(
        QStringLiteral("tvl_fuzz_points_%1.bin").arg(QCoreApplication::applicationPid()));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int type = fileTypes[data[0] % (sizeof fileTypes / sizeof fileTypes[0])];
    {
        QFile file(scratchPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data + 1), static_cast<qint64>(size - 1));
    }
    const auto reader
        = Tvl::Decode::createResultFileReader(type, Tvl::Decode::ResultReaderOptions());
    if (!reader || !reader->open(scratchPath()))
        return 0;
    Tvl::Data::PingResult ping;
    // Every reader ends; the guard only bounds a run on a reader that would not.
    for (int guard = 0; guard < 1000000 && reader->readNextPing(ping); ++guard)
        reader->progressPercent();
    reader->close();
    return 0;
}

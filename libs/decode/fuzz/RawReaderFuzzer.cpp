// Feeds arbitrary bytes to the own raw-file reader as a file: header, configuration block,
// planned line, and every record replayed through the decoders.

#include "decode/tvlraw/ReaderTvlRaw.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

QString scratchPath()
{
    static const QString path = QDir::temp().filePath(
        QStringLiteral("tvl_fuzz_raw_%1.tvlraw").arg(QCoreApplication::applicationPid()));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(scratchPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    for (const bool decodeAll : { true, false }) {
        Tvl::Decode::ReaderTvlRaw reader;
        reader.decodeAll = decodeAll;
        reader.keepRecordBytes = true;
        reader.open(scratchPath());
        Tvl::Decode::PlannedLine line;
        reader.plannedLine(line);
        Tvl::Decode::RawReadResult result;
        for (int guard = 0; guard < 100000; ++guard) {
            reader.readNext(result);
            if (result.status != Tvl::Decode::RawReadResult::StatusRecord)
                break;
        }
        reader.rewind();
        reader.readNext(result);
    }
    return 0;
}

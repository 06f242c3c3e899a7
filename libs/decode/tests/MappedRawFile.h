#pragma once

#include "decode/files/FileWriterTvl.h"
#include "decode/tvlraw/ReaderTvlRaw.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

namespace MappedRawFile {

// Each record: a packet of 64 KiB and its 30 bytes of frame.
inline QByteArray payload()
{
    return QByteArray(65536, 'r');
}
constexpr qint64 recordSize = 30 + 65536;

// An own raw file of such packets, a second apart, just past the size from which the reader
// maps the file; false when it was not written whole.
inline bool write(const QString &path)
{
    Tvl::Decode::FileWriterTvl writer;
    if (!writer.openFile(path, true))
        return false;
    const QByteArray bytes = payload();
    const int records = int(Tvl::Decode::ReaderTvlRaw::mapThreshold / recordSize) + 16;
    for (int i = 0; i < records; ++i) {
        if (writer.writeRawPacket(1, i, 107, 1.0 + i, 2.0, bytes) != recordSize)
            return false;
    }
    writer.close();
    return QFileInfo(path).size() > Tvl::Decode::ReaderTvlRaw::mapThreshold;
}

} // namespace MappedRawFile

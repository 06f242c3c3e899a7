// Feeds arbitrary bytes to the own result codec the way a result-file reader does: the file
// header, a line record, then ping records one after another.

#include "data/results/PingResult.h"
#include "decode/files/CodecTvlResult.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlRecords.h"
#include "decode/files/TvlResultRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    const qint64 length = static_cast<qint64>(size);
    Tvl::Decode::CodecTvlResult codec;

    Tvl::Decode::FileHeaderInfo header;
    codec.decodeHeader(header, bytes, length);
    qint64 cursor = std::min<qint64>(header.headerSize, length);

    Tvl::Decode::LineRecordInfo line;
    codec.decodeLineRecord(line, bytes + cursor, length - cursor);
    if (line.valid)
        cursor += line.recordLength;

    Tvl::Data::PingResult ping;
    QByteArray encoded;
    while (cursor < length) {
        const int used = codec.decodePing(ping, bytes + cursor, length - cursor);
        if (used == 0)
            break;
        // What comes back must encode again.
        codec.encodePing(encoded, ping, 3);
        cursor += used < 0 ? -qint64(used) : used;
    }

    // The fixed records at the start of the input.
    Tvl::Decode::TvlRawPacketHeader raw;
    Tvl::Decode::decodeTvlRawPacketHeader(bytes, length, raw);
    Tvl::Decode::TvlStateRecord state;
    Tvl::Decode::decodeTvlStateRecord(bytes, length, state);
    Tvl::Decode::TvlDelayedHeaveRecord heave;
    Tvl::Decode::decodeTvlDelayedHeaveRecord(bytes, length, heave);
    Tvl::Decode::TvlFixRecord fix;
    Tvl::Decode::decodeFixRecord(fix, bytes, length);
    Tvl::Decode::TvlVehiclePosRecord position;
    Tvl::Decode::decodeVehiclePosRecord(position, bytes, length);
    return 0;
}

#include "decode/decoders/T20Header7k.h"

#include <algorithm>

namespace Tvl::Decode {

namespace {
// Frame in front, checksum behind.
constexpr qint64 recordOverhead = Record7k::frameLength + 4;
} // namespace

T20Header7k::T20Header7k(const Record7k &record, double timeTag)
    : m_decodedTime(record.time)
    , m_timeTag(timeTag)
{
    const qint64 stored = qint64(record.frameSize) - recordOverhead;
    const qint64 count = std::max<qint64>(0, std::min({ stored, size, record.bodySize() }));
    Util::ByteReader body = record.body();
    body.read(m_bytes.data(), count);
}

Util::ByteReader T20Header7k::reader(qint64 offset) const
{
    Util::ByteReader bytes(m_bytes.data(), size);
    bytes.seek(offset);
    return bytes;
}

quint32 T20Header7k::pingNumber() const
{
    return reader(0).u32();
}

float T20Header7k::txFrequency() const
{
    return reader(16).f32();
}

float T20Header7k::draft() const
{
    return reader(156).f32();
}

float T20Header7k::draftOffset() const
{
    return reader(160).f32();
}

} // namespace Tvl::Decode

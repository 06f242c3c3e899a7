#include "tessik/readers/LFRGeoSwathRDF.h"

#include "util/ByteReader.h"

#include <algorithm>

namespace {
constexpr int fileHeaderBytes = 544;
constexpr int pingHeaderBytes = 64;
constexpr quint32 blockBytes = 1024;
} // namespace

LFRGeoSwathRDF::LFRGeoSwathRDF()
    : FramedFileReader(false)
{ }

void LFRGeoSwathRDF::restart()
{
    m_remaining = 0;
}

bool LFRGeoSwathRDF::readPacket(QFile &file, LogPacket &packet)
{
    if (file.pos() == 0) {
        packet.bytes = readExactly(file, fileHeaderBytes);
        return !packet.bytes.isEmpty();
    }
    if (m_remaining == 0) {
        packet.bytes = readExactly(file, pingHeaderBytes);
        if (packet.bytes.isEmpty())
            return false;
        Tvl::Util::ByteReader reader(packet.bytes);
        reader.seek(16);
        m_remaining = reader.u32();
        return true;
    }
    const quint32 count = std::min(m_remaining, blockBytes);
    m_remaining -= count;
    packet.bytes = readExactly(file, count);
    if (packet.bytes.isEmpty())
        return false;
    packet.bytes.append(QByteArray(static_cast<int>(blockBytes - count), '\0'));
    return true;
}

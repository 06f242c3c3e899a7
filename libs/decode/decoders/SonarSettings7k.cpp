#include "decode/decoders/SonarSettings7k.h"

namespace Tvl::Decode {

bool SonarSettings7k::store(Util::ByteReader header)
{
    header.seek(0);
    return header.read(m_bytes.data(), size);
}

Util::ByteReader SonarSettings7k::reader(qint64 offset) const
{
    Util::ByteReader bytes(m_bytes.data(), size);
    bytes.seek(offset);
    return bytes;
}

quint32 SonarSettings7k::pingNumber() const
{
    return reader(8).u32();
}

float SonarSettings7k::frequency() const
{
    return reader(14).f32();
}

float SonarSettings7k::sampleRate() const
{
    return reader(18).f32();
}

float SonarSettings7k::receiverBandwidth() const
{
    return reader(22).f32();
}

float SonarSettings7k::txPulseWidth() const
{
    return reader(26).f32();
}

quint32 SonarSettings7k::txPulseType() const
{
    return reader(30).u32();
}

float SonarSettings7k::projectorBeamWidthVertical() const
{
    return reader(82).f32();
}

float SonarSettings7k::receiveBeamWidth() const
{
    return reader(122).f32();
}

float SonarSettings7k::soundVelocity() const
{
    return reader(146).f32();
}

double SonarSettings7k::pulseWidth() const
{
    if (txPulseType() == 0)
        return txPulseWidth();
    const float bandwidth = receiverBandwidth();
    return bandwidth == 0.0f ? 0.0 : 1.0 / double(bandwidth);
}

} // namespace Tvl::Decode

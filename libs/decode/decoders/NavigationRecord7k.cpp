#include "decode/decoders/NavigationRecord7k.h"

namespace Tvl::Decode {

bool NavigationRecord7k::store(Util::ByteReader header)
{
    header.seek(0);
    return header.read(m_bytes.data(), size);
}

bool NavigationRecord7k::isEmpty() const
{
    return m_bytes[0] == 0;
}

float NavigationRecord7k::horizontalAccuracy() const
{
    return f32At(17);
}

float NavigationRecord7k::heightAccuracy() const
{
    return f32At(25);
}

float NavigationRecord7k::f32At(qint64 offset) const
{
    Util::ByteReader bytes(m_bytes.data(), size);
    bytes.seek(offset);
    return bytes.f32();
}

} // namespace Tvl::Decode

#include "acquisition/packetizers/PacketizerAIS.h"

#include <chrono>

namespace Tvl::Decode {

namespace {

qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

IO::PacketFraming PacketizerAIS::defaultFraming()
{
    IO::PacketFraming framing;
    framing.endMarker = { '\n' };
    framing.lengthKind = IO::LengthByMarkers;
    return framing;
}

PacketizerAIS::PacketizerAIS()
    : PacketizerAIS(&steadyMilliseconds)
{ }

PacketizerAIS::PacketizerAIS(Clock clock)
    : PacketizerBase(defaultFraming())
    , m_clock(std::move(clock))
    , m_lastPacketMs(m_clock())
{ }

PacketizerAIS::~PacketizerAIS() = default;

qint32 PacketizerAIS::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerAIS::clone() const
{
    return std::make_unique<PacketizerAIS>(*this);
}

qint32 PacketizerAIS::findPacket(qint32 &position)
{
    if (position < 0) {
        return 0;
    }
    const qint64 now = m_clock();
    if (now - m_lastPacketMs <= BatchMilliseconds) {
        return 0;
    }
    const IO::ByteVector &bytes = bufferedBytes();
    qint64 lastLineFeed = static_cast<qint64>(bytes.size()) - 1;
    while (lastLineFeed >= position && bytes[static_cast<std::size_t>(lastLineFeed)] != '\n') {
        --lastLineFeed;
    }
    if (lastLineFeed < position) {
        return 0;
    }
    m_lastPacketMs = now;
    return static_cast<qint32>(lastLineFeed + 1 - position);
}

} // namespace Tvl::Decode

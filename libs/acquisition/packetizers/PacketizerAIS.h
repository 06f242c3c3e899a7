#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

#include <functional>

namespace Tvl::Decode {

// AIS sentences, batched: once more than 100 ms have passed since the previous
// packet, every complete line buffered becomes one packet, so that the parts of
// a multi-sentence message stay together.
class PacketizerAIS : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 18;
    static constexpr qint64 BatchMilliseconds = 100;

    // Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;

    PacketizerAIS();
    // For tests, which cannot wait on the real clock.
    explicit PacketizerAIS(Clock clock);
    ~PacketizerAIS() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
    qint32 findPacket(qint32 &position) override;

    static IO::PacketFraming defaultFraming();

private:
    Clock m_clock;
    qint64 m_lastPacketMs = 0;
};

} // namespace Tvl::Decode

#pragma once

#include "acquisition/packetizers/PacketizerCheckedLength.h"

namespace Tvl::IO {

// EchoLogger output. Binary: "ECHOLOGG", two bytes, the whole frame's length
// as little-endian int32 at offset 10. ASCII: the text from "#DeviceID" up to
// and including the next "##DataEnd\r\n". The mode is fixed when made.
class PacketizerEchoLogger : public PacketizerCheckedLength
{
public:
    static constexpr qint32 Kind = 12;
    static constexpr qint32 MaxBinaryBytes = 70000;
    static constexpr qint32 MaxAsciiBytes = 10000;

    explicit PacketizerEchoLogger(bool binaryMode);
    ~PacketizerEchoLogger() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;

    bool binaryMode() const { return m_binaryMode; }

    static PacketFraming binaryFraming();
    static PacketFraming asciiFraming();

private:
    bool m_binaryMode;
};

} // namespace Tvl::IO

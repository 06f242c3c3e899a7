#pragma once

#include "acquisition/packetizers/DataMessage.h"

#include <memory>
#include <vector>

namespace Tvl::IO {

// Cuts a port's byte stream into packets, one per device message, keeping the
// unfinished rest for the next call, and stamps each packet with the time its
// bytes arrived.
class IPacketizer
{
public:
    virtual ~IPacketizer();

    // The packetizer family: 1 pass-through, 2 text lines; drivers have their own.
    virtual qint32 kind() const = 0;
    // Same class, settings, port id, byte rate and buffered bytes.
    virtual std::unique_ptr<IPacketizer> clone() const = 0;
    // Forgets the buffered bytes; a rate of 0 gives packets the read time.
    virtual void init(qint32 portId, double bytesPerSecond) = 0;
    // The times are those read just after the bytes were taken from the port.
    virtual std::vector<DataMessage_Ptr> packetize(
        const ByteVector &bytes, double systemTime, double upTime)
        = 0;

protected:
    IPacketizer() = default;
    IPacketizer(const IPacketizer &) = default;
    IPacketizer &operator=(const IPacketizer &) = default;
};

} // namespace Tvl::IO

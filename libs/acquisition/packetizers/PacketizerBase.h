#pragma once

#include "acquisition/packetizers/IPacketizer.h"
#include "acquisition/packetizers/PacketFraming.h"

namespace Tvl::IO {

// Cuts packets by the markers and length field of its framing. Drivers'
// packetizers set the framing in their constructor and may replace the frame
// search, the overflow rule or the whole cutting step.
class PacketizerBase : public IPacketizer
{
public:
    // Bound on the buffered bytes when the framing sets none, so that a stream
    // which never completes a frame cannot grow without limit.
    static constexpr qint32 DefaultBufferLimit = 16 * 1024 * 1024;

    ~PacketizerBase() override;

    void init(qint32 portId, double bytesPerSecond) override;
    std::vector<DataMessage_Ptr> packetize(
        const ByteVector &bytes, double systemTime, double upTime) override;

    // How many of the oldest bytes to drop when the buffer exceeds its bound;
    // -1 drops what exceeds it.
    virtual qint32 overflowDropCount(const ByteVector &buffer) const;
    // Length of the packet at position (which may be moved); 0 when it is not
    // complete yet, -1 when the buffered bytes are unusable.
    virtual qint32 findPacket(qint32 &position);

    const PacketFraming &framing() const { return m_framing; }
    const ByteVector &bufferedBytes() const { return m_buffer; }
    qint32 portId() const { return m_portId; }
    double secondsPerByte() const { return m_secondsPerByte; }
    // The framing's bound, or DefaultBufferLimit when it sets none.
    qint32 bufferLimit() const;

protected:
    PacketizerBase() = default;
    explicit PacketizerBase(const PacketFraming &framing);
    PacketizerBase(const PacketizerBase &) = default;
    PacketizerBase &operator=(const PacketizerBase &) = default;

    void setFraming(const PacketFraming &framing) { m_framing = framing; }
    ByteVector &buffer() { return m_buffer; }
    void clearBuffer();
    // Whole length of the frame whose length field belongs to the frame at
    // position, by the framing; false while the field is not buffered yet or
    // the framing has no length field.
    bool declaredLength(qint32 position, qint64 &length) const;
    // The time of a byte that arrived byteCount bytes before time.
    double timeBefore(double time, qint64 byteCount) const;
    // Buffers the new bytes; both times then tell when the first of them arrived.
    void takeBytes(const ByteVector &bytes, double &systemTime, double &upTime);
    // Drops the first count buffered bytes; both times move on to the byte after them.
    void consumeBytes(qint64 count, double &systemTime, double &upTime);

private:
    // Drops the oldest bytes beyond the bound, as overflowDropCount says.
    void trimBuffer();

    qint32 m_portId = 0;
    double m_secondsPerByte = 0.0;
    ByteVector m_buffer;
    PacketFraming m_framing;
};

} // namespace Tvl::IO

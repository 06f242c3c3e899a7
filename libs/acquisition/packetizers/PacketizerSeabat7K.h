#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::Decode {

// Cuts a 7k data connection into one packet per data record. The server sends a
// record as one transmission of network frames; the frames' data parts are
// joined behind the first frame's header, which then tells one frame of the
// joined size.
class PacketizerSeabat7K : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 7;
    static constexpr qint32 NetworkFrameLength = 36;
    // Bytes kept while no first frame is found.
    static constexpr qint32 SearchWindowBytes = 524000;
    // Largest transmission waited for; water-column and snippet records run
    // to several MiB.
    static constexpr qint64 MaxTransmissionBytes = qint64(64) * 1024 * 1024;

    PacketizerSeabat7K();
    ~PacketizerSeabat7K() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
    qint32 findPacket(qint32 &position) override;

    // Whether the bytes start with the first network frame of a one-record transmission.
    static bool startsTransmission(const char *bytes, qint64 count);

    // Bytes dropped as garbage, as broken or oversized transmissions, or to
    // keep the search window.
    qint64 droppedBytes() const { return m_droppedBytes; }
    // Transmissions given up: frames that did not fit together, or a size
    // above MaxTransmissionBytes.
    qint64 droppedTransmissions() const { return m_droppedTransmissions; }

private:
    struct FrameHeader
    {
        quint16 version = 0;
        quint16 dataOffset = 0;
        quint32 totalPackets = 0;
        quint16 totalRecords = 0;
        quint16 transmissionId = 0;
        quint32 packetSize = 0;
        quint32 totalSize = 0;
        quint32 sequence = 0;

        bool isValid() const;
        bool isFirstFrame() const;
    };

    FrameHeader headerAt(qint64 offset) const;
    qint64 findFirstFrame() const;
    // Bytes of all frames once they are buffered; 0 while one is missing;
    // minus the bytes to give up when the frames do not fit together.
    qint64 walkFrames(const FrameHeader &first) const;
    qint64 joinFrames(const FrameHeader &first);
    void dropFront(qint64 count);
    void dropTransmission(qint64 count);
    void keepSearchWindow();

    qint64 m_droppedBytes = 0;
    qint64 m_droppedTransmissions = 0;
};

} // namespace Tvl::Decode

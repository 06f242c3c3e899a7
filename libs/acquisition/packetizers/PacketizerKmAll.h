#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

#include <array>

namespace Tvl::Decode {

// Finds KMALL datagrams (total length as little-endian 32 bits at 0, "#" and
// three letters at 4, the length again at the end) and joins the partitions
// of split #MRZ and #MWC datagrams into one datagram of partition count 1.
class PacketizerKmAll : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 24;
    // Buffered bytes beyond which everything is given up.
    static constexpr qint64 MaxBufferedBytes = 0x40000;
    // Header (20 bytes) and the trailing length.
    static constexpr qint64 MinDatagramBytes = 24;
    // Header with partition info, and the trailing length.
    static constexpr qint64 MinPartitionedBytes = 28;

    PacketizerKmAll();
    ~PacketizerKmAll() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
    std::vector<IO::DataMessage_Ptr> packetize(
        const IO::ByteVector &bytes, double systemTime, double upTime) override;

    // Partitioned datagrams dropped: too short, or a partition number outside
    // the announced count.
    qint64 droppedDatagrams() const { return m_droppedDatagrams; }

private:
    // The parts of one split datagram, tied together by its time fraction.
    struct Joiner
    {
        quint32 key = 0;
        std::vector<IO::ByteVector> parts;
        // A partition may carry no data, so arrival is kept apart.
        std::vector<bool> received;
        IO::ByteVector lastJoined;
    };

    // The joined datagram once its last part is in; empty before.
    IO::ByteVector join(Joiner &joiner, const uint8_t *datagram, qint64 length);

    std::array<Joiner, 2> m_joiners;
    qint64 m_droppedDatagrams = 0;
};

} // namespace Tvl::Decode

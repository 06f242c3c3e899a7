#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerSBGEkinox.h"

#include <gtest/gtest.h>

using namespace Tvl::IO;
using namespace PacketTestBytes;

namespace {

std::vector<ByteVector> feed(PacketizerBase &packetizer, const std::vector<ByteVector> &reads)
{
    std::vector<ByteVector> packets;
    for (const ByteVector &read : reads) {
        for (const ByteVector &packet : packetBytes(packetizer.packetize(read, 0.0, 0.0))) {
            packets.push_back(packet);
        }
    }
    return packets;
}

TEST(PacketizerSBGEkinoxTest, FrameIsPayloadPlusNine)
{
    PacketizerSBGEkinox packetizer;
    packetizer.init(1, 0.0);
    // Sync, id, class, length 0, CRC, end byte: 9 bytes.
    const ByteVector empty = bytes({ 0xFF, 0x5A, 0x01, 0x00, 0x00, 0x00, 0xAB, 0xCD, 0x33 });
    // Length 0x0003 little-endian: 3 + 9 = 12 bytes.
    const ByteVector three
        = bytes({ 0xFF, 0x5A, 0x02, 0x00, 0x03, 0x00, 1, 2, 3, 0xAB, 0xCD, 0x33 });
    const auto packets = feed(packetizer,
        { concat({ bytes({ 0x10, 0x20 }), empty }), concat({ three, bytes({ 0xFF }) }) });
    EXPECT_EQ(packets, (std::vector<ByteVector> { empty, three }));
    // The noise before the first sync went with the first frame.
    EXPECT_EQ(packetizer.bufferedBytes(), bytes({ 0xFF }));
    EXPECT_EQ(packetizer.kind(), 6);
}

TEST(PacketizerSBGEkinoxTest, BigEndianReadingWouldBeWrong)
{
    PacketizerSBGEkinox packetizer;
    packetizer.init(1, 0.0);
    // Length bytes 0x01 0x00: 1 payload byte (little-endian), not 256.
    const ByteVector frame = bytes({ 0xFF, 0x5A, 0x02, 0x00, 0x01, 0x00, 9, 0xAB, 0xCD, 0x33 });
    EXPECT_EQ(feed(packetizer, { frame }), std::vector<ByteVector> { frame });
}

} // namespace

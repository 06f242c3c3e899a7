#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerSeptentrioSBF.h"

#include <gtest/gtest.h>

using Tvl::IO::ByteVector;
using Tvl::IO::PacketizerSeptentrioSBF;
using namespace PacketTestBytes;

namespace {

// "$@", CRC, block id 4007, the whole length 16 (little-endian at 6), eight body bytes.
const ByteVector block
    = bytes({ '$', '@', 0x12, 0x34, 0xA7, 0x0F, 16, 0, 1, 2, 3, 4, 5, 6, 7, 8 });
const ByteVector reply = bytes("$R: getReceiverCapabilities\r\nCapabilities ...\r\nCOM1>");

struct Case
{
    const char *name;
    ByteVector stream;
    std::vector<ByteVector> packets;
};

// A "$" that starts neither an SBF block nor a reply is skipped at once: the next frame
// start is cut as soon as it is complete, not after 25600 bytes of waiting.
TEST(PacketizerSeptentrioSBFTest, ResynchronisesAtTheNextFrameStart)
{
    const Case cases[] = {
        { "dollar and a letter", concat({ bytes("$A"), block }), { block } },
        { "dollar, then text", concat({ bytes("$GPGGA,1,2,3"), block }), { block } },
        { "several false starts", concat({ bytes("$x$y$$"), block, reply }), { block, reply } },
        { "false start before a reply", concat({ bytes("$Q"), reply, block }), { reply, block } },
        { "block header with a length below the header",
            concat({ bytes({ '$', '@', 0, 0, 0, 0, 4, 0 }), block }), { block } },
        { "block header with length 0",
            concat({ bytes({ '$', '@', 0, 0, 0, 0, 0, 0 }), block }), { block } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PacketizerSeptentrioSBF packetizer;
        packetizer.init(1, 0.0);
        EXPECT_EQ(packetBytes(packetizer.packetize(c.stream, 0.0, 0.0)), c.packets);
        EXPECT_TRUE(packetizer.bufferedBytes().empty());
    }
}

TEST(PacketizerSeptentrioSBFTest, FalseStartWithoutAnotherStartKeepsNothing)
{
    PacketizerSeptentrioSBF packetizer;
    packetizer.init(1, 0.0);
    EXPECT_TRUE(packetizer.packetize(concat({ bytes("$Z"), filled(300, 'a') }), 0.0, 0.0).empty());
    EXPECT_TRUE(packetizer.bufferedBytes().empty());
    // The next block is cut from the next read alone.
    EXPECT_EQ(packetBytes(packetizer.packetize(block, 0.0, 0.0)), std::vector<ByteVector> { block });
}

TEST(PacketizerSeptentrioSBFTest, LoneDollarAtTheEndWaitsForItsNextByte)
{
    PacketizerSeptentrioSBF packetizer;
    packetizer.init(1, 0.0);
    EXPECT_TRUE(packetizer.packetize(bytes("$"), 0.0, 0.0).empty());
    EXPECT_EQ(packetizer.bufferedBytes(), bytes("$"));
    const ByteVector rest(block.begin() + 1, block.end());
    EXPECT_EQ(packetBytes(packetizer.packetize(rest, 0.0, 0.0)), std::vector<ByteVector> { block });
}

} // namespace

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

// Blocks whose CRC (CRC-16 CCITT, seed 0, over id, length and body) checks out: PVTGeodetic
// id 4007 with eight body bytes, and id 5938 with four.
const ByteVector checkedBlock
    = bytes({ '$', '@', 0x43, 0xA5, 0xA7, 0x0F, 16, 0, 1, 2, 3, 4, 5, 6, 7, 8 });
const ByteVector shortBlock = bytes({ '$', '@', 0x66, 0xC5, 0x32, 0x17, 12, 0, 9, 10, 11, 12 });
// A reply the connection cut before its prompt.
const ByteVector cutReply = bytes("$R: setSBFOutput, Stream1, COM1, PVTGeodetic\r\n  SBFOutput, ");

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

ByteVector part(const ByteVector &whole, std::size_t from, std::size_t to)
{
    return ByteVector(whole.begin() + std::ptrdiff_t(from), whole.begin() + std::ptrdiff_t(to));
}

struct FeedCase
{
    const char *name;
    std::vector<ByteVector> feeds;
    std::vector<ByteVector> packets;
};

// A reply ends at its prompt, before the next block whose header checks out, or before the
// first byte that is no text, so that the blocks behind an unfinished reply are all cut.
TEST(PacketizerSeptentrioSBFTest, ReplyEndsWhereTheNextBlockBegins)
{
    const ByteVector textWithAt = bytes("$R: lstInternalFile\r\n  owner@ship $@ab  cd\r\nCOM1>");
    const ByteVector noisy = concat({ cutReply, bytes({ 0x00, 0xFF, 0x81 }) });
    const FeedCase cases[] = {
        { "cut-off reply, then blocks", { concat({ cutReply, checkedBlock, shortBlock }) },
            { cutReply, checkedBlock, shortBlock } },
        { "complete reply, then blocks", { concat({ reply, checkedBlock, shortBlock }) },
            { reply, checkedBlock, shortBlock } },
        { "reply split across feeds",
            { part(reply, 0, 10), concat({ part(reply, 10, reply.size()), checkedBlock }) },
            { reply, checkedBlock } },
        { "cut-off reply, the block split across feeds",
            { concat({ cutReply, part(checkedBlock, 0, 5) }),
                concat({ part(checkedBlock, 5, checkedBlock.size()), shortBlock }) },
            { cutReply, checkedBlock, shortBlock } },
        { "reply text holding '@' and \"$@\"", { concat({ textWithAt, shortBlock }) },
            { textWithAt, shortBlock } },
        { "cut-off reply, then binary noise", { concat({ noisy, checkedBlock }) },
            { cutReply, checkedBlock } },
    };
    for (const FeedCase &c : cases) {
        SCOPED_TRACE(c.name);
        PacketizerSeptentrioSBF packetizer;
        packetizer.init(1, 0.0);
        std::vector<ByteVector> packets;
        for (const ByteVector &feed : c.feeds) {
            for (const ByteVector &packet : packetBytes(packetizer.packetize(feed, 0.0, 0.0)))
                packets.push_back(packet);
        }
        EXPECT_EQ(packets, c.packets);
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

#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerNMEA.h"

#include <gtest/gtest.h>

using namespace Tvl::IO;
using namespace PacketTestBytes;

namespace {

struct sLineCase
{
    const char *name;
    bool withoutStartMarker;
    std::vector<std::string> reads;
    // Packets after each read, in order.
    std::vector<std::vector<std::string>> packets;
    std::string remaining;
};

void PrintTo(const sLineCase &c, std::ostream *os)
{
    *os << c.name;
}

class PacketizerNMEALineTest : public testing::TestWithParam<sLineCase>
{ };

TEST_P(PacketizerNMEALineTest, CutsLines)
{
    const sLineCase &c = GetParam();
    PacketizerNMEA packetizer(c.withoutStartMarker);
    packetizer.init(1, 0.0);
    ASSERT_EQ(c.reads.size(), c.packets.size());
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
        std::vector<std::string> got;
        for (const auto &p : packetizer.packetize(bytes(c.reads[i]), 0.0, 0.0)) {
            got.push_back(text(p->bytes));
        }
        EXPECT_EQ(got, c.packets[i]) << "read " << i;
    }
    EXPECT_EQ(text(packetizer.bufferedBytes()), c.remaining);
}

INSTANTIATE_TEST_SUITE_P(Streams, PacketizerNMEALineTest,
    testing::Values(
        // Two noise bytes, a sentence and the first four bytes of the next.
        sLineCase { "GarbageInFront", false, { "\x01\x02$GPGGA,1*6A\r\n$GPV" },
            { { "$GPGGA,1*6A\r\n" } }, "$GPV" },
        sLineCase { "SplitInsideTheSentence", false, { "$GPZDA,12", "3*00\r\n" },
            { {}, { "$GPZDA,123*00\r\n" } }, "" },
        sLineCase { "TwoSentencesInOneRead", false, { "$A,1*00\r\n$B,2*00\r\n" },
            { { "$A,1*00\r\n", "$B,2*00\r\n" } }, "" },
        // Framing does not judge checksums; the decoder does.
        sLineCase { "WrongChecksumIsStillALine", false, { "$GPGGA,1*FF\r\n" },
            { { "$GPGGA,1*FF\r\n" } }, "" },
        // Text between a line end and the next "$" goes with the next line.
        sLineCase {
            "NoiseBetweenSentences", false, { "$A\nnoise$B\n" }, { { "$A\n", "$B\n" } }, "" },
        sLineCase { "LineWithoutDollarIsSkipped", false, { "abc\n$B\n" }, { { "$B\n" } }, "" },
        sLineCase {
            "NoLineEndKeepsBuffering", false, { "$GPGGA,1", ",2" }, { {}, {} }, "$GPGGA,1,2" },
        // Without start marker: three bytes, a line feed and two bytes.
        sLineCase { "WithoutStartMarker", true, { "abc\nde" }, { { "abc\n" } }, "de" },
        sLineCase {
            "WithoutStartMarkerEmptyLines", true, { "\n\nx\n" }, { { "\n", "\n", "x\n" } }, "" },
        sLineCase { "WithoutStartMarkerSplit", true, { "PTVL,1", "\r", "\n" },
            { {}, {}, { "PTVL,1\r\n" } }, "" }),
    [](const testing::TestParamInfo<sLineCase> &info) { return std::string(info.param.name); });

TEST(PacketizerNMEATest, Framings)
{
    const PacketFraming withStart = nmeaFraming(false);
    EXPECT_EQ(withStart.startMarker, bytes("$"));
    EXPECT_EQ(withStart.endMarker, bytes("\n"));
    EXPECT_EQ(withStart.lengthKind, 0);
    EXPECT_EQ(withStart.lengthOffset, 0);
    EXPECT_EQ(withStart.maxLength, -1);
    EXPECT_EQ(withStart.adjust, 0);
    EXPECT_TRUE(withStart.lengthIsTotal);

    const PacketFraming lineOnly = nmeaFraming(true);
    EXPECT_TRUE(lineOnly.startMarker.empty());
    EXPECT_EQ(lineOnly.endMarker, bytes("\n"));
}

TEST(PacketizerNMEATest, KindAndClone)
{
    PacketizerNMEA packetizer(true);
    EXPECT_EQ(packetizer.kind(), 2);
    packetizer.init(4, 0.0);
    packetizer.packetize(bytes("ab"), 0, 0);
    const auto copy = packetizer.clone();
    EXPECT_EQ(copy->kind(), 2);
    const auto packets = copy->packetize(bytes("c\n"), 0, 0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(text(packets[0]->bytes), "abc\n");
    EXPECT_EQ(packets[0]->portId, 4);
}

TEST(PacketizerNMEATest, BinaryStreamOnATextPortStaysBounded)
{
    // No line feed ever: the buffer stops at the default bound.
    PacketizerNMEA packetizer(true);
    packetizer.init(1, 0.0);
    const ByteVector chunk = filled(1 << 20, 0xB5);
    for (int i = 0; i < 17; ++i) {
        EXPECT_TRUE(packetizer.packetize(chunk, 0, 0).empty());
    }
    EXPECT_EQ(packetizer.bufferedBytes().size(),
        static_cast<std::size_t>(PacketizerBase::DefaultBufferLimit));
}

} // namespace

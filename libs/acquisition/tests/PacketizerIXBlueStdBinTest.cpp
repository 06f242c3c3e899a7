#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerIXBlueStdBin.h"

#include <gtest/gtest.h>

using Tvl::Decode::PacketizerIXBlueStdBin;
using Tvl::IO::ByteVector;
using namespace PacketTestBytes;

namespace {

// A telegram of the version with its size, big-endian, at sizeOffset; the other
// header bytes are 0x01, so that a size read at a wrong offset is 0x0101.
ByteVector telegram(uint8_t version, std::size_t sizeOffset, std::size_t size)
{
    ByteVector bytes = filled(size, 0x01);
    bytes[0] = 'I';
    bytes[1] = 'X';
    bytes[2] = version;
    bytes[sizeOffset] = static_cast<uint8_t>(size >> 8);
    bytes[sizeOffset + 1] = static_cast<uint8_t>(size & 0xFF);
    return bytes;
}

std::vector<ByteVector> cut(PacketizerIXBlueStdBin &packetizer, const ByteVector &read)
{
    return packetBytes(packetizer.packetize(read, 0.0, 0.0));
}

struct sVersionCase
{
    uint8_t version;
    std::size_t sizeOffset;
    std::size_t headerSize;
};

class PacketizerIXBlueVersionTest : public testing::TestWithParam<sVersionCase>
{ };

TEST_P(PacketizerIXBlueVersionTest, SizeAtTheVersionsOffset)
{
    const sVersionCase &c = GetParam();
    PacketizerIXBlueStdBin packetizer;
    packetizer.init(1, 0.0);
    // 0x0102 = 258 bytes.
    const ByteVector t = telegram(c.version, c.sizeOffset, 258);
    const ByteVector head(t.begin(), t.begin() + static_cast<long>(c.headerSize));
    // Not more than the header: nothing yet.
    EXPECT_TRUE(cut(packetizer, concat({ bytes("zz"), head })).empty());
    const ByteVector rest(t.begin() + static_cast<long>(c.headerSize), t.end() - 1);
    EXPECT_TRUE(cut(packetizer, rest).empty());
    EXPECT_EQ(cut(packetizer, bytes({ 0x01 })), std::vector<ByteVector> { t });
    EXPECT_TRUE(packetizer.bufferedBytes().empty());
}

INSTANTIATE_TEST_SUITE_P(Versions, PacketizerIXBlueVersionTest,
    testing::Values(sVersionCase { 2, 11, 21 }, sVersionCase { 3, 15, 25 },
        sVersionCase { 4, 17, 25 }, sVersionCase { 5, 17, 27 }));

TEST(PacketizerIXBlueStdBinTest, UnknownVersionsArePassedOver)
{
    PacketizerIXBlueStdBin packetizer;
    packetizer.init(1, 0.0);
    EXPECT_EQ(packetizer.kind(), 19);
    EXPECT_EQ(packetizer.framing().maxLength, 10000);
    const ByteVector t = telegram(2, 11, 30);
    const auto packets = cut(packetizer, concat({ bytes("IX\x01"), bytes("IX\x06"), t }));
    EXPECT_EQ(packets, std::vector<ByteVector> { t });
}

TEST(PacketizerIXBlueStdBinTest, VersionFourNeedsOnlyItsHeader)
{
    PacketizerIXBlueStdBin packetizer;
    packetizer.init(1, 0.0);
    // 26 bytes: one more than the 25-byte header of version 4 (version 5 would wait
    // for 28).
    const ByteVector t = telegram(4, 17, 26);
    EXPECT_EQ(cut(packetizer, t), std::vector<ByteVector> { t });
}

TEST(PacketizerIXBlueStdBinTest, TelegramShorterThanItsHeaderDoesNotHoldUpTheStream)
{
    PacketizerIXBlueStdBin packetizer;
    packetizer.init(1, 0.0);
    ByteVector zeroSize = telegram(2, 11, 21);
    zeroSize[11] = 0;
    zeroSize[12] = 0;
    const ByteVector t = telegram(3, 15, 40);
    EXPECT_EQ(cut(packetizer, concat({ zeroSize, t })), std::vector<ByteVector> { t });
}

} // namespace

#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerCodaOctopusMCOM.h"
#include "acquisition/packetizers/PacketizerOXTS.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Tvl::IO;
using namespace PacketTestBytes;

// Both sync-byte packetizers of fixed-length messages.
namespace {

struct sFixedCase
{
    const char *name;
    std::function<std::unique_ptr<PacketizerBase>()> make;
    qint32 kind;
    uint8_t sync;
    std::size_t length;
};

void PrintTo(const sFixedCase &c, std::ostream *os)
{
    *os << c.name;
}

class PacketizerFixedLengthTest : public testing::TestWithParam<sFixedCase>
{ };

TEST_P(PacketizerFixedLengthTest, CutsFixedMessagesFromSync)
{
    const sFixedCase &c = GetParam();
    const auto packetizer = c.make();
    packetizer->init(1, 0.0);
    EXPECT_EQ(packetizer->kind(), c.kind);
    EXPECT_EQ(packetizer->framing().maxLength, -1);
    ByteVector message = filled(c.length, 0x01);
    message.front() = c.sync;
    const ByteVector part(message.begin(), message.end() - 1);
    // Noise in front, then a message in two reads.
    EXPECT_TRUE(packetizer->packetize(concat({ bytes({ 0x00 }), part }), 0.0, 0.0).empty());
    EXPECT_EQ(packetBytes(packetizer->packetize(bytes({ 0x01 }), 0.0, 0.0)),
        std::vector<ByteVector> { message });
    EXPECT_TRUE(packetizer->bufferedBytes().empty());
}

INSTANTIATE_TEST_SUITE_P(Framings, PacketizerFixedLengthTest,
    testing::Values(
        sFixedCase { "CodaOctopusMCOM",
            [] { return std::make_unique<PacketizerCodaOctopusMCOM>(); }, 10, 0xE8, 84 },
        sFixedCase { "OXTS", [] { return std::make_unique<PacketizerOXTS>(); }, 9, 0xE7, 72 }),
    [](const testing::TestParamInfo<sFixedCase> &info) { return std::string(info.param.name); });

} // namespace

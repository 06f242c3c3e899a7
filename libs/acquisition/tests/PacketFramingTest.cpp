#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketFraming.h"

#include <gtest/gtest.h>

using namespace Tvl::IO;
using PacketTestBytes::bytes;

namespace {

TEST(PacketFramingTest, DefaultsAreAFourByteLengthFieldWithoutMarkersOrBound)
{
    const PacketFraming framing;
    EXPECT_TRUE(framing.startMarker.empty());
    EXPECT_TRUE(framing.endMarker.empty());
    EXPECT_EQ(framing.lengthOffset, 0);
    EXPECT_EQ(framing.lengthKind, 1);
    EXPECT_EQ(framing.maxLength, -1);
    EXPECT_EQ(framing.adjust, 0);
    EXPECT_TRUE(framing.lengthIsTotal);
}

TEST(PacketFramingTest, FieldWidthsOfTheLengthKinds)
{
    const int widths[][2] = { { 0, 0 }, { 1, 4 }, { 2, 4 }, { 3, 2 }, { 4, 0 }, { 5, 1 }, { 6, 4 },
        { 7, 0 }, { -1, 0 } };
    for (const auto &w : widths) {
        EXPECT_EQ(lengthFieldWidth(w[0]), w[1]) << "kind " << w[0];
    }
    EXPECT_FALSE(hasLengthField(0));
    EXPECT_FALSE(hasLengthField(4));
    EXPECT_TRUE(hasLengthField(1));
    EXPECT_TRUE(hasLengthField(7));
}

TEST(PacketFramingTest, FindMarker)
{
    const ByteVector buffer = bytes("ab$$cd$e");
    const struct
    {
        const char *marker;
        int start;
        int expected;
    } cases[] = {
        { "$", 0, 2 },
        { "$", 3, 3 },
        { "$", 4, 6 },
        { "$", 7, -1 },
        { "$$", 0, 2 },
        { "$$", 3, -1 },
        { "$e", 0, 6 },
        // The whole marker must lie in the buffer.
        { "e!", 0, -1 },
        { "x", 0, -1 },
        { "$", -5, 2 },
        { "$", 100, -1 },
        { "", 3, 3 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(findMarker(buffer, bytes(c.marker), c.start), c.expected)
            << c.marker << " from " << c.start;
    }
    EXPECT_EQ(findMarker(ByteVector(), bytes("$"), 0), -1);
}

} // namespace

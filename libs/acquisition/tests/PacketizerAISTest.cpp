#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerAIS.h"

#include <gtest/gtest.h>

using Tvl::Decode::PacketizerAIS;
using Tvl::IO::ByteVector;
using namespace PacketTestBytes;

namespace {

class PacketizerAISTest : public testing::Test
{
protected:
    std::vector<std::string> receive(const std::string &chunk, qint64 atMs)
    {
        m_now = atMs;
        std::vector<std::string> packets;
        for (const ByteVector &packet :
            packetBytes(m_packetizer.packetize(bytes(chunk), 0.0, 0.0))) {
            packets.push_back(text(packet));
        }
        return packets;
    }

    qint64 m_now = 0;
    PacketizerAIS m_packetizer { [this] { return m_now; } };
};

using Lines = std::vector<std::string>;

TEST_F(PacketizerAISTest, SentencesWithin100MsMakeOnePacket)
{
    EXPECT_EQ(m_packetizer.kind(), 18);
    EXPECT_TRUE(receive("!AIVDM,2,1\r\n", 10).empty());
    EXPECT_TRUE(receive("!AIVDM,2,2\r\n", 40).empty());
    EXPECT_TRUE(receive("!AIVDM,1,1\r\n", 80).empty());
    EXPECT_EQ(receive("!AIV", 130), Lines { "!AIVDM,2,1\r\n!AIVDM,2,2\r\n!AIVDM,1,1\r\n" });
    EXPECT_EQ(text(m_packetizer.bufferedBytes()), "!AIV");
}

TEST_F(PacketizerAISTest, WaitsMoreThan100MsAfterEachPacket)
{
    EXPECT_EQ(receive("!A\r\n", 101), Lines { "!A\r\n" });
    // Exactly 100 ms later is not more than 100 ms.
    EXPECT_TRUE(receive("!B\r\n", 201).empty());
    EXPECT_EQ(receive("!C", 202), Lines { "!B\r\n" });
    // A partial line alone is no packet, however long it waits.
    EXPECT_TRUE(receive("", 1000).empty());
    EXPECT_EQ(receive("\n", 1001), Lines { "!C\n" });
}

} // namespace

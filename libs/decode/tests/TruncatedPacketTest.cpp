// Every shortened form of each decoder's test packet gives no item: the decoders check the
// bytes a packet holds before they read its fields. Sentences without a checksum or a fixed
// length (grab dredging, Moxa, iCON, Leica machine control), the Ouster packets (any size is
// cut into 16 blocks) and the raw laser packets, whose every non-empty packet gives an item,
// have no such cut.

#include "decode/decoders/DecoderRegistry.h"

#include "DecoderTestPackets.h"
#include "NmeaTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tvl::Decode;
using namespace DecoderTestPackets;
using Tvl::Decode::Testing::decodeLine;

namespace {

struct TruncationCase
{
    qint32 kind;
    // Packets that set the state the test packet completes.
    std::vector<QByteArray> before;
    QByteArray packet;
};

std::vector<quint16> azimuths(int first, int step, int count)
{
    std::vector<quint16> out;
    for (int i = 0; i < count; ++i)
        out.push_back(quint16((first + step * i) % 36000));
    return out;
}

std::vector<TruncationCase> cases()
{
    return {
        { 128, { pvtGeodetic() }, posCovGeodetic() },
        { 128, {}, baseVectorGeod({ { 1, 2, 3, 4 } }) },
        { 128, {}, receiverTime() },
        { 128, {}, attEuler(1.0F, 2.0F, 3.0F) },
        { 145, {}, mavlinkV1(30, attitudePayload(0.1F, 0.2F, 0.3F)) },
        { 145, {}, mavlinkV2(33, globalPositionPayload(1, 2, 3)) },
        { 116, {}, velodynePosition(40, 38, 1500000, 2, "$GPRMC") },
        { 106, {}, sickTelegram("3F800000", { "0", "1F4", "3E8", "0", "64" }) },
        { 131, {}, optechPacket({ { 1, 2, 3, 4, 5, 1 }, { 1, 2, 3, 4, 5, 1 } }) },
        { 147, {}, QByteArray("$CAN,0,1A3,8,0100000042C80000") },
        { 137, {}, roboSensePacket(azimuths(35990, 20, 12), 200) },
        { 154, { hesaiPacket(1080, 32, 8, azimuths(35000, 40, 8), 250) },
            hesaiPacket(1080, 32, 8, azimuths(100, 40, 8), 250) },
        { 144, std::vector<QByteArray>(31, livoxPacket(2, 1, 0)), livoxPacket(2, 1, 0) },
        { 139, { merlinPacket({ { 100, 1, 35990 } }) }, merlinPacket({ { 100, 1, 12 } }) },
        { 152, {}, QByteArray("\x25\x01\x2C\x30", 4) },
    };
}

} // namespace

TEST(TruncatedPacketTest, ShortenedPacketsGiveNoItems)
{
    for (const TruncationCase &c : cases()) {
        {
            // The whole packet does give an item, so that the cut is what stops it.
            const std::unique_ptr<IDecoder> decoder = createDecoder(c.kind);
            ASSERT_NE(decoder, nullptr) << c.kind;
            for (const QByteArray &before : c.before)
                decodeLine(*decoder, before, 1700000000.0);
            EXPECT_FALSE(decodeLine(*decoder, c.packet, 1700000000.0).items.empty()) << c.kind;
        }
        for (int length = 0; length < c.packet.size(); ++length) {
            const std::unique_ptr<IDecoder> decoder = createDecoder(c.kind);
            for (const QByteArray &before : c.before)
                decodeLine(*decoder, before, 1700000000.0);
            // A copy of its own size, so that a read past the cut is caught.
            const QByteArray cut(c.packet.constData(), length);
            const auto result = decodeLine(*decoder, cut, 1700000000.0);
            EXPECT_TRUE(result.items.empty()) << "kind " << c.kind << ", " << length << " bytes";
        }
    }
}

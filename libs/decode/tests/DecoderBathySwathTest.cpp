#include "decode/decoders/DecoderBathySwath.h"

#include "SwathAndProfilerTestRecords.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderBathySwath;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using namespace SwathAndProfilerTestRecords;

namespace {

constexpr double timeTag = 1700000100.0;

DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 19;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

const std::vector<Entry> fiveEntries = { { 100, 16384, 7, 2 }, { 0, 1, 1, 1 }, { 300, -8192, 9, 0 },
    { 0, 1, 1, 1 }, { 500, 0, 11, 5 } };

} // namespace

TEST(DecoderBathySwathTest, PingKeepsTheEntriesWithARange)
{
    ASSERT_TRUE(Tvl::Decode::createDecoder(135));
    DecoderBathySwath decoder;
    EXPECT_EQ(decoder.kind(), 135);
    EXPECT_EQ(decoder.groupingMode(), 0);
    DecodeResult result = decoder.decode(packetOf(bathySwathPing(1, 0, fiveEntries)));
    EXPECT_EQ(result.messageId, 10590);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 1u);
    const auto &ping = dynamic_cast<const Tvl::Data::RawDataMbe &>(*result.items[0]);
    EXPECT_EQ(ping.getSource(), std::make_pair(19, 1));
    EXPECT_DOUBLE_EQ(ping.getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(ping.getDecodedTime(), 1700000000.25);
    EXPECT_EQ(ping.pingNumber(), 99u);
    EXPECT_EQ(ping.txFrequency(), 468000);
    EXPECT_DOUBLE_EQ(ping.soundVelocity(), 1490.0);
    EXPECT_EQ(ping.pingFlags() & 0x200, 0x200);
    ASSERT_EQ(ping.beams().size(), 3u);
    const float angles[] = { 90.0f, -45.0f, 0.0f };
    const quint16 flags[] = { 0x100, 0, 0x100 };
    for (size_t i = 0; i < 3; ++i) {
        const Tvl::Data::MbeBeam &beam = ping.beams()[i];
        EXPECT_EQ(beam.beamNumber, qint32(i + 1));
        EXPECT_FLOAT_EQ(beam.beamAngle, angles[i]);
        EXPECT_EQ(beam.flags, flags[i]) << i;
    }
    EXPECT_NEAR(ping.beams()[1].travelTime, 300 * 0.0001, 1e-9);
    EXPECT_FLOAT_EQ(ping.beams()[1].intensity, 9.0f);
    EXPECT_FLOAT_EQ(ping.beams()[2].quality, 5.0f);

    // Side 2 is mirrored; quality mode 1 sets no flag.
    result = decoder.decode(packetOf(bathySwathPing(2, 1, fiveEntries)));
    const auto &mirrored = dynamic_cast<const Tvl::Data::RawDataMbe &>(*result.items.at(0));
    EXPECT_EQ(mirrored.getSource().second, 2);
    EXPECT_FLOAT_EQ(mirrored.beams()[0].beamAngle, -90.0f);
    for (const Tvl::Data::MbeBeam &beam : mirrored.beams())
        EXPECT_EQ(beam.flags, 0);
}

TEST(DecoderBathySwathTest, AttitudeAndPositions)
{
    QByteArray attitude(33, '\0');
    Tvl::Util::ByteWriter w(attitude);
    w.u32(43);
    w.u32(25);
    w.u32(1700000001u);
    w.u32(500000u);
    w.seek(17);
    w.f32(1.5f);
    w.f32(-0.5f);
    w.f32(270.25f);
    w.f32(0.125f);
    DecodeResult result = DecoderBathySwath().decode(packetOf(attitude));
    EXPECT_EQ(result.messageId, 10591);
    const auto &motion = dynamic_cast<const Tvl::Data::RawDataMotion &>(*result.items.at(0));
    EXPECT_DOUBLE_EQ(motion.getRoll(), 1.5);
    EXPECT_DOUBLE_EQ(motion.getPitch(), -0.5);
    EXPECT_DOUBLE_EQ(motion.getHeading(), 270.25);
    EXPECT_DOUBLE_EQ(motion.getHeave(), 0.125);
    EXPECT_DOUBLE_EQ(motion.getDecodedTime(), 1700000001.5);

    result = DecoderBathySwath().decode(packetOf(bathySwathPosition(11000.0, 1000.0)));
    EXPECT_EQ(result.messageId, 10593);
    const auto &kept = dynamic_cast<const Tvl::Data::RawDataPos &>(*result.items.at(0));
    EXPECT_DOUBLE_EQ(kept.getLatitude(), 52.25);
    EXPECT_DOUBLE_EQ(kept.getLongitude(), 4.5);
    EXPECT_DOUBLE_EQ(kept.getZ(), 12000.0);
    result = DecoderBathySwath().decode(packetOf(bathySwathPosition(11000.0, 1000.5)));
    EXPECT_DOUBLE_EQ(result.items.at(0)->getDecodedTime(), 1700000000.0);
    EXPECT_DOUBLE_EQ(dynamic_cast<const Tvl::Data::RawDataPos &>(*result.items[0]).getZ(), 0.0);

    QByteArray plain = bathySwathPosition(1.0, 2.0).left(33);
    plain[0] = 44;
    Tvl::Util::ByteWriter p(plain);
    p.seek(4);
    p.u32(25);
    result = DecoderBathySwath().decode(packetOf(plain));
    EXPECT_EQ(result.messageId, 10592);
    EXPECT_DOUBLE_EQ(dynamic_cast<const Tvl::Data::RawDataPos &>(*result.items.at(0)).getZ(), 0.0);
}

TEST(DecoderBathySwathTest, OtherOrShortRecords)
{
    QByteArray other = bathySwathPosition(1.0, 2.0);
    other[0] = 42;
    QByteArray manyBeams = bathySwathPing(1, 0, fiveEntries);
    Tvl::Util::ByteWriter w(manyBeams);
    w.seek(29);
    w.u16(6);
    const QByteArray cases[]
        = { other, bathySwathPosition(1.0, 2.0).left(48), QByteArray(7, '\0') };
    for (const QByteArray &bytes : cases) {
        const DecodeResult result = DecoderBathySwath().decode(packetOf(bytes));
        EXPECT_EQ(result.messageId, 0);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.items.empty());
    }
    const DecodeResult result = DecoderBathySwath().decode(packetOf(manyBeams));
    EXPECT_EQ(result.messageId, 10590);
    EXPECT_TRUE(result.items.empty());
}

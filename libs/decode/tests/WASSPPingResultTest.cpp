/*
 * Checks how sonar packets become a PingResult with beams, and how beam edits go back into the
 * packet bytes. The decoder needs a geo transform first; a pass-through one makes longitude and
 * latitude appear directly as easting and northing. Writing back needs no decoder object: it takes
 * the ping and its packet and pairs beams with entries by position.
 */
#include "decode/wassp/WASSPPacketDecoder.h"

#include "TestBytes.h"
#include "WASSPTestPackets.h"
#include "data/results/PingResult.h"
#include "math/GeoTransformDummy.h"

#include <gtest/gtest.h>

using Tvl::Decode::WASSPPacketDecoder;
using namespace WASSPTestPackets;

TEST(WASSPPingResultTest, CorrectedBathymetryBecomesAProcessedPing)
{
    WASSPPacketDecoder decoder(1, 0.0);
    const QByteArray bytes = corrected(twoBeams);
    Tvl::Data::PingResult ping;
    // Refused because no transform is set yet: the same bytes decode below once there is one.
    EXPECT_FALSE(decoder.decodeCorrectedBathy(ping, bytes.constData(), bytes.size()));

    Tvl::Math::GeoTransformDummy passThrough;
    decoder.setGeoTransform(&passThrough);
    ASSERT_TRUE(decoder.decodeCorrectedBathy(ping, bytes.constData(), bytes.size()));
    EXPECT_EQ(ping.pingNumber, 4242);
    EXPECT_DOUBLE_EQ(ping.time, 36000.0);
    EXPECT_DOUBLE_EQ(ping.heading, 123.5);
    EXPECT_DOUBLE_EQ(ping.roll, -1.5);
    EXPECT_DOUBLE_EQ(ping.pitch, 2.5);
    EXPECT_DOUBLE_EQ(ping.heave, 0.5);
    // Longitude and latitude pass through; the height takes the heave.
    EXPECT_DOUBLE_EQ(ping.tdEasting, 4.0);
    EXPECT_DOUBLE_EQ(ping.tdNorthing, 52.0);
    EXPECT_DOUBLE_EQ(ping.tdHeight, 10.5);
    EXPECT_EQ(ping.flags & 0x60, 0x60);
    ASSERT_EQ(ping.beams.size(), 2u);
    const Tvl::Data::PingBeam &accepted = ping.beams[0];
    // Each beam points back at the ping it was decoded into, so the link depends on that object's
    // address.
    EXPECT_EQ(accepted.ping, &ping);
    EXPECT_EQ(accepted.beamNumber, 1);
    EXPECT_FLOAT_EQ(accepted.beamAngle, 30.0f);
    EXPECT_FLOAT_EQ(accepted.intensity, 1234.0f);
    EXPECT_EQ(accepted.value16, 1);
    // 5.5 and 49.5 are 1.5 more and 2.5 less than the transducer's 4.0 and 52.0.
    EXPECT_DOUBLE_EQ(accepted.easting, 5.5);
    EXPECT_DOUBLE_EQ(accepted.northing, 49.5);
    EXPECT_DOUBLE_EQ(accepted.height, -20.25);
    EXPECT_EQ(accepted.flags, 0);
    EXPECT_EQ(ping.beams[1].flags, 0x03);

    // Entries past the packet: refused, the ping cleared.
    QByteArray cut = bytes.left(bytes.size() - 1);
    Tvl::Util::ByteWriter w(cut);
    // The length field at byte 4 is set to the shortened size, so the refusal comes from the beam
    // entries running past the end and not from a wrong packet length.
    w.seek(4);
    w.u32(quint32(cut.size()));
    EXPECT_FALSE(decoder.decodeCorrectedBathy(ping, cut.constData(), cut.size()));
    EXPECT_TRUE(ping.beams.empty());
    EXPECT_EQ(ping.pingNumber, 0);
}

TEST(WASSPPingResultTest, FarWaterColumnTargetsLieAtTheReferenceRejected)
{
    WASSPPacketDecoder decoder(1, 0.0);
    Tvl::Math::GeoTransformDummy passThrough;
    decoder.setGeoTransform(&passThrough);
    const QByteArray bytes
        = targets({ { 1.0f, 2.0f, -5.0f }, { 20000.0f, 0.0f, 0.0f } }, { 256, 128 });
    Tvl::Data::PingResult ping;
    ASSERT_TRUE(decoder.decodeWaterColumnTargets(ping, bytes.constData(), bytes.size()));
    EXPECT_EQ(ping.pingNumber, 17);
    EXPECT_DOUBLE_EQ(ping.heading, 45.0);
    EXPECT_DOUBLE_EQ(ping.tdHeight, 3.0);
    // Of the two bits a corrected ping sets, a water column ping has just 0x20.
    EXPECT_EQ(ping.flags & 0x60, 0x20);
    ASSERT_EQ(ping.beams.size(), 2u);
    EXPECT_FLOAT_EQ(ping.beams[0].intensity, 2.0f);
    EXPECT_EQ(ping.beams[0].classification, 1);
    // The target's first value is added to the position, 4.0 + 1.0. Its height of -5.0 is taken as
    // it is, not added to the transducer's 3.0.
    EXPECT_DOUBLE_EQ(ping.beams[0].easting, 5.0);
    EXPECT_DOUBLE_EQ(ping.beams[0].height, -5.0);
    EXPECT_EQ(ping.beams[0].flags, 0);
    // The target at 20000 is too far out, so it gets the ping's own position and the rejected
    // flags. It keeps its place in the list.
    EXPECT_DOUBLE_EQ(ping.beams[1].easting, 4.0);
    EXPECT_DOUBLE_EQ(ping.beams[1].northing, 52.0);
    EXPECT_DOUBLE_EQ(ping.beams[1].height, 3.0);
    EXPECT_EQ(ping.beams[1].flags, 0x03);
}

TEST(WASSPPingResultTest, EditsAreWrittenBackIntoTheCorrectedPacket)
{
    WASSPPacketDecoder decoder(1, 0.0);
    Tvl::Math::GeoTransformDummy passThrough;
    decoder.setGeoTransform(&passThrough);
    QByteArray bytes = corrected(twoBeams);
    Tvl::Data::PingResult ping;
    ASSERT_TRUE(decoder.decodeCorrectedBathy(ping, bytes.constData(), bytes.size()));
    // Height edits are the project's corrections; the stored heights are the import's.
    ping.beams[0].flags |= 0x01 | Tvl::Data::PingResult::BeamFlagApplyCorrection;
    ping.beams[0].verticalCorrection = 0.5f;
    // A plain assignment drops the 0x03 from decoding, so this beam counts as accepted again.
    ping.beams[1].flags = Tvl::Data::PingResult::BeamFlagApplyCorrection;
    ping.beams[1].verticalCorrection = -0.001f;

    ASSERT_TRUE(WASSPPacketDecoder::applyEditsToCorrectedBathy(ping, bytes.data(), bytes.size()));
    // Entries are 32 bytes long and start at byte 108. Byte 22 of an entry is 1 for an accepted
    // beam and 0 for a rejected one; the float at byte 8 is the height, here -20.25 + 0.5 =
    // -19.75.
    EXPECT_EQ(bytes.at(108 + 22), 0);
    EXPECT_FLOAT_EQ(TestBytes::f32(bytes, 108 + 8), -19.75f);
    EXPECT_EQ(bytes.at(108 + 32 + 22), 1);
    // Within 2 mm: left as it was.
    EXPECT_FLOAT_EQ(TestBytes::f32(bytes, 108 + 32 + 8), -21.0f);

    // Three beams no longer match the two entries of the packet, so the edits are refused.
    ping.beams.emplace_back();
    EXPECT_FALSE(WASSPPacketDecoder::applyEditsToCorrectedBathy(ping, bytes.data(), bytes.size()));
}

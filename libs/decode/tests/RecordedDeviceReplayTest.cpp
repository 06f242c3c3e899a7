// A raw file holding the packets of a Septentrio receiver, a MAVLink vehicle, a VLP-16 and the
// grab-dredging driver replays through the decoders that the recorded kinds name, and the
// items keep the times of the devices' own clocks.

#include "decode/tvlraw/ReaderTvlRaw.h"

#include "DecoderTestPackets.h"
#include "RawFileBuilder.h"
#include "data/IRawData.h"
#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataUsbl.h"
#include "decode/decoders/DecoderZedAvizDredging.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace DecoderTestPackets;
using Tvl::Decode::FileWriterTvl;
using Tvl::Decode::RawReadResult;
using Tvl::Decode::ReaderTvlRaw;

namespace {

// Week 2300, 345600 s, less 18 leap seconds.
constexpr double sbfEpoch = 1707350382.0;
// Eight seconds after the receiver's own time, so a test can tell device time from recorded time.
// It is also 3590 s past a full hour (1707346800 + 3590).
constexpr double recorded = 1707350390.0;

// Gives one entry per record of type 3, in file order, and keeps entries without items so that
// indexes match the packets written. A failed open returns an empty list, and the first status
// other than a record ends the loop, so either shows up in the caller as a wrong packet count.
std::vector<std::vector<Tvl::Data::IData_Ptr>> replay(const QString &path)
{
    ReaderTvlRaw reader;
    std::vector<std::vector<Tvl::Data::IData_Ptr>> packets;
    if (!reader.open(path))
        return packets;
    // The bound ends the test even if the reader keeps reporting records.
    for (int guard = 0; guard < 1000; ++guard) {
        RawReadResult result;
        reader.readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
        if (result.recordType == 3)
            packets.push_back(result.items);
    }
    return packets;
}

double timeOf(const Tvl::Data::IData_Ptr &item)
{
    return std::dynamic_pointer_cast<Tvl::Data::IRawData>(item)->getTime();
}

} // namespace

// The receiver, laser and grab packets are recorded at another time than their device clock gives,
// so an item stamped from the wrong source fails its time check.
TEST(RecordedDeviceReplayTest, PacketsOfEachKindReplayWithTheirOwnTimes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("devices.tvlraw");
    Tvl::Decode::GrabDredgingRecord grab;
    grab.WireLengthFront = 20.0;
    grab.GrabAngle = 12.5;
    // Half a second before the time its packet is recorded with below.
    grab.UpdateTime = recorded + 3.5;
    // The VLP-16 clock counts from the top of the hour: 3590 s past it.
    const quint32 velodyneMicroseconds = 3590000000U;

    FileWriterTvl writer;
    ASSERT_TRUE(RawFileBuilder::start(writer, path, 0));
    const auto configuration = RawFileBuilder::configurationWithDevices({ 1, 2, 3, 4 });
    // Not a record of type 3: six records are written here, and replay returns five.
    writer.writeDataRecord(-1, 0, recorded, RawFileBuilder::configurationBlock(configuration));
    writer.writeRawPacket(1, 10570, 128, recorded, 10.0, pvtGeodetic());
    writer.writeRawPacket(1, 10571, 128, recorded, 10.0, posCovGeodetic());
    writer.writeRawPacket(2, 10650, 145, recorded + 1.0, 11.0,
        mavlinkV1(30, attitudePayload(0.0F, 0.0F, -0.5F))
            + mavlinkV1(33, globalPositionPayload(523456789, 45678901, 12345)));
    writer.writeRawPacket(3, 10060, 116, recorded + 2.0, 12.0,
        velodyneData(0x22, velodyneAzimuths(35990), velodyneMicroseconds));
    writer.writeRawPacket(4, 10304, 138, recorded + 4.0, 14.0,
        Tvl::Decode::DecoderZedAvizDredging::writeSentence(grab).toLatin1());
    // Closed before replay opens the same path.
    writer.close();

    const auto packets = replay(path);
    ASSERT_EQ(packets.size(), 5U);
    EXPECT_TRUE(packets[0].empty()); // waits for its covariance

    ASSERT_EQ(packets[1].size(), 1U);
    const auto sbf = std::dynamic_pointer_cast<Tvl::Data::RawDataPos>(packets[1][0]);
    ASSERT_NE(sbf, nullptr);
    EXPECT_DOUBLE_EQ(timeOf(sbf), sbfEpoch);
    EXPECT_NEAR(sbf->getLatitude(), 51.56620156177409, 1e-12);

    // MAVLink carries no time: the recorded time stands.
    ASSERT_EQ(packets[2].size(), 2U);
    const auto motion = std::dynamic_pointer_cast<Tvl::Data::RawDataMotion>(packets[2][0]);
    ASSERT_NE(motion, nullptr);
    // The yaw of -0.5 rad is -28.6479 degrees, brought into the range from 0 to 360 as 331.3521.
    EXPECT_NEAR(motion->getHeading(), 331.3521102434588, 1e-5);
    EXPECT_DOUBLE_EQ(timeOf(motion), recorded + 1.0);
    ASSERT_NE(std::dynamic_pointer_cast<Tvl::Data::RawDataPos>(packets[2][1]), nullptr);

    ASSERT_EQ(packets[3].size(), 1U);
    const auto laser = std::dynamic_pointer_cast<Tvl::Data::RawDataLaser>(packets[3][0]);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->points().size(), 16U);
    // The packet was recorded at recorded + 2, but 3590 s past the hour starting at 1707346800 is
    // 1707350390, which is recorded itself.
    EXPECT_DOUBLE_EQ(timeOf(laser), recorded);

    // One sentence yields ten items, all sharing its UpdateTime.
    ASSERT_EQ(packets[4].size(), 10U);
    for (const auto &item : packets[4])
        EXPECT_DOUBLE_EQ(timeOf(item), recorded + 3.5);
    // Relies on the decoder's item order: index 7 is the motion item whose pitch is GrabAngle.
    const auto front = std::dynamic_pointer_cast<Tvl::Data::RawDataMotion>(packets[4][7]);
    ASSERT_NE(front, nullptr);
    EXPECT_DOUBLE_EQ(front->getPitch(), 12.5);
}

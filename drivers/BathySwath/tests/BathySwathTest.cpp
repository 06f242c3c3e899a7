/*
 * Loads the built BathySwath driver from the program folder and uses it through DriverInterface,
 * as the host program would. One test feeds its packetizer byte segments that do not line up with
 * packets; the other compares the values the driver reports.
 */
#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "decode/decoders/IDecoder.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using Tvl::IO::ByteVector;

namespace {

DriverInterface *driver()
{
    // Static, so the plug-in is loaded once and stays loaded while the tests use the interface
    // pointer it returned.
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_BathySwath.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

// Four bytes, then a little-endian count of the bytes that follow it.
ByteVector packet(uint8_t tag, quint32 following)
{
    // The count leaves out the eight header bytes, so a count of 12 makes a packet of 20 bytes.
    ByteVector bytes(8 + following, tag);
    qToLittleEndian<quint32>(following, bytes.data() + 4);
    return bytes;
}

TEST(OrvixDrvBathySwathTest, SegmentsJoinAndSplitIntoPackets)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr) << "the built driver is not in the program folder";
    const DriverRuntime runtime = d->createInstance(d->getDefaultDeviceSettings());
    ASSERT_NE(runtime.packetizer, nullptr);
    runtime.packetizer->init(1, 0.0);
    EXPECT_EQ(runtime.packetizer->kind(), 14);

    const ByteVector a = packet(0xA0, 12);
    const ByteVector b = packet(0xB0, 30);
    ByteVector segment = a;
    segment.insert(segment.end(), b.begin(), b.end());
    auto packets = runtime.packetizer->packetize(segment, 1.0, 1.0);
    // One segment of 20 + 38 bytes has to come out as two packets.
    ASSERT_EQ(packets.size(), 2U);
    EXPECT_EQ(packets[0]->bytes, a);
    EXPECT_EQ(packets[1]->bytes, b);

    const ByteVector c = packet(0xC0, 100);
    // Three bytes do not even reach the count field, so the packetizer can only keep them and
    // wait.
    EXPECT_TRUE(runtime.packetizer->packetize(ByteVector(c.begin(), c.begin() + 3), 2.0, 2.0).empty());
    // Now the count is known, but only 50 of the 108 bytes are there.
    EXPECT_TRUE(
        runtime.packetizer->packetize(ByteVector(c.begin() + 3, c.begin() + 50), 2.0, 2.0).empty());
    ByteVector last(c.begin() + 50, c.end());
    // The next packet's first bytes arrive with the end of this one.
    last.push_back(0xD0);
    packets = runtime.packetizer->packetize(last, 3.0, 3.0);
    // The extra byte belongs to the next packet and must not be added to this one.
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(packets[0]->bytes, c);
}

TEST(OrvixDrvBathySwathTest, PluginValues)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getName(), QStringLiteral("BathySwath"));
    EXPECT_EQ(d->getDeviceType(), 0x14);
    EXPECT_FALSE(d->getIcon().isNull());
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 4);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 5001 }));
    const auto systems = d->getSystemDefinitions(d->getDefaultDeviceSettings());
    ASSERT_EQ(systems.size(), 3);
    EXPECT_EQ(systems[1].flags, 0x0aU);
    ASSERT_EQ(systems[2].channels.size(), 3);
    EXPECT_EQ(systems[2].channels[2].name, QStringLiteral("Forward"));
    EXPECT_EQ(systems[2].observations[0].name, QStringLiteral("Bathy"));
    EXPECT_EQ(d->createInstance(d->getDefaultDeviceSettings()).decoder->kind(), 135);
}

} // namespace

/*
 * Checks two implementations of the kit interface: the library one must refuse everything and say
 * why, and the simulated one must replay what a test puts in. The second test walks the order a
 * reader follows: open a file, open a device's data, step through blocks, read elements of the
 * current block, then close both handles. Handle 0 stands for failure throughout.
 */
#include "platform/pds/PdsKitLibrary.h"
#include "platform/pds/PdsKitSimulated.h"

#include <gtest/gtest.h>

using Tvl::Platform::IPdsKit;
using Tvl::Platform::PdsKitLibrary;
using Tvl::Platform::PdsKitSimulated;

TEST(PdsKitTest, TheSystemKitIsNotAvailable)
{
    PdsKitLibrary kit;
    EXPECT_FALSE(kit.isAvailable());
    EXPECT_TRUE(kit.errorString().contains(QStringLiteral("not available on this system")));
    EXPECT_EQ(kit.openFile(QStringLiteral("/tmp/line.pds")), 0u);
}

TEST(PdsKitTest, TheSimulatedKitServesBlocksInOrder)
{
    PdsKitSimulated kit;
    PdsKitSimulated::File file;
    PdsKitSimulated::Device device;
    PdsKitSimulated::Block first;
    first.timeMilliseconds = 1000.0;
    first.setDouble(501, 52.5).setFloats(603, { 1.0f, 2.0f });
    PdsKitSimulated::Block second;
    second.timeMilliseconds = 2000.0;
    device.blocks = { first, second };
    file.devices[1] = { device };
    kit.addFile(QStringLiteral("a.pds"), file);

    EXPECT_EQ(kit.openFile(QStringLiteral("b.pds")), 0u);
    const IPdsKit::Handle handle = kit.openFile(QStringLiteral("a.pds"));
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(kit.getNumDevices(handle, 1), 1);
    EXPECT_EQ(kit.getNumDevices(handle, 9), 0);
    // The file has one device under key 1, so number 2 is past the end while number 1 opens:
    // device numbers count from 1.
    EXPECT_EQ(kit.openData(handle, 1, 2), 0u);
    const IPdsKit::Handle data = kit.openData(handle, 1, 1);
    ASSERT_NE(data, 0u);
    EXPECT_EQ(kit.nbrOfBlocks(data), 2);

    IPdsKit::Element element;
    // No block has been fetched yet, so there is no current block to read from, even though the
    // first one holds 501.
    EXPECT_FALSE(kit.getDataElem(data, 501, element));
    double time = 0.0;
    ASSERT_TRUE(kit.getBlock(data, IPdsKit::FirstBlock, time));
    EXPECT_DOUBLE_EQ(time, 1000.0);
    ASSERT_TRUE(kit.getDataElem(data, 603, element));
    EXPECT_EQ(element.type, 606);
    // The size is in bytes, not values: two floats of 4 bytes make 8.
    EXPECT_EQ(element.size, 8u);
    ASSERT_TRUE(kit.getBlock(data, IPdsKit::NextBlock, time));
    EXPECT_DOUBLE_EQ(time, 2000.0);
    // The second block was given no elements, so the 52.5 of the first must not carry over.
    EXPECT_FALSE(kit.getDataElem(data, 501, element));
    EXPECT_FALSE(kit.getBlock(data, IPdsKit::NextBlock, time));
    kit.closeData(data);
    kit.closeFile(handle);
    EXPECT_EQ(kit.openDataHandles(), 0);
    EXPECT_EQ(kit.openFileHandles(), 0);
}

/*
 * Checks both kits through the same calls: the library-backed one where its library cannot be
 * loaded, and the simulated one with two short records. The first test holds only on a machine
 * without the kit's library.
 */
#include "platform/hs2/Hs2KitLibrary.h"
#include "platform/hs2/Hs2KitSimulated.h"

#include <gtest/gtest.h>

#include <vector>

using Tvl::Platform::IHs2Kit;

TEST(Hs2KitTest, LibraryIsNotAvailableHere)
{
    Tvl::Platform::Hs2KitLibrary kit;
    ASSERT_FALSE(kit.isAvailable());
    EXPECT_TRUE(kit.errorString().contains(QStringLiteral("not available on this system")));
    EXPECT_EQ(0, kit.openHs2File("a.hs2"));
    std::vector<char> buffer(IHs2Kit::recordBufferSize);
    EXPECT_FALSE(kit.readHs2RecordEx(0, buffer.data()));
    // Closing without a loaded library must do nothing rather than call through a null pointer.
    kit.closeHs2File();
}

TEST(Hs2KitTest, SimulatedKitServesItsRecords)
{
    Tvl::Platform::Hs2KitSimulated kit;
    kit.addFile("a.hs2", { QByteArray("\x02", 1), QByteArray("\x03\x00\x00\x00\x07", 5) });
    EXPECT_EQ(0, kit.openHs2File("b.hs2"));
    EXPECT_EQ(2, kit.openHs2File("a.hs2"));
    // Filled with 'x' so that the zero expected in the last byte proves the read cleared the tail.
    std::vector<char> buffer(IHs2Kit::recordBufferSize, 'x');
    ASSERT_TRUE(kit.readHs2RecordEx(1, buffer.data()));
    EXPECT_EQ(3, buffer[0]);
    EXPECT_EQ(7, buffer[4]);
    EXPECT_EQ(0, buffer[IHs2Kit::recordBufferSize - 1]);
    EXPECT_FALSE(kit.readHs2RecordEx(2, buffer.data()));
    kit.setFailingRecord(0);
    EXPECT_FALSE(kit.readHs2RecordEx(0, buffer.data()));
    kit.closeHs2File();
    EXPECT_FALSE(kit.readHs2RecordEx(1, buffer.data()));
    // The failed open of "b.hs2" is not counted.
    EXPECT_EQ(1, kit.openCount());
    EXPECT_EQ(1, kit.closeCount());
}

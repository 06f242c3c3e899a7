/*
 * Checks that systems are stored under their id: adding id 5 again replaces its name and value
 * instead of making a second entry, and iteration runs in ascending id order, not insertion order.
 */
#include "data/results/ESSystemInfoContainer.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;

TEST(ESSystemInfoContainerTest, AddingTheSameSystemKeepsOneEntry)
{
    ESSystemInfoContainer container;
    container.addSystemInfo(5, L"MBES", 1);
    container.addSystemInfo(2, L"GNSS", 3);
    container.addSystemInfo(5, L"MBES 2", 4);
    ASSERT_EQ(container.systems().size(), 2u);
    const ESSystemInfo &info = container.systems().at(5);
    EXPECT_EQ(info.systemId, 5);
    EXPECT_EQ(info.name, L"MBES 2");
    EXPECT_EQ(info.value, 4);
    EXPECT_EQ(info.flags, 0);
    EXPECT_EQ(container.systems().begin()->first, 2);
}

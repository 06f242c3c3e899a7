#include "decode/parsers/CanFrameStore.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

TEST(CanFrameStoreTest, SetIsCompleteWithFrameOneOrFramesTwoAndThree)
{
    CanFrameStore store;
    store.store(7, 2, 10.0, 1.0F);
    EXPECT_FALSE(store.isComplete(7));
    store.store(7, 5, 9.0, 4.0F);
    store.store(7, 3, 11.0, 2.0F);
    EXPECT_TRUE(store.isComplete(7));
    const CanFrameStore::Values values = store.takeValues(7);
    EXPECT_DOUBLE_EQ(values.time, 10.0); // frame 5 does not count
    EXPECT_FALSE(values.p1.has_value());
    EXPECT_DOUBLE_EQ(values.p2.value_or(0.0), 1.0);
    EXPECT_DOUBLE_EQ(values.p3.value_or(0.0), 2.0);
    EXPECT_FALSE(store.isComplete(7));
    store.store(7, 2, 12.0, 1.0F);
    EXPECT_FALSE(store.isComplete(7)); // frame 3 went with the set
}

/*
 * Checks that createRawData gives null for unknown kinds, and for kinds 4 and 11 an item whose
 * class and getKind() match.
 */
#include "data/RawDataFactory.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;

TEST(RawDataFactoryTest, KindsOutsideTheTableGiveNull)
{
    // Kind 11 is created below, so 12 is the first number past it.
    for (qint32 kind : { 0, 12, -1, 100, 504 })
        EXPECT_EQ(createRawData(kind), nullptr) << kind;
}

TEST(RawDataFactoryTest, MultibeamKindsGiveEmptyItemsOfTheirClass)
{
    const auto backscatter = createRawData(11);
    ASSERT_NE(dynamic_cast<RawDataMbeBs *>(backscatter.get()), nullptr);
    EXPECT_EQ(backscatter->getKind(), 11);

    const auto ping = createRawData(4);
    ASSERT_NE(dynamic_cast<RawDataMbe *>(ping.get()), nullptr);
    EXPECT_EQ(ping->getKind(), 4);
    EXPECT_FALSE(ping->isValid());
}

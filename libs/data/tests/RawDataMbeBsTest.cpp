/*
 * Checks the backscatter item: its mean value, the lookup of beams by number, the single item
 * value it offers, routing, text and times. The mean is stored, not computed on reading, so
 * updateMeanBackscatter() has to run after the samples change.
 */
#include "data/raw/RawDataMbeBs.h"

#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/RawDataRouting.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;

TEST(RawDataMbeBsTest, MeanBackscatterAveragesTheBeamMeans)
{
    RawDataMbeBs item;
    // No beams gives a mean of 0 instead of a division by zero.
    item.updateMeanBackscatter();
    EXPECT_EQ(item.meanBackscatter(), 0.0);

    item.setBeamCount(3);
    item.beams()[0].samples = { 5.0f, 15.0f }; // mean 10
    item.beams()[1].samples = { 20.0f }; // mean 20
    item.updateMeanBackscatter(); // the third beam counts as 0
    // (10 + 20 + 0) / 3 = 10: beams weigh the same however many samples they hold. Averaging the
    // samples would give 40 / 3.
    EXPECT_DOUBLE_EQ(item.meanBackscatter(), 10.0);
    EXPECT_EQ(item.beamCount(), 3);
}

TEST(RawDataMbeBsTest, BeamsByNumberKeepsTheLaterOfTwoEqualNumbers)
{
    RawDataMbeBs item;
    item.setBeamCount(3);
    item.beams()[0].beamNumber = 4;
    item.beams()[1].beamNumber = 2;
    item.beams()[2].beamNumber = 4;
    // The map points into beams(), so it is valid only while that vector is left alone.
    const auto byNumber = item.beamsByNumber();
    ASSERT_EQ(byNumber.size(), 2u);
    EXPECT_EQ(byNumber.at(2), &item.beams()[1]);
    EXPECT_EQ(byNumber.at(4), &item.beams()[2]);
}

TEST(RawDataMbeBsTest, OneItemValueCarriesTheMeanBackscatter)
{
    RawDataMbeBs item(3, 6);
    item.setBeamCount(1);
    item.beams()[0].samples = { -21.5f };
    item.updateMeanBackscatter();

    std::vector<ItemId> ids;
    ASSERT_TRUE(item.getItemIds(ids));
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].firstId, 6);
    EXPECT_EQ(ids[0].dataKind, 1);
    // The item is of kind 11, but its id carries data kind 1; 65 and slot 6 also make up the key
    // T65O6.
    EXPECT_EQ(ids[0].itemType, 65);

    ItemValue value;
    ASSERT_TRUE(item.getItemValue(ids[0], value));
    EXPECT_EQ(value.value, QVariant(-21.5));
    EXPECT_EQ(value.unitCode, 0);
    EXPECT_EQ(value.key, QByteArray("T65O6"));
}

TEST(RawDataMbeBsTest, HasNoStreamForm)
{
    RawDataMbeBs item;
    // Starts as true, so the false below must come from the refused write.
    bool ok = true;
    Testing::writtenBytes(item, &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(Testing::readFromBytes(item, QByteArray(16, '\0')));
}

TEST(RawDataMbeBsTest, AssignSystemUsesTheBackscatterObservation)
{
    RawDataRouting routing;
    SystemRouteEntry entry;
    entry.systemId = 20;
    entry.enabled = false;
    entry.observations[{ 6, 65 }] = 77;
    routing.systems[20] = entry;
    routing.routes[{ 3, 11, 6 }] = 20;

    RawDataMbeBs item(3, 6);
    // The system is disabled, hence -1, yet the source is rewritten all the same. A caller cannot
    // take -1 to mean an unchanged item.
    EXPECT_EQ(item.assignSystem(routing), -1);
    EXPECT_EQ(item.getSource(), std::make_pair(20, 77));
}

TEST(RawDataMbeBsTest, StringListAndTimes)
{
    RawDataMbeBs item(3, 6);
    item.setPingNumber(42);
    item.setSoundVelocity(1500.126);
    item.setSampleFrequency(12000.0);
    item.setTxFrequency(300000.0);
    item.setBeamCount(2);
    const QStringList expected = {
        QStringLiteral("Type:11 System ID:3, Obs ID:6"),
        QStringLiteral("Decoded Time:<Invalid>"),
        QStringLiteral("Backscatter beam count:2"),
        QStringLiteral("PingNumber:42 SV:1500.13 Sample Freq:12000.00 TX Freq:300000.00"),
    };
    EXPECT_EQ(item.toStringList(), expected);

    EXPECT_FALSE(item.isValid());
    item.setTimeTag(5.0);
    item.setDecodedTime(6.0);
    EXPECT_EQ(item.getTime(), 6.0);
    // Both times stay stored; the switch only chooses which one getTime() returns.
    item.setUseTimeTag(true);
    EXPECT_EQ(item.getTime(), 5.0);
    item.clear();
    EXPECT_EQ(item.getSource(), std::make_pair(0, 0));
    EXPECT_EQ(item.beamCount(), 0);
    EXPECT_EQ(item.pingNumber(), 0);
    EXPECT_FALSE(item.isValid());
}

// The factory, the time item and the auxiliary item of the value-record kinds.
#include "data/RawDataFactory.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataTime.h"
#include "data/raw/RawDataUsbl.h"

#include "StreamTestUtil.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;

TEST(RawDataValueKindsTest, FactoryMakesEachKindWithItsInitialRecords)
{
    const struct
    {
        qint32 kind;
        std::size_t records;
    } kinds[] = { { 1, 5 }, { 2, 4 }, { 3, 0 }, { 5, 5 }, { 7, 2 }, { 8, 6 } };
    for (const auto &k : kinds) {
        const std::unique_ptr<IRawData> item = createRawData(k.kind);
        ASSERT_NE(item, nullptr) << k.kind;
        EXPECT_EQ(item->getKind(), k.kind);
        const auto *raw = dynamic_cast<const RawData *>(item.get());
        ASSERT_NE(raw, nullptr) << k.kind;
        EXPECT_EQ(raw->values().size(), k.records) << k.kind;
        EXPECT_FALSE(item->isValid()) << k.kind;
    }
    EXPECT_NE(dynamic_cast<RawDataPos *>(createRawData(1).get()), nullptr);
    EXPECT_NE(dynamic_cast<RawDataMotion *>(createRawData(2).get()), nullptr);
    EXPECT_NE(dynamic_cast<RawDataAux *>(createRawData(3).get()), nullptr);
    EXPECT_NE(dynamic_cast<RawDataSbe *>(createRawData(5).get()), nullptr);
    EXPECT_NE(dynamic_cast<RawDataTime *>(createRawData(7).get()), nullptr);
    EXPECT_NE(dynamic_cast<RawDataUsbl *>(createRawData(8).get()), nullptr);
}

TEST(RawDataValueKindsTest, RestoredThroughTheFactoryEqualsTheWrittenItem)
{
    RawDataSbe item;
    item.getSource() = { 4, 0 };
    item.setTimeTag(100.0);
    item.setDepth(7.9);
    const QByteArray bytes = Testing::writtenBytes(item);

    const std::unique_ptr<IRawData> back = createRawData(item.getKind());
    ASSERT_TRUE(Testing::readFromBytes(*back, bytes));
    const auto *sbe = dynamic_cast<const RawDataSbe *>(back.get());
    ASSERT_NE(sbe, nullptr);
    EXPECT_EQ(sbe->getDepth(), 7.9);
    EXPECT_FALSE(sbe->hasDraft());
    EXPECT_EQ(sbe->getTimeTag(), 100.0);
}

TEST(RawDataValueKindsTest, TimeItemKeepsSecondsAndText)
{
    RawDataTime item;
    EXPECT_EQ(item.getKind(), 7);
    ASSERT_EQ(item.values().size(), 2u);
    EXPECT_EQ(item.values()[0].itemType, 31);
    EXPECT_EQ(item.values()[1].itemType, 32);
    EXPECT_EQ(item.values()[1].value, QVariant(0.0));
    item.setSecondsSinceStart(12.25);
    item.setTimeInfo(QStringLiteral("$GNZDA,181141.00,19,06,2015,00,00"));
    EXPECT_EQ(item.getSecondsSinceStart(), 12.25);
    EXPECT_EQ(item.getTimeInfoText(), QStringLiteral("$GNZDA,181141.00,19,06,2015,00,00"));
    EXPECT_EQ(item.values()[1].value.type(), QVariant::String);
}

TEST(RawDataValueKindsTest, AuxItemStartsWithTheAskedEmptyRecords)
{
    EXPECT_TRUE(RawDataAux().values().empty());
    RawDataAux item(3);
    EXPECT_EQ(item.getKind(), 3);
    ASSERT_EQ(item.values().size(), 3u);
    for (const ItemValue &record : item.values()) {
        EXPECT_EQ(record.itemType, 0);
        EXPECT_EQ(record.unitCode, 0);
        EXPECT_FALSE(record.value.isValid());
    }
    item.clear();
    EXPECT_TRUE(item.values().empty());
}

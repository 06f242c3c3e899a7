/*
 * Checks how DriverMessage behaves as a value: copies and assigned messages take over type and
 * subtype and share one payload map, so an entry added through one of them is seen by the other.
 * Separately constructed messages have maps of their own. The last test covers registration with
 * the Qt meta-type system.
 */
#include "acquisition/drivers/DriverMessage.h"

#include <gtest/gtest.h>

#include <QMetaType>

using Tvl::OrvixShared::DriverMessage;

TEST(DriverMessageTest, ConstructedMessagesStartWithAnEmptyPayloadOfTheirOwn)
{
    const DriverMessage plain;
    const DriverMessage typed(12);

    EXPECT_EQ(plain.type(), 0);
    EXPECT_EQ(plain.subType(), 0);
    EXPECT_TRUE(plain.payload().isEmpty());
    EXPECT_EQ(typed.type(), 12);
    EXPECT_EQ(typed.subType(), 0);
    EXPECT_TRUE(typed.payload().isEmpty());
    EXPECT_NE(&plain.payload(), &typed.payload());
}

TEST(DriverMessageTest, CopiesShareOnePayloadMap)
{
    DriverMessage original(3);
    original.setSubType(4);
    const DriverMessage copy(original);

    // Inserted after the copy was made, so the value can reach the copy only through a shared map.
    original.payload().insert(QStringLiteral("Depth"), 12.5);

    EXPECT_EQ(copy.type(), 3);
    EXPECT_EQ(copy.subType(), 4);
    EXPECT_EQ(copy.payload().value(QStringLiteral("Depth")).toDouble(), 12.5);
    EXPECT_EQ(&copy.payload(), &original.payload());
}

TEST(DriverMessageTest, AssignmentTakesTypesAndSharesTheOthersPayload)
{
    DriverMessage source(7);
    source.setSubType(9);
    DriverMessage target(1);
    target.payload().insert(QStringLiteral("Old"), 1);

    target = source;
    // The insert goes through the target and must show up in the source, while the target's former
    // entry must not have been merged into it.
    target.payload().insert(QStringLiteral("New"), 2);

    EXPECT_EQ(target.type(), 7);
    EXPECT_EQ(target.subType(), 9);
    EXPECT_FALSE(source.payload().contains(QStringLiteral("Old")));
    EXPECT_EQ(source.payload().value(QStringLiteral("New")).toInt(), 2);
}

TEST(DriverMessageTest, IsRegisteredUnderItsFullClassName)
{
    DriverMessage::registerMetaType();

    const int id = QMetaType::type("Tvl::OrvixShared::DriverMessage");
    EXPECT_EQ(id, qMetaTypeId<DriverMessage>());
}

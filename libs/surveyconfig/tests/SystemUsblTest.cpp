/*
 * Checks an underwater positioning system that keeps two locations, the transceiver's and the
 * beacon's, in every one of its observations. Four fields of its own are written ahead of the
 * observations. On reading, the two heading offset fields are reset when absent, whereas the
 * heading reference and the stabilization keep their values.
 */
#include "SystemTestUtil.h"

#include "surveyconfig/systems/SystemUsbl.h"

#include <QXmlStreamWriter>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

TEST(SystemUsblTest, Defaults)
{
    const SystemUsbl system;
    ASSERT_NO_FATAL_FAILURE(expectObservations(system.getObservations(),
        {
            { "USBL Stbd", 33, true, 100 },
            { "USBL Fwd", 34, true, 100 },
            { "USBL Down", 35, true, 100 },
            { "USBL Ref Bearing", 64, true, 300 },
            { "USBL Error", 36, true, 100 },
            { "USBL Status", 37, true, 0 },
        }));
    EXPECT_EQ(system.getHeadingReference(), 0);
    EXPECT_EQ(system.getStabilization(), 0);
    EXPECT_FALSE(system.isHeadingOffsetUsed());
    EXPECT_EQ(system.getHeadingOffset(), 0.0);
    EXPECT_EQ(system.getKind(), SystemKindUsbl);
    EXPECT_FALSE(system.producesSoundings());
}

TEST(SystemUsblTest, TransceiverAndBeaconLocations)
{
    SystemUsbl system;
    system.setOffsetId(3);
    system.setBeaconOffsetId(8);
    // Both setters must reach the whole list: the first location id is the transceiver's and the
    // second the beacon's.
    for (const ObservationDef &observation : system.getObservations()) {
        EXPECT_EQ(observation.getOffsetId(), 3);
        EXPECT_EQ(observation.getOffsetId2(), 8);
    }
    EXPECT_EQ(system.getOffsetId(), 3);
    EXPECT_EQ(system.getBeaconOffsetId(), 8);
    // The beacon's location is not one the system's own vehicle uses.
    EXPECT_EQ(system.getObservationOffsetIds(), QList<int32_t>({ 3 }));
    // The two getters take their answer from the observations, so an emptied list gives 0 for
    // both, although 3 and 8 were set before.
    system.getObservations().clear();
    EXPECT_EQ(system.getOffsetId(), 0);
    EXPECT_EQ(system.getBeaconOffsetId(), 0);
}

TEST(SystemUsblTest, WrittenFields)
{
    SystemUsbl system;
    system.setHeadingReference(3);
    system.setStabilization(1);
    system.setHeadingOffsetUsed(true);
    system.setHeadingOffset(1.5);
    QString text;
    QXmlStreamWriter writer(&text);
    system.writeKindXml(writer);
    // Comparing the start of the text fixes the order and number format of the four fields, with
    // the flag as 1 and the offset with six decimals, and leaves the observations open.
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "<HeadingReference>3</HeadingReference><Stabilized>1</Stabilized>"
        "<HeadingOffsetUsed>1</HeadingOffsetUsed><HeadingOffset>1.500000</HeadingOffset>"
        "<Observations>")))
        << qPrintable(text);
}

TEST(SystemUsblTest, HeadingOffsetIsClearedUnlessStored)
{
    SystemUsbl system;
    system.setHeadingReference(2);
    system.setStabilization(2);
    system.setHeadingOffsetUsed(true);
    system.setHeadingOffset(4.0);
    // The text has none of the four fields. The used flag and the offset fall back to false and
    // 0.0, so an old correction cannot live on after a read, while reference and stabilization
    // stay at 2.
    ASSERT_TRUE(readKindFromText(
        system, propertiesText(observationsText(observationText(QStringLiteral("UsblFwd"), 5)))));
    EXPECT_FALSE(system.isHeadingOffsetUsed());
    EXPECT_EQ(system.getHeadingOffset(), 0.0);
    EXPECT_EQ(system.getHeadingReference(), 2);
    EXPECT_EQ(system.getStabilization(), 2);
    // Merged: six observations, all at the stored location.
    ASSERT_EQ(system.getObservations().size(), 6);
    EXPECT_EQ(system.getOffsetId(), 5);

    // A flag of 2 counts as true. Texts that are not numbers are read as 0, which here overwrites
    // the stabilization of 2, and the read still succeeds without an Observations list.
    ASSERT_TRUE(readKindFromText(system,
        propertiesText(QStringLiteral(
            "<HeadingOffsetUsed>2</HeadingOffsetUsed><HeadingOffset>x</HeadingOffset>"
            "<Stabilized>y</Stabilized>"))));
    EXPECT_TRUE(system.isHeadingOffsetUsed());
    EXPECT_EQ(system.getHeadingOffset(), 0.0);
    EXPECT_EQ(system.getStabilization(), 0);

    EXPECT_FALSE(
        readKindFromText(system, QStringLiteral("<HeadingOffsetUsed>1</HeadingOffsetUsed>")));
}

TEST(SystemUsblTest, EqualityIncludesTheFourFields)
{
    const SystemUsbl base;
    // Each change is applied to a fresh copy of the base, so the result depends on that one change
    // alone.
    const auto differs = [&base](auto change) {
        SystemUsbl other(base);
        change(other);
        return !other.equals(base);
    };
    EXPECT_TRUE(differs([](SystemUsbl &s) { s.setHeadingReference(1); }));
    EXPECT_TRUE(differs([](SystemUsbl &s) { s.setStabilization(1); }));
    EXPECT_TRUE(differs([](SystemUsbl &s) { s.setHeadingOffsetUsed(true); }));
    // The offset is compared without a tolerance: 1e-9 makes a difference, although the six
    // decimals of the written text would show it as zero.
    EXPECT_TRUE(differs([](SystemUsbl &s) { s.setHeadingOffset(1e-9); }));
    EXPECT_TRUE(differs([](SystemUsbl &s) { s.setBeaconOffsetId(2); }));
    // The empty change shows that an untouched copy is equal, without which the results above
    // would prove nothing.
    EXPECT_FALSE(differs([](SystemUsbl &) {}));
}

/*
 * Checks a time system with two fixed observations, a counter and an info entry, into which stored
 * observations are merged by type. Reading needs a Properties element that also contains an
 * Observations list.
 */
#include "SystemTestUtil.h"

#include "surveyconfig/systems/SystemTime.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

TEST(SystemTimeTest, Defaults)
{
    const SystemTime system;
    ASSERT_EQ(system.getObservations().size(), 2);
    EXPECT_EQ(system.getObservations().at(0).getName(), "Counter");
    EXPECT_EQ(system.getObservations().at(0).getObsType(), ObsTimeSecSinceStart);
    EXPECT_EQ(system.getObservations().at(1).getName(), "Info");
    EXPECT_EQ(system.getObservations().at(1).getObsType(), ObsTimeInfo);
    for (const ObservationDef &observation : system.getObservations()) {
        EXPECT_TRUE(observation.isEnabled());
        EXPECT_EQ(observation.getUnitCode(), 0);
    }
    EXPECT_EQ(system.getKind(), SystemKindTime);
}

TEST(SystemTimeTest, ReadingProperties)
{
    SystemTime system;
    // Properties without an Observations list is a failure here, and so is a list that is not
    // wrapped in Properties.
    EXPECT_FALSE(readKindFromText(system, propertiesText(QString())));
    EXPECT_FALSE(readKindFromText(system, observationsText(QString())));

    // Only the info entry is stored, so it replaces position 1 and the counter at position 0 keeps
    // its default name.
    ASSERT_TRUE(readKindFromText(
        system, propertiesText(observationsText(observationText(QStringLiteral("TimeInfo"), 2)))));
    ASSERT_EQ(system.getObservations().size(), 2);
    EXPECT_EQ(system.getObservations().at(1).getName(), "Stored");
    EXPECT_EQ(system.getObservations().at(0).getName(), "Counter");
    EXPECT_EQ(system.getOffsetId(), 2);
    system.setOffsetId(6);
    EXPECT_EQ(system.getObservations().at(1).getOffsetId(), 6);
}

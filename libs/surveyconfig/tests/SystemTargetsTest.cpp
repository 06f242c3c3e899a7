/*
 * Checks a system whose observation list is taken from the stored text as it stands, instead of
 * being merged into the defaults. An Observations element replaces the list even when empty, and
 * only its absence keeps the default entry.
 */
#include "SystemTestUtil.h"

#include "surveyconfig/systems/SystemTargets.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

TEST(SystemTargetsTest, Defaults)
{
    const SystemTargets system;
    ASSERT_EQ(system.getObservations().size(), 1);
    const ObservationDef &targets = system.getObservations().at(0);
    EXPECT_EQ(targets.getName(), "Targets");
    EXPECT_EQ(targets.getObsType(), ObsTargets);
    EXPECT_TRUE(targets.isEnabled());
    EXPECT_EQ(targets.getUnitCode(), 0);
    EXPECT_EQ(system.getKind(), SystemKindTargets);
}

TEST(SystemTargetsTest, ListIsWhatTheFileHolds)
{
    SystemTargets system;
    system.setId(4);
    system.setSlotId(3);
    // Both stored entries have the same type and both are kept. The first takes the system's slot
    // 3 in place of its stored 7, the second keeps its own 8, and the ids are renumbered, giving 4
    // * 10000 + 2 = 40002 for the second.
    ASSERT_TRUE(readKindFromText(system,
        propertiesText(
            observationsText(observationText(QStringLiteral("Targets"), 1, "<SlotID>7</SlotID>")
                + observationText(QStringLiteral("Targets"), 2, "<SlotID>8</SlotID>")))));
    ASSERT_EQ(system.getObservations().size(), 2);
    EXPECT_EQ(system.getObservations().at(0).getSlotId(), 3);
    EXPECT_EQ(system.getObservations().at(1).getSlotId(), 8);
    EXPECT_EQ(system.getObservations().at(1).getId(), 40002);
    EXPECT_EQ(system.getOffsetId(), 1);

    SystemTargets emptied;
    ASSERT_TRUE(readKindFromText(emptied, propertiesText(observationsText(QString()))));
    EXPECT_TRUE(emptied.getObservations().isEmpty());
    EXPECT_EQ(emptied.getOffsetId(), 0);
    // Without "Observations" the default list stays.
    SystemTargets kept;
    ASSERT_TRUE(readKindFromText(kept, propertiesText(QString())));
    EXPECT_EQ(kept.getObservations().size(), 1);
    EXPECT_FALSE(readKindFromText(kept, observationsText(QString())));
}

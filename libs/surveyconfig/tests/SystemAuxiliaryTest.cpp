/*
 * Checks that an auxiliary system starts without observations, offers a fixed ordered list of
 * types, and takes its observations from stored properties. Reading goes through readKindFromText
 * with text built by the shared helpers, and it fails when the list is not where it is expected.
 */
#include "SystemTestUtil.h"

#include "surveyconfig/systems/SystemAuxiliary.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

TEST(SystemAuxiliaryTest, NewSystemIsEmpty)
{
    const SystemAuxiliary system;
    EXPECT_TRUE(system.getObservations().isEmpty());
    EXPECT_EQ(system.getKind(), SystemKindAuxiliary);
    EXPECT_EQ(system.getTypeName(), "SystemAuxiliary");
    EXPECT_FALSE(system.producesSoundings());
}

TEST(SystemAuxiliaryTest, SupportedTypes)
{
    const QList<int32_t> types = SystemAuxiliary::getSupportedObservationTypes();
    const QList<int32_t> expected = { 7, 6, 5, 23, 39, 40, 41, 42, 49, 50, 51, 52, 53, 54, 55, 56,
        57, 58, 59, 60, 61, 62, 63, 46, 47, 48, 43, 44, 45, 26, 21, 22, 24 };
    // The size is checked apart from the content, so a type added or lost shows up as a plain
    // count.
    EXPECT_EQ(types.size(), 33);
    EXPECT_EQ(types, expected);
}

TEST(SystemAuxiliaryTest, PropertiesReplaceTheList)
{
    SystemAuxiliary system;
    // This observation must be gone after the read, which replaces the list instead of merging
    // into it.
    system.addObservation(ObsTide, QStringLiteral("Tide"), 0, 100, 1);
    EXPECT_TRUE(readKindFromText(system,
        propertiesText(observationsText(observationText(QStringLiteral("Range"), 4)
            + observationText(QStringLiteral("Draft"), 5)))));
    ASSERT_EQ(system.getObservations().size(), 2);
    EXPECT_EQ(system.getObservations().at(0).getObsType(), ObsRange);
    EXPECT_EQ(system.getObservations().at(1).getObsType(), ObsDraft);
    EXPECT_EQ(system.getObservations().at(1).getOffsetId(), 5);

    SystemAuxiliary withoutList;
    EXPECT_FALSE(readKindFromText(withoutList, propertiesText(QStringLiteral("<Other/>"))));
    // The list alone is not enough; it has to sit inside the properties element.
    EXPECT_FALSE(readKindFromText(withoutList, QStringLiteral("<Observations/>")));
}

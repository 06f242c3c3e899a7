/*
 * Checks the positioning system, which finds several of its observations by type instead of by
 * position. Coordinate mode, offset and the error and DiffAge switches have no storage visible
 * here apart from the observations, so removing an entry changes what the getters report. Reading
 * XML merges stored observations into the eight defaults, and elements take effect in file order,
 * with later ones overriding earlier ones.
 */
#include "SystemTestUtil.h"

#include "surveyconfig/systems/SystemPositioning.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

TEST(SystemPositioningTest, DefaultObservations)
{
    // Later tests rely on this order: X is at index 0, Y at 1, DiffAge at 4 and the three errors
    // at 5 to 7.
    const SystemPositioning system;
    ASSERT_NO_FATAL_FAILURE(expectObservations(system.getObservations(),
        {
            { "X", 13, true, 300 },
            { "Y", 14, true, 300 },
            { "Z", 15, true, 0 },
            { "QI", 16, true, 0 },
            { "DiffAge", 66, false, 400 },
            { "ErrorX", 17, false, 100 },
            { "ErrorY", 18, false, 100 },
            { "ErrorZ", 19, false, 100 },
        }));
    EXPECT_EQ(system.getKind(), SystemKindPosition);
    EXPECT_FALSE(system.isErrorObservationEnabled());
    EXPECT_FALSE(system.isDiffAgeEnabled());
}

TEST(SystemPositioningTest, CoordinateMode)
{
    SystemPositioning system;
    EXPECT_EQ(system.getCoordinateMode(), 1);
    EXPECT_FALSE(system.isGridCoordinates());
    // The mode is held as the unit code of X and Y: 0 for mode 2 and 300 for mode 1. Mode 5 also
    // ends up as grid.
    system.setCoordinateMode(2);
    EXPECT_EQ(system.getObservations().at(0).getUnitCode(), 0);
    EXPECT_EQ(system.getObservations().at(1).getUnitCode(), 0);
    EXPECT_EQ(system.getCoordinateMode(), 2);
    EXPECT_TRUE(system.isGridCoordinates());
    system.setCoordinateMode(1);
    EXPECT_EQ(system.getObservations().at(0).getUnitCode(), 300);
    EXPECT_EQ(system.getObservations().at(1).getUnitCode(), 300);
    system.setCoordinateMode(5);
    EXPECT_TRUE(system.isGridCoordinates());

    // Without a Y observation nothing changes.
    SystemPositioning withoutY;
    // X alone is not converted. Both observations must be present before either unit changes.
    withoutY.removeObservationAt(1);
    withoutY.setCoordinateMode(2);
    EXPECT_EQ(withoutY.getObservations().at(0).getUnitCode(), 300);

    // Without an X observation the mode is geographic.
    SystemPositioning withoutX;
    // The mode is set while X still exists. Once X is gone the getter gives 1, even though Y was
    // switched to the grid unit.
    withoutX.setCoordinateMode(2);
    withoutX.removeObservationAt(0);
    EXPECT_EQ(withoutX.getCoordinateMode(), 1);
    EXPECT_FALSE(withoutX.isGridCoordinates());
}

TEST(SystemPositioningTest, OffsetId)
{
    SystemPositioning system;
    system.setOffsetId(7);
    EXPECT_EQ(system.getOffsetId(), 7);
    for (const ObservationDef &observation : system.getObservations())
        EXPECT_EQ(observation.getOffsetId(), 7);
    // The offset lives in the observations, so an emptied list reads as 0 and the setter has
    // nowhere to store 7.
    system.getObservations().clear();
    EXPECT_EQ(system.getOffsetId(), 0);
    system.setOffsetId(7);
    EXPECT_EQ(system.getOffsetId(), 0);
}

TEST(SystemPositioningTest, OlderOffsetLayoutAndMergeOrder)
{
    const QString offset = QStringLiteral("<OffsetID>5</OffsetID>");
    const QString list = observationsText(observationText(QStringLiteral("PositionX"), 3));
    const struct
    {
        QString content;
        int32_t expectedOffset;
    } cases[] = {
        { offset + list, 3 },
        { list + offset, 5 },
        { offset, 5 },
    };
    for (const auto &c : cases) {
        SystemPositioning system;
        ASSERT_TRUE(readKindFromText(system, propertiesText(c.content)));
        // All eight defaults remain although only PositionX is stored. Its offset 3 spreads to the
        // other entries, and an OffsetID of 5 wins only when it follows the list.
        ASSERT_EQ(system.getObservations().size(), 8);
        for (const ObservationDef &observation : system.getObservations())
            EXPECT_EQ(observation.getOffsetId(), c.expectedOffset) << qPrintable(c.content);
    }
}

TEST(SystemPositioningTest, CoordinateTypeAppliesInFileOrder)
{
    const QString list = observationsText(
        observationText(QStringLiteral("PositionX"), 1, "<UnitCode>Degrees</UnitCode>")
        + observationText(QStringLiteral("PositionY"), 1, "<UnitCode>Degrees</UnitCode>"));
    SystemPositioning after;
    ASSERT_TRUE(readKindFromText(
        after, propertiesText(list + QStringLiteral("<CoordinateType>2</CoordinateType>"))));
    // The type comes after the list and overrides its Degrees units. In the reverse order below,
    // the list restores Degrees and the mode is geographic again.
    EXPECT_TRUE(after.isGridCoordinates());
    SystemPositioning before;
    ASSERT_TRUE(readKindFromText(
        before, propertiesText(QStringLiteral("<CoordinateType>2</CoordinateType>") + list)));
    EXPECT_FALSE(before.isGridCoordinates());

    SystemPositioning untouched;
    untouched.setOffsetId(4);
    // A bare list outside the properties element is rejected and the offset of 4 stays.
    EXPECT_FALSE(readKindFromText(untouched, list));
    EXPECT_EQ(untouched.getOffsetId(), 4);
}

TEST(SystemPositioningTest, ErrorAndDiffAgeSwitches)
{
    SystemPositioning system;
    system.setErrorObservationsEnabled(true);
    EXPECT_TRUE(system.isErrorObservationEnabled());
    for (int i : { 5, 6, 7 })
        EXPECT_TRUE(system.getObservations().at(i).isEnabled());
    system.setDiffAgeEnabled(true);
    EXPECT_TRUE(system.isDiffAgeEnabled());

    SystemPositioning other;
    // The enabled flags take part in equality, so both switches must be repeated before the
    // systems match.
    EXPECT_FALSE(other.equals(system));
    other.setErrorObservationsEnabled(true);
    other.setDiffAgeEnabled(true);
    EXPECT_TRUE(other.equals(system));

    // Only the X error is consulted.
    SystemPositioning withoutX;
    // Index 5 is ErrorX. After its removal ErrorY moves to that index and is still switched on,
    // while the getter finds no ErrorX and gives false.
    withoutX.removeObservationAt(5);
    withoutX.setErrorObservationsEnabled(true);
    EXPECT_FALSE(withoutX.isErrorObservationEnabled());
    EXPECT_TRUE(withoutX.getObservations().at(5).isEnabled());
}

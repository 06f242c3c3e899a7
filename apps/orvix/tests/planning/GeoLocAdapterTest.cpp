/*
 * Exercises an adapter that sits on two services, one keeping the planned lines and one keeping
 * the geo locator collection. The fixture builds the planning service first, passes its address to
 * the geo locator service and both addresses to the adapter, so what a test sets through planning
 * shows in the next adapter call. Tests begin without an active line, and activateLine() supplies
 * one where offsets are wanted.
 */
#include "lineplanning/GeoLocAdapter.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"

#include "testing/TestLines.h"

#include <gtest/gtest.h>

using Tvl::Math::Point3D;
using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineList;

namespace {

class GeoLocAdapterTest : public testing::Test
{
protected:
    // The line runs due east for 200 m with a start chainage of 1000. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void activateLine()
    {
        PlannedLine line;
        line.setId(7);
        line.setName("L7");
        line.setVertices(Tvl::Testing::lineOf({ { 100, 200 }, { 300, 200 } }), 1000.0);
        PlannedLineList list;
        list.addLine(line, false);
        list.setActiveLine(7);
        ASSERT_TRUE(planning.setPlannedLines(list, true));
    }

    // Members are built from top to bottom and destroyed in reverse, so both services outlive the
    // adapter that was given their addresses.
    LinePlanningHandling planning;
    GeoLocatorHandling geoLocators { &planning };
    GeoLocAdapter adapter { &geoLocators, &planning };
};

} // namespace

TEST_F(GeoLocAdapterTest, ReachesTheProgramsCollection)
{
    EXPECT_EQ(adapter.collectionWrapper(), geoLocators.collectionWrapper());
    EXPECT_EQ(adapter.gridHoles(), nullptr);
    EXPECT_EQ(adapter.meanGrid(), nullptr);
    EXPECT_EQ(adapter.gridFeatureMarkers(), nullptr);
    EXPECT_EQ(adapter.selectedAreas(), nullptr);
    EXPECT_FALSE(adapter.hasView());
    EXPECT_EQ(adapter.currentAreaId(), 0);
    EXPECT_EQ(adapter.defaultZoomSize(), QSizeF(100.0, 100.0));
}

TEST_F(GeoLocAdapterTest, OffsetsFromTheActiveLineWithItsStartChainage)
{
    // Starting at -1 shows that the refused call still writes zeros to both outputs.
    double across = -1.0;
    double along = -1.0;
    EXPECT_FALSE(adapter.computeLineOffsets(Point3D(150, 190), across, along));
    EXPECT_DOUBLE_EQ(across, 0.0);
    EXPECT_DOUBLE_EQ(along, 0.0);
    EXPECT_EQ(adapter.activeLineName(), "NoLine");

    activateLine();
    ASSERT_TRUE(adapter.computeLineOffsets(Point3D(150, 190), across, along));
    // The point lies 10 south of an eastbound line, which is its right side and counts as
    // positive. Along is 150 - 100 = 50 plus the 1000 at the start.
    EXPECT_NEAR(across, 10.0, 1e-9);
    EXPECT_NEAR(along, 1050.0, 1e-9);
    EXPECT_EQ(adapter.activeLineName(), "L7");
}

TEST_F(GeoLocAdapterTest, FoldersAreTakenOnlyOnce)
{
    // An empty folder does not count as taken: the import folder is still open to the second call,
    // while the export folder keeps its first value.
    adapter.setFolders("", "/exp1");
    adapter.setFolders("/imp2", "/exp2");
    EXPECT_EQ(adapter.importFolder(), "/imp2");
    EXPECT_EQ(adapter.exportFolder(), "/exp1");
}

TEST_F(GeoLocAdapterTest, CurrentPositionAndCrs)
{
    adapter.setCurrentPosition(Point3D(1, 2, 3), "Vessel");
    adapter.setCrs(Tvl::Math::CRSDef(32631));
    Point3D position;
    QString text;
    EXPECT_TRUE(adapter.hasCurrentPosition());
    ASSERT_TRUE(adapter.currentPosition(position, text));
    EXPECT_DOUBLE_EQ(position.x, 1.0);
    EXPECT_DOUBLE_EQ(position.z, 3.0);
    EXPECT_EQ(text, " - Vessel");
    EXPECT_EQ(adapter.crs(), Tvl::Math::CRSDef(32631));
}

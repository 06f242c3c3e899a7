/*
 * Fills small grids with hand-placed soundings and compares the rectangle found for an attribute
 * with one worked out by hand. A finder is built for a grid and an attribute, execute says whether
 * a matching cell was found, and only then is extent read.
 */
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/ToolExtendsFinder.h"

#include <gtest/gtest.h>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;
using Tvl::Math::Rect2D;

TEST(ExtentsFinderTest, CellCentresOfTheAttributesLayer)
{
    Grid grid;
    grid.setOrigin(64.0, 64.0, 2.0, false); // 2 m cells from (0, 0)
    EXPECT_FALSE(ToolExtendsFinder(grid, AttributeMean).execute(nullptr));

    grid.layer(0)->addValue(sounding(3.0, 5.0, -1.0));
    ToolExtendsFinder single(grid, AttributeMean);
    ASSERT_TRUE(single.execute(nullptr));
    // Rect2D takes left, top, right, bottom. One cell alone would span nothing from centre to
    // centre, so its full 2 m square is expected.
    EXPECT_EQ(single.extent(), Rect2D(2.0, 6.0, 4.0, 4.0)); // the cell's square

    grid.layer(0)->addValue(sounding(301.0, 5.0, -1.0)); // another partition, the same row
    ToolExtendsFinder row(grid, AttributeMean);
    ASSERT_TRUE(row.execute(nullptr));
    EXPECT_EQ(row.extent(), Rect2D(3.0, 5.0, 301.0, 5.0)); // zero height

    // Rejected soundings only: no hit count, but a reject count.
    Grid rejected;
    rejected.setOrigin(64.0, 64.0, 1.0, false);
    rejected.layer(0)->addValue(sounding(10.5, 20.5, -1.0, true));
    rejected.layer(0)->addValue(sounding(12.5, 22.5, -1.0, true));
    EXPECT_FALSE(ToolExtendsFinder(rejected, AttributeMean).execute(nullptr));
    ToolExtendsFinder rejects(rejected, AttributeRejectCount);
    ASSERT_TRUE(rejects.execute(nullptr));
    // Centre to centre again: 20.5 is the bottom, 22.5 the top.
    EXPECT_EQ(rejects.extent(), Rect2D(10.5, 22.5, 12.5, 20.5));

    EXPECT_EQ(ToolExtendsFinder::layerOfAttribute(AttributeReference), 1);
    EXPECT_EQ(ToolExtendsFinder::layerOfAttribute(AttributeIntensity), 3);
    // Layer 1 of this grid holds no soundings.
    EXPECT_FALSE(ToolExtendsFinder(grid, AttributeReference).execute(nullptr));
}

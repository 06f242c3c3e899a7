/*
 * Checks boulder detection end to end on synthetic seabeds, and the naming and outlining of a
 * single boulder on hand-filled values. The detection tests fill a project's grid, run the
 * detector on that project and read the result back from the project's selected areas. The last
 * test needs neither grid nor project, as it calls the static helpers directly.
 */
#include "project/BoulderDetector.h"

#include "grid/Grid.h"
#include "grid/updaters/GridUpdater.h"
#include "project/ProjectManagement.h"

#include <gtest/gtest.h>

#include <cmath>

using BoulderDetect::Boulder;
using BoulderDetect::BoulderDetector;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {

// Cones 0.5 m high, 1.2 m across, on a seabed at -10; 0.1 m cells over x 0..14, y 0..10.
void fillCones(Tvl::Grid::Grid &grid, const std::vector<std::pair<double, double>> &cones)
{
    grid.setOrigin(0.0, 0.0, 0.1, false);
    Tvl::Grid::GridUpdater updater(grid, 0);
    for (int i = 0; i < 140; ++i)
        for (int j = 0; j < 100; ++j) {
            // Half a cell is added so that each point falls at a cell centre, not on a border
            // where rounding could choose the cell.
            const double x = i * 0.1 + 0.05;
            const double y = j * 0.1 + 0.05;
            double z = -10.0;
            for (const auto &[cx, cy] : cones)
                z = std::max(
                    z, -10.0 + 0.5 * std::max(0.0, 1.0 - std::hypot(x - cx, y - cy) / 0.6));
            updater.addPoint(x, y, z);
        }
}

} // namespace

TEST(BoulderDetector, OneAreaPerBoulderAlsoAcrossAPartitionBorder)
{
    ProjectManagement project;
    // The partitions of 12.8 m meet at x = 6.4: the second cone lies on the border and is found
    // in both grown partitions.
    fillCones(project.getGrid(), { { 3.0, 5.0 }, { 6.4, 5.0 } });
    BoulderDetector detector(project);
    ASSERT_EQ(detector.run(BoulderDetect::BoulderSearchParameters(), nullptr), 2);
    const auto &areas = project.selectedAreas().entries();
    ASSERT_EQ(areas.size(), 2u);
    for (const Tvl::Util::GeometryEntry &area : areas) {
        EXPECT_TRUE(area.name.startsWith("B")) << area.name.toStdString();
        EXPECT_EQ(area.color, QColor(Qt::magenta));
        EXPECT_TRUE(area.selected);
        EXPECT_GT(area.id, 0);
    }
    // The cone tops lie on cell corners, so the highest points are hypot(0.05, 0.05) = 0.071 m
    // off: 0.5 * (1 - 0.071 / 0.6) = 0.44, not 0.50.
    EXPECT_TRUE(areas[0].name.startsWith("B1 H:0.44 L:"));
    EXPECT_TRUE(areas[1].name.startsWith("B2 H:0.44 L:"));
}

TEST(BoulderDetector, AnAreaMeetingNoPartitionIsNothingToRun)
{
    ProjectManagement project;
    fillCones(project.getGrid(), { { 3.0, 5.0 } });
    BoulderDetect::BoulderSearchParameters parameters;
    // The grid's points end at x = 14 and y = 10, far from this rectangle.
    parameters.searchArea.setRectXY(500.0, 500.0, 510.0, 510.0);
    EXPECT_EQ(BoulderDetector(project).run(parameters, nullptr), -1);
    EXPECT_TRUE(project.selectedAreas().isEmpty());
}

TEST(BoulderDetector, NameAndOutlineJoinTheRingsAtTheirNearestPoints)
{
    Boulder b;
    b.topHeight = -9.55;
    b.baseHeight = -10.0;
    b.length = 1.2;
    b.width = 0.8;
    b.area = 0.75;
    // H is top less base: -9.55 + 10.0 = 0.45.
    EXPECT_EQ(BoulderDetector::name(3, b), "B3 H:0.45 L:1.20 W:0.80, A:0.75");
    b.topRing.setRectXY(0.4, 0.4, 0.6, 0.6);
    b.topRing.close();
    // Base vertices 0..4 (closed); vertex 2 is nearest to the top ring's start (0.4, 0.4).
    for (const auto &[x, y] :
        { std::pair { 1.0, 1.0 }, { 0.0, 1.0 }, { 0.0, 0.0 }, { 1.0, 0.0 }, { 1.0, 1.0 } })
        b.baseRing.addPoint(Point3D(x, y, -10.0));
    const PolyLine3D line = BoulderDetector::outline(b);
    // 5 top vertices, then base 2, 3, 4, then base 1, 2.
    ASSERT_EQ(line.count(), 5u + 3u + 2u);
    EXPECT_DOUBLE_EQ(line.at(5).x, 0.0);
    EXPECT_DOUBLE_EQ(line.at(5).y, 0.0);
    // The walk wraps from vertex 4 to 1, since vertex 0 repeats vertex 4 and would give a doubled
    // point.
    EXPECT_DOUBLE_EQ(line.at(8).x, 0.0);
    EXPECT_DOUBLE_EQ(line.at(8).y, 1.0);
    EXPECT_DOUBLE_EQ(line.at(9).x, 0.0);
    EXPECT_DOUBLE_EQ(line.at(9).y, 0.0);
}

#include "onlinegrid/DredgeReplayImportAdaptor.h"
#include "data/results/PingResult.h"
#include "grid/cells/Cell.h"
#include "onlinegrid/GridHandling.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl;

namespace {

Data::PingResult pingAt(double x, double y)
{
    Data::PingResult ping;
    Data::PingBeam beam;
    beam.easting = x;
    beam.northing = y;
    beam.height = -5.0;
    ping.beams.push_back(beam);
    return ping;
}

double heightAt(GridHandling &grid, double x, double y)
{
    return grid.gridValuesForPing(pingAt(x, y), 0)[0];
}

} // namespace

TEST(DredgeReplayImportAdaptor, KeepsThePointsOnTheChosenSideOfTheArea)
{
    Math::PolyLine3D square;
    for (const auto &[x, y] : { std::pair(0.0, 0.0), { 2.0, 0.0 }, { 2.0, 2.0 }, { 0.0, 2.0 } })
        square.addPoint(Math::Point3D(x, y, 0.0));
    Math::PolyLine3D single;
    single.addPoint(Math::Point3D(0.0, 0.0, 0.0));
    struct Case
    {
        const char *name;
        Math::PolyLine3D area;
        bool invert;
        double inside;
        double outside;
    };
    // -6 where the tool point reached the grid, -5 where the soundings stay.
    const Case cases[] = {
        { "inside kept", square, false, -6.0, -5.0 },
        { "outside kept", square, true, -5.0, -6.0 },
        { "no area", Math::PolyLine3D(), false, -6.0, -6.0 },
        { "one vertex, inverted", single, true, -6.0, -6.0 },
    };
    for (const Case &c : cases) {
        QTemporaryDir folder;
        GridHandling grid;
        ASSERT_TRUE(grid.openGridFile(folder.filePath(QStringLiteral("replay.grid")), false));
        grid.addPingResult(pingAt(0.5, 0.5), 0, -1, -1, -1);
        grid.addPingResult(pingAt(5.5, 5.5), 0, -1, -1, -1);
        DredgeReplayImportAdaptor adaptor(grid, c.area, c.invert, true, 0, false);
        Math::PolyLine3D tool;
        tool.addPoint(Math::Point3D(0.5, 0.5, -6.0));
        tool.addPoint(Math::Point3D(5.5, 5.5, -6.0));
        adaptor.addDredgePoints(7, 10.0, tool, Math::Point3D(), Grid::Overwrite);
        EXPECT_DOUBLE_EQ(heightAt(grid, 0.5, 0.5), c.inside) << c.name;
        EXPECT_DOUBLE_EQ(heightAt(grid, 5.5, 5.5), c.outside) << c.name;
        EXPECT_DOUBLE_EQ(adaptor.gridCellSize(), 1.0) << c.name;
    }
}

/*
 * Checks the grids and soundings a provider hands out for a plot, against a small project made by
 * the fixture. One point is put into the project grid and into no file, so its presence in a
 * result shows that the grid came from the project grid's cells, and its absence that it was built
 * from the point files. Thinned soundings are compared with extremes that the test works out
 * itself from the unthinned ones.
 */
#include "ProjectFixture.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/updaters/GridUpdater.h"
#include "project/PlotDataProvider.h"
#include "store/Index.h"

#include <algorithm>
#include <cmath>
#include <map>

using Tvl::Grid::SoundingsRequest;

namespace {

class PlotDataProviderTest : public ProjectFixtures::ProjectFixture
{ };

// A cell that exists but holds no sounding counts as absent too.
bool hasCellAt(Tvl::Grid::Grid &grid, double x, double y)
{
    Tvl::Grid::ToolCellFinder finder(grid, 0);
    const auto cell = finder.valueAt(x, y);
    return cell && cell->count() > 0;
}

} // namespace

TEST(PlotDataProvider, WholeMultiples)
{
    // Equal sizes are not a multiple, and neither is 1.0 over 0.00005, although it divides evenly
    // into 20000. The pair 0.3 and 0.1 needs a tolerance, as their quotient in doubles falls just
    // short of 3.
    const struct
    {
        double c, g;
        bool multiple;
    } cases[] = { { 1.5, 0.5, true }, { 1.2, 0.5, false }, { 0.25, 0.5, false },
        { 0.5, 0.5, false }, { 2.0, 1.0, true }, { 1.0, 0.00005, false }, { 0.3, 0.1, true } };
    for (const auto &c : cases)
        EXPECT_EQ(PlotDataProvider::isWholeMultiple(c.c, c.g), c.multiple) << c.c << " " << c.g;
}

TEST_F(PlotDataProviderTest, GridAtTheLayersCellSize)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 0.0) }, 0.5);
    PlotDataProvider provider(project);
    // A value in the project grid that no point file holds tells a merge from a build.
    {
        Tvl::Grid::GridUpdater updater(project.getGrid(), 0);
        updater.addPoint(3.2, 1.7, -9.0, true);
    }
    const Tvl::Math::Rect2D area(-10.0, 20.0, 30.0, -10.0);
    PlotGridRequest request;
    request.area = area;
    {
        // The request names no cell size yet and gets the project grid itself, not a copy. The
        // block lets go of the result so that the next check can see whether the project grid
        // outlives it.
        auto same = provider.getGrid(request, nullptr);
        EXPECT_EQ(same.get(), &project.getGrid());
    }
    // Releasing it left the project grid alone.
    EXPECT_TRUE(hasCellAt(project.getGrid(), 3.2, 1.7));

    // Three project cells of 0.5 to a side, so the cells can be merged and the added point comes
    // along.
    request.cellSize = 1.5;
    auto merged = provider.getGrid(request, nullptr);
    EXPECT_NE(merged.get(), &project.getGrid());
    EXPECT_DOUBLE_EQ(merged->cellSize(), 1.5);
    EXPECT_TRUE(hasCellAt(*merged, 3.2, 1.7));
    EXPECT_TRUE(hasCellAt(*merged, 0.5, 0.5));

    // 1.2 is 2.4 project cells and 0.25 is half of one; neither can be merged from whole cells, so
    // both are built from the files.
    for (double size : { 1.2, 0.25 }) {
        request.cellSize = size;
        auto built = provider.getGrid(request, nullptr);
        EXPECT_DOUBLE_EQ(built->cellSize(), size);
        EXPECT_FALSE(hasCellAt(*built, 3.2, 1.7)) << size;
        EXPECT_TRUE(hasCellAt(*built, 0.5, 0.5)) << size;
    }
    // Leaving out interpolated points is enough to need a grid of its own, even with no cell size
    // asked for.
    request.cellSize = 0.0;
    request.includeInterpolated = false;
    auto fromPoints = provider.getGrid(request, nullptr);
    EXPECT_NE(fromPoints.get(), &project.getGrid());
    EXPECT_FALSE(hasCellAt(*fromPoints, 3.2, 1.7));
}

TEST_F(PlotDataProviderTest, SoundingsAllThinnedAndWithoutInterpolatedPoints)
{
    // Two files over the same places 1 m apart in height: a at -4/-5, the interpolated file
    // lifted by its position only (same heights); rows at y 0.5 and 1.5.
    createProject({ makeFile(QStringLiteral("a.tvlres"), 0.0),
        makeFile(QStringLiteral("InterpolatedPoints.SW.tvlres"), 0.25) });
    PlotDataProvider provider(project);
    const Tvl::Math::OrientedBox2D area(Tvl::Math::Point3D(5.0, 1.0), 2.0, 10.0, 90.0);
    SoundingsRequest all;
    all.reduction = 0;
    all.includeInterpolated = true;
    // Both files have 20 soundings in the area, so leaving the interpolated one out halves the
    // number; the ids below prove that the right half stayed.
    EXPECT_EQ(provider.soundings(area, nullptr, all)->size(), 40u);
    all.includeInterpolated = false;
    const auto own = provider.soundings(area, nullptr, all);
    ASSERT_EQ(own->size(), 20u);
    const int32_t aId = project.getIndex().findFileByName(QStringLiteral("a.tvlres"))->first;
    for (const auto &s : *own)
        EXPECT_EQ(s.id1, aId);

    // Cells of 2 m centred on the grid's first partition centre; per cell the highest and the
    // lowest of the unthinned soundings, grouped here by hand.
    const auto centre = project.getGrid().centre();
    // Taking off 1.0, half a cell, puts the centre in the middle of cell 0. Rounding must go down,
    // not towards zero: 1.5 m left of the centre gives -0.25, which belongs to cell -1.
    auto cellOf = [&](const Tvl::Grid::sSounding &s) {
        return std::make_pair(int(std::floor((s.x - (centre.x - 1.0)) / 2.0)),
            int(std::floor((s.y - (centre.y - 1.0)) / 2.0)));
    };
    std::map<std::pair<int, int>, std::pair<double, double>> expected;
    for (const auto &s : *own) {
        // The first sounding of a cell sets both values; emplace leaves an existing entry alone,
        // and the two lines below widen it, highest in first and lowest in second.
        auto [it, added] = expected.emplace(cellOf(s), std::make_pair(s.z, s.z));
        it->second.first = std::max(it->second.first, s.z);
        it->second.second = std::min(it->second.second, s.z);
    }
    SoundingsRequest highest;
    highest.reduction = 1;
    highest.squareSize = 2.0;
    highest.includeInterpolated = false;
    const auto high = provider.soundings(area, nullptr, highest);
    SoundingsRequest lowest = highest;
    lowest.reduction = 2;
    const auto low = provider.soundings(area, nullptr, lowest);
    // One sounding for each occupied cell. The count is settled first because the look-ups below
    // would add a missing cell with heights of 0.
    ASSERT_EQ(high->size(), expected.size());
    ASSERT_EQ(low->size(), expected.size());
    for (const auto &s : *high)
        EXPECT_DOUBLE_EQ(s.z, expected[cellOf(s)].first);
    for (const auto &s : *low)
        EXPECT_DOUBLE_EQ(s.z, expected[cellOf(s)].second);
}

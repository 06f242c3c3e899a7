/*
 * Runs SoundingsGenerator on small grids and checks which soundings come out, both by thinning and
 * on a regular cell step. When thinning, the grid supplies the partitions to work in, while the
 * soundings come from a provider that the test fills and that logs its requests. In gridded mode
 * the heights come from the grid's own cells and the provider may be null. Thinning results are
 * compared as sorted ids, so their output order is not checked.
 */
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/view/SoundingsGenerator.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;

namespace {

// Hands out the fixed soundings that lie in the asked box.
class FixedProvider : public ISoundingsProvider
{
public:
    std::vector<sSounding> all;
    std::vector<SoundingsRequest> requests;

    std::shared_ptr<SoundingList> soundings(const Tvl::Math::OrientedBox2D &area,
        Tvl::Util::IProgress *, const SoundingsRequest &request) override
    {
        requests.push_back(request);
        auto list = std::make_shared<SoundingList>();
        for (const sSounding &s : all) {
            // The bounding rectangle decides, so a rotated box would also get soundings from
            // outside its own corners.
            if (area.boundingRect().containsXY(s.x, s.y))
                list->push_back(s);
        }
        return list;
    }
};

sSounding at(double x, double y, double z, int id)
{
    sSounding s;
    s.id1 = id;
    s.x = x;
    s.y = y;
    s.z = z;
    return s;
}

// Half a partition is 64 cells of size 1, so partition (0, 0) runs from 0 to 128 on both axes.
void unitGrid(Grid &grid)
{
    grid.setOrigin(64.0, 64.0, 1.0, false);
}

std::vector<int> ids(const SoundingList &list)
{
    std::vector<int> out;
    for (const sSounding &s : list)
        out.push_back(s.id1);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(SoundingsGeneratorTest, ThinningKeepsSoundingsExactlyTheDistanceApart)
{
    Grid grid;
    unitGrid(grid);
    // This value is there to make partition (0, 0) exist; it is not among the ids expected below.
    grid.layer(0)->addValue(sounding(10.5, 10.5, -1.0));
    FixedProvider provider;
    provider.all = {at(10.0, 10.0, -5.0, 1), at(15.0, 10.0, -6.0, 2), at(12.0, 10.0, -4.0, 3)};
    SoundingsGeneratorOptions options;
    options.selectMode = 1;
    options.selectDistance = 5.0;
    SoundingsGenerator generator(&provider, options);
    ASSERT_TRUE(generator.generate(grid, Tvl::Math::OrientedBox2D(), nullptr));
    // 3 is the shallowest and suppresses 1 (2 m) and 2 (3 m).
    EXPECT_EQ(ids(generator.result()), std::vector<int>({3}));

    // Soundings 1 and 2 lie exactly 5.0 apart and both stay: one suppresses another only at less
    // than selectDistance.
    provider.all = {at(10.0, 10.0, -5.0, 1), at(15.0, 10.0, -6.0, 2)};
    SoundingsGenerator apart(&provider, options);
    ASSERT_TRUE(apart.generate(grid, Tvl::Math::OrientedBox2D(), nullptr));
    EXPECT_EQ(ids(apart.result()), std::vector<int>({1, 2}));
    ASSERT_FALSE(provider.requests.empty());
    EXPECT_EQ(provider.requests.back().reduction, 1);
    EXPECT_DOUBLE_EQ(provider.requests.back().squareSize, 0.5);

    // Mode 2 takes the deepest first.
    provider.all = {at(10.0, 10.0, -5.0, 1), at(12.0, 10.0, -4.0, 3)};
    options.selectMode = 2;
    SoundingsGenerator deep(&provider, options);
    ASSERT_TRUE(deep.generate(grid, Tvl::Math::OrientedBox2D(), nullptr));
    EXPECT_EQ(ids(deep.result()), std::vector<int>({1}));
    EXPECT_EQ(SoundingsGenerator::requestFor(options).reduction, 2);
    // An unknown mode gives reduction 0 instead of failing.
    options.selectMode = 7;
    EXPECT_EQ(SoundingsGenerator::requestFor(options).reduction, 0);
}

TEST(SoundingsGeneratorTest, BorderSoundingIsOutputOnce)
{
    Grid grid;
    unitGrid(grid);
    // The two values make partitions 0 and 1, which meet at x = 128. Sounding 1 lies on that
    // border and must not come out once for each side. Sounding 2, 1 m away in partition 1, is
    // deeper and so is suppressed.
    grid.layer(0)->addValue(sounding(100.5, 10.5, -1.0));
    grid.layer(0)->addValue(sounding(200.5, 10.5, -1.0));
    FixedProvider provider;
    provider.all = {at(128.0, 10.0, -5.0, 1), at(129.0, 10.0, -9.0, 2)};
    SoundingsGeneratorOptions options;
    options.selectMode = 1;
    options.selectDistance = 5.0;
    SoundingsGenerator generator(&provider, options);
    ASSERT_TRUE(generator.generate(grid, Tvl::Math::OrientedBox2D(), nullptr));
    EXPECT_EQ(ids(generator.result()), std::vector<int>({1}));

    // An area meeting no partition: an empty list and true.
    SoundingsGenerator none(&provider, options);
    EXPECT_TRUE(none.generate(grid,
        Tvl::Math::OrientedBox2D(Tvl::Math::Rect2D(5000.0, 5010.0, 5010.0, 5000.0)), nullptr));
    EXPECT_TRUE(none.result().empty());
}

TEST(SoundingsGeneratorTest, GriddedTakesCellsOnTheStep)
{
    Grid grid;
    unitGrid(grid);
    // The height is minus the column number, so the loop over the result can check each height
    // against its own x.
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 10; ++r)
            grid.layer(0)->addValue(sounding(c + 0.5, r + 0.5, -double(c)));
    SoundingsGeneratorOptions options; // gridded by default
    options.selectDistance = 3.0;
    SoundingsGenerator generator(nullptr, options);
    const Tvl::Math::OrientedBox2D area(Tvl::Math::Rect2D(0.0, 10.0, 10.0, 0.0));
    ASSERT_TRUE(generator.generate(grid, area, nullptr));
    // Columns and rows 0, 3, 6, 9.
    ASSERT_EQ(generator.result().size(), 16u);
    for (const sSounding &s : generator.result()) {
        EXPECT_EQ(int(s.x - 0.5) % 3, 0);
        EXPECT_EQ(int(s.y - 0.5) % 3, 0);
        EXPECT_DOUBLE_EQ(s.z, -(s.x - 0.5));
    }
    // A distance below the cell size takes every cell, 10 x 10, so the step never falls below one
    // cell.
    options.selectDistance = 0.4;
    SoundingsGenerator every(nullptr, options);
    ASSERT_TRUE(every.generate(grid, area, nullptr));
    EXPECT_EQ(every.result().size(), 100u);

    QTemporaryDir dir;
    const QString path = dir.filePath("s.txt");
    ASSERT_TRUE(generator.writeToFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Column 0 was given -0.0, yet the text must read 0.000 without a minus sign.
    EXPECT_EQ(file.readLine(), QByteArray("0,0,0,0.500,0.500,0.000\n"));
    // The folder does not exist: writing reports false and does not create it.
    EXPECT_FALSE(generator.writeToFile(dir.filePath("missing/s.txt")));

    Grid empty;
    unitGrid(empty);
    // A grid without any partition gives false, unlike the area above that merely meets none and
    // gives true.
    EXPECT_FALSE(SoundingsGenerator(nullptr, options).generate(empty, area, nullptr));
}

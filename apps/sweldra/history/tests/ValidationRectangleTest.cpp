/*
 * Lays template tiles over small grids whose soundings are known, so that the expected tiles and
 * counts can be worked out by hand. createRectangles() replaces the container's list; selection,
 * acceptance and neighbour lookup then work on those tiles, and save() and load() carry them
 * through an INI file. A label reads [column, row], with a third number for a piece of a halved
 * tile, and its leading space belongs to it.
 */
#include "history/ValidationRectangleContainer.h"
#include "grid/Grid.h"
#include "grid/updaters/GridUpdater.h"
#include "util/IProgress.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Math::OrientedBox2D;
using Tvl::Math::Point3D;

namespace {

// Records the reported percentages and asks to cancel once one reaches cancelAt: with 40, a report
// of 39 returns false and 40 returns true. A negative cancelAt never cancels. isCancelled() stays
// false, so a cancel shows in the return value of setProgress() alone.
class CountingProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        values.push_back(percent);
        return cancelAt >= 0 && percent >= cancelAt;
    }
    bool isCancelled() override { return false; }
    std::vector<int> values;
    int cancelAt = -1;
};

// One sounding at height z in every 1 m cell of [0, w) x [0, h), on a grid whose origin is (0, 0).
void fillGrid(Tvl::Grid::Grid &grid, int w, int h, double z = -10.0)
{
    grid.setOrigin(64.0, 64.0, 1.0, false);
    Tvl::Grid::GridUpdater updater(grid, 0);
    // The half metre puts each sounding in the middle of its cell, away from tile edges on whole
    // metres. A 100 x 100 m tile on those edges therefore holds exactly 10000.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            updater.addPoint(x + 0.5, y + 0.5, z);
}

QStringList labels(const ValidationRectangleContainer &container)
{
    QStringList out;
    for (const ValidationRectangle &tile : container.rectangles())
        out << tile.label();
    return out;
}

// With the default limit the tiles of these tests, 10000 soundings at most, stay whole; a test
// that wants halving passes a lower one.
ValidationRectangleCreationOptions options(OrientedBox2D area, bool split = true, int limit = 3000000)
{
    ValidationRectangleCreationOptions o;
    o.templateArea = area;
    o.splitEnabled = split;
    o.pointCountLimit = limit;
    o.projectName = QStringLiteral("Harbour");
    return o;
}

} // namespace

TEST(ValidationRectangleTest, TilesCoverTheGridRowsNorthFirst)
{
    Tvl::Grid::Grid grid;
    fillGrid(grid, 300, 200);
    ValidationRectangleContainer container;
    CountingProgress progress;
    // The template is centred on (50, 50) and so covers 0 to 100 both ways, which makes it tile
    // [0, 0]. The 300 x 200 m grid then takes 3 columns and 2 rows, 60000 soundings in all.
    ASSERT_TRUE(container.createRectangles(
        options(OrientedBox2D(Point3D(50, 50), 100, 100, 0)), grid, progress));
    EXPECT_EQ(labels(container),
        QStringList({ " [0, 1]", " [1, 1]", " [2, 1]", " [0, 0]", " [1, 0]", " [2, 0]" }));
    for (const ValidationRectangle &tile : container.rectangles()) {
        EXPECT_EQ(tile.pointCount(), 10000);
        EXPECT_DOUBLE_EQ(tile.meanHeight(), -10.0);
    }
    EXPECT_EQ(container.totalPointCount(), 60000);
    EXPECT_EQ(container.projectName(), QStringLiteral("Harbour"));
    EXPECT_DOUBLE_EQ(container.originX(), 50.0);
    // Reported percentages only rise, from 0 to 100.
    EXPECT_EQ(progress.values.front(), 0);
    EXPECT_EQ(progress.values.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end()));
}

TEST(ValidationRectangleTest, HeadingOfTheSecondHalfIsTurnedRound)
{
    Tvl::Grid::Grid grid;
    fillGrid(grid, 300, 200);
    ValidationRectangleContainer container;
    CountingProgress progress;
    // Heading 180 becomes 0: the same tiles, ahead still pointing north.
    ASSERT_TRUE(container.createRectangles(
        options(OrientedBox2D(Point3D(50, 50), 100, 100, 180)), grid, progress));
    EXPECT_EQ(labels(container).first(), QStringLiteral(" [0, 1]"));
    EXPECT_DOUBLE_EQ(container.rectangles().front().area().heading(), 0.0);
    // The template's centre at y 50 plus one tile length of 100, so row 1 still lies to the north.
    EXPECT_DOUBLE_EQ(container.rectangles().front().area().center().y, 150.0);
}

TEST(ValidationRectangleTest, CrowdedTileIsHalvedNorthernPieceFirst)
{
    Tvl::Grid::Grid grid;
    fillGrid(grid, 100, 100);
    ValidationRectangleContainer container;
    CountingProgress progress;
    // 10000 soundings exceed 6000, so the tile is halved; the pieces hold 5000 each and are left
    // alone. The cut halves the length and keeps the width.
    ASSERT_TRUE(container.createRectangles(
        options(OrientedBox2D(Point3D(50, 50), 100, 100, 0), true, 6000), grid, progress));
    ASSERT_EQ(labels(container), QStringList({ " [0, 0, 0]", " [0, 0, 1]" }));
    EXPECT_DOUBLE_EQ(container.rectangles()[0].area().center().y, 75.0);
    EXPECT_DOUBLE_EQ(container.rectangles()[1].area().center().y, 25.0);
    EXPECT_EQ(container.rectangles()[0].pointCount(), 5000);
    EXPECT_DOUBLE_EQ(container.rectangles()[0].area().length(), 50.0);
    EXPECT_DOUBLE_EQ(container.rectangles()[0].area().width(), 100.0);
    // Without splitting the tile stays whole.
    ASSERT_TRUE(container.createRectangles(
        options(OrientedBox2D(Point3D(50, 50), 100, 100, 0), false, 6000), grid, progress));
    // One label also shows that the second call replaced the two pieces of the first and did not
    // add to them.
    EXPECT_EQ(labels(container), QStringList({ " [0, 0]" }));
}

TEST(ValidationRectangleTest, OneOverfullCellEndsTheSplitting)
{
    Tvl::Grid::Grid grid;
    grid.setOrigin(64.0, 64.0, 1.0, false);
    Tvl::Grid::GridUpdater updater(grid, 0);
    for (int i = 0; i < 50; ++i)
        updater.addPoint(2.5, 2.5, -3.0);
    ValidationRectangleContainer container;
    CountingProgress progress;
    // 4 x 4 m over a cell of 50 soundings with a limit of 10: halving stops at one cell.
    ASSERT_TRUE(container.createRectangles(
        options(OrientedBox2D(Point3D(2, 2), 4, 4, 0), true, 10), grid, progress));
    // Every halving leaves all 50 soundings in one piece, and pieces without soundings are
    // dropped. From 4 x 4 m it takes four halvings to reach 1 x 1 m, where the limit of 10 no
    // longer counts.
    ASSERT_EQ(container.rectangles().size(), 1u);
    const ValidationRectangle &tile = container.rectangles().front();
    EXPECT_EQ(tile.pointCount(), 50);
    EXPECT_DOUBLE_EQ(tile.area().width(), 1.0);
    EXPECT_DOUBLE_EQ(tile.area().length(), 1.0);
    // With a single piece left the label has no third number.
    EXPECT_EQ(tile.label(), QStringLiteral(" [0, 0]"));
}

TEST(ValidationRectangleTest, NothingToTileGivesNoTiles)
{
    Tvl::Grid::Grid empty;
    ValidationRectangleContainer container;
    CountingProgress progress;
    EXPECT_FALSE(container.createRectangles(
        options(OrientedBox2D(Point3D(50, 50), 100, 100, 0)), empty, progress));
    // The creation time is set even when no tile results, so it does not show by itself that there
    // are tiles; hasRectangles() checks the list too.
    EXPECT_FALSE(container.creationTime().isNull());
    Tvl::Grid::Grid grid;
    fillGrid(grid, 10, 10);
    EXPECT_FALSE(container.createRectangles(
        options(OrientedBox2D(Point3D(5000, 5000), 100, 100, 0)), grid, progress));
    EXPECT_TRUE(container.rectangles().empty());
}

TEST(ValidationRectangleTest, AcceptanceFollowsTheRules)
{
    Tvl::Grid::Grid grid;
    fillGrid(grid, 300, 100);
    ValidationRectangleContainer container;
    CountingProgress progress;
    ASSERT_TRUE(container.createRectangles(
        options(OrientedBox2D(Point3D(50, 50), 100, 100, 0)), grid, progress));
    ASSERT_EQ(container.rectangles().size(), 3u);
    EXPECT_EQ(container.acceptedPercent(), 0);
    EXPECT_FALSE(container.setLoaded()); // nothing selected
    ASSERT_TRUE(container.selectByLabel(QStringLiteral(" [1, 0]")));
    // True means that there was a tile to mark, not that it became accepted; the edit is counted
    // either way.
    EXPECT_TRUE(container.setEdited()); // accepted on edit is off
    EXPECT_FALSE(container.selected()->isAccepted());
    EXPECT_EQ(container.selected()->editCount(), 1);
    EXPECT_TRUE(container.setLoaded());
    EXPECT_TRUE(container.selected()->isAccepted());
    // 1 of 3 is 33.3 percent, given as the whole number 33.
    EXPECT_EQ(container.acceptedPercent(), 33);
    EXPECT_EQ(container.countAccepted(), std::make_pair(1, 2));
    container.setAcceptanceRules({ false, false, false });
    // Again true for a tile that was found, though the rule for manual acceptance is off and the
    // tile stays unaccepted.
    EXPECT_TRUE(container.acceptManually(container.rectangleAt(250, 50)));
    EXPECT_FALSE(container.rectangleAt(250, 50)->isAccepted());
    // acceptAll() does not ask the rules: all of them are off here and every tile is accepted.
    container.acceptAll();
    EXPECT_EQ(container.acceptedPercent(), 100);
    container.resetAll();
    EXPECT_EQ(container.countAccepted(), std::make_pair(0, 3));
    // resetAll() clears acceptance and edit counts but keeps the selection, otherwise selected()
    // would be null here.
    EXPECT_EQ(container.selected()->editCount(), 0);
    // An empty container counts as fully accepted, which also avoids a division by zero tiles.
    ValidationRectangleContainer none;
    EXPECT_EQ(none.acceptedPercent(), 100);
    EXPECT_EQ(none.pointCountRange(), std::make_pair(0, 0));
}

TEST(ValidationRectangleTest, AdjacentTilesAndPieces)
{
    Tvl::Grid::Grid grid;
    fillGrid(grid, 300, 200);
    ValidationRectangleContainer container;
    CountingProgress progress;
    ASSERT_TRUE(container.createRectangles(
        options(OrientedBox2D(Point3D(50, 50), 100, 100, 0)), grid, progress));
    ASSERT_TRUE(container.selectByLabel(QStringLiteral(" [1, 0]")));
    struct Case {
        ValidationRectangleContainer::eAdjacentDirection direction;
        const char *label;
    };
    const Case cases[] = { { ValidationRectangleContainer::Up, " [1, 1]" },
        { ValidationRectangleContainer::Right, " [2, 0]" },
        { ValidationRectangleContainer::Left, " [0, 0]" } };
    for (const Case &c : cases) {
        const ValidationRectangle *next = container.adjacent(c.direction);
        ASSERT_NE(next, nullptr) << c.label;
        EXPECT_EQ(next->label(), QString::fromLatin1(c.label));
    }
    // Row 0 is the southernmost, so below it there is no tile and the answer is null.
    EXPECT_EQ(container.adjacent(ValidationRectangleContainer::Down), nullptr);
}

TEST(ValidationRectangleTest, IniFileRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ValidationRectangles.ini"));
    Tvl::Grid::Grid grid;
    fillGrid(grid, 300, 200);
    ValidationRectangleContainer container;
    CountingProgress progress;
    // Heading 30 gives tile centres that are not round numbers, so the file has to keep their
    // decimals.
    ASSERT_TRUE(container.createRectangles(
        options(OrientedBox2D(Point3D(50, 50), 100, 100, 30)), grid, progress));
    container.selectByLabel(container.rectangles()[2].label());
    // Runs before the rules are changed, while the default ones accept a loaded tile. The file
    // therefore holds one accepted tile among unaccepted ones, and the comparison below covers
    // both states.
    container.setLoaded();
    container.setAcceptanceRules({ false, true, true });
    container.save(path);

    ValidationRectangleContainer read;
    ASSERT_TRUE(read.load(path));
    ASSERT_EQ(read.rectangles().size(), container.rectangles().size());
    EXPECT_EQ(read.selectedIndex(), 2);
    EXPECT_EQ(read.acceptanceRules(), (ValidationAcceptanceRules { false, true, true }));
    for (size_t i = 0; i < read.rectangles().size(); ++i) {
        const ValidationRectangle &a = container.rectangles()[i];
        const ValidationRectangle &b = read.rectangles()[i];
        EXPECT_EQ(a.label(), b.label());
        EXPECT_EQ(a.pointCount(), b.pointCount());
        EXPECT_NEAR(a.area().center().x, b.area().center().x, 1e-9);
        EXPECT_DOUBLE_EQ(a.area().heading(), b.area().heading());
        EXPECT_EQ(a.isAccepted(), b.isAccepted());
    }

    // Missing rule keys read as off; a tile without a point count is skipped.
    {
        // QSettings writes its changes out at the latest when it is destroyed, so this block has
        // to end before load() reads the file again.
        QSettings ini(path, QSettings::IniFormat);
        ini.remove(QStringLiteral("ValidationRectangleContainer/ManualAccept"));
        ini.remove(QStringLiteral("ValidationRectangles/ValRect-0/PointCount"));
    }
    // Reading into a container that already holds tiles replaces them; the size checked below
    // would otherwise be nearly double. The incomplete tile does not make load() fail.
    ASSERT_TRUE(read.load(path));
    EXPECT_FALSE(read.acceptanceRules().manualAccept);
    EXPECT_EQ(read.rectangles().size(), container.rectangles().size() - 1);

    // No project name: nothing changes. An empty container writes nothing.
    QTemporaryDir other;
    const QString blank = other.filePath(QStringLiteral("x.ini"));
    ValidationRectangleContainer().save(blank);
    EXPECT_FALSE(QFile::exists(blank));
    // The file was never made, so load() returns false, and the container keeps the tiles it read
    // before.
    EXPECT_FALSE(read.load(blank));
    EXPECT_EQ(read.rectangles().size(), container.rectangles().size() - 1);
}

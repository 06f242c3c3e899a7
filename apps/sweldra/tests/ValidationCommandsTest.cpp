/*
 * Runs ValidationCommands without a window on six square tiles and on a feature search. The
 * commands take their project, inspection area and answers to questions from a
 * WindowlessCommandContext and report back through KeepingValidationViews, which records the
 * placed areas and counts menu updates. Placed areas are written back into the context's own
 * inspection area, so a chain of steps carries its state from one command to the next. The tiles
 * come from a temporary grid in SetUp, while the feature search reads the project's own grid,
 * which starts without cells.
 */
#include "shell/commands/ValidationCommands.h"

#include "WindowlessCommandContext.h"

#include "areas/GridFeatureDef.h"
#include "grid/Grid.h"
#include "grid/updaters/GridUpdater.h"
#include "history/ValidationRectangleContainer.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/IValidationViews.h"
#include "util/ProgressDummy.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the areas the commands place, as the window does.
class KeepingValidationViews : public IValidationViews
{
public:
    explicit KeepingValidationViews(Tvl::Util::InspectionArea &kept)
        : m_kept(kept)
    {
    }
    void applyInspectionArea(const Tvl::Util::InspectionArea &area) override
    {
        // Overwrites the context's area as well as recording a copy, so context.inspectionArea()
        // gives the last placed area and applied keeps the whole sequence.
        m_kept = area;
        applied.push_back(area);
    }
    void setMarkersChecked(bool) override { }
    // Counts the calls, so a test can tell a command that changed something from one that did
    // nothing.
    void menusChanged() override { ++menus; }
    void redetectShownHoles() override { }

    std::vector<Tvl::Util::InspectionArea> applied;
    int menus = 0;

private:
    // Refers to an area owned elsewhere, which must outlive this object.
    Tvl::Util::InspectionArea &m_kept;
};

class ValidationCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraValidationCommandsTest"));
        // QSettings::setPath does not affect QSettings objects that already exist, so the
        // redirection comes before the commands are used. The folder is temporary, which keeps the
        // user's own settings out of the tests.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        // No window judges the areas here.
        GlobalSettings::setEvaluator(nullptr);

        // One sounding in every 1 m cell of 300 x 200 m: tiles of 100 m, [col, row] with
        // centres (50 + 100 col, 50 + 100 row).
        Tvl::Grid::Grid grid;
        grid.setOrigin(64.0, 64.0, 1.0, false);
        Tvl::Grid::GridUpdater updater(grid, 0);
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 200; ++y)
                updater.addPoint(x + 0.5, y + 0.5, -10.0);
        ValidationRectangleCreationOptions options;
        // The template is the tile centred on (50, 50), covering 0 to 100 on both axes at heading
        // 0. Repeated over the 300 x 200 m of data it gives 3 columns by 2 rows, the six tiles
        // asserted below.
        options.templateArea = Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(50, 50), 100, 100, 0);
        Tvl::Util::ProgressDummy progress;
        ASSERT_TRUE(tiles().createRectangles(options, grid, progress));
        ASSERT_EQ(tiles().rectangles().size(), 6u);
        // 100 slices of 1 m along the 100 m side, the middle one shown.
        context.inspectionArea().setArea(50, 50, 100, 100, false, true);
        // Slice indices therefore run from 0 to 99; the stepping test relies on both ends.
        ASSERT_EQ(context.inspectionArea().sliceCount(), 100);
    }

    ValidationRectangleContainer &tiles() { return context.project().validationRectangles(); }
    // Empty while no tile is selected. The labels begin with a space, as in " [0, 0]", and the
    // expected texts must include it.
    QString selectedLabel() { return tiles().selected() ? tiles().selected()->label() : QString(); }

    QTemporaryDir folder;
    WindowlessCommandContext context;
    GridFeatureDef definition;
    GridFeatureResult features;
    // The declaration order matters: the views need the context's area, and the commands are built
    // from the context, the definition, the features and the views.
    KeepingValidationViews views { context.inspectionArea() };
    ValidationCommands commands { context, definition, features, views };
};

} // namespace

TEST_F(ValidationCommandsTest, SteppingToANeighbourStartsAtTheNearEndOfItsSlices)
{
    // (60, 40) is off centre but inside tile [0, 0]; the placed area takes the tile's centre (50,
    // 50), not the clicked point.
    commands.selectRectangleAt(QPointF(60, 40));
    ASSERT_EQ(selectedLabel(), QStringLiteral(" [0, 0]"));
    ASSERT_EQ(views.applied.size(), 1u);
    EXPECT_DOUBLE_EQ(views.applied.back().centreX(), 50.0);
    EXPECT_DOUBLE_EQ(views.applied.back().centreY(), 50.0);
    EXPECT_EQ(views.applied.back().sliceIndex(), 50);

    struct Step
    {
        // As the expected tiles show, 1 steps north, 2 south, 3 east and 4 west.
        int direction;
        QString label;
        double x, y;
        int slice;
    };
    // Northwards (ahead at heading 0) the first slice, southwards the last, eastwards across
    // the slices the slice stays.
    const std::vector<Step> steps {
        { 1, QStringLiteral(" [0, 1]"), 50, 150, 0 },
        { 2, QStringLiteral(" [0, 0]"), 50, 50, 99 },
        { 3, QStringLiteral(" [1, 0]"), 150, 50, 99 },
        { 1, QStringLiteral(" [1, 1]"), 150, 150, 0 },
        { 4, QStringLiteral(" [0, 1]"), 50, 150, 0 },
    };
    // The steps form one chain, each starting from the tile and slice the previous one left, so
    // their order cannot be changed. For example, the step south ends on slice 99, the step east
    // keeps 99, and only the next step north goes back to 0.
    for (const Step &step : steps) {
        commands.moveRectangle(step.direction);
        EXPECT_EQ(selectedLabel(), step.label) << step.direction;
        const Tvl::Util::InspectionArea &area = views.applied.back();
        EXPECT_DOUBLE_EQ(area.centreX(), step.x) << step.label.toStdString();
        EXPECT_DOUBLE_EQ(area.centreY(), step.y) << step.label.toStdString();
        EXPECT_EQ(area.sliceIndex(), step.slice) << step.label.toStdString();
    }
    // No neighbour to the north of the northern row, and no such direction: nothing moves.
    const size_t placed = views.applied.size();
    commands.moveRectangle(1);
    commands.moveRectangle(7);
    EXPECT_EQ(views.applied.size(), placed);
    EXPECT_EQ(selectedLabel(), QStringLiteral(" [0, 1]"));
}

TEST_F(ValidationCommandsTest, OnlyTheTileUnderThePositionIsAccepted)
{
    // x 250 falls in column 2 (200 to 300) and y 150 in row 1 (100 to 200), so the tile is [2, 1].
    commands.acceptRectangleAt(QPointF(250, 150));
    // The pair holds the accepted tiles first and the others second: 1 + 5 makes the six.
    EXPECT_EQ(tiles().countAccepted(), std::make_pair(1, 5));
    for (const ValidationRectangle &tile : tiles().rectangles())
        EXPECT_EQ(tile.isAccepted(), tile.label() == QStringLiteral(" [2, 1]")) << tile.label().toStdString();
    EXPECT_EQ(views.menus, 1);
    // Outside every tile: nothing.
    commands.acceptRectangleAt(QPointF(350, 50));
    EXPECT_EQ(tiles().countAccepted(), std::make_pair(1, 5));
    EXPECT_EQ(views.menus, 1);
    // Accepting a tile does not move the inspection area.
    EXPECT_TRUE(views.applied.empty());
}

TEST_F(ValidationCommandsTest, ClearingAsksFirst)
{
    // The context answers the question with this value and keeps the question's text in told. With
    // a no, all six tiles must stay.
    context.yes = false;
    commands.clearRectangles();
    EXPECT_EQ(context.told,
        QStringList { QStringLiteral("Do you really want to remove all Validation Rectangles?") });
    EXPECT_EQ(tiles().rectangles().size(), 6u);
    context.yes = true;
    commands.clearRectangles();
    EXPECT_TRUE(tiles().rectangles().empty());
    // Only the confirmed clearing updates the menus; the refused one would otherwise make this 2.
    EXPECT_EQ(views.menus, 1);
}

// A search that finds nothing says so and leaves the clipboard as it was; one that finds a
// feature puts its table there.
TEST_F(ValidationCommandsTest, AnEmptyFeatureSearchSaysSoAndKeepsTheClipboard)
{
    // Cells of fewer than 5 soundings.
    definition.conditions.append(
        { 6, 1, GridFeatureCondition::SmallerThan, 5.0, 0.0, QColor(Qt::red) });
    // A known text, so that any write to the clipboard by the empty search would show.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    // The 300 x 200 m grid of SetUp was a local one. The project's grid has no cells yet, so no
    // cell can meet the condition.
    commands.refreshProblemAreas();
    // The result holds a vector of markers for each entry, so the number of features is the sum of
    // their sizes, not the outer size.
    const auto found = [this] {
        size_t count = 0;
        for (const std::vector<GridFeatureMarker> &markers : features)
            count += markers.size();
        return count;
    };
    EXPECT_EQ(found(), 0u);
    EXPECT_EQ(context.told, QStringList { QStringLiteral("No features found") });
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));

    Tvl::Grid::Grid &grid = context.project().getGrid();
    grid.setOrigin(64.0, 64.0, 1.0, false);
    // One sounding makes one cell with a count of 1, which is below 5, so exactly one feature is
    // found.
    Tvl::Grid::GridUpdater(grid, 0).addPoint(10.5, 20.5, -10.0);
    // Dropped so that the check for an empty list covers the second search alone.
    context.told.clear();
    commands.refreshProblemAreas();
    EXPECT_EQ(found(), 1u);
    EXPECT_TRUE(context.told.isEmpty());
    EXPECT_TRUE(
        QApplication::clipboard()->text().startsWith(QStringLiteral("description\tCell Count")))
        << QApplication::clipboard()->text().toStdString();
}

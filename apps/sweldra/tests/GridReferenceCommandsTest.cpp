#include "shell/commands/GridReferenceCommands.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/Point3D.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QTemporaryDir>

#include <utility>

#include <gtest/gtest.h>

namespace {

// Picks the button of that index and keeps the buttons offered.
class ChoosingPrompt : public Tvl::Testing::YesNoPrompt
{
public:
    int choose(QMessageBox::Icon, const QString &, const QString &text,
        const QStringList &buttons) override
    {
        questions << text;
        offered = buttons;
        return choice;
    }

    int choice = 0;
    QStringList offered;
};

class GridReferenceCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(openHarbourLineProject(
            context.project(), folder.path(), QStringLiteral("SweldraGridReferenceCommandsTest")));
        context.userPrompt = &prompt;
    }

    // The soundings of the cell around (x, y) in the layer, 0 without one.
    uint32_t countAt(int32_t layer, double x, double y)
    {
        Tvl::Grid::ToolCellFinder finder(context.project().getGrid(), layer);
        const auto cell = finder.valueAt(x, y);
        return cell ? cell->count() : 0;
    }

    int referenceSource()
    {
        QString text;
        int count = 0;
        bool exists = false;
        return context.project().getReferenceLayerSource(text, count, exists);
    }

    // The triangle (0, 0), (4, 0), (4, 2), made the selected area.
    void selectTriangle()
    {
        Tvl::Util::GeometryEntry area;
        area.name = QStringLiteral("Triangle");
        for (const auto &xy : { std::pair { 0.0, 0.0 }, { 4.0, 0.0 }, { 4.0, 2.0 } })
            area.line.addPoint(Tvl::Math::Point3D(xy.first, xy.second, 0.0));
        context.project().setCurrentSelectedAreaId(
            context.project().selectedAreas().add(area, true, false));
    }

    QTemporaryDir folder;
    WindowlessCommandContext context;
    ChoosingPrompt prompt;
    int menus = 0;
    GridReferenceCommands commands { context, [this] { ++menus; } };
};

} // namespace

// The Harbour grid holds one sounding in each of the 16 cells with centres x 0.5 to 7.5 and
// y 0.5, 1.5. A copy of the mean layer fills the same 16 reference cells and names the mean as
// the layer's source (kind 1).
TEST_F(GridReferenceCommandsTest, TheMeanLayerCopiedFillsTheReferenceLayer)
{
    commands.loadFromGrid(1);
    ASSERT_EQ(context.told.size(), 1);
    EXPECT_TRUE(context.told.first().startsWith(QStringLiteral("Copy the ")));
    EXPECT_TRUE(context.told.first().endsWith(
        QStringLiteral(" Grid Layer to the Reference Layer, are you sure?")));
    for (int c = 0; c < 8; ++c)
        for (const double y : { 0.5, 1.5 })
            EXPECT_EQ(countAt(1, c + 0.5, y), 1u) << c << "," << y;
    EXPECT_EQ(countAt(1, 8.5, 0.5), 0u);
    EXPECT_EQ(referenceSource(), 1);
    EXPECT_EQ(menus, 1);
}

TEST_F(GridReferenceCommandsTest, ACopyDeclinedLeavesTheReferenceLayerEmpty)
{
    context.yes = false;
    commands.loadFromGrid(1);
    EXPECT_EQ(context.told.size(), 1);
    EXPECT_EQ(countAt(1, 0.5, 0.5), 0u);
    EXPECT_EQ(menus, 0);
}

// Inside the triangle lie the centres below y = x / 2: (1.5, 0.5), (2.5, 0.5), (3.5, 0.5) and
// (3.5, 1.5). A delete inside it clears those four reference cells alone, keeps the source and
// leaves the depth layer alone.
TEST_F(GridReferenceCommandsTest, ADeleteInsideTheSelectedAreaClearsItsCellsAlone)
{
    commands.loadFromGrid(1);
    selectTriangle();
    prompt.choice = 1;
    commands.remove();
    EXPECT_EQ(prompt.offered,
        QStringList({ QStringLiteral("Delete All"), QStringLiteral("Inside Selected Area"),
            QStringLiteral("Cancel") }));
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(countAt(1, c + 0.5, 0.5), c >= 1 && c <= 3 ? 0u : 1u) << c;
        EXPECT_EQ(countAt(1, c + 0.5, 1.5), c == 3 ? 0u : 1u) << c;
        EXPECT_EQ(countAt(0, c + 0.5, 0.5), 1u) << c;
        EXPECT_EQ(countAt(0, c + 0.5, 1.5), 1u) << c;
    }
    EXPECT_EQ(referenceSource(), 1);
    EXPECT_EQ(menus, 2);
}

TEST_F(GridReferenceCommandsTest, DeleteAllClearsTheLayerAndItsSource)
{
    commands.loadFromGrid(1);
    selectTriangle();
    prompt.choice = 0;
    commands.remove();
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(countAt(1, c + 0.5, 0.5), 0u) << c;
        EXPECT_EQ(countAt(1, c + 0.5, 1.5), 0u) << c;
        EXPECT_EQ(countAt(0, c + 0.5, 1.5), 1u) << c;
    }
    EXPECT_EQ(referenceSource(), 0);
}

// Without a selected area the inside choice is not offered: the second button cancels.
TEST_F(GridReferenceCommandsTest, WithoutASelectedAreaTheSecondButtonCancels)
{
    commands.loadFromGrid(1);
    prompt.choice = 1;
    commands.remove();
    EXPECT_EQ(prompt.offered, QStringList({ QStringLiteral("Delete All"), QStringLiteral("Cancel") }));
    EXPECT_EQ(countAt(1, 0.5, 0.5), 1u);
    EXPECT_EQ(referenceSource(), 1);
    EXPECT_EQ(menus, 1);
}

// An import whose file dialog is cancelled reads nothing; the dialog starts in no folder while
// the layer comes from the grid.
TEST_F(GridReferenceCommandsTest, ACancelledImportChangesNothing)
{
    commands.loadFromGrid(1);
    commands.import();
    EXPECT_EQ(context.chooser.proposed, QStringList({ QString() }));
    EXPECT_EQ(countAt(1, 0.5, 0.5), 1u);
    EXPECT_EQ(referenceSource(), 1);
    EXPECT_EQ(menus, 1);
}

TEST(GridReferenceCommands, WithoutAProjectNothingIsAsked)
{
    WindowlessCommandContext context;
    int menus = 0;
    GridReferenceCommands commands { context, [&menus] { ++menus; } };
    commands.loadFromGrid(1);
    commands.remove();
    commands.import();
    EXPECT_TRUE(context.told.isEmpty());
    EXPECT_TRUE(context.boxes.questions.isEmpty());
    EXPECT_TRUE(context.chooser.proposed.isEmpty());
    EXPECT_EQ(menus, 0);
}

#include "GridToolsFixture.h"

#include "decode/sp/PingResultIterator.h"
#include "editing/operations/IOperationFeedback.h"
#include "editing/operations/SpatialOperationRunner.h"
#include "gridtools/widgets/DiaManualHeightShift.h"
#include "gridtools/widgets/GridToolCommands.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"

#include <QDoubleSpinBox>
#include <QSettings>
#include <QStandardPaths>
#include <QUndoStack>

using GridToolsFixtures::GridToolsFixture;

namespace {

class QuietFeedback : public IOperationFeedback
{
public:
    Tvl::Util::IProgress *beginProgress(const QString &, bool) override { return nullptr; }
    void endProgress() override { }
    void showMessage(const QString &, const QString &text, bool) override { messages << text; }
    void gridUpdated(const Tvl::Math::Rect2D &) override { }
    QStringList messages;
};

} // namespace

class GridToolCommandsTest : public GridToolsFixture
{
protected:
    void SetUp() override
    {
        GridToolsFixture::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        createProject({makeSurface("a.tvlres", 0, 0, 10, 5, -4.0), makeSurface("b.tvlres", 20, 0, 10, 5, -6.0)});
        runner = std::make_unique<SpatialOperationRunner>(project, feedback);
        runner->setSettleMilliseconds(0);
        commands = std::make_unique<GridToolCommands>(project, *runner, nullptr);
        commands->setMessageHook([this](const QString &, const QString &text) { messages << text; });
    }
    void TearDown() override { QSettings().clear(); }

    // The heights of one file's soundings, west to east.
    std::vector<double> heights(int32_t id)
    {
        Tvl::Sp::FileQueryResults query;
        EXPECT_TRUE(project.getIndex().readPingsOfFile(query, id));
        SpatialAccessor reader(project);
        auto it = reader.createPingIterator(query);
        std::vector<double> z;
        while (it->next())
            z.push_back(Tvl::Data::getBeamZ(it->ping().beams.front()));
        return z;
    }

    void answerShift(double value)
    {
        commands->setDialogHook([value](QDialog &dialog) {
            dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spHeightShift"))->setValue(value);
            dialog.accept();
        });
    }

    QuietFeedback feedback;
    std::unique_ptr<SpatialOperationRunner> runner;
    std::unique_ptr<GridToolCommands> commands;
    QStringList messages;
};

TEST_F(GridToolCommandsTest, ManualShiftsOfATrackItsInspectionAreaAndAllFiles)
{
    commands->setDialogHook([](QDialog &) { FAIL() << "no dialog without a track"; });
    commands->OnManualHeightShift();
    commands->OnManualHeightShiftInspectionArea();
    EXPECT_EQ(messages, QStringList({"Please Select a track that needs to be shifted.",
                            "Please Select a track that needs to be shifted."}));

    commands->selectedTrack = 1;
    commands->inspectionBox = Tvl::Math::OrientedBox2D(Tvl::Math::Rect2D(100.0, 10.0, 110.0, 0.0));
    commands->OnManualHeightShiftInspectionArea();
    EXPECT_EQ(messages.back(), QStringLiteral("The selected track has no points inside the Inspection Area."));
    EXPECT_EQ(project.undoStack().count(), 0);

    // Pings 0 to 3 of file 1 lie inside.
    commands->inspectionBox = Tvl::Math::OrientedBox2D(Tvl::Math::Rect2D(0.0, 5.0, 4.0, 0.0));
    answerShift(0.5);
    commands->OnManualHeightShiftInspectionArea();
    auto a = heights(1);
    ASSERT_EQ(a.size(), 10u);
    EXPECT_NEAR(a[0], -3.5, 1e-6);
    EXPECT_NEAR(a[3], -3.5, 1e-6);
    EXPECT_NEAR(a[5], -4.0, 1e-6);
    EXPECT_NEAR(heights(2)[0], -6.0, 1e-6);
    EXPECT_EQ(project.undoStack().count(), 1);

    answerShift(0.5);
    commands->OnManualHeightShiftAll();
    EXPECT_NEAR(heights(1)[9], -3.5, 1e-6);
    EXPECT_NEAR(heights(2)[0], -5.5, 1e-6);
    EXPECT_EQ(project.undoStack().count(), 2);
    EXPECT_EQ(project.undoStack().undoText().left(36), QStringLiteral("Manual Ping Height Shift (0.500) [al"));
}

#include "shell/commands/BoulderDetectionCommand.h"

#include "areas/DiaBoulderDetection.h"
#include "grid/Grid.h"
#include "grid/updaters/GridUpdater.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "testing/YesNoPrompt.h"
#include "shell/commands/ICommandContext.h"
#include "util/InspectionArea.h"
#include "util/ProgressDummy.h"
#include "views/ChartView.h"

#include <QCoreApplication>
#include <QDialog>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A command's context without a main window: a project, its inspection area and a chart view
// over them; the test answers the dialogs.
class WindowlessContext : public ICommandContext
{
public:
    ProjectManagement &project() const override { return m_project; }
    ChartView *chartView() const override { return &m_view; }
    Tvl::Util::InspectionArea &inspectionArea() override { return m_inspection; }
    QWidget *dialogParent() override { return nullptr; }
    bool runDialog(QDialog &dialog) override
    {
        ++dialogsRun;
        if (answer)
            answer(dialog);
        return dialog.result() == QDialog::Accepted;
    }
    void inform(QMessageBox::Icon, const QString &, const QString &text) override { told << text; }
    bool askQuestion(const QString &, const QString &text) override
    {
        told << text;
        return yes;
    }
    Tvl::Util::IProgress *beginProgress(const QString &, bool) override { return &m_progress; }
    void endProgress() override { }

    std::function<void(QDialog &)> answer;
    int dialogsRun = 0;
    QStringList told;
    bool yes = true;

private:
    mutable ProjectManagement m_project;
    Tvl::Util::InspectionArea m_inspection;
    mutable ChartView m_view { &m_project, &m_inspection };
    Tvl::Util::ProgressDummy m_progress;
};

// A cone 0.5 m high and 1.2 m across at (5, 5) on a seabed at -10, 0.1 m cells.
void fillCone(Tvl::Grid::Grid &grid)
{
    grid.setOrigin(0.0, 0.0, 0.1, false);
    Tvl::Grid::GridUpdater updater(grid, 0);
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) {
            const double x = i * 0.1 + 0.05;
            const double y = j * 0.1 + 0.05;
            updater.addPoint(
                x, y, -10.0 + 0.5 * std::max(0.0, 1.0 - std::hypot(x - 5.0, y - 5.0) / 0.6));
        }
}

class BoulderDetectionCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraBoulderTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }
    void TearDown() override { BoulderDetectionCommand::setDialogHook({}); }

    QTemporaryDir folder;
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
    QStringList &messages = prompt->messages;
};

} // namespace

TEST_F(BoulderDetectionCommandTest, ACancelledDialogRunsNothingAConeIsOneBoulder)
{
    MainWindow window(prompt);
    {
        // A cone 0.5 m high and 1.2 m across at (5, 5) on a seabed at -10, 0.1 m cells.
        Tvl::Grid::Grid &grid = window.project().getGrid();
        grid.setOrigin(0.0, 0.0, 0.1, false);
        Tvl::Grid::GridUpdater updater(grid, 0);
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j) {
                const double x = i * 0.1 + 0.05;
                const double y = j * 0.1 + 0.05;
                updater.addPoint(x, y,
                    -10.0 + 0.5 * std::max(0.0, 1.0 - std::hypot(x - 5.0, y - 5.0) / 0.6));
            }
    }
    BoulderDetectionCommand command(window);
    BoulderDetectionCommand::setDialogHook([](DiaBoulderDetection &dialog) { dialog.reject(); });
    command.open();
    EXPECT_TRUE(messages.isEmpty());

    BoulderDetectionCommand::setDialogHook([](DiaBoulderDetection &dialog) {
        // Nothing selected and no inspection area: only the whole survey or the view.
        EXPECT_FALSE(dialog.findChild<QRadioButton *>("rbSelectedArea")->isEnabled());
        dialog.accept();
    });
    command.open();
    EXPECT_EQ(messages,
        QStringList { "Found 1 boulders, these were added to the Selected Area list." });
    ASSERT_EQ(window.project().selectedAreas().count(), 1u);
    EXPECT_TRUE(window.project().selectedAreas().entries()[0].name.startsWith("B1 H:0.44"));
}

TEST_F(BoulderDetectionCommandTest, TheDetectionRunsOverAContextWithoutAWindow)
{
    WindowlessContext context;
    fillCone(context.project().getGrid());
    BoulderDetectionCommand command(context);
    context.answer = [](QDialog &dialog) { dialog.reject(); };
    command.open();
    EXPECT_EQ(context.dialogsRun, 1);
    EXPECT_TRUE(context.told.isEmpty());
    EXPECT_EQ(context.project().selectedAreas().count(), 0u);

    context.answer = [](QDialog &dialog) { dialog.accept(); };
    command.open();
    EXPECT_EQ(context.dialogsRun, 2);
    EXPECT_EQ(context.told,
        QStringList { "Found 1 boulders, these were added to the Selected Area list." });
    ASSERT_EQ(context.project().selectedAreas().count(), 1u);
    EXPECT_TRUE(context.project().selectedAreas().entries()[0].name.startsWith("B1 H:0.44"));
}

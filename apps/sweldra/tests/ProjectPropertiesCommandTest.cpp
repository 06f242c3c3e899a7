#include "shell/commands/ProjectPropertiesCommand.h"

#include "WriterFixtures.h"

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/widgets/DiaProjectProperties.h"
#include "shell/MainWindow.h"
#include "testing/YesNoPrompt.h"
#include "shell/ViewPropertiesCommand.h"
#include "store/Index.h"
#include "testing/ModalAnswer.h"
#include "views/ChartView.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ProjectPropertiesCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraPropertiesTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = 0; p < 4; ++p)
            pings.push_back(WriterFixtures::makePing(1.7e9 + p, p + 0.5, 1.0,
                { { { p + 0.5, 0.5 }, -4.0 }, { { p + 0.5, 1.5 }, -5.0 } }));
        const QString source = folder.path() + QStringLiteral("/line.tvlres");
        ASSERT_TRUE(WriterFixtures::writeResultFile(source, pings));
        AddFilesSetup setup;
        setup.parentFolder = folder.path();
        setup.projectName = QStringLiteral("Harbour");
        setup.gridCellSize = 1.0;
        setup.files = QStringList { source };
        setup.newProject = true;
        ProjectManagement maker;
        maker.addFiles(setup, nullptr);
        index = maker.getIndexFilePath();
        ASSERT_TRUE(maker.closeProject());
    }

    QTemporaryDir folder;
    QString index;
};

} // namespace

TEST_F(ProjectPropertiesCommandTest, TheChosenCrsReachesTheProjectAndStaysAfterReopening)
{
    const Tvl::Math::CRSDef utm(32631);
    {
        MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
        ASSERT_TRUE(window.loadProject(index));
        ViewPropertiesCommand viewProperties(window);
        viewProperties.open();
        ProjectPropertiesCommand command(window, window.sliceView(), &viewProperties);
        ASSERT_NE(window.project().getIndex().getProjectCrs(), utm);
        ProjectPropertiesOutcome outcome;
        outcome.crs = utm;
        outcome.selectedFileId = 1;
        command.apply(outcome);
        EXPECT_EQ(window.project().getIndex().getProjectCrs(), utm);
        EXPECT_EQ(window.chartView()->selectedTrackId(true), 1);
        // The view properties dialog stays open over the new state.
        EXPECT_TRUE(viewProperties.dialog()->isVisible());
    }
    ProjectManagement reopened;
    reopened.openProject(index, nullptr);
    ASSERT_TRUE(reopened.isOpen());
    EXPECT_EQ(reopened.getIndex().getProjectCrs(), utm);
}

TEST_F(ProjectPropertiesCommandTest, ADialogClosedUnchangedChangesNothing)
{
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    ASSERT_TRUE(window.loadProject(index));
    ProjectPropertiesCommand command(window, window.sliceView(), nullptr);
    const Tvl::Math::CRSDef before = window.project().getIndex().getProjectCrs();
    int shown = 0;
    {
        const Tvl::Testing::ModalAnswer<DiaProjectProperties> answer([&](DiaProjectProperties &dialog) {
            ++shown;
            dialog.reject();
        });
        command.open();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window.project().getIndex().getProjectCrs(), before);
    EXPECT_EQ(window.chartView()->selectedTrackId(true), -1);
}

#include "shell/commands/ProjectEditsCommands.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "WriterFixtures.h"

#include "editing/operations/SopSaveEdits.h"
#include "project/ProjectManagement.h"
#include "shell/DiaExportEdits.h"
#include "store/Index.h"

#include <QDir>
#include <QFileInfo>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace {

class ProjectEditsCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(openHarbourLineProject(
            context.project(), folder.path(), QStringLiteral("SweldraProjectEditsCommandsTest")));
    }

    // Saves the line's state, imports the line again as the other, and restores the state: the
    // restore's message; every sounding of the line is accepted.
    void expectRestoreRejectsNothing(const std::vector<Tvl::Data::PingResult> &line,
        const std::vector<Tvl::Data::PingResult> &again, const QString &told);

    QTemporaryDir folder;
    WindowlessCommandContext context;
    QString editsFolder = QStringLiteral("/kept");
    int slices = 0;
    ProjectEditsCommands commands { context, context.runner(), editsFolder, [this] { ++slices; } };
};

// Pings first to first + 7 of a line along the quay, two soundings each at x = 40.5 + p,
// numbered by their place in the file, at the times the function gives; the first sounding of
// the pings named rejected.
std::vector<Tvl::Data::PingResult> quayLine(
    int first, const std::function<double(int)> &timeOf, const std::set<int> &rejected = {})
{
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = first; p < first + 8; ++p) {
        const double x = 40.0 + p + 0.5;
        pings.push_back(WriterFixtures::makePing(
            timeOf(p), x, 1.0, { { { x, 0.5 }, -4.0 }, { { x, 1.5 }, -5.0 } }));
        pings.back().pingNumber = 1 + p - first;
        if (rejected.count(p) > 0)
            pings.back().beams[0].flags |= 0x25;
    }
    return pings;
}

void ProjectEditsCommandsTest::expectRestoreRejectsNothing(
    const std::vector<Tvl::Data::PingResult> &line,
    const std::vector<Tvl::Data::PingResult> &again, const QString &told)
{
    ProjectManagement &project = context.project();
    const QString source = folder.filePath(QStringLiteral("quay.tvlres"));
    ASSERT_EQ(addResultFile(project, source, line), 0);
    QDir().mkpath(project.getEditStatesFolder());
    SopSaveEdits save(project.getEditStatesFolder(), false);
    ASSERT_EQ(context.runner().run(save).result, ISpatialOperation::Done);
    ASSERT_FALSE(save.writtenPath().isEmpty());

    ASSERT_TRUE(WriterFixtures::writeResultFile(source, again));
    AddFilesSetup reimport;
    reimport.files = QStringList { source };
    reimport.projectName = project.getProjectName();
    reimport.crs = project.getIndex().getProjectCrs();
    reimport.reimportExisting = true;
    ASSERT_EQ(project.addFiles(reimport, nullptr).status, 0);

    context.chooser.answers << save.writtenPath();
    context.told.clear();
    commands.restoreEdits();
    ASSERT_FALSE(context.told.isEmpty());
    EXPECT_EQ(context.told.last().toStdString(),
        (QStringLiteral("Edit File: ") + QFileInfo(save.writtenPath()).fileName() + told)
            .toStdString());
    project.fileCache().flushAll();
    const auto entry = project.getIndex().findFileByName(QStringLiteral("quay.tvlres"));
    ASSERT_NE(entry, project.getIndex().end());
    for (const Tvl::Data::PingResult &ping :
        WriterFixtures::readResultFile(project.getIndex().getFilePath(entry)))
        for (const Tvl::Data::PingBeam &beam : ping.beams)
            EXPECT_EQ(beam.flags & 0x01, 0) << "sounding at x " << beam.easting;
}

} // namespace

// The file dialog starts in the project's edit states folder; cancelled, nothing is loaded and
// no question asked.
TEST_F(ProjectEditsCommandsTest, ARestoreStartsInTheEditStatesFolder)
{
    commands.restoreEdits();
    EXPECT_EQ(context.chooser.proposed, QStringList({ context.project().getEditStatesFolder() }));
    EXPECT_TRUE(context.told.isEmpty());
    EXPECT_EQ(slices, 0);
}

// A cancelled export dialog exports nothing and keeps the last folder.
TEST_F(ProjectEditsCommandsTest, ACancelledExportKeepsTheFolder)
{
    int shown = 0;
    context.answer = [&shown](QDialog &dialog) {
        shown += dynamic_cast<DiaExportEdits *>(&dialog) != nullptr;
        dialog.reject();
    };
    commands.exportEdits();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(editsFolder, QStringLiteral("/kept"));
    EXPECT_TRUE(context.told.isEmpty());
}

TEST(ProjectEditsCommands, WithoutAProjectARestoreAsksForNoFile)
{
    WindowlessCommandContext context;
    QString editsFolder;
    ProjectEditsCommands commands { context, context.runner(), editsFolder, {} };
    commands.restoreEdits();
    EXPECT_TRUE(context.chooser.proposed.isEmpty());
}

// A line whose pings share one time, numbered by their order in the file, saved with the rejects
// of the first soundings of pings 2 and 5 (x 42.5 and 45.5), then imported again with one ping
// more at its start: Restore Project Edits rejects no other sounding and warns of both records.
TEST_F(ProjectEditsCommandsTest, ARestoreAfterAPingWasAddedAtTheStartRejectsNoOtherSounding)
{
    const auto shared = [](int) { return 1.7e9; };
    expectRestoreRejectsNothing(quayLine(0, shared, { 2, 5 }), quayLine(-1, shared),
        QStringLiteral("\nNo pings were modified.\nWarning: For 2 edit records a matching ping "
                       "could not be found."));
}

// A line of two heads whose pings come in pairs sharing a time, numbered by their order in the
// file, saved with the reject of the first sounding of its first ping (x 40.5), then imported
// again without that ping: the ping that shared its time is alone at it and has its number, and
// Restore Project Edits rejects no sounding and warns of the record.
TEST_F(ProjectEditsCommandsTest, ARestoreAfterTheFirstPingOfAPairWasDroppedRejectsNoOtherSounding)
{
    const auto pairs = [](int p) { return 1.7e9 + std::floor(p / 2.0); };
    expectRestoreRejectsNothing(quayLine(0, pairs, { 0 }), quayLine(1, pairs),
        QStringLiteral("\nNo pings were modified.\nWarning: For 1 edit records a matching ping "
                       "could not be found."));
}

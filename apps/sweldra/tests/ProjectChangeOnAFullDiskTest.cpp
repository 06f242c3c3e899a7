/*
 * Runs project-changing commands against a real project kept on a tiny mounted disk, and checks
 * what reaches the project file when space runs out. Each round reads the file, fills the disk,
 * runs one command, makes room again and then compares the file's bytes with the messages
 * collected in the context. The fixture's command objects share one context and so one open
 * project, which means changes made by one case are still there when the next begins.
 */
#include "QuietCommandViews.h"
#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "areas/GridFeatureDef.h"
#include "history/ValidationRectangleContainer.h"
#include "math/CRSDef.h"
#include "project/AddFilesSetup.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/GridHoleCommands.h"
#include "shell/commands/GridReferenceCommands.h"
#include "shell/commands/ProjectPropertiesCommand.h"
#include "shell/commands/SelectionCommands.h"
#include "shell/commands/ValidationCommands.h"
#include "store/Index.h"
#include "testing/FullDisk.h"

#include <QAction>
#include <QColor>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// "Delete All" of the reference layer's question.
class FirstButtonPrompt : public Tvl::Testing::YesNoPrompt
{
public:
    // Picks index 0 whatever the question or its buttons, so a command that asks first goes ahead
    // without a user.
    int choose(QMessageBox::Icon, const QString &, const QString &, const QStringList &) override
    {
        return 0;
    }
};

// The Harbour project on a small tmpfs of its own, opened through a windowless context.
class ProjectChangeOnAFullDiskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Skipping here returns before the project is opened, and the test bodies do not run.
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        ASSERT_TRUE(openHarbourLineProject(context.project(), disk.filePath(QStringLiteral("")),
            QStringLiteral("SweldraProjectChangeOnAFullDiskTest")));
        context.chartView()->refreshAll(true);
        context.userPrompt = &prompt;
        GlobalSettings::setEvaluator(nullptr);
    }

    QTemporaryDir folder;
    // Members are built in this order and destroyed in reverse: the disk needs the folder's path
    // for its mount point, and it goes away before the folder is removed. The size is 4 * 1024 *
    // 1024 = 4194304 bytes.
    Tvl::Testing::FullDisk disk { folder.filePath(QStringLiteral("disk")), 4 * 1024 * 1024 };
    WindowlessCommandContext context;
    FirstButtonPrompt prompt;
    QuietSelectionViews selectionViews;
    QString lastCadPath;
    // The command objects take the context and views declared above them, so they must stay below
    // those members.
    SelectionCommands selection { context, selectionViews, lastCadPath };
    GridReferenceCommands reference { context, [] {} };
    ProjectPropertiesCommand properties { context, nullptr, nullptr };
    GridFeatureDef definition;
    GridFeatureResult features;
    QuietValidationViews validationViews;
    ValidationCommands validation { context, definition, features, validationViews };
};

} // namespace

// A change saved right after the user made it, on a disk with no page and with one page free:
// the project file keeps its old bytes and the user is told, the file named with the reason, or
// the new file is whole and nothing is told.
TEST_F(ProjectChangeOnAFullDiskTest, TheFileKeepsItsOldBytesAndTheUserIsToldWhy)
{
    ProjectManagement &project = context.project();
    // Needs at least one entry in the index; the key of the first one serves as the line to
    // select.
    const int line = project.getIndex().entries().begin()->first;
    struct Case
    {
        const char *change;
        std::function<QString()> file;
        std::function<void()> act;
        // What the project holds now, as the file would be written.
        std::function<QByteArray()> wanted;
    };
    const auto index = [&project] { return project.getIndexFilePath(); };
    // Called after the change, so the bytes are those of the index as it then stands in memory.
    const auto indexBytes = [&project] { return project.getIndex().toBytes(); };
    const Case cases[] = {
        { "disable a line", index,
            [&] {
                // The command acts on the selection, so the line is selected first. The flag is
                // the opposite of the current state, which makes every run a real change.
                context.chartView()->selectLine(line, false, false);
                selection.enableSelectedTrack(!project.getIndex().isFileEnabled(line));
            },
            indexBytes },
        { "copy the mean layer to the reference layer", index, [&] { reference.loadFromGrid(1); },
            indexBytes },
        { "delete the reference layer", index, [&] { reference.remove(); }, indexBytes },
        { "a new project CRS", index,
            [&] {
                ProjectPropertiesOutcome outcome;
                // The new CRS must differ from the present one on both runs: 32631 becomes 32632,
                // and anything else becomes 32631.
                const bool utm = project.getIndex().getProjectCrs() == Tvl::Math::CRSDef(32631);
                outcome.crs = Tvl::Math::CRSDef(utm ? 32632 : 32631);
                properties.apply(outcome);
            },
            indexBytes },
        { "validation tiles set up",
            [&project] { return project.getValidationRectanglesFilePath(); },
            [&] {
                context.inspectionArea().setArea(4, 1, 8, 2, false, true);
                // Starts from an empty container, so the second run does not build on the
                // rectangles of the first.
                project.validationRectangles() = ValidationRectangleContainer();
                // Stands in for the user at the dialog: create the rectangles, then accept. The
                // slot is looked up by name at run time, so renaming it would still compile but no
                // rectangles would be created here.
                context.answer = [](QDialog &dialog) {
                    QMetaObject::invokeMethod(&dialog, "OnCreateRectangles");
                    dialog.accept();
                };
                validation.setUpRectangles();
                context.answer = nullptr;
            },
            [&] {
                // Saved in the outer folder, not on the small disk, to get the expected bytes
                // without touching the project's own file.
                const QString elsewhere = folder.filePath(QStringLiteral("tiles.ini"));
                EXPECT_TRUE(project.validationRectangles().save(elsewhere));
                return Tvl::Testing::fileBytes(elsewhere);
            } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
            SCOPED_TRACE(freeBytes == 0 ? "no page free" : "one page free");
            const QString path = c.file();
            // Read anew each round, because an earlier round may have written the file.
            const QByteArray before = Tvl::Testing::fileBytes(path);
            context.told.clear();
            ASSERT_TRUE(disk.leaveFree(freeBytes));
            c.act();
            disk.makeRoom();
            // True only for exactly one message that names this path and goes on after the colon;
            // none or a repeated one counts as not told.
            const bool told = context.told
                                  .filter(QStringLiteral("The project could not be saved: ") + path
                                      + QStringLiteral(": "))
                                  .size()
                == 1;
            // With no page free the message is required; with one page free either outcome is
            // accepted, and the next check ties the bytes to it.
            EXPECT_TRUE(told || freeBytes > 0)
                << context.told.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(Tvl::Testing::fileBytes(path), told ? before : c.wanted());
        }
    }
    // After all the refused saves, the same project must still save once there is room.
    EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
}

// The interpolated points removed on a full disk: the index keeps its old bytes and its entry,
// their point file stays where it finds it, and the user is told.
TEST_F(ProjectChangeOnAFullDiskTest, InterpolatedPointsRemovedOnAFullDiskStayAndAreTold)
{
    ProjectManagement &project = context.project();
    // Qt takes the user's data location from this variable on Linux, so it is set before the point
    // is added to put such files on the small disk.
    qputenv("XDG_DATA_HOME", disk.filePath(QStringLiteral("data")).toLocal8Bit());
    ASSERT_EQ(addInterpolatedPoint(project, folder.path()), 0) << project.lastError().toStdString();
    const int32_t id = project.getInterpolatedPointsFileId();
    ASSERT_NE(id, 0);
    const Tvl::Sp::Index &index = project.getIndex();
    // Looked up while the entry is certain to exist, since the removal below works on that entry.
    const QString pointFile = index.getFilePath(index.find(id));
    // The entry's spatial file is deleted once the index is written; held open, its pages stay.
    QFile spatial(index.spatialIndexPath(index.find(id)));
    ASSERT_TRUE(spatial.open(QIODevice::ReadOnly));
    const QByteArray before = Tvl::Testing::fileBytes(project.getIndexFilePath());
    QAction shown;
    GridHoleCommands holes { context, shown, [] {} };
    context.told.clear();

    // Filled only now, because adding the point above needs space itself.
    ASSERT_TRUE(disk.leaveFree(0));
    holes.removeInterpolation();
    disk.makeRoom();
    EXPECT_EQ(Tvl::Testing::fileBytes(project.getIndexFilePath()), before);
    EXPECT_EQ(context.told
                  .filter(QStringLiteral("The project could not be saved: ")
                      + project.getIndexFilePath() + QStringLiteral(": "))
                  .size(),
        1)
        << context.told.join(QLatin1Char('\n')).toStdString();
    // The unchanged index on disk still lists this file, so deleting it before the index is
    // written would leave an entry pointing at nothing.
    EXPECT_TRUE(QFileInfo::exists(pointFile)) << pointFile.toStdString();
    qunsetenv("XDG_DATA_HOME");
}

#include "shell/commands/SelectionCommands.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "math/PolyLine3D.h"
#include "shell/commands/ISelectionViews.h"
#include "store/Index.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Keeps what the commands show in the window.
class KeepingSelectionViews : public ISelectionViews
{
public:
    void showSelection(const QString &shown, int track, const QColor &) override
    {
        text = shown;
        trackId = track;
    }
    void setClipFileId(int fileId) override { clip = fileId; }
    void selectedTrackChanged(int fileId) override { tracksTold.push_back(fileId); }
    void menusChanged() override { ++menus; }

    QString text;
    int trackId = -2;
    int clip = -2;
    std::vector<int> tracksTold;
    int menus = 0;
};

class SelectionCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(openHarbourLineProject(
            context.project(), folder.path(), QStringLiteral("SweldraSelectionCommandsTest")));
    }

    QTemporaryDir folder;
    WindowlessCommandContext context;
    KeepingSelectionViews views;
    QString lastCadPath;
    SelectionCommands commands { context, views, lastCadPath };
};

// A small area as drawn on the chart.
Tvl::Math::PolyLine3D triangle()
{
    Tvl::Math::PolyLine3D outline;
    for (const auto &[x, y] : { std::pair { 0.0, 0.0 }, { 4.0, 0.0 }, { 4.0, 2.0 } })
        outline.addPoint(Tvl::Math::Point3D(x, y));
    return outline;
}

// What lies at the file-system root under the names of the project's own files.
std::string rootState()
{
    QStringList state;
    for (const char *name : { "/SelectedAreas.bin", "/Export" }) {
        const QFileInfo info(QString::fromLatin1(name));
        state << QString::fromLatin1(name) + (info.exists()
            ? QStringLiteral(" ") + info.lastModified().toString(Qt::ISODateWithMs)
            : QStringLiteral(" none"));
    }
    return state.join(QStringLiteral(", ")).toStdString();
}

} // namespace

// The Harbour line runs east: its track's azimuth is 90 degrees. An enabled track tells the
// plug-ins and keeps its id on the status bar; a disabled one is marked so; an area shows its
// name alone; no name is no selection.
TEST_F(SelectionCommandsTest, TheStatusBarNamesTheTrackWithItsAzimuthAndId)
{
    const struct
    {
        int type;
        QString name;
        int id;
        QString text;
        int trackId;
        int clip;
        size_t told;
    } cases[] = {
        { 1, QStringLiteral("line"), 1, QStringLiteral("line[ Az:90\u00B0, ID:1]"), 1, 1, 1 },
        { 2, QStringLiteral("line"), 1, QStringLiteral("line[ Az:90\u00B0, ID:1 DISABLED]"), -1, 1,
            0 },
        { 1, QStringLiteral("gone"), 7, QStringLiteral("gone"), 7, 7, 0 },
        { 3, QStringLiteral("Quay wall"), 4, QStringLiteral("Quay wall"), -1, -2, 0 },
        { 1, QString(), 1, QStringLiteral("<no selection>"), -1, -1, 0 },
    };
    for (const auto &c : cases) {
        views = KeepingSelectionViews();
        commands.showSelection(c.type, c.name, c.id);
        EXPECT_EQ(views.text, c.text) << c.name.toStdString();
        EXPECT_EQ(views.trackId, c.trackId) << c.name.toStdString();
        EXPECT_EQ(views.clip, c.clip) << c.name.toStdString();
        EXPECT_EQ(views.tracksTold.size(), c.told) << c.name.toStdString();
    }
}

// The line switched off, its point file removed by another program, then the line switched on
// again: the regrid of its cells cannot count its soundings, and the user is told which file.
TEST_F(SelectionCommandsTest, AnEnabledTrackWhosePointFileIsGoneIsNamed)
{
    ProjectManagement &project = context.project();
    const Tvl::Sp::Index &index = project.getIndex();
    const int line = index.entries().begin()->first;
    const QString path = index.getFilePath(index.entries().begin());
    context.chartView()->refreshAll(true);
    context.chartView()->selectLine(line, false, false);
    commands.enableSelectedTrack(false);
    ASSERT_FALSE(index.isFileEnabled(line));
    project.fileCache().closeStreams();
    ASSERT_TRUE(QFile::remove(path));
    context.told.clear();
    context.chartView()->selectLine(line, false, false);
    commands.enableSelectedTrack(true);
    EXPECT_TRUE(index.isFileEnabled(line));
    EXPECT_EQ(context.told,
        QStringList { QStringLiteral("The point file ") + QDir::toNativeSeparators(path)
            + QStringLiteral(" is gone (removed or renamed by another program): its soundings "
                             "were not read.") });
}

TEST_F(SelectionCommandsTest, AnAreaIsRemovedOnlyAfterTheUsersYes)
{
    commands.addDrawnArea(triangle());
    const int32_t id = context.project().currentSelectedAreaId();
    ASSERT_GT(id, 0);
    ASSERT_NE(SelectionCommands::currentArea(context.project()), nullptr);
    EXPECT_EQ(views.menus, 1);

    context.yes = false;
    commands.removeSelectedArea();
    // A drawn area is named when it is made; the question names it.
    const QString name = SelectionCommands::currentArea(context.project())->name;
    EXPECT_EQ(context.told,
        QStringList { QStringLiteral("Remove Area '") + name + QStringLiteral("'?") });
    EXPECT_NE(context.project().selectedAreas().findById(id), nullptr);

    context.yes = true;
    commands.removeSelectedArea();
    EXPECT_EQ(context.project().selectedAreas().findById(id), nullptr);
    EXPECT_EQ(context.project().currentSelectedAreaId(), 0);
    EXPECT_EQ(SelectionCommands::currentArea(context.project()), nullptr);
    // Only the removal after the yes changes the menus.
    EXPECT_EQ(views.menus, 2);
}

// Without a project there is no project folder: the area dialog's OK and a removal write
// nothing, at the root neither, and each tells the user why.
TEST(SelectionCommandsWithoutProjectTest, AreasAreNotSavedAndTheUserIsTold)
{
    WindowlessCommandContext context;
    KeepingSelectionViews views;
    QString lastCadPath;
    SelectionCommands commands { context, views, lastCadPath };
    ASSERT_FALSE(context.project().isOpen());
    const std::string before = rootState();

    context.answer = [](QDialog &dialog) { dialog.accept(); };
    commands.editAreas();
    EXPECT_EQ(context.dialogsRun, 1);
    commands.addDrawnArea(triangle());
    commands.removeSelectedArea();

    EXPECT_EQ(rootState(), before);
    EXPECT_TRUE(context.project().getSelectedAreasFilePath().isEmpty());
    EXPECT_TRUE(context.project().getExportFolder().isEmpty());
    const QString notSaved = QStringLiteral(
        "No project is open, so there is no project folder: the selected areas are not saved.");
    ASSERT_EQ(context.told.size(), 3) << context.told.join('|').toStdString();
    EXPECT_EQ(context.told[0], notSaved);
    EXPECT_TRUE(context.told[1].startsWith(QStringLiteral("Remove Area '")));
    EXPECT_EQ(context.told[2], notSaved);
}

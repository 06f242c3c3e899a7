#include "shell/commands/GridOutlineCommand.h"
#include "shell/commands/ProjectOpenCommand.h"
#include "shell/commands/SelectionCommands.h"
#include "shell/commands/ValidationCommands.h"

#include "QuietCommandViews.h"
#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "areas/GridFeatureDef.h"
#include "decode/widgets/cad/DiaImportCad.h"
#include "editing/dialogs/DiaValidationRects.h"
#include "filter/FilterGroupCollection.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "geodesy/GdalData.h"
#include "history/ValidationRectangleContainer.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/IProjectOpenViews.h"
#include "testing/FullDisk.h"
#include "testing/UnreadableBlock.h"
#include "util/areas/AreaFile.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

// Every command that writes a side file of the project after the open (the area commands, Set
// Up Validation Rectangles, the save at the close), run on a file the open could not read whole.

namespace {

class QuietOpenViews : public IProjectOpenViews
{
public:
    void rebuildGrid() override { }
    void hideGridMarkers() override { }
    void showTitle(const QString &) override { }
    void offerRecentProjects() override { }
    void menusChanged() override { }
};

// Three areas A1 to A3 of 150 vertices each, as the area writer leaves them: 11,006 bytes,
// more than two pages.
QByteArray threeLongAreas()
{
    Tvl::Util::TvlGeometryCollection areas;
    for (int k = 1; k <= 3; ++k) {
        Tvl::Util::GeometryEntry entry;
        entry.name = QStringLiteral("A%1").arg(k);
        for (int v = 0; v < 150; ++v)
            entry.line.addPoint(Tvl::Math::Point3D(100.0 * k + v, v % 2, 0.0));
        areas.add(entry, true, false);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("areas.bin"));
    EXPECT_TRUE(areas.saveToFile(path));
    const QByteArray bytes = Tvl::Testing::fileBytes(path);
    EXPECT_EQ(bytes.size(), 65 + 3 * (45 + 2 + 150 * 24));
    return bytes;
}

// A tile file of the count given, every tile whole, accepted by hand.
QByteArray tileFile(int tiles)
{
    QByteArray text = "[ValidationRectangleContainer]\n"
                      "AcceptedOnEdit=false\nAcceptedOnLoad=false\n"
                      "CreationTime=2024-05-01T12:00:00\nManualAccept=true\n"
                      "OriginX=0\nOriginY=0\nProjectName=Harbour\nRectangleCount="
        + QByteArray::number(tiles) + "\nSelected=-1\n\n[ValidationRectangles]\n";
    for (int i = 0; i < tiles; ++i) {
        const QByteArray k = "ValRect-" + QByteArray::number(i) + "\\";
        text += k + "CenterX=" + QByteArray::number(10 * i + 5) + "\n" + k + "CenterY=5\n" + k
            + "Height=10\n" + k + "PointCount=" + QByteArray::number(100 + i) + "\n" + k
            + "Width=10\n" + k + "col=" + QByteArray::number(i) + "\n" + k + "row=0\n";
    }
    return text;
}

// The file's inode: a writer that replaces the file gives it a new one.
ino_t inodeOf(const QString &path)
{
    struct stat status
    { };
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QStringList asideIn(const QString &folder, const QString &name)
{
    return QDir(folder).entryList({ name + QStringLiteral(".unreadable-*") }, QDir::Files);
}

// A command that writes a side file, with the file's name and what it holds before the run.
struct WriterCase
{
    QString name;
    const char *file;
    QByteArray bytes;
    std::function<void()> run;
    // For a bad block: the bytes that read.
    qint64 readable = 0;
};

class SideFileWritersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraSideFileWritersTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        GlobalSettings::setEvaluator(nullptr);
    }

    // A project made in the folder, its side file holding the bytes; its index path.
    QString projectWith(const QString &parent, const char *file, const QByteArray &bytes)
    {
        const QString caseIndex = makeHarbourLineProject(parent, nullptr);
        EXPECT_FALSE(caseIndex.isEmpty());
        Tvl::Testing::putFileBytes(QFileInfo(caseIndex).absoluteDir().filePath(file), bytes);
        return caseIndex;
    }

    // The commands that write the selected areas (the file holding areas) and Set Up Validation
    // Rectangles (the file holding tiles), each run on the open project.
    std::vector<WriterCase> writerCases(const QByteArray &areas, const QByteArray &tiles)
    {
        std::vector<WriterCase> cases;
        for (auto &[name, run] : areaCommands())
            cases.push_back({ QString::fromLatin1(name), "SelectedAreas.bin", areas, run });
        cases.push_back({ QStringLiteral("Set Up Validation Rectangles"),
            "ValidationRectangles.ini", tiles, [this] { acceptAllTiles(); } });
        return cases;
    }

    std::vector<std::pair<const char *, std::function<void()>>> areaCommands()
    {
        return {
            { "Remove Area",
                [this] {
                    ProjectManagement &project = context.project();
                    ASSERT_FALSE(project.selectedAreas().entries().empty());
                    project.setCurrentSelectedArea(project.selectedAreas().entries().front().id);
                    context.yes = true;
                    selection.removeSelectedArea();
                } },
            { "Edit Areas",
                [this] {
                    context.answer = [](QDialog &dialog) { dialog.accept(); };
                    selection.editAreas();
                    context.answer = nullptr;
                } },
            { "Import Areas",
                [this] {
                    ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
                    const QString drawing = folder.filePath(QStringLiteral("quay.geojson"));
                    Tvl::Testing::putFileBytes(drawing,
                        R"({"type":"FeatureCollection","features":[{"type":"Feature",)"
                        R"("properties":{},"geometry":{"type":"LineString",)"
                        R"("coordinates":[[1,2],[11,2],[11,12]]}}]})");
                    context.answer = [&drawing](QDialog &dialog) {
                        auto *cad = qobject_cast<Tvl::SharedWidgets::DiaImportCad *>(&dialog);
                        if (cad == nullptr || !cad->loadFile(drawing)) {
                            dialog.reject();
                            return;
                        }
                        cad->OnSelectAll();
                        cad->accept();
                    };
                    const size_t before = context.project().selectedAreas().entries().size();
                    selection.importAreas();
                    context.answer = nullptr;
                    EXPECT_EQ(context.project().selectedAreas().entries().size(), before + 1);
                } },
            { "Detect Grid Outline",
                [this] {
                    ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
                    const size_t before = context.project().selectedAreas().entries().size();
                    context.answer = [](QDialog &dialog) { dialog.accept(); };
                    outline.run(3.5, 0.5);
                    context.answer = nullptr;
                    EXPECT_EQ(context.project().selectedAreas().entries().size(), before + 1);
                } },
        };
    }

    // Set Up Validation Rectangles, Accept All, OK.
    void acceptAllTiles()
    {
        ASSERT_TRUE(context.project().validationRectangles().hasRectangles());
        context.answer = [](QDialog &dialog) {
            auto *setup = qobject_cast<DiaValidationRects *>(&dialog);
            if (setup == nullptr) {
                dialog.reject();
                return;
            }
            setup->OnAcceptAll();
            setup->accept();
        };
        validation.setUpRectangles();
        context.answer = nullptr;
    }

    QTemporaryDir folder;
    Tvl::Filter::WidgetFilterSetup filterSetup { Tvl::Filter::FilterGroupCollection() };
    WindowlessCommandContext context;
    QuietOpenViews openViews;
    ProjectOpenCommand command { context, filterSetup, openViews };
    QuietSelectionViews selectionViews;
    QString lastCadPath;
    SelectionCommands selection { context, selectionViews, lastCadPath };
    GridOutlineCommand outline { context };
    GridFeatureDef definition;
    GridFeatureResult features;
    QuietValidationViews validationViews;
    ValidationCommands validation { context, definition, features, validationViews };
};

} // namespace

// A side file read in part that cannot be copied aside (two pages free) is left as it is, as
// the open tells: no command that changes what it holds writes over it, nor does the close,
// also once the disk has room again.
TEST_F(SideFileWritersTest, AFileLeftAsItIsOnAFullDiskIsWrittenOverByNoCommand)
{
    QByteArray fourCounted = threeLongAreas();
    fourCounted[25] = 4; // counts four, holds three
    QByteArray tiles = tileFile(200);
    tiles.replace("ValRect-150\\PointCount=", "ValRect-150\\PointCount ");
    ASSERT_GT(tiles.size(), 3 * Tvl::Testing::DiskPage);
    int made = 0;
    for (const WriterCase &c : writerCases(fourCounted, tiles)) {
        SCOPED_TRACE(c.name.toStdString());
        Tvl::Testing::FullDisk disk(
            folder.filePath(QStringLiteral("disk%1").arg(++made)), 2 * 1024 * 1024);
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        const QString caseIndex = projectWith(disk.filePath(QString()), c.file, c.bytes);
        const QString projectFolder = QFileInfo(caseIndex).absolutePath();
        const QString path = QDir(projectFolder).filePath(c.file);
        ASSERT_TRUE(disk.leaveFree(2 * Tvl::Testing::DiskPage));

        context.told.clear();
        ASSERT_TRUE(command.open(caseIndex));
        ASSERT_EQ(context.told.size(), 1) << context.told.join('\n').toStdString();
        EXPECT_TRUE(context.told.front().contains(path + QStringLiteral(" is left as it is")))
            << context.told.front().toStdString();
        disk.makeRoom();
        context.told.clear();
        c.run();
        EXPECT_EQ(Tvl::Testing::fileBytes(path), c.bytes) << "written over by the command";
        // Nothing failed: the file stays as the user was told (the removal's question aside).
        const QStringList told = context.told.filter(QStringLiteral("Remove Area '"));
        EXPECT_EQ(context.told, told) << context.told.join('\n').toStdString();
        context.project().closeProject();
        EXPECT_EQ(Tvl::Testing::fileBytes(path), c.bytes) << "written over at the close";
        EXPECT_TRUE(asideIn(projectFolder, c.file).isEmpty());
    }
}

// The same commands on a file the open read whole write it as before.
TEST_F(SideFileWritersTest, AWholeFileIsWrittenByEveryCommand)
{
    int made = 0;
    for (const WriterCase &c : writerCases(threeLongAreas(), tileFile(3))) {
        SCOPED_TRACE(c.name.toStdString());
        const QString parent = folder.filePath(QStringLiteral("whole%1").arg(++made));
        ASSERT_TRUE(QDir().mkpath(parent));
        const QString caseIndex = projectWith(parent, c.file, c.bytes);
        const QString path = QFileInfo(caseIndex).absoluteDir().filePath(c.file);
        context.told.clear();
        ASSERT_TRUE(command.open(caseIndex));
        EXPECT_TRUE(context.told.isEmpty()) << context.told.join('\n').toStdString();
        const ino_t before = inodeOf(path);
        c.run();
        EXPECT_NE(inodeOf(path), before) << "the change was not written";
        const QByteArray written = Tvl::Testing::fileBytes(path);
        ASSERT_TRUE(context.project().closeProject(ProjectManagement::Closing::WriteNothing));
        EXPECT_EQ(Tvl::Testing::fileBytes(path), written);
    }
}

// A side file whose reads fail past a point (a bad block) was read in part: the user is told,
// and since no whole copy can be made it is left as it is, by the commands and the close.
TEST_F(SideFileWritersTest, AFileWithABadBlockIsToldAndNeverWrittenOver)
{
    const QByteArray settings = "[Overall]\nPlannedLineFile=/data/lines.csv\nPlannedLineMode=2\n"
                                "PlannedLineSelectedID=7\nRawFileLocation=2\n"
                                "RawFileLocationUserDefFolder=/data/raw\nVersion=2\n";
    std::vector<WriterCase> cases = writerCases(threeLongAreas(), tileFile(200));
    for (WriterCase &c : cases)
        c.readable = c.bytes == tileFile(200) ? 16384 : 8192;
    cases.push_back({ QStringLiteral("settings unreadable from byte 0"), "ProjectSettings.ini",
        settings, [] {}, 0 });
    int made = 0;
    for (const WriterCase &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString parent = folder.filePath(QStringLiteral("block%1").arg(++made));
        ASSERT_TRUE(QDir().mkpath(parent));
        const QString caseIndex = projectWith(parent, c.file, c.bytes);
        const QString projectFolder = QFileInfo(caseIndex).absolutePath();
        const QString path = QDir(projectFolder).filePath(c.file);
        {
            Tvl::Testing::UnreadableBlock block(path, c.readable);
            ASSERT_TRUE(block.isActive());
            context.told.clear();
            ASSERT_TRUE(command.open(caseIndex));
            ASSERT_EQ(context.told.size(), 1) << context.told.join('\n').toStdString();
            const QString told = context.told.front();
            EXPECT_TRUE(told.contains(QStringLiteral(" could not be read from ") + path))
                << told.toStdString();
            EXPECT_TRUE(
                told.contains(QStringLiteral("it could not be read past byte %1").arg(c.readable)))
                << told.toStdString();
            EXPECT_TRUE(told.contains(path + QStringLiteral(" is left as it is")))
                << told.toStdString();
            c.run();
            context.project().closeProject();
            EXPECT_GT(block.failedReads(), 0);
        }
        EXPECT_EQ(Tvl::Testing::fileBytes(path), c.bytes);
        EXPECT_TRUE(asideIn(projectFolder, c.file).isEmpty());
    }
}

// A tile file damaged so that no whole set of tiles reads (its name, its creation time or its
// only tile broken) is set aside once: what was read takes its place, and the next opens read
// it without a copy or a word.
TEST_F(SideFileWritersTest, ADamagedTileFileIsSetAsideOnceOverThreeOpens)
{
    const QByteArray one = tileFile(1);
    const struct
    {
        const char *name;
        const char *from;
        const char *to;
        int tilesKept;
    } cases[] = {
        { "ProjectName", "ProjectName=", "ProjectName ", 1 },
        { "CreationTime", "CreationTime=", "CreationTime ", 1 },
        { "the only tile's PointCount", "ValRect-0\\PointCount=", "ValRect-0\\PointCount ", 0 },
    };
    int made = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString parent = folder.filePath(QStringLiteral("tiles%1").arg(++made));
        ASSERT_TRUE(QDir().mkpath(parent));
        const QByteArray bytes = QByteArray(one).replace(c.from, c.to);
        ASSERT_NE(bytes, one);
        const QString caseIndex = projectWith(parent, "ValidationRectangles.ini", bytes);
        const QString projectFolder = QFileInfo(caseIndex).absolutePath();
        int notices = 0;
        for (int open = 1; open <= 3; ++open) {
            SCOPED_TRACE(open);
            context.told.clear();
            ASSERT_TRUE(command.open(caseIndex));
            notices += int(context.told.size());
            EXPECT_EQ(
                context.project().validationRectangles().rectangles().size(), size_t(c.tilesKept));
            ASSERT_TRUE(context.project().closeProject());
        }
        EXPECT_EQ(notices, 1);
        const QStringList aside = asideIn(projectFolder, "ValidationRectangles.ini");
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(Tvl::Testing::fileBytes(QDir(projectFolder).filePath(aside.front())), bytes);
    }
}

// Selected areas cut inside the last area's points (a copy or save that stopped short): the open
// tells that the file is cut and keeps it aside whole, the areas before the cut are the
// project's, and no command nor the close writes an area without its vertices.
TEST_F(SideFileWritersTest, AnAreaFileCutInsideItsLastAreaIsToldAndKeptAside)
{
    const QByteArray cut = threeLongAreas().chopped(100);
    int made = 0;
    for (auto &[name, run] : areaCommands()) {
        SCOPED_TRACE(name);
        const QString parent = folder.filePath(QStringLiteral("cut%1").arg(++made));
        ASSERT_TRUE(QDir().mkpath(parent));
        const QString caseIndex = projectWith(parent, "SelectedAreas.bin", cut);
        const QString projectFolder = QFileInfo(caseIndex).absolutePath();
        const QString path = QDir(projectFolder).filePath(QStringLiteral("SelectedAreas.bin"));
        context.told.clear();
        ASSERT_TRUE(command.open(caseIndex));
        const QStringList aside = asideIn(projectFolder, QStringLiteral("SelectedAreas.bin"));
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = QDir(projectFolder).filePath(aside.front());
        ASSERT_EQ(context.told.size(), 1) << context.told.join('\n').toStdString();
        EXPECT_EQ(context.told.front().toStdString(),
            (QStringLiteral("The selected areas could not be read from ") + path
                + QStringLiteral(": it is cut short or damaged: area 3 of the 3 it counts needs "
                                 "100 bytes more than the file holds. It is kept as ")
                + asidePath + QStringLiteral("; a new ") + path
                + QStringLiteral(" holds what is added from now on."))
                .toStdString());
        std::vector<QString> names;
        for (const Tvl::Util::GeometryEntry &entry : context.project().selectedAreas().entries()) {
            names.push_back(entry.name);
            EXPECT_EQ(entry.line.count(), 150u) << entry.name.toStdString();
        }
        EXPECT_EQ(names, (std::vector<QString> { "A1", "A2" }));
        run();
        context.project().closeProject();
        EXPECT_EQ(Tvl::Testing::fileBytes(asidePath), cut);
        Tvl::Util::TvlGeometryCollection saved;
        QString error;
        EXPECT_TRUE(Tvl::Util::readAreaFile(path, saved, nullptr, &error)) << error.toStdString();
        for (const Tvl::Util::GeometryEntry &entry : saved.entries())
            EXPECT_GE(entry.line.count(), 3u) << entry.name.toStdString();
    }
}

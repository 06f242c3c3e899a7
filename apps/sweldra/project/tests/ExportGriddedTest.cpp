#include "project/ExportGridded.h"

#include "PointFileCuts.h"
#include "ProjectFixture.h"

#include "data/results/PingBeam.h"
#include "decode/las/PointExporterLas.h"
#include "grid/GridFile.h"
#include "grid/LayerCells.h"
#include "grid/export/GridExport.h"
#include "grid/export/GridExporterTvlCenterLaz.h"
#include "math/OrientedBox2D.h"
#include "store/Index.h"
#include "testing/FullDisk.h"
#include "util/ProgressDummy.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

using ProjectFixtures::ProjectFixture;

namespace {

class ExportGriddedTest : public ProjectFixture
{
protected:
    Tvl::Grid::Export::GridExportSettings settingsFor(const char *format, const char *file) const
    {
        Tvl::Grid::Export::GridExportSettings settings;
        settings.Format = QString::fromLatin1(format);
        settings.OutputFile = m_dir.filePath(QString::fromLatin1(file));
        settings.ExportKML = false;
        settings.DecimalPrecision = 2;
        return settings;
    }
    static QStringList sortedLines(const QByteArray &text)
    {
        QStringList lines = QString::fromLatin1(text).split(QStringLiteral("\r\n"));
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

} // namespace

TEST_F(ExportGriddedTest, CellTextIsTheOnlineJobsBytes)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 3) });
    Tvl::Util::ProgressDummy progress;
    ExportGridded command(project, Tvl::Math::OrientedBox2D());
    ASSERT_TRUE(command.run(settingsFor("TARVELIN - XYZ", "project.xyz"), &progress)) << command.errorText().toStdString();
    Tvl::Grid::Export::GridExport job(settingsFor("TARVELIN - XYZ", "online.xyz"), Tvl::Math::OrientedBox2D());
    ASSERT_TRUE(job.run(project.getGrid(), &progress));
    const QByteArray text = bytesOf(m_dir.filePath(QStringLiteral("project.xyz")));
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(bytesOf(m_dir.filePath(QStringLiteral("online.xyz"))), text);
}

TEST_F(ExportGriddedTest, ShoalestReadsTheProjectsSoundings)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 3) });
    ExportGridded command(project, Tvl::Math::OrientedBox2D());
    ASSERT_TRUE(command.run(settingsFor("TARVELIN - SHOALEST", "shoal.xyz"), nullptr)) << command.errorText().toStdString();
    // One sounding per cell: its own position and height.
    EXPECT_EQ(sortedLines("1000.50 0.50 -4.00\r\n1001.50 0.50 -4.00\r\n1002.50 0.50 -4.00\r\n"
                          "1000.50 1.50 -5.00\r\n1001.50 1.50 -5.00\r\n1002.50 1.50 -5.00\r\n"),
        sortedLines(bytesOf(m_dir.filePath(QStringLiteral("shoal.xyz")))));
}

TEST_F(ExportGriddedTest, UnknownFormat)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 3) });
    ExportGridded command(project, Tvl::Math::OrientedBox2D());
    EXPECT_FALSE(command.run(settingsFor("TARVELIN - NONE", "none.xyz"), nullptr));
    EXPECT_EQ(QStringLiteral("Unknown Grid Format"), command.errorText());
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("none.xyz"))));
}

namespace {

Tvl::Util::GeometryEntry namedArea(const QString &name, int32_t id, double x0)
{
    Tvl::Util::GeometryEntry area;
    area.name = name;
    area.id = id;
    area.line.addPoint(Tvl::Math::Point3D(x0, 0.0, 0.0));
    area.line.addPoint(Tvl::Math::Point3D(x0 + 1.0, 0.0, 0.0));
    area.line.addPoint(Tvl::Math::Point3D(x0 + 1.0, 2.0, 0.0));
    area.line.addPoint(Tvl::Math::Point3D(x0, 2.0, 0.0));
    return area;
}

QByteArray gridBytes(Tvl::Grid::Grid &grid)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Tvl::Grid::GridFile(grid).write(buffer);
    return bytes;
}

} // namespace

TEST_F(ExportGriddedTest, AreasChosenBySelection)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 3) });
    project.selectedAreas().append(namedArea(QStringLiteral("Berth/4"), 9, 1000.0));
    project.selectedAreas().append(namedArea(QStringLiteral(":*?"), 12, 1001.0));
    ExportGridded command(project, Tvl::Math::OrientedBox2D());
    auto settings = settingsFor("TARVELIN - XYZ", "a.xyz");

    settings.InputSelection = 3;
    settings.SelectedAreaIDs = { 7, 9 };
    command.chooseAreas(settings);
    ASSERT_EQ(command.areas().size(), 1);
    EXPECT_EQ(command.areaNames(), QStringList { "_Berth4" });
    settings.SelectedAreaIDs = { 12 };
    command.chooseAreas(settings);
    EXPECT_EQ(command.areaNames(), QStringList { "_NoName12" });

    // No area of the boundary's id: nothing, not a missing area.
    settings.InputSelection = 4;
    project.setSurveyBoundaryId(5);
    command.chooseAreas(settings);
    EXPECT_TRUE(command.areas().isEmpty());
    project.setSurveyBoundaryId(9);
    command.chooseAreas(settings);
    EXPECT_EQ(command.areaNames(), QStringList { "SurveyBoundary" });

    Tvl::Math::OrientedBox2D visible;
    visible.set(Tvl::Math::Point3D(1001.0, 1.0, 0.0), 2.0, 2.0, 0.0);
    ExportGridded inView(project, visible);
    settings.InputSelection = 6;
    inView.chooseAreas(settings);
    ASSERT_EQ(inView.areaNames(), QStringList { "VisibleArea" });
    EXPECT_EQ(inView.areas().front().count(), 4u);
    settings.InputSelection = 1;
    inView.chooseAreas(settings);
    EXPECT_TRUE(inView.areas().isEmpty());
}

TEST(ExportGriddedSetUp, CellCentresOrEdgesOnMultiplesOfTheCellSize)
{
    Tvl::Grid::Grid centred;
    ExportGridded::setUpAround(centred, Tvl::Math::Point3D(100.3, 200.7, 0.0), 0.5, 0);
    // Set up around (100.25, 200.25): a partition corner, so cell centres on multiples of 0.5.
    EXPECT_DOUBLE_EQ(centred.centre().x, 100.25);
    EXPECT_DOUBLE_EQ(centred.centre().y, 200.25);
    EXPECT_DOUBLE_EQ(centred.cellSize(), 0.5);
    EXPECT_DOUBLE_EQ(centred.cellRectAt(100.4, 200.4).center().x, 100.5);

    Tvl::Grid::Grid aligned;
    ExportGridded::setUpAround(aligned, Tvl::Math::Point3D(100.3, 200.7, 0.0), 0.5, 1);
    // Snapped to the partition size of 64 m: edges on multiples of 0.5.
    EXPECT_DOUBLE_EQ(aligned.centre().x, 128.0);
    EXPECT_DOUBLE_EQ(aligned.centre().y, 192.0);
    EXPECT_DOUBLE_EQ(aligned.cellRectAt(100.4, 200.4).left, 100.0);
}

TEST_F(ExportGriddedTest, OneFilePerAreaOnlyWithSeveralAreas)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 3) });
    project.selectedAreas().append(namedArea(QStringLiteral("West"), 1, 1000.0));
    project.selectedAreas().append(namedArea(QStringLiteral("East"), 2, 1002.0));
    auto settings = settingsFor("TARVELIN - XYZ", "cells.xyz");
    settings.InputSelection = 3;
    settings.ExportFilePerSelArea = true;
    settings.SelectedAreaIDs = { 1 };
    ExportGridded command(project, Tvl::Math::OrientedBox2D());
    ASSERT_TRUE(command.run(settings, nullptr)) << command.errorText().toStdString();
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("cells.xyz"))));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("cells_West.xyz"))));

    settings.SelectedAreaIDs = { 1, 2 };
    ASSERT_TRUE(command.run(settings, nullptr)) << command.errorText().toStdString();
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("cells_West.xyz"))));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("cells_East.xyz"))));
}

// A GeoTIFF per area, two areas, onto a disk with from no room to room for both: the export is
// made only with both areas' raster and world file in the folder; otherwise it fails naming the
// file the disk refused, also where the first area's files were made.
TEST_F(ExportGriddedTest, AnAreaWhoseFileTheDiskRefusesFailsTheExportAndIsNamed)
{
    Tvl::Testing::FullDisk disk(m_dir.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 100, 40) });
    Tvl::Util::GeometryEntry west = namedArea(QStringLiteral("West"), 1, 1000.0);
    Tvl::Util::GeometryEntry east = namedArea(QStringLiteral("East"), 2, 1050.0);
    for (Tvl::Util::GeometryEntry *area : { &west, &east }) {
        const double x0 = area->line.at(0).x;
        area->line = Tvl::Math::PolyLine3D();
        for (const auto &[x, y] : { std::pair { x0, 0.0 }, { x0 + 50.0, 0.0 }, { x0 + 50.0, 40.0 }, { x0, 40.0 } })
            area->line.addPoint(Tvl::Math::Point3D(x, y, 0.0));
        project.selectedAreas().append(*area);
    }
    const QString out = disk.filePath(QStringLiteral("out"));
    auto settings = settingsFor("GTiff", "grid.tif");
    settings.OutputFile = out + QStringLiteral("/grid.tif");
    settings.ExportRGB = false;
    settings.InputSelection = 3;
    settings.ExportFilePerSelArea = true;
    settings.SelectedAreaIDs = { 1, 2 };
    const QString both = QStringLiteral("grid_East.tfw grid_East.tif grid_West.tfw grid_West.tif");
    bool made = false;
    bool oneMade = false;
    for (int pages = 0; pages <= 12; ++pages) {
        SCOPED_TRACE(std::to_string(pages) + " pages free");
        ExportGridded command(project, Tvl::Math::OrientedBox2D());
        bool answer = false;
        Tvl::Testing::runWithPagesFree(disk, out, pages, [&] { answer = command.run(settings, nullptr); });
        const QString left = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' ');
        if (answer) {
            made = true;
            EXPECT_EQ(left.toStdString(), both.toStdString());
            continue;
        }
        oneMade = oneMade || left == QStringLiteral("grid_West.tfw grid_West.tif");
        EXPECT_TRUE(command.errorText().contains(
            QRegularExpression(QStringLiteral("/grid_(East|West)\\.(tif|tfw): No space left on device"))))
            << command.errorText().toStdString();
    }
    EXPECT_TRUE(made);
    EXPECT_TRUE(oneMade) << "no export made the first area's files alone";
}

// One file per area, an area holding no cells beside one that holds them: formats that write a
// raster without a valid value write its file; those that do not (HFA's statistics, ILWIS's
// range) leave it out, and the export is made and names it, as long as one area made its file
// and the disk refused none.
TEST_F(ExportGriddedTest, AnAreaHoldingNoCellsFailsNoExportAndIsNamed)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 10, 2) });
    const auto box = [](const QString &name, int32_t id, double x0) {
        Tvl::Util::GeometryEntry area = namedArea(name, id, x0);
        area.line = Tvl::Math::PolyLine3D();
        for (const auto &[x, y] : { std::pair { x0, 0.0 }, { x0 + 10.0, 0.0 }, { x0 + 10.0, 2.0 }, { x0, 2.0 } })
            area.line.addPoint(Tvl::Math::Point3D(x, y, 0.0));
        return area;
    };
    // The empty areas come first: a later area's file must not hide their outcome.
    project.selectedAreas().append(box(QStringLiteral("Gap"), 1, 1020.0));
    project.selectedAreas().append(box(QStringLiteral("Far"), 2, 9000.0));
    project.selectedAreas().append(box(QStringLiteral("West"), 3, 1000.0));
    struct Case {
        const char *format;
        const char *file;
        std::set<int32_t> areas;
        bool made;
        const char *named; // the areas told as holding no cells
    };
    const Case cases[] = {
        { "HFA", "grid.img", { 1, 3 }, true, "grid_Gap.img" },
        { "ILWIS", "grid.mpr", { 1, 3 }, true, "grid_Gap.mpr" },
        { "HFA", "grid.img", { 1, 2, 3 }, true, "grid_Gap.img, grid_Far.img" },
        // No area made a file: no export, as before.
        { "HFA", "grid.img", { 1, 2 }, false, "grid_Gap.img, grid_Far.img" },
        // A raster of no-data values is a file like any other.
        { "GTiff", "grid.tif", { 1, 3 }, true, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + ", " + std::to_string(c.areas.size()) + " areas");
        const QString out = m_dir.filePath(QStringLiteral("out"));
        QDir(out).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out));
        auto settings = settingsFor(c.format, c.file);
        settings.OutputFile = out + QLatin1Char('/') + QString::fromLatin1(c.file);
        settings.ExportRGB = false;
        settings.InputSelection = 3;
        settings.ExportFilePerSelArea = true;
        settings.SelectedAreaIDs = c.areas;
        ExportGridded command(project, Tvl::Math::OrientedBox2D());
        EXPECT_EQ(command.run(settings, nullptr), c.made) << command.errorText().toStdString();
        const QString ext = QFileInfo(settings.OutputFile).suffix();
        EXPECT_EQ(QFile::exists(out + QStringLiteral("/grid_West.") + ext), c.areas.count(3) == 1);
        if (c.named) {
            EXPECT_EQ(command.errorText().toStdString(),
                "Not written, since their areas hold no cells: " + std::string(c.named));
            EXPECT_FALSE(QFile::exists(out + QStringLiteral("/grid_Gap.") + ext));
        } else {
            EXPECT_EQ(command.errorText().toStdString(), "");
            EXPECT_TRUE(QFile::exists(out + QStringLiteral("/grid_Gap.") + ext));
        }
    }
}

// The same, with the disk filling up: a file of an area holding no cells that the disk refuses
// is a refused file, and fails the export also where the area before it made its file.
TEST_F(ExportGriddedTest, AnEmptyAreasFileTheDiskRefusesFailsTheExport)
{
    Tvl::Testing::FullDisk disk(m_dir.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 10, 2) });
    for (const auto &[name, id, x0] : { std::tuple { "West", 1, 1000.0 }, { "Gap", 2, 1020.0 } }) {
        Tvl::Util::GeometryEntry area = namedArea(QString::fromLatin1(name), id, x0);
        area.line = Tvl::Math::PolyLine3D();
        for (const auto &[x, y] : { std::pair { x0, 0.0 }, { x0 + 10.0, 0.0 }, { x0 + 10.0, 2.0 }, { x0, 2.0 } })
            area.line.addPoint(Tvl::Math::Point3D(x, y, 0.0));
        project.selectedAreas().append(area);
    }
    const QString out = disk.filePath(QStringLiteral("out"));
    for (const char *format : { "HFA", "GTiff" }) {
        const QString ext = QString::fromLatin1(format) == QStringLiteral("HFA") ? QStringLiteral("img") : QStringLiteral("tif");
        auto settings = settingsFor(format, "grid");
        settings.OutputFile = out + QStringLiteral("/grid.") + ext;
        settings.ExportRGB = false;
        settings.InputSelection = 3;
        settings.ExportFilePerSelArea = true;
        settings.SelectedAreaIDs = { 1, 2 };
        bool made = false;
        bool refused = false;
        for (int pages = 0; pages <= 16; ++pages) {
            SCOPED_TRACE(std::string(format) + ", " + std::to_string(pages) + " pages free");
            ExportGridded command(project, Tvl::Math::OrientedBox2D());
            bool answer = false;
            Tvl::Testing::runWithPagesFree(disk, out, pages, [&] { answer = command.run(settings, nullptr); });
            const bool full = command.errorText().contains(QStringLiteral("No space left on device"));
            if (answer) {
                made = true;
                EXPECT_FALSE(full) << command.errorText().toStdString();
                EXPECT_TRUE(QFile::exists(out + QStringLiteral("/grid_West.") + ext));
            } else {
                refused = true;
                EXPECT_TRUE(full) << command.errorText().toStdString();
            }
        }
        EXPECT_TRUE(made && refused) << "the sweep does not straddle the set's size";
    }
}

TEST_F(ExportGriddedTest, TemporaryGridAtTheExportCellSizeLeavesTheProjectGridAsItWas)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 4) });
    Tvl::Grid::Grid &grid = project.getGrid();
    const QByteArray before = gridBytes(grid);
    auto settings = settingsFor("TARVELIN - XYZ", "coarse.xyz");
    settings.ExportProjectGrid = false;
    settings.GridCellSize = 2.0;
    ExportGridded command(project, Tvl::Math::OrientedBox2D());
    ASSERT_TRUE(command.run(settings, nullptr)) << command.errorText().toStdString();
    // 4 pings x 2 rows of 1 m soundings: two 2 m cells; means of -4 and -5.
    const QStringList lines = sortedLines(bytesOf(m_dir.filePath(QStringLiteral("coarse.xyz"))));
    EXPECT_EQ(lines, (QStringList { "", "1001.00 1.00 -4.50", "1003.00 1.00 -4.50" }));
    EXPECT_DOUBLE_EQ(grid.cellSize(), 1.0);
    EXPECT_EQ(gridBytes(grid), before);
    EXPECT_EQ(bytesOf(project.getGridFilePath()), before);
}

// Line a's point file changed by another program after the import: replaced by line b's, removed,
// or cut inside its last ping. An export on a grid of its own cell size, of the whole grid or of
// the visible area over both lines, would lack a's soundings: it writes nothing and names a's
// file with its cause; a cut names the byte its last ping starts at.
TEST_F(ExportGriddedTest, APointFileChangedSinceTheImportStopsTheExportAndIsNamed)
{
    enum Change { Replaced, Removed, Cut };
    for (const Change change : { Replaced, Removed, Cut }) {
        for (const bool area : { false, true }) {
            SCOPED_TRACE(std::to_string(change) + (area ? " area" : " whole"));
            project.closeProject();
            QDir(folder()).removeRecursively();
            createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 4),
                makeFile(QStringLiteral("b.tvlres"), 1010.0, 4) });
            const QString a = pointFile(1);
            QString cause;
            if (change == Replaced) {
                const QString copy = a + QStringLiteral(".copy");
                ASSERT_TRUE(QFile::copy(pointFile(2), copy));
                ASSERT_EQ(::rename(QFile::encodeName(copy).constData(),
                              QFile::encodeName(a).constData()),
                    0);
                cause = QStringLiteral(" was replaced by another program since the project "
                                       "opened it: its soundings were not read.");
            } else if (change == Removed) {
                ASSERT_TRUE(QFile::remove(a));
                cause = QStringLiteral(" is gone (removed or renamed by another program): its "
                                       "soundings were not read.");
            } else {
                // Inside the last ping's record, as the project's index knows it.
                Tvl::Sp::FileQueryResults found;
                ASSERT_TRUE(project.getIndex().readPingsOfFile(found, 1));
                ASSERT_EQ(found.size(), 1u);
                ASSERT_EQ(found[0].values.size(), 4u);
                QFile file(a);
                const qint64 last = qint64(found[0].values.back().record.position);
                ASSERT_TRUE(file.resize(last + 4));
                cause = QStringLiteral(" changed while it was read (cut shorter, or its disk went "
                                       "away): the pings from byte %1 on were not read.")
                            .arg(last);
            }
            QFile::remove(m_dir.filePath(QStringLiteral("coarse.xyz")));
            QFile::remove(m_dir.filePath(QStringLiteral("coarse_VisibleArea.xyz")));
            auto settings = settingsFor("TARVELIN - XYZ", "coarse.xyz");
            settings.ExportProjectGrid = false;
            settings.GridCellSize = 2.0;
            if (area)
                settings.InputSelection = 6;
            ExportGridded command(
                project, Tvl::Math::OrientedBox2D(Tvl::Math::Rect2D(990.0, 10.0, 1030.0, -10.0)));
            EXPECT_FALSE(command.run(settings, nullptr));
            const QString text = command.errorText();
            EXPECT_TRUE(text.startsWith(QStringLiteral("The point file ")
                            + QDir::toNativeSeparators(a) + cause))
                << text.toStdString();
            EXPECT_EQ(text.count(QStringLiteral("The point file ")), 1) << text.toStdString();
            EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("coarse.xyz"))));
            EXPECT_FALSE(
                QFileInfo::exists(m_dir.filePath(QStringLiteral("coarse_VisibleArea.xyz"))));
        }
    }
}

// Line a's point file cut by an interrupted copy or sync after the import: to nothing, inside its
// header, inside its first ping, between two, or inside its last. An export of the whole grid or
// of the visible area over both lines would lack a's soundings: it writes nothing and names a's
// file as cut; the whole grid's names the byte its lost pings start at.
TEST_F(ExportGriddedTest, APointFileCutAnywhereStopsTheExportWithTheSameText)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 4),
        makeFile(QStringLiteral("b.tvlres"), 1010.0, 4) });
    const QByteArray whole = WriterFixtures::fileBytes(pointFile(1));
    const auto cuts = WriterFixtures::pointFileCuts(whole);
    ASSERT_EQ(cuts.size(), 8u);
    for (const auto &cut : cuts) {
        for (const bool area : { false, true }) {
            SCOPED_TRACE(cut.where + (area ? " area" : " whole"));
            project.closeProject();
            QDir(folder()).removeRecursively();
            createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 4),
                makeFile(QStringLiteral("b.tvlres"), 1010.0, 4) });
            const QString a = pointFile(1);
            ASSERT_EQ(WriterFixtures::fileBytes(a), whole);
            ASSERT_TRUE(QFile::resize(a, cut.left));
            QFile::remove(m_dir.filePath(QStringLiteral("coarse.xyz")));
            QFile::remove(m_dir.filePath(QStringLiteral("coarse_VisibleArea.xyz")));
            auto settings = settingsFor("TARVELIN - XYZ", "coarse.xyz");
            settings.ExportProjectGrid = false;
            settings.GridCellSize = 2.0;
            if (area)
                settings.InputSelection = 6;
            ExportGridded command(
                project, Tvl::Math::OrientedBox2D(Tvl::Math::Rect2D(990.0, 10.0, 1030.0, -10.0)));
            EXPECT_FALSE(command.run(settings, nullptr));
            const QString text = command.errorText();
            // The area's reading names the byte where the record it asked for is lost.
            const QString named = QStringLiteral("The point file ")
                + WriterFixtures::cutText(QDir::toNativeSeparators(a), cut);
            EXPECT_TRUE(text.startsWith(area ? named.left(named.lastIndexOf(QLatin1String("byte ")))
                                             : named + QLatin1Char('.')))
                << text.toStdString();
            EXPECT_EQ(text.count(QStringLiteral("The point file ")), 1) << text.toStdString();
            EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("coarse.xyz"))));
            EXPECT_FALSE(
                QFileInfo::exists(m_dir.filePath(QStringLiteral("coarse_VisibleArea.xyz"))));
        }
    }
}

// Line a's point file is there but does not open (a folder took its name): the whole grid's
// export and the area's both give the system's reason.
TEST_F(ExportGriddedTest, APointFileThatDoesNotOpenIsNamedWithTheSystemsReason)
{
    for (const bool area : { false, true }) {
        SCOPED_TRACE(area ? "area" : "whole");
        project.closeProject();
        QDir(folder()).removeRecursively();
        createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 4),
            makeFile(QStringLiteral("b.tvlres"), 1010.0, 4) });
        const QString a = pointFile(1);
        ASSERT_TRUE(QFile::remove(a));
        ASSERT_TRUE(QDir().mkdir(a));
        auto settings = settingsFor("TARVELIN - XYZ", "coarse.xyz");
        settings.ExportProjectGrid = false;
        settings.GridCellSize = 2.0;
        if (area)
            settings.InputSelection = 6;
        ExportGridded command(
            project, Tvl::Math::OrientedBox2D(Tvl::Math::Rect2D(990.0, 10.0, 1030.0, -10.0)));
        EXPECT_FALSE(command.run(settings, nullptr));
        EXPECT_TRUE(command.errorText().startsWith(QStringLiteral("The point file ")
            + QDir::toNativeSeparators(a)
            + QStringLiteral(" could not be opened (file to open is a directory): its soundings "
                             "were not read.")))
            << command.errorText().toStdString();
    }
}

// An inspection area loaded over a replaced line a, then the export of an area over line b
// alone: the export did not read a, so a does not stop it; one over a still names a.
TEST_F(ExportGriddedTest, AReplacedFileOutsideTheAreaDoesNotStopItsExport)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 4),
        makeFile(QStringLiteral("b.tvlres"), 1030.0, 4) });
    const QString a = pointFile(1);
    const QString copy = a + QStringLiteral(".copy");
    ASSERT_TRUE(QFile::copy(pointFile(2), copy));
    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(a).constData()), 0);
    project.setInspectionArea(
        true, Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(1002.0, 1.0), 6.0, 4.0, 0.0), nullptr);
    EXPECT_TRUE(project.inspection().insideBeams().empty());

    auto settings = settingsFor("TARVELIN - XYZ", "b.xyz");
    settings.ExportProjectGrid = false;
    settings.GridCellSize = 2.0;
    settings.InputSelection = 6;
    ExportGridded overB(
        project, Tvl::Math::OrientedBox2D(Tvl::Math::Rect2D(1025.0, 10.0, 1050.0, -10.0)));
    ASSERT_TRUE(overB.run(settings, nullptr)) << overB.errorText().toStdString();
    // 4 pings x 2 rows of 1 m soundings from x 1030: two 2 m cells; means of -4 and -5.
    EXPECT_EQ(sortedLines(bytesOf(m_dir.filePath(QStringLiteral("b.xyz")))),
        (QStringList { "", "1031.00 1.00 -4.50", "1033.00 1.00 -4.50" }));

    settings.OutputFile = m_dir.filePath(QStringLiteral("a.xyz"));
    ExportGridded overA(
        project, Tvl::Math::OrientedBox2D(Tvl::Math::Rect2D(995.0, 10.0, 1010.0, -10.0)));
    EXPECT_FALSE(overA.run(settings, nullptr));
    EXPECT_TRUE(overA.errorText().contains(QDir::toNativeSeparators(a)))
        << overA.errorText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("a.xyz"))));
}

TEST_F(ExportGriddedTest, GridFileThatCannotBeWrittenStopsBeforeTheGridIsCleared)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 4) });
    Tvl::Grid::Grid &grid = project.getGrid();
    const QByteArray before = gridBytes(grid);
    // A folder where the grid file goes: no file can replace it.
    ASSERT_TRUE(QFile::remove(project.getGridFilePath()));
    ASSERT_TRUE(QDir().mkpath(project.getGridFilePath()));
    auto settings = settingsFor("TARVELIN - XYZ", "coarse.xyz");
    settings.ExportProjectGrid = false;
    settings.GridCellSize = 2.0;
    ExportGridded command(project, Tvl::Math::OrientedBox2D());
    EXPECT_FALSE(command.run(settings, nullptr));
    EXPECT_TRUE(command.errorText().startsWith("The project grid could not be saved"))
        << command.errorText().toStdString();
    EXPECT_EQ(gridBytes(grid), before);
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("coarse.xyz"))));
}

TEST_F(ExportGriddedTest, SoundingFormatGetsAnEmptyGridAndLeavesTheProjectGridAlone)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 4) });
    Tvl::Grid::Grid &grid = project.getGrid();
    const QByteArray before = gridBytes(grid);
    ASSERT_TRUE(QFile::remove(project.getGridFilePath()));
    auto settings = settingsFor("TARVELIN - SHOALEST", "shoal.xyz");
    settings.ExportProjectGrid = false;
    settings.GridCellSize = 2.0;
    ExportGridded command(project, Tvl::Math::OrientedBox2D());
    ASSERT_TRUE(command.run(settings, nullptr)) << command.errorText().toStdString();
    const QStringList lines = sortedLines(bytesOf(m_dir.filePath(QStringLiteral("shoal.xyz"))));
    ASSERT_EQ(lines.size(), 3); // two 2 m cells and the end of the last line
    EXPECT_TRUE(lines[1].endsWith(" -4.00"));
    EXPECT_TRUE(lines[2].endsWith(" -4.00"));
    EXPECT_EQ(gridBytes(grid), before);
    EXPECT_FALSE(QFile::exists(project.getGridFilePath()));
}

namespace {

// LASzip is not on every machine: the gridded LAZ export writes plain LAS through the same
// point writer while a test runs.
class PlainLasPoints
{
public:
    PlainLasPoints()
    {
        Tvl::Grid::Export::GridExporterTvlCenterLaz::setPointExporterMaker(
            [] { return std::make_unique<Tvl::Decode::PointExporterLas>(false); });
    }
    ~PlainLasPoints() { Tvl::Grid::Export::GridExporterTvlCenterLaz::setPointExporterMaker({}); }
};

// The GPS time of every point of a LAS 1.2 file of format 3, by its x and y in millimetres.
std::map<std::pair<qint32, qint32>, double> gpsTimesOf(const QByteArray &bytes)
{
    std::map<std::pair<qint32, qint32>, double> times;
    if (bytes.size() < 227)
        return times;
    const quint32 first = qFromLittleEndian<quint32>(bytes.constData() + 96);
    const quint32 count = qFromLittleEndian<quint32>(bytes.constData() + 107);
    for (quint32 i = 0; i < count && first + 34 * (i + 1) <= quint32(bytes.size()); ++i) {
        const char *point = bytes.constData() + first + 34 * i;
        const quint64 bits = qFromLittleEndian<quint64>(point + 20);
        double gps = 0.0;
        std::memcpy(&gps, &bits, sizeof gps);
        times[{ qFromLittleEndian<qint32>(point), qFromLittleEndian<qint32>(point + 4) }] = gps;
    }
    return times;
}

} // namespace

TEST_F(ExportGriddedTest, LazPointsCarryTheNewestSoundingTimeOfTheirCell)
{
    // Soundings in the cells from x 1000 to 1001 and 1001 to 1002 (y 0 to 1), out of time order.
    const double t = 1.7e9;
    using WriterFixtures::makePing;
    const std::vector<Tvl::Data::PingResult> pings {
        makePing(t + 5, 1000.3, 0.5, { { { 1000.2, 0.5 }, -4.0 }, { { 1001.5, 0.5 }, -4.0 } }),
        makePing(t + 9, 1000.7, 0.5, { { { 1000.7, 0.5 }, -4.2 } }),
        makePing(t + 2, 1000.4, 0.5, { { { 1000.4, 0.5 }, -4.4 }, { { 1001.6, 0.5 }, -4.1 } }),
    };
    const QString file = sources() + QStringLiteral("/times.tvlres");
    ASSERT_TRUE(WriterFixtures::writeResultFile(file, pings));
    createProject({ file });
    // A cell no sounding of the project lies in.
    Tvl::Data::PingBeam lone;
    lone.easting = 1005.5;
    lone.northing = 0.5;
    lone.height = -6.0;
    project.getGrid().layer(0)->addValue(lone);

    const PlainLasPoints plain;
    ExportGridded command(project, Tvl::Math::OrientedBox2D());
    ASSERT_TRUE(command.run(settingsFor("TARVELIN - LAZ", "cells.laz"), nullptr))
        << command.errorText().toStdString();
    // Cell centres in millimetres from offsets of 0; GPS time = time - 315964800 + 18 - 1e9.
    const std::map<std::pair<qint32, qint32>, double> expected {
        { { 1000500, 500 }, 384035227.0 }, // t + 9
        { { 1001500, 500 }, 384035223.0 }, // t + 5
        { { 1005500, 500 }, -1315964782.0 }, // no time
    };
    EXPECT_EQ(gpsTimesOf(bytesOf(m_dir.filePath(QStringLiteral("cells.laz")))), expected);
}

// A GeoTIFF export over an earlier one leaves none of the overviews and statistics that
// gdaladdo and gdalinfo put beside the earlier file.
TEST_F(ExportGriddedTest, AGeoTiffReExportLeavesNoSideFileOfTheEarlierOne)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 3) });
    auto settings = settingsFor("GTiff", "grid.tif");
    settings.ExportRGB = false;
    ExportGridded command(project, Tvl::Math::OrientedBox2D());
    ASSERT_TRUE(command.run(settings, nullptr)) << command.errorText().toStdString();
    const QString file = settings.OutputFile;
    const auto tool = [](const char *program, const QStringList &arguments) {
        QProcess process;
        process.start(QString::fromLatin1(program), arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    tool("gdaladdo", { QStringLiteral("-q"), QStringLiteral("-ro"), file, QStringLiteral("2") });
    tool("gdalinfo", { QStringLiteral("-stats"), file });
    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".ovr")));
    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".aux.xml")));

    ASSERT_TRUE(command.run(settings, nullptr)) << command.errorText().toStdString();
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".ovr")));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".aux.xml")));
    const QString info = tool("gdalinfo", { file });
    EXPECT_TRUE(info.contains(QStringLiteral("Driver: GTiff"))) << info.toStdString();
    EXPECT_FALSE(info.contains(QStringLiteral("Overviews:"))) << info.toStdString();
    EXPECT_FALSE(info.contains(QStringLiteral("STATISTICS_"))) << info.toStdString();
}

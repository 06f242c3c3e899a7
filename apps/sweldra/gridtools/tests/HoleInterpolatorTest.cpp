#include "GridToolsFixture.h"
#include "PointFileCuts.h"
#include "util/widgets/AppStartup.h"

#include "decode/files/FileTypes.h"
#include "decode/registry/ReaderFactory.h"
#include "decode/sp/PointFileCache.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "gridtools/HoleInterpolator.h"
#include "store/Index.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

using GridToolsFixtures::GridToolsFixture;

namespace {

bool inGap(int x, int y, int x0, int y0)
{
    return x >= x0 && x < x0 + 5 && y >= y0 && y < y0 + 5;
}

std::vector<Tvl::Data::PingResult> readAll(const QString &path)
{
    std::vector<Tvl::Data::PingResult> pings;
    auto reader = Tvl::Decode::createResultFileReader(Tvl::Decode::FileType::TvlResult, {});
    if (!reader || !reader->open(path))
        return pings;
    Tvl::Data::PingResult ping;
    while (reader->readNextPing(ping))
        pings.push_back(ping);
    return pings;
}

} // namespace

class HoleInterpolatorTest : public GridToolsFixture
{
protected:
    void SetUp() override
    {
        GridToolsFixture::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        // The export goes to the suite's settings folder, under this test process's own home.
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Sweldra"));
        ASSERT_FALSE(Tvl::AppUtil::appSettingsFolder(true).isEmpty());
        QFile::remove(HoleInterpolator::exportPath());
        QDir(HoleInterpolator::exportPath()).removeRecursively();
    }
    void TearDown() override { QDir(HoleInterpolator::exportPath()).removeRecursively(); }

    // A project of two lines with a gap each, interpolated once; the first line's source.
    QString projectWithAnInterpolation()
    {
        const QString a = makeSurface("a.tvlres", 0, 0, 30, 30, -7.0,
            [](int x, int y) { return inGap(x, y, 10, 12); });
        createProject({ a,
            makeSurface("b.tvlres", 60, 0, 30, 30, -9.0,
                [](int x, int y) { return inGap(x, y, 70, 10); }) });
        EXPECT_EQ(HoleInterpolator(interpolationSettings(), project).interpolateGridHoles(nullptr), 2);
        return a;
    }
    static HoleInterpolationSettings interpolationSettings()
    {
        HoleInterpolationSettings settings;
        settings.SearchRadius = 10;
        return settings;
    }
    // A run over a new gap refused to append to the interpolation file changed since its import,
    // which stays as it is: what the run named.
    QStringList appendToTheChanged(const QString &file)
    {
        const QByteArray changed = bytesOf(file);
        AddFilesSetup add;
        add.files = QStringList { makeSurface("c.tvlres", 60, 60, 30, 30, -3.0,
            [](int x, int y) { return inGap(x, y, 70, 70); }) };
        add.projectName = project.getProjectName();
        EXPECT_EQ(project.addFiles(add, nullptr).status, 0);
        const quint64 mark = project.pointFileMark();
        EXPECT_EQ(HoleInterpolator(interpolationSettings(), project).interpolateGridHoles(nullptr), -1);
        EXPECT_EQ(bytesOf(file), changed);
        return project.unreadPointFiles(mark);
    }
    QString interpolationFile()
    {
        auto it = project.getIndex().findFileByName(HoleInterpolator::interpolatedPointsFileName);
        return it == project.getIndex().end() ? QString() : project.getIndex().getFilePath(it);
    }
};

TEST_F(HoleInterpolatorTest, PointsSitAtTheSubCellCentresFromTheSouthWest)
{
    using Tvl::Math::Point3D;
    auto same = [](const Point3D &a, const Point3D &b) { return a.x == b.x && a.y == b.y; };
    EXPECT_TRUE(same(HoleInterpolator::pointOffset(0, 1), Point3D(0.0, 0.0, 0.0)));
    const Point3D quarters[] = {{-0.25, -0.25, 0}, {0.25, -0.25, 0}, {-0.25, 0.25, 0}, {0.25, 0.25, 0}};
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(same(HoleInterpolator::pointOffset(k, 4), quarters[k])) << k;
    EXPECT_TRUE(same(HoleInterpolator::pointOffset(63, 64), Point3D(0.4375, 0.4375, 0.0)));
}

TEST_F(HoleInterpolatorTest, InverseDistanceFillsTheGapAndTheProjectImportsIt)
{
    createProject({makeSurface("a.tvlres", 0, 0, 30, 30, -7.0,
        [](int x, int y) { return inGap(x, y, 10, 12); })});
    HoleInterpolationSettings settings;
    settings.SearchRadius = 10;
    settings.PointsPerCell = 4;
    EXPECT_FALSE(project.hasInterpolatedPoints());
    HoleInterpolator interpolator(settings, project);
    ASSERT_EQ(interpolator.interpolateGridHoles(nullptr), 1);
    ASSERT_EQ(interpolator.pings().size(), 1u);
    EXPECT_EQ(interpolator.pings()[0].beams.size(), 100u);
    EXPECT_EQ(interpolator.pings()[0].pingNumber, 1);
    EXPECT_TRUE(project.hasInterpolatedPoints());

    const auto stored = readAll(interpolationFile());
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_EQ(stored[0].beams.size(), 100u);
    // The first cell (10, 16) row by row from its south-west quarter.
    EXPECT_NEAR(stored[0].beams[0].easting, 10.25, 1e-6);
    EXPECT_NEAR(stored[0].beams[0].northing, 16.25, 1e-6);
    EXPECT_NEAR(stored[0].beams[0].height, -7.0, 1e-6);
    auto cell = Tvl::Grid::ToolCellFinder(project.getGrid(), 0).valueAt(12.5, 14.5);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->count(), 4u);
    EXPECT_NEAR(cell->mean(), -7.0, 1e-6);

    // Nothing left to fill.
    HoleInterpolator again(settings, project);
    EXPECT_EQ(again.interpolateGridHoles(nullptr), 0);
}

TEST_F(HoleInterpolatorTest, AppendingKeepsEarlierPointsAndContinuesPingNumbers)
{
    createProject({makeSurface("a.tvlres", 0, 0, 30, 30, -7.0,
                       [](int x, int y) { return inGap(x, y, 10, 12); }),
        makeSurface("b.tvlres", 60, 0, 30, 30, -9.0, [](int x, int y) { return inGap(x, y, 70, 10); })});
    HoleInterpolationSettings settings;
    settings.SearchRadius = 10;
    ASSERT_EQ(HoleInterpolator(settings, project).interpolateGridHoles(nullptr), 2);
    auto first = readAll(interpolationFile());
    ASSERT_EQ(first.size(), 2u);

    // A third surface with its own gap; appending keeps the first two pings.
    AddFilesSetup add;
    add.files = QStringList{makeSurface("c.tvlres", 60, 60, 30, 30, -3.0,
        [](int x, int y) { return inGap(x, y, 70, 70); })};
    add.projectName = project.getProjectName();
    ASSERT_EQ(project.addFiles(add, nullptr).status, 0);
    ASSERT_EQ(HoleInterpolator(settings, project).interpolateGridHoles(nullptr), 1);
    auto both = readAll(interpolationFile());
    ASSERT_EQ(both.size(), 3u);
    EXPECT_EQ(both[0].pingNumber, first[0].pingNumber);
    EXPECT_EQ(both[1].pingNumber, first[1].pingNumber);
    EXPECT_EQ(both[2].pingNumber, 3);
    EXPECT_NEAR(both[2].beams[0].height, -3.0, 1e-6);
    EXPECT_EQ(project.getIndex().fileCount(), 4u);

    // The file grown by the append is whole to its readers: the rebuild, in this project and in
    // one opened again from its files, and the next append.
    quint64 mark = project.pointFileMark();
    EXPECT_EQ(project.rebuildGrid(nullptr, 0, false, 2, 1), 0u);
    EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty());
    const QString index = project.getIndexFilePath();
    ASSERT_TRUE(project.closeProject());
    ASSERT_EQ(project.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    mark = project.pointFileMark();
    EXPECT_EQ(project.rebuildGrid(nullptr, 0, false, 2, 1), 0u);
    EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty());
    add.files = QStringList { makeSurface(
        "d.tvlres", 0, 60, 30, 30, -5.0, [](int x, int y) { return inGap(x, y, 10, 70); }) };
    ASSERT_EQ(project.addFiles(add, nullptr).status, 0);
    ASSERT_EQ(HoleInterpolator(settings, project).interpolateGridHoles(nullptr), 1);
    EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty());
    EXPECT_EQ(readAll(interpolationFile()).size(), 4u);
}

TEST_F(HoleInterpolatorTest, AFailedExportKeepsTheEarlierInterpolation)
{
    createProject({makeSurface("a.tvlres", 0, 0, 30, 30, -7.0,
                       [](int x, int y) { return inGap(x, y, 10, 12); }),
        makeSurface("b.tvlres", 60, 0, 30, 30, -9.0, [](int x, int y) { return inGap(x, y, 70, 10); })});
    HoleInterpolationSettings settings;
    settings.SearchRadius = 10;
    // Select only the first gap by area, so that the second stays for the next run.
    HoleInterpolationAreas areas;
    areas.selectedArea.setRectXY(5.0, 5.0, 20.0, 20.0);
    settings.AreaSelection = 3;
    ASSERT_EQ(HoleInterpolator(settings, project, areas).interpolateGridHoles(nullptr), 1);
    const QByteArray before = bytesOf(interpolationFile());
    ASSERT_FALSE(before.isEmpty());

    // The export's place is taken by a folder: the write fails.
    QFile::remove(HoleInterpolator::exportPath());
    ASSERT_TRUE(QDir().mkpath(HoleInterpolator::exportPath()));
    settings.AreaSelection = 1;
    EXPECT_EQ(HoleInterpolator(settings, project).interpolateGridHoles(nullptr), -1);
    EXPECT_TRUE(project.hasInterpolatedPoints());
    EXPECT_EQ(bytesOf(interpolationFile()), before);
}

TEST_F(HoleInterpolatorTest, TriangulationAndAreaTriangulation)
{
    createProject({makeSurface("a.tvlres", 0, 0, 30, 30, -7.0,
        [](int x, int y) { return inGap(x, y, 10, 12); })});
    HoleInterpolationSettings settings;
    settings.InterpolationMethod = 1;
    HoleInterpolator holes(settings, project);
    ASSERT_EQ(holes.interpolateGridHoles(nullptr), 1);
    ASSERT_EQ(holes.pings().size(), 1u);
    EXPECT_EQ(holes.pings()[0].beams.size(), 25u);
    EXPECT_NEAR(holes.pings()[0].beams[12].height, -7.0, 1e-6);

    // Area triangulation: only the empty cells inside the area, points outside it never made.
    ProjectManagement &p = project;
    p.removeFiles({HoleInterpolator::interpolatedPointsFileName});
    ASSERT_EQ(p.rebuildGrid(nullptr, 1), 0u);
    HoleInterpolationAreas areas;
    areas.selectedArea.setRectXY(8.0, 10.0, 12.0, 20.0); // gap columns 10 and 11 inside
    settings.InterpolationMethod = 2;
    settings.AreaSelection = 3;
    settings.SearchRadius = 20;
    settings.PointsPerCell = 4;
    HoleInterpolator area(settings, p, areas);
    ASSERT_EQ(area.interpolateGridHoles(nullptr), 10);
    ASSERT_EQ(area.pings().size(), 1u);
    EXPECT_EQ(area.pings()[0].beams.size(), 40u);
    for (const auto &beam : area.pings()[0].beams)
        EXPECT_LT(beam.easting, 12.0);

    // Triangles longer than the range (1 cell) leave the points empty.
    p.removeFiles({HoleInterpolator::interpolatedPointsFileName});
    ASSERT_EQ(p.rebuildGrid(nullptr, 1), 0u);
    settings.SearchRadius = 1;
    HoleInterpolator short_(settings, p, areas);
    EXPECT_EQ(short_.interpolateGridHoles(nullptr), 10);
    EXPECT_TRUE(short_.pings().empty());
}

// Another program renames a copy of line a over the interpolation file after its import: the
// next appending run, for a new gap, takes none of a's soundings as earlier points, stops, and
// leaves the file at that place as it is; the cache names it.
// An earlier interpolation that another program replaced, or cut inside its last ping, is not
// appended to: the new file would take another file's pings, or lose those past the cut.
TEST_F(HoleInterpolatorTest, AnInterpolationFileReplacedSinceItsImportIsNotAppendedTo)
{
    const QString a = projectWithAnInterpolation();
    const QString file = interpolationFile();
    ASSERT_FALSE(file.isEmpty());
    const QString copy = file + QStringLiteral(".copy");
    ASSERT_TRUE(QFile::copy(a, copy));
    ASSERT_EQ(
        ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()), 0);
    const QStringList unread = appendToTheChanged(file);
    ASSERT_EQ(unread.size(), 1);
    EXPECT_TRUE(unread[0].contains(QDir::toNativeSeparators(file))) << unread[0].toStdString();
}

TEST_F(HoleInterpolatorTest, AnInterpolationFileCutSinceItsImportIsNotAppendedTo)
{
    projectWithAnInterpolation();
    const QString file = interpolationFile();
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(QFile::resize(file, QFileInfo(file).size() - 3));
    const QStringList unread = appendToTheChanged(file);
    ASSERT_FALSE(unread.isEmpty());
    for (const QString &text : unread)
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(file))) << text.toStdString();
}

// The interpolation file cut by an interrupted copy or sync after its import: to nothing, inside
// its header, inside its first ping, between two, or inside its last. The appending run takes
// nothing of it, stops, leaves it as it is and names it with the byte its lost pings start at, as
// every other cut.
TEST_F(HoleInterpolatorTest, AnInterpolationFileCutAnywhereIsNotAppendedToAndIsNamed)
{
    projectWithAnInterpolation();
    const auto cuts = WriterFixtures::pointFileCuts(bytesOf(interpolationFile()));
    ASSERT_EQ(cuts.size(), 8u);
    for (const auto &cut : cuts) {
        SCOPED_TRACE(cut.where);
        project.closeProject();
        QDir(folder()).removeRecursively();
        projectWithAnInterpolation();
        const QString file = interpolationFile();
        ASSERT_FALSE(file.isEmpty());
        ASSERT_TRUE(QFile::resize(file, cut.left));
        EXPECT_EQ(appendToTheChanged(file),
            QStringList { QStringLiteral("The point file ")
                + WriterFixtures::cutText(QDir::toNativeSeparators(file), cut)
                + QLatin1Char('.') });
    }
}

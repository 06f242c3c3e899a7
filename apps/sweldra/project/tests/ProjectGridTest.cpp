#include "project/AddFilesSetup.h"
#include "project/GridSlopeEstimator.h"
#include "project/InspectionAreaPoints.h"
#include "project/PointEditsExport.h"
#include "project/ProjectManagement.h"
#include "project/SpatialAccessor.h"

#include "PointFileCuts.h"
#include "WriterFixtures.h"

#include "decode/files/FileTypes.h"
#include "decode/sp/PingEditList.h"
#include "decode/sp/PingResultIterator.h"
#include "grid/GridFile.h"
#include "grid/GridLayerKind.h"
#include "grid/cells/Cell.h"
#include "grid/tools/CellIterator.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/updaters/GridUpdater.h"
#include "math/OrientedBox2D.h"
#include "store/Index.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

using WriterFixtures::makePing;

namespace {

struct CellContent
{
    uint32_t count = 0;
    uint32_t rejected = 0;
    double mean = 0.0;
};

using CellMap = std::map<std::pair<int32_t, int32_t>, CellContent>;

CellMap cellsOf(Tvl::Grid::Grid &grid, int32_t kind)
{
    CellMap cells;
    Tvl::Grid::CellIterator it(grid, Tvl::Math::Rect2D(), grid.indexOfLayerKind(kind));
    while (Tvl::Grid::Cell *cell = it.nextValid()) {
        if (cell->count() == 0 && cell->rejectedCount() == 0)
            continue;
        int32_t column = 0, row = 0;
        it.cellIndex(column, row);
        cells[{ column, row }] = { cell->count(), cell->rejectedCount(), cell->mean() };
    }
    return cells;
}

void expectSameCells(const CellMap &actual, const CellMap &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto &[key, want] : expected) {
        const auto found = actual.find(key);
        ASSERT_NE(found, actual.end()) << key.first << "," << key.second;
        EXPECT_EQ(found->second.count, want.count) << key.first << "," << key.second;
        EXPECT_EQ(found->second.rejected, want.rejected) << key.first << "," << key.second;
        if (want.count > 0) {
            EXPECT_NEAR(found->second.mean, want.mean, 1e-6) << key.first << "," << key.second;
        }
    }
}

using Beams = std::vector<std::pair<std::pair<double, double>, double>>;

class ProjectGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(sources()));
    }
    QString sources() const { return m_dir.path() + QStringLiteral("/src"); }
    QString folder() const { return m_dir.path() + QStringLiteral("/Pier"); }

    // Pings every 0.5 m from x0 to x1 (exclusive), soundings at y 0.3 and 1.3; every third
    // sounding rejected.
    QString makeLine(const QString &name, double x0, double x1, double depth)
    {
        std::vector<Tvl::Data::PingResult> pings;
        int n = 0;
        for (double x = x0; x < x1; x += 0.5, ++n) {
            Tvl::Data::PingResult ping = makePing(1.7e9 + n, x, 0.8,
                { { { x + 0.1, 0.3 }, depth - 0.01 * n }, { { x + 0.1, 1.3 }, depth - 1.0 } });
            if (n % 3 == 0)
                ping.beams[1].flags |= 0x01;
            pings.push_back(ping);
        }
        return write(name, pings);
    }
    QString write(const QString &name, const std::vector<Tvl::Data::PingResult> &pings)
    {
        const QString path = sources() + QLatin1Char('/') + name;
        EXPECT_TRUE(WriterFixtures::writeResultFile(path, pings));
        return path;
    }

    AddFilesSetup setup(const QStringList &files, bool newProject) const
    {
        AddFilesSetup s;
        s.parentFolder = m_dir.path();
        s.projectName = QStringLiteral("Pier");
        s.gridCellSize = 0.5;
        s.useIntensity = true;
        s.files = files;
        s.newProject = newProject;
        s.reimportExisting = !newProject;
        s.lastFolder = sources();
        return s;
    }

    // Three files: a (x 0..10), b overlapping it (x 5..15), c far off (x 100..105), and one
    // sounding of d in a's last column of cells but 0.39 m past a's extent.
    void makeProject(ProjectManagement &project)
    {
        m_a = makeLine(QStringLiteral("a.tvlres"), 0.0, 10.0, -4.0);
        const QString b = makeLine(QStringLiteral("b.tvlres"), 5.0, 15.0, -8.0);
        const QString c = makeLine(QStringLiteral("c.tvlres"), 100.0, 105.0, -2.0);
        const QString d = write(QStringLiteral("d.tvlres"),
            { makePing(1.8e9, 9.99, 0.4, { { { 9.99, 0.4 }, -3.0 } }) });
        AddFilesSetup s = setup({ m_a, b, c, d }, true);
        ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
    }

    // Every sounding of the file's last ping rejected, through the cache, as a user's edit is.
    static void rejectLastPing(ProjectManagement &project, int32_t fileId)
    {
        SpatialAccessor accessor(project, 3, QStringLiteral("Reject"), false);
        Tvl::Sp::FileQueryResults query;
        ASSERT_TRUE(accessor.getIndex().readPingsOfFile(query, fileId));
        auto pings = accessor.createPingIterator(query);
        Tvl::Data::PingResult last;
        while (pings->next())
            last = pings->ping();
        for (auto &beam : last.beams)
            beam.flags |= 0x01 | Tvl::Sp::PingEditList::EditedFlag;
        Tvl::Sp::PingEditList edits;
        edits.addPings(last);
        ASSERT_TRUE(accessor.writePingEdits(edits));
    }

    QTemporaryDir m_dir;
    QString m_a;
};

} // namespace

TEST_F(ProjectGridTest, ReimportRegridsItsAreaToTheWholeRebuildsCells)
{
    ProjectManagement project;
    makeProject(project);
    // a again, deeper and two pings shorter.
    makeLine(QStringLiteral("a.tvlres"), 0.0, 9.0, -5.0);
    AddFilesSetup again = setup({ m_a }, false);
    const AddFilesResult result = project.addFiles(again, nullptr);
    ASSERT_EQ(result.status, 0);
    ASSERT_FALSE(result.area.isNull());
    const CellMap depth = cellsOf(project.getGrid(), Tvl::Grid::LayerDefault);
    const CellMap intensity = cellsOf(project.getGrid(), Tvl::Grid::LayerIntensity);

    EXPECT_EQ(project.rebuildGrid(nullptr, 0), 0u);
    const CellMap rebuiltDepth = cellsOf(project.getGrid(), Tvl::Grid::LayerDefault);
    expectSameCells(depth, rebuiltDepth);
    expectSameCells(intensity, cellsOf(project.getGrid(), Tvl::Grid::LayerIntensity));
    // a (18 pings, 2 soundings) + b (20, 2) + c (10, 2) + d (1).
    uint32_t total = 0;
    for (const auto &[key, cell] : rebuiltDepth)
        total += cell.count + cell.rejected;
    EXPECT_EQ(total, 36u + 40u + 20u + 1u);
}

TEST_F(ProjectGridTest, ReimportReadsOnlyTheFilesInItsArea)
{
    ProjectManagement project;
    makeProject(project);
    // c is not read again: its cells survive its point file.
    ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("/c.tvlres")));
    AddFilesSetup again = setup({ m_a }, false);
    ASSERT_EQ(project.addFiles(again, nullptr).status, 0);
    Tvl::Grid::ToolCellFinder finder(project.getGrid(), 0);
    auto cell = finder.valueAt(100.1, 0.3);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->count() + cell->rejectedCount(), 1u);
    // The sounding of d in a's edge cell is counted once, with a's and b's.
    cell = finder.valueAt(9.99, 0.4);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->count() + cell->rejectedCount(), 3u);
}

TEST_F(ProjectGridTest, AreaUpdateRebuildsOnlyTheCellsItTouches)
{
    ProjectManagement project;
    makeProject(project);
    // A cell changed by hand outside the area stays as it is; the area's cells are rebuilt.
    Tvl::Grid::GridUpdater(project.getGrid(), 0).addPoint(12.1, 0.3, -50.0);
    Tvl::Grid::GridUpdater(project.getGrid(), 0).addPoint(2.1, 0.3, -50.0);
    ASSERT_TRUE(
        project.updateGridArea(nullptr, Tvl::Math::Rect2D(0.0, 2.0, 4.0, 0.0), false, false));
    EXPECT_TRUE(project.isGridDirty());
    Tvl::Grid::ToolCellFinder finder(project.getGrid(), 0);
    EXPECT_EQ(finder.valueAt(12.1, 0.3)->count(), 2u);
    EXPECT_EQ(finder.valueAt(2.1, 0.3)->count(), 1u);
    EXPECT_NEAR(finder.valueAt(2.1, 0.3)->mean(), -4.04, 1e-5);
}

TEST_F(ProjectGridTest, RebuildModesSwitchTheLayers)
{
    ProjectManagement project;
    makeProject(project);
    EXPECT_TRUE(project.isIntensityOn());
    EXPECT_FALSE(project.isCorrectedConfidenceOn());
    // Mode 2 switches on, 3 off, 1 keeps.
    EXPECT_EQ(project.rebuildGrid(nullptr, 0, false, 2, 3), 0u);
    EXPECT_TRUE(project.isCorrectedConfidenceOn());
    EXPECT_FALSE(project.isIntensityOn());
    EXPECT_TRUE(cellsOf(project.getGrid(), Tvl::Grid::LayerIntensity).empty());
    // Layer 2 holds the accepted soundings only.
    uint32_t accepted = 0;
    for (const auto &[key, cell] : cellsOf(project.getGrid(), Tvl::Grid::LayerDefault))
        accepted += cell.count;
    uint32_t corrected = 0;
    for (const auto &[key, cell] : cellsOf(project.getGrid(), Tvl::Grid::LayerCorrectedConfidence))
        corrected += cell.count + cell.rejected;
    EXPECT_EQ(corrected, accepted);
    EXPECT_EQ(project.rebuildGrid(nullptr, 0, false, 1, 1), 0u);
    EXPECT_TRUE(project.isCorrectedConfidenceOn());
    EXPECT_FALSE(project.isIntensityOn());
}

// Soundings of a layer, accepted and rejected.
uint32_t soundingsOf(Tvl::Grid::Grid &grid, int32_t kind)
{
    uint32_t soundings = 0;
    for (const auto &[key, cell] : cellsOf(grid, kind))
        soundings += cell.count + cell.rejected;
    return soundings;
}

// Line b's point file renamed over line a's by another program after the open: the rebuild reads
// b once, counts a problem, still writes the grid and names a's file.
// b: 20 pings of 2 soundings (7 rejected), c: 10 pings of 2 (4 rejected), d: 1 sounding.
TEST_F(ProjectGridTest, RebuildLeavesOutAPointFileReplacedSinceTheOpen)
{
    QString indexPath;
    {
        ProjectManagement made;
        makeProject(made);
        indexPath = made.getIndexFilePath();
    }
    ProjectManagement project;
    ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    QString a, b;
    for (auto it = project.getIndex().entries().begin(); it != project.getIndex().entries().end();
         ++it) {
        const QString path = project.getIndex().getFilePath(it);
        if (QFileInfo(path).completeBaseName() == QStringLiteral("a"))
            a = path;
        if (QFileInfo(path).completeBaseName() == QStringLiteral("b"))
            b = path;
    }
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    const QString copy = b + QStringLiteral(".copy");
    ASSERT_TRUE(QFile::copy(b, copy));
    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(a).constData()), 0);
    project.takeNotices();

    // One problem for the depths, one for the corrected layer.
    quint64 mark = project.pointFileMark();
    EXPECT_EQ(project.rebuildGrid(nullptr, 1, false, 2, 1), 2u);
    const QStringList notices = project.unreadPointFiles(mark);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains(QDir::toNativeSeparators(a)))
        << notices.first().toStdString();
    EXPECT_TRUE(notices.first().contains(QStringLiteral("replaced"))) << notices.first().toStdString();

    Tvl::Grid::Grid saved;
    ASSERT_TRUE(Tvl::Grid::GridFile(saved).read(project.getGridFilePath(), nullptr));
    EXPECT_EQ(soundingsOf(saved, Tvl::Grid::LayerDefault), 40u + 20u + 1u);
    EXPECT_EQ(soundingsOf(saved, Tvl::Grid::LayerCorrectedConfidence), 33u + 16u + 1u);

    // The corrected layer alone reads through the same check; an area update and a view's load
    // read through the cache: each meets the file itself.
    mark = project.pointFileMark();
    EXPECT_FALSE(project.rebuildCorrectedConfidenceLayer(nullptr));
    EXPECT_EQ(project.unreadPointFiles(mark), notices);
    EXPECT_EQ(soundingsOf(project.getGrid(), Tvl::Grid::LayerCorrectedConfidence), 50u);
    mark = project.pointFileMark();
    ASSERT_TRUE(project.updateGridArea(
        nullptr, Tvl::Math::Rect2D(-10.0, 10.0, 120.0, -10.0), true, false));
    EXPECT_EQ(soundingsOf(project.getGrid(), Tvl::Grid::LayerDefault), 40u + 20u + 1u);
    EXPECT_EQ(project.unreadPointFiles(mark), notices);
    mark = project.pointFileMark();
    project.setInspectionArea(
        true, Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(2.5, 0.8), 4.0, 2.0, 0.0), nullptr);
    EXPECT_TRUE(project.inspection().insideBeams().empty());
    EXPECT_EQ(project.unreadPointFiles(mark), notices);
    // A read that does not reach a meets nothing.
    mark = project.pointFileMark();
    project.setInspectionArea(
        true, Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(500.0, 500.0), 4.0, 2.0, 0.0), nullptr);
    EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty());
    EXPECT_TRUE(project.takeNotices().isEmpty());
}

// Line a's point file cut by an interrupted copy while the project is open: to nothing, inside
// its header, inside its first ping, between two, or inside its last. The rebuild, its corrected
// layer alone, an area update and a view's load each count it and name it as cut; the whole-file
// readers name the byte its lost pings start at.
TEST_F(ProjectGridTest, EveryReaderNamesAPointFileCutAnywhere)
{
    ProjectManagement made;
    makeProject(made);
    QString a;
    for (auto it = made.getIndex().entries().begin(); it != made.getIndex().entries().end(); ++it) {
        if (QFileInfo(made.getIndex().getFilePath(it)).completeBaseName() == QStringLiteral("a"))
            a = made.getIndex().getFilePath(it);
    }
    ASSERT_FALSE(a.isEmpty());
    const QByteArray whole = WriterFixtures::fileBytes(a);
    const QString indexPath = made.getIndexFilePath();
    ASSERT_TRUE(made.closeProject());
    const auto cuts = WriterFixtures::pointFileCuts(whole);
    ASSERT_EQ(cuts.size(), 8u);
    for (const auto &cut : cuts) {
        SCOPED_TRACE(cut.where);
        {
            QFile file(a);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(whole), whole.size());
        }
        ProjectManagement project;
        ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        ASSERT_TRUE(QFile::resize(a, cut.left));
        const QStringList named { QStringLiteral("The point file ")
            + WriterFixtures::cutText(QDir::toNativeSeparators(a), cut) + QLatin1Char('.') };

        quint64 mark = project.pointFileMark();
        EXPECT_EQ(project.rebuildGrid(nullptr, 0, false, 2, 1), 2u);
        EXPECT_EQ(project.unreadPointFiles(mark), named);
        mark = project.pointFileMark();
        EXPECT_FALSE(project.rebuildCorrectedConfidenceLayer(nullptr));
        EXPECT_EQ(project.unreadPointFiles(mark), named);
        // Through the cache: the byte where the record asked for is lost.
        const QString cutPrefix = named.first().left(named.first().lastIndexOf(QLatin1String("byte ")));
        mark = project.pointFileMark();
        ASSERT_TRUE(project.updateGridArea(
            nullptr, Tvl::Math::Rect2D(-10.0, 10.0, 120.0, -10.0), true, false));
        QStringList unread = project.unreadPointFiles(mark);
        ASSERT_EQ(unread.size(), 1);
        EXPECT_TRUE(unread.first().startsWith(cutPrefix)) << unread.first().toStdString();
        mark = project.pointFileMark();
        // Over the whole of a, its last ping too.
        project.setInspectionArea(
            true, Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(5.0, 0.5), 12.0, 3.0, 0.0), nullptr);
        unread = project.unreadPointFiles(mark);
        ASSERT_EQ(unread.size(), 1);
        EXPECT_TRUE(unread.first().startsWith(cutPrefix)) << unread.first().toStdString();
        project.takeNotices();
        project.closeProject(ProjectManagement::Closing::WriteNothing);
    }
}

// Line a's point file as the project's own writers leave it: edited in place (a reject through
// the cache, as every filter, shift and edit writes), then read by a project opened again from
// its files. The whole-file readers find every file whole, and the edit in the grid.
TEST_F(ProjectGridTest, AFileEditedInPlaceIsReadWhole)
{
    QString indexPath;
    QString a;
    QByteArray before;
    {
        ProjectManagement project;
        makeProject(project);
        indexPath = project.getIndexFilePath();
        const auto entry = project.getIndex().findFileByName(QStringLiteral("a.tvlres"));
        ASSERT_NE(entry, project.getIndex().end());
        a = project.getIndex().getFilePath(entry);
        before = WriterFixtures::fileBytes(a);
        rejectLastPing(project, entry->first);
        ASSERT_TRUE(project.closeProject());
    }
    const QByteArray edited = WriterFixtures::fileBytes(a);
    ASSERT_EQ(edited.size(), before.size());
    ASSERT_NE(edited, before);

    ProjectManagement project;
    ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    const quint64 mark = project.pointFileMark();
    EXPECT_EQ(project.rebuildGrid(nullptr, 0, false, 2, 1), 0u);
    EXPECT_TRUE(project.rebuildCorrectedConfidenceLayer(nullptr));
    EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty());
    // a's last ping at x 9.5: both soundings rejected, one of b's there too.
    Tvl::Grid::ToolCellFinder finder(project.getGrid(), 0);
    const auto cell = finder.valueAt(9.6, 0.3);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->rejectedCount(), 1u);
}

// A line whose file lay in the project folder when it was added is its own point file: Export
// Edits writes the project's edits into it in place. The whole-file readers of a project opened
// again find it whole.
TEST_F(ProjectGridTest, APointFileEditsWereExportedIntoIsReadWhole)
{
    QString indexPath;
    QString e;
    QByteArray before;
    {
        ProjectManagement project;
        makeProject(project);
        indexPath = project.getIndexFilePath();
        e = folder() + QStringLiteral("/e.tvlres");
        ASSERT_TRUE(QFile::copy(makeLine(QStringLiteral("e.tvlres"), 20.0, 30.0, -6.0), e));
        AddFilesSetup more = setup({ e }, false);
        ASSERT_EQ(project.addFiles(more, nullptr).status, 0);
        const auto entry = project.getIndex().findFileByName(QStringLiteral("e.tvlres"));
        ASSERT_NE(entry, project.getIndex().end());
        ASSERT_EQ(project.getIndex().getFilePath(entry), e);
        before = WriterFixtures::fileBytes(e);
        rejectLastPing(project, entry->first);
        PointEditsExport exporter(
            { { entry->first, Tvl::Decode::FileType::TvlResult, e } }, { 1 }, false);
        ASSERT_TRUE(exporter.run(project, nullptr))
            << exporter.messages().join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(project.closeProject());
    }
    const QByteArray exported = WriterFixtures::fileBytes(e);
    ASSERT_EQ(exported.size(), before.size());
    ASSERT_NE(exported, before);

    ProjectManagement project;
    ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    const quint64 mark = project.pointFileMark();
    EXPECT_EQ(project.rebuildGrid(nullptr, 0, false, 2, 1), 0u);
    EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty());
}

// A project of a version that kept no spatial index beside its point files (or one lost since):
// the whole-file readers find every whole file whole, and still name a file cut inside its
// header, at its end or inside a ping. One cut between two pings reads as whole there: nothing
// else tells where its records end.
TEST_F(ProjectGridTest, AProjectWithoutSpatialFilesRebuildsAndNamesTheCutsItCanTell)
{
    ProjectManagement made;
    makeProject(made);
    const QString a
        = made.getIndex().getFilePath(made.getIndex().findFileByName(QStringLiteral("a.tvlres")));
    const QByteArray whole = WriterFixtures::fileBytes(a);
    const QString indexPath = made.getIndexFilePath();
    ASSERT_TRUE(made.closeProject());
    const QStringList spatial
        = QDir(folder()).entryList({ QStringLiteral("*.spatial") }, QDir::Files);
    ASSERT_EQ(spatial.size(), 4);
    for (const QString &name : spatial)
        ASSERT_TRUE(QFile::remove(folder() + QLatin1Char('/') + name));

    std::vector<WriterFixtures::PointFileCut> cuts { { "whole", whole.size(), -1 } };
    for (const auto &cut : WriterFixtures::pointFileCuts(whole))
        cuts.push_back(cut);
    for (const auto &cut : cuts) {
        SCOPED_TRACE(cut.where);
        {
            QFile file(a);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(whole), whole.size());
        }
        ASSERT_TRUE(QFile::resize(a, cut.left));
        ProjectManagement project;
        ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        const bool told = cut.lostFrom >= 0 && cut.where != "between two whole pings";
        const QStringList named = told ? QStringList { QStringLiteral("The point file ")
            + WriterFixtures::cutText(QDir::toNativeSeparators(a), cut) + QLatin1Char('.') }
                                       : QStringList();
        const quint64 mark = project.pointFileMark();
        EXPECT_EQ(project.rebuildGrid(nullptr, 0, false, 2, 1), told ? 2u : 0u);
        EXPECT_EQ(project.unreadPointFiles(mark), named);
        project.takeNotices();
        project.closeProject(ProjectManagement::Closing::WriteNothing);
    }
}

TEST_F(ProjectGridTest, CorrectedConfidenceAreaMatchesTheWholeLayer)
{
    ProjectManagement project;
    makeProject(project);
    ASSERT_EQ(project.rebuildGrid(nullptr, 0, false, 2, 1), 0u);
    const CellMap whole = cellsOf(project.getGrid(), Tvl::Grid::LayerCorrectedConfidence);
    ASSERT_FALSE(whole.empty());
    ASSERT_TRUE(
        project.updateGridArea(nullptr, Tvl::Math::Rect2D(3.0, 1.0, 11.0, 0.0), false, false));
    expectSameCells(cellsOf(project.getGrid(), Tvl::Grid::LayerCorrectedConfidence), whole);
}

TEST_F(ProjectGridTest, NewCellSizeResamplesTheReferenceLayer)
{
    ProjectManagement project;
    makeProject(project);
    const int32_t reference = project.getGrid().indexOfLayerKind(Tvl::Grid::LayerReference);
    {
        // Four 0.5 m cells of one 1 m cell: depths 1, 2, 3, 6.
        Tvl::Grid::GridUpdater updater(project.getGrid(), reference);
        updater.addPoint(20.25, 20.25, -1.0);
        updater.addPoint(20.75, 20.25, -2.0);
        updater.addPoint(20.25, 20.75, -3.0);
        updater.addPoint(20.75, 20.75, -6.0);
    }
    ASSERT_TRUE(project.hasReferenceLayerData());
    EXPECT_EQ(project.rebuildGrid(nullptr, 0, true, 1, 1, 1.0), 0u);
    EXPECT_DOUBLE_EQ(project.getGrid().cellSize(), 1.0);
    const CellMap cells = cellsOf(project.getGrid(), Tvl::Grid::LayerReference);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells.begin()->second.count, 4u);
    EXPECT_NEAR(cells.begin()->second.mean, -3.0, 1e-9);
    // The soundings are in 1 m cells now: a's first two pings share cell (0, 0).
    Tvl::Grid::ToolCellFinder finder(project.getGrid(), 0);
    EXPECT_EQ(finder.valueAt(0.1, 0.3)->count() + finder.valueAt(0.1, 0.3)->rejectedCount(), 2u);
}

TEST_F(ProjectGridTest, CancelledResampleKeepsTheReferenceLayer)
{
    ProjectManagement project;
    makeProject(project);
    const int32_t reference = project.getGrid().indexOfLayerKind(Tvl::Grid::LayerReference);
    Tvl::Grid::GridUpdater(project.getGrid(), reference).addPoint(20.25, 20.25, -1.0);
    class CancelAtOnce : public Tvl::Util::IProgress
    {
    public:
        bool setProgress(int) override { return true; }
        bool isCancelled() override { return true; }
    } cancel;
    EXPECT_GE(project.rebuildGrid(&cancel, 0, true, 1, 1, 2.0), 1u);
    const CellMap cells = cellsOf(project.getGrid(), Tvl::Grid::LayerReference);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_NEAR(cells.begin()->second.mean, -1.0, 1e-9);
}

TEST_F(ProjectGridTest, ClearAllWithoutReferenceDataDropsTheGrid)
{
    ProjectManagement project;
    makeProject(project);
    ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("/c.tvlres")));
    // Clear all rebuilds without c; without clear all the reference layer stays.
    EXPECT_EQ(project.rebuildGrid(nullptr, 1, true, 1, 1), 1u);
    Tvl::Grid::ToolCellFinder finder(project.getGrid(), 0);
    EXPECT_FALSE(finder.valueAt(100.1, 0.3) && finder.valueAt(100.1, 0.3)->count() > 0);
    EXPECT_TRUE(finder.valueAt(0.1, 0.3));
}

// A plane z = 0.5 x - 0.25 y over a 5 x 5 block of 1 m cells: the slopes are those of the
// plane wherever a cell has both neighbours, one-sided at the edges.
TEST(GridSlopeEstimatorTest, SlopesOfAPlane)
{
    Tvl::Grid::Grid grid(1.0);
    {
        Tvl::Grid::GridUpdater updater(grid, 0);
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                updater.addPoint(c + 0.5, r + 0.5, 0.5 * (c + 0.5) - 0.25 * (r + 0.5));
        updater.addPoint(50.5, 50.5, -3.0);
    }
    GridSlopeEstimator slopes(grid);
    int32_t column = 0, row = 0;
    ASSERT_TRUE(grid.cellIndexAt(2.5, 2.5, column, row));
    const CellSlope inner = slopes.slopeOf(column, row);
    EXPECT_FLOAT_EQ(inner.slopeX, 0.5f);
    EXPECT_FLOAT_EQ(inner.slopeY, -0.25f);
    EXPECT_DOUBLE_EQ(inner.centreX, 2.5);
    EXPECT_DOUBLE_EQ(inner.centreY, 2.5);
    ASSERT_TRUE(grid.cellIndexAt(0.5, 4.5, column, row));
    const CellSlope corner = slopes.slopeOf(column, row);
    EXPECT_FLOAT_EQ(corner.slopeX, 0.5f);
    EXPECT_FLOAT_EQ(corner.slopeY, -0.25f);
    // A beam 0.3 m east and 0.2 m north of its cell's centre lies on the plane: moved onto
    // the centre's height.
    ASSERT_TRUE(grid.cellIndexAt(2.5, 2.5, column, row));
    EXPECT_NEAR(slopes.correctedHeight(2.8, 2.7, 0.5 * 2.8 - 0.25 * 2.7, column, row), 0.625, 1e-6);
    // A lone cell: no slope, the height unchanged.
    ASSERT_TRUE(grid.cellIndexAt(50.5, 50.5, column, row));
    const CellSlope lone = slopes.slopeOf(column, row);
    EXPECT_EQ(lone.slopeX, 0.0f);
    EXPECT_EQ(lone.slopeY, 0.0f);
    EXPECT_DOUBLE_EQ(slopes.correctedHeight(50.7, 50.1, -3.0, column, row), -3.0);
}

TEST_F(ProjectGridTest, RefreshedCellsTakeTheEditedPoints)
{
    ProjectManagement project;
    makeProject(project);
    ASSERT_EQ(project.rebuildGrid(nullptr, 0, false, 2, 1), 0u);
    // Every ping of a and b in memory, as an inspection area would hold them; one sounding of
    // a in cell (2.5, 0.3) rejected by hand.
    std::vector<Tvl::Data::PingResult> pings;
    for (const QString &name : { QStringLiteral("a.tvlres"), QStringLiteral("b.tvlres") }) {
        for (const Tvl::Data::PingResult &ping :
            WriterFixtures::readResultFile(folder() + QLatin1Char('/') + name))
            pings.push_back(ping);
    }
    int32_t column = 0, row = 0;
    ASSERT_TRUE(project.getGrid().cellIndexAt(2.1, 0.3, column, row));
    bool edited = false;
    for (Tvl::Data::PingResult &ping : pings) {
        for (Tvl::Data::PingBeam &beam : ping.beams) {
            if (!edited && std::abs(beam.easting - 2.1) < 1e-6
                && std::abs(beam.northing - 0.3) < 1e-6) {
                beam.flags |= 0x01;
                edited = true;
            }
        }
    }
    ASSERT_TRUE(edited);
    std::vector<const Tvl::Data::PingResult *> loaded;
    for (const Tvl::Data::PingResult &ping : pings)
        loaded.push_back(&ping);
    // Junk in a cell of the set and in one outside it.
    Tvl::Grid::GridUpdater(project.getGrid(), 0).addPoint(2.1, 0.3, -50.0);
    Tvl::Grid::GridUpdater(project.getGrid(), 0).addPoint(7.1, 1.3, -50.0);
    project.setGridDirty(false);
    EXPECT_FALSE(project.refreshCells({}, loaded));
    EXPECT_FALSE(project.isGridDirty());
    ASSERT_TRUE(project.refreshCells({ { column, row } }, loaded));
    EXPECT_TRUE(project.isGridDirty());
    Tvl::Grid::ToolCellFinder finder(project.getGrid(), 0);
    EXPECT_EQ(finder.valueAt(2.1, 0.3)->count(), 0u);
    EXPECT_EQ(finder.valueAt(2.1, 0.3)->rejectedCount(), 1u);
    EXPECT_EQ(finder.valueAt(7.1, 1.3)->count() + finder.valueAt(7.1, 1.3)->rejectedCount(), 3u);
    // Layer 2 of the cell and its neighbours as a whole rebuild from the edited points gives.
    const CellMap refreshed = cellsOf(project.getGrid(), Tvl::Grid::LayerCorrectedConfidence);
    EXPECT_EQ(refreshed.count({ column, row }), 0u);
    ASSERT_EQ(refreshed.count({ column + 1, row }), 1u);
    EXPECT_EQ(refreshed.at({ column + 1, row }).count, 1u);
}

TEST_F(ProjectGridTest, AreaGridAndSoundingCount)
{
    ProjectManagement project;
    makeProject(project);
    // a and b over x 5..10, y 0..2: 10 pings of a, 10 of b, 2 soundings each, d's one.
    const Tvl::Math::OrientedBox2D box(Tvl::Math::Rect2D(5.0, 2.0, 10.0, 0.0));
    EXPECT_EQ(project.getSoundingCountInBox(box), 41u);
    Tvl::Grid::Grid target;
    ASSERT_TRUE(
        project.buildAreaGrid(target, 1.0, Tvl::Math::Rect2D(5.0, 2.0, 10.0, 0.0), true, nullptr));
    EXPECT_DOUBLE_EQ(target.cellSize(), 1.0);
    // Anchored on the project grid's origin.
    EXPECT_DOUBLE_EQ(
        target.partitionGeometry().originX(), project.getGrid().partitionGeometry().originX());
    uint32_t total = 0;
    for (const auto &[key, cell] : cellsOf(target, Tvl::Grid::LayerDefault))
        total += cell.count + cell.rejected;
    // Whole pings are taken: every ping whose footprint meets the area.
    EXPECT_GE(total, 41u);
    EXPECT_FALSE(project.hasInterpolatedPoints());
    EXPECT_EQ(project.getInterpolatedPointsFileId(), 0);
}

TEST_F(ProjectGridTest, RemovingInterpolationDropsItsFileAndRebuilds)
{
    ProjectManagement project;
    makeProject(project);
    const QString interpolated = write(QStringLiteral("InterpolatedPoints.SW.tvlres"),
        { makePing(1.9e9, 50.0, 0.5, { { { 50.1, 0.5 }, -7.0 } }) });
    AddFilesSetup s = setup({ interpolated }, false);
    ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
    ASSERT_TRUE(project.hasInterpolatedPoints());
    const int32_t id = project.getInterpolatedPointsFileId();
    EXPECT_EQ(id, 5);
    Tvl::Grid::Grid without;
    ASSERT_TRUE(project.buildAreaGrid(
        without, 0.0, Tvl::Math::Rect2D(49.0, 1.0, 51.0, 0.0), false, nullptr));
    EXPECT_TRUE(cellsOf(without, Tvl::Grid::LayerDefault).empty());
    project.removeInterpolation(nullptr);
    EXPECT_FALSE(project.hasInterpolatedPoints());
    EXPECT_EQ(project.getIndex().fileCount(), 4u);
    Tvl::Grid::ToolCellFinder finder(project.getGrid(), 0);
    const auto cell = finder.valueAt(50.1, 0.5);
    EXPECT_FALSE(cell && cell->count() > 0);
}

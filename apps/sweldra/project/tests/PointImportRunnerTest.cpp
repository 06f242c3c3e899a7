/*
 * Runs the point import on small files and checks what it leaves in the index, the grid and the
 * context. The fixture keeps one index and one grid for a whole test, so a second run sees what
 * the first registered, while the context is made anew for each run and carries only that run's
 * results. New files are merged into the grid at once; a reimported file only reports the area to
 * be regridded. Free space is supplied by the test, so results do not depend on the disk.
 */
#include "project/PointImportRunner.h"

#include "WriterFixtures.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "store/Index.h"
#include "util/IProgress.h"
#include "writers/PointImportOptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

using WriterFixtures::makePing;

namespace {

// Cancels through the return value of setProgress once percent reaches cancelAt; a negative
// cancelAt never cancels. isCancelled stays false, so a stop in these tests can only come from
// that return value. A last of -1 means no progress was reported.
class CountingProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        last = percent;
        return cancelAt >= 0 && percent >= cancelAt;
    }
    void setText(const QString &text) override { texts << text; }
    bool isCancelled() override { return false; }
    int last = -1;
    int cancelAt = -1;
    QStringList texts;
};

// The context holds pointers to the grid, index, options and file list, so these are members that
// outlive the run and can be examined after it.
class PointImportRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_sources = m_dir.filePath(QStringLiteral("sources"));
        ASSERT_TRUE(QDir().mkpath(m_sources));
        ASSERT_TRUE(m_index.create(m_dir.path(), QStringLiteral("P")));
        m_project = m_dir.filePath(QStringLiteral("P"));
        m_grid.setOrigin(64.0, 64.0, 1.0, false);
    }

    // Ten pings along x at y = 200, two beams each: cells (x, 195) and (x, 205).
    QString makeFile(const QString &name, double x0, double depth)
    {
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = 0; p < 10; ++p)
            pings.push_back(makePing(1.7e9 + p, x0 + p + 0.5, 200.0,
                { { { x0 + p + 0.5, 195.5 }, depth }, { { x0 + p + 0.5, 205.5 }, depth } }));
        const QString path = m_sources + QLatin1Char('/') + name;
        // EXPECT is used because the ASSERT macros return without a value and so compile only in
        // functions returning void.
        EXPECT_TRUE(WriterFixtures::writeResultFile(path, pings));
        return path;
    }

    int run(QStringList files, CountingProgress *progress = nullptr, double freeSpace = 1e15)
    {
        // A fresh context keeps skipped files, point totals and the regrid area of an earlier run
        // out of this one's results.
        m_context = PointImportContext();
        m_context.grid = &m_grid;
        m_context.index = &m_index;
        m_context.options = &m_options;
        m_files = files;
        m_context.files = &m_files;
        m_context.projectFolder = m_project;
        PointImportRunner runner;
        runner.setFreeSpaceSource([freeSpace](const QString &) { return freeSpace; });
        return runner.run(m_context, progress);
    }

    uint32_t countAt(double x, double y)
    {
        // Accepted and rejected soundings are added up, and a cell that does not exist counts as
        // 0.
        auto cell = Tvl::Grid::ToolCellFinder(m_grid, 0).valueAt(x, y);
        return cell ? cell->count() + cell->rejectedCount() : 0u;
    }

    QTemporaryDir m_dir;
    QString m_sources;
    QString m_project;
    Tvl::Sp::Index m_index;
    Tvl::Grid::Grid m_grid { 1.0 };
    PointImportOptions m_options;
    QStringList m_files;
    PointImportContext m_context;
};

} // namespace

TEST_F(PointImportRunnerTest, ImportsRegistersSortedAndMergesCells)
{
    // The files are passed in reverse order, so ids that merely followed the list would give
    // line10 the id 1.
    const QString b = makeFile(QStringLiteral("line10.tvlres"), 100.0, -8.0);
    const QString a = makeFile(QStringLiteral("line1.tvlres"), 100.0, -6.0);
    CountingProgress progress;
    // The import may change the global pool's thread limit while it runs, but must put it back;
    // the test for too little space checks the same on an early return.
    const int found = QThreadPool::globalInstance()->maxThreadCount();
    ASSERT_EQ(run({ b, a }, &progress), PointImportRunner::Done);
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), found);
    EXPECT_EQ(progress.last, 100);
    EXPECT_TRUE(progress.texts.isEmpty()); // no QPD file
    // 2 files of 10 pings with 2 soundings each.
    EXPECT_EQ(m_context.totalPoints, 40u);
    EXPECT_TRUE(m_context.skippedFiles.isEmpty());
    EXPECT_TRUE(m_context.regridArea.isNull());
    ASSERT_EQ(m_index.fileCount(), 2u);
    // Sorted by name before the ids are given: line1 first.
    EXPECT_EQ(m_index.find(1)->second.name, std::wstring(L"line1.tvlres"));
    EXPECT_EQ(m_index.find(2)->second.name, std::wstring(L"line10.tvlres"));
    EXPECT_EQ(m_index.find(1)->second.pointCount, 20u);
    // Both files' soundings in one cell each.
    EXPECT_EQ(countAt(100.5, 195.5), 2u);
    EXPECT_EQ(countAt(109.5, 205.5), 2u);
    // The pings end at x = 109.5, so the next cell stays empty.
    EXPECT_EQ(countAt(110.5, 205.5), 0u);
}

TEST_F(PointImportRunnerTest, ReimportMatchesTheWholeStoredName)
{
    // The longer name is stored first, so a match on the beginning of the name would wrongly take
    // line1 for a reimport of line10.
    const QString ten = makeFile(QStringLiteral("line10.tvlres"), 100.0, -8.0);
    ASSERT_EQ(run({ ten }), PointImportRunner::Done);
    ASSERT_EQ(m_index.fileCount(), 1u);
    // line1 is not line10: a new entry, line10's stays as it was.
    const QString one = makeFile(QStringLiteral("line1.tvlres"), 300.0, -6.0);
    ASSERT_EQ(run({ one }), PointImportRunner::Done);
    ASSERT_EQ(m_index.fileCount(), 2u);
    EXPECT_EQ(m_index.find(2)->second.name, std::wstring(L"line1.tvlres"));
    EXPECT_TRUE(m_context.regridArea.isNull());
    // line10 again, moved: the same id, the area over old and new extents.
    makeFile(QStringLiteral("line10.tvlres"), 500.0, -8.0);
    ASSERT_EQ(run({ ten }), PointImportRunner::Done);
    ASSERT_EQ(m_index.fileCount(), 2u);
    const auto &entry = m_index.find(1)->second;
    EXPECT_EQ(entry.name, std::wstring(L"line10.tvlres"));
    EXPECT_GE(entry.extent.left, 500.0);
    // The old soundings span x 100.5 to 109.5 and the new ones 500.5 to 509.5; the area must cover
    // both, or the cells at the old place would keep soundings that have moved away.
    EXPECT_LE(m_context.regridArea.left, 101.0);
    EXPECT_GE(m_context.regridArea.right, 509.0);
    // Its cells are left for the area regrid: the old ones as they were, none at the new place.
    EXPECT_EQ(countAt(100.5, 195.5), 1u);
    EXPECT_EQ(countAt(500.5, 195.5), 0u);
}

TEST_F(PointImportRunnerTest, FilesWithoutReaderOrPointsAreReportedSkipped)
{
    const QString unknown = m_sources + QStringLiteral("/notes.unknownkind");
    QFile f(unknown);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const QString empty = m_sources + QStringLiteral("/empty.tvlres");
    ASSERT_TRUE(WriterFixtures::writeResultFile(empty, {}));
    const QString good = makeFile(QStringLiteral("good.tvlres"), 100.0, -5.0);
    ASSERT_EQ(run({ unknown, empty, good }), PointImportRunner::Done);
    EXPECT_EQ(m_index.fileCount(), 1u);
    // The skipped files stand in the order they were passed in; by name, empty would come before
    // notes. Neither stops the good file or changes the Done result.
    EXPECT_EQ(m_context.skippedFiles, QStringList({ unknown, empty }));
}

TEST_F(PointImportRunnerTest, TooLittleFreeSpaceImportsNothing)
{
    const QString a = makeFile(QStringLiteral("a.tvlres"), 100.0, -5.0);
    const double bytes = double(QFileInfo(a).size());
    const int found = QThreadPool::globalInstance()->maxThreadCount();
    // The import needs 1.5 times the size of its files. For 1000 bytes, 1499 free is refused and
    // exactly 1500 is enough, as the last check shows.
    EXPECT_EQ(run({ a }, nullptr, 1.5 * bytes - 1.0), PointImportRunner::NoDiskSpace);
    EXPECT_EQ(m_index.fileCount(), 0u);
    EXPECT_TRUE(m_grid.isEmpty());
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), found);
    EXPECT_EQ(run({ a }, nullptr, 1.5 * bytes), PointImportRunner::Done);
}

TEST_F(PointImportRunnerTest, CancelRegistersNothingUnfinishedAndSaysSo)
{
    QStringList files;
    for (int i = 0; i < 6; ++i)
        files << makeFile(QStringLiteral("c%1.tvlres").arg(i), 100.0 + 20 * i, -5.0);
    CountingProgress progress;
    // Any percentage from 0 up now cancels, so the first report already asks to stop.
    progress.cancelAt = 0;
    EXPECT_EQ(run(files, &progress), PointImportRunner::Cancelled);
    EXPECT_EQ(m_index.fileCount(), 0u);
    // Progress still ends at 100 after a cancel, so a progress display is not left partway.
    EXPECT_EQ(progress.last, 100);
}

TEST(PointImportRunnerNames, StoredNameAndReaderLimits)
{
    EXPECT_EQ(PointImportRunner::storedNameOf(QStringLiteral("/d/line1.tvlres"), 1),
        QStringLiteral("line1.tvlres"));
    // Type 8 keeps its own extension and gains the result one, whereas type 1 keeps its name
    // unchanged.
    EXPECT_EQ(PointImportRunner::storedNameOf(QStringLiteral("/d/a.hs2"), 8),
        QStringLiteral("a.hs2.tvlres"));
    // Files of types 4 and 8 are read one at a time.
    EXPECT_EQ(PointImportRunner::maxConcurrentReadersOfType(4), 1);
    EXPECT_EQ(PointImportRunner::maxConcurrentReadersOfType(8), 1);
    EXPECT_EQ(PointImportRunner::maxConcurrentReadersOfType(1), 99999);
}

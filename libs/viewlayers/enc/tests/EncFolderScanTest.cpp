/*
 * Checks how folders are searched for cell files, how the headers found become a catalogue, and
 * how an existing catalogue is brought up to date. Each test works on its own temporary folders,
 * filled with copies of one cell under different file names. All copies carry the same data set
 * name, so they compete for one catalogue entry, and the tests use this to see which file wins.
 * Progress is either recorded, to count the files read, or ignored.
 */
#include "util/FilePaths.h"
#include "util/ProgressDummy.h"
#include "viewlayers/enc/EncFolderScan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Enc;

namespace {

const QString CellFile = QStringLiteral(TVL_TEST_DATA_DIR "/s57/TS4TEST1.000");

// Keeps every percentage and text it is given. With stopAt at -1, setProgress() answers false for
// any percentage.
class RecordingProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        percents.push_back(percent);
        return stopAt >= 0 && percent >= stopAt;
    }
    void setText(const QString &text) override { texts << text; }
    bool isCancelled() override { return false; }
    std::vector<int> percents;
    QStringList texts;
    int stopAt = -1;
};

// Folders of copies of the hand-made cell (one data set name) and a file that is no cell.
struct ChartFolders
{
    QTemporaryDir dir;
    QString a, b;
    ChartFolders()
    {
        a = dir.filePath("a");
        b = dir.filePath("b");
        // mkpath creates the missing parents, so this makes "a" as well.
        QDir().mkpath(a + "/sub");
        QDir().mkpath(b);
        QFile::copy(CellFile, a + "/TS4TEST1.000");
        // Only the file name changes; the data set name inside stays TS4TEST1.000.
        QFile::copy(CellFile, a + "/sub/TS5TEST1.000");
        QFile::copy(CellFile, b + "/GB3BBBBB.000");
        QFile::copy(QStringLiteral(TVL_TEST_DATA_DIR "/s57/broken.000"), a + "/broken.000");
    }
};

} // namespace

TEST(EncFolderScan, FindsCellFilesWithAndWithoutSubfolders)
{
    ChartFolders f;
    // The broken file counts here too, as the search does not judge content: two files in "a",
    // three with "sub".
    EXPECT_EQ(findCellFiles(f.a, false).size(), 2);
    EXPECT_EQ(findCellFiles(f.a, true).size(), 3);
}

TEST(EncFolderScan, ScanReadsHeadersAndSkipsUnreadableFiles)
{
    ChartFolders f;
    RecordingProgress progress;
    const EncCatalog catalog = rescanFolder(f.a, false, progress);
    ASSERT_EQ(catalog.folders.size(), 1u);
    // Two files are found, but only the readable one becomes a cell.
    ASSERT_EQ(catalog.cells.size(), 1u);
    const EncCellEntry &e = catalog.cells.begin()->second;
    // The id is the data set name from the header, not the path.
    EXPECT_EQ(e.id, QString("TS4TEST1.000"));
    EXPECT_EQ(e.usageBand, 4);
    EXPECT_EQ(e.bounds, Tvl::Math::Rect2D(10.0, 54.1, 10.2, 54.0));
    EXPECT_EQ(catalog.folders[0].bounds, e.bounds);
    EXPECT_GT(catalog.folders[0].modificationTime, 0.0);
    EXPECT_EQ(progress.percents.front(), 0);
    EXPECT_EQ(progress.percents.back(), 100);
    // Both files are announced, including the one that turns out to be unreadable.
    ASSERT_EQ(progress.texts.size(), 2);
    EXPECT_TRUE(progress.texts[0].startsWith("Scanning 1 of 2 - "));

    // Unchanged: nothing unless forced.
    EncFolder same = catalog.folders[0];
    Tvl::Util::ProgressDummy quiet;
    EXPECT_TRUE(scanFolder(same, false, quiet).folders.empty());
    EXPECT_EQ(scanFolder(same, true, quiet).cells.size(), 1u);
    // Forcing does not help with a folder that does not exist: the answer is an empty catalogue.
    EncFolder missing;
    missing.path = f.dir.filePath("none");
    EXPECT_TRUE(scanFolder(missing, true, quiet).folders.empty());
}

TEST(EncFolderScan, SameDataSetNameLaterFileWinsInAFolderFirstFolderAcross)
{
    ChartFolders f;
    Tvl::Util::ProgressDummy quiet;
    const EncCatalog within = rescanFolder(f.a, true, quiet);
    ASSERT_EQ(within.cells.size(), 1u);
    // The expected winner is taken from the search order itself, so the test does not depend on
    // how the file system sorts.
    const QStringList order = findCellFiles(f.a, true);
    QString lastCell;
    for (const QString &file : order)
        if (!file.endsWith("broken.000"))
            lastCell = file;
    EXPECT_EQ(within.cells.begin()->second.fileName, lastCell);

    EncFolder a, b;
    a.path = f.a;
    b.path = f.b;
    // With "b" listed first its file keeps the entry, although "a" is scanned later. Both folders
    // are still listed.
    const EncCatalog across = scanFolders({b, a}, quiet);
    ASSERT_EQ(across.cells.size(), 1u);
    EXPECT_EQ(across.folders.size(), 2u);
    EXPECT_TRUE(across.cells.begin()->second.fileName.endsWith("GB3BBBBB.000"));
}

TEST(EncFolderScan, UpdateKeepsUnchangedAndMissingFoldersCells)
{
    ChartFolders f;
    Tvl::Util::ProgressDummy quiet;
    EncFolder a, b;
    a.path = f.a;
    b.path = f.b;
    const EncCatalog first = scanFolders({a}, quiet);
    ASSERT_EQ(first.cells.size(), 1u);

    RecordingProgress progress;
    EncFolder gone;
    gone.path = f.dir.filePath("never");
    const EncCatalog updated = updateCatalog({a, b, gone}, first, progress);
    // a unchanged (its cells kept without a read), b new, "never" dropped.
    EXPECT_EQ(updated.folders.size(), 2u);
    // Two folders but one cell, because the copy in "b" has the same data set name.
    EXPECT_EQ(updated.cells.size(), 1u);
    EXPECT_EQ(updated.folders[0], first.folders[0]);
    EXPECT_EQ(progress.texts.size(), 1); // only b's one file was read

    // A folder that vanishes after it was catalogued keeps its entry and cells, unlike "never",
    // which had no earlier entry to fall back on.
    QDir(f.a).removeRecursively();
    const EncCatalog afterRemoval = updateCatalog({a}, first, quiet);
    EXPECT_EQ(afterRemoval.folders.size(), 1u);
    EXPECT_EQ(afterRemoval.cells, first.cells);
}

/*
 * Imports small files written to a temporary folder and checks the two things an import leaves
 * behind: the list of messages it returns and the soundings in the grid. The fixture places the
 * grid before each test, the tests hand it by reference to the importer, and the counts are then
 * read back from that same grid. Surface and point files lie in separate places, so a count at one
 * spot tells which file it came from.
 */
#include "project/GridReferenceImporter.h"

#include "WriterFixtures.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "util/IProgress.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using WriterFixtures::makePing;

namespace {

// One triangle (northing easting elevation) over the cells of x 0..4, y 0..4 at height 7.
const char *const flatSurface = R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
 <Surfaces><Surface name="Design"><Definition surfType="TIN">
  <Pnts><P id="1">0.0 0.0 7.0</P><P id="2">4.0 0.0 7.0</P><P id="3">0.0 4.0 7.0</P></Pnts>
  <Faces><F>1 2 3</F></Faces>
 </Definition></Surface></Surfaces>
</LandXML>
)";

// Cancels through the return value of setProgress alone, as isCancelled stays false. The
// comparison is for equality, so CancelAt(3) answers true on the third call and false again on the
// fourth: code that forgets the cancel would go on importing.
class CancelAt : public Tvl::Util::IProgress
{
public:
    explicit CancelAt(int call)
        : m_call(call)
    { }
    bool setProgress(int) override { return ++m_calls == m_call; }
    bool isCancelled() override { return false; }

private:
    int m_call;
    int m_calls = 0;
};

class GridReferenceImporterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        grid.setOrigin(64.0, 64.0, 1.0, false);
    }
    QString writeText(const char *name, const QByteArray &text)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // Two pings of one sounding each at (x + 0.5, 10.5).
    QString writePoints(const char *name, double x)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(WriterFixtures::writeResultFile(path,
            { makePing(1.7e9, x, 10.0, { { { x + 0.5, 10.5 }, -3.0 } }),
                makePing(1.7e9 + 1, x, 10.0, { { { x + 0.5, 10.5 }, -5.0 } }) }));
        return path;
    }
    // A place without a cell counts as 0, so a test can also ask about ground no file has reached.
    uint32_t countAt(double x, double y)
    {
        Tvl::Grid::ToolCellFinder finder(grid, 0);
        auto cell = finder.valueAt(x, y);
        return cell ? cell->count() : 0;
    }

    QTemporaryDir dir;
    Tvl::Grid::Grid grid;
};

} // namespace

TEST_F(GridReferenceImporterTest, FilesGoByTheirKind)
{
    // The upper-case ending has to be recognised too, and the unknown file stands in the middle to
    // show that the files after it are still read.
    const QString landXml = writeText("design.XML", flatSurface);
    const QString unknown = writeText("notes.abc", "nothing to read");
    const QString points = writePoints("a.tvlres", 20.0);
    GridReferenceImporter importer(grid, 0, Tvl::Math::CRSDef());
    const QStringList messages = importer.importFiles({ landXml, unknown, points }, nullptr);
    EXPECT_EQ(messages, QStringList { "Unrecognized format - notes.abc" });
    EXPECT_EQ(countAt(0.5, 0.5), 1u); // from the surface
    EXPECT_EQ(countAt(20.5, 10.5), 2u); // from the point file
    Tvl::Grid::ToolCellFinder finder(grid, 0);
    EXPECT_DOUBLE_EQ(finder.valueAt(20.5, 10.5)->mean(), -4.0);
}

TEST_F(GridReferenceImporterTest, FailuresAreMessages)
{
    const QString badXml = writeText("bad.xml", "<LandXML/>");
    GridReferenceImporter importer(grid, 0, Tvl::Math::CRSDef());
    // One failure does not end the import: the missing file gets its message after the bad XML, in
    // the order of the list.
    EXPECT_EQ(importer.importFiles({ badXml, dir.filePath("gone.tvlres") }, nullptr),
        (QStringList { "Reading LandXML Failed", "File failed to open - gone.tvlres" }));
}

TEST_F(GridReferenceImporterTest, CancelInTheSecondFileStopsTheRest)
{
    const QStringList files { writePoints("a.tvlres", 0.0), writePoints("b.tvlres", 10.0),
        writePoints("c.tvlres", 30.0) };
    GridReferenceImporter importer(grid, 0, Tvl::Math::CRSDef());
    // Progress is told once a ping, so the two pings of a use up calls 1 and 2. The ping on which
    // the cancel comes is kept, hence one sounding from b and none from c.
    CancelAt progress(3); // the first ping of b
    EXPECT_EQ(importer.importFiles(files, &progress), QStringList { "Cancelled by user." });
    EXPECT_EQ(countAt(0.5, 10.5), 2u);
    EXPECT_EQ(countAt(10.5, 10.5), 1u);
    EXPECT_EQ(countAt(30.5, 10.5), 0u);
}

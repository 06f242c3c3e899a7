/*
 * Writes small LandXML texts to temporary files, runs ToolImportLandXML on them and checks the
 * parsed points and faces or the cells that end up in layer 0. Most inputs are the square surface
 * or a copy of it with one edit, so a failure points at that edit. readFile can be checked alone
 * for the parsed data, while execute goes on to fill the grid, which the tests give an origin
 * first when they expect cells.
 */
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/tools/ToolImportLandXML.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Grid;

namespace {

// Northing, easting, elevation per point; heights on the plane z = 1 + x + 2 y.
const char *const squareSurface = R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
 <Surfaces>
  <Surface name="Design">
   <Definition surfType="TIN">
    <Pnts>
     <P id="1">0.0 0.0 1.0</P>
     <P id="2">0.0 4.0 5.0</P>
     <P id="3">4.0 4.0 13.0</P>
     <P id="4">4.0 0.0 9.0</P>
     <P id="5">6120000.0 450000.0 -12.5</P>
     <P id="6">1.0 2.0</P>
    </Pnts>
    <Faces>
     <F>1 2 3</F>
     <F>1 3 4</F>
     <F>1 2 77</F>
     <F i="1">2 3 4</F>
    </Faces>
   </Definition>
  </Surface>
 </Surfaces>
</LandXML>
)";

class LandXmlImportTest : public ::testing::Test
{
protected:
    // The counter gives each call its own file name, so one test can write several inputs. The
    // QFile closes as it goes out of scope, which puts the text on disk before the caller uses the
    // path.
    QString write(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("surface%1.xml").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // May return null where the grid holds no cell, so callers test the pointer before they read
    // it.
    std::shared_ptr<Cell> cellAt(double x, double y)
    {
        ToolCellFinder finder(grid, 0);
        return finder.valueAt(x, y);
    }

    QTemporaryDir dir;
    int files = 0;
    Grid grid;
};

} // namespace

TEST_F(LandXmlImportTest, PointsAreNorthingEastingElevationAndBadFacesAreSkipped)
{
    ToolImportLandXML tool(grid, 0);
    tool.setFilePath(write(squareSurface));
    ASSERT_TRUE(tool.readFile());
    EXPECT_EQ(tool.surfaceName(), QStringLiteral("Design"));
    ASSERT_EQ(tool.points().count(5), 1u);
    // The text reads 6120000.0 450000.0 -12.5 with the northing first, so x comes from the second
    // number.
    EXPECT_DOUBLE_EQ(tool.points().at(5).x, 450000.0);
    EXPECT_DOUBLE_EQ(tool.points().at(5).y, 6120000.0);
    EXPECT_DOUBLE_EQ(tool.points().at(5).z, -12.5);
    EXPECT_EQ(tool.points().count(6), 0u) << "two parts";
    EXPECT_EQ(tool.faces().size(), 2u) << "unknown id and invisible face left out";
}

TEST_F(LandXmlImportTest, CellsInsideFacesGetTheFaceHeight)
{
    grid.setOrigin(64.0, 64.0, 1.0, false);
    ToolImportLandXML tool(grid, 0);
    tool.setFilePath(write(squareSurface));
    // The second run adds to the first: the count in a cell grows to 2 while the mean stays on the
    // plane.
    for (uint32_t run = 1; run <= 2; ++run) {
        ASSERT_TRUE(tool.execute(nullptr));
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                auto cell = cellAt(c + 0.5, r + 0.5);
                ASSERT_TRUE(cell && cell->count() > 0) << c << "," << r;
                // Cell (1, 2) has its centre at (1.5, 2.5), so its height is 1 + 1.5 + 5 = 7.5.
                EXPECT_NEAR(cell->mean(), 1.0 + (c + 0.5) + 2.0 * (r + 0.5), 1e-9);
                // Both faces share the edge from (0, 0) to (4, 4), which runs through the centres
                // with c == r. Either face may claim those cells, so just their mean is checked.
                if (c != r) { // off the shared diagonal, one face per cell
                    EXPECT_EQ(cell->count(), run);
                }
            }
    }
    auto outside = cellAt(4.5, 0.5);
    EXPECT_TRUE(!outside || outside->count() == 0);
}

TEST_F(LandXmlImportTest, RefusedFilesLeaveTheLayerAlone)
{
    QByteArray noName(squareSurface);
    noName.replace("<Surface name=\"Design\">", "<Surface>");
    QByteArray noFaces(squareSurface);
    // The faces left over are the one with the unknown id and the invisible one, so none is
    // usable.
    noFaces.replace("<F>1 2 3</F>", "").replace("<F>1 3 4</F>", "");
    QByteArray notLand(squareSurface);
    // Replaces every occurrence, so the opening and closing tags still match and the root name is
    // what gets the file refused.
    notLand.replace("LandXML", "OtherXML");
    QByteArray broken(squareSurface);
    // The cut comes after the faces, so good points and faces have already been read when the XML
    // breaks off.
    broken.truncate(broken.indexOf("</Faces>"));
    const QByteArray texts[] = { noName, noFaces, notLand, broken };
    for (const QByteArray &text : texts) {
        ToolImportLandXML tool(grid, 0);
        tool.setFilePath(write(text));
        EXPECT_FALSE(tool.execute(nullptr)) << text.constData();
    }
    ToolImportLandXML missing(grid, 0);
    missing.setFilePath(dir.filePath(QStringLiteral("none.xml")));
    EXPECT_FALSE(missing.execute(nullptr));
    EXPECT_EQ(grid.partitionCount(), 0);
}

TEST_F(LandXmlImportTest, FacesWithFarVerticesAreSkippedAndCounted)
{
    grid.setOrigin(64.0, 64.0, 1.0, false);
    QByteArray far(squareSurface);
    // The easting of point 4 becomes 1e300. Of the two usable faces 1 3 4 loses a sane corner and
    // 1 2 3 is untouched.
    far.replace("<P id=\"4\">4.0 0.0 9.0</P>", "<P id=\"4\">4.0 1e300 9.0</P>");
    ToolImportLandXML tool(grid, 0);
    tool.setFilePath(write(far));
    ASSERT_TRUE(tool.execute(nullptr));
    // Face 2 3 4 also uses point 4 but is invisible, and it does not add to this count.
    EXPECT_EQ(tool.skippedFaceCount(), 1);
    auto kept = cellAt(3.5, 0.5); // in the face of points 1, 2 and 3
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->count(), 1u);
}

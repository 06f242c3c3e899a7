/*
 * Appends lines from polylines, a CAD drawing and geo locators to a planned line list and checks
 * what arrives. Most cases start from a list that already has three lines, so that ids, generated
 * names and the active line can be seen to continue correctly. Sources consisting of a single
 * point are covered too, since they have to become lines of two vertices.
 */
#include "planning/lines/PlannedLineImport.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "planning/lines/PlannedLineList.h"
#include "testing/TestLines.h"

#include "PlanningTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Math::PolyLine3D;
using Tvl::Planning::PlannedLineImport;
using Tvl::Planning::PlannedLineList;
using Tvl::Testing::lineOf;

namespace {

PlannedLineList threeLines()
{
    PlannedLineList list;
    for (int i = 1; i <= 3; ++i)
        list.addLine(PlanningTestSupport::plannedLine(
                         i, QString("L%1").arg(i), lineOf({ { 0, 0, 0 }, { 0, 10.0 * i, 0 } })),
            false);
    list.setActiveLine(2);
    return list;
}

} // namespace

TEST(PlannedLineImportTest, PointsClosedPolygonsAndNames)
{
    PlannedLineList list = threeLines();
    // Names are matched to polylines by index. The empty polyline has a name of its own, so if
    // skipping it put the two out of step, the last line would not be called "Named".
    const std::vector<PolyLine3D> polylines = {
        lineOf({ { 5, 6, 1 } }),
        PolyLine3D(),
        lineOf({ { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 10, 0 }, { 0, 0, 0 } }),
        lineOf({ { 1, 1, 0 }, { 2, 2, 0 } }),
    };
    // Returns the number of lines added, and the empty polyline does not count.
    EXPECT_EQ(
        PlannedLineImport::appendPolylines(list, polylines, { "", "skipped", "", "Named" }), 3);
    ASSERT_EQ(list.count(), 6);
    EXPECT_EQ(list.activeLineId(), 2);
    const auto *point = list.lineAt(3);
    EXPECT_EQ(point->id(), 4);
    // An empty name becomes "Line " and the new id, which continues after the highest one in the
    // list.
    EXPECT_EQ(point->name(), QString("Line 4"));
    const PolyLine3D pointVertices = point->geometry().toPolyLine(false);
    // A single point is given a second vertex 0.001 further in y, from 6 to 6.001, with x and z
    // unchanged.
    ASSERT_EQ(pointVertices.count(), 2u);
    EXPECT_EQ(pointVertices[1].x, 5.0);
    EXPECT_NEAR(pointVertices[1].y, 6.001, 1e-12);
    EXPECT_EQ(pointVertices[1].z, 1.0);
    EXPECT_EQ(list.lineAt(4)->name(), QString("Line 5"));
    // The square comes with five vertices, the last repeating the first. That closing vertex is
    // dropped.
    EXPECT_EQ(list.lineAt(4)->geometry().toPolyLine(false).count(), 4u);
    EXPECT_EQ(list.lineAt(5)->name(), QString("Named"));
    EXPECT_EQ(list.lineAt(5)->startChainage(), 0.0);
}

TEST(PlannedLineImportTest, CadDrawing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.dxf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One open polyline (100,200)-(150,250) on layer 0.
    file.write("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n"
               "10\n100.0\n20\n200.0\n10\n150.0\n20\n250.0\n0\nENDSEC\n0\nEOF\n");
    // Closing flushes the buffered bytes, without which the import could find an incomplete file.
    file.close();
    PlannedLineList list;
    ASSERT_TRUE(PlannedLineImport::appendCadFile(list, path));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.lineAt(0)->name(), QString("Line 1"));
    const PolyLine3D vertices = list.lineAt(0)->geometry().toPolyLine(false);
    ASSERT_EQ(vertices.count(), 2u);
    EXPECT_EQ(vertices[0].x, 100.0);
    EXPECT_EQ(vertices[1].y, 250.0);

    QString error;
    EXPECT_FALSE(PlannedLineImport::appendCadFile(list, dir.filePath("none.dxf"), &error));
    EXPECT_FALSE(error.isEmpty());
    // The failed import leaves the line from the first one in place.
    EXPECT_EQ(list.count(), 1);
}

TEST(PlannedLineImportTest, GeoLocatorChoices)
{
    Tvl::GL::GeoLocCollection collection;
    // A is selected and has vertices. B is unselected, was added last and has nothing but its
    // position, so each filter gives a different result.
    Tvl::GL::GeoLocator a("A", 0, Tvl::Math::Point3D(1, 2, 0));
    a.setVertices(lineOf({ { 0, 0, 0 }, { 5, 5, 0 } }));
    a.setSelected(true);
    Tvl::GL::GeoLocator b("B", 0, Tvl::Math::Point3D(3, 4, 0));
    b.setSelected(false);
    collection.add(a);
    collection.add(b);

    struct Case
    {
        bool onlySelected;
        bool onlyLast;
        QStringList names;
    } cases[] = {
        { false, false, { "A", "B" } },
        { true, false, { "A" } },
        { false, true, { "B" } },
        { true, true, {} },
    };
    for (const Case &c : cases) {
        PlannedLineList list = threeLines();
        EXPECT_EQ(
            PlannedLineImport::appendGeoLocators(list, collection, c.onlySelected, c.onlyLast),
            c.names.size());
        QStringList names;
        // Starts behind the three lines that were there before.
        for (int i = 3; i < list.count(); ++i)
            names.append(list.lineAt(i)->name());
        EXPECT_EQ(names, c.names);
    }
    // B has no vertices, so its position becomes a short line with the same 0.001 step in y as an
    // imported point.
    PlannedLineList list;
    PlannedLineImport::appendGeoLocators(list, collection, false, true);
    const PolyLine3D point = list.lineAt(0)->geometry().toPolyLine(false);
    ASSERT_EQ(point.count(), 2u);
    EXPECT_NEAR(point[1].y - point[0].y, 0.001, 1e-12);
}

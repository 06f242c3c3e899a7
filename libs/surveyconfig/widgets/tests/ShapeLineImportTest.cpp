/*
 * Checks the way between drawings and vehicle shape lines in both directions, and the naming of
 * new shape groups. The expected numbers fix the vehicle frame as x forward, y starboard and z
 * down. An import therefore depends on the side the drawing shows, while an export swaps x and y
 * and negates z.
 */
#include "surveyconfig/vehicle/VehicleShape.h"
#include "surveyconfig/widgets/ShapeLineImport.h"
#include "util/areas/TvlGeometryCollection.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;
using Tvl::Math::Point3D;

TEST(ShapeLineImportTest, EachSideMapsTheDrawingIntoTheVehicleFrame)
{
    struct Case
    {
        // Opposite sides share one view point: Port expects ShapeViewStarboard and Front expects
        // ShapeViewAft. What tells the sides apart is the sign of the mapped coordinate, as
        // drawing x = 10 becomes x = -10 for Port and x = 10 for Starboard.
        DrawingView view;
        Point3D expected;
        int32_t viewPoint;
    };
    // The drawing point (10, 2, 0) seen from each side.
    const Case cases[] = {
        { DrawingView::Top, Point3D(2, 10, 0), ShapeViewTop },
        { DrawingView::Port, Point3D(-10, 0, -2), ShapeViewStarboard },
        { DrawingView::Starboard, Point3D(10, 0, -2), ShapeViewStarboard },
        { DrawingView::Aft, Point3D(0, 10, -2), ShapeViewAft },
        { DrawingView::Front, Point3D(0, -10, -2), ShapeViewAft },
    };
    Tvl::Math::PolyLine3D drawing;
    drawing.addPoint(Point3D(10, 2, 0));
    for (const Case &c : cases) {
        const ShapeLine line = shapeLineFromDrawing(drawing, c.view, QStringLiteral("Default1"));
        ASSERT_EQ(line.vertices.count(), 1u);
        EXPECT_EQ(line.vertices.at(0).x, c.expected.x) << int(c.view);
        EXPECT_EQ(line.vertices.at(0).y, c.expected.y) << int(c.view);
        EXPECT_EQ(line.vertices.at(0).z + 0.0, c.expected.z) << int(c.view);
        EXPECT_EQ(line.viewPoint, c.viewPoint);
        EXPECT_EQ(line.shapeGroup, QStringLiteral("Default1"));
        EXPECT_EQ(line.lineColor, QColor(Qt::black));
    }
}

TEST(ShapeLineImportTest, ExportWritesStarboardForwardUp)
{
    VehicleShape shape;
    ShapeLine line;
    // 5 forward, 1 to starboard and 2 down must come out as (1, 5, -2).
    line.vertices.addPoint(Point3D(5, 1, 2));
    shape.lines().push_back(line);
    const Tvl::Util::TvlGeometryCollection collection = shape.toGeometryCollection(true);
    ASSERT_EQ(collection.count(), 1u);
    const Point3D written = collection.entries().front().line.at(0);
    EXPECT_EQ(written.x, 1.0);
    EXPECT_EQ(written.y, 5.0);
    EXPECT_EQ(written.z, -2.0);
}

TEST(ShapeLineImportTest, NewGroupNamesCountUpFromDefault)
{
    VehicleShape shape;
    ShapeLine line;
    line.vertices.addPoint(Point3D(0, 0, 0));
    shape.lines().push_back(line);
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        const QString name = shape.uniqueGroupName(QStringLiteral("Default"));
        names << name;
        ShapeLine added = line;
        added.shapeGroup = name;
        // The name has to be in the shape before the next call, which learns from the shape's
        // lines which numbers are taken.
        shape.lines().push_back(added);
    }
    EXPECT_EQ(names, (QStringList { "Default1", "Default2", "Default3" }));
}

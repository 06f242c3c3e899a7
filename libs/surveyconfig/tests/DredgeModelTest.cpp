#include "surveyconfig/dredge/DredgeModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

using namespace Tvl::SurveyConfig;
using Tvl::Math::Point3D;

namespace {

ShapeLine modelLine(int32_t view, std::initializer_list<Point3D> vertices)
{
    ShapeLine line;
    line.viewPoint = view;
    line.usedForDredgeModel = true;
    for (const Point3D &p : vertices)
        line.vertices.addPoint(p);
    return line;
}

// A box 2 m forward, 1 m across and 1 m deep; side views as asked.
VehicleShape box(bool withAft, bool withStarboard)
{
    VehicleShape shape;
    shape.lines().clear();
    shape.lines().push_back(modelLine(ShapeViewTop,
        { Point3D(0, -0.5, 0), Point3D(2, -0.5, 0), Point3D(2, 0.5, 0), Point3D(0, 0.5, 0) }));
    if (withAft) {
        shape.lines().push_back(modelLine(ShapeViewAft,
            { Point3D(0, -0.5, 0), Point3D(0, 0.5, 0), Point3D(0, 0.5, 1), Point3D(0, -0.5, 1) }));
    }
    if (withStarboard) {
        shape.lines().push_back(modelLine(ShapeViewStarboard,
            { Point3D(0, 0, 0), Point3D(2, 0, 0), Point3D(2, 0, 1), Point3D(0, 0, 1) }));
    }
    return shape;
}

std::vector<double> distinct(const DredgeModel &model, bool first)
{
    std::vector<double> values;
    for (const DredgeModelCell &cell : model.cells()) {
        const double v = first ? cell.first : cell.second;
        if (values.empty() || (first ? v != values.back() : cell.firstIndex == 0))
            values.push_back(v);
    }
    return values;
}

void expectSpacing(const std::vector<double> &values, double lo, double hi, double step)
{
    ASSERT_GE(values.size(), 2u);
    EXPECT_DOUBLE_EQ(values.front(), lo + 0.002);
    EXPECT_DOUBLE_EQ(values.back(), hi - 0.002);
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_GT(values[i], values[i - 1]);
        EXPECT_LE(values[i] - values[i - 1], step);
    }
}

TEST(DredgeModelTest, ResolutionHasAFloor)
{
    const DredgeModel model(box(true, true), DredgeSettings(), 0.001, 1.0);
    EXPECT_EQ(model.resolution(), 0.01);
    EXPECT_EQ(DredgeModel(VehicleShape(), DredgeSettings(), 0.05, 1.0).resolution(), 0.05);
}

TEST(DredgeModelTest, RectangularBoxGivesColumnsAtTheEdges)
{
    const DredgeModel model(box(true, true), DredgeSettings(), 0.1, 1.0);
    const std::vector<double> first = distinct(model, true);
    const std::vector<double> second = distinct(model, false);
    expectSpacing(first, 0.0, 2.0, 0.1);
    expectSpacing(second, -0.5, 0.5, 0.1);
    // Gaps of 1.996 and 0.996 m split into 20 and 10 equal parts.
    ASSERT_EQ(first.size(), 21u);
    ASSERT_EQ(second.size(), 11u);
    ASSERT_EQ(model.cells().size(), 231u);
    EXPECT_EQ(model.firstMax(), 20);
    EXPECT_EQ(model.secondMax(), 10);

    int edges = 0;
    for (const DredgeModelCell &cell : model.cells()) {
        EXPECT_TRUE(cell.isComplete());
        EXPECT_DOUBLE_EQ(cell.aftBottom, -1.0);
        EXPECT_DOUBLE_EQ(cell.starboardTop, 0.0);
        const bool onBorder = cell.firstIndex == 0 || cell.firstIndex == 20 || cell.secondIndex == 0
            || cell.secondIndex == 10;
        EXPECT_EQ(cell.edge, onBorder);
        edges += cell.edge ? 1 : 0;
    }
    EXPECT_EQ(edges, 60);

    // Edge columns from 0 to 1 m in 0.1 m steps, two points for inner cells.
    const Tvl::Math::PolyLine3D points = model.getRawPoints();
    EXPECT_EQ(points.count(), 60u * 11u + 171u * 2u);
    EXPECT_DOUBLE_EQ(points.at(0).z, 0.0);
    EXPECT_DOUBLE_EQ(points.at(10).z, 1.0);
    EXPECT_EQ(model.getDeepestPoints().count(), 231u);
}

TEST(DredgeModelTest, PointsAreScaled)
{
    const DredgeModel model(box(true, true), DredgeSettings(), 0.5, 2.0);
    const Tvl::Math::PolyLine3D raw = model.getRawPoints();
    const Tvl::Math::PolyLine3D scaled = model.getPoints();
    ASSERT_EQ(raw.count(), scaled.count());
    ASSERT_GT(raw.count(), 0u);
    EXPECT_DOUBLE_EQ(scaled.at(0).x, raw.at(0).x / 2.0);
    EXPECT_DOUBLE_EQ(scaled.at(0).y, raw.at(0).y / 2.0);
    EXPECT_DOUBLE_EQ(scaled.at(scaled.count() - 1).z, raw.at(raw.count() - 1).z / 2.0);
}

TEST(DredgeModelTest, SideViewVerticesInsideTheExtentStayPositions)
{
    const DredgeModel model(VehicleShape(), DredgeSettings(), 10.0, 1.0);
    const ShapeLine side = modelLine(
        ShapeViewStarboard, { Point3D(0.5, 0, 0), Point3D(1.5, 0, 0), Point3D(1.0, 0, 1) });
    EXPECT_EQ(model.samplePositions(side, 0.0, 2.0),
        (std::vector<double> { 0.002, 0.5, 1.0, 1.5, 1.998 }));
    const ShapeLine wide = modelLine(
        ShapeViewStarboard, { Point3D(-1, 0, 0), Point3D(3, 0, 0), Point3D(1.0, 0, 1) });
    EXPECT_EQ(model.samplePositions(wide, 0.0, 2.0), (std::vector<double> { -0.998, 1.0, 2.998 }));
}

TEST(DredgeModelTest, TooManyCellsOrABadScaleGiveNoHarm)
{
    VehicleShape huge;
    huge.lines().push_back(modelLine(ShapeViewTop,
        { Point3D(0, 0, 0), Point3D(1000, 0, 0), Point3D(1000, 1000, 0), Point3D(0, 1000, 0) }));
    const DredgeModel model(huge, DredgeSettings(), 0.01, 1.0);
    EXPECT_TRUE(model.cells().empty());
    EXPECT_EQ(DredgeModel(box(true, true), DredgeSettings(), 0.1, 0.0).scale(), 1.0);
    EXPECT_EQ(DredgeModel(box(true, true), DredgeSettings(), 0.1, -2.0).scale(), 1.0);
}

TEST(DredgeModelTest, MissingTopViewGivesNoModel)
{
    VehicleShape shape = box(true, true);
    shape.lines().erase(shape.lines().begin());
    shape.lines().pop_back();
    const DredgeModel model(shape, DredgeSettings(), 0.1, 1.0);
    EXPECT_TRUE(model.cells().empty());
    EXPECT_EQ(model.getPoints().count(), 0u);
}

TEST(DredgeModelTest, TopViewAloneGivesNoPoints)
{
    const DredgeModel model(box(false, false), DredgeSettings(), 0.1, 1.0);
    EXPECT_FALSE(model.cells().empty());
    EXPECT_EQ(model.getRawPoints().count(), 0u);
}

TEST(DredgeModelTest, OneSideViewBoundsTheColumns)
{
    const DredgeModel model(box(true, false), DredgeSettings(), 0.1, 1.0);
    ASSERT_FALSE(model.cells().empty());
    const DredgeModelCell &cell = model.cells().front();
    EXPECT_TRUE(cell.inStarboard);
    EXPECT_DOUBLE_EQ(cell.topDepth(), 0.0);
    EXPECT_DOUBLE_EQ(cell.bottomDepth(), 1.0);
}

TEST(DredgeModelTest, RadialWithOnlyAnAftLineCopiesIt)
{
    VehicleShape shape;
    shape.lines().push_back(modelLine(ShapeViewTop,
        { Point3D(-0.5, -0.5, 0), Point3D(0.5, -0.5, 0), Point3D(0.5, 0.5, 0),
            Point3D(-0.5, 0.5, 0) }));
    shape.lines().push_back(modelLine(ShapeViewAft,
        { Point3D(0, -0.5, 0), Point3D(0, 0.5, 0), Point3D(0, 0.5, 1), Point3D(0, -0.5, 1) }));
    DredgeSettings settings;
    settings.ModelMode = 1;
    const DredgeModel model(shape, settings, 0.1, 1.0);
    int complete = 0;
    for (const DredgeModelCell &cell : model.cells()) {
        const double r = std::hypot(cell.first, cell.second);
        EXPECT_EQ(cell.isComplete(), r < 0.499) << cell.first << " " << cell.second;
        if (!cell.isComplete())
            continue;
        ++complete;
        EXPECT_DOUBLE_EQ(cell.starboardTop, 0.0);
        EXPECT_DOUBLE_EQ(cell.starboardBottom, -1.0);
        EXPECT_GE(cell.bearing, 0.0);
        EXPECT_LT(cell.bearing, 360.0);
    }
    EXPECT_GT(complete, 0);
}

} // namespace

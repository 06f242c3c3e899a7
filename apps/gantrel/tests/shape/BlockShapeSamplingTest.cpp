#include "shape/BlockShape.h"

#include <gtest/gtest.h>

#include <utility>

using Tvl::Gantrel::BlockShape;
using Tvl::Gantrel::TemplatePoint;

namespace {

// A shape of points (id, fwd, stbd, down) and facets (id, name, ids).
void addPoints(BlockShape &shape, const std::vector<BlockShape::ControlPoint> &points)
{
    for (const auto &p : points)
        shape.addControlPoint(p);
}

void addFacet(BlockShape &shape, int32_t id, const QString &name, std::vector<int32_t> ids)
{
    BlockShape::Facet facet;
    facet.id = id;
    facet.name = name;
    facet.pointIds = std::move(ids);
    shape.addFacet(facet);
}

} // namespace

TEST(BlockShapeSampling, HorizontalRectangleGivesAGridCentredInItsBox)
{
    BlockShape shape;
    addPoints(shape, {{1, 0, 0.0, 0.0, 0.0}, {2, 0, 1.0, 0.0, 0.0}, {3, 0, 1.0, 0.5, 0.0}, {4, 0, 0.0, 0.5, 0.0}});
    addFacet(shape, 1, QStringLiteral("Top"), {1, 2, 3, 4});
    shape.resolveFacetPoints();
    const auto o = BlockShape::facetOrientation(shape.facets()[0]);
    EXPECT_DOUBLE_EQ(o.tilt, 0.0);
    EXPECT_DOUBLE_EQ(o.azimuth, 0.0);

    shape.sampleFacets(0.3, 0.0);
    const std::vector<std::pair<double, double>> expected = {{0.05, 0.10}, {0.05, 0.40}, {0.35, 0.10},
        {0.35, 0.40}, {0.65, 0.10}, {0.65, 0.40}, {0.95, 0.10}, {0.95, 0.40}};
    const auto &points = shape.templatePoints();
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(points[i].x, expected[i].first) << i;
        EXPECT_DOUBLE_EQ(points[i].y, expected[i].second) << i;
        EXPECT_DOUBLE_EQ(points[i].z, 0.0) << i;
        EXPECT_EQ(points[i].facetId, 1);
    }
}

TEST(BlockShapeSampling, NarrowFacetGetsOneColumnInItsMiddle)
{
    BlockShape shape;
    addPoints(shape, {{1, 0, 0.0, 0.0, 0.0}, {2, 0, 0.02, 0.0, 0.0}, {3, 0, 0.02, 0.5, 0.0}, {4, 0, 0.0, 0.5, 0.0}});
    addFacet(shape, 1, QStringLiteral("Strip"), {1, 2, 3, 4});
    shape.resolveFacetPoints();
    shape.sampleFacets(0.3, 0.0);
    ASSERT_EQ(shape.templatePoints().size(), 2u);
    EXPECT_DOUBLE_EQ(shape.templatePoints()[0].x, 0.01);
}

TEST(BlockShapeSampling, CollinearStartGivesTiltNinetyAzimuthZero)
{
    BlockShape shape;
    addPoints(shape, {{1, 0, 0.0, 0.0, 0.0}, {2, 0, 1.0, 0.0, 0.0}, {3, 0, 2.0, 0.0, 0.0}, {4, 0, 0.0, 1.0, 0.0}});
    addFacet(shape, 1, QStringLiteral("Line"), {1, 2, 3, 4});
    addFacet(shape, 2, QStringLiteral("Short"), {1, 2});
    shape.resolveFacetPoints();
    const auto o = BlockShape::facetOrientation(shape.facets()[0]);
    EXPECT_DOUBLE_EQ(o.tilt, 90.0);
    EXPECT_DOUBLE_EQ(o.azimuth, 0.0);
    const auto s = BlockShape::facetOrientation(shape.facets()[1]);
    EXPECT_DOUBLE_EQ(s.tilt, 0.0);
    EXPECT_DOUBLE_EQ(s.azimuth, 0.0);
}

TEST(BlockShapeSampling, VerticalFacetOrientation)
{
    // A side in the Fwd-Down plane: its normal lies along Stbd.
    BlockShape shape;
    addPoints(shape, {{1, 0, 0.0, 0.0, 0.0}, {2, 0, 1.0, 0.0, 0.0}, {3, 0, 1.0, 0.0, 1.0}});
    addFacet(shape, 1, QStringLiteral("Side"), {1, 2, 3});
    shape.resolveFacetPoints();
    // A = (-1, 0, 0), B = (0, 0, 1): n = B x A = (0, -1, 0).
    const auto o = BlockShape::facetOrientation(shape.facets()[0]);
    EXPECT_DOUBLE_EQ(o.tilt, 90.0);
    EXPECT_DOUBLE_EQ(o.azimuth, 270.0);
}

TEST(BlockShapeSampling, ClipHeightCutsNearTheDeepestSample)
{
    // Three horizontal 0.1 m squares at Down 1.14, 1.00 and 0.90.
    BlockShape shape;
    const double downs[] = {1.14, 1.00, 0.90};
    for (int k = 0; k < 3; ++k) {
        const int32_t base = k * 4;
        const double f = k * 1.0;
        addPoints(shape, {{base + 1, 0, f, 0.0, downs[k]}, {base + 2, 0, f + 0.1, 0.0, downs[k]},
                             {base + 3, 0, f + 0.1, 0.1, downs[k]}, {base + 4, 0, f, 0.1, downs[k]}});
        addFacet(shape, k + 1, QStringLiteral("F%1").arg(k), {base + 1, base + 2, base + 3, base + 4});
    }
    shape.resolveFacetPoints();
    shape.sampleFacets(0.2, 0.2);
    ASSERT_EQ(shape.samplePoints().size(), 3u);
    ASSERT_EQ(shape.templatePoints().size(), 1u);
    EXPECT_DOUBLE_EQ(shape.templatePoints()[0].z, 0.90);

    shape.sampleFacets(0.2, 0.0);
    EXPECT_EQ(shape.templatePoints().size(), 3u);
}

TEST(BlockShapeSampling, FacetWithAMissingPointIsLeftOut)
{
    BlockShape shape;
    addPoints(shape, {{1, 0, 0.0, 0.0, 0.0}, {2, 0, 1.0, 0.0, 0.0}, {3, 0, 1.0, 0.5, 0.0}, {4, 0, 0.0, 0.5, 0.0}});
    addFacet(shape, 1, QStringLiteral("Good"), {1, 2, 3, 4});
    addFacet(shape, 2, QStringLiteral("Bad"), {1, 2, 9, 4});
    EXPECT_EQ(shape.resolveFacetPoints(), 1);
    EXPECT_EQ(BlockShape::facetOrientation(shape.facets()[1]).tilt, 0.0);
    EXPECT_EQ(BlockShape::facetCentroid(shape.facets()[1]).fwd, 1.0 / 3.0);
    shape.sampleFacets(0.3, 0.0);
    EXPECT_EQ(shape.templatePoints().size(), 8u);
    EXPECT_TRUE(shape.pointsOfSide(QStringLiteral("Bad")).empty());
}

TEST(BlockShapeSampling, SidesAreSelectedByIdAndConcatenated)
{
    BlockShape shape;
    shape.createDefaultShape();
    const auto right = shape.pointsOfSide(QStringLiteral("Right"));
    const auto base = shape.pointsOfSide(QStringLiteral("RightBase"));
    ASSERT_FALSE(right.empty());
    EXPECT_EQ(right.size(), base.size());
    EXPECT_EQ(right.size(), shape.pointsOfFacetId(3).size());
    const auto both = shape.pointsOfSides({QStringLiteral("Right"), QStringLiteral("RightBase")});
    EXPECT_EQ(both.size(), 2 * right.size());
    EXPECT_TRUE(shape.pointsOfSide(QStringLiteral("Nowhere")).empty());

    // Every template point lies on the block's bounds and the template is sorted without repeats.
    const auto &points = shape.templatePoints();
    for (size_t i = 1; i < points.size(); ++i) {
        const auto &a = points[i - 1];
        const auto &b = points[i];
        EXPECT_TRUE(std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z));
    }
    for (const TemplatePoint &p : points) {
        EXPECT_GE(p.x, -0.85);
        EXPECT_LE(p.x, 0.85);
        EXPECT_GE(p.y, -0.99);
        EXPECT_LE(p.y, 0.99);
        EXPECT_GE(p.z, 0.0);
        EXPECT_LE(p.z, 1.14);
    }
}

#include "mbecalc/nav/ProjectionState.h"

#include "math/IGeoTransform.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl;
using namespace Tvl::MbeCalc;

namespace {

// Convergence x / 1000 degrees and scale 1 + x / 1e6 at grid x, so that the
// answers tell where they were taken; counts the convergence questions.
class PlaceTransform : public Math::IGeoTransform
{
public:
    std::unique_ptr<IGeoTransform> clone() const override
    {
        return std::make_unique<PlaceTransform>();
    }
    double gridConvergence(const Math::Point3D *point, bool) override
    {
        ++questions;
        return point->x / 1000.0;
    }
    void scaleFactors(double &x, double &y, const Math::Point3D *point) override
    {
        x = y = 1.0 + point->x / 1e6;
    }
    double scaleFactor(const Math::Point3D *) override { return 1.0; }
    double linearUnits() const override { return 1.0; }
    // Degrees to "grid": x × 1000.
    bool transform(Math::Point3D &point) override
    {
        point.x *= 1000.0;
        return true;
    }
    bool inverseTransform(Math::Point3D &) override { return true; }

    int questions = 0;
};

TEST(ProjectionStateTest, NeutralUntilTheFirstPosition)
{
    PlaceTransform transform;
    ProjectionState state;
    double sx = 0.0;
    double sy = 0.0;
    EXPECT_DOUBLE_EQ(state.convergence(&transform), 0.0);
    state.scaleFactors(&transform, sx, sy);
    EXPECT_DOUBLE_EQ(sx, 1.0);
    EXPECT_EQ(transform.questions, 0);
    EXPECT_DOUBLE_EQ(state.convergence(nullptr), 0.0);
}

TEST(ProjectionStateTest, RefreshesAfterMovingMoreThan1000Metres)
{
    PlaceTransform transform;
    ProjectionState state;
    state.offer(Math::Point3D(2000.0, 0.0), true);
    EXPECT_DOUBLE_EQ(state.convergence(&transform), 2.0);
    // 999 m on: the values stay.
    state.offer(Math::Point3D(2999.0, 0.0), true);
    EXPECT_FALSE(state.isDirty());
    EXPECT_DOUBLE_EQ(state.convergence(&transform), 2.0);
    // 1001 m on: taken again there, convergence and scale factors alike.
    state.offer(Math::Point3D(3001.0, 0.0), true);
    EXPECT_TRUE(state.isDirty());
    EXPECT_DOUBLE_EQ(state.convergence(&transform), 3.001);
    double sx = 0.0;
    double sy = 0.0;
    state.scaleFactors(&transform, sx, sy);
    EXPECT_DOUBLE_EQ(sx, 1.0 + 3001.0 / 1e6);
    EXPECT_EQ(transform.questions, 2);

    // Another kind of position always refreshes; scale factors are asked at
    // its grid position (3.5 degrees → 3500).
    state.offer(Math::Point3D(3.5, 52.0), false);
    state.scaleFactors(&transform, sx, sy);
    EXPECT_DOUBLE_EQ(sx, 1.0 + 3500.0 / 1e6);
}

TEST(ProjectionStateTest, FlatDistanceForLatitudeAndLongitude)
{
    // 0.01 degree of longitude at 52 N: (0.01 · 111120 · cos 52°)² =
    // 468024.32; of latitude: (0.01 · 111120)² = 1234765.44 (Python).
    EXPECT_NEAR(ProjectionState::approxDistanceSquared(52.0, 3.0, 52.0, 3.01), 468024.32, 0.01);
    EXPECT_NEAR(ProjectionState::approxDistanceSquared(52.0, 3.0, 52.01, 3.0), 1234765.44, 0.01);

    PlaceTransform transform;
    ProjectionState state;
    state.offer(Math::Point3D(3.0, 52.0), false);
    state.convergence(&transform);
    state.offer(Math::Point3D(3.01, 52.0), false);
    EXPECT_FALSE(state.isDirty());
    state.offer(Math::Point3D(3.0, 52.01), false);
    EXPECT_TRUE(state.isDirty());
}

} // namespace

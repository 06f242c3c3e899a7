/*
 * Checks the grid scale factor and convergence found by comparing one track in geographic and in
 * grid coordinates. geographicSystem() and gridSystem() supply the same two points in both forms,
 * and a Group pairs them. compute() returns the two numbers; apply() also stores them in a
 * transform and words a log line with an error flag.
 */
#include "processing/ConvergenceScaleFactor.h"
#include "math/GeoTransformDummy.h"

#include <gtest/gtest.h>

using Tvl::MbeProc::ConvergenceScaleFactor;
using Group = ConvergenceScaleFactor::Group;
using System = ConvergenceScaleFactor::System;

namespace {

// (52.0 N, 3.5 E) and (52.01 N, 3.51 E) in UTM 31N, from GeoConvert -u -z 31n -p 4.
System geographicSystem(int mode = 4)
{
    System s;
    s.geographic = true;
    // The two middle positions, at 1.0 and 2.0, are the ones with known grid coordinates; the
    // outer two only surround them.
    s.positions = { { 0.0, 3.49, 51.99, mode }, { 1.0, 3.5, 52.0, mode },
        { 2.0, 3.51, 52.01, mode }, { 3.0, 3.52, 52.02, mode } };
    return s;
}

System gridSystem(int mode = 4)
{
    System s;
    // The times 0.9 and 2.05 differ a little from 1.0 and 2.0, so the systems must be matched
    // without equal times.
    s.positions
        = { { 0.9, 534325.1675, 5761156.2357, mode }, { 2.05, 535003.8644, 5762273.2227, mode } };
    return s;
}

} // namespace

TEST(ConvergenceScaleFactorTest, FromAGeographicAndAGridSystem)
{
    Tvl::Math::GeoTransformDummy transform;
    QString line;
    // Starts as true, so the check below shows that apply() clears it.
    bool isError = true;
    ASSERT_TRUE(ConvergenceScaleFactor::apply(
        { Group { geographicSystem(), gridSystem() } }, transform, line, isError));
    EXPECT_FALSE(isError);
    EXPECT_EQ(line, QStringLiteral("Grid Scale Factor = 0.999615 Grid Convergence = 0.401"));
    const auto clone = transform.clone();
    // A clone must carry the computed values along.
    EXPECT_DOUBLE_EQ(clone->scaleFactor(nullptr), transform.scaleFactor(nullptr));
    EXPECT_DOUBLE_EQ(
        clone->gridConvergence(nullptr, true), transform.gridConvergence(nullptr, true));

    // The grid system first: same values.
    System grid = gridSystem();
    // One more position at each end makes the known points the second and the second-last of the
    // grid system too.
    grid.positions.insert(grid.positions.begin(), { 0.0, 534000.0, 5761000.0, 4 });
    grid.positions.push_back({ 3.0, 535500.0, 5762500.0, 4 });
    double scale = 0.0, convergence = 0.0;
    ASSERT_TRUE(ConvergenceScaleFactor::compute(
        { Group { grid, geographicSystem() } }, scale, convergence));
    // The tolerances are half a unit of the last digit in the log line above.
    EXPECT_NEAR(scale, 0.999615, 5e-7);
    EXPECT_NEAR(convergence, 0.401, 5e-4);
}

TEST(ConvergenceScaleFactorTest, PoorModesGiveTheDefaults)
{
    // The transform is built with numbers of its own, yet must read 1.0 and 0.0 after the failed
    // apply().
    Tvl::Math::GeoTransformDummy transform(0.0, 0.5, 3.0);
    QString line;
    bool isError = false;
    EXPECT_FALSE(ConvergenceScaleFactor::apply(
        { Group { geographicSystem(2), gridSystem(2) } }, transform, line, isError));
    EXPECT_TRUE(isError);
    EXPECT_EQ(line, QStringLiteral("Unable to calculate Grid Scale Factor and Convergence"));
    EXPECT_EQ(transform.scaleFactor(nullptr), 1.0);
    EXPECT_EQ(transform.gridConvergence(nullptr, true), 0.0);
}

TEST(ConvergenceScaleFactorTest, GroupsThatCannotTell)
{
    double scale = 0.0, convergence = 0.0;
    // No group at all.
    EXPECT_FALSE(ConvergenceScaleFactor::compute({}, scale, convergence));
    // scale was 0.0 before, so compute() sets its outputs even when it returns false.
    EXPECT_EQ(scale, 1.0);

    // A standing vessel.
    System still = geographicSystem();
    // With every position the same there is neither a distance nor a direction to compare with the
    // grid.
    for (auto &p : still.positions) {
        p.x = 3.5;
        p.y = 52.0;
    }
    EXPECT_FALSE(
        ConvergenceScaleFactor::compute({ Group { still, gridSystem() } }, scale, convergence));

    // A later group of two grid systems must not overwrite a good result.
    ASSERT_TRUE(ConvergenceScaleFactor::compute(
        { Group { geographicSystem(), gridSystem() }, Group { gridSystem(), gridSystem() } }, scale,
        convergence));
    EXPECT_NEAR(scale, 0.999615, 5e-7);

    // Only two positions: the second and the second-last are the two.
    System two;
    two.geographic = true;
    // Listed with the later one first: the second is the point at 1.0 and the second-last the one
    // at 2.0, as with four positions.
    two.positions = { { 2.0, 3.51, 52.01, 4 }, { 1.0, 3.5, 52.0, 4 } };
    ASSERT_TRUE(
        ConvergenceScaleFactor::compute({ Group { two, gridSystem() } }, scale, convergence));
    EXPECT_NEAR(scale, 0.999615, 5e-7);
    EXPECT_NEAR(convergence, 0.401, 5e-4);
}

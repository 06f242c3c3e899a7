#include "mbecalc/SvLookupTable.h"

#include "mbecalc/RayTracingModel.h"
#include "math/Point3D.h"
#include "surveyconfig/svp/SvpProfile.h"

#include <gtest/gtest.h>

#include <cmath>

using Tvl::MbeCalc::RayTracingModel;
using Tvl::MbeCalc::SvLookupTable;

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double c = 1500.0;

RayTracingModel constantModel()
{
    Tvl::SurveyConfig::SvpProfile p;
    p.setEntries({ { 0, c }, { 200, c } });
    RayTracingModel m;
    m.setSingleProfile(p);
    m.prepare(0.0, Tvl::Math::Point3D(), 0.0, 0.0);
    return m;
}

struct Answer
{
    double horizontal = -1.0;
    double depth = -1.0;
};

Answer look(const Tvl::MbeCalc::IRayTracer &tracer, double t, double a, bool radians = false)
{
    Answer answer;
    tracer.traceRay(t, a, answer.horizontal, answer.depth, radians);
    return answer;
}

class SvLookupTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        model = constantModel();
        ASSERT_TRUE(table.build(model, 0.01, 0.1, 90.0));
    }

    RayTracingModel model;
    SvLookupTable table;
};

TEST_F(SvLookupTableTest, RangeWidenedByItsMargins)
{
    EXPECT_DOUBLE_EQ(table.minimumTime(), 0.009);
    EXPECT_DOUBLE_EQ(table.maximumTime(), 0.11);
    EXPECT_NEAR(table.timeStep(), 0.000101, 1e-15);
    EXPECT_NEAR(table.maximumAngle(), 90.9, 1e-12);
    EXPECT_EQ(table.rowCount(), 92);
    EXPECT_GE(table.columnCount(), 1001);
    EXPECT_LE(table.columnCount(), 1002);
    EXPECT_EQ(table.surfaceSoundVelocity(), c);
    EXPECT_TRUE(table.prepare(0.0, Tvl::Math::Point3D(), 3.0, 0.0));
}

TEST_F(SvLookupTableTest, NodesGiveTheTracedValues)
{
    for (int row : { 0, 10, 45, 89 }) {
        for (int column : { 0, 1, 500, 999 }) {
            const double t = table.minimumTime() + column * table.timeStep();
            const Answer traced = look(model, t, row);
            const Answer found = look(table, t, row);
            EXPECT_NEAR(found.horizontal, traced.horizontal, 1e-9);
            EXPECT_NEAR(found.depth, traced.depth, 1e-9);
        }
    }
}

TEST_F(SvLookupTableTest, BetweenNodesFollowsTheStraightRay)
{
    // Bilinear in angle over 1 degree rows: the chord error is below (pi/180)^2 / 8 of the
    // slant range, 3.8e-5.
    for (double a : { 0.3, 7.5, 30.25, 45.5, 60.7, 75.1, 89.6 }) {
        for (double t : { 0.0123, 0.04567, 0.0999 }) {
            SCOPED_TRACE(testing::Message() << a << " deg " << t << " s");
            const double slant = c * t;
            const Answer found = look(table, t, a);
            EXPECT_NEAR(found.horizontal, slant * std::sin(a * pi / 180.0), 4e-5 * slant);
            EXPECT_NEAR(found.depth, slant * std::cos(a * pi / 180.0), 4e-5 * slant);
        }
    }
    const Answer radians = look(table, 0.05, 30.25 * pi / 180.0, true);
    EXPECT_NEAR(radians.horizontal, look(table, 0.05, 30.25).horizontal, 1e-9);
}

TEST_F(SvLookupTableTest, JustBelowZeroDegreesExtrapolatesFromRowZero)
{
    const double t = table.minimumTime() + 400 * table.timeStep();
    const Answer found = look(table, t, -0.5);
    // Row 0 at 0 degrees and row 1 at 1 degree, weighted 1.5 and -0.5.
    EXPECT_NEAR(found.horizontal, -0.5 * c * t * std::sin(pi / 180.0), 1e-9);
    EXPECT_NEAR(found.depth, c * t * (1.5 - 0.5 * std::cos(pi / 180.0)), 1e-9);
}

TEST_F(SvLookupTableTest, OutsideTheTableGivesZeros)
{
    struct Case
    {
        double t;
        double a;
    };
    const Case cases[] = {
        { 0.05, -1.0 },
        { 0.05, -10.0 },
        { 0.0085, 10.0 }, // below the minimum time, inside the first step
        { 0.001, 10.0 },
        { 0.0, 10.0 },
        { std::nan(""), 10.0 },
        { 0.11 + 0.00005, 10.0 }, // into the last column
        { 5.0, 10.0 },
        { 0.05, 91.5 }, // the last row
        { 0.05, 1e12 },
        { 1e300, 10.0 },
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.t << " s " << k.a << " deg");
        const Answer found = look(table, k.t, k.a);
        EXPECT_EQ(found.horizontal, 0.0);
        EXPECT_EQ(found.depth, 0.0);
    }
    EXPECT_GT(look(table, 0.05, 90.5).horizontal, 0.0);
}

TEST_F(SvLookupTableTest, CloneCopiesTheTable)
{
    const std::unique_ptr<Tvl::MbeCalc::IRayTracer> copy = table.clone();
    const Answer before = look(table, 0.05, 20.0);
    table.clear();
    EXPECT_FALSE(table.isBuilt());
    EXPECT_FALSE(table.prepare(0.0, Tvl::Math::Point3D(), 0.0, 0.0));
    EXPECT_EQ(look(table, 0.05, 20.0).horizontal, 0.0);
    EXPECT_EQ(look(*copy, 0.05, 20.0).horizontal, before.horizontal);
}

TEST(SvLookupTableBuildTest, ASourceWithoutProfileLeavesItUnbuilt)
{
    RayTracingModel empty;
    SvLookupTable table;
    EXPECT_FALSE(table.build(empty, 0.01, 0.1, 90.0));
    EXPECT_FALSE(table.isBuilt());
    EXPECT_DOUBLE_EQ(table.maximumTime(), 0.1);
    EXPECT_EQ(look(table, 0.05, 10.0).depth, 0.0);
}

} // namespace

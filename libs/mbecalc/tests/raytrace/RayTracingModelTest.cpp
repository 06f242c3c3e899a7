#include "mbecalc/RayTracingModel.h"

#include "math/Point3D.h"
#include "surveyconfig/svp/SvpProfile.h"

#include <gtest/gtest.h>

#include <vector>

using Tvl::MbeCalc::RayTracingModel;
using Tvl::SurveyConfig::SvpEntry;
using Tvl::SurveyConfig::SvpProfile;

namespace {

SvpProfile profileOf(const std::vector<SvpEntry> &samples)
{
    SvpProfile p;
    p.setEntries(samples);
    return p;
}

RayTracingModel modelOf(const std::vector<SvpEntry> &samples)
{
    RayTracingModel m;
    m.setSingleProfile(profileOf(samples));
    return m;
}

const Tvl::Math::Point3D origin;

struct Trace
{
    double horizontal;
    double depth;
};

Trace trace(const RayTracingModel &m, double time, double angleDeg)
{
    Trace t { -1.0, -1.0 };
    m.traceRay(time, angleDeg, t.horizontal, t.depth, false);
    return t;
}

} // namespace

TEST(RayTracingModelTest, ConstantVelocity)
{
    // 1500 m/s from 0 to 100 m, transducer at 5 m; expected by hand:
    // path 150 m, split by sine and cosine; 120 degrees rises the 5 m to the
    // surface in 5 / cos 60 = 10 m of path and stops there.
    RayTracingModel m = modelOf({ { 0, 1500 }, { 100, 1500 } });
    ASSERT_TRUE(m.prepare(0.0, origin, 5.0, 0.0));
    EXPECT_EQ(1500.0, m.surfaceSoundVelocity());
    struct Case
    {
        double angle;
        double horizontal;
        double depth;
    };
    const Case cases[] = { { 0, 0, 150 }, { 30, 75, 129.9038105676658 }, { 90, 150, 0 },
        { 120, 8.660254037844387, -5 }, { 180, 0, -5 }, { -30, -75, 129.9038105676658 } };
    for (const Case &c : cases) {
        const Trace t = trace(m, 0.1, c.angle);
        EXPECT_NEAR(c.horizontal, t.horizontal, 1e-9) << c.angle;
        EXPECT_NEAR(c.depth, t.depth, 1e-9) << c.angle;
    }
    double h = 0, d = 0;
    m.traceRay(0.1, 0.5235987755982988, h, d, true);
    EXPECT_NEAR(75.0, h, 1e-9);
}

TEST(RayTracingModelTest, LayeredProfilesMatchNumericalRayIntegration)
{
    // Expected values integrate the ray equations (dx/dt = v²·qx,
    // dz/dt = v²·qz, dqz/dt = -v'/v) with fourth-order Runge-Kutta steps
    // split at the layer boundaries (python3, plain math), converged to 1e-9 m.
    const std::vector<SvpEntry> p1 = { { 0, 1500 }, { 20, 1520 }, { 60, 1490 }, { 200, 1480 } };
    // A sound channel: rays from 50 m at 80 or 100 degrees turn above and
    // below it again and again.
    const std::vector<SvpEntry> p2 = { { 0, 1520 }, { 50, 1480 }, { 300, 1510 } };
    struct Case
    {
        const std::vector<SvpEntry> *profile;
        double transducerDepth;
        double transducerVelocity;
        double angle;
        double time;
        double horizontal;
        double depth;
    };
    // clang-format off
    const Case cases[] = {
        { &p1, 5, 0, 0, 0.15, 0.0, 223.4561962120637 },
        { &p1, 5, 0, 20, 0.15, 75.71718897799171, 210.33503298458152 },
        { &p1, 5, 0, 45, 0.15, 157.1921693929287, 159.5932599155715 },
        { &p1, 5, 0, 70, 0.15, 211.38033560117182, 77.9610143700597 },
        // Turns at 13.3 m: still going down, then on the way back up.
        { &p1, 5, 0, 84, 0.01, 14.982716307857391, 1.4994213409626864 },
        { &p1, 5, 0, 84, 0.05, 75.16800285284887, 6.011317783744319 },
        // Upward: stops at the surface.
        { &p1, 5, 0, 110, 0.15, 13.54705117608777, -5 },
        // A measured transducer velocity of 1502 m/s instead of the 1505 of
        // the profile.
        { &p1, 5, 1502, 45, 0.15, 157.48062986814, 159.28366976395816 },
        { &p2, 50, 0, 80, 0.5, 735.5388007715857, 107.29548531467711 },
        { &p2, 50, 0, 80, 2.0, 2982.2780030935287, 164.1962450555438 },
        { &p2, 50, 0, 100, 1.3, 1926.2978104072752, 157.8222358485619 },
        // Negative angles mirror the ray.
        { &p2, 50, 0, -80, 0.5, -735.5388007715857, 107.29548531467711 },
    };
    // clang-format on
    for (const Case &c : cases) {
        RayTracingModel m = modelOf(*c.profile);
        ASSERT_TRUE(m.prepare(0.0, origin, c.transducerDepth, c.transducerVelocity));
        const Trace t = trace(m, c.time, c.angle);
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " time " << c.time);
        EXPECT_NEAR(c.horizontal, t.horizontal, 1e-7);
        EXPECT_NEAR(c.depth, t.depth, 1e-7);
    }
}

TEST(RayTracingModelTest, TransducerVelocityZeroTakesTheProfile)
{
    RayTracingModel m = modelOf({ { 0, 1500 }, { 20, 1520 } });
    ASSERT_TRUE(m.prepare(0.0, origin, 5.0, 0.0));
    EXPECT_DOUBLE_EQ(1505.0, m.surfaceSoundVelocity());
    ASSERT_TRUE(m.prepare(0.0, origin, 5.0, 1502.5));
    EXPECT_EQ(1502.5, m.surfaceSoundVelocity());
    // A transducer above the surface counts as at it.
    ASSERT_TRUE(m.prepare(0.0, origin, -0.3, 0.0));
    EXPECT_EQ(1500.0, m.surfaceSoundVelocity());
    EXPECT_EQ(0.0, m.container().current()->depth);
}

TEST(RayTracingModelTest, LoadingMergesAndThins)
{
    RayTracingModel m;
    // Near-equal neighbours both take their mean.
    EXPECT_EQ(8, m.setSingleProfile(profileOf({ { 0, 1500.0 }, { 50, 1500.01 } })));
    std::vector<double> depths;
    for (const auto &b : m.container().boundaries()) {
        depths.push_back(b.depth);
        EXPECT_DOUBLE_EQ(1500.005, b.velocity) << b.depth;
    }
    EXPECT_EQ((std::vector<double> { 0, 50, 100, 500, 1000, 5000, 10000, 15000 }), depths);

    // 10/1480, 20/1480.01, 30/1480.015: merged to 1480.005, 1480.01, 1480.01,
    // the middle one thinned away, then 0 m and the standard depths added.
    ASSERT_EQ(
        9, m.setSingleProfile(profileOf({ { 10, 1480.0 }, { 20, 1480.01 }, { 30, 1480.015 } })));
    const std::vector<double> expectedDepths = { 0, 10, 30, 100, 500, 1000, 5000, 10000, 15000 };
    const std::vector<double> expectedVelocities
        = { 1480.005, 1480.005, 1480.01, 1480.01, 1480.01, 1480.01, 1480.01, 1480.01, 1480.01 };
    size_t i = 0;
    for (const auto &b : m.container().boundaries()) {
        EXPECT_EQ(expectedDepths[i], b.depth);
        EXPECT_NEAR(expectedVelocities[i], b.velocity, 1e-9) << b.depth;
        ++i;
    }

    // The caller's profile stays as it was.
    const SvpProfile original = profileOf({ { 30, 1480.0 }, { 10, 1490.0 } });
    SvpProfile copy = original;
    m.setSingleProfile(copy);
    EXPECT_TRUE(copy == original);
}

TEST(RayTracingModelTest, EmptyModelTracesNothing)
{
    RayTracingModel m;
    EXPECT_FALSE(m.prepare(0.0, origin, 5.0, 1500.0));
    EXPECT_EQ(0.0, m.surfaceSoundVelocity());
    const Trace t = trace(m, 0.1, 30);
    EXPECT_EQ(0.0, t.horizontal);
    EXPECT_EQ(0.0, t.depth);

    // Only invalid samples: nothing to trace either.
    EXPECT_EQ(0, m.setSingleProfile(profileOf({ { 10, 900 }, { 20, 2500 } })));
    EXPECT_FALSE(m.prepare(0.0, origin, 5.0, 0.0));

    // A loaded profile before prepare has no start.
    m.setSingleProfile(profileOf({ { 0, 1500 }, { 100, 1500 } }));
    const Trace unprepared = trace(m, 0.1, 30);
    EXPECT_EQ(0.0, unprepared.horizontal);
    EXPECT_EQ(0.0, unprepared.depth);
    m.clearProfile();
    EXPECT_TRUE(m.container().isEmpty());
}

TEST(RayTracingModelTest, NoTravelTimeGoesNowhere)
{
    RayTracingModel m = modelOf({ { 0, 1500 }, { 100, 1500 } });
    ASSERT_TRUE(m.prepare(0.0, origin, 5.0, 0.0));
    for (double time : { 0.0, -0.1 }) {
        const Trace t = trace(m, time, 30);
        EXPECT_EQ(0.0, t.horizontal);
        EXPECT_EQ(0.0, t.depth);
    }
}

TEST(RayTracingModelTest, HorizontalStartUsesTheWholeTime)
{
    // The transducer velocity makes the sine reach 1 at the start.
    RayTracingModel m = modelOf({ { 0, 1500 }, { 20, 1520 } });
    ASSERT_TRUE(m.prepare(0.0, origin, 5.0, 1505.0));
    const Trace t = trace(m, 0.2, 90);
    EXPECT_DOUBLE_EQ(301.0, t.horizontal);
    EXPECT_EQ(0.0, t.depth);
}

TEST(RayTracingModelTest, NearVerticalRayKeepsItsPrecision)
{
    // A tiny launch angle behaves like the vertical ray, with a horizontal
    // offset of about angle × path (1e-10 rad × 223.5 m).
    RayTracingModel m = modelOf({ { 0, 1500 }, { 20, 1520 }, { 60, 1490 }, { 200, 1480 } });
    ASSERT_TRUE(m.prepare(0.0, origin, 5.0, 0.0));
    double h = 0, d = 0;
    m.traceRay(0.15, 1e-10, h, d, true);
    EXPECT_NEAR(223.4561962120637, d, 1e-7);
    EXPECT_GT(h, 0.0);
    EXPECT_LT(h, 1e-10 * 230.0);
}

TEST(RayTracingModelTest, EndlessTurningGivesUpWithDepthZero)
{
    // Trapped in the channel for a very long time: the layer-step limit ends
    // the trace.
    RayTracingModel m = modelOf({ { 0, 1520 }, { 50, 1480 }, { 300, 1510 } });
    ASSERT_TRUE(m.prepare(0.0, origin, 50.0, 0.0));
    const Trace t = trace(m, 1e7, 80);
    EXPECT_EQ(0.0, t.depth);
    EXPECT_GT(t.horizontal, 1e6);
}

TEST(RayTracingModelTest, CloneIsIndependent)
{
    RayTracingModel m = modelOf({ { 0, 1500 }, { 20, 1520 } });
    ASSERT_TRUE(m.prepare(0.0, origin, 5.0, 0.0));
    const std::unique_ptr<Tvl::MbeCalc::IRayTracer> copy = m.clone();
    EXPECT_DOUBLE_EQ(1505.0, copy->surfaceSoundVelocity());
    ASSERT_TRUE(m.prepare(0.0, origin, 10.0, 0.0));
    EXPECT_DOUBLE_EQ(1505.0, copy->surfaceSoundVelocity());
    EXPECT_DOUBLE_EQ(1510.0, m.surfaceSoundVelocity());
    double h1 = 0, d1 = 0;
    copy->traceRay(0.05, 30, h1, d1, false);
    ASSERT_TRUE(m.prepare(0.0, origin, 5.0, 0.0));
    double h2 = 0, d2 = 0;
    m.traceRay(0.05, 30, h2, d2, false);
    EXPECT_EQ(h2, h1);
    EXPECT_EQ(d2, d1);
}

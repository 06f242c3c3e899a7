#include "mbecalc/tpu/TpuCalculator.h"

#include "mbecalc/ping/PingRecord.h"
#include "mbecalc/tpu/SystemTpuTable.h"
#include "surveyconfig/settings/TpuSetup.h"

#include <gtest/gtest.h>

#include <cmath>

using Tvl::MbeCalc::BeamEntry;
using Tvl::MbeCalc::BeamTpu;
using Tvl::MbeCalc::PingRecord;
using Tvl::MbeCalc::SystemTpuParameters;
using Tvl::MbeCalc::SystemTpuTable;
using Tvl::MbeCalc::TpuCalculator;
using Tvl::SurveyConfig::TpuSetup;

namespace {

const double deg = M_PI / 180.0;
const int systemId = 4;

// The parameters of the reference computation below.
SystemTpuParameters referenceParameters()
{
    SystemTpuParameters p;
    p.beamWidthAcross = 1.0 * deg;
    p.beamWidthAlong = 2.0 * deg;
    p.phaseResolution = 0.05;
    p.rangeResolution = 0.02;
    p.svpAccuracy2 = 0.5 * 0.5;
    p.ssvAccuracy2 = 0.3 * 0.3;
    p.pulseWidth = 0.0002;
    p.rollAccuracy2 = std::pow(0.05 * deg, 2);
    p.rollOffsetAccuracy2 = std::pow(0.03 * deg, 2);
    p.pitchAccuracy2 = std::pow(0.04 * deg, 2);
    p.pitchOffsetAccuracy2 = std::pow(0.02 * deg, 2);
    p.headingAccuracy2 = std::pow(0.1 * deg, 2);
    p.headingOffsetAccuracy2 = std::pow(0.05 * deg, 2);
    p.positionXYAccuracy2 = 0.1 * 0.1;
    p.positionZAccuracy2 = 0.15 * 0.15;
    p.locationAccuracy2 = 0.01 * 0.01;
    p.leverArm = { 2.0, -1.5, 4.0 };
    p.mountingAngles = { 0.5 * deg, 1.5 * deg, -1.0 * deg };
    return p;
}

SystemTpuTable tableWith(const SystemTpuParameters &p, double unitScale = 1.0)
{
    SystemTpuTable table;
    table.setEntry(systemId, p);
    table.setUnitScale(unitScale);
    return table;
}

BeamEntry beamOf(float angle, double oneWayTime, float correction = 0.0f)
{
    BeamEntry beam;
    beam.beamAngle = angle;
    beam.oneWayTravelTime = oneWayTime;
    beam.travelTimeCorrection = correction;
    return beam;
}

// Three beams at 1500 m/s; the middle one carries pitch 2 and roll -3
// degrees.
PingRecord referencePing()
{
    PingRecord ping;
    ping.soundVelocity = 1500.0;
    ping.beams = { beamOf(-45.0f, 0.02, 0.00048828125f), beamOf(0.0f, 0.0133), beamOf(60.0f, 0.0) };
    ping.beams[1].txPitch = 2.0f;
    ping.beams[1].rxRoll = -3.0f;
    return ping;
}

// The full model against an independent evaluation of its formulas in
// Python (math and statistics modules), unit scale 1 / 0.3048, level 2
// (k1 = NormalDist().inv_cdf(0.975), k2 = sqrt(-log(0.05))), with the
// parameters above, c = 1500, P = 2 deg, R = -3 deg, (X, Y, Z) = (2, -1.5, 4):
//   G = (Y sR cP + X sP + Z cR cP)^2 pitch2
//     + loc2 (cP^2 + (cR^2 + sR^2 sP^2) + (sR^2 + sP^2 cR^2))
//     + head2 (cP^2 X^2 + Y^2 (cR^2 + sR^2 sP^2) + Z^2 (sR^2 + sP^2 cR^2)
//              - 2XY cP sP sR - 2XZ sP cP cR - 2YZ cP^2 sR cR)
//     + roll2 (Z^2 (cR^2 + sR^2 sP^2) + Y^2 (sR^2 + sP^2 cR^2) + 2YZ cP^2 sR cR)
//     = 2.365487738843876e-04
//   g = (pw c / 4)^2, h = (rres / 2)^2; per beam r = (ttc + owtt) c,
//   th = |angle|, thm = |angle + 1.5 deg|, tau2 = (r/c)^2, kssv = (tan thm / c)^2,
//   ksvp = (tan th / (2c))^2, a = sin th r,
//   det = min(0.2 bwA / sqrt(bwA r tan th / phase), bwA / 12)^2 (bwA / 12 squared at nadir),
//   THU^2 = (0.3 bwL r)^2 + (heado2 + head2) r^2 (1 - ct^2 cP^2)
//         + (ksvp svp2 + kssv ssv2 + roll2 + rollo2) r^2 (1 - st^2 cP^2)
//         + (ct r cP)^2 (pitcho2 + pitch2) + (g + h + tau2 ssv2)(1 - ct^2 cP^2) + G + xy2,
//   TVU^2 = (a cP)^2 (det + kssv ssv2 + ksvp svp2 + 2 roll2 + 2 rollo2)
//         + (ct cP)^2 (g + h + tau2 ssv2) + (ct r st)^2 (pitcho2 + pitch2)
//         + (1 - cos(bwL / 2))^2 (cm r cP)^2 + z2,
//   THU = k2 sqrt(THU^2) u, TVU = k1 sqrt(TVU^2) u, refraction = k1 sqrt((a cP)^2
//   (ksvp svp2 + kssv ssv2)) u. Results:
//   -45 deg, owtt 0.02, ttc 2^-11: r 30.732421875, across 21.73110391009829,
//       refraction 0.035274238439871604, THU 1.9613823792400558, TVU 1.058098213393567
//   0 deg, owtt 0.0133: r 19.95, across 0, refraction 0, THU 1.3262231081529858,
//       TVU 1.0806613965003729
TEST(TpuCalculatorTest, FullModelMatchesIndependentEvaluation)
{
    const SystemTpuTable table = tableWith(referenceParameters(), 1.0 / 0.3048);
    TpuCalculator calculator(table, TpuSetup::CalcFull);
    ASSERT_TRUE(calculator.compute(systemId, referencePing(), 2));
    const std::vector<BeamTpu> &results = calculator.results();
    ASSERT_EQ(results.size(), 3u);

    struct Expected
    {
        double angle, range, across, refraction, thu, tvu;
    };
    const Expected expected[] = {
        { -45.0, 30.732421875, 21.73110391009829, 0.035274238439871604, 1.9613823792400558,
            1.058098213393567 },
        { 0.0, 19.95, 0.0, 0.0, 1.3262231081529858, 1.0806613965003729 },
    };
    for (int i = 0; i < 2; ++i) {
        const Expected &e = expected[i];
        const BeamTpu &got = results[i];
        EXPECT_DOUBLE_EQ(got.acrossAngle, e.angle) << i;
        EXPECT_NEAR(got.range, e.range, 1e-9) << i;
        EXPECT_NEAR(got.acrossDistance, e.across, 1e-9) << i;
        EXPECT_NEAR(got.refraction, e.refraction, 1e-9) << i;
        EXPECT_NEAR(got.thu, e.thu, 1e-9) << i;
        EXPECT_NEAR(got.tvu, e.tvu, 1e-9) << i;
    }
}

TEST(TpuCalculatorTest, ZeroTravelTimeKeepsOnlyTheAngle)
{
    const SystemTpuTable table = tableWith(referenceParameters());
    TpuCalculator calculator(table, TpuSetup::CalcFull);
    ASSERT_TRUE(calculator.compute(systemId, referencePing(), 2));
    const BeamTpu &beam = calculator.results()[2];
    EXPECT_EQ(beam.acrossAngle, 60.0);
    EXPECT_EQ(beam.range, 0.0);
    EXPECT_EQ(beam.acrossDistance, 0.0);
    EXPECT_EQ(beam.refraction, 0.0);
    EXPECT_EQ(beam.thu, 0.0);
    EXPECT_EQ(beam.tvu, 0.0);
}

TEST(TpuCalculatorTest, SignOfTheAcrossDistanceFollowsTheBeamAngle)
{
    const SystemTpuTable table = tableWith(referenceParameters());
    TpuCalculator calculator(table, TpuSetup::CalcFull);
    PingRecord ping;
    ping.soundVelocity = 1500.0;
    ping.beams = { beamOf(-30.0f, 0.01), beamOf(30.0f, 0.01) };
    ASSERT_TRUE(calculator.compute(systemId, ping, 2));
    // sin 30 deg x 15 m.
    EXPECT_NEAR(calculator.results()[0].acrossDistance, 7.5, 1e-9);
    EXPECT_NEAR(calculator.results()[1].acrossDistance, -7.5, 1e-9);
}

// Without a phase resolution the detection falls back to the beam-width
// bound instead of dividing by zero at nadir.
TEST(TpuCalculatorTest, NoPhaseResolutionStaysFinite)
{
    SystemTpuParameters p = referenceParameters();
    p.phaseResolution = 0.0;
    const SystemTpuTable table = tableWith(p);
    TpuCalculator calculator(table, TpuSetup::CalcFull);
    ASSERT_TRUE(calculator.compute(systemId, referencePing(), 2));
    for (const BeamTpu &beam : calculator.results()) {
        EXPECT_TRUE(std::isfinite(beam.thu));
        EXPECT_TRUE(std::isfinite(beam.tvu));
    }
    // With the reference phase resolution the nadir beam uses that bound too.
    const SystemTpuTable referenceTable = tableWith(referenceParameters());
    TpuCalculator withPhase(referenceTable, TpuSetup::CalcFull);
    ASSERT_TRUE(withPhase.compute(systemId, referencePing(), 2));
    EXPECT_DOUBLE_EQ(calculator.results()[1].tvu, withPhase.results()[1].tvu);
}

TEST(TpuCalculatorTest, PseudoModesUseThePositionAccuracies)
{
    SystemTpuParameters p;
    p.positionXYAccuracy2 = 0.04;
    p.positionZAccuracy2 = 0.09;
    const SystemTpuTable table = tableWith(p, 2.0);

    struct Case
    {
        int mode;
        double thu;
        double tvu;
    };
    // Mode 1 holds the quality indicator and is neither level- nor
    // unit-scaled; mode 2 is unit-scaled; 0 and unknown modes give zeros.
    const Case cases[] = { { 1, 0.2, 0.3 }, { 2, 0.4, 0.6 }, { 0, 0.0, 0.0 }, { 9, 0.0, 0.0 } };
    for (const Case &c : cases) {
        TpuCalculator calculator(table, c.mode);
        const std::vector<BeamTpu> results
            = calculator.computeTestFan(systemId, 10, 120.0, 1500.0, 20.0, 2);
        ASSERT_EQ(results.size(), 11u) << c.mode;
        for (const BeamTpu &beam : results) {
            EXPECT_NEAR(beam.thu, c.thu, 1e-12) << c.mode;
            EXPECT_NEAR(beam.tvu, c.tvu, 1e-12) << c.mode;
            EXPECT_EQ(beam.range, 0.0) << c.mode;
            EXPECT_EQ(beam.acrossAngle, 0.0) << c.mode;
        }
    }
}

TEST(TpuCalculatorTest, TestFanHasAnOddBeamCountAndIsSymmetric)
{
    SystemTpuParameters p = referenceParameters();
    p.mountingAngles = {};
    const SystemTpuTable table = tableWith(p);
    TpuCalculator calculator(table, TpuSetup::CalcFull);
    const std::vector<BeamTpu> results
        = calculator.computeTestFan(systemId, 100, 120.0, 1500.0, 30.0, 2);
    ASSERT_EQ(results.size(), 101u);
    EXPECT_NEAR(results[50].acrossAngle, 0.0, 1e-6);
    // Nadir range is the depth.
    EXPECT_NEAR(results[50].range, 30.0, 1e-6);
    for (size_t i = 0; i < 50; ++i) {
        EXPECT_NEAR(results[i].thu, results[100 - i].thu, 1e-9) << i;
        EXPECT_NEAR(results[i].tvu, results[100 - i].tvu, 1e-9) << i;
        EXPECT_NEAR(results[i].acrossDistance, -results[100 - i].acrossDistance, 1e-6) << i;
    }
    // Outer beams are less certain than nadir.
    EXPECT_GT(results[0].thu, results[50].thu);
    EXPECT_GT(results[0].tvu, results[50].tvu);
}

TEST(TpuCalculatorTest, ComputeForPingWritesTheBeamsOnlyOnSuccess)
{
    SystemTpuParameters p;
    p.positionXYAccuracy2 = 0.04;
    p.positionZAccuracy2 = 0.09;
    const SystemTpuTable table = tableWith(p);
    TpuCalculator calculator(table, TpuSetup::CalcPseudoErrors);

    PingRecord ping = referencePing();
    ASSERT_TRUE(calculator.computeForPing(systemId, ping, 2));
    for (const BeamEntry &beam : ping.beams) {
        EXPECT_FLOAT_EQ(beam.thu, 0.2f);
        EXPECT_FLOAT_EQ(beam.tvu, 0.3f);
    }

    PingRecord other = referencePing();
    other.beams[0].thu = 5.0f;
    EXPECT_FALSE(calculator.computeForPing(systemId + 1, other, 2));
    EXPECT_TRUE(calculator.results().empty());
    EXPECT_EQ(other.beams[0].thu, 5.0f);
}

TEST(TpuCalculatorTest, RefusesMissingEntryEmptyTableAndPingWithoutBeams)
{
    const SystemTpuTable empty;
    TpuCalculator onEmpty(empty, TpuSetup::CalcFull);
    EXPECT_FALSE(onEmpty.compute(systemId, referencePing(), 2));
    EXPECT_TRUE(onEmpty.computeTestFan(systemId, 10, 120.0, 1500.0, 20.0, 2).empty());

    const SystemTpuTable table = tableWith(referenceParameters());
    TpuCalculator calculator(table, TpuSetup::CalcFull);
    EXPECT_FALSE(calculator.compute(systemId + 1, referencePing(), 2));
    EXPECT_FALSE(calculator.compute(systemId, PingRecord(), 2));
    EXPECT_TRUE(calculator.results().empty());
}

} // namespace

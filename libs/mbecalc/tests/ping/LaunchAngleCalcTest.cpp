#include "mbecalc/laser/LaserBeamCorrectorDummy.h"
#include "mbecalc/launch/LaunchAngleCalcLaser.h"
#include "mbecalc/launch/LaunchAngleCalcOmg.h"
#include "mbecalc/launch/LaunchAngleCalcReson7K.h"
#include "mbecalc/launch/LaunchAngleCalcTvl.h"
#include "mbecalc/ping/BeamEntry.h"
#include "mbecalc/ping/PingRecord.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Tvl::MbeCalc;
using Tvl::SurveyConfig::sMountingAngles;
using Tvl::SurveyConfig::TransducerSetup;
using Tvl::SurveyConfig::Vehicle;

namespace {

constexpr double Deg = M_PI / 180.0;
constexpr int TxOffset = 11;
constexpr int RxOffset = 12;

TransducerSetup head(
    int configuration, const sMountingAngles &tx = {}, const sMountingAngles &rx = {})
{
    TransducerSetup setup;
    setup.setId(5);
    setup.setConfiguration(configuration);
    setup.setTxMounting(tx);
    setup.setRxMounting(rx);
    setup.setTxOffsetId(TxOffset);
    setup.setRxOffsetId(RxOffset);
    return setup;
}

Vehicle vehicleWithArrays(double rxForward, double rxStarboard, double rxDown)
{
    Vehicle vehicle;
    Tvl::SurveyConfig::addOffsetLocation(vehicle.getOffsets(), 1, TxOffset, "Tx", 0.0, 0.0, 0.0);
    Tvl::SurveyConfig::addOffsetLocation(
        vehicle.getOffsets(), 1, RxOffset, "Rx", rxForward, rxStarboard, rxDown);
    return vehicle;
}

BeamEntry beam(double beamAngle, double tiltAngle, double oneWayTravelTime)
{
    BeamEntry b;
    b.beamAngle = static_cast<float>(beamAngle);
    b.tiltAngle = static_cast<float>(tiltAngle);
    b.oneWayTravelTime = oneWayTravelTime;
    return b;
}

struct Direction
{
    double beamAngle;
    double tiltAngle;
    double heading;
    double launchAngle;
    double azimuth;
    bool portSide;
};

// Level vessel, no mounting angles: a positive beam angle points to port,
// a positive tilt forward; the heading turns the azimuth clockwise.
const Direction LevelDirections[] = {
    { 30.0, 0.0, 0.0, 30.0, 270.0, true },
    { -30.0, 0.0, 0.0, 30.0, 90.0, false },
    { -45.0, 0.0, 30.0, 45.0, 120.0, false },
    { 0.0, 10.0, 0.0, 10.0, 0.0, false },
    { 30.0, 0.0, 90.0, 30.0, 0.0, true },
};

void expectDirection(const Direction &d, const BeamEntry &b)
{
    EXPECT_NEAR(d.launchAngle, b.launchAngle, 1e-4) << d.beamAngle << " " << d.heading;
    // 0 and 360 are one direction.
    EXPECT_NEAR(0.0, std::remainder(d.azimuth - b.azimuth, 360.0), 1e-4)
        << d.beamAngle << " " << d.heading;
    EXPECT_EQ(d.portSide ? 1 : 0, b.portSide) << d.beamAngle << " " << d.heading;
}

} // namespace

TEST(LaunchAngleCalcTest, InterfaceDefaults)
{
    LaunchAngleCalcOmg omg;
    LaunchAngleCalcTvl tvl;
    LaunchAngleCalcLaser laser;
    BeamEntry b = beam(0.0, 0.0, 0.01);
    b.offsetU = -3.0f;
    EXPECT_FALSE(static_cast<ILaunchAngleCalc &>(omg).computesOffsets());
    EXPECT_TRUE(laser.computesOffsets());
    EXPECT_FALSE(tvl.correctForReceiver(b));
    EXPECT_EQ(-3.0f, b.offsetU);
    // Before set-up the laser passes its points through uncorrected.
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<LaserBeamCorrectorDummy>(laser.corrector()));
}

TEST(LaunchAngleCalcTest, Reson7KCombinedHeadOnALevelVessel)
{
    const LaunchAngleCalcReson7K calc(
        vehicleWithArrays(0, 0, 0), head(Tvl::SurveyConfig::CombinedTxRx), 1.0);
    EXPECT_TRUE(calc.isCombined());
    for (const Direction &d : LevelDirections) {
        LaunchAngleCalcReson7K c = calc;
        BeamEntry b = beam(d.beamAngle, d.tiltAngle, 0.02);
        b.txHeading = static_cast<float>(d.heading);
        b.travelTimeCorrection = 1.0f;
        c.computeBeam(1500.0, b, false, false);
        expectDirection(d, b);
        EXPECT_EQ(0.0f, b.travelTimeCorrection);
        EXPECT_FALSE(c.correctForReceiver(b));
    }
}

TEST(LaunchAngleCalcTest, Reson7KUsesTransmitPitchReceiveRollAndMounting)
{
    // Mounting pitch 1, roll 2, heading 0.5; transmit pitch 5 and heading 45,
    // receive roll -3; beam 20, tilt 2. Expected from an independent
    // computation of Rz(h)·Ry(p)·Rx(r) products in Python.
    LaunchAngleCalcReson7K calc(vehicleWithArrays(0, 0, 0),
        head(Tvl::SurveyConfig::CombinedTxRx, { 1.0, 0.0, 0.5, 0 }, { 0.0, 2.0, 0.0, 0 }), 1.0);
    BeamEntry b = beam(20.0, 2.0, 0.02);
    b.txPitch = 5.0f;
    b.txRoll = 40.0f; // must not be used
    b.rxRoll = -3.0f;
    b.rxPitch = 40.0f; // must not be used
    b.txHeading = 45.0f;
    calc.computeBeam(1500.0, b, false, false);
    EXPECT_NEAR(337.7726774168, b.azimuth, 1e-4);
    EXPECT_NEAR(20.6355200550, b.launchAngle, 1e-4);
    EXPECT_EQ(1, b.portSide);

    // Pitch and roll compensated by the sonar: only the mounting and the
    // heading remain, so a beam without mounting angles is as on a level
    // vessel.
    LaunchAngleCalcReson7K plain(
        vehicleWithArrays(0, 0, 0), head(Tvl::SurveyConfig::CombinedTxRx), 1.0);
    BeamEntry c = beam(30.0, 0.0, 0.02);
    c.txPitch = 5.0f;
    c.rxRoll = -3.0f;
    plain.computeBeam(1500.0, c, true, true);
    expectDirection(LevelDirections[0], c);
}

TEST(LaunchAngleCalcTest, Reson7KZeroTravelTimeStillGivesADirection)
{
    LaunchAngleCalcReson7K calc(
        vehicleWithArrays(0, 0, 0), head(Tvl::SurveyConfig::CombinedTxRx), 1.0);
    BeamEntry b = beam(30.0, 0.0, 0.0);
    calc.computeBeam(1500.0, b, false, false);
    expectDirection(LevelDirections[0], b);
}

TEST(LaunchAngleCalcTest, Reson7KReversedReceiverMirrorsTheBeamAngle)
{
    LaunchAngleCalcReson7K calc(vehicleWithArrays(0, 0, 0),
        head(Tvl::SurveyConfig::SeparateTxRx, {}, { 0.0, 0.0, 180.0, 0 }), 1.0);
    EXPECT_FALSE(calc.isCombined());
    EXPECT_TRUE(calc.isReceiverReversed());
    BeamEntry b = beam(30.0, 0.0, 0.02);
    calc.computeBeam(1500.0, b, false, false);
    // Mirrored: +30 now points to starboard.
    expectDirection(LevelDirections[1], b);
}

TEST(LaunchAngleCalcTest, Reson7KSectorGeometryIsNeverCombined)
{
    TransducerSetup setup = head(Tvl::SurveyConfig::CombinedTxRx, {}, { 0.0, 0.0, 180.0, 0 });
    setup.setRotateSeparately(true);
    const LaunchAngleCalcReson7K calc(vehicleWithArrays(0, 0, 0), setup, 1.0);
    EXPECT_FALSE(calc.isCombined());
    EXPECT_TRUE(calc.isReceiverReversed());
}

TEST(LaunchAngleCalcTest, Reson7KLeverArmDifferenceIsTransmitterMinusReceiver)
{
    // Receiver 0.3 forward, 0.8 starboard, 0.1 down of the transmitter.
    const LaunchAngleCalcReson7K calc(
        vehicleWithArrays(0.3, 0.8, 0.1), head(Tvl::SurveyConfig::SeparateTxRx), 1.0);
    EXPECT_DOUBLE_EQ(-0.8, calc.leverArmDifference()[0]);
    EXPECT_DOUBLE_EQ(-0.3, calc.leverArmDifference()[1]);
    EXPECT_DOUBLE_EQ(0.1, calc.leverArmDifference()[2]);

    // A missing location counts as the vehicle's reference point.
    const LaunchAngleCalcReson7K missing(Vehicle(), head(Tvl::SurveyConfig::SeparateTxRx), 1.0);
    EXPECT_EQ(0.0, missing.leverArmDifference()[0]);
}

TEST(LaunchAngleCalcTest, Reson7KNoTravelTimeCorrectionWhenArraysAreFartherApartThanTheRange)
{
    LaunchAngleCalcReson7K calc(
        vehicleWithArrays(0.0, 0.5, 0.0), head(Tvl::SurveyConfig::SeparateTxRx), 1.0);
    // R = 0.0002 s x 1500 m/s = 0.3 m < 0.5 m.
    BeamEntry b = beam(10.0, 0.0, 0.0002);
    b.travelTimeCorrection = 1.0f;
    calc.computeBeam(1500.0, b, false, false);
    EXPECT_EQ(0.0f, b.travelTimeCorrection);
}

TEST(LaunchAngleCalcTest, Reson7KTravelTimeCorrectionForSeparatedArrays)
{
    // Receiver 0.3 forward, 0.8 starboard, 0.1 below the transmitter: s = -0.8,
    // f = -0.3; beam 25 degrees, R = 15 m, dz = 0.1 m. The out path o solves
    // sqrt(o² + f²) + sqrt((o - c)² + l) = 2R (bisection in Python):
    // o = 14.776453568, correction o / v - t = -1.490309544e-4 s. The
    // iteration stops within 0.001 m of the path, 3.3e-7 s.
    // Grid in feet: positions and the unit scale in feet per metre.
    const double feet = 1.0 / 0.3048;
    LaunchAngleCalcReson7K calc(
        vehicleWithArrays(0.3, 0.8, 0.1), head(Tvl::SurveyConfig::SeparateTxRx), feet);
    BeamEntry b = beam(25.0, 0.0, 0.01);
    b.txPosition = Tvl::Math::Point3D(100.0, 200.0, 0.0);
    b.rxPosition = Tvl::Math::Point3D(100.0, 200.0, -0.1 * feet);
    calc.computeBeam(1500.0, b, false, false);
    EXPECT_NEAR(-1.490309544e-4, b.travelTimeCorrection, 4e-7);
}

TEST(LaunchAngleCalcTest, Reson7KTravelTimeIterationEndsWithoutConverging)
{
    // A position that is not a number never lets the path close: the
    // iteration gives up and leaves the travel time uncorrected.
    LaunchAngleCalcReson7K calc(
        vehicleWithArrays(0.3, 0.8, 0.1), head(Tvl::SurveyConfig::SeparateTxRx), 1.0);
    BeamEntry b = beam(25.0, 0.0, 0.01);
    b.rxPosition.z = std::numeric_limits<double>::quiet_NaN();
    b.travelTimeCorrection = 1.0f;
    calc.computeBeam(1500.0, b, false, false);
    EXPECT_EQ(0.0f, b.travelTimeCorrection);
    EXPECT_NEAR(25.0, b.launchAngle, 1e-4);

    BeamEntry far = beam(25.0, 0.0, std::numeric_limits<double>::infinity());
    calc.computeBeam(1500.0, far, false, false);
    EXPECT_EQ(0.0f, far.travelTimeCorrection);
}

TEST(LaunchAngleCalcTest, Reson7KMovesTheFootprintAcrossToTheReceiver)
{
    LaunchAngleCalcReson7K calc(
        vehicleWithArrays(0.3, 0.8, 0.1), head(Tvl::SurveyConfig::SeparateTxRx), 1.0);
    BeamEntry b = beam(0.0, 0.0, 0.01);
    b.txPosition = Tvl::Math::Point3D(0.0, 0.0, 0.0);
    // Heading 90: east is forward, south is starboard.
    b.txHeading = 90.0f;
    b.rxPosition = Tvl::Math::Point3D(2.0, -1.0, -0.5);
    b.offsetE = 10.0f;
    b.offsetN = 20.0f;
    b.offsetU = -30.0f;
    EXPECT_TRUE(calc.correctForReceiver(b));
    // The forward 2 m (east) is dropped; starboard 1 m (south) and 0.5 m
    // down are added.
    EXPECT_NEAR(10.0, b.offsetE, 1e-5);
    EXPECT_NEAR(19.0, b.offsetN, 1e-5);
    EXPECT_NEAR(-30.5, b.offsetU, 1e-5);
}

TEST(LaunchAngleCalcTest, OmgOrthogonalArrays)
{
    LaunchAngleCalcOmg calc(vehicleWithArrays(0, 0, 0), head(Tvl::SurveyConfig::SeparateTxRx), 1.0);
    for (const Direction &d : LevelDirections) {
        BeamEntry b = beam(d.beamAngle, d.tiltAngle, 0.02);
        b.txHeading = static_cast<float>(d.heading);
        b.rxHeading = static_cast<float>(d.heading);
        calc.computeBeam(1500.0, b, false, false);
        expectDirection(d, b);
    }
}

TEST(LaunchAngleCalcTest, OmgClampsBeamAnglesNearTheHorizontal)
{
    LaunchAngleCalcOmg calc(vehicleWithArrays(0, 0, 0), head(Tvl::SurveyConfig::SeparateTxRx), 1.0);
    BeamEntry b = beam(90.0, 0.0, 0.02);
    b.cartesian = 1;
    calc.computeBeam(1500.0, b, false, false);
    EXPECT_NEAR(89.95, b.beamAngle, 1e-5);
    EXPECT_EQ(0, b.cartesian);
    EXPECT_NEAR(89.95, b.launchAngle, 1e-4);
    EXPECT_NEAR(270.0, b.azimuth, 1e-4);

    BeamEntry s = beam(-95.0, 0.0, 0.02);
    calc.computeBeam(1500.0, s, false, false);
    EXPECT_NEAR(-89.95, s.beamAngle, 1e-5);
}

TEST(LaunchAngleCalcTest, OmgUsesEachArraysOwnAttitude)
{
    // Transmitter pitched 10 degrees, receiver level: the transmit cone tilts
    // the launch vector forward by the pitch (t = (cos 10, 0, -sin 10)).
    // Beam 0: L = h·n with n = t x r = (sin 10, 0, cos 10), so the launch
    // angle is 10 and the azimuth north.
    LaunchAngleCalcOmg calc(vehicleWithArrays(0, 0, 0), head(Tvl::SurveyConfig::SeparateTxRx), 1.0);
    BeamEntry b = beam(0.0, 0.0, 0.02);
    b.txPitch = 10.0f;
    calc.computeBeam(1500.0, b, false, false);
    EXPECT_NEAR(10.0, b.launchAngle, 1e-4);
    EXPECT_NEAR(0.0, b.azimuth, 1e-4);

    // The same with pitch compensated by the sonar: straight down.
    BeamEntry c = beam(0.0, 0.0, 0.02);
    c.txPitch = 10.0f;
    calc.computeBeam(1500.0, c, true, false);
    EXPECT_NEAR(0.0, c.launchAngle, 1e-4);
}

TEST(LaunchAngleCalcTest, OmgReceiverCorrectionTakesHalfTheHeightDifference)
{
    LaunchAngleCalcOmg calc;
    BeamEntry b;
    b.txPosition.z = -1.0;
    b.rxPosition.z = -2.0;
    b.offsetU = -20.0f;
    EXPECT_TRUE(calc.correctForReceiver(b));
    EXPECT_NEAR(-20.5, b.offsetU, 1e-6);
}

TEST(LaunchAngleCalcTest, TvlZeroTravelTimeSolvesNothing)
{
    LaunchAngleCalcTvl calc(vehicleWithArrays(0, 0, 0), head(Tvl::SurveyConfig::SeparateTxRx), 1.0);
    BeamEntry b = beam(30.0, 0.0, 0.0);
    b.flags = 0x0104;
    b.azimuth = 12.0f;
    b.launchAngle = 34.0f;
    calc.computeBeam(1500.0, b, false, false);
    EXPECT_EQ(0x0100, b.flags);
    EXPECT_EQ(12.0f, b.azimuth);
    EXPECT_EQ(34.0f, b.launchAngle);
}

TEST(LaunchAngleCalcTest, TvlArraysAtOnePlace)
{
    LaunchAngleCalcTvl calc(vehicleWithArrays(0, 0, 0), head(Tvl::SurveyConfig::SeparateTxRx), 1.0);
    for (const Direction &d : LevelDirections) {
        BeamEntry b = beam(d.beamAngle, d.tiltAngle, 0.02);
        b.txHeading = static_cast<float>(d.heading);
        b.rxHeading = static_cast<float>(d.heading);
        calc.computeBeam(1500.0, b, false, false);
        expectDirection(d, b);
        EXPECT_NEAR(0.0, b.travelTimeCorrection, 1e-6);
    }
}

TEST(LaunchAngleCalcTest, TvlSeparatedArraysCloseTheSoundPath)
{
    // Receiver 0.5 m east, 1 m north and 0.2 m below the transmitter, its
    // heading mounted 2 degrees off; grid in units of 0.5 m (unit scale 2).
    // Whatever the iteration, the solution must satisfy the geometry: the
    // footprint P = a·launch direction lies on the transmit cone
    // (P.north = a sin tilt), its distance from the receiver is the rest of
    // the two-way path (2R - a), and the receiver sees it under the beam
    // angle (P - rx along the receiver's starboard axis = -(2R - a) sin beam).
    const double unitScale = 2.0;
    LaunchAngleCalcTvl calc(vehicleWithArrays(0, 0, 0),
        head(Tvl::SurveyConfig::SeparateTxRx, {}, { 0.0, 0.0, 2.0, 0 }), unitScale);
    const double beamAngle = 20.0;
    const double tilt = 3.0;
    const double v = 1500.0;
    const double t = 1.0 / 30.0; // R = 50 m
    const double range = v * t;
    BeamEntry b = beam(beamAngle, tilt, t);
    b.flags = 0x0004;
    b.txPosition = Tvl::Math::Point3D(100.0, 100.0, 0.0);
    b.rxPosition
        = Tvl::Math::Point3D(100.0 + 0.5 * unitScale, 100.0 + 1.0 * unitScale, -0.2 * unitScale);
    calc.computeBeam(v, b, false, false);

    const double a = (t + b.travelTimeCorrection) * v;
    EXPECT_GT(std::fabs(a - range), 0.01); // the arrays' separation matters
    const double la = b.launchAngle * Deg;
    const double az = b.azimuth * Deg;
    const double pE = a * std::sin(la) * std::sin(az);
    const double pN = a * std::sin(la) * std::cos(az);
    const double pU = -a * std::cos(la);
    const double rE = pE - 0.5;
    const double rN = pN - 1.0;
    const double rU = pU + 0.2;
    const double receivePath = 2.0 * range - a;
    EXPECT_NEAR(a * std::sin(tilt * Deg), pN, 0.005);
    EXPECT_NEAR(receivePath, std::sqrt(rE * rE + rN * rN + rU * rU), 0.005);
    const double heading = 2.0 * Deg;
    EXPECT_NEAR(-receivePath * std::sin(beamAngle * Deg),
        rE * std::cos(heading) - rN * std::sin(heading), 0.005);
    EXPECT_EQ(1, b.portSide);
    EXPECT_EQ(0x0004, b.flags); // a solved beam keeps its flags
    EXPECT_GE(calc.iterations(), 0);
    EXPECT_LT(calc.iterations(), LaunchAngleCalcTvl::MaxIterations);
}

TEST(LaunchAngleCalcTest, TvlUnsolvableBeamTakesTheReceiverDirection)
{
    // The receiver lies 100 m from the transmitter but the whole path is 20 m:
    // no solution. The direction comes from the receiver frame (level,
    // heading 0: beam 30 to port) and the travel time stays.
    LaunchAngleCalcTvl calc(vehicleWithArrays(0, 0, 0), head(Tvl::SurveyConfig::SeparateTxRx), 1.0);
    BeamEntry b = beam(30.0, 0.0, 10.0 / 1500.0);
    b.flags = 0x0004;
    b.travelTimeCorrection = 1.0f;
    b.rxPosition = Tvl::Math::Point3D(100.0, 0.0, 0.0);
    calc.computeBeam(1500.0, b, false, false);
    expectDirection(LevelDirections[0], b);
    EXPECT_EQ(0.0f, b.travelTimeCorrection);
    EXPECT_EQ(0, b.flags);
}

TEST(LaunchAngleCalcTest, LaserCartesianPointsAreRotatedDeltas)
{
    LaunchAngleCalcLaser calc(
        vehicleWithArrays(0, 0, 0), head(Tvl::SurveyConfig::CombinedTxRx), 1.0);
    // Deltas 1 forward (tilt), 2 starboard (beam), 3 down (travel time).
    BeamEntry b = beam(2.0, 1.0, 3.0);
    b.cartesian = 1;
    calc.computeBeam(PingRecord::LaserVelocity, b, false, false);
    EXPECT_NEAR(2.0, b.offsetE, 1e-6);
    EXPECT_NEAR(1.0, b.offsetN, 1e-6);
    EXPECT_NEAR(-3.0, b.offsetU, 1e-6);
    EXPECT_NEAR(63.43494882, b.azimuth, 1e-4); // atan2(2, 1)
    EXPECT_NEAR(36.69922520, b.launchAngle, 1e-4); // atan2(sqrt 5, 3)
    EXPECT_EQ(0, b.portSide);

    // Heading 90: forward is east, starboard south.
    BeamEntry h = beam(2.0, 1.0, 3.0);
    h.cartesian = 1;
    h.txHeading = 90.0f;
    calc.computeBeam(PingRecord::LaserVelocity, h, false, false);
    EXPECT_NEAR(1.0, h.offsetE, 1e-6);
    EXPECT_NEAR(-2.0, h.offsetN, 1e-6);
    EXPECT_NEAR(153.43494882, h.azimuth, 1e-4);
}

TEST(LaunchAngleCalcTest, LaserPolarPointsWithoutCorrections)
{
    LaunchAngleCalcLaser calc(
        vehicleWithArrays(0, 0, 0), head(Tvl::SurveyConfig::CombinedTxRx), 1.0);
    // 1e-7 s at the speed of light: 29.9792458 m at 30 degrees to port.
    BeamEntry b = beam(30.0, 0.0, 1e-7);
    calc.computeBeam(PingRecord::LaserVelocity, b, false, false);
    EXPECT_NEAR(-14.9896229, b.offsetE, 1e-5);
    EXPECT_NEAR(0.0, b.offsetN, 1e-5);
    EXPECT_NEAR(-25.9627884, b.offsetU, 1e-5);
    EXPECT_EQ(1, b.portSide);
    EXPECT_NEAR(30.0, b.launchAngle, 1e-4);

    // No return: no offsets, but a direction.
    BeamEntry none = beam(30.0, 0.0, 0.0);
    none.offsetE = 5.0f;
    calc.computeBeam(PingRecord::LaserVelocity, none, false, false);
    EXPECT_EQ(0.0f, none.offsetE);
    EXPECT_EQ(0.0f, none.offsetN);
    EXPECT_EQ(0.0f, none.offsetU);
    EXPECT_NEAR(30.0, none.launchAngle, 1e-4);
}

TEST(LaunchAngleCalcTest, LaserTakesTheBeamTableOfItsScanner)
{
    // Scanner set-up 5 with a beam table for ids 1 to 4 (beam angle
    // correction id degrees): beam 5 takes the entry of id 1.
    Vehicle vehicle = vehicleWithArrays(0, 0, 0);
    auto laser = std::make_shared<Tvl::SurveyConfig::SystemLaser>();
    laser->getHead().setId(5);
    laser->getBeamCorrections().mode = 2;
    for (int id = 1; id <= 4; ++id)
        laser->getBeamCorrections().setEntry({ id, double(id), 0.0, 0.0 });
    vehicle.getSystems().append(laser);

    LaunchAngleCalcLaser calc(vehicle, laser->getHead(), 1.0);
    BeamEntry b = beam(0.0, 0.0, 1e-7);
    b.beamNumber = 5;
    calc.computeBeam(PingRecord::LaserVelocity, b, false, false);
    const double r = 1e-7 * PingRecord::LaserVelocity;
    EXPECT_NEAR(-r * std::sin(1.0 * Deg), b.offsetE, 1e-5);
    EXPECT_NEAR(-r * std::cos(1.0 * Deg), b.offsetU, 1e-5);
}

/*
 * Checks the vessel's motion by setting its public fields, calling step() with absolute times in
 * seconds and comparing heading and position. No clock or timer is involved, so the elapsed time
 * is exactly the difference between two step times. The last test covers the autopilot's turn
 * rate, which needs no step.
 */
#include "drivers/Simulation/SimulationCalculator.h"

#include <gtest/gtest.h>

#include <cmath>

// 359 + 3 = 362 becomes 2, and 2 - 5 = -3 becomes 357, so the heading stays within the circle in
// both directions.
TEST(SimulationCalculatorTest, ContinuousTurnWrapsThroughNorth)
{
    SimulationCalculator vessel;
    vessel.heading = 359.0;
    vessel.turnRate = 3.0;
    vessel.lastStepTime = 100.0;
    vessel.step(101.0);
    EXPECT_NEAR(vessel.heading, 2.0, 1e-12);
    vessel.turnRate = -5.0;
    vessel.step(102.0);
    EXPECT_NEAR(vessel.heading, 357.0, 1e-12);
}

// The width is the whole sector: 20 degrees around 45 gives bounds of 35 and 55. Half a second at
// 10 degrees a second turns 5 degrees, and the turn reverses at a bound.
TEST(SimulationCalculatorTest, SectorSweepsBackAndForthBetweenItsBounds)
{
    SimulationCalculator vessel;
    vessel.sectorCentre = 45.0;
    vessel.heading = 45.0;
    vessel.sectorWidth = 20.0;
    vessel.turnRate = 10.0;
    const double expected[] = { 50, 55, 50, 45, 40, 35, 40, 45 };
    double t = 0.0;
    for (double heading : expected) {
        t += 0.5;
        vessel.step(t);
        EXPECT_NEAR(vessel.heading, heading, 1e-12) << t;
    }
}

// The last step time starts at zero, so step(10.0) covers ten seconds and turns ten degrees.
TEST(SimulationCalculatorTest, ZeroSpeedKeepsThePositionWhileTurning)
{
    SimulationCalculator vessel;
    vessel.latitude = 52.0;
    vessel.longitude = 5.0;
    vessel.height = 7.0;
    vessel.turnRate = 1.0;
    const auto p = vessel.step(10.0);
    EXPECT_EQ(p.x, 5.0);
    EXPECT_EQ(p.y, 52.0);
    EXPECT_EQ(p.z, 7.0);
    EXPECT_NEAR(vessel.heading, 10.0, 1e-12);
    EXPECT_EQ(vessel.lastStepTime, 10.0);
}

TEST(SimulationCalculatorTest, OneMetreAtTheEquator)
{
    // a (1 - e^2) = 6335439.327 m north, a = 6378137 m east.
    SimulationCalculator north;
    north.speed = 1.0;
    north.step(1.0);
    EXPECT_NEAR(north.latitude, 9.04371e-6, 1e-10);
    EXPECT_NEAR(north.longitude, 0.0, 1e-20);
    SimulationCalculator east;
    east.speed = 1.0;
    east.heading = 90.0;
    east.step(1.0);
    EXPECT_NEAR(east.longitude, 8.98315e-6, 1e-10);
    EXPECT_NEAR(east.latitude, 0.0, 1e-12);
}

// Without the flag this step would cover 500 seconds: 1500 m of sailing and 1000 degrees of
// turning.
TEST(SimulationCalculatorTest, ResetStepsByZeroTime)
{
    SimulationCalculator vessel;
    vessel.latitude = 52.0;
    vessel.speed = 3.0;
    vessel.turnRate = 2.0;
    vessel.heading = 10.0;
    vessel.reset = true;
    const auto p = vessel.step(500.0);
    EXPECT_EQ(p.y, 52.0);
    EXPECT_EQ(vessel.heading, 10.0);
    EXPECT_FALSE(vessel.reset);
    EXPECT_EQ(vessel.lastStepTime, 500.0);
}

TEST(SimulationCalculatorTest, RhumbLineMatchesGeographicLib)
{
    // echo "52.354819 5.006439 45 3704" | RhumbSolve -p 10
    SimulationCalculator vessel;
    vessel.latitude = 52.354819;
    vessel.longitude = 5.006439;
    vessel.heading = 45.0;
    vessel.speed = 2.0 * 0.5144444444444445;
    // 90000 steps of 0.04 s make 3600 s, which at 2 knots is the 3704 m of the reference. Many
    // small steps also show whether rounding errors add up.
    for (int i = 1; i <= 90000; ++i)
        vessel.step(i * 0.04);
    EXPECT_NEAR(vessel.latitude, 52.3783565405, 1e-8);
    EXPECT_NEAR(vessel.longitude, 5.0448901509, 1e-8);
}

TEST(SimulationCalculatorTest, AutopilotTurnsBackTowardsTheLine)
{
    SimulationCalculator vessel;
    struct Case
    {
        int gain;
        double offset;
        double heading;
        double bearing;
        double rate;
    };
    // The rate is -offset * gain / 50, limited to 25: an offset of 5 at gain 50 gives -5. It is
    // zero where the heading already points 50 degrees off the bearing towards the line. The
    // difference is taken across north, so 340 against 30 counts as 50 degrees to the left.
    const Case cases[] = {
        { 100, -30.0, 30.0, 30.0, 25.0 }, // capped from 60
        { 100, -30.0, 80.0, 30.0, 0.0 }, // already heading for the line
        { 100, -30.0, 340.0, 30.0, 25.0 },
        { 50, 5.0, 10.0, 0.0, -5.0 },
        { 50, 5.0, 300.0, 350.0, 0.0 },
        { 50, 0.0, 0.0, 0.0, 0.0 },
    };
    for (const Case &c : cases) {
        vessel.heading = c.heading;
        EXPECT_DOUBLE_EQ(vessel.autopilotTurnRate(c.gain, c.offset, c.bearing), c.rate)
            << c.gain << " " << c.offset << " " << c.heading;
    }
}

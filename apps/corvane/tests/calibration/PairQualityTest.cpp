#include "calibration/PairQualityCalc3DFlann.h"
#include "calibration/TwoDGrid.h"
#include "project/LinePair.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<Tvl::Math::Point3D> grid(int n, double z)
{
    std::vector<Tvl::Math::Point3D> points;
    for (int i = 0; i < n; ++i)
        points.push_back({ double(i % 20), double(i / 20), z });
    return points;
}

TEST(PairQualityCalc3DFlannTest, IdenticalSetsGiveZero)
{
    PairQualityCalc3DFlann calc;
    calc.reset(CalCombi(), 1);
    for (const auto &p : grid(100, -20.0)) {
        calc.addPoint(false, p);
        calc.addPoint(true, p);
    }
    const PairQualityResult r = calc.calculate();
    EXPECT_EQ(r.count, 100);
    EXPECT_DOUBLE_EQ(r.quality, 0.0);
    EXPECT_DOUBLE_EQ(r.spread, 0.0);
}

TEST(PairQualityCalc3DFlannTest, TenCentimetresAboveGivesOne)
{
    PairQualityCalc3DFlann calc;
    calc.reset(CalCombi(), 1);
    for (const auto &p : grid(100, -20.0))
        calc.addPoint(false, p);
    for (const auto &p : grid(100, -19.9))
        calc.addPoint(true, p);
    const PairQualityResult r = calc.calculate();
    EXPECT_EQ(r.count, 100);
    EXPECT_NEAR(r.quality, 1.0, 1e-9);
}

TEST(PairQualityCalc3DFlannTest, DenserLineIsQueriedAndEmptyLineGivesNothing)
{
    PairQualityCalc3DFlann calc;
    calc.reset(CalCombi(), 2);
    for (const auto &p : grid(500, 0.0))
        calc.addPoint(false, p);
    EXPECT_EQ(calc.calculate().count, 0);
    EXPECT_EQ(calc.calculate().quality, 0.0);
    for (const auto &p : grid(800, 0.0))
        calc.addPoint(true, p);
    EXPECT_EQ(calc.calculate().count, 800);
    calc.reset(CalCombi(), 2);
    calc.addPoint(false, { 0, 0, 0 });
    calc.addPoint(true, { 3, 4, 0 });
    const PairQualityResult one = calc.calculate();
    EXPECT_EQ(one.count, 1);
    EXPECT_DOUBLE_EQ(one.quality, 2500.0);
}

CalCombi rollLineOf(double length)
{
    CalCombi c;
    c.rollLine = Tvl::Math::StationedLine({ 0, 0, 0 }, { length, 0, 0 });
    return c;
}

TEST(TwoDGridTest, BinsEveryHalfMetreAlongTheLine)
{
    // Bin 0 ([0, 0.5)): first line 1 and 3 (sd 1), second 2 and 4 (sd 1); together 1..4.
    TwoDGrid calc;
    calc.reset(rollLineOf(10.0), 1);
    calc.addPoint(false, { 0.1, 1.0, 1.0 });
    calc.addPoint(false, { 0.2, -1.0, 3.0 });
    calc.addPoint(true, { 0.3, 1.0, 2.0 });
    calc.addPoint(true, { 0.4, -1.0, 4.0 });
    // Outside the bins.
    calc.addPoint(true, { 11.0, 0.0, 100.0 });
    calc.addPoint(true, { -1.0, 0.0, 100.0 });
    const PairQualityResult r = calc.calculate();
    EXPECT_EQ(r.count, 1);
    const double together = std::sqrt(1.25);
    EXPECT_NEAR(r.spread, together, 1e-12);
    EXPECT_NEAR(r.quality, together / 1.0, 1e-12);
}

TEST(TwoDGridTest, NoSpreadOnEitherLineGivesTheNoAgreementFigure)
{
    TwoDGrid calc;
    calc.reset(rollLineOf(2.0), 1);
    calc.addPoint(false, { 0.1, 0.0, 1.0 });
    calc.addPoint(true, { 0.2, 0.0, 2.0 });
    const PairQualityResult r = calc.calculate();
    EXPECT_EQ(r.count, 1);
    EXPECT_DOUBLE_EQ(r.quality, TwoDGrid::NoAgreement);
    calc.reset(rollLineOf(2.0), 1);
    const PairQualityResult none = calc.calculate();
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.spread, 0.0);
    EXPECT_DOUBLE_EQ(none.quality, TwoDGrid::NoAgreement);
}

TEST(TwoDGridTest, ALineOfTenPointTwoMetresHasTwentyOneBins)
{
    struct Case
    {
        double length;
        int count;
    };
    // Soundings at 10.1 m fall in bin 20, the 21st.
    for (const Case &c : { Case { 10.2, 1 }, Case { 10.0, 0 } }) {
        SCOPED_TRACE(c.length);
        TwoDGrid calc;
        calc.reset(rollLineOf(c.length), 1);
        for (double z : { 1.0, 3.0 })
            calc.addPoint(false, { 10.1, 0.0, z });
        for (double z : { 1.5, 2.5 })
            calc.addPoint(true, { 10.1, 0.0, z });
        const PairQualityResult r = calc.calculate();
        EXPECT_EQ(r.count, c.count);
        if (c.count > 0) {
            // Apart 1 and 0.5, together 1, 1.5, 2.5, 3 spread sqrt(0.625).
            EXPECT_NEAR(r.spread, std::sqrt(0.625), 1e-12);
            EXPECT_NEAR(r.quality, std::sqrt(0.625), 1e-12);
        }
    }
}

} // namespace

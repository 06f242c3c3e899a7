#include "math/leastsquares/QualityAnalysis.h"
#include "math/LeastSquaresSolvers.h"
#include "math/leastsquares/DiagonalMatrix.h"
#include "math/leastsquares/Matrix.h"
#include "math/leastsquares/SymmetricMatrix.h"
#include "math/leastsquares/TestStatistics.h"
#include "math/leastsquares/Vector.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tvl::Math::LeastSquares;

TEST(TestStatisticsTest, PinnedApproximations)
{
    EXPECT_DOUBLE_EQ(0.50000014990049, normalCdf(0.0));
    EXPECT_DOUBLE_EQ(1.9603949169253396, normalQuantile(0.975));
    // Within 5e-4 of scipy.stats.norm: cdf(0) = 0.5, ppf(0.975) = 1.959963984540054.
    EXPECT_NEAR(0.5, normalCdf(0.0), 5e-4);
    EXPECT_NEAR(1.959963984540054, normalQuantile(0.975), 5e-4);
    EXPECT_NEAR(1.0 - normalCdf(1.5), normalCdf(-1.5), 1e-15);
    EXPECT_NEAR(-normalQuantile(0.975), normalQuantile(0.025), 1e-15);
    EXPECT_EQ(3.4028234663852886e38, normalQuantile(1.0));
    EXPECT_EQ(-3.4028234663852886e38, normalQuantile(0.0));
    EXPECT_EQ(1.0, noncentralChiSquareCdf(0.5, 0, 0.0));
    EXPECT_EQ(3.4028234663852886e38, noncentralChiSquareQuantile(0.5, 0, 1.0));
}

TEST(TestStatisticsTest, ChiSquareApproximationNearScipy)
{
    // scipy.stats.chi2.cdf(10 * 1.2, 10) = 0.7149434996833688 and
    // scipy.stats.ncx2.ppf(0.2, 5, 4) / 5 = 0.9254167053197152.
    EXPECT_NEAR(0.7149434996833688, noncentralChiSquareCdf(1.2, 10, 0.0), 2e-3);
    EXPECT_NEAR(0.9254167053197152, noncentralChiSquareQuantile(0.2, 5, 4.0), 2e-2);
}

TEST(TestStatisticsTest, WTestAndGlobalTestParameters)
{
    double critical = 0;
    double delta0 = 0;
    EXPECT_DOUBLE_EQ(-0.841456717354784, wTestParameters(0.01, 0.8, critical, delta0));
    EXPECT_DOUBLE_EQ(2.5762360813095704, critical);
    EXPECT_DOUBLE_EQ(3.4176927986643544, delta0);

    struct Case
    {
        int k;
        double critical, significance;
    };
    const Case cases[] = {
        { 1, 6.787475030906031, 0.008977748538520403 },
        { 5, 2.053917863423235, 0.06720159624545174 },
        { 10, 1.470194372824582, 0.1426155762755522 },
        { 0, 0.0, 0.0 },
        { -3, 0.0, 0.0 },
    };
    for (const Case &c : cases) {
        double g = -1;
        double significance = -1;
        globalTestParameters(c.k, 0.8, delta0, g, significance);
        EXPECT_DOUBLE_EQ(c.critical, g) << c.k;
        EXPECT_DOUBLE_EQ(c.significance, significance) << c.k;
    }

    double c = 0;
    double g = 0;
    double significance = 0;
    double lambda0 = 0;
    bMethodParameters(5, 0.01, 0.8, c, g, significance, lambda0);
    EXPECT_DOUBLE_EQ(2.5762360813095704, c);
    EXPECT_DOUBLE_EQ(3.4176927986643544 * 3.4176927986643544, lambda0);
    EXPECT_DOUBLE_EQ(2.053917863423235, g);
    EXPECT_DOUBLE_EQ(0.06720159624545174, significance);
}

TEST(QualityAnalysisTest, IndexOfMaxAbsWithTie)
{
    const double x1[] = { 5, 1 };
    const double s1[] = { 0, 10 };
    EXPECT_EQ(0, indexOfMaxAbsWithTie(2, x1, 1, s1, 1, 0.001));
    const double x2[] = { 5, 5.0005 };
    const double s2[] = { 2, 1 };
    const double s3[] = { 1, 2 };
    EXPECT_EQ(0, indexOfMaxAbsWithTie(2, x2, 1, s2, 1, 0.001));
    EXPECT_EQ(1, indexOfMaxAbsWithTie(2, x2, 1, s3, 1, 0.001));
    const double negative[] = { 1, -6, 0, 3 };
    EXPECT_EQ(1, indexOfMaxAbsWithTie(4, negative, 1, s1, 0, 0.001));
    // Every second element from -6: (-6, 3).
    EXPECT_EQ(0, indexOfMaxAbsWithTie(2, negative + 1, 2, s1, 0, 0.001));
    EXPECT_EQ(-1, indexOfMaxAbsWithTie(0, x1, 1, s1, 1, 0.001));
}

namespace {

// A line y = a + b·x through eight points with weights 2500·(1, 2, 1, 1, 2, 1, 1, 4) and a
// blunder of +1 in observation 3. Expected values below are the full-matrix forms computed with
// numpy: w = (P·v)ᵢ / √(P·Qvv·P)ᵢᵢ, MDB = δ₀ / √(P·Qvv·P)ᵢᵢ, and after rejection the same in the
// model extended by a bias parameter for observation 3.
class LineWithBlunder : public ::testing::Test
{
protected:
    static constexpr int n = 8;
    static constexpr int u = 2;

    LineWithBlunder()
    {
        const double noise[n] = { 0.01, -0.02, 0.015, 0.0, -0.01, 0.005, 0.02, -0.015 };
        const double relativeWeights[n] = { 1, 2, 1, 1, 2, 1, 1, 4 };
        for (int i = 0; i < n; ++i) {
            design.set(i, 0, 1.0);
            design.set(i, 1, i);
            observations.set(i, 1.0 + 2.0 * i + noise[i] + (i == 3 ? 1.0 : 0.0));
            weights.set(i, 2500.0 * relativeWeights[i]);
        }
        adjust();
    }

    // The weighted adjustment with the residuals v = A·x - l.
    void adjust()
    {
        double fitSum = 0;
        ASSERT_EQ(0, solveWeighted(2, design, weights, observations, normal, solution, fitSum));
        for (int i = 0; i < n; ++i)
            residuals.set(i,
                design.row(i)[0] * solution.get(0) + design.row(i)[1] * solution.get(1)
                    - observations.get(i));
    }

    Matrix design { n, u };
    DiagonalMatrix weights { n };
    Vector observations { n };
    SymmetricMatrix normal { u };
    Vector solution { u };
    Vector residuals { n };
    Vector minimalBiases { n };
    Vector wTests { n };
    Vector biasEffect { u };
    double testParameters[TestParameterCount] = {};
};

} // namespace

TEST_F(LineWithBlunder, AdjustmentMatchesFullMatrixSolution)
{
    EXPECT_NEAR(1.1355501930501968, solution.get(0), 1e-12);
    EXPECT_NEAR(1.9845897683397677, solution.get(1), 1e-12);
}

TEST_F(LineWithBlunder, WTestsWithoutRejection)
{
    double variance = 0;
    // Mode 2 with no rejection allowed.
    EXPECT_EQ(-1,
        qualityAnalysis(2, 0, design, residuals, weights, normal, minimalBiases, wTests, biasEffect,
            &variance, 0, nullptr, 0, nullptr, nullptr, testParameters));
    const double w[n]
        = { 7.468127542834068, 12.830176647365727, 4.824277007868665, -47.82809950903394,
              6.452421817535119, 2.797826883818838, 1.230421419351977, 7.984429602133537 };
    const double mdb[n]
        = { 0.08131812497475378, 0.06257972657959288, 0.07350026279235002, 0.0717976286609032,
              0.05256247974371217, 0.07149372199026285, 0.07285267076110653, 0.06393917752923292 };
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(w[i], wTests.get(i), 1e-9) << i;
        EXPECT_NEAR(mdb[i], minimalBiases.get(i), 1e-12) << i;
    }
    EXPECT_NEAR(382.1642837033462, variance, 1e-8);
    EXPECT_EQ(0.01, testParameters[WTestSignificance]);
    EXPECT_EQ(0.8, testParameters[Power]);
    EXPECT_DOUBLE_EQ(2.5762360813095704, testParameters[WTestCriticalValue]);
    EXPECT_DOUBLE_EQ(3.4176927986643544, testParameters[Delta0Used]);
    EXPECT_EQ(0.8, testParameters[PowerUsed]);
    double g = 0;
    double significance = 0;
    globalTestParameters(6, 0.8, testParameters[Delta0], g, significance);
    EXPECT_EQ(g, testParameters[GlobalTestCriticalValue]);
    EXPECT_EQ(significance, testParameters[GlobalTestSignificance]);
    for (int q = 0; q < u; ++q)
        EXPECT_EQ(0.0, biasEffect.get(q));
}

TEST_F(LineWithBlunder, ModeOneKeepsTheWTestsAndGivesMinimalBiases)
{
    for (int i = 0; i < n; ++i)
        wTests.set(i, 100.0 + i);
    EXPECT_EQ(-1,
        qualityAnalysis(1, 5, design, residuals, weights, normal, minimalBiases, wTests, biasEffect,
            nullptr, 0, nullptr, 0, nullptr, nullptr, testParameters));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(100.0 + i, wTests.get(i));
    EXPECT_NEAR(0.0717976286609032, minimalBiases.get(3), 1e-12);
}

TEST_F(LineWithBlunder, DataSnoopingRejectsTheBlunder)
{
    double variance = 0;
    const int parameters[u] = { 0, 1 };
    double cofactors[3] = {};
    const CofactorBlock block { 2, parameters, cofactors };
    const ReliabilityGroup position { 7, 2, parameters, nullptr };
    const ReliabilityGroup *groups[] = { &position };
    ReliabilityResult reliability[n];

    EXPECT_EQ(0,
        qualityAnalysis(2, 3, design, residuals, weights, normal, minimalBiases, wTests, biasEffect,
            &variance, 1, &block, 1, groups, reliability, testParameters));

    const double v[n] = { -0.01216719914802733, 0.01697018104366554, -0.01889243876464075,
        1.0047550585729486, 0.00438232161874375, -0.01148029818956431, -0.02734291799786881,
        0.00679446219382385 };
    const double w[n]
        = { -0.7345992544904457, 1.5987348345426124, -1.023400983981662, -47.82809950903394,
              0.3397789959317531, -0.6019037286851885, -1.4594326388747003, 1.2838373562430632 };
    const double mdb[n] = { 0.082537798598726772, 0.064395123622204078, 0.074054392165534694, -2.0,
        0.052997489849512656, 0.071674864364987795, 0.072967960777361784, 0.064578498811527232 };
    const double external[n] = { 0.02631505586561007, 0.03389105712571232, 0.01536920043574677, 0.0,
        0.0102777244294126, 0.00312957341742758, 0.00184219150289467, 0.01932136932252864 };
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(v[i], residuals.get(i), 1e-11) << i;
        // The rejected observation keeps the w-test that rejected it.
        EXPECT_NEAR(w[i], wTests.get(i), 1e-8) << i;
        EXPECT_NEAR(mdb[i], minimalBiases.get(i), 1e-12) << i;
        EXPECT_NEAR(external[i], reliability[i].value, 1e-12) << i;
        EXPECT_EQ(i == 3 ? 0 : 7, reliability[i].groupId) << i;
    }
    EXPECT_NEAR(0.1377173921982241, biasEffect.get(0), 1e-12);
    EXPECT_NEAR(-0.01454761185192521, biasEffect.get(1), 1e-12);
    EXPECT_NEAR(1.091719914802972, variance, 1e-8);
    // Cofactors of (a, b) in the model with the bias parameter.
    EXPECT_NEAR(1.2566560170394032e-04, cofactors[0], 1e-16);
    EXPECT_NEAR(-2.1725239616613409e-05, cofactors[1], 1e-16);
    EXPECT_NEAR(5.1118210862619792e-06, cofactors[2], 1e-16);
    // Redundancy 5 after the rejection.
    double g = 0;
    double significance = 0;
    globalTestParameters(5, 0.8, testParameters[Delta0], g, significance);
    EXPECT_EQ(g, testParameters[GlobalTestCriticalValue]);
}

TEST_F(LineWithBlunder, DirectionLeavesOutTheChangeAlongIt)
{
    // Intercept and slope with the change along the intercept left out is the slope alone.
    const int both[u] = { 0, 1 };
    const double alongIntercept[u] = { 1.0, 0.0 };
    const int slopeOnly[1] = { 1 };
    double cofactor = 0;
    const CofactorBlock block { 1, slopeOnly, &cofactor };
    const ReliabilityGroup slope { 3, 1, slopeOnly, nullptr };
    const ReliabilityGroup rest { 4, 2, both, alongIntercept };
    const ReliabilityGroup *slopeGroups[] = { &slope };
    const ReliabilityGroup *restGroups[] = { &rest };
    ReliabilityResult bySlope[n];
    ReliabilityResult byRest[n];
    qualityAnalysis(1, 0, design, residuals, weights, normal, minimalBiases, wTests, biasEffect,
        nullptr, 1, &block, 1, slopeGroups, bySlope, testParameters);
    qualityAnalysis(1, 0, design, residuals, weights, normal, minimalBiases, wTests, biasEffect,
        nullptr, 1, &block, 1, restGroups, byRest, testParameters);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(3, bySlope[i].groupId) << i;
        EXPECT_EQ(4, byRest[i].groupId) << i;
        EXPECT_GT(bySlope[i].value, 0.0) << i;
        EXPECT_NEAR(bySlope[i].value, byRest[i].value, 1e-12) << i;
    }
    // Without rejections the cofactor is (N⁻¹)₁₁ = 1 / Σ p (x - x̄)²; numpy gives
    // 5.019305019305018e-06.
    EXPECT_NEAR(5.019305019305018e-06, cofactor, 1e-18);
}

TEST_F(LineWithBlunder, SecondBlunderAndRejectionLimit)
{
    // A second blunder of -0.6 in observation 6. numpy with bias parameters for observations 3
    // and 6: biases (1.0064805825242733, -0.5688410194174753), variance factor
    // 0.8321639866504893 with redundancy 4.
    observations.add(6, -0.6);
    adjust();
    Vector firstResiduals(n);
    for (int i = 0; i < n; ++i)
        firstResiduals.set(i, residuals.get(i));

    double variance = 0;
    EXPECT_EQ(0,
        qualityAnalysis(2, 5, design, residuals, weights, normal, minimalBiases, wTests, biasEffect,
            &variance, 0, nullptr, 0, nullptr, nullptr, testParameters));
    const double v[n] = { -0.011802184466024213, 0.016638349514559003, -0.019921116504857395,
        1.0064805825242733, 0.001959951456308673, -0.01459951456310904, -0.5688410194174753,
        0.0022815533980580227 };
    // Observation 3 keeps the w-test of the first selection, 6 that of the second.
    const double w[n]
        = { -0.7126426077813219, 1.5678332148874052, -1.079911774919335, -49.409755113303284,
              0.15323711775441357, -0.7702933808284154, 26.64352730892209, 0.531217592717345 };
    const double mdb[n] = { 0.08254721032863455, 0.06440990175544453, 0.07410843052767083, -2.0,
        0.05344187399658338, 0.07212914180498516, -2.0, 0.07957466797398675 };
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(v[i], residuals.get(i), 1e-11) << i;
        EXPECT_NEAR(w[i], wTests.get(i), 1e-8) << i;
        EXPECT_NEAR(mdb[i], minimalBiases.get(i), 1e-12) << i;
    }
    EXPECT_NEAR(0.148935389099227, biasEffect.get(0), 1e-12);
    EXPECT_NEAR(-0.02775037954042836, biasEffect.get(1), 1e-12);
    EXPECT_NEAR(0.8321639866504893, variance, 1e-8);

    // With at most one rejection only the larger blunder goes; the w-tests given in come from
    // the first run, and mode 3 selects on them without computing its own.
    const double firstW[n]
        = { 8.157122165067966, 12.618085701649967, 3.952419717289815, -49.409755113303284,
              3.067739488309167, -0.23094376172260778, 29.377854557703913, -8.051244912611535 };
    for (int i = 0; i < n; ++i)
        wTests.set(i, firstW[i]);
    variance = 123;
    EXPECT_EQ(0,
        qualityAnalysis(3, 1, design, firstResiduals, weights, normal, minimalBiases, wTests,
            biasEffect, &variance, 0, nullptr, 0, nullptr, nullptr, testParameters));
    EXPECT_EQ(-2.0, minimalBiases.get(3));
    EXPECT_GT(minimalBiases.get(6), 0.0);
    EXPECT_NEAR(26.64352730892209, wTests.get(6), 1e-8);
    EXPECT_EQ(123.0, variance);
}

TEST(QualityAnalysisNoRedundancyTest, EveryMinimalBiasIsMinusOne)
{
    Matrix design(2, 2);
    design.set(0, 0, 1);
    design.set(1, 0, 1);
    design.set(1, 1, 1);
    DiagonalMatrix weights(2);
    weights.set(0, 1);
    weights.set(1, 1);
    Vector observations(2);
    observations.set(0, 3);
    observations.set(1, 5);
    SymmetricMatrix normal(2);
    Vector solution(2);
    double fitSum = 0;
    ASSERT_EQ(0, solveWeighted(2, design, weights, observations, normal, solution, fitSum));
    Vector residuals(2);
    Vector minimalBiases(2);
    Vector wTests(2);
    wTests.set(0, 42.0);
    Vector biasEffect(2);
    double variance = 0;
    double testParameters[TestParameterCount] = {};
    EXPECT_EQ(-1,
        qualityAnalysis(2, 5, design, residuals, weights, normal, minimalBiases, wTests, biasEffect,
            &variance, 0, nullptr, 0, nullptr, nullptr, testParameters));
    EXPECT_EQ(-1.0, minimalBiases.get(0));
    EXPECT_EQ(-1.0, minimalBiases.get(1));
    EXPECT_EQ(-9999.0, variance);
    // Without a redundancy part the w-test keeps the value it came in with.
    EXPECT_EQ(42.0, wTests.get(0));
    EXPECT_EQ(0.0, testParameters[GlobalTestCriticalValue]);
}

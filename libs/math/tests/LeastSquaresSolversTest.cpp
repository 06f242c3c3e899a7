#include "math/LeastSquaresSolvers.h"
#include "math/leastsquares/DiagonalMatrix.h"
#include "math/leastsquares/Matrix.h"
#include "math/leastsquares/SymmetricMatrix.h"
#include "math/leastsquares/Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tvl::Math::LeastSquares;

TEST(LeastSquaresSolversTest, CholeskyOfTwoByTwo)
{
    double packed[3] = { 4, 2, 3 };
    double ratio = -1;
    EXPECT_EQ(0, choleskyPacked(2, packed, 1e-16, ratio));
    EXPECT_EQ(2.0, packed[0]);
    EXPECT_EQ(1.0, packed[1]);
    EXPECT_DOUBLE_EQ(std::sqrt(2.0), packed[2]);
    EXPECT_DOUBLE_EQ(2.0 / 3.0, ratio);

    double singular[3] = { 1, 1, 1 };
    EXPECT_EQ(2, choleskyPacked(2, singular, 1e-16, ratio));
    EXPECT_EQ(0.0, ratio);

    double notANumber[3] = { 1, std::numeric_limits<double>::quiet_NaN(), 1 };
    EXPECT_EQ(2, choleskyPacked(2, notANumber, 1e-16, ratio));
}

TEST(LeastSquaresSolversTest, CholeskyAndSubstitutionOfThreeByThree)
{
    // N = L·Lᵀ for L = rows (2), (1, 3), (4, 5, 6).
    double packed[6] = { 4, 2, 10, 8, 19, 77 };
    double ratio = 0;
    ASSERT_EQ(0, choleskyPacked(3, packed, 1e-16, ratio));
    const double l[6] = { 2, 1, 3, 4, 5, 6 };
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(l[i], packed[i], 1e-14);
    EXPECT_NEAR(36.0 / 77.0, ratio, 1e-15);

    // L·y = (2, 7, 32) gives y = (1, 2, 3); Lᵀ·x = y gives
    // x = (-5/12, -1/6, 1/2).
    double b[3] = { 2, 7, 32 };
    forwardSubstitutePacked(3, l, b);
    EXPECT_DOUBLE_EQ(1.0, b[0]);
    EXPECT_DOUBLE_EQ(2.0, b[1]);
    EXPECT_DOUBLE_EQ(3.0, b[2]);
    backSubstitutePacked(3, l, b);
    EXPECT_DOUBLE_EQ(-5.0 / 12.0, b[0]);
    EXPECT_DOUBLE_EQ(-1.0 / 6.0, b[1]);
    EXPECT_DOUBLE_EQ(0.5, b[2]);
}

TEST(LeastSquaresSolversTest, LineFit)
{
    // y = a + b·x through (0, 1), (1, 3), (2, 5).
    const double design[6] = { 1, 0, 1, 1, 1, 2 };
    const double observations[3] = { 1, 3, 5 };
    double solution[2] = { 9, 9 };
    double fitSum = -1;
    ASSERT_EQ(0, solveNormalEquations(3, 2, design, observations, solution, fitSum));
    EXPECT_NEAR(1.0, solution[0], 1e-14);
    EXPECT_NEAR(2.0, solution[1], 1e-14);
    EXPECT_NEAR(35.0, fitSum, 1e-12);
}

TEST(LeastSquaresSolversTest, TooFewObservations)
{
    const double design[2] = { 1, 2 };
    const double observations[1] = { 3 };
    double solution[2] = { 0, 0 };
    double fitSum = -1;
    EXPECT_EQ(-1, solveNormalEquations(1, 2, design, observations, solution, fitSum));
    EXPECT_EQ(0.0, fitSum);
}

TEST(LeastSquaresSolversTest, DependentColumnsReportTheFailingRow)
{
    // The second column is twice the first: N is singular at row 2, and the
    // solution keeps Aᵀl.
    const double design[6] = { 1, 2, 2, 4, 3, 6 };
    const double observations[3] = { 1, 1, 1 };
    double solution[2] = { 0, 0 };
    double fitSum = -1;
    EXPECT_EQ(2, solveNormalEquations(3, 2, design, observations, solution, fitSum));
    EXPECT_EQ(0.0, fitSum);
    EXPECT_DOUBLE_EQ(6.0, solution[0]);
    EXPECT_DOUBLE_EQ(12.0, solution[1]);
}

namespace {

// The line y = a + b·x through (0, 1), (1, 3), (2, 5) with the given weights.
struct WeightedLine
{
    explicit WeightedLine(const double (&w)[3])
    {
        for (int i = 0; i < 3; ++i) {
            design.set(i, 0, 1.0);
            design.set(i, 1, i);
            weights.set(i, w[i]);
            observations.set(i, 1.0 + 2.0 * i);
        }
    }

    Tvl::Math::LeastSquares::Matrix design { 3, 2 };
    Tvl::Math::LeastSquares::DiagonalMatrix weights { 3 };
    Tvl::Math::LeastSquares::Vector observations { 3 };
    Tvl::Math::LeastSquares::SymmetricMatrix normal { 2 };
    Tvl::Math::LeastSquares::Vector solution { 2 };
};

} // namespace

TEST(LeastSquaresSolversTest, SolveWeightedLine)
{
    WeightedLine line({ 1, 1, 1 });
    double fitSum = -1;
    ASSERT_EQ(0,
        solveWeighted(
            2, line.design, line.weights, line.observations, line.normal, line.solution, fitSum));
    EXPECT_NEAR(1.0, line.solution.get(0), 1e-14);
    EXPECT_NEAR(2.0, line.solution.get(1), 1e-14);
    EXPECT_NEAR(35.0, fitSum, 1e-12);

    // With weights 2 everything in N doubles; the exact fit stays and the fit sum doubles.
    WeightedLine heavy({ 2, 2, 2 });
    ASSERT_EQ(0,
        solveWeighted(2, heavy.design, heavy.weights, heavy.observations, heavy.normal,
            heavy.solution, fitSum));
    EXPECT_NEAR(2.0, heavy.solution.get(1), 1e-14);
    EXPECT_NEAR(70.0, fitSum, 1e-12);
}

TEST(LeastSquaresSolversTest, SolveWeightedOtherModesLeaveTheRightHandSide)
{
    WeightedLine line({ 1, 2, 1 });
    double fitSum = -1;
    ASSERT_EQ(0,
        solveWeighted(
            1, line.design, line.weights, line.observations, line.normal, line.solution, fitSum));
    EXPECT_EQ(0.0, fitSum);
    // AᵀPl = (1 + 6 + 5, 6 + 10) and N factorised: N = (4, 4; 4, 6), L = (2; 2, √2).
    EXPECT_EQ(12.0, line.solution.get(0));
    EXPECT_EQ(16.0, line.solution.get(1));
    EXPECT_EQ(2.0, line.normal.get(0, 0));
    EXPECT_EQ(2.0, line.normal.get(1, 0));
    EXPECT_DOUBLE_EQ(std::sqrt(2.0), line.normal.get(1, 1));
}

TEST(LeastSquaresSolversTest, SolveWeightedTooFewObservations)
{
    Tvl::Math::LeastSquares::Matrix design(1, 2);
    Tvl::Math::LeastSquares::DiagonalMatrix weights(1);
    Tvl::Math::LeastSquares::Vector observations(1);
    Tvl::Math::LeastSquares::SymmetricMatrix normal(2);
    Tvl::Math::LeastSquares::Vector solution(2);
    double fitSum = -1;
    EXPECT_EQ(-1, solveWeighted(2, design, weights, observations, normal, solution, fitSum));
    EXPECT_EQ(0.0, fitSum);
}

TEST(LeastSquaresSolversTest, CofactorDiagonalIsTheDiagonalOfTheInverse)
{
    // N = (4, 4; 4, 6) has N⁻¹ = (6, -4; -4, 4) / 8.
    WeightedLine line({ 1, 2, 1 });
    double fitSum = 0;
    ASSERT_EQ(0,
        solveWeighted(
            1, line.design, line.weights, line.observations, line.normal, line.solution, fitSum));
    Tvl::Math::LeastSquares::Vector diagonal(2);
    double maximum = -1;
    EXPECT_EQ(0, cofactorDiagonal(line.normal, diagonal, maximum));
    EXPECT_DOUBLE_EQ(0.75, diagonal.get(0));
    EXPECT_DOUBLE_EQ(0.5, diagonal.get(1));
    EXPECT_DOUBLE_EQ(0.75, maximum);
}

TEST(LeastSquaresSolversTest, VarianceFactor)
{
    WeightedLine line({ 1, 2, 1 });
    Tvl::Math::LeastSquares::Vector residuals(3);
    double factor = -1;
    EXPECT_TRUE(varianceFactor(line.design, residuals, line.weights, factor));
    EXPECT_EQ(0.0, factor);
    residuals.set(0, 0.5);
    residuals.set(1, -1.0);
    residuals.set(2, 0.5);
    // (0.25 + 2 + 0.25) / 1.
    EXPECT_FALSE(varianceFactor(line.design, residuals, line.weights, factor));
    EXPECT_EQ(2.5, factor);

    Tvl::Math::LeastSquares::Matrix square(2, 2);
    Tvl::Math::LeastSquares::DiagonalMatrix weights(2);
    Tvl::Math::LeastSquares::Vector two(2);
    two.set(0, 9);
    EXPECT_TRUE(varianceFactor(square, two, weights, factor));
    EXPECT_EQ(0.0, factor);
}

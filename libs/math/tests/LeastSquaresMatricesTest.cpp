#include "math/LeastSquaresSolvers.h"
#include "math/leastsquares/DiagonalMatrix.h"
#include "math/leastsquares/Matrix.h"
#include "math/leastsquares/SymmetricMatrix.h"
#include "math/leastsquares/Vector.h"
#include "math/leastsquares/VectorKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <new>
#include <sstream>

using namespace Tvl::Math::LeastSquares;

TEST(LeastSquaresMatricesTest, ConstructedWithZeros)
{
    Vector v(3);
    Matrix m(2, 3);
    DiagonalMatrix d(2);
    SymmetricMatrix s(3);
    EXPECT_EQ(3, v.rows());
    EXPECT_EQ(1, v.columns());
    EXPECT_EQ(2, m.rows());
    EXPECT_EQ(3, m.columns());
    EXPECT_EQ(2, d.columns());
    EXPECT_EQ(3, s.columns());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0.0, v.get(i));
        EXPECT_EQ(0.0, m.row(1)[i]);
        for (int c = 0; c <= i; ++c)
            EXPECT_EQ(0.0, s.get(i, c));
    }
    EXPECT_EQ(0.0, d.get(1));
}

TEST(LeastSquaresMatricesTest, NegativeDimensionsFailToAllocate)
{
    EXPECT_THROW(Vector(-1), std::bad_alloc);
    EXPECT_THROW(Matrix(-1, 2), std::bad_alloc);
    EXPECT_THROW(Matrix(2, -1), std::bad_alloc);
    EXPECT_THROW(DiagonalMatrix(-2), std::bad_alloc);
    EXPECT_THROW(SymmetricMatrix(-3), std::bad_alloc);
}

TEST(LeastSquaresMatricesTest, ElementAccess)
{
    Vector v(2);
    v.set(0, 1.5);
    v.add(0, 2.0);
    *v.at(1) = 4.0;
    EXPECT_EQ(3.5, v.get(0));
    EXPECT_EQ(4.0, v.get(1));
    v.clear();
    EXPECT_EQ(0.0, v.get(1));

    SymmetricMatrix s(3);
    s.set(2, 1, 5.0);
    s.add(2, 1, 1.0);
    EXPECT_EQ(6.0, s.get(2, 1));
    // Packed row by row: (2, 1) at 2·3/2 + 1.
    EXPECT_EQ(6.0, s.packed()[4]);

    Matrix m(2, 2);
    m.set(1, 0, 2.0);
    m.add(1, 0, 1.0);
    EXPECT_EQ(3.0, m.row(1)[0]);
}

TEST(LeastSquaresMatricesTest, InvertDiagonal)
{
    DiagonalMatrix withZero(3);
    withZero.set(0, 2);
    withZero.set(2, 4);
    EXPECT_EQ(2, withZero.invert());
    EXPECT_EQ(2.0, withZero.get(0));
    EXPECT_EQ(0.0, withZero.get(1));
    EXPECT_EQ(4.0, withZero.get(2));

    DiagonalMatrix d(2);
    d.set(0, 2);
    d.set(1, 4);
    EXPECT_EQ(0, d.invert());
    EXPECT_EQ(0.5, d.get(0));
    EXPECT_EQ(0.25, d.get(1));
}

TEST(LeastSquaresMatricesTest, CholeskyMatchesLapack)
{
    // Row-packed lower storage is LAPACK's column-packed upper storage:
    // scipy.linalg.lapack.dpptrf(2, [4, 2, 3], lower=0) gives (2, 1, 1.41421356), info 0, and
    // dpptrf(2, [1, 1, 1], lower=0) info 2.
    SymmetricMatrix s(2);
    s.set(0, 0, 4);
    s.set(1, 0, 2);
    s.set(1, 1, 3);
    double ratio = 0;
    EXPECT_EQ(0, s.choleskyDecompose(1e-16, ratio));
    EXPECT_EQ(2.0, s.get(0, 0));
    EXPECT_EQ(1.0, s.get(1, 0));
    EXPECT_NEAR(1.41421356, s.get(1, 1), 5e-9);
    EXPECT_DOUBLE_EQ(2.0 / 3.0, ratio);

    SymmetricMatrix singular(2);
    singular.set(0, 0, 1);
    singular.set(1, 0, 1);
    singular.set(1, 1, 1);
    EXPECT_EQ(2, singular.choleskyDecompose(1e-16, ratio));
    EXPECT_EQ(0.0, ratio);
}

TEST(LeastSquaresMatricesTest, SubstitutionsWithTheFactor)
{
    // L = rows (2), (1, 3), (4, 5, 6): L·y = (2, 7, 32) gives y = (1, 2, 3), and Lᵀ·x = y gives
    // x = (-5/12, -1/6, 1/2).
    SymmetricMatrix l(3);
    const double factor[6] = { 2, 1, 3, 4, 5, 6 };
    std::copy(factor, factor + 6, l.packed());
    Vector b(3);
    b.set(0, 2);
    b.set(1, 7);
    b.set(2, 32);
    l.forwardSubstitute(b);
    EXPECT_DOUBLE_EQ(1.0, b.get(0));
    EXPECT_DOUBLE_EQ(2.0, b.get(1));
    EXPECT_DOUBLE_EQ(3.0, b.get(2));
    l.backSubstitute(b);
    EXPECT_DOUBLE_EQ(-5.0 / 12.0, b.get(0));
    EXPECT_DOUBLE_EQ(-1.0 / 6.0, b.get(1));
    EXPECT_DOUBLE_EQ(0.5, b.get(2));

    // From row 1 on, with y0 = 1 already solved.
    double partial[3] = { 1, 7, 32 };
    forwardSubstitutePackedFrom(3, factor, 1, partial);
    EXPECT_DOUBLE_EQ(1.0, partial[0]);
    EXPECT_DOUBLE_EQ(2.0, partial[1]);
    EXPECT_DOUBLE_EQ(3.0, partial[2]);
}

TEST(LeastSquaresMatricesTest, LuSolve)
{
    // (2 1 1; 4 3 3; 8 7 9)·x = (4, 10, 24) has x = (1, 1, 1) by hand.
    Matrix m(3, 3);
    const double rows[3][3] = { { 2, 1, 1 }, { 4, 3, 3 }, { 8, 7, 9 } };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.set(r, c, rows[r][c]);
    m.luDecompose();
    // Multipliers below the diagonal, U above it.
    EXPECT_EQ(2.0, m.row(1)[0]);
    EXPECT_EQ(4.0, m.row(2)[0]);
    EXPECT_EQ(3.0, m.row(2)[1]);
    EXPECT_EQ(2.0, m.row(2)[2]);
    Vector b(3);
    b.set(0, 4);
    b.set(1, 10);
    b.set(2, 24);
    m.luSolve(b);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(1.0, b.get(i));
}

TEST(LeastSquaresMatricesTest, Kernels)
{
    const double x[] = { 1, 9, 2, 9, 3 };
    double y[] = { 4, 5, 6 };
    EXPECT_EQ(1 * 4 + 2 * 5 + 3 * 6, dot(3, x, 2, y, 1));
    EXPECT_EQ(0.0, dot(0, x, 1, y, 1));
    axpy(3, 2.0, x, 2, y, 1);
    EXPECT_EQ(6.0, y[0]);
    EXPECT_EQ(9.0, y[1]);
    EXPECT_EQ(12.0, y[2]);
    multiplyElements(3, x, 2, y, 1);
    EXPECT_EQ(6.0, y[0]);
    EXPECT_EQ(18.0, y[1]);
    EXPECT_EQ(36.0, y[2]);
    scale(2, 0.5, y, 2);
    EXPECT_EQ(3.0, y[0]);
    EXPECT_EQ(18.0, y[1]);
    EXPECT_EQ(18.0, y[2]);
    double z[3] = {};
    copy(3, x, 2, z, 1);
    EXPECT_EQ(2.0, z[1]);

    const double magnitudes[] = { 2, -7, 7, 1 };
    EXPECT_EQ(1, indexOfMaxAbs(4, magnitudes, 1));
    EXPECT_EQ(1, indexOfMaxAbs(2, magnitudes, 2));
    EXPECT_EQ(-1, indexOfMaxAbs(0, magnitudes, 1));
}

TEST(LeastSquaresMatricesTest, DescriptionTexts)
{
    Vector v(1);
    v.set(0, 2.5);
    std::ostringstream one;
    v.print(one, "v");
    EXPECT_EQ("\"v\", 1 row, 1 column (vector)\n2.5  \n", one.str());

    Matrix m(3, 3);
    m.set(0, 0, 1);
    m.set(2, 2, -4);
    std::ostringstream full;
    full << m;
    EXPECT_EQ("3 rows, 3 columns (full matrix)\n1  0  0  \n0  0  0  \n0  0  -4  \n", full.str());

    std::ostringstream empty;
    empty << Matrix(0, 2);
    EXPECT_EQ("0 row, 2 columns (full matrix)\n", empty.str());

    DiagonalMatrix d(2);
    d.set(0, 1);
    d.set(1, 2);
    std::ostringstream diagonal;
    diagonal << std::fixed << std::setprecision(1) << d;
    EXPECT_EQ("2 rows, 2 columns (diagonal matrix)\n1.0  2.0  \n", diagonal.str());

    SymmetricMatrix s(2);
    s.set(0, 0, 4);
    s.set(1, 0, 2);
    s.set(1, 1, 3);
    std::ostringstream symmetric;
    s.print(symmetric, "N");
    EXPECT_EQ("\"N\", 2 rows, 2 columns (symmetric matrix)\n4  \n2  3  \n", symmetric.str());
}

TEST(LeastSquaresMatricesTest, FixedFormOfAFullMatrix)
{
    Matrix m(2, 2);
    m.set(0, 0, 1.5);
    m.set(0, 1, -2);
    m.set(1, 0, 10.25);
    m.set(1, 1, 3.14159);
    std::ostringstream out;
    out.width(3);
    m.printFixed(out);
    // Only the first element is padded to 7.
    EXPECT_EQ("full matrix of 2 x 2 elements\n  1.500 -2.000\n10.250 3.142\n", out.str());
    EXPECT_EQ(3, out.width());
    EXPECT_EQ(3, out.precision());
    EXPECT_TRUE(out.flags() & std::ios::fixed);
}

#include "math/Matrix3Ops.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

using namespace Tvl::Math;

namespace {

using M3 = std::array<double, 9>;

// Small integer operands so that every product can be checked by hand.
const M3 P = { 1, 2, 3, 4, 5, 6, 7, 8, 10 };
const M3 Q = { 2, 0, 1, 1, 3, 0, 0, 1, 4 };

void expectExactly(const M3 &expected, const M3 &actual)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(expected[i], actual[i]) << "element " << i;
}

} // namespace

TEST(Matrix3OpsTest, FillingOperations)
{
    M3 m = P;
    identity3x3(m.data());
    expectExactly({ 1, 0, 0, 0, 1, 0, 0, 0, 1 }, m);
    zero3x3(m.data());
    expectExactly({ 0, 0, 0, 0, 0, 0, 0, 0, 0 }, m);
    fill3x3(m.data());
    expectExactly({ 1, 1, 1, 1, 1, 1, 1, 1, 1 }, m);
    swapAxes3x3(m.data());
    expectExactly({ 0, 1, 0, 1, 0, 0, 0, 0, -1 }, m);
}

TEST(Matrix3OpsTest, SwapAxesTwiceGivesTheVectorBack)
{
    M3 s {};
    swapAxes3x3(s.data());
    M3 v = { 3, 0, 0, -4, 0, 0, 5, 0, 0 }; // the vector (3, -4, 5) as first column
    preMultiply3x3(v.data(), s.data());
    EXPECT_EQ(-4.0, v[0]);
    EXPECT_EQ(3.0, v[3]);
    EXPECT_EQ(-5.0, v[6]);
    preMultiply3x3(v.data(), s.data());
    expectExactly({ 3, 0, 0, -4, 0, 0, 5, 0, 0 }, v);
}

TEST(Matrix3OpsTest, CopyAndScale)
{
    M3 m {};
    copy3x3(m.data(), P.data());
    expectExactly(P, m);
    copy3x3(m.data(), m.data());
    expectExactly(P, m);
    scale3x3(m.data(), -0.5);
    expectExactly({ -0.5, -1, -1.5, -2, -2.5, -3, -3.5, -4, -5 }, m);
}

TEST(Matrix3OpsTest, Products)
{
    M3 r {};
    multiply3x3(r.data(), P.data(), Q.data());
    expectExactly({ 4, 9, 13, 13, 21, 28, 22, 34, 47 }, r);

    M3 m = P;
    postMultiply3x3(m.data(), Q.data());
    expectExactly({ 4, 9, 13, 13, 21, 28, 22, 34, 47 }, m);

    m = P;
    preMultiply3x3(m.data(), Q.data());
    expectExactly({ 9, 12, 16, 13, 17, 21, 32, 37, 46 }, m);

    m = P;
    postMultiplyTransposed3x3(m.data(), Q.data());
    expectExactly({ 5, 7, 14, 14, 19, 29, 24, 31, 48 }, m);

    m = P;
    preMultiplyTransposed3x3(m.data(), Q.data());
    expectExactly({ 6, 9, 12, 19, 23, 28, 29, 34, 43 }, m);
}

TEST(Matrix3OpsTest, OperandMayShareTheResultStorage)
{
    M3 m = P;
    postMultiplyTransposed3x3(m.data(), m.data());
    expectExactly({ 14, 32, 53, 32, 77, 128, 53, 128, 213 }, m);

    m = P;
    multiply3x3(m.data(), m.data(), Q.data());
    expectExactly({ 4, 9, 13, 13, 21, 28, 22, 34, 47 }, m);
}

TEST(Matrix3OpsTest, RotationTimesItsTransposeIsTheIdentity)
{
    // Rotation by 30 degrees about z: cos = √3/2, sin = 1/2.
    const double c = 0.8660254037844387;
    M3 m = { c, -0.5, 0, 0.5, c, 0, 0, 0, 1 };
    postMultiplyTransposed3x3(m.data(), m.data());
    const M3 identity = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(identity[i], m[i], 1e-15);
}

TEST(Matrix3OpsTest, Transposes)
{
    M3 m = P;
    transpose3x3(m.data());
    expectExactly({ 1, 4, 7, 2, 5, 8, 3, 6, 10 }, m);
    M3 t {};
    transposed3x3(t.data(), m.data());
    expectExactly(P, t);
    transposed3x3(t.data(), t.data());
    expectExactly({ 1, 4, 7, 2, 5, 8, 3, 6, 10 }, t);
}

TEST(Matrix3OpsTest, EqualWithinOneInTenToTheTwelfth)
{
    M3 a {};
    M3 b {};
    EXPECT_TRUE(equal3x3(a.data(), b.data()));
    b[4] = 1e-12;
    EXPECT_TRUE(equal3x3(a.data(), b.data()));
    b[4] = 2e-12;
    EXPECT_FALSE(equal3x3(a.data(), b.data()));
    b[4] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(equal3x3(a.data(), b.data()));
}

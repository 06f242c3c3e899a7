/*
 * Checks RotMatrix, a 3x3 rotation built from a roll, a pitch and a heading in one of four angle
 * orders, 0 to 3. Angles go into a matrix, which is compared with reference numbers, with numeric
 * derivatives or with the angles read back from it. Two angle triples can describe one rotation,
 * and endlessly many do when the middle angle is a quarter turn, so several tests rebuild a matrix
 * and compare matrices instead of angles. Where a call ends in a bool, true means radians and
 * false degrees. The tests share constants and one comparison helper but no changing state.
 */
#include "math/RotMatrix.h"

#include "math/Matrix3Ops.h"
#include "math/Point3D.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using Tvl::Math::RotMatrix;

namespace {

constexpr double pi = 3.141592653589793;
constexpr double halfPi = 1.5707963267948966;

// Compares the nine elements in the order data() holds them. A tolerance of 0.0 accepts equal
// values only, though 0.0 and -0.0 count as equal, which suits the identity and matrices that must
// stay untouched.
void expectMatrixNear(const double *expected, const RotMatrix &m, double tolerance)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(expected[i], m.data()[i], tolerance) << "element " << i;
}

// Expected matrices composed from the elementary rotations in each order
// (python3, plain math), row after row.
struct OrderCase
{
    // The order changes how the rotations are chained, not the meaning of the angles: a is the
    // roll, b the pitch and c the heading, in degrees, in each of the four orders.
    int order;
    double a;
    double b;
    double c;
    // The last element is cos a · cos b in every order, for example cos 12.5 · cos 7.25 = 0.9763 ·
    // 0.9920 = 0.9685, so it cannot tell the orders apart; the other elements have to.
    std::array<double, 9> rows;
};

// clang-format off
const OrderCase orderCases[] = {
    {0, 12.5, -7.25, 123.0,
     {-0.5546367456669355, 0.8319653545525583, -0.014550916817402046, -0.8039142077296468,
      -0.5402846185236905, -0.2486251749061713, -0.21470916833336467, -0.12619896913582976,
      0.9684904714155161}},
    {1, 12.5, -7.25, 123.0,
     {-0.5317289152068245, 0.8468418735970356, -0.011099633130689388, -0.8187907267741241,
      -0.5173767880635795, -0.2488031449192621, -0.21643961393810288, -0.1232075496699623,
      0.9684904714155161}},
    {2, 12.5, -7.25, 123.0,
     {-0.5088210847467135, 0.8336672458186014, 0.21470916833336467, -0.8319653545525583,
      -0.5402846185236905, 0.12619896913582976, 0.22121200813114467, -0.11441789298854275,
      0.9684904714155161}},
    {3, 12.5, -7.25, 123.0,
     {-0.5317289152068245, 0.8187907267741241, 0.21643961393810288, -0.817088835508081,
      -0.5631924489838015, 0.1232075496699623, 0.22277835536923613, -0.11133737537920307,
      0.9684904714155161}},
    {0, -35, 48, 200,
     {-0.6239649218642305, -0.22885614589044828, 0.7471898291405836, 0.6807108181410015,
      -0.6287770931374196, 0.37586187517685965, 0.3837975486487285, 0.7431448254773942,
      0.5481197040951914}},
    {1, -35, 48, 200,
     {-0.7697511313200572, 0.17168817265731773, 0.6148222240624382, 0.2801664995932355,
      -0.7745633025932464, 0.5670612160794607, 0.573576436351046, 0.6087486029925935,
      0.5481197040951914}},
    {2, -35, 48, 200,
     {-0.915537340775884, 0.12037781895453059, -0.3837975486487285, 0.22885614589044828,
      -0.6287770931374196, -0.7431448254773942, -0.3307812602509288, -0.7682112651148817,
      0.5481197040951914}},
    {3, -35, 48, 200,
     {-0.7697511313200572, -0.2801664995932355, -0.573576436351046, 0.6294004644382143,
      -0.4829908836815928, -0.6087486029925935, -0.1064812246194235, -0.8295942012732175,
      0.5481197040951914}},
};
// clang-format on

} // namespace

TEST(RotMatrixTest, DefaultIsIdentityAndZeroAnglesGiveIdentityInEveryOrder)
{
    const double identity[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    expectMatrixNear(identity, RotMatrix(), 0.0);
    for (int order = 0; order < 4; ++order) {
        const RotMatrix m(0.0, 0.0, 0.0, order, false);
        expectMatrixNear(identity, m, 0.0);
        // Starting from 5 shows that toAngles really writes all three outputs, since values left
        // alone would fail the checks for zero.
        double a = 5, b = 5, c = 5;
        m.toAngles(a, b, c, order, false);
        EXPECT_EQ(0.0, a);
        EXPECT_EQ(0.0, b);
        EXPECT_EQ(0.0, c);
    }
}

// Builds each reference rotation in three ways: from degrees in the constructor, as a transposed
// matrix, and from radians. All three must agree with the table to about the rounding of a double.
TEST(RotMatrixTest, FromAnglesMatchesElementaryComposition)
{
    for (const OrderCase &oc : orderCases) {
        SCOPED_TRACE(oc.order);
        const RotMatrix m(oc.a, oc.b, oc.c, oc.order, false);
        expectMatrixNear(oc.rows.data(), m, 1e-15);

        RotMatrix t;
        t.fromAnglesTransposed(oc.a, oc.b, oc.c, oc.order, false);
        // The expected transpose is made from the table and not from a RotMatrix, so a slip in the
        // class cannot cancel itself out here.
        double expectedT[9];
        Tvl::Math::transposed3x3(expectedT, oc.rows.data());
        expectMatrixNear(expectedT, t, 1e-15);

        RotMatrix r;
        r.fromAngles(oc.a * pi / 180.0, oc.b * pi / 180.0, oc.c * pi / 180.0, oc.order, true);
        expectMatrixNear(oc.rows.data(), r, 1e-15);
    }
}

// Input outside the known range must leave all nine elements exactly as they were. The known
// orders are 0 to 3 and the known angle indices 1 to 3, so the calls try the values just outside
// each range.
TEST(RotMatrixTest, UnknownOrderLeavesTheMatrix)
{
    RotMatrix m(10, 20, 30, 0, false);
    const RotMatrix before = m;
    m.fromAngles(1, 2, 3, 4, false);
    expectMatrixNear(before.data(), m, 0.0);
    m.fromAnglesTransposed(1, 2, 3, -1, false);
    expectMatrixNear(before.data(), m, 0.0);
    // Index 0 with a valid order, then a valid index with order 4, so that each of the two
    // arguments is refused on its own.
    m.angleDerivative(0, 1, 2, 3, 0, false);
    expectMatrixNear(before.data(), m, 0.0);
    m.angleDerivative(1, 1, 2, 3, 4, false);
    expectMatrixNear(before.data(), m, 0.0);
    m.angleDerivativeTransposed(4, 1, 2, 3, 0, false);
    expectMatrixNear(before.data(), m, 0.0);
}

TEST(RotMatrixTest, AnglesRoundTripInEveryOrder)
{
    // Middle angle inside (-90, 90), the other outer one in (-180, 180], the
    // heading in [0, 360).
    const double middles[] = { -89.0, -45.0, -3.0, 0.0, 17.0, 60.0, 89.0 };
    // -180 is not listed because it is the same rotation as 180; reading it back could give only
    // one of the two, and the direct comparison below allows for no full turn.
    const double outers[] = { -179.0, -120.0, -30.0, 0.0, 45.0, 135.0, 180.0 };
    const double headings[] = { 0.0, 10.0, 95.0, 181.0, 270.0, 359.5 };
    for (int order = 0; order < 4; ++order) {
        // Orders 0 and 2 have pitch in the middle, 1 and 3 roll.
        const bool pitchInMiddle = order == 0 || order == 2;
        // The middle angle stops at 89 degrees on either side. At 90 the two outer angles turn
        // about the same axis and could no longer be read back separately.
        for (double mid : middles) {
            for (double outer : outers) {
                for (double h : headings) {
                    // Puts the restricted value on the angle that is in the middle for this order.
                    // With order 1, for example, roll runs over the middles and pitch over the
                    // outers.
                    const double roll = pitchInMiddle ? outer : mid;
                    const double pitch = pitchInMiddle ? mid : outer;
                    const RotMatrix m(roll, pitch, h, order, false);
                    double a = 0, b = 0, c = 0;
                    m.toAngles(a, b, c, order, false);
                    SCOPED_TRACE(testing::Message()
                        << "order " << order << " angles " << roll << ", " << pitch << ", " << h);
                    EXPECT_NEAR(roll, a, 1e-9);
                    EXPECT_NEAR(pitch, b, 1e-9);
                    EXPECT_NEAR(h, c, 1e-9);

                    // The transposed writer and reader must form a pair of their own: reading a
                    // transposed matrix with the transposed reader gives back the angles that went
                    // in.
                    RotMatrix t;
                    t.fromAnglesTransposed(roll, pitch, h, order, false);
                    t.toAnglesTransposed(a, b, c, order, false);
                    EXPECT_NEAR(roll, a, 1e-9);
                    EXPECT_NEAR(pitch, b, 1e-9);
                    EXPECT_NEAR(h, c, 1e-9);
                }
            }
        }
    }
}

TEST(RotMatrixTest, DegreesInAndOut)
{
    // A heading of 350 must come back as 350 and not as -10, which would be the same direction but
    // outside [0, 360).
    const RotMatrix m(10.0, 20.0, 350.0, 0, false);
    double a = 0, b = 0, c = 0;
    m.toAngles(a, b, c, 0, false);
    EXPECT_NEAR(10.0, a, 1e-12);
    EXPECT_NEAR(20.0, b, 1e-12);
    EXPECT_NEAR(350.0, c, 1e-12);
}

// With order 0 and pitch at +90 degrees only heading minus roll is fixed by the matrix. Here it is
// 1.0 - 0.4 = 0.6, so when the caller's heading 0.7 is kept, the roll has to be 0.7 - 0.6 = 0.1.
TEST(RotMatrixTest, GimbalLockKeepsTheHeadingPassedIn)
{
    const RotMatrix m(0.4, halfPi, 1.0, 0, true);
    // The heading is an input as well as an output in this case: toAngles keeps it and works out
    // the roll to suit. A caller therefore has to set it before the call.
    double a = 0.1, b = 0.2, c = 0.7;
    m.toAngles(a, b, c, 0, true);
    EXPECT_NEAR(0.1, a, 1e-12);
    // The pitch is expected as the exact quarter turn, not merely near it, and the heading exactly
    // as passed in.
    EXPECT_EQ(halfPi, b);
    EXPECT_EQ(0.7, c);
    const RotMatrix back(a, b, c, 0, true);
    EXPECT_TRUE(Tvl::Math::equal3x3(m.data(), back.data()));
}

// Runs the same rule for both signs and all orders. The sign matters: in order 0 at -90 degrees
// the matrix fixes heading plus roll instead, so 1.0 + 0.4 = 1.4 and a kept heading of 0.7 gives a
// roll of 0.7.
TEST(RotMatrixTest, GimbalLockInEveryOrderReproducesTheMatrix)
{
    struct LockCase
    {
        int order;
        double a;
        double b;
    };
    // The middle angle at ±90 degrees, the other outer angle arbitrary.
    const LockCase cases[]
        = { { 0, 0.4, halfPi }, { 0, 0.4, -halfPi }, { 1, halfPi, 0.4 }, { 1, -halfPi, 0.4 },
              { 2, 0.4, halfPi }, { 2, 0.4, -halfPi }, { 3, halfPi, 0.4 }, { 3, -halfPi, 0.4 } };
    for (const LockCase &lc : cases) {
        SCOPED_TRACE(lc.order);
        const RotMatrix m(lc.a, lc.b, 1.0, lc.order, true);
        double a = 0.0, b = 0.0, c = 0.7;
        m.toAngles(a, b, c, lc.order, true);
        EXPECT_EQ(0.7, c);
        // Picks the angle that is in the middle for the order, pitch for 0 and 2 and roll for 1
        // and 3. It must come back with its sign and without rounding.
        if (lc.order == 0 || lc.order == 2) {
            EXPECT_EQ(lc.b, b);
        } else {
            EXPECT_EQ(lc.a, a);
        }
        // The outer angle need not be 0.4 again, because the heading is now 0.7 instead of 1.0.
        // Only the rebuilt matrix shows that the pair is right.
        const RotMatrix back(a, b, c, lc.order, true);
        expectMatrixNear(m.data(), back, 1e-12);
    }
}

// Each rotation has a second solution. In order 0 it is roll ± pi, pi - pitch and heading + pi, so
// (0.3, 0.5, 1.0) is also (-2.8416, 2.6416, 4.1416). A reference angle decides which of the two
// toAngles returns.
TEST(RotMatrixTest, ReferencesPickTheAlternateSolution)
{
    const RotMatrix m(0.3, 0.5, 1.0, 0, true);
    double a = 0, b = 0, c = 0;
    m.toAngles(a, b, c, 0, true);
    EXPECT_NEAR(0.3, a, 1e-14);
    EXPECT_NEAR(0.5, b, 1e-14);
    EXPECT_NEAR(1.0, c, 1e-14);

    // This reference lies 3.09 rad from the roll 0.3 but, a full turn aside, only 0.05 rad from
    // -2.8416, so the second solution is taken. The null pointers stand for references that are
    // not given.
    const double refA = 0.3 + pi - 0.05;
    m.toAngles(a, b, c, &refA, nullptr, nullptr, 0, true);
    EXPECT_NEAR(-2.8415926535897933, a, 1e-14);
    EXPECT_NEAR(2.641592653589793, b, 1e-14);
    EXPECT_NEAR(4.141592653589793, c, 1e-14);

    // The reference is 1.6008 rad from heading 1.0 and 1.5408 rad from 4.1416, so the second
    // solution is already slightly nearer. The first is still returned: the change comes only some
    // way past a quarter turn.
    const double nearRefC = 1.0 + halfPi + 0.03;
    m.toAngles(a, b, c, &nearRefC, 0, true);
    EXPECT_NEAR(0.3, a, 1e-14);
    EXPECT_NEAR(0.5, b, 1e-14);
    EXPECT_NEAR(1.0, c, 1e-14);

    // At 1.6308 rad from heading 1.0 the second solution is returned. Together with the case
    // before, this places the switch between pi/2 + 0.03 and pi/2 + 0.06.
    const double farRefC = 1.0 + halfPi + 0.06;
    m.toAngles(a, b, c, &farRefC, 0, true);
    EXPECT_NEAR(-2.8415926535897933, a, 1e-14);
    EXPECT_NEAR(2.641592653589793, b, 1e-14);
    EXPECT_NEAR(4.141592653589793, c, 1e-14);

    // Only the first reference given counts.
    const double refB = 0.5;
    // refB equals the pitch of the first solution and would select that one. Since refA comes
    // first, the second solution is returned all the same.
    m.toAngles(a, b, c, &refA, &refB, nullptr, 0, true);
    EXPECT_NEAR(-2.8415926535897933, a, 1e-14);
}

TEST(RotMatrixTest, AlternateSolutionGivesTheSameMatrix)
{
    for (int order = 0; order < 4; ++order) {
        const double a = 0.3, b = -0.7, c = 2.0;
        const RotMatrix m(a, b, c, order, true);
        // The helpers take the order because the middle angle x becomes pi - x while the outer
        // ones move by half a turn, and which angle is in the middle depends on the order.
        const RotMatrix alt(RotMatrix::alternateFirst(a, order),
            RotMatrix::alternateSecond(b, order), RotMatrix::alternateThird(c, order), order, true);
        SCOPED_TRACE(order);
        expectMatrixNear(m.data(), alt, 1e-15);

        // A roll of 2.5 is beyond a quarter turn, so all three angles are replaced by the second
        // solution: the roll becomes 2.5 - pi = -0.6416 where it is an outer angle and pi - 2.5 =
        // 0.6416 where it is the middle one.
        double la = 2.5, lb = b, lc = c;
        RotMatrix::limitFirstAngle(la, lb, lc, order);
        EXPECT_LE(std::fabs(la), halfPi);
        expectMatrixNear(
            RotMatrix(2.5, b, c, order, true).data(), RotMatrix(la, lb, lc, order, true), 1e-15);
        // The same for the pitch, with a negative start value. All three arguments are changed in
        // place, so the comparison uses the original constants again.
        double sa = a, sb = -2.5, sc = c;
        RotMatrix::limitSecondAngle(sa, sb, sc, order);
        EXPECT_LE(std::fabs(sb), halfPi);
        expectMatrixNear(
            RotMatrix(a, -2.5, c, order, true).data(), RotMatrix(sa, sb, sc, order, true), 1e-15);
    }
}

// Uses the central difference (R(x+h) - R(x-h)) / 2h as reference. With h = 1e-6 rounding gives
// errors near 1e-10 and the neglected terms far less, which is why 1e-9 is the tolerance. A
// smaller h would make the rounding part grow.
TEST(RotMatrixTest, DerivativesMatchFiniteDifferences)
{
    const double angles[3] = { 0.3, -0.6, 2.2 };
    const double h = 1e-6;
    for (int order = 0; order < 4; ++order) {
        for (int index = 1; index <= 3; ++index) {
            // Index 1 is pitch (second angle), 2 roll (first), 3 heading.
            const int slot = index == 1 ? 1 : (index == 2 ? 0 : 2);
            // Only the angle chosen by slot is shifted. Index 2, for example, gives slot 0 and
            // rolls of 0.3 + 1e-6 and 0.3 - 1e-6.
            double plus[3] = { angles[0], angles[1], angles[2] };
            double minus[3] = { angles[0], angles[1], angles[2] };
            plus[slot] += h;
            minus[slot] -= h;
            const RotMatrix mp(plus[0], plus[1], plus[2], order, true);
            const RotMatrix mm(minus[0], minus[1], minus[2], order, true);
            double expected[9];
            for (int i = 0; i < 9; ++i)
                expected[i] = (mp.data()[i] - mm.data()[i]) / (2.0 * h);

            SCOPED_TRACE(testing::Message() << "order " << order << " index " << index);
            RotMatrix d;
            d.angleDerivative(index, angles[0], angles[1], angles[2], order, true);
            expectMatrixNear(expected, d, 1e-9);

            // Degrees in, still the derivative per radian.
            RotMatrix dd;
            dd.angleDerivative(index, angles[0] * 180.0 / pi, angles[1] * 180.0 / pi,
                angles[2] * 180.0 / pi, order, false);
            expectMatrixNear(expected, dd, 1e-9);

            // Transposing and differentiating can be swapped, so the transposed numeric derivative
            // is the right reference for angleDerivativeTransposed.
            double expectedT[9];
            Tvl::Math::transposed3x3(expectedT, expected);
            RotMatrix dt;
            dt.angleDerivativeTransposed(index, angles[0], angles[1], angles[2], order, true);
            expectMatrixNear(expectedT, dt, 1e-9);
        }
    }
}

TEST(RotMatrixTest, DerivativeIsExactlyZeroWhereTheElementDoesNotDependOnTheAngle)
{
    // Order 0, heading: the third row (-cB·sA, sB, cB·cA) has no heading.
    RotMatrix d;
    // Exact zeros are required here, which a finite difference with its tolerance could not show.
    d.angleDerivative(RotMatrix::HeadingIndex, 0.3, 0.4, 0.5, 0, true);
    EXPECT_EQ(0.0, d.at(2, 0));
    EXPECT_EQ(0.0, d.at(2, 1));
    EXPECT_EQ(0.0, d.at(2, 2));
    // Order 0, roll: the middle column (sC·cB, cC·cB, sB) has no roll.
    d.angleDerivative(RotMatrix::RollIndex, 0.3, 0.4, 0.5, 0, true);
    EXPECT_EQ(0.0, d.at(0, 1));
    EXPECT_EQ(0.0, d.at(1, 1));
    EXPECT_EQ(0.0, d.at(2, 1));
}

TEST(RotMatrixTest, RotationsAndTheirInverse)
{
    // Heading 90 degrees: the forward axis (0, 1, 0) points east.
    RotMatrix m;
    Tvl::Math::Point3D p(0.0, 1.0, 0.0);
    RotMatrix::rotateByAngles(m, p, 0.0, 0.0, 90.0, 0, false);
    EXPECT_NEAR(1.0, p.x, 1e-15);
    EXPECT_NEAR(0.0, p.y, 1e-15);
    EXPECT_NEAR(0.0, p.z, 1e-15);

    // Roll 30 degrees lowers starboard: (1, 0, 0) goes to (cos 30, 0, -sin 30).
    double x = 1.0, y = 0.0, z = 0.0;
    RotMatrix::rotateByAngles(m, x, y, z, 30.0, 0.0, 0.0, 1, false);
    EXPECT_NEAR(0.8660254037844387, x, 1e-15);
    EXPECT_NEAR(0.0, y, 1e-15);
    EXPECT_NEAR(-0.5, z, 1e-15);

    // The inverse rotation undoes it in every order.
    for (int order = 0; order < 4; ++order) {
        Tvl::Math::Point3D q(1.5, -2.0, 3.25);
        RotMatrix::rotateByAngles(m, q, 12.0, -40.0, 220.0, order, false);
        // Undoing the rotation takes the same angles and the same order as the forward call; the
        // signs are not changed by the caller.
        RotMatrix::rotateByAnglesInverse(m, q, 12.0, -40.0, 220.0, order, false);
        EXPECT_NEAR(1.5, q.x, 1e-14);
        EXPECT_NEAR(-2.0, q.y, 1e-14);
        EXPECT_NEAR(3.25, q.z, 1e-14);
    }
}

// The down axis is the body's (0, 0, -1) turned by the matrix. Nadir is its angle from straight
// down and azimuth its direction clockwise from north. A roll of 10 lowers starboard and swings
// the axis to port, so at heading 0 it points west, 270.
TEST(RotMatrixTest, DownAxisAngles)
{
    struct DownCase
    {
        double roll;
        double pitch;
        double heading;
        // Not negative even for a negative roll: a roll of -20 gives nadir 20, and the side shows
        // in the azimuth instead, 90 + 30 = 120 at heading 30.
        double nadir;
        double azimuth;
    };
    const DownCase cases[] = { { 10, 0, 0, 10, 270 }, { 0, 10, 0, 10, 0 }, { 0, 10, 90, 10, 90 },
        { -20, 0, 30, 20, 120 } };
    for (const DownCase &dc : cases) {
        const RotMatrix m(dc.roll, dc.pitch, dc.heading, 0, false);
        double nadir = 0, azimuth = 0;
        m.downAxisAngles(nadir, azimuth, false);
        EXPECT_NEAR(dc.nadir, nadir, 1e-12);
        EXPECT_NEAR(dc.azimuth, azimuth, 1e-12);
        m.downAxisAngles(nadir, azimuth, true);
        EXPECT_NEAR(dc.nadir * pi / 180.0, nadir, 1e-14);
    }
}

TEST(RotMatrixTest, ConvertAngleOrderKeepsTheMatrix)
{
    for (int source = 0; source < 4; ++source) {
        for (int target = 0; target < 4; ++target) {
            double a = 12.0, b = -25.0, c = 300.0;
            RotMatrix::convertAngleOrder(a, b, c, source, target, false);
            SCOPED_TRACE(testing::Message() << source << " -> " << target);
            // For equal orders the angles must come back bit for bit, without a detour through a
            // matrix that would round them.
            if (source == target) {
                EXPECT_EQ(12.0, a);
                EXPECT_EQ(-25.0, b);
                EXPECT_EQ(300.0, c);
            }
            expectMatrixNear(RotMatrix(12.0, -25.0, 300.0, source, false).data(),
                RotMatrix(a, b, c, target, false), 1e-14);
        }
    }
}

// Only the third row of the matrix has to survive, which is the vertical seen from the body and
// depends on roll and pitch alone. For roll 20 and pitch 30 in order 0, order 1 needs sin(roll) =
// cos 30 · sin 20 = 0.2962, so roll is about 17.23 and pitch about 31.57.
TEST(RotMatrixTest, ConvertTiltOrderKeepsTheVertical)
{
    struct TiltCase
    {
        int source;
        int target;
        double a;
        double b;
    };
    const TiltCase cases[] = { { 0, 1, 20, 30 }, { 0, 1, -50, 70 }, { 1, 0, 20, 30 },
        { 1, 0, 65, -40 }, { 0, 1, 170, 10 }, { 1, 0, 10, 170 } };
    for (const TiltCase &tc : cases) {
        double a = tc.a, b = tc.b, c = 42.0;
        RotMatrix::convertTiltOrder(a, b, c, tc.source, tc.target, false);
        SCOPED_TRACE(
            testing::Message() << tc.source << " -> " << tc.target << " " << tc.a << ", " << tc.b);
        // The vertical alone allows two tilt pairs; the one with the roll inside a quarter turn is
        // expected, even for inputs such as 170.
        EXPECT_LE(std::fabs(a), 90.0);
        const RotMatrix before(tc.a, tc.b, 42.0, tc.source, false);
        const RotMatrix after(a, b, c, tc.target, false);
        for (int col = 0; col < 3; ++col)
            EXPECT_NEAR(before.at(2, col), after.at(2, col), 1e-14);
        // With both tilts inside a quarter turn the heading must stay exactly as given. For the
        // inputs with 170 nothing is asked of the heading.
        if (std::fabs(tc.a) < 90.0 && std::fabs(tc.b) < 90.0) {
            EXPECT_EQ(42.0, c);
        }
    }
}

TEST(RotMatrixTest, ConvertTiltOrderAtAQuarterTurn)
{
    // Order 0 roll 90: the vertical is (-cos B, sin B, 0); in order 1 that is
    // pitch 90 and roll 90 - B.
    double a = 90.0, b = 30.0, c = 10.0;
    RotMatrix::convertTiltOrder(a, b, c, 0, 1, false);
    EXPECT_NEAR(60.0, a, 1e-12);
    EXPECT_NEAR(90.0, b, 1e-12);
    EXPECT_EQ(10.0, c);
    // Order 0 pitch 90: the vertical is (0, 1, 0), roll 0 and pitch 90.
    a = 25.0, b = 90.0, c = 10.0;
    // With pitch 90 the factor cos B is zero, so the roll of 25 no longer affects the vertical and
    // cannot be recovered in the new order.
    RotMatrix::convertTiltOrder(a, b, c, 0, 1, false);
    EXPECT_NEAR(0.0, a, 1e-12);
    EXPECT_NEAR(90.0, b, 1e-12);
    // Other pairs and equal orders change nothing.
    a = 25.0, b = 35.0, c = 10.0;
    RotMatrix::convertTiltOrder(a, b, c, 0, 2, false);
    RotMatrix::convertTiltOrder(a, b, c, 1, 1, false);
    EXPECT_EQ(25.0, a);
    EXPECT_EQ(35.0, b);
}

TEST(RotMatrixTest, Wrapping)
{
    struct WrapCase
    {
        // The wrap functions work in place, so each case copies its input before the call.
        void (*wrap)(double &);
        double in;
        double out;
    };
    // The two kinds of range treat their ends differently. 360 becomes 0, so the full-turn range
    // leaves out its upper end. The half-turn range keeps both 180 and -180 as they are, yet 540
    // is reduced by two full turns to -180, not by one to 180.
    const WrapCase cases[] = {
        { RotMatrix::wrapDegrees360, 360.0, 0.0 },
        { RotMatrix::wrapDegrees360, -90.0, 270.0 },
        { RotMatrix::wrapDegrees360, 725.0, 5.0 },
        { RotMatrix::wrapDegrees360, 359.5, 359.5 },
        { RotMatrix::wrapDegrees180, 180.0, 180.0 },
        { RotMatrix::wrapDegrees180, -180.0, -180.0 },
        { RotMatrix::wrapDegrees180, 190.0, -170.0 },
        { RotMatrix::wrapDegrees180, -190.0, 170.0 },
        { RotMatrix::wrapDegrees180, 540.0, -180.0 },
        { RotMatrix::wrapRadiansPi, pi, pi },
        { RotMatrix::wrapRadiansPi, -pi, -pi },
        { RotMatrix::wrapRadiansPi, 3.0 * pi, -pi },
        { RotMatrix::wrapRadiansPi, -4.0, 2.0 * pi - 4.0 },
        { RotMatrix::wrapRadians2Pi, 2.0 * pi, 0.0 },
        { RotMatrix::wrapRadians2Pi, -1.0, 2.0 * pi - 1.0 },
    };
    for (const WrapCase &wc : cases) {
        double v = wc.in;
        wc.wrap(v);
        EXPECT_NEAR(wc.out, v, 1e-13) << wc.in;
    }

    // wrapAngles brings the first two angles to a half turn either way and the heading to [0,
    // 360); wrapAllHalfTurn treats the heading like the others, so 350 becomes -10.
    double a = 190.0, b = -200.0, c = -10.0;
    RotMatrix::wrapAngles(a, b, c, false);
    EXPECT_DOUBLE_EQ(-170.0, a);
    EXPECT_DOUBLE_EQ(160.0, b);
    EXPECT_DOUBLE_EQ(350.0, c);
    a = 190.0, b = -200.0, c = 350.0;
    RotMatrix::wrapAllHalfTurn(a, b, c, false);
    EXPECT_DOUBLE_EQ(-10.0, c);
    double h = -0.5;
    RotMatrix::wrapAngleByIndex(RotMatrix::HeadingIndex, h, true);
    EXPECT_DOUBLE_EQ(2.0 * pi - 0.5, h);
    double r = 4.0;
    RotMatrix::wrapAngleByIndex(RotMatrix::RollIndex, r, true);
    EXPECT_DOUBLE_EQ(4.0 - 2.0 * pi, r);
}

// The two tolerances belong together. A sine differs from 1 by about d²/2 when the angle is d from
// a quarter turn, and d = 1e-4 gives 5e-9, which lies between the 4e-9 and 6e-9 tried here just as
// 1e-4 lies between 0.00009 and 0.00011.
TEST(RotMatrixTest, SignHelpers)
{
    EXPECT_EQ(1, RotMatrix::unitSign(1.0));
    EXPECT_EQ(1, RotMatrix::unitSign(1.0 - 4e-9));
    EXPECT_EQ(0, RotMatrix::unitSign(1.0 - 6e-9));
    EXPECT_EQ(-1, RotMatrix::unitSign(-1.0 + 4e-9));
    EXPECT_EQ(0, RotMatrix::unitSign(0.5));
    EXPECT_EQ(1, RotMatrix::quarterTurnSign(halfPi - 0.00009));
    EXPECT_EQ(0, RotMatrix::quarterTurnSign(halfPi - 0.00011));
    EXPECT_EQ(-1, RotMatrix::quarterTurnSign(-halfPi + 0.00009));
}

TEST(RotMatrixTest, CopyAndAssignment)
{
    const RotMatrix m(5, 6, 7, 2, false);
    RotMatrix copy(m);
    expectMatrixNear(m.data(), copy, 0.0);
    RotMatrix other;
    other = m;
    expectMatrixNear(m.data(), other, 0.0);
    // Going through a reference makes the next assignment a self-assignment, which must leave the
    // nine values alone.
    RotMatrix &self = other;
    other = self;
    expectMatrixNear(m.data(), other, 0.0);
}

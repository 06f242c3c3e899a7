/*
 * Checks RotationCombiner, which links three rotations by R(A) = R(B)·R(C)ᵀ and finds the angles
 * of B and C that are not given. A is set first, then angles of B or C; giving one marks its
 * counterpart in the other rotation as free. Then solve uses a closed form when a whole rotation
 * is free and an iterative adjustment for a mixture. The results are read with getB and getC in a
 * chosen order and compared with known angles or put back into the relation.
 */
#include "math/RotationCombiner.h"

#include "math/Matrix3Ops.h"

#include <gtest/gtest.h>

#include <cmath>

using Tvl::Math::RotationCombiner;
using Tvl::Math::RotMatrix;

namespace {

constexpr double pi = 3.141592653589793;

// Up to 3 free angles and up to 50 iterations. Tests that need a tighter limit construct their own
// object.
RotationCombiner makeCombiner()
{
    return RotationCombiner(3, 50, 1e-8, 1e-12);
}

struct Triple
{
    double v1;
    double v2;
    double v3;
};

// Reads B in degrees in the order asked for, which need not be the order it is stored in. The
// matching helper below does the same for C.
Triple bOf(const RotationCombiner &rc, int order)
{
    Triple t {};
    rc.getB(t.v1, t.v2, t.v3, order, false);
    return t;
}

Triple cOf(const RotationCombiner &rc, int order)
{
    Triple t {};
    rc.getC(t.v1, t.v2, t.v3, order, false);
    return t;
}

void expectTriple(const Triple &expected, const Triple &actual, double tolerance)
{
    EXPECT_NEAR(expected.v1, actual.v1, tolerance);
    EXPECT_NEAR(expected.v2, actual.v2, tolerance);
    EXPECT_NEAR(expected.v3, actual.v3, tolerance);
}

// R(A) = R(B)·R(C)ᵀ, checked with angles in degrees.
void expectRelation(
    const Triple &a, int orderA, const Triple &b, int orderB, const Triple &c, int orderC)
{
    const RotMatrix rA(a.v1, a.v2, a.v3, orderA, false);
    // Not const, because the multiplication writes its result back into this matrix. Comparing
    // matrices leaves out the question of which of two equal angle triples was found.
    RotMatrix product(b.v1, b.v2, b.v3, orderB, false);
    const RotMatrix rC(c.v1, c.v2, c.v3, orderC, false);
    Tvl::Math::postMultiplyTransposed3x3(product.data(), rC.data());
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(rA.data()[i], product.data()[i], 1e-7) << "element " << i;
}

} // namespace

TEST(RotationCombinerTest, ConstructionState)
{
    const RotationCombiner rc = makeCombiner();
    EXPECT_EQ(-1, rc.tag());
    EXPECT_EQ(0u, rc.freeAngles());
    // A new object starts with order 0 for B, whereas setting A later changes it to -1, meaning
    // not chosen yet.
    EXPECT_EQ(0u, rc.status());
    EXPECT_EQ(0, rc.orderB());
    expectTriple({ 0, 0, 0 }, bOf(rc, 0), 0.0);
}

// B and C each have three angles, and for each number 1 to 3 one side is given and the other free.
// The setters move that choice back and forth, and the last one called for a number decides.
TEST(RotationCombinerTest, SettersMarkTheCounterpartFree)
{
    RotationCombiner rc = makeCombiner();
    rc.setATagged(7, 0, 0, 30, 0, false);
    EXPECT_EQ(7, rc.tag());
    EXPECT_EQ(-1, rc.orderB());
    EXPECT_EQ(-1, rc.orderC());
    // Giving C1 and C2 frees B1 and B2, and giving B3 frees C3, so three angles are unknown.
    rc.setC1(0, 0, false);
    rc.setC2(0, 0, false);
    rc.setB3(40, 0, false);
    EXPECT_EQ(
        quint32(RotationCombiner::FreeB1 | RotationCombiner::FreeB2 | RotationCombiner::FreeC3),
        rc.freeAngles());
    // B1 was free until now. Giving it turns the pair round, so C1 becomes free and the other two
    // pairs stay as they were.
    rc.setB1(1, 0, false);
    EXPECT_EQ(
        quint32(RotationCombiner::FreeC1 | RotationCombiner::FreeB2 | RotationCombiner::FreeC3),
        rc.freeAngles());
    rc.setB(1, 2, 3, 2, false);
    EXPECT_EQ(quint32(RotationCombiner::FreeAllC), rc.freeAngles());
    EXPECT_EQ(2, rc.orderB());
    rc.setC(1, 2, 3, 3, false);
    EXPECT_EQ(quint32(RotationCombiner::FreeAllB), rc.freeAngles());
    EXPECT_EQ(3, rc.orderC());

    // Setting A drops the earlier choice of free angles, so B and C have to be given again
    // afterwards. Without a tag of its own A gets tag 0.
    rc.setA(0, 0, 0, 0, false);
    EXPECT_EQ(0, rc.tag());
    EXPECT_EQ(0u, rc.freeAngles());
    rc.reset();
    EXPECT_EQ(-1, rc.tag());
}

TEST(RotationCombinerTest, FirstSingleAngleSetterTakesTheGivenOrder)
{
    RotationCombiner rc = makeCombiner();
    rc.setA(0, 0, 0, 1, false);
    rc.setB1(5, 1, false);
    EXPECT_EQ(1, rc.orderB());
    // Setting A again clears the order of B, so the next setter can choose another one.
    rc.setA(0, 0, 0, 1, false);
    rc.setB2(5, 2, false);
    EXPECT_EQ(2, rc.orderB());
}

// With all of B free, R(B) = R(A)·R(C). Both are pure headings here, so they simply add up: 30 +
// 10 = 40.
TEST(RotationCombinerTest, ClosedFormForTotalRotation)
{
    RotationCombiner rc = makeCombiner();
    rc.setA(0, 0, 30, 0, false);
    rc.setC(0, 0, 10, 0, false);
    ASSERT_TRUE(rc.solve(4, 0));
    EXPECT_EQ(quint32(RotationCombiner::StatusClosedForm), rc.status());
    expectTriple({ 0, 0, 40 }, bOf(rc, 0), 1e-12);
}

// With all of C free, R(C) = R(A)ᵀ·R(B). B is the identity, so C is the inverse of A and the roll
// 5 becomes -5.
TEST(RotationCombinerTest, ClosedFormForRelativeRotation)
{
    RotationCombiner rc = makeCombiner();
    rc.setA(5, 0, 0, 0, false);
    rc.setB(0, 0, 0, 0, false);
    ASSERT_TRUE(rc.solve(0, 0));
    expectTriple({ -5, 0, 0 }, cOf(rc, 0), 1e-12);
}

TEST(RotationCombinerTest, ClosedFormAcrossOrders)
{
    // Expected angles extracted from R(A)·R(C) and R(A)ᵀ·R(B) (python3).
    RotationCombiner rc = makeCombiner();
    rc.setA(10, -5, 30, 0, false);
    rc.setC(2, 3, 4, 2, false);
    ASSERT_TRUE(rc.solve(0, 0));
    expectTriple({ 11.792139598977764, -2.888874981704107, 34.541865490488306 }, bOf(rc, 0), 1e-10);

    // Starting again from A makes the object usable for the opposite question, with B given and C
    // free.
    rc.setA(10, -5, 30, 0, false);
    rc.setB(20, -15, 100, 0, false);
    // C's order is not set yet and comes from the default.
    ASSERT_TRUE(rc.solve(0, 3));
    EXPECT_EQ(3, rc.orderC());
    expectTriple({ 10.769631583596667, 18.789157201461162, 71.87796310553881 }, cOf(rc, 3), 1e-10);
}

// The start values follow B = A + C angle by angle: B1 and B2 are 0 + 0 and C3 is 40 - 30 = 10.
// For pure headings this is already the solution, which is why 1e-12 can be asked of an iterative
// result.
TEST(RotationCombinerTest, IterativeSolveStartsFromTheAdditionRule)
{
    RotationCombiner rc = makeCombiner();
    rc.setA(0, 0, 30, 0, false);
    rc.setC1(0, 0, false);
    rc.setC2(0, 0, false);
    rc.setB3(40, 0, false);
    ASSERT_TRUE(rc.solve(0, 0));
    EXPECT_EQ(quint32(RotationCombiner::StatusIterative), rc.status());
    expectTriple({ 0, 0, 40 }, bOf(rc, 0), 1e-12);
    expectTriple({ 0, 0, 10 }, cOf(rc, 0), 1e-12);
}

TEST(RotationCombinerTest, IterativeSolveMatchesAnIndependentSolution)
{
    // Free B1, B2 and C3; expected angles from a Gauss-Newton solve of
    // R(A) = R(B)·R(C)ᵀ with numerical derivatives (python3).
    struct IterCase
    {
        Triple a;
        int orderA;
        // c1, c2 and b3 are the given angles. They belong to different orders in the second case,
        // where C uses orderC and B uses order 0.
        double c1;
        double c2;
        int orderC;
        double b3;
        Triple expectedB;
        double expectedC3;
    };
    const IterCase cases[] = {
        { { 10, -5, 30 }, 0, 2, 3, 0, 40, { 10.993347920723515, -3.630080275088007, 40 },
            9.611915381792096 },
        // A in another order than B: A is first converted.
        { { 10, -5, 30 }, 1, 2, 3, 1, 40, { 10.944922028819898, -3.70086658595401, 40 },
            10.387965139977407 },
        // A roll beyond a quarter turn: the solution keeps the relation.
        { { 120, 10, 30 }, 0, 5, 3, 0, 40, { 127.97149480730906, 20.09646459934404, 40 },
            -13.64031947016984 },
    };
    for (const IterCase &ic : cases) {
        RotationCombiner rc = makeCombiner();
        rc.setA(ic.a.v1, ic.a.v2, ic.a.v3, ic.orderA, false);
        rc.setC1(ic.c1, ic.orderC, false);
        rc.setC2(ic.c2, ic.orderC, false);
        rc.setB3(ic.b3, 0, false);
        ASSERT_TRUE(rc.solve(0, 0));
        const Triple b = bOf(rc, 0);
        // Read in the order in which C1 and C2 were given; in another order they would not be the
        // same numbers.
        const Triple c = cOf(rc, ic.orderC);
        SCOPED_TRACE(ic.a.v1);
        // The adjustment stops once the fit sum falls below 1e-8 and ignores
        // misclosures below 1e-8, so it is good to about 1e-8 rad.
        expectTriple(ic.expectedB, b, 1e-6);
        // The given angles must come back practically unchanged, while the free ones carry the
        // error of the adjustment: 1e-8 rad is about 5.7e-7 degrees, just inside 1e-6.
        EXPECT_NEAR(ic.c1, c.v1, 1e-12);
        EXPECT_NEAR(ic.c2, c.v2, 1e-12);
        EXPECT_NEAR(ic.expectedC3, c.v3, 1e-6);
        expectRelation(ic.a, ic.orderA, b, 0, c, ic.orderC);
    }
}

// Three angles are free but the first constructor argument allows only two, so solve has to report
// failure.
TEST(RotationCombinerTest, RefusesMoreFreeAnglesThanAllowed)
{
    RotationCombiner rc(2, 50, 1e-8, 1e-12);
    rc.setA(0, 0, 30, 0, false);
    rc.setC1(0, 0, false);
    rc.setC2(0, 0, false);
    rc.setB3(40, 0, false);
    EXPECT_FALSE(rc.solve(0, 0));
}

TEST(RotationCombinerTest, RunningOutOfIterationsFailsButUpdatesTheAngles)
{
    // Only two iterations are allowed, too few to meet the stopping rule for these angles.
    RotationCombiner rc(3, 2, 1e-8, 1e-12);
    rc.setA(10, -5, 30, 0, false);
    rc.setC1(2, 0, false);
    rc.setC2(3, 0, false);
    rc.setB3(40, 0, false);
    EXPECT_FALSE(rc.solve(0, 0));
    // One correction has been applied to the start values (12, -2) of the
    // addition rule.
    const Triple b = bOf(rc, 0);
    // The start value of B1 is 10 + 2 = 12. It must have moved and be within 0.1 degrees of the
    // full solution, so a failed solve still leaves changed angles in the object.
    EXPECT_NE(12.0, b.v1);
    EXPECT_NEAR(10.993347920723515, b.v1, 0.1);
}

// At pitch 90 in order 0, B1 and B3 turn about the same axis, so they cannot both be determined.
// The test looks at the status and the free flags, not at the return value of solve.
TEST(RotationCombinerTest, GimbalCheckDropsAFreeAngle)
{
    // B1, B3 and C2 free while B2 lies at a quarter turn: C2 stops being free.
    RotationCombiner rc = makeCombiner();
    rc.setA(0, 90, 30, 0, false);
    rc.setC1(0, 0, false);
    rc.setB2(90, 0, false);
    rc.setC3(0, 0, false);
    rc.solve(0, 0);
    EXPECT_TRUE(rc.status() & RotationCombiner::StatusGimbalWarning);
    EXPECT_FALSE(rc.freeAngles() & RotationCombiner::FreeC2);
}

TEST(RotationCombinerTest, ClosedFormNearGimbalLockKeepsTheOuterTilt)
{
    // A's middle angle lies within 0.0001 rad of a quarter turn; B starts
    // with an outer tilt of -7 degrees (order 0) or 4 degrees (order 1).
    struct LockCase
    {
        int order;
        Triple a;
        // Tells which angle of B is the outer tilt: 0 for B1, 1 for B2.
        int outer;
        double keep;
    };
    // 89.997 is 0.003 degrees or 5.2e-5 rad short of a quarter turn, inside the 1e-4 rad at which
    // the lock is recognised.
    const LockCase cases[] = { { 0, { 20, 89.997, 10 }, 0, -7 }, { 0, { 20, -89.997, 10 }, 0, -7 },
        { 1, { 89.997, 20, 10 }, 1, 4 }, { 1, { -89.997, 20, 10 }, 1, 4 } };
    for (const LockCase &lc : cases) {
        SCOPED_TRACE(testing::Message() << lc.order << " " << lc.a.v1 << " " << lc.a.v2);
        RotationCombiner rc = makeCombiner();
        rc.setA(lc.a.v1, lc.a.v2, lc.a.v3, lc.order, false);
        rc.setC(0, 0, 0, lc.order, false);
        // Give B its starting tilt, then make all of B free again.
        if (lc.outer == 0) {
            // The order of these two calls matters. setB1 stores the tilt but frees C1; setC1 then
            // frees B1 again without erasing the stored tilt, which the closed form picks up.
            rc.setB1(lc.keep, lc.order, false);
            rc.setC1(0, lc.order, false);
        } else {
            rc.setB2(lc.keep, lc.order, false);
            rc.setC2(0, lc.order, false);
        }
        ASSERT_TRUE(rc.solveClosedForm());
        EXPECT_TRUE(rc.status() & RotationCombiner::StatusGimbalWarning);
        const Triple b = bOf(rc, lc.order);
        // The kept tilt makes the heading give way. In the first case A has heading minus roll =
        // 10 - 20 = -10, so a roll of -7 goes with a heading of -17, that is 343.
        EXPECT_NEAR(lc.keep, lc.outer == 0 ? b.v1 : b.v2, 1e-12);
        // C is the identity, so B must reproduce A up to the tiny distance
        // from the exact lock.
        const RotMatrix rA(lc.a.v1, lc.a.v2, lc.a.v3, lc.order, false);
        const RotMatrix rB(b.v1, b.v2, b.v3, lc.order, false);
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(rA.data()[i], rB.data()[i], 1e-4) << "element " << i;
    }
}

TEST(RotationCombinerTest, ClosedFormNeedsAllOfOneRotationFree)
{
    RotationCombiner rc = makeCombiner();
    rc.setA(0, 0, 30, 0, false);
    // Giving C1 frees B1 only. One free angle is not a whole rotation, so the closed form does not
    // apply.
    rc.setC1(0, 0, false);
    EXPECT_FALSE(rc.solveClosedForm());
}

TEST(RotationCombinerTest, GetInOtherOrders)
{
    RotationCombiner rc = makeCombiner();
    rc.setA(0, 0, 0, 0, false);
    rc.setB(10, 20, 30, 0, false);
    // Giving C marks all of B as free, yet the angles stored for B can still be read, as the
    // checks below show.
    rc.setC(1, 2, 3, 1, false);
    // In their own order the stored angles come back.
    expectTriple({ 10, 20, 30 }, bOf(rc, 0), 1e-12);
    expectTriple({ 1, 2, 3 }, cOf(rc, 1), 1e-12);
    double radians[3];
    rc.getB(radians[0], radians[1], radians[2], 0, true);
    EXPECT_NEAR(10 * pi / 180, radians[0], 1e-15);
    // In another order the same rotation.
    const Triple b2 = bOf(rc, 2);
    double a = 10, b = 20, c = 30;
    RotMatrix::convertAngleOrder(a, b, c, 0, 2, false);
    expectTriple({ a, b, c }, b2, 1e-12);
}

// The third angle of B is a heading and wraps to [0, 2 pi), while the third angle of C wraps to
// half a turn either way. So -1 becomes 2 pi - 1 for FreeB3 and stays -1 for FreeC3.
TEST(RotationCombinerTest, StaticHelpers)
{
    EXPECT_EQ(-pi, RotationCombiner::normalizePi(-pi));
    EXPECT_EQ(pi, RotationCombiner::normalizePi(pi));
    EXPECT_NEAR(-pi, RotationCombiner::normalizePi(3 * pi), 1e-15);
    EXPECT_NEAR(2 * pi - 1, RotationCombiner::normalizeByFlag(-1, RotationCombiner::FreeB3), 1e-15);
    EXPECT_NEAR(-1, RotationCombiner::normalizeByFlag(-1, RotationCombiner::FreeC3), 1e-15);

    double a1 = 4, a2 = -4, a3 = -1;
    // The first two angles wrap to half a turn whatever the flag; the flag decides only about the
    // third, which here goes to the full-turn range.
    RotationCombiner::normalizeByFlags(a1, a2, a3, RotationCombiner::FreeC2);
    EXPECT_NEAR(4 - 2 * pi, a1, 1e-15);
    EXPECT_NEAR(2 * pi - 4, a2, 1e-15);
    EXPECT_NEAR(2 * pi - 1, a3, 1e-15);
    a3 = -1;
    // With this flag value the third angle stays at -1. The first two are already in range from
    // the call before.
    RotationCombiner::normalizeByFlags(a1, a2, a3, 0x11);
    EXPECT_EQ(-1.0, a3);
    a1 = 7, a2 = 0, a3 = -7;
    RotationCombiner::normalizePi(a1, a2, a3);
    EXPECT_NEAR(7 - 2 * pi, a1, 1e-15);
    EXPECT_NEAR(2 * pi - 7, a3, 1e-15);

    double values[4] = { 1e-9, -1e-9, 1e-7, -2 };
    // The limit applies to the size and not the sign: -1e-9 becomes 0 but -2 stays. 1e-7 is above
    // the limit and must not change at all.
    RotationCombiner::zeroSmall(values, 4, 1e-8);
    EXPECT_EQ(0.0, values[0]);
    EXPECT_EQ(0.0, values[1]);
    EXPECT_EQ(1e-7, values[2]);
    EXPECT_EQ(-2.0, values[3]);
}

/*
 * Checks RotationMatrix3, which turns coordinate triples in place by three angles in degrees,
 * chained in one of four orders. Its axes are north, east and down, with separate calls for
 * triples in east, north and up. The nine elements are tested only through their effect: unit
 * vectors are rotated and the results compared with the columns of reference matrices. Further
 * tests undo a rotation, pass unknown orders and change copies to see that the source stays the
 * same.
 */
#include "math/RotationMatrix3.h"

#include <gtest/gtest.h>

#include <array>

using Tvl::Math::RotationMatrix3;

namespace {

// A few rounding steps of a double near 1, so it suits unit vectors but not larger coordinates,
// for which the round-trip test uses a wider limit.
constexpr double tolerance = 1e-15;

struct Triple
{
    double x;
    double y;
    double z;
};

void expectTriple(const Triple &expected, double x, double y, double z)
{
    EXPECT_NEAR(expected.x, x, tolerance);
    EXPECT_NEAR(expected.y, y, tolerance);
    EXPECT_NEAR(expected.z, z, tolerance);
}

// Expected matrices composed independently from the elementary rotation
// matrices (python3, plain math), row after row.
struct OrderCase
{
    // The axis behind each angle depends on the order, hence the neutral names. The first angle
    // turns about y in orders 0 and 1, about x in order 2 and about z in order 3.
    int order;
    double first;
    double second;
    double third;
    // Orders 0 and 1 use the same axes but chain them differently. For 12.5 and -7.25 the last row
    // starts with -sin 12.5 = -0.2164 in order 0 and with -sin 12.5 · cos 7.25 = -0.2147 in order
    // 1. Cases with one angle alone cannot show this, so each order also has cases with all three.
    std::array<double, 9> rows;
};

// clang-format off
const OrderCase orderCases[] = {
    {0, 10, 0, 0,
     {0.984807753012208, 0.0, 0.17364817766693033,
      0.0, 1.0, 0.0,
      -0.17364817766693033, 0.0, 0.984807753012208}},
    {0, 0, 10, 0,
     {1.0, 0.0, 0.0,
      0.0, 0.984807753012208, -0.17364817766693033,
      0.0, 0.17364817766693033, 0.984807753012208}},
    {0, 0, 0, 30,
     {0.8660254037844387, -0.49999999999999994, 0.0,
      0.49999999999999994, 0.8660254037844387, 0.0,
      0.0, 0.0, 1.0}},
    {0, 12.5, -7.25, 123.0,
     {-0.5317289152068245, -0.817088835508081, -0.22277835536923613,
      0.8187907267741241, -0.5631924489838015, 0.11133737537920307,
      -0.21643961393810288, -0.1232075496699623, 0.9684904714155161}},
    {0, -35, 48, -200,
     {-0.7697511313200572, 0.17168817265731773, 0.6148222240624382,
      0.2801664995932355, -0.7745633025932464, 0.5670612160794607,
      0.573576436351046, 0.6087486029925935, 0.5481197040951914}},
    {0, 89, 1, 359.5,
     {0.01745174190312363, 0.026174290323051595, 0.9995050491271324,
      -0.00015229904430699988, 0.9996573481714394, -0.026175619416675927,
      -0.9998476951563913, 0.00030458649045213645, 0.01744974835125057}},
    {1, 10, 0, 0,
     {0.984807753012208, 0.0, 0.17364817766693033,
      0.0, 1.0, 0.0,
      -0.17364817766693033, 0.0, 0.984807753012208}},
    {1, 0, 10, 0,
     {1.0, 0.0, 0.0,
      0.0, 0.984807753012208, -0.17364817766693033,
      0.0, 0.17364817766693033, 0.984807753012208}},
    {1, 0, 0, 30,
     {0.8660254037844387, -0.49999999999999994, 0.0,
      0.49999999999999994, 0.8660254037844387, 0.0,
      0.0, 0.0, 1.0}},
    {1, 12.5, -7.25, 123.0,
     {-0.5088210847467135, -0.8319653545525583, -0.22121200813114467,
      0.8336672458186014, -0.5402846185236905, 0.11441789298854275,
      -0.21470916833336467, -0.12619896913582976, 0.9684904714155161}},
    {1, -35, 48, -200,
     {-0.6239649218642305, -0.22885614589044828, 0.7471898291405836,
      0.6807108181410015, -0.6287770931374196, 0.37586187517685965,
      0.3837975486487285, 0.7431448254773942, 0.5481197040951914}},
    {1, 89, 1, 359.5,
     {0.017604017751548507, 0.00872520640474931, 0.999806966035043,
      0.01729678487399529, 0.9998096240198643, -0.009029781297481195,
      -0.9996954135095479, 0.01745240643728351, 0.01744974835125057}},
    {2, 10, 0, 0,
     {1.0, 0.0, 0.0,
      0.0, 0.984807753012208, -0.17364817766693033,
      0.0, 0.17364817766693033, 0.984807753012208}},
    {2, 0, 10, 0,
     {0.984807753012208, -0.17364817766693033, 0.0,
      0.17364817766693033, 0.984807753012208, 0.0,
      0.0, 0.0, 1.0}},
    {2, 0, 0, 30,
     {0.8660254037844387, 0.0, 0.49999999999999994,
      0.0, 1.0, 0.0,
      -0.49999999999999994, 0.0, 0.8660254037844387}},
    {2, 12.5, -7.25, 123.0,
     {-0.5173767880635795, 0.1232075496699623, 0.8468418735970356,
      0.2488031449192621, 0.9684904714155161, 0.011099633130689374,
      -0.8187907267741241, 0.21643961393810288, -0.5317289152068245}},
    {2, -35, 48, -200,
     {-0.4829908836815928, -0.6087486029925935, 0.6294004644382143,
      -0.8295942012732175, 0.5481197040951914, -0.1064812246194235,
      -0.2801664995932355, -0.573576436351046, -0.7697511313200572}},
    {2, 89, 1, 359.5,
     {0.9999618998682892, -0.00030458649045213645, 0.008723877513552976,
      0.008727864389571164, 0.01744974835125057, -0.9998096472157465,
      0.00015229904430699988, 0.9998476951563913, 0.01745174190312363}},
    {3, 10, 0, 0,
     {0.984807753012208, -0.17364817766693033, 0.0,
      0.17364817766693033, 0.984807753012208, 0.0,
      0.0, 0.0, 1.0}},
    {3, 0, 10, 0,
     {1.0, 0.0, 0.0,
      0.0, 0.984807753012208, -0.17364817766693033,
      0.0, 0.17364817766693033, 0.984807753012208}},
    {3, 0, 0, 30,
     {0.8660254037844387, 0.0, 0.49999999999999994,
      0.0, 1.0, 0.0,
      -0.49999999999999994, 0.0, 0.8660254037844387}},
    {3, 12.5, -7.25, 123.0,
     {-0.5088210847467135, -0.21470916833336467, 0.8336672458186014,
      -0.22121200813114467, 0.9684904714155161, 0.11441789298854275,
      -0.8319653545525583, -0.12619896913582976, -0.5402846185236905}},
    {3, -35, 48, -200,
     {-0.6239649218642305, 0.3837975486487285, 0.6807108181410015,
      0.7471898291405836, 0.5481197040951914, 0.37586187517685954,
      -0.22885614589044828, 0.7431448254773942, -0.6287770931374196}},
    {3, 89, 1, 359.5,
     {0.017604017751548507, -0.9996954135095479, 0.017296784873995285,
      0.999806966035043, 0.01744974835125057, -0.009029781297481195,
      0.00872520640474931, 0.01745240643728351, 0.9998096240198643}},
};
// clang-format on

// Column c of the matrix is the image of the c-th unit vector.
void expectMatrix(const std::array<double, 9> &rows, const RotationMatrix3 &m)
{
    for (int c = 0; c < 3; ++c) {
        // Has to be set afresh for each column, because rotate overwrites its arguments with the
        // result.
        double v[3] = { 0.0, 0.0, 0.0 };
        v[c] = 1.0;
        m.rotate(v[0], v[1], v[2]);
        SCOPED_TRACE(testing::Message() << "column " << c);
        // Picks column c out of the row-wise table: for c = 1 these are the elements 1, 4 and 7.
        expectTriple({ rows[static_cast<std::size_t>(c)], rows[static_cast<std::size_t>(3 + c)],
                         rows[static_cast<std::size_t>(6 + c)] },
            v[0], v[1], v[2]);
    }
}

const std::array<double, 9> identity = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };

} // namespace

// Fixes the signs of the three angles one at a time. A wrong sign could be hidden by a round trip,
// since rotating forth and back would still give the start values.
TEST(RotationMatrix3Test, AttitudeSignsInOrderZero)
{
    // Pitch raises the bow: forward gets a negative (upward) z.
    double x = 1.0, y = 0.0, z = 0.0;
    RotationMatrix3(10.0, 0.0, 0.0, 0).rotate(x, y, z);
    expectTriple({ 0.984807753012208, 0.0, -0.17364817766693033 }, x, y, z);

    // Roll lowers starboard: starboard gets a positive (downward) z.
    x = 0.0, y = 1.0, z = 0.0;
    RotationMatrix3(0.0, 10.0, 0.0, 0).rotate(x, y, z);
    expectTriple({ 0.0, 0.984807753012208, 0.17364817766693033 }, x, y, z);

    // Heading turns forward from north towards east.
    x = 1.0, y = 0.0, z = 0.0;
    RotationMatrix3(0.0, 0.0, 30.0, 0).rotate(x, y, z);
    expectTriple({ 0.8660254037844387, 0.5, 0.0 }, x, y, z);
}

TEST(RotationMatrix3Test, HeadingOnlyToEnuAndInverse)
{
    const RotationMatrix3 m(0.0, 0.0, 30.0, 0);

    double x = 1.0, y = 0.0, z = 0.0;
    // The rotation gives north 0.8660 and east 0.5; the change to east, north, up then swaps these
    // two and would negate the third, which is 0 here.
    m.rotateToEnu(x, y, z);
    expectTriple({ 0.5, 0.8660254037844387, 0.0 }, x, y, z);

    x = 1.0, y = 0.0, z = 0.0;
    // The inverse turns the other way: seen from a body heading 30 degrees, north lies ahead and
    // to port, hence -0.5 for starboard.
    m.rotateInverse(x, y, z);
    expectTriple({ 0.8660254037844387, -0.5, 0.0 }, x, y, z);
}

TEST(RotationMatrix3Test, AllOrdersMatchElementaryComposition)
{
    for (const OrderCase &c : orderCases) {
        SCOPED_TRACE(testing::Message()
            << "order " << c.order << " angles " << c.first << ", " << c.second << ", " << c.third);
        expectMatrix(c.rows, RotationMatrix3(c.first, c.second, c.third, c.order));

        // Starts from a default object, so setAngles must replace the whole matrix and end with
        // the same result as the constructor.
        RotationMatrix3 viaSet;
        viaSet.setAngles(c.first, c.second, c.third, c.order);
        expectMatrix(c.rows, viaSet);
    }
}

// Uses large angles of both signs and a heading beyond half a turn. The limit is 1e-13 because
// coordinates near 40 carry rounding errors about forty times those of a unit vector.
TEST(RotationMatrix3Test, InverseOperationsRestoreTheTriple)
{
    const Triple start = { 12.5, -3.25, 40.0 };
    for (int order = 0; order < 4; ++order) {
        SCOPED_TRACE(testing::Message() << "order " << order);
        const RotationMatrix3 m(-35.0, 48.0, -200.0, order);

        double x = start.x, y = start.y, z = start.z;
        m.rotate(x, y, z);
        m.rotateInverse(x, y, z);
        EXPECT_NEAR(start.x, x, 1e-13);
        EXPECT_NEAR(start.y, y, 1e-13);
        EXPECT_NEAR(start.z, z, 1e-13);

        // Starts again from the exact triple, so that rounding left by the first round trip does
        // not enter the second.
        x = start.x, y = start.y, z = start.z;
        m.rotateToEnu(x, y, z);
        // Undoes rotateToEnu by reversing both steps in the opposite sequence: first back to
        // north, east, down, then the inverse rotation.
        m.rotateFromEnu(x, y, z);
        EXPECT_NEAR(start.x, x, 1e-13);
        EXPECT_NEAR(start.y, y, 1e-13);
        EXPECT_NEAR(start.z, z, 1e-13);
    }
}

TEST(RotationMatrix3Test, FromEnuUndoesTheAxisSwap)
{
    // With no rotation, east-north-up (1, 2, 3) is north-east-down (2, 1, -3).
    const RotationMatrix3 m(0.0, 0.0, 0.0, 0);
    double x = 1.0, y = 2.0, z = 3.0;
    m.rotateFromEnu(x, y, z);
    expectTriple({ 2.0, 1.0, -3.0 }, x, y, z);
}

TEST(RotationMatrix3Test, ZeroAnglesGiveIdentityForEveryOrder)
{
    // Without any angle the sequence of the rotations cannot matter, so all four orders must
    // agree.
    for (int order = 0; order < 4; ++order) {
        SCOPED_TRACE(testing::Message() << "order " << order);
        expectMatrix(identity, RotationMatrix3(0.0, 0.0, 0.0, order));
    }
}

TEST(RotationMatrix3Test, UnknownOrderKeepsTheMatrix)
{
    // A case with three non-zero angles, in which no element is 0 or 1, so a matrix wrongly reset
    // to the identity would show in every column. It is picked by its position in the table, so
    // cases inserted before it would change the choice.
    const OrderCase &c = orderCases[3];
    for (int order : { 4, -1 }) {
        SCOPED_TRACE(testing::Message() << "order " << order);
        RotationMatrix3 m(c.first, c.second, c.third, c.order);
        // An order outside 0 to 3 is ignored without an error, and the earlier rotation stays in
        // force.
        m.setAngles(1.0, 2.0, 3.0, order);
        expectMatrix(c.rows, m);

        // In the constructor there is no earlier rotation to keep, so an unknown order gives the
        // identity.
        expectMatrix(identity, RotationMatrix3(1.0, 2.0, 3.0, order));
    }
}

TEST(RotationMatrix3Test, DefaultIsIdentity)
{
    expectMatrix(identity, RotationMatrix3());
}

TEST(RotationMatrix3Test, CopiesOwnTheirValues)
{
    const OrderCase &c = orderCases[3];
    const RotationMatrix3 source(c.first, c.second, c.third, c.order);

    RotationMatrix3 copy(source);
    // Changing the copy must not reach the source. If both shared their elements, the source would
    // now hold a heading of 90 degrees.
    copy.setAngles(0.0, 0.0, 90.0, 0);
    expectMatrix(c.rows, source);

    RotationMatrix3 assigned;
    assigned.assign(source);
    expectMatrix(c.rows, assigned);
    // The same test for assign: the target is changed afterwards and the source is checked again.
    assigned.setAngles(0.0, 0.0, 0.0, 0);
    expectMatrix(c.rows, source);

    RotationMatrix3 self(source);
    // Assigning an object to itself must not clear or disturb the values while they are being
    // read.
    self.assign(self);
    expectMatrix(c.rows, self);
}

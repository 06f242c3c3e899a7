#pragma once

namespace Tvl::Math {

struct Point3D;

// Common base of the suite's matrix types.
class Matrix
{
public:
    virtual ~Matrix();
};

// Rotation from the body frame (x starboard, y forward, z up) into east,
// north, up, built from roll A (about y, positive lowers starboard), pitch B
// (about x, positive raises the bow) and heading C (clockwise from north,
// about -z). Degrees unless a radians flag is set.
//
// Rotation orders:
//   0: Rz(-C)·Rx(B)·Ry(A)  heading, then pitch, then roll
//   1: Rz(-C)·Ry(A)·Rx(B)  heading, then roll, then pitch
//   2: Ry(A)·Rx(B)·Rz(-C)  roll, then pitch, then heading
//   3: Rx(B)·Ry(A)·Rz(-C)  pitch, then roll, then heading
// An order outside 0 to 3 leaves the matrix (or the angles) unchanged.
//
// Every rotation has a second set of angles giving the same matrix, the
// alternate solution: (A + π, -(B + π), C + π) for orders 0 and 2,
// (-(A + π), B + π, C + π) for orders 1 and 3.
class RotMatrix : public Matrix
{
public:
    // Angle indices of the derivatives.
    enum AngleIndex
    {
        PitchIndex = 1,
        RollIndex = 2,
        HeadingIndex = 3
    };

    RotMatrix();
    RotMatrix(double a, double b, double c, int order, bool radians);
    RotMatrix(const RotMatrix &other);
    RotMatrix &operator=(const RotMatrix &other);
    ~RotMatrix() override;

    // Row by row, element (r, c) at 3r + c.
    double *data() { return m_m; }
    const double *data() const { return m_m; }
    double at(int row, int column) const { return m_m[3 * row + column]; }

    void fromAngles(double a, double b, double c, int order, bool radians);
    void fromAnglesTransposed(double a, double b, double c, int order, bool radians);
    // The exact partial derivative with respect to one angle in radians,
    // whatever unit the angles are given in.
    void angleDerivative(int angleIndex, double a, double b, double c, int order, bool radians);
    void angleDerivativeTransposed(
        int angleIndex, double a, double b, double c, int order, bool radians);

    // Angles of this matrix. At gimbal lock the heading keeps the value passed
    // in c and the other outer angle takes the rest of the rotation. The first
    // reference given (first, second, then third angle) picks the alternate
    // solution when that lies more than 0.1 rad closer to it.
    void toAngles(double &a, double &b, double &c, const double *refA, const double *refB,
        const double *refC, int order, bool radians) const;
    void toAngles(double &a, double &b, double &c, int order, bool radians) const;
    void toAngles(
        double &a, double &b, double &c, const double *refC, int order, bool radians) const;
    void toAnglesTransposed(double &a, double &b, double &c, const double *refA, const double *refB,
        const double *refC, int order, bool radians) const;
    void toAnglesTransposed(double &a, double &b, double &c, int order, bool radians) const;
    void toAnglesTransposed(
        double &a, double &b, double &c, const double *refC, int order, bool radians) const;

    void rotatePoint(Point3D &p) const;
    void rotateXyz(double &x, double &y, double &z) const;
    static void rotateByAngles(
        RotMatrix &matrix, Point3D &p, double a, double b, double c, int order, bool radians);
    static void rotateByAngles(RotMatrix &matrix, double &x, double &y, double &z, double a,
        double b, double c, int order, bool radians);
    static void rotateByAnglesInverse(
        RotMatrix &matrix, Point3D &p, double a, double b, double c, int order, bool radians);
    static void rotateByAnglesInverse(RotMatrix &matrix, double &x, double &y, double &z, double a,
        double b, double c, int order, bool radians);

    // Nadir angle and azimuth (clockwise from north) of the rotated body
    // down axis.
    void downAxisAngles(double &nadir, double &azimuth, bool radians) const;

    // Angles giving the same matrix in the target order.
    static void convertAngleOrder(double &a, double &b, double &c, const double *refA,
        const double *refB, const double *refC, int sourceOrder, int targetOrder, bool radians);
    static void convertAngleOrder(
        double &a, double &b, double &c, int sourceOrder, int targetOrder, bool radians);
    static void convertAngleOrder(double &a, double &b, double &c, const double *refC,
        int sourceOrder, int targetOrder, bool radians);
    // Roll and pitch between orders 0 and 1 keeping the vertical; the heading
    // changes only when the alternate solution keeps the roll within ±90°.
    static void convertTiltOrder(
        double &a, double &b, double &c, int sourceOrder, int targetOrder, bool radians);

    // Angle wrapping in place; a value already inside its range is untouched.
    static void wrapDegrees360(double &degrees); // [0, 360)
    static void wrapDegrees180(double &degrees); // [-180, 180]
    static void wrapRadiansPi(double &radians); // [-π, π]
    static void wrapRadians2Pi(double &radians); // [0, 2π)
    static void wrapTiltAngle(double &angle, bool radians);
    static void wrapAngleByIndex(int angleIndex, double &angle, bool radians);
    static void wrapAllHalfTurn(double &a, double &b, double &c, bool radians);
    static void wrapAngles(double &a, double &b, double &c, bool radians);

    // The alternate solution's angles, radians.
    static double alternateFirst(double a, int order);
    static double alternateSecond(double b, int order);
    static double alternateThird(double c, int order);
    // Replace the angles (radians) by the alternate solution when the first
    // (second) angle is more than a quarter turn from 0.
    static void limitFirstAngle(double &a, double &b, double &c, int order);
    static void limitSecondAngle(double &a, double &b, double &c, int order);

    // 1 or -1 when x lies within the gimbal-lock tolerance of 1 or -1, else 0.
    static int unitSign(double x);
    // 1 or -1 when x lies less than 0.0001 from π/2 or -π/2, else 0.
    static int quarterTurnSign(double x);

private:
    double m_m[9];
};

} // namespace Tvl::Math

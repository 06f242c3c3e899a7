#pragma once

#include "math/RotMatrix.h"

#include <QtGlobal>

namespace Tvl::Math {

// Solves R(A) = R(B)·R(C)ᵀ for a reference rotation A, a total rotation B
// and a relative rotation C, each given by (roll, pitch, heading) in its own
// rotation order (see RotMatrix). A is always known; setting an angle of B
// makes the same angle of C the one to compute, and the other way round.
// With all of B or all of C unknown the solution is closed-form, otherwise
// an iterative least-squares adjustment over the nine matrix elements.
class RotationCombiner
{
public:
    // Free-angle flags.
    enum FreeAngle : quint32
    {
        FreeB1 = 0x01,
        FreeB2 = 0x02,
        FreeB3 = 0x04,
        FreeC1 = 0x10,
        FreeC2 = 0x20,
        FreeC3 = 0x40,
        FreeAllB = FreeB1 | FreeB2 | FreeB3,
        FreeAllC = FreeC1 | FreeC2 | FreeC3
    };
    // Status flags.
    enum Status : quint32
    {
        StatusIterative = 0x01,
        StatusClosedForm = 0x02,
        StatusGimbalWarning = 0x10
    };

    // The spare tolerance is taken and not used: no solve depends on it.
    RotationCombiner(int maxFreeAngles, int maxIterations, double threshold, double spareTolerance);

    // Back to the constructed state; the matrices of B and C are kept.
    void reset();

    void setA(double a1, double a2, double a3, int order, bool radians);
    void setATagged(int tag, double a1, double a2, double a3, int order, bool radians);

    void setB1(double value, int order, bool radians);
    void setB2(double value, int order, bool radians);
    void setB3(double value, int order, bool radians);
    void setC1(double value, int order, bool radians);
    void setC2(double value, int order, bool radians);
    void setC3(double value, int order, bool radians);
    void setB(double b1, double b2, double b3, int order, bool radians);
    void setC(double c1, double c2, double c3, int order, bool radians);

    // mode picks the reference when angles are taken from a matrix: 0 none,
    // 1 the first, 2 the second, 4 the third angle, anything else by A's
    // order. B and C without an order take defaultOrder.
    bool solve(int mode, int defaultOrder);
    // Only when all of B or all of C are free; leaves the status apart from
    // the gimbal warning.
    bool solveClosedForm();

    void getB(double &b1, double &b2, double &b3, int order, bool radians) const;
    void getC(double &c1, double &c2, double &c3, int order, bool radians) const;

    quint32 freeAngles() const { return m_free; }
    quint32 status() const { return m_status; }
    int mode() const { return m_mode; }
    int tag() const { return m_tag; }
    int orderA() const { return m_orderA; }
    int orderB() const { return m_orderB; }
    int orderC() const { return m_orderC; }

    // Zero every value whose magnitude is below eps.
    static void zeroSmall(double *values, int count, double eps);
    static void zeroSmall(double *values, int rows, int columns, double eps);
    // Into [-π, π]; -π itself stays.
    static double normalizePi(double angle);
    // The third angle of B into [0, 2π), any other angle into [-π, π].
    static double normalizeByFlag(double angle, quint32 flag);
    static void normalizePi(double &a1, double &a2, double &a3);
    // A single free-angle bit: the first two into [-π, π], the third into
    // [0, 2π); any other value: all three into [-π, π].
    static void normalizeByFlags(double &a1, double &a2, double &a3, quint32 flags);

private:
    struct Angles
    {
        double v[3] = { 0.0, 0.0, 0.0 };
    };

    void clearState();
    void setBAngle(int k, double value, bool radians);
    void setCAngle(int k, double value, bool radians);
    void applyAdditionRule();
    const double *referenceFor(const Angles &angles, int &index) const;
    void extract(const RotMatrix &m, Angles &angles, int order, bool withReference) const;
    bool closedForm(bool gimbalCheck);
    bool solveIteratively();

    int m_maxFreeAngles;
    int m_maxIterations;
    double m_threshold;
    Angles m_a;
    Angles m_b;
    Angles m_c;
    int m_orderA = 0;
    int m_orderB = 0;
    int m_orderC = 0;
    quint32 m_free = 0;
    quint32 m_status = 0;
    int m_mode = 0;
    RotMatrix m_rA;
    RotMatrix m_rB;
    RotMatrix m_rCt;
    int m_tag = -1;
};

} // namespace Tvl::Math

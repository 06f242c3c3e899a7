/*
 * Holds three angle triples in radians and finds whichever angles of B and C the setters left
 * free. Setting A clears the free flags and the orders of B and C, so it has to come before their
 * setters. A solve then fills the free angles by plain per-angle sums, re-expresses A in B's order
 * if the two differ, and either reads the unknown rotation off one matrix product or refines the
 * estimates by least squares. Results stay in the object, and the getters convert them to the
 * order and unit asked for.
 */
#include "math/RotationCombiner.h"

#include "math/LeastSquaresSolvers.h"
#include "math/Matrix3Ops.h"
#include "math/ScalarMath.h"

#include <cmath>

namespace Tvl::Math {

namespace {

// Cut-off for radians and matrix elements alike: anything smaller in magnitude is treated as
// rounding noise and set to exactly 0 before the adjustment uses it.
constexpr double SmallValue = 1e-8;
// Marks an order as not given. It lies outside 0 to 3, so isValidOrder rejects it until solve puts
// the default order in its place.
constexpr int NoOrder = -1;

const quint32 bFlags[3]
    = { RotationCombiner::FreeB1, RotationCombiner::FreeB2, RotationCombiner::FreeB3 };
const quint32 cFlags[3]
    = { RotationCombiner::FreeC1, RotationCombiner::FreeC2, RotationCombiner::FreeC3 };
// Derivative index of the first, second and third angle.
const int derivativeIndex[3]
    = { RotMatrix::RollIndex, RotMatrix::PitchIndex, RotMatrix::HeadingIndex };

bool isValidOrder(int order)
{
    return order >= 0 && order <= 3;
}

double toRadians(double value, bool radians)
{
    return radians ? value : value * DegToRad;
}

double fromRadians(double value, bool radians)
{
    return radians ? value : value * RadToDeg;
}

double normalize2Pi(double angle)
{
    RotMatrix::wrapRadians2Pi(angle);
    return angle;
}

} // namespace

RotationCombiner::RotationCombiner(
    int maxFreeAngles, int maxIterations, double threshold, double /*spareTolerance*/)
    : m_maxFreeAngles(maxFreeAngles)
    , m_maxIterations(maxIterations)
    , m_threshold(threshold)
{
    clearState();
}

// The orders go to 0 here and not to NoOrder, so the default order passed to solve takes effect
// only after setA has run.
void RotationCombiner::clearState()
{
    m_a = Angles();
    m_b = Angles();
    m_c = Angles();
    m_orderA = 0;
    m_orderB = 0;
    m_orderC = 0;
    m_free = 0;
    m_status = 0;
    m_mode = 0;
    zero3x3(m_rA.data());
    m_tag = -1;
}

void RotationCombiner::reset()
{
    clearState();
}

// Drops the free flags and the orders of B and C but keeps their stored angle values. The matrix
// is built once here; later solves re-express only the angles of A, never this matrix.
void RotationCombiner::setA(double a1, double a2, double a3, int order, bool radians)
{
    m_a.v[0] = toRadians(a1, radians);
    m_a.v[1] = toRadians(a2, radians);
    m_a.v[2] = toRadians(a3, radians);
    m_orderA = order;
    m_free = 0;
    m_status = 0;
    m_orderB = NoOrder;
    m_orderC = NoOrder;
    m_rA.fromAngles(m_a.v[0], m_a.v[1], m_a.v[2], order, true);
    m_tag = 0;
}

void RotationCombiner::setATagged(int tag, double a1, double a2, double a3, int order, bool radians)
{
    setA(a1, a2, a3, order, radians);
    // Has to follow setA, which sets the tag to 0.
    m_tag = tag;
}

// Each axis k has at most one free side, because giving one angle frees its partner and the last
// call wins. For example, setB followed by setC2 leaves FreeC1, FreeB2 and FreeC3 set, 0x52, which
// is a mixed case for the iterative solve.
void RotationCombiner::setBAngle(int k, double value, bool radians)
{
    m_b.v[k] = toRadians(value, radians);
    m_free &= ~bFlags[k];
    m_free |= cFlags[k];
}

void RotationCombiner::setCAngle(int k, double value, bool radians)
{
    m_c.v[k] = toRadians(value, radians);
    m_free &= ~cFlags[k];
    m_free |= bFlags[k];
}

void RotationCombiner::setB1(double value, int order, bool radians)
{
    setBAngle(0, value, radians);
    m_orderB = order;
}

void RotationCombiner::setB2(double value, int order, bool radians)
{
    setBAngle(1, value, radians);
    m_orderB = order;
}

// The order argument is ignored, so a B given only by its heading still takes the default order in
// solve.
void RotationCombiner::setB3(double value, int /*order*/, bool radians)
{
    setBAngle(2, value, radians);
}

void RotationCombiner::setC1(double value, int order, bool radians)
{
    setCAngle(0, value, radians);
    m_orderC = order;
}

void RotationCombiner::setC2(double value, int order, bool radians)
{
    setCAngle(1, value, radians);
    m_orderC = order;
}

void RotationCombiner::setC3(double value, int /*order*/, bool radians)
{
    setCAngle(2, value, radians);
}

void RotationCombiner::setB(double b1, double b2, double b3, int order, bool radians)
{
    setB1(b1, order, radians);
    setB2(b2, order, radians);
    setB3(b3, order, radians);
    m_orderB = order;
}

void RotationCombiner::setC(double c1, double c2, double c3, int order, bool radians)
{
    setC1(c1, order, radians);
    setC2(c2, order, radians);
    setC3(c3, order, radians);
    m_orderC = order;
}

// Estimates each free angle as if the rotations simply added: B = C + A, or C = B - A. With
// heading A 350° and heading C 20°, B becomes 370°, wrapped to 10°; the other way round, 10° -
// 350° = -340° wraps to 20°. This is exact when all tilts are 0 and otherwise serves as the start
// value or reference for the solve. An axis with neither flag set is left alone.
void RotationCombiner::applyAdditionRule()
{
    for (int k = 2; k >= 0; --k) {
        const bool bFree = m_free & bFlags[k];
        const bool cFree = m_free & cFlags[k];
        if (bFree && !cFree)
            m_b.v[k] = normalizeByFlag(m_c.v[k] + m_a.v[k], bFlags[k]);
        else if (cFree && !bFree)
            m_c.v[k] = normalizePi(m_b.v[k] - m_a.v[k]);
    }
}

// Returns null for mode 0 and leaves index untouched; otherwise index tells which of the three
// reference slots the returned angle belongs to.
const double *RotationCombiner::referenceFor(const Angles &angles, int &index) const
{
    switch (m_mode) {
    case 0:
        return nullptr;
    case 1:
        index = 0;
        break;
    case 2:
        index = 1;
        break;
    case 4:
        index = 2;
        break;
    default:
        index = m_orderA == 0 ? 0 : (m_orderA == 1 ? 1 : 2);
        break;
    }
    return &angles.v[index];
}

// The angles are input as well as output: at gimbal lock toAngles keeps the heading passed in, so
// callers must hand over a meaningful third angle and not an uninitialised one.
void RotationCombiner::extract(
    const RotMatrix &m, Angles &angles, int order, bool withReference) const
{
    int index = 0;
    const double *ref = withReference ? referenceFor(angles, index) : nullptr;
    // The reference is read before the angles are overwritten.
    const double refValue = ref ? *ref : 0.0;
    const double *refs[3] = { nullptr, nullptr, nullptr };
    if (ref)
        refs[index] = &refValue;
    m.toAngles(angles.v[0], angles.v[1], angles.v[2], refs[0], refs[1], refs[2], order, true);
}

bool RotationCombiner::solve(int mode, int defaultOrder)
{
    m_mode = mode;
    if (m_orderB == NoOrder)
        m_orderB = defaultOrder;
    if (m_orderC == NoOrder)
        m_orderC = defaultOrder;

    applyAdditionRule();
    if (m_orderA != m_orderB) {
        // Runs before m_orderA changes, because the default reference choice depends on the order
        // the angles of A are still in. The sums are then redone, since they were formed from the
        // angles of the old order.
        extract(m_rA, m_a, m_orderB, true);
        m_orderA = m_orderB;
        applyAdditionRule();
    }

    if ((m_free & FreeAllB) == FreeAllB || (m_free & FreeAllC) == FreeAllC) {
        m_status = StatusClosedForm;
        return closedForm(false);
    }
    m_status = StatusIterative;
    return solveIteratively();
}

// Skips the addition rule and the default order, so both orders must already be valid, from the
// setters or from an earlier solve. The reference mode is the one the last solve stored.
bool RotationCombiner::solveClosedForm()
{
    return closedForm(true);
}

// Since a rotation's transpose is its inverse, the relation gives R(B) = R(A)·R(C) or R(C) =
// R(A)ᵀ·R(B). Returns false, with the angles unchanged, when neither rotation is entirely free or
// an order is invalid.
bool RotationCombiner::closedForm(bool gimbalCheck)
{
    const bool allB = (m_free & FreeAllB) == FreeAllB;
    const bool allC = (m_free & FreeAllC) == FreeAllC;
    if (!allB && !allC)
        return false;
    if (!isValidOrder(m_orderB) || !isValidOrder(m_orderC))
        return false;

    Angles &target = allB ? m_b : m_c;
    const int order = allB ? m_orderB : m_orderC;
    // Copied before extraction overwrites the target, because the gimbal step below needs the tilt
    // it held earlier.
    const Angles before = target;
    RotMatrix m;
    if (allB) {
        const RotMatrix rC(m_c.v[0], m_c.v[1], m_c.v[2], m_orderC, true);
        multiply3x3(m.data(), m_rA.data(), rC.data());
    } else {
        double rAt[9];
        transposed3x3(rAt, m_rA.data());
        const RotMatrix rB(m_b.v[0], m_b.v[1], m_b.v[2], m_orderB, true);
        multiply3x3(m.data(), rAt, rB.data());
    }
    extract(m, target, order, true);
    target.v[0] = normalizePi(target.v[0]);
    target.v[1] = normalizePi(target.v[1]);
    target.v[2] = allB ? normalize2Pi(target.v[2]) : normalizePi(target.v[2]);

    if (gimbalCheck && (order == 0 || order == 1)) {
        // Near a quarter turn of the middle angle only the sum or difference
        // of the outer tilt and the heading is defined: keep the tilt it had
        // and let the heading take the rest, so the matrix stays the same.
        const int middle = order == 0 ? 1 : 0;
        const int outer = order == 0 ? 0 : 1;
        const int lock = RotMatrix::quarterTurnSign(target.v[middle]);
        if (lock != 0) {
            m_status |= StatusGimbalWarning;
            // Example for order 0 at pitch +90°: extracted roll 10° and heading 50°, earlier roll
            // 30°. The shift is 20°, so roll becomes 30° and heading 70°, and roll - heading stays
            // -40°.
            const double shift = before.v[outer] - target.v[outer];
            // Order 0 at +π/2 and order 1 at -π/2 fix tilt - heading, the
            // others tilt + heading.
            const bool difference = (order == 0) == (lock == 1);
            target.v[outer] = before.v[outer];
            const double heading = target.v[2] + (difference ? shift : -shift);
            target.v[2] = allB ? normalize2Pi(heading) : normalizePi(heading);
        }
    }
    return true;
}

// Gauss-Newton adjustment: each pass linearises R(B)·R(C)ᵀ around the current angles and corrects
// the free ones to reduce the difference from R(A). The estimates from the addition rule are the
// starting point. On failure inside the loop the angles keep the last values reached, so a false
// result does not mean they are unchanged.
bool RotationCombiner::solveIteratively()
{
    const auto isFree = [this](quint32 flag) { return (m_free & flag) != 0; };
    if (isFree(FreeB1) && isFree(FreeB3) && isFree(FreeC2)
        && RotMatrix::quarterTurnSign(m_b.v[1]) != 0) {
        m_status |= StatusGimbalWarning;
        // Takes the angle out of the adjustment, so it stays at its estimate, and freeAngles() no
        // longer reports it afterwards.
        m_free &= ~quint32(FreeC2);
    }
    if (isFree(FreeB2) && isFree(FreeB3) && isFree(FreeC1)
        && RotMatrix::quarterTurnSign(m_b.v[0]) != 0) {
        m_status |= StatusGimbalWarning;
        m_free &= ~quint32(FreeC1);
    }

    // The free angles in flag order: B1, B2, B3, C1, C2, C3.
    double *params[6];
    bool isB[6];
    int axis[6];
    int u = 0;
    for (int k = 0; k < 3; ++k) {
        if (isFree(bFlags[k])) {
            params[u] = &m_b.v[k];
            isB[u] = true;
            axis[u++] = k;
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (isFree(cFlags[k])) {
            params[u] = &m_c.v[k];
            isB[u] = false;
            axis[u++] = k;
        }
    }
    if (u == 0 || u > m_maxFreeAngles || !isValidOrder(m_orderB) || !isValidOrder(m_orderC))
        return false;

    double x[6];
    for (int j = 0; j < u; ++j)
        x[j] = *params[j];
    zeroSmall(x, u, SmallValue);

    // Starts at 1 so that a threshold below 1 cannot end the loop before the first correction.
    double fitSum = 1.0;
    int solveStatus = 0;
    int i = 1;
    while (i <= m_maxIterations) {
        m_rB.fromAngles(m_b.v[0], m_b.v[1], m_b.v[2], m_orderB, true);
        m_rCt.fromAnglesTransposed(m_c.v[0], m_c.v[1], m_c.v[2], m_orderC, true);

        double misclosure[9];
        multiply3x3(misclosure, m_rB.data(), m_rCt.data());
        for (int e = 0; e < 9; ++e)
            misclosure[e] = m_rA.data()[e] - misclosure[e];
        zeroSmall(misclosure, 9, SmallValue);

        // Reaching the last pass counts as failure even if the fit has just become good enough.
        // With a maximum of 10, success needs the fit below the threshold after at most eight
        // corrections; a maximum of 1 or less never succeeds.
        if (i == m_maxIterations || fitSum < m_threshold)
            break;

        double design[9 * 6];
        for (int j = 0; j < u; ++j) {
            RotMatrix d;
            double column[9];
            // Product rule: an angle of B changes only the left factor and an angle of C only the
            // transposed right one, so the other factor is the current matrix. The derivatives are
            // per radian, matching the unit of the corrections.
            if (isB[j]) {
                d.angleDerivative(
                    derivativeIndex[axis[j]], m_b.v[0], m_b.v[1], m_b.v[2], m_orderB, true);
                multiply3x3(column, d.data(), m_rCt.data());
            } else {
                d.angleDerivativeTransposed(
                    derivativeIndex[axis[j]], m_c.v[0], m_c.v[1], m_c.v[2], m_orderC, true);
                multiply3x3(column, m_rB.data(), d.data());
            }
            for (int e = 0; e < 9; ++e)
                design[e * u + j] = column[e];
        }
        zeroSmall(design, 9, u, SmallValue);

        double correction[6];
        solveStatus
            = LeastSquares::solveNormalEquations(9, u, design, misclosure, correction, fitSum);
        // Leaves before the correction is applied, since its values are not to be used after a
        // failed solve.
        if (solveStatus != 0)
            break;
        for (int j = 0; j < u; ++j) {
            x[j] = normalizePi(x[j] + correction[j]);
            *params[j] = x[j];
        }
        ++i;
    }

    m_b.v[2] = normalize2Pi(m_b.v[2]);
    m_c.v[2] = normalizePi(m_c.v[2]);
    // A roll beyond ±90° is kept as solved: turning B1 and B2 alone would
    // break the relation, and the alternate solution would change a given
    // angle of B.
    return solveStatus == 0 && i < m_maxIterations;
}

// For another order, the angles are read back from the matrix of B, using the reference mode of
// the last solve. The stored angles are untouched, and an invalid order on either side returns
// them as they are, converted only in unit.
void RotationCombiner::getB(double &b1, double &b2, double &b3, int order, bool radians) const
{
    Angles out = m_b;
    if (order != m_orderB && isValidOrder(m_orderB) && isValidOrder(order)) {
        const RotMatrix m(m_b.v[0], m_b.v[1], m_b.v[2], m_orderB, true);
        extract(m, out, order, true);
    }
    b1 = fromRadians(out.v[0], radians);
    b2 = fromRadians(out.v[1], radians);
    b3 = fromRadians(out.v[2], radians);
}

void RotationCombiner::getC(double &c1, double &c2, double &c3, int order, bool radians) const
{
    // The copy also supplies the heading that is kept if the conversion meets gimbal lock. Unlike
    // getB, no reference angle is passed, so the mode has no influence here.
    Angles out = m_c;
    if (order != m_orderC && isValidOrder(m_orderC) && isValidOrder(order)) {
        const RotMatrix m(m_c.v[0], m_c.v[1], m_c.v[2], m_orderC, true);
        extract(m, out, order, false);
    }
    c1 = fromRadians(out.v[0], radians);
    c2 = fromRadians(out.v[1], radians);
    c3 = fromRadians(out.v[2], radians);
}

void RotationCombiner::zeroSmall(double *values, int count, double eps)
{
    for (int i = 0; i < count; ++i) {
        if (std::fabs(values[i]) < eps)
            values[i] = 0.0;
    }
}

void RotationCombiner::zeroSmall(double *values, int rows, int columns, double eps)
{
    if (rows > 0 && columns > 0)
        zeroSmall(values, rows * columns, eps);
}

double RotationCombiner::normalizePi(double angle)
{
    RotMatrix::wrapRadiansPi(angle);
    return angle;
}

double RotationCombiner::normalizeByFlag(double angle, quint32 flag)
{
    return flag == FreeB3 ? normalize2Pi(angle) : normalizePi(angle);
}

void RotationCombiner::normalizePi(double &a1, double &a2, double &a3)
{
    a1 = normalizePi(a1);
    a2 = normalizePi(a2);
    a3 = normalizePi(a3);
}

// The flag decides only the range of the third angle, and any single bit counts, even one for a
// first or second angle: -90° becomes 270° with FreeC1 but stays -90° with FreeAllB.
void RotationCombiner::normalizeByFlags(double &a1, double &a2, double &a3, quint32 flags)
{
    const bool singleFreeBit = flags == FreeB1 || flags == FreeB2 || flags == FreeB3
        || flags == FreeC1 || flags == FreeC2 || flags == FreeC3;
    a1 = normalizePi(a1);
    a2 = normalizePi(a2);
    a3 = singleFreeBit ? normalize2Pi(a3) : normalizePi(a3);
}

} // namespace Tvl::Math
